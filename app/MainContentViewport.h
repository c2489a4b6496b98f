#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The viewport that shows the channel area. Whenever its visible area changes (a scroll
    included) it lays its owner out again, so the main section follows the visible edge. */
class MainContentViewport : public juce::Viewport
{
public:
    MainContentViewport (const juce::String& name, juce::Component& mainContent)
        : juce::Viewport (name), owner (mainContent)
    {
    }

    void visibleAreaChanged (const juce::Rectangle<int>&) override
    {
        owner.resized();
    }

private:
    juce::Component& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentViewport)
};
