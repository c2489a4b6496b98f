#pragma once

#include "effects/editors/VuNeedleEditor.h"

/** The fair compressors (stereo, M/S and dual): six knobs, "On", a VU needle on the local
    "fxfaircomp_vu", and the M/S or A/B switch of the two-page types. The type plate in the
    corner names the type. */
class Cfxfaircomp : public VuNeedleEditor
{
public:
    explicit Cfxfaircomp (int internalType);

    static constexpr Needle vuNeedle { EffectRow::fxfaircompVu, 34.1333, 22 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxfaircomp)
};
