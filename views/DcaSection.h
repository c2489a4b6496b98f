#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The strip panel of the DCAs window: the four DCA strips. A new one is built at each opening
    of its window.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class DcaSection : public juce::Component
{
public:
    explicit DcaSection (juce::Component* owner);
    ~DcaSection() override;

    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DcaSection)
};
