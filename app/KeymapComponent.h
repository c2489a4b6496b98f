#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An invisible child of the main content that keeps a way back to it; it draws nothing. */
class KeymapComponent : public juce::Component
{
public:
    explicit KeymapComponent (juce::Component& mainContent) : owner (mainContent) {}

    juce::Component& getOwner() const noexcept { return owner; }

private:
    juce::Component& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeymapComponent)
};
