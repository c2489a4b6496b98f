#pragma once

#include "controls/meters/Meter.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The main and monitor/solo meters shown by the meter window, which never owns the panel: two
    stereo level meters with their scales, fed the main and monitor values of meter bank 1.
    It reads no parameter and writes nothing. Message thread only. */
class MainSoloMeter : public juce::Component
{
public:
    static constexpr int panelWidth = 128;
    static constexpr int panelHeight = 270;

    MainSoloMeter();
    ~MainSoloMeter() override;

    /** Feeds the meters from the 'M' entries of bank 1; everything else is ignored. Always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** Puts both meters to their floor. */
    void reset();

    void paint (juce::Graphics& g) override;
    void resized() override;

    gMeter monitorMeter { 0 };
    gMeter mainMeter { 0 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSoloMeter)
};
