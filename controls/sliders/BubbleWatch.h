#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Tells a slider each time the popup the framework makes for it has moved, other than by the
    slider itself: the framework places its popup beside the slider alone, when it shows it and
    for each new value, and shows it straight away, so the slider moves it at once to where its
    own bubble stands. The window system's answers to a move come here too; put back on the same
    place, the popup lands on the same display pixels and the answers end. Message thread only. */
class BubbleWatch : private juce::ComponentListener
{
public:
    /** moved: called with the popup when it has moved. */
    explicit BubbleWatch (std::function<void (juce::BubbleComponent&)> moved);
    ~BubbleWatch() override;

    /** Watches this popup (null: none), and no longer the one before. */
    void watch (juce::BubbleComponent* popup);

    juce::BubbleComponent* getWatched() const noexcept { return watched.getComponent(); }

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    std::function<void (juce::BubbleComponent&)> moved;
    juce::Component::SafePointer<juce::BubbleComponent> watched;
    bool placing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BubbleWatch)
};
