#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Keeps one bubble window of a slider (its own bubble, or the popup the framework makes for it)
    off the pointer whenever it moves: the framework places its popup beside the slider alone and
    shows it straight away, so a popup placed under the pointer is moved here before the window
    system shows it. Message thread only. */
class BubbleWatch : private juce::ComponentListener
{
public:
    /** owner: the slider the bubble points at; pointer: where the pointer was last seen on the
        screen. */
    BubbleWatch (juce::Component& owner, std::function<juce::Point<int>()> pointer);
    ~BubbleWatch() override;

    /** Watches this bubble (null: none), and no longer the one before. */
    void watch (juce::BubbleComponent* bubble);

    juce::BubbleComponent* getWatched() const noexcept { return watched.getComponent(); }

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    juce::Component& owner;
    std::function<juce::Point<int>()> pointer;
    juce::Component::SafePointer<juce::BubbleComponent> watched;
    bool placing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BubbleWatch)
};
