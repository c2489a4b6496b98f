#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

class xFader;
class xTextbox;

/** What the channel pages share in looks: colours, the styling of their faders, value boxes,
    lists and scales, and their captions as table rows. */
namespace pagelook
{
    constexpr juce::uint32 pageColour = 0xff3e3e3e;
    constexpr juce::uint32 wellColour = 0xff111111;
    constexpr juce::uint32 textColour = 0xffaaaaaa;
    constexpr juce::uint32 frameColour = 0xff464646;
    constexpr juce::uint32 faderFill = 0xff42f2e8;

    /** A caption of a page: its text, box, weight, placement and whether it shows now. */
    struct Caption
    {
        const char* text;
        juce::Rectangle<int> box;
        bool bold;
        juce::Justification justification;
        bool shown;
    };

    void drawCaption (juce::Graphics& g, const Caption& caption);

    template <size_t n>
    void drawCaptions (juce::Graphics& g, const Caption (&captions)[n])
    {
        for (const auto& c : captions)
            drawCaption (g, c);
    }

    /** The fader's rotary-fill colour. */
    void styleFader (xFader& fader);

    /** Dark outline, transparent background. */
    void styleValueBox (xTextbox& box);

    /** A pan slider of the sends and main output pages: a horizontal bar in the fader colour
        on a transparent ground, back to the centre (index 50) on a double-click or Alt+click,
        its value popup shown inside popupParent. */
    void stylePanBar (xFader& slider, juce::Component* popupParent);

    /** Transparent background, grey outline, light text and arrow. */
    void styleComboBox (juce::ComboBox& box);
}
