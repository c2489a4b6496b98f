#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

/** Draws what juce::Graphics::drawRect draws for a rectangle of whole units, in the current
    colour. Graphics::drawRect fills its four sides as one shape, which the renderer clips to the
    area being painted edge by edge: a meter frame paints many small areas at once, and a frame
    around a strip or button that one of them touches then costs more than all the rest of its
    paint. Where a unit is a whole number of pixels the four sides are filled as rectangles
    instead, which fill the same pixels; at a fractional scale their shared edges would blend
    twice, so drawRect draws them there as before. */
inline void drawPixelFrame (juce::Graphics& g, juce::Rectangle<int> area, int thickness = 1)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (scale != std::floor (scale))
    {
        g.drawRect (area, thickness);
        return;
    }

    g.fillRect (area.removeFromTop (thickness));
    g.fillRect (area.removeFromBottom (thickness));
    g.fillRect (area.removeFromLeft (thickness));
    g.fillRect (area.removeFromRight (thickness));
}
