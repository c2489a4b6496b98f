#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Meter" tab of the channel area: the meters of every input and output.

    Its controls are not built yet: it has its place and its entry points and draws only its
    name. */
class MeterIO : public juce::Component
{
public:
    explicit MeterIO (juce::Component* owner);
    ~MeterIO() override;

    /** Takes one change entry; always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** Puts every meter to its floor. */
    void reset();

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterIO)
};
