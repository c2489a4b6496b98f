#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The snapshot page: the 64 snapshot slots and the selected slot's recall scope. It gets the 'N'
    entries of the snapshot nodes, of the local tree and of its compact-view preference.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class Csnapshotcontrol : public juce::Component
{
public:
    explicit Csnapshotcontrol (juce::Component* owner);
    ~Csnapshotcontrol() override;

    bool handleMessage (const ChangeEntry& entry);

    /** Reads the selected slot's recall scope into the local scope flags. */
    void loadScope();

    /** Writes the local scope flags into the selected slot's recall scope. */
    void storeScope();

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Csnapshotcontrol)
};
