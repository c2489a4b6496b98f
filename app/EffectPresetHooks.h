#pragma once

#include "effects/EffectsContext.h"

/** The effect preset savers and loaders of the file layer, in the form the effects' side panels
    call them: the effects cannot reach the file layer themselves, so the shell hands these to
    the effects context it owns. */
EffectPresetFiles shellEffectPresetFiles();
