#pragma once

#include "effects/EffectContent.h"

#include <memory>

/** The makers of the editors with readouts, lamp columns and radio groups, as the editor
    factory's rows name them; each builds its editor, or null for a type it does not serve. */
std::unique_ptr<EffectContent> makeVintageRoomEditor (int internalType);
std::unique_ptr<EffectContent> makeVintageReverbEditor (int internalType);
std::unique_ptr<EffectContent> makeModulationDelayEditor (int internalType);
