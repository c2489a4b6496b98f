/*
 * Switches twenty red lamps set seven pixels apart. boundaryFor finds the first lamp whose
 * threshold the level is above. setLevel remembers that boundary, so each call switches only the
 * lamps between the old and the new one.
 */
#include "Cvntroommtr.h"

namespace
{
    constexpr int roomLampType = 4;   // a plain red rectangle

    // Lamp k is lit above -dbBelow[k] dB.
    constexpr double dbBelow[Cvntroommtr::lampCount] = { 0.1, 1, 2, 4, 6, 8, 10, 12, 14, 16,
                                                         18, 22, 26, 30, 34, 36, 42, 48, 54, 60 };
}

Cvntroommtr::Cvntroommtr()
{
    setInterceptsMouseClicks (false, false);

    for (int k = 0; k < lampCount; ++k)
    {
        lamps[(size_t) k] = std::make_unique<gui_meter_led> (roomLampType, k);
        addAndMakeVisible (*lamps[(size_t) k]);
    }

    setSize (15, 140);
}

int Cvntroommtr::boundaryFor (int16_t value) noexcept
{
    // A value of -512 is -2 dB. That is not above -0.1, -1 or -2 dB, but it is above -4 dB, so the
    // boundary is lamp 3.
    const double db = value / 256.0;

    for (int k = 0; k < lampCount; ++k)
        if (db > -dbBelow[k])
            return k;

    return lampCount;
}

void Cvntroommtr::setLevel (int16_t value)
{
    const int target = boundaryFor (value);

    // Only the lamps between the old and the new boundary change.
    for (int k = juce::jmin (boundary, target); k < juce::jmax (boundary, target); ++k)
        lamps[(size_t) k]->setOn (k >= target);

    // The next call's range starts from the stored boundary. Moving from 5 to 3 lights lamps 3 and
    // 4, and moving back from 3 to 5 turns those same two lamps off.
    boundary = target;
}

bool Cvntroommtr::isLampLit (int lamp) const
{
    return lamp >= 0 && lamp < lampCount && lamps[(size_t) lamp]->isLit();
}

void Cvntroommtr::resized()
{
    for (int k = 0; k < lampCount; ++k)
        lamps[(size_t) k]->setBounds (0, 7 * k, 15, 3);
}
