/*
 * Wraps an image toggle that can follow a parameter. setImages installs the pictures, setParam or
 * attachParam binds the parameter with different flags, and refresh lights the button while the
 * parameter's index is 1. Clicks reach buttonClicked, which toggles the parameter.
 */
#include "iButton.h"

iButton::iButton()
    : juce::ImageButton ("iButton")
{
}

void iButton::setImages (const juce::Image& normal, const juce::Image& down)
{
    imageWidth = normal.getWidth();
    imageHeight = normal.getHeight();

    const auto none = juce::Colours::transparentBlack;
    // The over state reuses the normal image at 0.8 opacity. JUCE shows the down image while the
    // button is pressed or its toggle state is on. Transparent overlays leave the colours as
    // drawn.
    juce::ImageButton::setImages (true, true, true,
                                  normal, 1.0f, none,
                                  normal, 0.8f, none,
                                  down, 1.0f, none,
                                  0.0f);
}

void iButton::setParam (Cparam* p)
{
    if (bind (p, conventionSteps))
        setTriggeredOnMouseDown (true);
}

void iButton::attachParam (Cparam* p)
{
    if (bind (p, showValue | makeVisible))
        setTriggeredOnMouseDown (true);
}

void iButton::refresh()
{
    if (boundParam != nullptr)
        setToggleState (boundParam->getIndex() == 1, juce::dontSendNotification);
}

void iButton::toggleParam()
{
    if (boundParam == nullptr)
        return;

    boundParam->toggle();
    // toggle does not touch the button's toggle state, so refresh reads the new index back at
    // once.
    refresh();
}

void iButton::buttonClicked (juce::Button*)
{
    if (boundParam != nullptr)
        boundParam->toggle();
}

void iButton::startListeningToSelf()
{
    addListener (this);
}
