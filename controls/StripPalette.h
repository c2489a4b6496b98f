#pragma once

#include "views/parts/NameField.h"

/** The eight strip colours by a config "color" index, the name field's own palette; indexes 8-15
    are the same colours in the inverted style, so only the low three bits pick the colour. */
inline juce::Colour stripPaletteColour (int colourIndex) noexcept
{
    return NameField::paletteColour (colourIndex);
}
