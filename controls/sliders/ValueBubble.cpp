/*
 * Draws the text given to updatePosition in the owner's slider-popup font and sizes the bubble to
 * fit that text. Placement comes from bubbleplace::besideOwner, and the area it returns is kept
 * for getPointedArea.
 */
#include "ValueBubble.h"

#include "BubblePlacement.h"

#include <cmath>

ValueBubble::ValueBubble (juce::Slider& ownerSlider)
    : owner (ownerSlider),
      font (ownerSlider.getLookAndFeel().getSliderPopupFont (ownerSlider))
{
    setOpaque (false);
    setAlwaysOnTop (true);
    setAllowedPlacement (owner.getLookAndFeel().getSliderPopupPlacement (owner));
}

void ValueBubble::updatePosition (const juce::String& newText, juce::Point<int> pointer)
{
    text = newText;
    pointedArea = bubbleplace::besideOwner (*this, owner, pointer);
    repaint();
}

void ValueBubble::getContentSize (int& width, int& height)
{
    // Example: text 40.3 px wide gives ceil 41 + 18 = 59 px; with a 10 px font the height is 16
    // px.
    width = (int) std::ceil (font.getStringWidthFloat (text)) + 18;
    height = (int) (font.getHeight() * 1.6f);
}

void ValueBubble::paintContent (juce::Graphics& g, int width, int height)
{
    g.setFont (font);
    g.setColour (owner.findColour (juce::TooltipWindow::textColourId, true));
    // The last argument limits the text to one line; drawFittedText squashes text that does not
    // fit the box.
    g.drawFittedText (text, juce::Rectangle<int> (width, height), juce::Justification::centred, 1);
}
