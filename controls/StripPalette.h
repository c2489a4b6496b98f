#pragma once

#include <juce_graphics/juce_graphics.h>

/** The eight strip colours by a config "color" index; indexes 8-15 are the same colours in the
    inverted style, so only the low three bits pick the colour. */
juce::Colour stripPaletteColour (int colourIndex) noexcept;

/** The colours of a DCA button lit in its DCA's colour index: a plain colour fills the button
    under dark text, an inverted one colours the text on black; black (plain or inverted) is drawn
    grey so the button stays visible. */
struct DcaOnColours
{
    juce::Colour button, text;
};

DcaOnColours dcaOnColours (int colourIndex) noexcept;
