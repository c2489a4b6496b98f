/*
 * Paints the shared well and the page texts; fillWell clamps each size at zero, so a page narrower
 * or lower than 10 pixels draws an empty rectangle, not a negative one.
 */
#include "SetupPageLook.h"

#include <algorithm>

namespace setuplook
{
    void fillWell (juce::Graphics& g, const juce::Component& page)
    {
        g.setColour (juce::Colour (wellColour));
        g.fillRect (5, 5, std::max (0, page.getWidth() - 10), std::max (0, page.getHeight() - 10));
    }

    void drawText (juce::Graphics& g, const Text& text)
    {
        g.setColour (juce::Colour (textColour));
        g.setFont (text.heading ? juce::Font ("Arial", 16.0f, juce::Font::bold) : juce::Font ("Arial", 14.0f, juce::Font::plain));
        g.drawText (text.text, text.box, text.justification, true);
    }
}
