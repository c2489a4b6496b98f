#pragma once

#include <juce_graphics/juce_graphics.h>

/** The eight strip colours by a config "color" index; indexes 8-15 are the same colours in the
    inverted style, so only the low three bits pick the colour. */
inline juce::Colour stripPaletteColour (int colourIndex) noexcept
{
    static constexpr juce::uint32 palette[8] =
    {
        0xff000000, 0xffe72d2e, 0xff35e72d, 0xfffcf300, 0xff0060ff, 0xffed27ac, 0xff2de0e7, 0xffffffff
    };

    return juce::Colour (palette[colourIndex & 7]);
}
