/*
 * Builds and runs the snapshot panel: a table of the mixer's snapshot slots, a name editor, Save,
 * Load and Delete buttons, and recall-scope tick boxes bound to the local scene flags. Selecting a
 * row copies that slot's scope text, one '+' or '-' per flag, into the flags. Editing a flag
 * writes the text back to the selected slot through handleMessage. Save, load and delete act by
 * setting the store's command parameter to the row plus one, only while connected and while that
 * command still reads 0. selectedRow is the user's pick and currentRow the row the store's index
 * reports.
 */
#include "Csnapshotcontrol.h"

#include "controls/WindowFunctions.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/node/NodeKinds.h"
#include "model/queue/LinkState.h"
#include "model/services/Dialogs.h"
#include "resources/Images.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
    constexpr juce::uint32 pageColour = 0xff111111;
    constexpr juce::uint32 textColour = 0xffaaaaaa;
    constexpr juce::uint32 snapshotAccent = 0xff42f2e8;
    constexpr juce::uint32 outlineColour = 0xff464646;
    constexpr juce::uint32 tableBackground = 0xff212121;
    constexpr juce::uint32 currentRowColour = 0xfffc8000;
    constexpr juce::uint32 selectedRowColour = 0xff3e3e3e;
    constexpr juce::uint32 currentRowText = 0xff111111;
    constexpr juce::uint32 cellLineColour = 0xff8a8a8a;

    // Tick boxes in one column step down 18 pixels: flag 3 of the column that starts at flag 0 and
    // y 70 sits at 70 + 18 * 3 = 124.
    constexpr int rowPitch = 18;
    constexpr int toggleWidth = 80;
    constexpr int toggleHeight = 26;

    // These are the column ids given to the header; paintCell tells the number column from the
    // name column by them.
    constexpr int numberColumn = 1;
    constexpr int nameColumn = 2;

    // The confirm switches of the preferences, by position.
    constexpr int confirmGeneral = 0;
    constexpr int confirmOverwrite = 1;
    constexpr int confirmLoad = 2;

    // The name editor accepts only these characters, and at most 31 of them, which is also where
    // save cuts the name.
    const char* const snapshotNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz\n1234567890.:_-,!#$%&'()*+[]?";

    /** The tick boxes' labels, one per character of a recall scope. */
    const char* const scopeLabels[Csnapshotcontrol::scopeCount] = {
        "Ch 01", "Ch 02", "Ch 03", "Ch 04", "Ch 05", "Ch 06", "Ch 07", "Ch 08",
        "Ch 09", "Ch 10", "Ch 11", "Ch 12", "Ch 13", "Ch 14", "Ch 15", "Ch 16",
        "Aux", "FX 1", "FX 2", "FX 3", "FX 4",                                   // returns
        "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6",
        "FX 1", "FX 2", "FX 3", "FX 4", "Main LR",                               // effect sends, main
        "DCA 1", "DCA 2", "DCA 3", "DCA 4",
        "FX 1 Slot", "FX 2 Slot", "FX 3 Slot", "FX 4 Slot",
        "Source", "Input", "Config", "EQ", "Dyn",
        "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6",                    // bus sends
        "FX 1", "FX 2", "FX 3", "FX 4",                                          // effect sends
        "Fdr/Pan", "Mute", "In/Out", "Config"
    };

    /** A column of tick boxes in the full view: flags first..last, top down from (x, y). */
    struct ToggleColumn
    {
        int first, last, x, y;
    };

    // The ten columns place flags 0 to 58, each exactly once. isInGroup's ranges follow the same
    // split, so the blocks at y 70, around 290 and at 450 are the channel, parameter and global
    // groups.
    const ToggleColumn toggleColumns[] = {
        { 0, 9, 420, 70 },
        { 10, 20, 520, 70 },
        { 21, 31, 620, 70 },
        { 40, 44, 420, 290 },
        { 45, 50, 520, 308 },
        { 51, 54, 620, 308 },
        { 55, 56, 420, 380 },
        { 32, 35, 520, 450 },
        { 36, 39, 620, 450 },
        { 57, 58, 420, 450 },
    };

    // These are the All buttons' places in group order, one beside each block's first column;
    // buttonClicked passes each button's index as its ScopeGroup.
    const juce::Point<int> allButtonPlaces[] = { { 382, 70 }, { 382, 290 }, { 382, 450 } };

    struct PageText
    {
        const char* text;
        juce::Rectangle<int> box;
        int style;
        juce::Justification justification;
    };

    const PageText pageTexts[] = {
        { "Snapshot Name", { 66, 6, 160, 20 }, juce::Font::bold, juce::Justification::centredLeft },
        { "Snapshot Specific Recall Scope", { 430, 6, 260, 20 }, juce::Font::bold, juce::Justification::centredLeft },
        { "Channel Selection", { 460, 32, 160, 20 }, juce::Font::bold | juce::Font::italic, juce::Justification::centred },
        { "Parameter Selection", { 460, 272, 160, 20 }, juce::Font::bold | juce::Font::italic, juce::Justification::centred },
        { "Global Settings", { 460, 432, 160, 20 }, juce::Font::bold | juce::Font::italic, juce::Justification::centred },
        { "Inputs:", { 420, 52, 100, 20 }, juce::Font::plain, juce::Justification::centredLeft },
        { "Inputs:", { 520, 52, 100, 20 }, juce::Font::plain, juce::Justification::centredLeft },
        { "Master:", { 620, 52, 100, 20 }, juce::Font::plain, juce::Justification::centredLeft },
        { "Sends:", { 520, 292, 100, 20 }, juce::Font::plain, juce::Justification::centredLeft },
        { "Sends:", { 620, 292, 100, 20 }, juce::Font::plain, juce::Justification::centredLeft },
    };

    // Returns null while the global tree is missing; every caller here checks for that before use.
    Cscenenode* sceneFlags()
    {
        return localTree != nullptr ? localTree->scenes : nullptr;
    }

    Csnapshot* snapshots()
    {
        return mixerTree != nullptr ? mixerTree->snap : nullptr;
    }

    bool isOn (const Cparam* p)
    {
        return p != nullptr && p->getIndex() != 0;
    }

    // A missing preference tree counts as the switch being off, so confirmed then proceeds without
    // asking.
    bool confirmSwitchOn (int which)
    {
        const auto* prefs = mixerTree != nullptr ? mixerTree->localPrefs : nullptr;
        return prefs != nullptr && isOn (prefs->confirm[which]);
    }

    // Rows are shown one-based: row 0 named "Intro" gives "1: Intro".
    juce::String rowText (int row, const juce::String& text)
    {
        return juce::String (row + 1) + ": " + text;
    }
}

