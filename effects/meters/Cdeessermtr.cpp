#include "Cdeessermtr.h"

namespace
{
    // Lamp j of the arc, for meters that curve to the right; the others mirror it.
    constexpr int lampX[Cdeessermtr::lampCount] = { 0, 2, 6, 12, 21, 30, 41 };
    constexpr int mirroredX[Cdeessermtr::lampCount] = { 40, 38, 34, 28, 20, 11, 0 };
    constexpr int lampY[Cdeessermtr::lampCount] = { 0, 10, 20, 28, 34, 38, 40 };
    constexpr int lampSize = 8;

    // A lamp's level threshold, strongest first, as a fraction of the meter's full scale.
    constexpr float thresholds[Cdeessermtr::lampCount] = { 0.9f, 0.7f, 0.5f, 0.35f, 0.2f, 0.1f, 0.01f };
    constexpr float fullScale = 0.000488f;

    bool mirrored (int meterNumber) noexcept { return (meterNumber & 1) != 0; }
}

Cdeessermtr::Cdeessermtr (int meterNumber) : number (meterNumber)
{
    setInterceptsMouseClicks (false, false);
    const int firstType = mirrored (number) ? 17 : 10;

    for (int j = 0; j < lampCount; ++j)
    {
        lamps[(size_t) j] = std::make_unique<gui_meter_led> (firstType + j, j);
        addAndMakeVisible (*lamps[(size_t) j]);
    }

    setSize (50, 50);
}

int Cdeessermtr::targetFor (int16_t value) noexcept
{
    const float level = (float) value * fullScale;

    for (int j = 0; j < lampCount; ++j)
        if (level > thresholds[j])
            return j;

    return lampCount;
}

void Cdeessermtr::setLevel (int16_t value)
{
    const int target = targetFor (value);

    while (target < position)
        lamps[(size_t) position--]->setOn (true);

    while (target > position)
        lamps[(size_t) position++]->setOn (false);

    // Past the last lamp the walk rests on it, so the next rise starts there.
    if (position >= lampCount)
        position = lampCount - 1;
}

bool Cdeessermtr::isLampLit (int lamp) const
{
    return lamp >= 0 && lamp < lampCount && lamps[(size_t) lamp]->isLit();
}

void Cdeessermtr::resized()
{
    const auto* xs = mirrored (number) ? mirroredX : lampX;

    for (int j = 0; j < lampCount; ++j)
        lamps[(size_t) j]->setBounds (xs[j], lampY[j], lampSize, lampSize);
}
