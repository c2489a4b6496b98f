#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The strip panel of a user layer window (layer 0 or 1) or of the DCA-spill window (layer 2). A
    new one is built at each opening of its window.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class UserSection : public juce::Component
{
public:
    UserSection (juce::Component* owner, int userLayer);
    ~UserSection() override;

    bool handleMessage (const ChangeEntry& entry);

    /** Builds the strips again from the layer's preferences. */
    void rebuild();

    void paint (juce::Graphics& g) override;

private:
    const int layer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSection)
};
