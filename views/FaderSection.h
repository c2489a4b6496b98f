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

    /** The number of channel pages (FaderTab 0-9). */
    static constexpr int tabCount = 10;

    bool handleMessage (const ChangeEntry& entry);

    /** The shown channel page, 0 "Mixer" to 9 "Meter". */
    int getCurrentTab() const noexcept { return currentTab; }

    /** Shows a channel page, as a click on its tab does; a tab outside 0-9 is ignored. */
    void setCurrentTab (int tab);

    /** The tab change: binds the shown page and renews its meter subscriptions. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void refresh();

    void paint (juce::Graphics& g) override;

private:
    int currentTab = 0;     // the tab bar's current index, once the tab bar exists

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FaderSection)
};
