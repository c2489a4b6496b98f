#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The USB recorder page.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class RecorderControl : public juce::Component
{
public:
    explicit RecorderControl (juce::Component* owner);
    ~RecorderControl() override;

    bool handleMessage (const ChangeEntry& entry);

    /** Selects the table row of the recorder's current file. */
    void selectCurrentFile();

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecorderControl)
};
