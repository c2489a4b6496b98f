#pragma once

#include "controls/meters/LedLamp.h"

#include <array>
#include <cstdint>
#include <memory>

/** One of the limiter's two gain-reduction columns: twenty lamps that hang down from the top as
    the reduction grows. Only lamps whose state changes repaint. */
class Climitmtr : public juce::Component
{
public:
    static constexpr int lampCount = 20;

    /** index: 0 for the left column, 1 for the right. */
    explicit Climitmtr (int index);

    /** Lights the lamps for a meter value (1/256 dB steps, as the mixer sends). */
    void setLevel (int16_t value);

    /** How many lamps a meter value lights, 0-20. */
    static int litCountFor (int16_t value) noexcept;

    bool isLampLit (int lamp) const;
    int getLitCount() const;
    int getIndex() const noexcept { return meterIndex; }

    void resized() override;

private:
    int meterIndex;
    std::array<std::unique_ptr<gui_meter_led>, lampCount> lamps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Climitmtr)
};
