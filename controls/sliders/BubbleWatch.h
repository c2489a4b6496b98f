#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Tells a slider each time the framework has placed the popup it makes for it, so that the
    slider can move it at once to where its own bubble stands (the framework places its popup
    beside the slider alone and shows it straight away). Only the framework's own placements are
    passed on: the window system answers every move with the place it rounded the window to, and
    a popup moved back from there would be answered again, for ever. Message thread only. */
class BubbleWatch : private juce::ComponentListener
{
public:
    /** placed: called with the popup right after the framework has placed it. */
    explicit BubbleWatch (std::function<void (juce::BubbleComponent&)> placed);
    ~BubbleWatch() override;

    /** Watches this popup (null: none), and no longer the one before. */
    void watch (juce::BubbleComponent* popup);

    juce::BubbleComponent* getWatched() const noexcept { return watched.getComponent(); }

    /** The framework is about to place the popup: it asks for the popup's text right before, and
        every placement of its own comes after such a question. Its next move is passed on. */
    void expectPlacement() noexcept { expecting = true; }

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    std::function<void (juce::BubbleComponent&)> placed;
    juce::Component::SafePointer<juce::BubbleComponent> watched;
    bool expecting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BubbleWatch)
};
