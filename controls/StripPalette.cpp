/*
 * Maps a config colour index to a palette colour, and for DCA buttons picks the button and text
 * colours by plain or inverted style.
 */
#include "StripPalette.h"

namespace
{
    constexpr juce::uint32 palette[8] =
    {
        0xff000000, 0xffe72d2e, 0xff35e72d, 0xfffcf300, 0xff0060ff, 0xffed27ac, 0xff2de0e7, 0xffffffff
    };

    constexpr juce::uint32 grey = 0xff808080;
    constexpr juce::uint32 black = 0xff000000;
}

juce::Colour stripPaletteColour (int colourIndex) noexcept
{
    return juce::Colour (palette[colourIndex & 7]);
}

DcaOnColours dcaOnColours (int colourIndex) noexcept
{
    const int c = colourIndex & 15;

    if (c < 8)
        return { stripPaletteColour (c), juce::Colour (c == 0 ? grey : black) };

    // Inverted style, e.g. 12 gives palette[4] text on a black button; 8 gives black text on grey.
    return { juce::Colour (c == 8 ? grey : black), stripPaletteColour (c - 8) };
}
