#pragma once

#include "BubbleWatch.h"
#include "ValueBubble.h"
#include "controls/BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** What the bound fader (xFader) and the bound knob (xRotary) share: a framework slider that
    edits one parameter in step indexes and shows the parameter's value text with its unit in its
    own bubble while the mouse is over it, drags it or turns its wheel.

    The slider listens to itself: a user move is one setIndex of the slider's value. Showing a
    value never writes: refresh, showValue and rebinding set the slider without notification, and
    the bubble text of a value comes from the parameter's law without touching the parameter.
    The wheel does nothing at all while "mousewheeloff" is on (the event is not passed on, so a
    surrounding view does not scroll either). The own bubble and the framework's popup an owner
    enables stand on the same place, one over the other, which never lies under the pointer, and
    an exit that a bubble caused closes neither (BubblePlacement.h, BubbleWatch.h); from such an
    exit until the pointer is back on the slider, where the pointer really is decides when both
    close. Message thread only. */
class BoundSlider : public juce::Slider,
                    public juce::Slider::Listener,
                    public BoundControl
{
public:
    ~BoundSlider() override;

    /** The slider shows the parameter's index without notification; unbound, nothing. */
    void refresh() override;

    /** Shows a value without notification, for owners that show a value of their own. */
    void showValue (int value);

    /** The parameter's text and unit for the index v when bound, else the framework's number. */
    juce::String getTextFromValue (double v) override;

    /** One user move: setIndex of the slider's value, when bound. */
    void sliderValueChanged (juce::Slider*) override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) final;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    /** The own bubble, and whether it is on the desktop now. */
    const ValueBubble& getBubble() const noexcept { return *bubble; }
    bool isBubbleShowing() const;

protected:
    BoundSlider();

    /** The subclass's bubble; called once by its constructor. */
    void setBubble (std::unique_ptr<ValueBubble> newBubble);

    /** Stores p and, for a parameter, takes its step range and index; false for null. */
    bool bindSteps (Cparam* p);

    /** Renews the bubble's text from the current value (when it is showing). */
    void renewBubble();

    /** Notes where the pointer is (from any mouse event) and moves a bubble off it. */
    void notePointer (const juce::MouseEvent& e);

    /** When the bubbles cover the last known pointer, places them anew by the same rule as
        on entry: beside the slider and the square around the pointer, not beside the pointer
        alone, where they would lie over the slider itself. */
    void keepBubblesOffPointer();

    /** The pointer has left the slider (no bubble took it): the own bubble closes. A subclass
        closes what else it shows, then calls this. */
    virtual void pointerLeft();

private:
    /** Whether an exit came with the pointer still over the slider, i.e. a bubble took it; the
        bubbles then move off the pointer and stay open. */
    bool isBubbleExit (const juce::MouseEvent& e);

    /** The parameter's text and unit for the index v when bound, else the framework's number. */
    juce::String textOf (double v);

    /** Gives the own bubble the text of the current value, places it beside the slider off the
        last known pointer, and the framework's popup on the same place. */
    void placeBubbles();

    /** The framework's popup has moved (the framework places it beside the slider alone): it
        goes where the own bubble stands, or both are placed anew for a new text. */
    void popupMoved (juce::BubbleComponent& popup);

    /** Starts watching the framework's popup, if one is open and not yet watched. */
    void watchPopup();

    /** After an exit a bubble caused: closes the bubbles once the pointer is no longer over the
        slider, else keeps them off it. */
    void checkPointerAfterBubbleExit();

    /** Asks where the pointer is while a bubble holds it (BoundSlider.cpp says why). */
    struct PointerCheck : juce::Timer
    {
        explicit PointerCheck (BoundSlider& s) : slider (s) {}
        void timerCallback() override { slider.checkPointerAfterBubbleExit(); }
        BoundSlider& slider;
    };

    std::unique_ptr<ValueBubble> bubble;
    juce::Point<int> pointer;   // on the screen, from the last mouse event
    BubbleWatch popupWatch;
    PointerCheck pointerCheck { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoundSlider)
};
