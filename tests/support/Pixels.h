#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>

/*  Rendered pictures of components and colour probes. Snapshots are ARGB with a transparent
    background; the framework stores pixels premultiplied and reads them back unpremultiplied,
    which costs precision where alpha is low, so every comparison takes a tolerance, and probes
    of edges can ask for a least alpha.
*/
namespace pixels
{
    /** The component drawn as it would be on screen, children included, at scale 1. */
    inline juce::Image snapshot (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    inline juce::Colour at (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y);
    }

    /** The largest difference of one channel (alpha, red, green, blue). */
    inline int distance (juce::Colour a, juce::Colour b, bool withAlpha = true)
    {
        const int d = std::max ({ std::abs ((int) a.getRed() - (int) b.getRed()),
                                  std::abs ((int) a.getGreen() - (int) b.getGreen()),
                                  std::abs ((int) a.getBlue() - (int) b.getBlue()) });
        return withAlpha ? std::max (d, std::abs ((int) a.getAlpha() - (int) b.getAlpha())) : d;
    }

    inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 6)
    {
        return distance (actual, expected) <= tolerance;
    }

    /** Pixels of the area whose colour (alpha aside) is within tolerance and whose alpha is at
        least minAlpha: finds a line's colour where anti-aliasing covers it only in part. */
    inline int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour,
                          int tolerance = 6, int minAlpha = 1)
    {
        int n = 0;
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                n += c.getAlpha() >= minAlpha && distance (c, colour, false) <= tolerance ? 1 : 0;
            }

        return n;
    }

    /** True when no pixel of the image has any alpha. */
    inline bool isEmpty (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    }

    /** A picture of one flat colour, for image controls whose states a probe must tell apart. */
    inline juce::Image filled (int width, int height, juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        image.clear (image.getBounds(), colour);
        return image;
    }
}
