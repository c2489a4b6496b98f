#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the Setup window: the seven setup pages as tabs, which it never owns.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class SetupModule : public juce::Component,
                    public juce::ChangeListener
{
public:
    SetupModule();
    ~SetupModule() override;

    /** The tab bar changed its current tab. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupModule)
};
