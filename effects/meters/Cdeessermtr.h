#pragma once

#include "controls/meters/LedLamp.h"

#include <array>
#include <cstdint>
#include <memory>

/** The de-esser's quarter-arc meter: seven 8 x 8 lamps that light from the far end of the arc
    as the band's reduction grows. Meters 0 and 2 curve one way in one colour set, 1 and 3 the
    mirrored way in the other.

    The chain walks one lamp per step toward the level's target, so a falling level drains the
    arc lamp by lamp; a lamp repaints only when it changes. */
class Cdeessermtr : public juce::Component
{
public:
    static constexpr int lampCount = 7;
    static constexpr int restPosition = 6;

    explicit Cdeessermtr (int meterNumber);

    /** Moves the chain toward the level of a meter value (1/256 dB steps, as the mixer sends). */
    void setLevel (int16_t value);

    bool isLampLit (int lamp) const;
    int getPosition() const noexcept { return position; }
    int getMeterNumber() const noexcept { return number; }

    /** The lamp a level aims at: 0 for the strongest, lampCount when below every threshold. */
    static int targetFor (int16_t value) noexcept;

    void resized() override;

private:
    int number;

    // The walk's resting place: a chain that starts anywhere else would have to drain first,
    // and a steady level after opening would light nothing.
    int position = restPosition;
    std::array<std::unique_ptr<gui_meter_led>, lampCount> lamps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cdeessermtr)
};
