#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the setup pages share in looks: the dark well they draw on and their texts, a bold
    heading and plain row labels, placed as table rows. */
namespace setuplook
{
    constexpr juce::uint32 wellColour = 0xff111111;
    constexpr juce::uint32 textColour = 0xffaaaaaa;

    /** One text of a page: what, where, heading or row label, how aligned. */
    struct Text
    {
        const char* text;
        juce::Rectangle<int> box;
        bool heading = false;
        juce::Justification justification = juce::Justification::centredLeft;
    };

    /** Fills (5, 5, width - 10, height - 10), never with a negative size. */
    void fillWell (juce::Graphics& g, const juce::Component& page);

    /** A heading in "Arial" 16 bold, a row label in "Arial" 14, both in the text colour. */
    void drawText (juce::Graphics& g, const Text& text);

    template <size_t n>
    void drawTexts (juce::Graphics& g, const Text (&texts)[n])
    {
        for (const auto& t : texts)
            drawText (g, t);
    }
}
