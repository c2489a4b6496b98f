/*
 * A toggle button bound to a parameter: index 1 shows as on and any other index as off, and each
 * click toggles the parameter.
 */
#include "tButton.h"

tButton::tButton (const char* buttonText, int32_t groupId)
    : juce::ToggleButton (juce::String::fromUTF8 (buttonText))
{
    setRadioGroupId (groupId);
    // Listens to itself, so its own clicks reach buttonClicked.
    addListener (this);
    setColour (juce::ToggleButton::textColourId, juce::Colour (0xffaaaaaa));
}

void tButton::setParam (Cparam* p)
{
    bind (p, conventionSteps);
}

void tButton::refresh()
{
    // Without notification, refreshing does not trigger buttonClicked, so the parameter is not
    // toggled back.
    if (boundParam != nullptr)
        setToggleState (boundParam->getIndex() == 1, juce::dontSendNotification);
}

void tButton::buttonClicked (juce::Button*)
{
    if (boundParam != nullptr)
        boundParam->toggle();
}

void tButton::startListeningToSelf()
{
    // JUCE's listener list ignores a listener added twice, so calling this again adds no second
    // callback.
    addListener (this);
}
