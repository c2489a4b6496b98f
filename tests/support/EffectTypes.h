#pragma once

#include "model/effects/EffectTable.h"

/** The mixer's "type" value (0-60) that selects an internal effect type; -1 for none. */
inline int mixerValueOf (int internalType)
{
    return effectMixerValue (internalType);
}