//==============================================================================
Csnapshotcontrol::Csnapshotcontrol (juce::Component*)
    : table ("snapshot table", this),
      saveButton ("Save", juce::Colour (snapshotAccent)),
      loadButton ("Load", juce::Colour (snapshotAccent)),
      deleteButton ("Delete", juce::Colour (snapshotAccent))
{
    // The columns are fixed at 30 and 300 pixels, and the header has zero height so it is never
    // seen.
    auto& header = table.getHeader();
    const int fixed = juce::TableHeaderComponent::visible;
    header.addColumn ("No", numberColumn, 30, 30, 30, fixed);
    header.addColumn ("Snapshot", nameColumn, 300, 300, 300, fixed);
    table.setHeaderHeight (0);
    table.setRowHeight (20);
    table.setOutlineThickness (1);
    table.setColour (juce::ListBox::outlineColourId, juce::Colour (outlineColour));
    table.setColour (juce::ListBox::backgroundColourId, juce::Colour (tableBackground));
    table.setColour (juce::ListBox::textColourId, juce::Colour (textColour));
    addAndMakeVisible (table);

    nameEditor.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
    nameEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (pageColour));
    nameEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (outlineColour));
    nameEditor.setIndents (4, 4);
    nameEditor.setShowUnit (false);
    nameEditor.setInputRestrictions (31, snapshotNameCharacters);
    addAndMakeVisible (nameEditor);

    // The editor is bound to the store's saveName, and handleMessage refreshes it when that
    // parameter changes.
    if (auto* snap = snapshots())
        nameEditor.setParam (snap->saveName);

    for (auto* button : { &saveButton, &loadButton, &deleteButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    for (auto& all : allButtons)
    {
        all.setButtonText ("All");
        // Each All button keeps a toggled state, which buttonClicked reads to set or clear its
        // whole group.
        all.setClickingTogglesState (true);
        all.addListener (this);
        addAndMakeVisible (all);
    }

    compactButton.setImages (Images::get ("snapshot.compact.normal"), Images::get ("snapshot.compact.down"));
    addAndMakeVisible (compactButton);

    if (mixerTree != nullptr)
        compactButton.setParam (mixerTree->localPrefs->snapcompact);

    auto* scene = sceneFlags();

    // Each tick box is bound to the scene flag with the same index and joins bindings, so a flag
    // change can refresh it.
    for (int i = 0; i < scopeCount; ++i)
    {
        scopeToggles[(size_t) i] = std::make_unique<tButton> (scopeLabels[i], 0);
        auto& toggle = *scopeToggles[(size_t) i];
        addAndMakeVisible (toggle);

        if (scene != nullptr)
            toggle.setParam (scene->scope[i]);

        bindings.add (&toggle);
    }

    bindings.add ({ &nameEditor, &compactButton });
    // The size follows the compact preference at build time; later switches are handled in
    // handleMessage.
    setSize (isCompact() ? compactWidth : fullWidth, isCompact() ? compactHeight : fullHeight);
}

// This removes exactly the listeners the constructor added; the tick boxes and the compact button
// never had this panel as a listener.
Csnapshotcontrol::~Csnapshotcontrol()
{
    for (auto* button : { &saveButton, &loadButton, &deleteButton })
        button->removeListener (this);

    for (auto& all : allButtons)
        all.removeListener (this);
}

//==============================================================================
bool Csnapshotcontrol::isCompact() const
{
    return mixerTree != nullptr && isOn (mixerTree->localPrefs->snapcompact);
}

// Any row outside 0 to slotCount - 1, including -1 for no selection, gives null, so callers can
// pass selectedRow unchecked.
Csnapitem* Csnapshotcontrol::slotAt (int row) const
{
    auto* snap = snapshots();
    return snap != nullptr && row >= 0 && row < slotCount ? snap->slots[row] : nullptr;
}

juce::String Csnapshotcontrol::slotName (int row) const
{
    auto* slot = slotAt (row);
    return slot != nullptr ? juce::String::fromUTF8 (slot->slotName->getString()) : juce::String();
}

// A parameter is matched by pointer against the scene's flags, so only a flag edit counts, not any
// other local setting.
bool Csnapshotcontrol::isScopeFlag (const void* param) const
{
    auto* scene = sceneFlags();
    return scene != nullptr && param != nullptr
        && std::find (std::begin (scene->scope), std::end (scene->scope), param) != std::end (scene->scope);
}

// Flags 0-31 are channels, 40-56 are parameters, and 32-39 plus 57-58 are global; so flag 36 is
// global and flag 45 is a parameter.
bool Csnapshotcontrol::isInGroup (int flag, ScopeGroup group)
{
    switch (group)
    {
        case channelFlags:   return flag >= 0 && flag <= 31;
        case parameterFlags: return flag >= 40 && flag <= 56;
        case globalFlags:    return (flag >= 32 && flag <= 39) || flag == 57 || flag == 58;
    }

    return false;
}

void Csnapshotcontrol::selectRow (int row)
{
    if (row < 0 || row >= slotCount)
        return;

    table.selectRow (row);   // scrolls to it and deselects the others
    selectedRow = row;
}

//==============================================================================
bool Csnapshotcontrol::checkScope()
{
    // With no row selected this fails silently; with a row selected it warns only when every flag
    // is off.
    if (selectedRow < 0)
        return false;

    if (auto* scene = sceneFlags())
        for (auto* flag : scene->scope)
            if (isOn (flag))
                return true;

    DialogRequest request;
    request.title = "Please select at least one";
    request.text = "    Snapshot Recall Scope!";
    request.icon = DialogRequest::Icon::warning;
    dialogs().ask (request);
    return false;
}

void Csnapshotcontrol::loadScope()
{
    auto* slot = slotAt (selectedRow);
    auto* scene = sceneFlags();

    // An empty slot, or no selection, leaves the flags and the name untouched.
    if (slot == nullptr || scene == nullptr || slotName (selectedRow).isEmpty())
        return;

    // A scope text shorter than the flags leaves the rest off.
    const char* scope = slot->scope->getString();
    const auto length = (int) std::strlen (scope);

    for (int i = 0; i < scopeCount; ++i)
    {
        // Only '+' sets a flag; any other character clears it.
        scene->scope[i]->setIndex (i < length && scope[i] == '+' ? 1 : 0);
        scopeToggles[(size_t) i]->refresh();
    }

    nameEditor.setText (slotName (selectedRow), juce::dontSendNotification);

    // The flags now come from the slot, so no group is shown as all set.
    for (auto& all : allButtons)
        all.setToggleState (false, juce::dontSendNotification);
}

void Csnapshotcontrol::storeScope()
{
    auto* slot = slotAt (selectedRow);
    auto* scene = sceneFlags();

    if (slot == nullptr || scene == nullptr)
        return;

    // The one byte beyond the flags keeps the text zero-terminated, while parse is also given the
    // length explicitly.
    char scope[scopeCount + 1] = {};

    for (int i = 0; i < scopeCount; ++i)
        scope[i] = isOn (scene->scope[i]) ? '+' : '-';

    slot->scope->parse (scope, scopeCount);
}

//==============================================================================
bool Csnapshotcontrol::handleMessage (const ChangeEntry& entry)
{
    // Only local changes are handled, and every path returns false.
    if (entry.kind != changeLocal)
        return false;

    auto* snap = snapshots();

    if (snap != nullptr && entry.group == kindSnapshot)
    {
        if (entry.data == snap->index)
        {
            // The store's index is one-based, so index 3 makes row 2 current; index 0 gives -1,
            // which selectRow ignores and no row matches.
            currentRow = snap->index->getIndex() - 1;
            selectRow (currentRow);
            loadScope();
        }
        else if (entry.data == snap->saveName)
        {
            nameEditor.refresh();
        }

        // Every snapshot change redraws the table, because the slot names it shows are read from
        // the store.
        table.updateContent();
        table.repaint();
        return false;
    }

    if (entry.group == kindLocal)
    {
        // Only a flag edit is written back: any other local setting changing must not
        // overwrite the selected slot's scope on the mixer.
        if (isScopeFlag (entry.data))
        {
            bindings.refreshFor (entry);
            storeScope();
        }

        return false;
    }

    // The compact switch changes the panel's size, so the tool windows are refitted before the
    // relayout.
    if (mixerTree != nullptr && entry.data == mixerTree->localPrefs->snapcompact)
    {
        compactButton.refresh();
        windowFunctions().refitToolWindows();
        resized();
        repaint();
    }

    return false;
}

//==============================================================================
int Csnapshotcontrol::getNumRows()
{
    return slotCount;
}

void Csnapshotcontrol::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool rowIsSelected)
{
    // The current row's fill takes precedence over the selection's.
    if (row == currentRow)
    {
        g.fillAll (juce::Colour (currentRowColour));
    }
    else if (rowIsSelected)
    {
        g.fillAll (juce::Colour (selectedRowColour));
        g.setColour (juce::Colour (snapshotAccent));
        g.drawHorizontalLine (0, 0.0f, (float) width);
        g.drawHorizontalLine (height - 1, 0.0f, (float) width);
    }
}

