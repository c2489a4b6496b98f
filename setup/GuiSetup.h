#pragma once

#include "controls/BindingSet.h"
#include "controls/Placement.h"
#include "controls/tButton.h"
#include "controls/xButton.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The setup tab "GUI Prefs": tick boxes for the editor's own preferences (all switches of
    "-localprefs", saved with the settings), "Shortcut Keys", which opens the key-map editor in a
    call-out box, and "Initialize", which after a question closes the utility windows.

    A change of either update-rate switch subscribes every active meter bank again, so the new
    rate takes effect at once. Message thread only. */
class GuiSetup : public juce::Component,
                 public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 376;

    GuiSetup();
    ~GuiSetup() override;

    void buttonClicked (juce::Button* button) override;

    /** Refreshes the box of a changed local preference and renews the meter subscriptions on an
        update-rate change; always false. */
    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The controls, by role, for tests and pictures.
    tButton sendsLink { "Apply changes to all channels", 0 };
    tButton fineFader { "Fine", 0 };
    tButton windowRestore { "Restore windows at startup", 0 };
    std::array<tButton, 10> onTopBoxes { { { "FX 1-4", 0 }, { "Snapshot", 0 }, { "Recorder", 0 }, { "RTA", 0 },
                                           { "Buses", 0 }, { "DCAs", 0 }, { "User 1", 0 }, { "User 2", 0 },
                                           { "DCA Spill", 0 }, { "Main Meter", 0 } } };
    std::array<tButton, 3> autoSelectBoxes { { { "Follow last Solo", 0 }, { "Channel fader move", 0 }, { "Exclusive Solo", 0 } } };
    std::array<tButton, 3> confirmBoxes { { { "General", 0 }, { "Overwrite/Delete", 0 }, { "Snapshot/Preset Load", 0 } } };
    std::array<tButton, 2> updateRateBoxes { { { "Meter 50%", 0 }, { "RTA 50%", 0 } } };
    tButton busNames { "Show bus names", 0 };
    tButton mouseWheel { "Deactivate mouse wheel", 0 };
    xButton shortcutKeys;
    xButton initialize;

private:
    void openKeymapEditor();
    void askToInitializeWindows();

    BindingSet bindings;
    PlacementTable placements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuiSetup)
};
