#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The main and monitor/solo meters shown by the meter window.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class MainSoloMeter : public juce::Component
{
public:
    MainSoloMeter();
    ~MainSoloMeter() override;

    bool handleMessage (const ChangeEntry& entry);

    /** Puts both meters to their floor. */
    void reset();

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSoloMeter)
};
