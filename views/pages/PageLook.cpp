/*
 * Applies the shared page colours to JUCE components through their colour ids and draws the pages'
 * captions. Each function styles or draws only the object it is given and keeps no state of its
 * own.
 */
#include "PageLook.h"

#include "controls/sliders/xFader.h"
#include "controls/xTextbox.h"

namespace pagelook
{
    void drawCaption (juce::Graphics& g, const Caption& caption)
    {
        // A hidden caption draws nothing, so a page can keep one caption table and switch rows on
        // and off.
        if (! caption.shown)
            return;

        g.setColour (juce::Colour (textColour));
        g.setFont (juce::Font ("Arial", 14.0f, caption.bold ? juce::Font::bold : juce::Font::plain));
        // Text that does not fit the box is shortened with an ellipsis.
        g.drawText (caption.text, caption.box, caption.justification, true);
    }

    void styleFader (xFader& fader)
    {
        fader.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (faderFill));
    }

    void stylePanBar (xFader& slider, juce::Component* popupParent)
    {
        // A channel pan has 101 positions; the centre is half its step count.
        constexpr double centre = 50.0;

        slider.setSliderStyle (juce::Slider::LinearBar);
        slider.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (faderFill));
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (frameColour));
        // A double-click, or a single click with Alt held, sets the slider straight to the centre
        // value.
        slider.setDoubleClickReturnValue (true, centre, juce::ModifierKeys::altModifier);
        slider.setPopupDisplayEnabled (true, true, popupParent, -1);
    }

    void styleValueBox (xTextbox& box)
    {
        box.setColour (juce::TextEditor::outlineColourId, juce::Colour (wellColour));
        box.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    }

    void styleComboBox (juce::ComboBox& box)
    {
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (frameColour));
        // The combo box's text and arrow share one light colour.
        box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffededed));
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xffededed));
    }
}
