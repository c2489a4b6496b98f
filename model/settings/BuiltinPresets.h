#pragma once

class Cnode;

/** The section number that selects the gate presets in applyDynamicsPreset. */
constexpr int gatePresetSection = 3;

/** Applies routing preset 0-3 of routing page 1 "USB Returns", 2 "USB Sends" or 3 "Braidlink" to
    the mixer root, on the message thread. Any other page or preset does nothing. Every routing
    text begins with a title line that does not apply, so the result is false even when all its
    settings were made; callers ignore it. */
bool applyBuiltinRoutingPreset (Cnode& mixerRoot, int page, int preset);

/** Applies gate preset 0-3 (section gatePresetSection) or dynamics preset 0-3 (any other section)
    to an input strip. Any other preset does nothing and returns false. */
bool applyDynamicsPreset (Cnode& strip, int section, int preset);

/** Resets the parametric EQ of a strip: a band count of 4 applies the 4-band text, any other
    count the 6-band text. */
bool applyEqPreset (Cnode& strip, int bandCount);
