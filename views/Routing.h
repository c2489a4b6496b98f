#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One input/output patching page of the In/Out window, of a RoutingPageKind 0-5.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class Routing : public juce::Component
{
public:
    explicit Routing (int pageKind);
    ~Routing() override;

    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;

private:
    const int kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Routing)
};
