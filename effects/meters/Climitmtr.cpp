/*
 * Switches twenty lamps of one type, stacked six pixels apart. litCountFor turns a meter value
 * into a lamp count clamped to 0..20, and setLevel lights that many lamps starting from row 0.
 */
#include "Climitmtr.h"

#include <cmath>

namespace
{
    constexpr int lampType = 24;
}

Climitmtr::Climitmtr (int index) : meterIndex (index)
{
    setInterceptsMouseClicks (false, false);

    for (int i = 0; i < lampCount; ++i)
    {
        lamps[(size_t) i] = std::make_unique<gui_meter_led> (lampType, i);
        addAndMakeVisible (*lamps[(size_t) i]);
    }

    setSize (11, 101);
}

int Climitmtr::litCountFor (int16_t value) noexcept
{
    // Six lamps per 1/32 of the meter's scale; the products in single precision, rounded.
    const float scaled = (float) value * 0.000488f * 32.0f * 6.0f;
    // A value of 100 gives 100 × 0.000488 × 192 ≈ 9.37. Adding 0.5 and truncating gives 9 lamps.
    const auto count = (int) std::trunc ((double) scaled + 0.5);
    // Negative values give counts of zero or below, which clamp to 0. Large values clamp to all 20
    // lamps.
    return juce::jlimit (0, lampCount, count);
}

void Climitmtr::setLevel (int16_t value)
{
    const int lit = litCountFor (value);

    for (int i = 0; i < lampCount; ++i)
        lamps[(size_t) i]->setOn (i < lit);
}

bool Climitmtr::isLampLit (int lamp) const
{
    return lamp >= 0 && lamp < lampCount && lamps[(size_t) lamp]->isLit();
}

int Climitmtr::getLitCount() const
{
    int lit = 0;

    for (const auto& lamp : lamps)
        lit += lamp->isLit() ? 1 : 0;

    return lit;
}

void Climitmtr::resized()
{
    for (int i = 0; i < lampCount; ++i)
        lamps[(size_t) i]->setBounds (0, 6 * i, 13, 5);
}
