/*
 * Defines the program's application commands as one constant table and the functions that serve
 * it. Each row carries what the key editor shows (name, category, flags), one default key with its
 * modifiers, and a plain function pointer with an int argument, so several commands share one
 * action and differ only in the argument, as the four effect windows do with 0 to 3.
 * describeCommand fills a command's information from its row, and performCommand looks the id up
 * again and runs the row's action with the given targets and the row's argument. The order of the
 * table is the order of registration.
 */
#include "CommandTable.h"

#include "CommandActions.h"

#include "model/mixer/LocalPrefs.h"

namespace
{
    using juce::KeyPress;
    using A = juce::ModifierKeys;
    namespace Do = CommandActions;

    // Modifiers are kept as plain int flags in the table and wrapped as juce::ModifierKeys only in
    // describeCommand.
    constexpr int none = 0;
    // The same key with other modifiers is another command: the right arrow alone steps the
    // channel, with shift the tab, with alt the snapshot; Home alone selects the first channel,
    // with shift it shows the mixer tab.
    constexpr int shift = A::shiftModifier;
    constexpr int ctrl = A::ctrlModifier;
    constexpr int alt = A::altModifier;
    // Marks the two tab-stepping rows, so the key editor shows their keys but does not let the
    // user change them.
    constexpr int fixedKey = juce::ApplicationCommandInfo::readOnlyInKeyEditor;

    // Turns a window key into the int argument column, so the window commands share an action and
    // pass the window as a number.
    constexpr int key (WindowKey k) { return (int) k; }

    // Category headings under which the key editor groups the commands; every row naming the same
    // heading falls under it.
    const char* const mainWindow = "Main window";
    const char* const effects = "Effects";
    const char* const settings = "Settings";
    const char* const channel = "Channel (selected)";
    const char* const snapshots = "Snapshot control";
    const char* const recorder = "Recorder control";
    const char* const utilities = "Utilities";
    const char* const general = "General";
}

