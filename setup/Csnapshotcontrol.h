#pragma once

#include "controls/BindingSet.h"
#include "controls/iButton.h"
#include "controls/tButton.h"
#include "controls/xButton.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Csnapitem;

/** The snapshot page: the mixer's 64 snapshot slots in a table, the name for the next save, the
    Save, Load and Delete commands, and the selected slot's recall scope as 59 tick boxes.

    Snapshots live in the mixer. The page only writes the mixer's snapshot command parameters and
    the slots' scope texts, and shows what the mixer reports. The tick boxes edit the local scope
    flags (local/scenes); each flag edit is written into the selected slot's "scope" text at once.
    Built once by the main content component and shown by the scene window, which does not own
    it; it gets the 'N' entries of the snapshot nodes, of the local tree and of its compact-view
    preference also while that window is closed. Message thread only. */
class Csnapshotcontrol : public juce::Component,
                         public juce::TableListBoxModel,
                         public juce::Button::Listener
{
public:
    static constexpr int slotCount = 64;
    static constexpr int scopeCount = 59;

    static constexpr int fullWidth = 720;
    static constexpr int fullHeight = 564;
    static constexpr int compactWidth = 380;
    static constexpr int compactHeight = 348;

    /** The three "All" groups of scope flags. */
    enum ScopeGroup { channelFlags = 0, parameterFlags = 1, globalFlags = 2 };

    explicit Csnapshotcontrol (juce::Component* owner);
    ~Csnapshotcontrol() override;

    /** Reacts to 'N' entries: the snapshot nodes, the scope flags and the compact view. Always
        false: no other view is kept from the entry. */
    bool handleMessage (const ChangeEntry& entry);

    /** False when no row is selected; true when any scope flag is set; otherwise warns that at
        least one flag must be chosen and gives false. */
    bool checkScope();

    /** Reads the selected slot's recall scope into the local scope flags and its name into the
        name editor; an empty slot leaves both as they are. */
    void loadScope();

    /** Writes the local scope flags into the selected slot's recall scope. */
    void storeScope();

    /** Whether a flag belongs to an "All" group. */
    static bool isInGroup (int flag, ScopeGroup group);

    // TableListBoxModel
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool rowIsSelected) override;
    void cellClicked (int row, int column, const juce::MouseEvent&) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent&) override;

    void buttonClicked (juce::Button*) override;

    void resized() override;
    void paint (juce::Graphics&) override;

    /** The row of the mixer's current snapshot (orange), or -1. */
    int getCurrentRow() const noexcept { return currentRow; }

    /** The row the user (or the mixer's report) selected, or -1. */
    int getSelectedRow() const noexcept { return selectedRow; }

    // The controls, for the shell and the tests.
    juce::TableListBox table;
    xTextbox nameEditor;
    xButton saveButton, loadButton, deleteButton;
    std::array<xButton, 3> allButtons;
    iButton compactButton;
    std::array<std::unique_ptr<tButton>, scopeCount> scopeToggles;

private:
    bool isCompact() const;
    Csnapitem* slotAt (int row) const;
    juce::String slotName (int row) const;
    bool isScopeFlag (const void* param) const;

    /** Selects a row in the table (scrolling to it) and makes it the selected row. */
    void selectRow (int row);

    void save();
    void load();
    void remove();
    void setGroup (ScopeGroup group, bool on);

    /** Asks the question of a command when the confirm switch is on; true to go ahead. */
    static bool confirmed (int confirmSwitch, const char* title, const juce::String& text);

    int currentRow = -1;
    int selectedRow = -1;
    BindingSet bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Csnapshotcontrol)
};
