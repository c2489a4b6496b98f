#include "effects/meters/Ccombimtr.h"

#include <cmath>

namespace
{
    /** A meter value is a linear level where 2048 is full scale. */
    constexpr double valueScale = 0.000488;

    /** The level mode's rows: row j lights for a level above minus this many dB. */
    constexpr double levelSteps[Ccombimtr::lampCount] = { 0.2, 2, 4, 6, 8, 10, 12, 15, 18, 21, 24, 27, 30,
                                                          33, 36, 39, 42, 45, 48, 51, 54 };

    constexpr int middleRow = 10;

    int combiMeterTruncated (double v) { return (int) std::trunc (v); }
}

Ccombimtr::Ccombimtr (int meterBand) : band (meterBand)
{
    for (int row = 0; row < lampCount; ++row)
    {
        lamps[(size_t) row] = std::make_unique<gui_meter_led> (5 + band, row);
        addAndMakeVisible (*lamps[(size_t) row]);
    }

    // The meter area's click area lies over the meters.
    setInterceptsMouseClicks (false, false);
    setSize (13, 126);
}

Ccombimtr::~Ccombimtr() = default;

void Ccombimtr::clear()
{
    for (auto& lamp : lamps)
        lamp->setOn (false);

    position = lastRow;
}

void Ccombimtr::setLamp (int row, bool on)
{
    if (row >= 0 && row < lampCount)
        lamps[(size_t) row]->setOn (on);
}

bool Ccombimtr::isLampLit (int row) const
{
    return row >= 0 && row < lampCount && lamps[(size_t) row]->isLit();
}

const gui_meter_led* Ccombimtr::getLamp (int row) const
{
    return row >= 0 && row < lampCount ? lamps[(size_t) row].get() : nullptr;
}

void Ccombimtr::showGainReduction (int value, float gainDb)
{
    // The mark sits at the middle row for 0 dB and one row higher per dB of gain.
    const int top = juce::jlimit (0, lastRow, middleRow - combiMeterTruncated ((double) gainDb - 0.5));
    const int end = juce::jlimit (0, lastRow, top - combiMeterTruncated (value * valueScale * 6 + 0.5));

    setLamp (top, true);
    position = top + 1;

    // A negative reading (reduction) hangs the bar down from the mark.
    for (; position <= end; ++position)
        setLamp (position, true);

    for (int row = position; row < lampCount; ++row)
        setLamp (row, false);
}

void Ccombimtr::showLevel (int value)
{
    const double x = value * valueScale;
    const double level = x > 0 ? 20.0 * std::log10 (x) : -100.0;
    int target = lampCount;

    for (int j = 0; j < lampCount; ++j)
    {
        if (level > -levelSteps[j])
        {
            target = j;
            break;
        }
    }

    // One lamp per step towards the target; the lamp at the target row itself is left alone.
    while (target < position)
        setLamp (position--, true);

    while (target > position)
        setLamp (position++, false);

    position = juce::jmin (position, lastRow);
}

void Ccombimtr::showDot (int value)
{
    const int row = combiMeterTruncated (value * valueScale * 6 + 0.5) + middleRow;

    for (int r = 0; r < lampCount; ++r)
        setLamp (r, r == row);

    position = row;
}

void Ccombimtr::resized()
{
    for (int row = 0; row < lampCount; ++row)
        lamps[(size_t) row]->setBounds (0, 6 * row, 13, 5);
}
