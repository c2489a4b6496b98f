#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The setup tab "GUI Prefs" with the key-map editor.

    Its controls are not built yet: it has its place, its size and its entry points, and draws
    only its name. */
class GuiSetup : public juce::Component
{
public:
    GuiSetup();
    ~GuiSetup() override;

    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiSetup)
};
