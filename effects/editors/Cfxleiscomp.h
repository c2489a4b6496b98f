#pragma once

#include "effects/editors/VuNeedleEditor.h"

/** The leisure compressors (stereo and dual, one half at a time): three knobs, the "On" and
    "Mode" switches and a VU needle on the local "fxfaircomp_vu"; the dual type has an A/B switch,
    the stereo type a plate in its place. */
class Cfxleiscomp : public VuNeedleEditor
{
public:
    explicit Cfxleiscomp (int internalType);

    static constexpr Needle vuNeedle { EffectRow::fxfaircompVu, 34.1333, 22 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxleiscomp)
};
