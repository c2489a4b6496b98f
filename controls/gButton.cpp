#include "gButton.h"

#include <algorithm>

gButton::gButton()
    : juce::Button ("gButton")
{
    setTriggeredOnMouseDown (true);
}

void gButton::paintButton (juce::Graphics& g, bool, bool)
{
    // Highlight and press do not change the drawing: the lit state is the only state shown.
    const auto on = getToggleState();
    const auto d = (float) (getHeight() - 2);
    const juce::Rectangle<float> circle (1.0f, 1.0f, d, d);

    g.setColour (findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillEllipse (circle);

    // Small buttons get a darker rim, so that they do not look outlined more than filled.
    g.setColour (juce::Colour (d > 16.0f ? 0xff8a8a8au : 0xff464646u));
    g.drawEllipse (circle, 1.0f);

    g.setColour (findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.setFont (juce::Font ("Arial", std::min (d - 0.8f, 14.0f), juce::Font::bold));
    g.drawText (getButtonText(), circle, juce::Justification::centred, false);
}

void gButton::colourChanged()
{
    repaint();
}
