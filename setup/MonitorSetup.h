#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The setup tab "Monitor": its controls are bound to the solo node. It gets the 'N' entries of
    the solo node (group 27) only.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class MonitorSetup : public juce::Component
{
public:
    MonitorSetup();
    ~MonitorSetup() override;

    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonitorSetup)
};