void Csnapshotcontrol::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool rowIsSelected)
{
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    g.setColour (juce::Colour (row == currentRow ? currentRowText : rowIsSelected ? snapshotAccent : textColour));

    if (column == numberColumn)
        g.drawText (juce::String (row + 1), 0, 0, width, height, juce::Justification::centred, true);
    else
        g.drawText (slotName (row), 2, 0, width - 4, height, juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (cellLineColour));
    g.drawVerticalLine (width - 1, 0.0f, (float) height);
    g.drawHorizontalLine (height - 1, 0.0f, (float) width);
}

void Csnapshotcontrol::cellClicked (int row, int, const juce::MouseEvent& event)
{
    if (event.mouseWasDraggedSinceMouseDown())
        return;

    selectRow (row);
    loadScope();
}

void Csnapshotcontrol::cellDoubleClicked (int row, int column, const juce::MouseEvent& event)
{
    cellClicked (row, column, event);

    auto* snap = snapshots();

    // A load here needs the click to have selected this row, an idle load command, a named slot
    // and at least one scope flag on; unlike the Load button, no confirmation is asked.
    if (snap == nullptr || row != selectedRow || snap->load->getIndex() != 0 || slotName (row).isEmpty() || ! checkScope())
        return;

    // The command carries the one-based row, so row 4 sends 5.
    snap->load->setIndex (row + 1);

    // Offline nobody resets the command, and while it is not 0 no load is ever issued again.
    if (! osc::LinkState::isConnected())
        snap->load->setIndex (0);
}

