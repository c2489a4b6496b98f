#include "controls/meters/MeterBar.h"

#include "controls/meters/Showing.h"

#include <cmath>

namespace
{
    const juce::Colour yellow { 0xffffff00 };
    const juce::Colour red { 0xffff0000 };
    const juce::Colour hangingAccent { 0xff42f2e8 };
}

xMeter::xMeter (int kind)
    : barKind (kind)
{
    // The bar never draws outside itself (paint keeps to its bounds), so the framework can skip
    // clipping it: a window of meters paints many small bar areas at every meter packet.
    setPaintingIsUnclipped (true);
}

void xMeter::setBarColour (juce::Colour colour)
{
    barColour = colour;
}

float xMeter::unlitHeightFor (float db, float floor, float height) noexcept
{
    return db <= floor ? height : height * db / floor;
}

void xMeter::setLevel (float db)
{
    setUnlitHeight (unlitHeightFor (db, floorDb, (float) getHeight()));
}

float xMeter::edgeFor (float unlit) const noexcept
{
    const auto h = (float) getHeight();
    return juce::jlimit (0.0f, h, hangsFromTop() ? h - unlit : unlit);
}

void xMeter::setUnlitHeight (float unlit)
{
    if (unlit == unlitHeight)
        return;

    const auto oldEdge = edgeFor (unlitHeight);
    const auto newEdge = edgeFor (unlit);
    unlitHeight = unlit;

    // Only the rows between the two edges change (the gradients are fixed to the bar, not to
    // the edge); one row either side takes the anti-aliased edge and the seam of the red top.
    if (oldEdge == newEdge || ! isShowingOnScreen (*this))
        return;

    const auto top = (int) std::floor (juce::jmin (oldEdge, newEdge)) - 1;
    const auto bottom = (int) std::ceil (juce::jmax (oldEdge, newEdge)) + 1;
    const auto rows = juce::Rectangle<int> (0, top, getWidth(), bottom - top).getIntersection (getLocalBounds());
    frameRepaint->add (frameRepaint == &ownRepaint ? rows : rows + getPosition());
}

namespace
{
    // A repaint of at most this many rows fills row by row in solid colours; the gradient fill
    // costs more to set up than a few rows cost to fill.
    constexpr int mostRowsFilledSingly = 32;
}

juce::Colour xMeter::Fill::colourAt (int y) const
{
    // The renderer's own sampling: a table of 3 entries per pixel of the gradient's length (at
    // most 256), looked up at the row's middle, mixed premultiplied, constant beyond the ends.
    const auto entries = juce::jlimit (1, 256, 3 * (int) std::abs (y2 - y1));
    const auto index = juce::jlimit (0, entries - 1, (int) std::floor (((float) y + 0.5f - y1) * (float) entries / (y2 - y1)));
    const auto amount = index < entries - 1 ? (juce::uint32) ((index << 8) / (entries - 1)) : 256u;

    auto pixel = c1.getPixelARGB();
    pixel.tween (c2.getPixelARGB(), amount);
    pixel.unpremultiply();
    return juce::Colour (pixel);
}

int xMeter::getFills (std::array<Fill, 2>& fills) const
{
    const auto h = (float) getHeight();

    // Above 0 dB the unlit height is negative: the bar is full, and stays inside its bounds.
    const auto u = juce::jlimit (0.0f, h, unlitHeight);

    switch (barKind)
    {
        case 0:
        case 2:
        {
            const Fill lower { barColour, 0.9f * h, yellow, 0.1f, u, h };

            if (u < 0.1f * h)
            {
                fills[0] = { yellow, 0.1f * h, red, 0.0f, u, 0.1f * h + 0.5f };
                fills[1] = lower;
                fills[1].top = 0.1f * h;
                return 2;
            }

            fills[0] = lower;
            return 1;
        }

        case 1:
            fills[0] = { barColour, 0.0f, hangingAccent, h, 0.0f, h - u };
            return 1;

        case 3:
            fills[0] = { juce::Colour (0x00000000), -h, red, h, 0.0f, h - u };
            return 1;

        default:
            return 0;
    }
}

void xMeter::paint (juce::Graphics& g)
{
    std::array<Fill, 2> fills;
    const auto count = getFills (fills);
    const auto clip = g.getClipBounds().getIntersection (getLocalBounds());

    // A level change repaints a few rows: at the screen's own pixel size they are filled one by
    // one in the colour the fills give each row (the gradients run straight down the bar).
    if (clip.getHeight() <= mostRowsFilledSingly && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
    {
        for (int y = clip.getY(); y < clip.getBottom(); ++y)
        {
            juce::Colour colour;

            for (int i = 0; i < count; ++i)
            {
                const auto& fill = fills[(size_t) i];
                const auto coverage = juce::jmin ((float) y + 1.0f, fill.bottom) - juce::jmax ((float) y, fill.top);

                if (coverage > 0.0f)
                    colour = colour.overlaidWith (fill.colourAt (y).withMultipliedAlpha (juce::jmin (1.0f, coverage)));
            }

            if (! colour.isTransparent())
            {
                g.setColour (colour);
                g.fillRect (0, y, getWidth(), 1);
            }
        }

        return;
    }

    for (int i = 0; i < count; ++i)
    {
        const auto& fill = fills[(size_t) i];
        g.setGradientFill (juce::ColourGradient (fill.c1, 0.0f, fill.y1, fill.c2, 0.0f, fill.y2, false));
        g.fillRect (juce::Rectangle<float> (0.0f, fill.top, (float) getWidth(), fill.bottom - fill.top));
    }
}
