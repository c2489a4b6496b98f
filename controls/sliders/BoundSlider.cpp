#include "BoundSlider.h"

#include "SliderPrefs.h"
#include "StepRange.h"
#include "controls/DisplayText.h"

BoundSlider::BoundSlider()
{
    addListener (this);
}

BoundSlider::~BoundSlider()
{
    removeListener (this);
}

void BoundSlider::setBubble (std::unique_ptr<ValueBubble> newBubble)
{
    bubble = std::move (newBubble);
}

bool BoundSlider::bindSteps (Cparam* p)
{
    if (! bind (p, storeOnly))
        return false;

    showStepRange (*this, *p);
    renewBubble();
    return true;
}

void BoundSlider::refresh()
{
    if (boundParam == nullptr)
        return;

    setValue ((double) boundParam->getIndex(), juce::dontSendNotification);
    renewBubble();
}

void BoundSlider::showValue (int value)
{
    setValue ((double) value, juce::dontSendNotification);
}

juce::String BoundSlider::getTextFromValue (double v)
{
    if (boundParam == nullptr)
        return juce::Slider::getTextFromValue (v);

    return displayValueTextAt (*boundParam, (int) v, true);
}

void BoundSlider::sliderValueChanged (juce::Slider*)
{
    if (boundParam != nullptr)
        boundParam->setIndex ((int32_t) getValue());
}

void BoundSlider::mouseEnter (const juce::MouseEvent&)
{
    if (bubble == nullptr)
        return;

    if (! bubble->isOnDesktop())
        bubble->addToDesktop (juce::ComponentPeer::windowIsTemporary
                              | juce::ComponentPeer::windowIgnoresKeyPresses
                              | juce::ComponentPeer::windowIgnoresMouseClicks);

    bubble->setVisible (true);
    bubble->updatePosition (getTextFromValue (getValue()));
}

void BoundSlider::mouseExit (const juce::MouseEvent&)
{
    if (bubble == nullptr)
        return;

    bubble->setVisible (false);

    if (bubble->isOnDesktop())
        bubble->removeFromDesktop();
}

void BoundSlider::mouseDrag (const juce::MouseEvent& e)
{
    // The framework's drag moves nothing on a disabled slider; the text is renewed anyway.
    juce::Slider::mouseDrag (e);

    if (bubble != nullptr)
        bubble->updatePosition (getTextFromValue (getValue()));
}

void BoundSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (SliderPrefs::wheelSwitchedOff())
        return;

    juce::Slider::mouseWheelMove (e, wheel);

    if (bubble != nullptr)
        bubble->updatePosition (getTextFromValue (getValue()));
}

bool BoundSlider::isBubbleShowing() const
{
    return bubble != nullptr && bubble->isOnDesktop() && bubble->isVisible();
}

void BoundSlider::renewBubble()
{
    if (isBubbleShowing())
        bubble->updatePosition (getTextFromValue (getValue()));
}
