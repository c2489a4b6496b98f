#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Probes of rendered snapshots. A snapshot is drawn by the framework's software renderer into
    premultiplied ARGB, so colours come back rounded: compare them with a tolerance. */
namespace PixelProbe
{
    /** The component as the framework paints it, off-screen. */
    inline juce::Image render (juce::Component& component, float scale = 1.0f)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    }

    /** Passes when every channel (alpha included) is within the tolerance; prints both colours. */
    inline ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        const auto within = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

        if (within (actual.getAlpha(), expected.getAlpha()) && within (actual.getRed(), expected.getRed())
            && within (actual.getGreen(), expected.getGreen()) && within (actual.getBlue(), expected.getBlue()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true)
                                             << " is not within " << tolerance << " of " << expected.toDisplayString (true);
    }

    /** The pixel at (x, y) against an expected colour, naming the place on failure. */
    inline ::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 3)
    {
        auto result = near (image.getPixelAt (x, y), expected, tolerance);

        if (! result)
            result << " at (" << x << ", " << y << ")";

        return result;
    }

    /** How many pixels of the area (the whole image by default) satisfy the test. */
    inline int count (const juce::Image& image, const std::function<bool (juce::Colour)>& test,
                      juce::Rectangle<int> area = {})
    {
        if (area.isEmpty())
            area = image.getBounds();

        area = area.getIntersection (image.getBounds());
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (test (image.getPixelAt (x, y)))
                    ++n;

        return n;
    }

    /** How many pixels of the area are within the tolerance of a colour. */
    inline int countNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area = {}, int tolerance = 3)
    {
        return count (image, [=] (juce::Colour c) { return static_cast<bool> (near (c, colour, tolerance)); }, area);
    }

    /** How many pixels of the area are not fully transparent. */
    inline int countDrawn (const juce::Image& image, juce::Rectangle<int> area = {})
    {
        return count (image, [] (juce::Colour c) { return c.getAlpha() != 0; }, area);
    }
}
