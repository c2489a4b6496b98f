#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The setup tab "Audio/Midi".

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class MixerSetup : public juce::Component
{
public:
    MixerSetup();
    ~MixerSetup() override;

    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerSetup)
};