//==============================================================================
bool Csnapshotcontrol::confirmed (int confirmSwitch, const char* title, const juce::String& text)
{
    // When the switch is off, or the preferences are missing, the action goes ahead without
    // asking.
    if (! confirmSwitchOn (confirmSwitch))
        return true;

    DialogRequest request;
    request.title = title;
    request.text = text;
    request.buttons = { "Ok", "Cancel" };
    request.icon = DialogRequest::Icon::question;
    // Only Ok (answer 0) confirms; Cancel refuses.
    return dialogs().ask (request) == 0;
}

void Csnapshotcontrol::save()
{
    auto* snap = snapshots();
    const int r = selectedRow;

    if (snap == nullptr || r < 0)
        return;

    // An empty slot is guarded by the overwrite switch, a named one by the general one.
    const int guard = slotName (r).isEmpty() ? confirmOverwrite : confirmGeneral;

    if (! confirmed (guard, "Save snapshot: ", rowText (r, nameEditor.getText())))
        return;

    // The confirmation comes first; if offline, or while an earlier save still reads non-zero,
    // nothing is sent.
    if (! osc::LinkState::isConnected() || snap->save->getIndex() != 0)
        return;

    // The name is cut to 31 characters, the editor's own limit, before it goes into saveName.
    const auto name = nameEditor.getText().substring (0, 31).toStdString();
    snap->saveName->parse (name.c_str(), (int32_t) name.size());
    // The name and the scope are written into the store before the save command is set.
    storeScope();
    snap->save->setIndex (r + 1);
}

