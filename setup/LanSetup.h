#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A network setup page of kind 0 "LAN", 1 "WLAN" or 2 "AP".

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class LanSetup : public juce::Component
{
public:
    explicit LanSetup (int pageKind);
    ~LanSetup() override;

    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;

private:
    const int kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LanSetup)
};
