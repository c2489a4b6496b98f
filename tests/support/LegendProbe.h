#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Where things stand in rendered pictures, by columns: a fader cap as the columns that change
    when the cap moves, a printed label as the columns its ink covers. Centres are in pixels of
    the picture (a run of columns 0-9 has its centre at 5.0). */
namespace LegendProbe
{
    /** The centre of the columns of area in which a set predicate holds for some pixel, or -1
        when it holds nowhere. */
    inline float centreOfColumns (juce::Rectangle<int> area, const std::function<bool (int x, int y)>& set)
    {
        int first = -1, last = -1;

        for (int x = area.getX(); x < area.getRight(); ++x)
            for (int y = area.getY(); y < area.getBottom(); ++y)
                if (set (x, y))
                {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }

        return first < 0 ? -1.0f : (float) (first + last + 1) * 0.5f;
    }

    /** The centre of what differs between two pictures of the same size within area: the cap of
        a fader pictured at two values. */
    inline float centreOfChange (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        return centreOfColumns (area, [&a, &b] (int x, int y) { return a.getPixelAt (x, y) != b.getPixelAt (x, y); });
    }

    /** Light printing on a dark ground. */
    inline bool isInk (juce::Colour c)
    {
        return c.getAlpha() > 200 && c.getBrightness() > 0.35f;
    }

    /** The centre of the ink within area. */
    inline float centreOfInk (const juce::Image& image, juce::Rectangle<int> area)
    {
        return centreOfColumns (area, [&image] (int x, int y) { return isInk (image.getPixelAt (x, y)); });
    }
}