// Names keep their trailing blanks: the key editor shows them, and a user's key map is matched by
// id, so they only need to read as they always have.
const CommandRow commandTable[commandCount] =
{
    { CommandId::showMixerTab,     "Open Home/Mixer window",                              mainWindow, KeyPress::homeKey,   shift, 0, Do::showFirstTab,      0 },
    { CommandId::openSaveDialog,   "Open the SAVE dialog relevant to active window tab",  mainWindow, 's',                 ctrl,  0, Do::openPresetSelect,  0 },
    { CommandId::openLoadDialog,   "Open the LOAD dialog relevant to active window tab",  mainWindow, 'l',                 ctrl,  0, Do::openPresetSelect,  1 },
    { CommandId::toggleEffect1,    "Toggle FX1 editing windows",                          effects,    KeyPress::F1Key,     none,  0, Do::showEffectWindow,  0 },
    { CommandId::toggleEffect2,    "Toggle FX2 editing windows",                          effects,    KeyPress::F2Key,     none,  0, Do::showEffectWindow,  1 },
    { CommandId::toggleEffect3,    "Toggle FX3 editing windows",                          effects,    KeyPress::F3Key,     none,  0, Do::showEffectWindow,  2 },
    { CommandId::toggleEffect4,    "Toggle FX4 editing windows",                          effects,    KeyPress::F4Key,     none,  0, Do::showEffectWindow,  3 },
    { CommandId::toggleSetup,      "Toggle SETUP window",                                 settings,   KeyPress::F9Key,     none,  0, Do::closeButtonWindow, key (WindowKey::setup) },
    { CommandId::toggleInOut,      "Toggle IN/OUT window",                                settings,   KeyPress::F10Key,    none,  0, Do::closeButtonWindow, key (WindowKey::rout) },
    { CommandId::editName,         "Edit name and color of channel",                      channel,    'n',                 ctrl,  0, Do::editName,          0 },
    { CommandId::nextChannel,      "Select next Channel",                                 channel,    KeyPress::rightKey,  none,  0, Do::stepChannel,       1 },
    { CommandId::previousChannel,  "Select previous Channel",                             channel,    KeyPress::leftKey,   none,  0, Do::stepChannel,       -1 },
    { CommandId::firstChannel,     "Select first Channel",                                channel,    KeyPress::homeKey,   none,  0, Do::selectChannel,     0 },
    { CommandId::lastChannel,      "Select last Channel",                                 channel,    KeyPress::endKey,    none,  0, Do::selectChannel,     31 },
    { CommandId::toggleMute,       "Mute/unmute selected channel",                        channel,    'm',                 shift, 0, Do::toggleMute,        0 },
    { CommandId::toggleSolo,       "Toggle Solo in selected channel",                     channel,    's',                 shift, 0, Do::toggleSolo,        0 },
    { CommandId::toggleEq,         "Toggle selected channel EQ on/off",                   channel,    'e',                 shift, 0, Do::toggleSection,     Do::eqSection },
    { CommandId::toggleGate,       "Toggle selected channel Gate on/off",                 channel,    'g',                 shift, 0, Do::toggleSection,     Do::gateSection },
    { CommandId::toggleDynamics,   "Toggle selected channel Dyn/Comp on/off ",            channel,    'd',                 shift, 0, Do::toggleSection,     Do::dynamicsSection },
    { CommandId::faderUp,          "Move fader of selected channel up",                   channel,    KeyPress::upKey,     shift, 0, Do::moveFader,         1 },
    { CommandId::faderDown,        "Move fader of selected channel down",                 channel,    KeyPress::downKey,   shift, 0, Do::moveFader,         -1 },
    { CommandId::toggleSnapshots,  "Toggle SNAPSHOT control window",                      snapshots,  KeyPress::F2Key,     shift, 0, Do::closeButtonWindow, key (WindowKey::snap) },
    { CommandId::nextSnapshot,     "Select next Snapshot",                                snapshots,  KeyPress::rightKey,  alt,   0, Do::stepSnapshot,      1 },
    { CommandId::previousSnapshot, "Select previous Snapshot",                            snapshots,  KeyPress::leftKey,   alt,   0, Do::stepSnapshot,      -1 },
    { CommandId::loadSnapshot,     "Load Snapshot",                                       snapshots,  'g',                 alt,   0, Do::loadSnapshot,      0 },
    { CommandId::toggleRecorder,   "Toggle RECORDER window",                              recorder,   KeyPress::F3Key,     shift, 0, Do::closeButtonWindow, key (WindowKey::rec) },
    { CommandId::transportStop,    "Select 'STOP'",                                       recorder,   '0',                 shift, 0, Do::transport,         0 },
    { CommandId::transportPlay,    "Select 'PLAY'",                                       recorder,   KeyPress::spaceKey,  shift, 0, Do::transport,         1 },
    { CommandId::transportRewind,  "Select 'REW'",                                        recorder,   'r',                 shift, 0, Do::transport,         2 },
    { CommandId::transportForward, "Select 'FF'",                                         recorder,   'f',                 shift, 0, Do::transport,         3 },
    { CommandId::transportRecord,  "Select 'REC'",                                        recorder,   '+',                 shift, 0, Do::cycleRecord,       0 },
    { CommandId::toggleMeters,     "Toggle METER window",                                 utilities,  KeyPress::F4Key,     shift, 0, Do::noAction,          0 },
    { CommandId::toggleRta,        "Toggle RTA window",                                   utilities,  KeyPress::F6Key,     shift, 0, Do::toggleToolWindow,  key (WindowKey::rta) },
    { CommandId::toggleBuses,      "Toggle BUSES window",                                 utilities,  KeyPress::F7Key,     shift, 0, Do::toggleToolWindow,  key (WindowKey::buses) },
    { CommandId::toggleDcas,       "Toggle DCA window",                                   utilities,  KeyPress::F10Key,    shift, 0, Do::toggleToolWindow,  key (WindowKey::dcas) },
    { CommandId::toggleUser1,      "Toggle USER 1 window",                                utilities,  KeyPress::F11Key,    shift, 0, Do::toggleToolWindow,  key (WindowKey::usr1) },
    { CommandId::toggleUser2,      "Toggle USER 2 window",                                utilities,  KeyPress::F12Key,    shift, 0, Do::toggleToolWindow,  key (WindowKey::usr2) },
    { CommandId::resetScale,       "Reset global size to 'Standard' ",                    general,    '-',                 ctrl,  0, Do::resetScale,        0 },
    { CommandId::nextTab,          "Toggle through tabs left-2-right",                    general,    KeyPress::rightKey,  shift, fixedKey, Do::stepTab, 1 },
    { CommandId::previousTab,      "Toggle through tabs right-2-left",                    general,    KeyPress::leftKey,   shift, fixedKey, Do::stepTab, -1 },
    { CommandId::toggleDcaSpill,   "Toggle DCA spill window",                             utilities,  'd',                 ctrl,  0, Do::toggleToolWindow,  key (WindowKey::dcaspill) },
};

// Linear search over all the rows, first id match wins; null for any id outside the table, so
// callers must test before use.
const CommandRow* findCommandRow (juce::CommandID id)
{
    for (auto& row : commandTable)
        if (row.id == id)
            return &row;

    return nullptr;
}

void describeCommand (const CommandRow& row, juce::ApplicationCommandInfo& info)
{
    // The row's name and category are passed as they stand, and the description is left empty.
    info.setInfo (row.shortName, {}, row.category, row.flags);
    // Each row registers exactly one default key, its modifier flags wrapped as
    // juce::ModifierKeys.
    info.addDefaultKeypress (row.keyCode, juce::ModifierKeys (row.modifiers));
}

// Returns false both for an unknown id and for an action with nothing to do, so the result alone
// does not tell these apart.
bool performCommand (juce::CommandID id, const CommandTargets& targets)
{
    const auto* row = findCommandRow (id);
    // Short-circuit: the action is called only for a found row, with that row's own argument;
    // previousChannel, for example, calls stepChannel with -1.
    return row != nullptr && row->action (targets, row->argument);
}
