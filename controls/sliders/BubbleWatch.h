#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Watches one bubble window of a slider (its own bubble, or the popup the framework makes for
    it) for the two moments the slider cannot see:
    - the bubble moves: it is moved off the pointer again at once, so a popup the framework
      places under the pointer is moved before the window system shows it;
    - the pointer leaves the bubble: when a bubble had taken the pointer, the slider saw no exit
      of its own, so unless the pointer went back onto the slider the slider is told it left.
    Message thread only. */
class BubbleWatch : private juce::ComponentListener,
                    private juce::MouseListener
{
public:
    /** slider: the bubble's owner; pointer: where the pointer was last seen on the screen;
        pointerLeft: called when the pointer left the bubble for somewhere off the slider. */
    BubbleWatch (juce::Component& slider, std::function<juce::Point<int>()> pointer, std::function<void()> pointerLeft);
    ~BubbleWatch() override;

    /** Watches this bubble (null: none), and no longer the one before. */
    void watch (juce::BubbleComponent* bubble);

    juce::BubbleComponent* getWatched() const noexcept { return watched.getComponent(); }

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void mouseExit (const juce::MouseEvent& e) override;

    juce::Component& slider;
    std::function<juce::Point<int>()> pointer;
    std::function<void()> pointerLeft;
    juce::Component::SafePointer<juce::BubbleComponent> watched;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BubbleWatch)
};
