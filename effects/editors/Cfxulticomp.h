#pragma once

#include "effects/editors/VuNeedleEditor.h"

#include <array>

class Cparam;
class FxButton;

/** The ultimo compressors (stereo and dual, one half at a time): four knobs, a VU needle on the
    local "fxulticomp_vu", the ratio buttons and the On/off pair.

    "Ratio" ("4", "8", "12", "20", "ALL") has no control of its own: it shows on the local switches
    "fxbtn" 0-3 (button i lit for ratio i, all four for "ALL") and "fxbtn" 4 ("ALL"), and the off
    switch "fxbtn" 5 shows "On" inverted. The switches act only when clicked; a change that comes
    back (an echo, the mixer, an attach) only lights them, so showing a ratio never writes one. */
class Cfxulticomp : public VuNeedleEditor
{
public:
    explicit Cfxulticomp (int internalType);

    void attach (int newSlot, int newPage, int internalType) override;

    static constexpr Needle vuNeedle { EffectRow::fxulticompVu, 32.5, 32 };

    /** The slot's "Ratio" and "On" of the half shown; null before attach. */
    Cparam* getRatio() const;
    Cparam* getOn() const;

    /** The button of local switch "fxbtn" i (0-3 ratios, 4 "ALL", 5 off). */
    FxButton* getSwitch (int i) const;

protected:
    bool parameterChanged (const ChangeEntry& entry) override;
    void viewSwitched (const EffectRow& row) override;

private:
    static constexpr int ratioAll = 4, ratio20 = 3;
    static constexpr int switchAll = 4, switchOff = 5;

    Cparam* localSwitch (int i) const;
    int base() const;

    /** Lights the ratio switches for ratio r, locally. */
    void showRatio (int r);

    /** Lights the off switch for the "On" value, locally. */
    void showOn();

    void ratioButtonClicked (int i);

    std::array<int, 6> switchRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxulticomp)
};
