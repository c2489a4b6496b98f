/*
 * A button with an empty paint, so only its presses matter.
 */
#include "jButton.h"

jButton::jButton()
    : juce::Button ("-")
{
    setTriggeredOnMouseDown (true);
}

void jButton::paintButton (juce::Graphics&, bool, bool)
{
}
