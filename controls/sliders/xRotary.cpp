/*
 * Sets up a rotary slider with its colours and a PopupDisplayComponent bubble. setParam hands
 * binding to bindSteps, and only when that succeeds hides the text box and makes the thumb
 * transparent, leaving the film-strip image to show the knob.
 */
#include "xRotary.h"

xRotary::xRotary()
{
    setName ("xRotary");
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);

    setColour (juce::Slider::thumbColourId, juce::Colour (0xff9f2f2f));
    setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xfffdbb30));
    setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x66000000));
    setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffffff00));
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff000000));

    setVisible (true);
    setBubble (std::make_unique<PopupDisplayComponent> (*this));
}

void xRotary::setParam (Cparam* p)
{
    // If bindSteps reports failure, the text box and thumb colour stay as the constructor set
    // them.
    if (! bindSteps (p))
        return;

    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // A fully transparent thumb keeps the mouse behaviour while drawing nothing over the image
    // below.
    setColour (juce::Slider::thumbColourId, juce::Colour (0x00000000));
}
