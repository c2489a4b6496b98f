#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the In/Out window: the routing pages of the model class as tabs, which it never
    owns, and the save and preset buttons.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class RoutingModule : public juce::Component
{
public:
    RoutingModule();
    ~RoutingModule() override;


    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingModule)
};
