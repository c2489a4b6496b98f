#include "BoundSlider.h"

#include "BubblePlacement.h"
#include "SliderPrefs.h"
#include "StepRange.h"
#include "controls/DisplayText.h"

namespace
{
    // How often the pointer is looked for while a bubble holds it: well under a second, and far
    // slower than the window system's own events.
    constexpr int pointerCheckMs = 40;
}

// Built without a text box: every bound slider shows its value elsewhere, and the framework's
// default (a text box on the left) would be made, formatted and thrown away again for each.
BoundSlider::BoundSlider()
    : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox),
      popupWatch ([this] (juce::BubbleComponent& popup) { popupMoved (popup); })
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
    keepBubblesOffPointer();
}

juce::String BoundSlider::getTextFromValue (double v)
{
    // The framework asks for the text of a popup it has just made, before it places and shows
    // it: from here on the popup goes wherever the own bubble stands (popupMoved).
    watchPopup();
    return textOf (v);
}

juce::String BoundSlider::textOf (double v)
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

void BoundSlider::mouseEnter (const juce::MouseEvent& e)
{
    // Back on the slider: its own exit comes again.
    pointerCheck.stopTimer();
    notePointer (e);

    if (bubble == nullptr)
        return;

    // Placed before it is shown: a window that appears under the pointer takes the pointer.
    placeBubbles();

    if (! bubble->isOnDesktop())
    {
        bubble->addToDesktop (juce::ComponentPeer::windowIsTemporary
                              | juce::ComponentPeer::windowIgnoresKeyPresses
                              | juce::ComponentPeer::windowIgnoresMouseClicks);

        // Moving onto the desktop converts the place through the display's pixels, which at a
        // fractional factor puts it a pixel or two up and to the left: placed again.
        placeBubbles();
    }

    bubble->setVisible (true);
}

void BoundSlider::mouseMove (const juce::MouseEvent& e)
{
    // Noted first: the framework's hover handling may open its popup here.
    pointer = e.getScreenPosition();
    juce::Slider::mouseMove (e);
    keepBubblesOffPointer();
}

bool BoundSlider::isBubbleExit (const juce::MouseEvent& e)
{
    const auto at = e.eventComponent->localPointToGlobal (e.position);

    if (! bubbleplace::pointerIsOver (*this, at))
        return false;

    // The pointer never left: a bubble took it. Both move off it and stay open, and the pointer
    // comes back to the slider without a new bubble.
    pointer = at.roundToInt();
    keepBubblesOffPointer();

    // The slider hears nothing more until the pointer is back on it: a pointer that goes on from
    // inside a bubble's window to another slider or out of the window, before the bubble has
    // moved off it, brings it no exit. Until it is back, where the pointer is decides.
    pointerCheck.startTimer (pointerCheckMs);
    return true;
}

void BoundSlider::checkPointerAfterBubbleExit()
{
    const auto at = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();

    if (! bubbleplace::pointerIsOver (*this, at))
    {
        pointerLeft();
        return;
    }

    pointer = at.roundToInt();
    keepBubblesOffPointer();
}

void BoundSlider::mouseExit (const juce::MouseEvent& e)
{
    if (! isBubbleExit (e))
        pointerLeft();
}

void BoundSlider::pointerLeft()
{
    pointerCheck.stopTimer();

    if (bubble == nullptr)
        return;

    bubble->setVisible (false);

    if (bubble->isOnDesktop())
        bubble->removeFromDesktop();
}

void BoundSlider::mouseDown (const juce::MouseEvent& e)
{
    // Noted first: the framework opens its popup on the press.
    pointer = e.getScreenPosition();
    juce::Slider::mouseDown (e);
    keepBubblesOffPointer();
}

void BoundSlider::mouseDrag (const juce::MouseEvent& e)
{
    // The framework's drag moves nothing on a disabled slider; the text is renewed anyway.
    pointer = e.getScreenPosition();
    juce::Slider::mouseDrag (e);
    placeBubbles();
}

void BoundSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (SliderPrefs::wheelSwitchedOff())
        return;

    pointer = e.getScreenPosition();
    juce::Slider::mouseWheelMove (e, wheel);
    placeBubbles();
}

bool BoundSlider::isBubbleShowing() const
{
    return bubble != nullptr && bubble->isOnDesktop() && bubble->isVisible();
}

void BoundSlider::renewBubble()
{
    if (isBubbleShowing())
        placeBubbles();

    keepBubblesOffPointer();
}

void BoundSlider::placeBubbles()
{
    if (bubble == nullptr)
        return;

    bubble->updatePosition (textOf (getValue()), pointer);

    // The popup has the same text and font, so the same size: pointed at the same area it
    // lands on the same pixels.
    if (auto* popup = popupWatch.getWatched())
        bubbleplace::pointAt (*popup, bubble->getPointedArea());
}

void BoundSlider::popupMoved (juce::BubbleComponent& popup)
{
    // A new text (a new value, or the own bubble not placed yet) is a new size: both are placed
    // anew. Otherwise the popup goes back to the own bubble.
    if (isBubbleShowing() && bubble->getText() == textOf (getValue()))
        bubbleplace::pointAt (popup, bubble->getPointedArea());
    else
        placeBubbles();
}

void BoundSlider::notePointer (const juce::MouseEvent& e)
{
    pointer = e.getScreenPosition();
    keepBubblesOffPointer();
}

void BoundSlider::watchPopup()
{
    popupWatch.watch (dynamic_cast<juce::BubbleComponent*> (getCurrentPopupDisplay()));
}

void BoundSlider::keepBubblesOffPointer()
{
    watchPopup();

    // Both stand where the own bubble stands.
    const bool shown = isBubbleShowing() || popupWatch.getWatched() != nullptr;

    if (bubble != nullptr && shown && bubbleplace::covers (*bubble, pointer))
        placeBubbles();
}
