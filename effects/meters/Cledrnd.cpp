/*
 * Draws the lamp column from the unlit and lit frames of one picture role and repaints only when
 * the lit position changes.
 */
#include "Cledrnd.h"

#include "resources/Images.h"

#include <cmath>

Cledrnd::Cledrnd (int lampStyle, int lampCount)
    : style (lampStyle), count (lampCount)
{
    setInterceptsMouseClicks (false, false);
}

void Cledrnd::setState (int position)
{
    if (position == lit)
        return;

    lit = position;
    repaint();
}

int Cledrnd::lampY (int i) const noexcept
{
    // Lamp 3 sits at trunc(35.1) = 35 for styles 0 and 1, and at 87 for styles 2 and 3.
    const double spacing = style < 2 ? 11.7 : 29.0;
    return (int) std::trunc (i * spacing);
}

void Cledrnd::paint (juce::Graphics& g)
{
    const char* role = style % 2 == 0 ? "fx.lamp.9.a" : "fx.lamp.9.b";
    const auto unlit = Images::getFrame (role, 0);
    const auto on = Images::getFrame (role, 1);

    for (int i = 0; i < count; ++i)
        g.drawImageAt (i == lit ? on : unlit, 0, lampY (i));
}
