#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <array>

class Cdeessermtr;

/** The de-essers (stereo and dual): four band knobs, each with a lamp that shows its band on,
    the "Male" switches, four arc meters fed from the slot's meter values 2-5 and, on the stereo
    type, the "MS" switch.

    With "MS" off the stereo type links its channels: knobs 3 and 4 and their lamps show and set
    the same parameters as knobs 1 and 2, so turning one moves both. A change of "MS" binds them
    again. The lamps only show: they never take a click, linked or not. */
class Cfxdeesser : public TableEffectEditor
{
public:
    explicit Cfxdeesser (int internalType);

    void attach (int newSlot, int newPage, int internalType) override;

    /** Meter i (0-3). */
    Cdeessermtr* getMeter (int index) const;

    /** True while the stereo type's channels are linked ("MS" off). */
    bool isLinked() const noexcept { return linked; }

protected:
    int parameterFor (int row, int par) const override;
    bool parameterChanged (const ChangeEntry& entry) override;
    bool metersChanged (const ChangeEntry& entry) override;
    int pictureFrame (int row) const override;

private:
    Cparam* msSwitch() const;

    std::array<Cdeessermtr*, 4> meters {};
    bool linked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxdeesser)
};
