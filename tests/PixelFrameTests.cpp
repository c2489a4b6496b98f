#include "controls/PixelFrame.h"

#include <gtest/gtest.h>

namespace
{
    struct FrameCase
    {
        float scale;
        juce::Rectangle<int> frame;
        int thickness;
    };

    /** A frame drawn over a patterned background, clipped to scattered areas as a meter frame's
        paint is, in a translucent colour so that a pixel filled twice would show. */
    juce::Image draw (const FrameCase& c, bool withDrawRect)
    {
        juce::Image image (juce::Image::ARGB, 60, 60, true);
        juce::RectangleList<int> areas;

        for (int i = 0; i < 6; ++i)
            areas.add ({ 3 + 9 * i, 2 * i, 5, 40 - 3 * i });

        juce::LowLevelGraphicsSoftwareRenderer context (image, {}, areas);
        juce::Graphics g (context);

        for (int y = 0; y < 60; y += 2)
        {
            g.setColour (juce::Colour (0xff203040u + (juce::uint32) y * 0x030201u));
            g.fillRect (0, y, 60, 1);
        }

        g.addTransform (juce::AffineTransform::scale (c.scale));
        g.setColour (juce::Colour (0x80e0f0a0));

        if (withDrawRect)
            g.drawRect (c.frame, c.thickness);
        else
            drawPixelFrame (g, c.frame, c.thickness);

        return image;
    }
}

// Where a unit is whole pixels the frame is filled side by side, elsewhere drawn as drawRect
// draws it; either way every pixel comes out as drawRect's, under any clip.
TEST (PixelFrame, DrawsTheSamePixelsAsDrawRect)
{
    const FrameCase cases[] = {
        { 1.0f, { 2, 3, 40, 30 }, 1 },
        { 1.0f, { 0, -1, 47, 50 }, 1 },
        { 1.0f, { 5, 5, 20, 3 }, 2 },       // thinner than both sides: they overlap
        { 2.0f, { 1, 1, 20, 18 }, 1 },
        { 1.5f, { 1, 1, 30, 25 }, 1 },
        { 1.5f, { 3, 2, 9, 30 }, 2 },
    };

    for (const auto& c : cases)
    {
        const auto expected = draw (c, true);
        const auto drawn = draw (c, false);

        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                ASSERT_EQ (drawn.getPixelAt (x, y).getARGB(), expected.getPixelAt (x, y).getARGB())
                    << "scale " << c.scale << ", frame " << c.frame.toString() << ", at " << x << "," << y;
    }
}
