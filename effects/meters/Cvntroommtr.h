#pragma once

#include "controls/meters/LedLamp.h"

#include <array>
#include <cstdint>
#include <memory>

/** A level meter of the vintage room: twenty red lamps, the top one lit above -0.1 dB and the
    bottom one above -60 dB, every lamp below a lit one lit too. Only lamps whose state changes
    are switched (and repaint). */
class Cvntroommtr : public juce::Component
{
public:
    static constexpr int lampCount = 20;

    Cvntroommtr();

    /** Lights the lamps for a meter value (1/256 dB steps, as the mixer sends). */
    void setLevel (int16_t value);

    /** The first lit lamp for a meter value: 0 (all lit) to 20 (none). */
    static int boundaryFor (int16_t value) noexcept;

    int getBoundary() const noexcept { return boundary; }
    bool isLampLit (int lamp) const;

    void resized() override;

private:
    std::array<std::unique_ptr<gui_meter_led>, lampCount> lamps;
    int boundary = lampCount;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cvntroommtr)
};
