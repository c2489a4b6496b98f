#pragma once

#include "effects/TapTempo.h"

#include <functional>

/** The effect preset files as the effects reach them: the shell installs the savers and
    loaders of its file layer, which sits beside the effects and cannot be called from here. */
struct EffectPresetFiles
{
    std::function<void (int slot)> save;   // "Save as effects preset..." of the slot's unit
    std::function<void (int slot)> load;   // loads an effect preset into the slot's unit
};

/** What the effects tab, its windows and their side panels share for the whole run: the tap
    tempo of the four slots and the preset files. The composition root owns one and hands it to
    everything of the effects that needs it; nothing of it is static. Message thread only. */
class EffectsContext
{
public:
    explicit EffectsContext (ControlClock& clock = ControlClock::framework()) : tapTempo (clock) {}

    TapTempo tapTempo;
    EffectPresetFiles presetFiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EffectsContext)
};