void Csnapshotcontrol::load()
{
    auto* snap = snapshots();
    const int r = selectedRow;

    if (snap == nullptr || r < 0 || slotName (r).isEmpty() || ! checkScope())
        return;

    if (! confirmed (confirmLoad, "Load snapshot: ", rowText (r, slotName (r))))
        return;

    if (osc::LinkState::isConnected() && snap->load->getIndex() == 0)
        snap->load->setIndex (r + 1);
}

void Csnapshotcontrol::remove()
{
    auto* snap = snapshots();
    const int r = selectedRow;

    if (snap == nullptr || r < 0 || slotName (r).isEmpty())
        return;

    // Deleting is guarded by the overwrite switch.
    if (! confirmed (confirmOverwrite, "Delete snapshot? ", slotName (r)))
        return;

    if (! osc::LinkState::isConnected() || snap->remove->getIndex() != 0)
        return;

    snap->remove->setIndex (r + 1);

    // A deleted current row stops being highlighted at once, without waiting for the store's index
    // to change.
    if (r == currentRow)
    {
        currentRow = -1;
        table.repaint();
    }
}

void Csnapshotcontrol::setGroup (ScopeGroup group, bool on)
{
    auto* scene = sceneFlags();

    if (scene == nullptr)
        return;

    for (int i = 0; i < scopeCount; ++i)
    {
        if (! isInGroup (i, group))
            continue;

        scene->scope[i]->setIndex (on ? 1 : 0);
        scopeToggles[(size_t) i]->refresh();
    }
}

void Csnapshotcontrol::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        save();
    else if (button == &loadButton)
        load();
    else if (button == &deleteButton)
        remove();

    // The clicked All button has already flipped its state, so that new state sets or clears the
    // group; the index g is taken as the ScopeGroup.
    for (int g = 0; g < (int) allButtons.size(); ++g)
        if (button == &allButtons[(size_t) g])
            setGroup ((ScopeGroup) g, allButtons[(size_t) g].getToggleState());
}

//==============================================================================
void Csnapshotcontrol::resized()
{
    const bool compact = isCompact();
    // In compact view the table is shorter, the buttons move up under it, and the scope side is
    // hidden.
    const int buttonY = compact ? 288 : 506;

    compactButton.setBounds (15, 12, 36, 36);
    nameEditor.setBounds (64, 24, 282, 24);
    table.setBounds (15, 60, 350, compact ? 222 : 440);
    saveButton.setBounds (45, buttonY, 60, 26);
    loadButton.setBounds (125, buttonY, 60, 26);
    deleteButton.setBounds (285, buttonY, 60, 26);

    for (size_t g = 0; g < allButtons.size(); ++g)
    {
        // Hidden controls still get their bounds, so switching back needs no other layout step.
        allButtons[g].setVisible (! compact);
        allButtons[g].setBounds (allButtonPlaces[g].x, allButtonPlaces[g].y, 28, 20);
    }

    for (const auto& column : toggleColumns)
    {
        for (int flag = column.first; flag <= column.last; ++flag)
        {
            auto& toggle = *scopeToggles[(size_t) flag];
            toggle.setVisible (! compact);
            toggle.setBounds (column.x, column.y + rowPitch * (flag - column.first), toggleWidth, toggleHeight);
        }
    }
}

void Csnapshotcontrol::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pageColour));
    g.setColour (juce::Colour (textColour));

    // The compact view is narrower than the scope's captions: they fall outside it.
    for (const auto& text : pageTexts)
    {
        g.setFont (juce::Font ("Arial", 15.0f, text.style));
        g.drawText (text.text, text.box, text.justification, true);
    }
}
