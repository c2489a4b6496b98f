#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The channel area of the main window: a bar of ten channel pages above a bank of 21 strips.
    It takes every change entry before any other view and routes it on to its pages and strips.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class FaderSection : public juce::Component,
                     public juce::ChangeListener
{
public:
    explicit FaderSection (juce::Component* owner);
    ~FaderSection() override;

    bool handleMessage (const ChangeEntry& entry);

    /** The tab change: binds the shown page and renews its meter subscriptions. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void refresh();

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderSection)
};
