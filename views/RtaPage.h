#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The analyser page, shown by the RTA window, which never owns it.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class RtaPage : public juce::Component
{
public:
    explicit RtaPage (juce::Component* owner);
    ~RtaPage() override;

    bool handleMessage (const ChangeEntry& entry);

    /** Restarts the analyser display and subscribes its meter bank. */
    void refresh();

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RtaPage)
};
