#pragma once

#include "controls/meters/LedLamp.h"

#include <array>
#include <memory>

/** One band meter of the five-band compressor: a column of 21 lamps, row 0 at the top, in the
    band's own colour. It keeps the row its last reading reached (the position), so the level
    mode can move the lit column one lamp at a time; each mode's reading switches the lamps. */
class Ccombimtr : public juce::Component
{
public:
    static constexpr int lampCount = 21;
    static constexpr int lastRow = lampCount - 1;

    /** band 0-4, lowest band first. */
    explicit Ccombimtr (int band);
    ~Ccombimtr() override;

    int getBand() const noexcept { return band; }
    int getPosition() const noexcept { return position; }

    /** Every lamp off and the position back at the bottom row. */
    void clear();

    void setLamp (int row, bool on);
    bool isLampLit (int row) const;
    const gui_meter_led* getLamp (int row) const;

    /** Gain reduction: a bar that hangs from the band's gain mark (gain in dB, -10..+10). The
        lamps above the mark are left as they are. */
    void showGainReduction (int value, float gainDb);

    /** Level: the lit column grows or shrinks towards the row of the reading's level. */
    void showLevel (int value);

    /** A single lamp at the reading's row around the middle row. */
    void showDot (int value);

    void resized() override;

private:
    const int band;
    std::array<std::unique_ptr<gui_meter_led>, lampCount> lamps;
    int position = lastRow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ccombimtr)
};
