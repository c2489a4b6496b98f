// The commands act on the whole program, whose link controller needs a display: the suites that
// build it run in a loopback-only network namespace under Xvfb.

#include "tests/support/Pump.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/XKeyboard.h"

#include "app/CommandId.h"
#include "app/CommandKeyListener.h"
#include "app/CommandManager.h"
#include "app/CommandTable.h"
#include "app/MainContentComponent.h"
#include "app/MainWindow.h"
#include "model/mixer/MixerTree.h"
#include "model/settings/AppDataFolder.h"
#include "views/FaderSection.h"
#include "views/MainSection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
    using juce::KeyPress;
    using Call = RecordingWindowFunctions::Call;

    // Modifier flags in juce::ModifierKeys form, combined into KeyPress objects below to match the
    // default keys the program registers.
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
    constexpr int alt = juce::ModifierKeys::altModifier;

    /** The program's content in an application-data folder of the test's own, with a command
        manager that knows its commands. */
    class CommandsWindowTest : public ::testing::Test
    {
    protected:
        // Points the application-data folder at the test's own folder before the content is built,
        // so any settings it reads or writes stay there. The commands are registered from the
        // content, and the content is made the first target so invokeDirectly reaches its perform.
        void SetUp() override
        {
            ASSERT_NE (temporary.get(), juce::File());
            AppDataFolder::overrideUserFolder (temporary.get());
            content = std::make_unique<MainContentComponent>();
            manager.registerAllCommandsForTarget (content.get());
            manager.setFirstCommandTarget (content.get());
        }

        // Undoes SetUp in reverse order: the manager stops pointing at the content before the
        // content is destroyed, and the folder override is cleared only after that.
        void TearDown() override
        {
            manager.setFirstCommandTarget (nullptr);
            content.reset();
            AppDataFolder::overrideUserFolder ({});
        }

        // Invokes synchronously, since asynchronously is false, so the command has run when this
        // returns; the result is what the target's perform reported.
        bool run (juce::CommandID id)
        {
            return manager.invokeDirectly (id, false);
        }

        // The selected-channel index in the local tree and the recorder state in the mixer tree,
        // the two parameters most commands here read or change.
        static Cparam& selected()   { return *localTree->chan->selidx; }
        static Cparam& tapeState()  { return *mixerTree->stat->tape->state; }

        // Declared first so it is destroyed after the manager and everything else in the fixture.
        TemporaryFolder temporary { "commands" };
        // The window tests preset openWindows here and read back calls after each command.
        RecordingWindowFunctions windows;
        juce::ApplicationCommandManager manager;
        std::unique_ptr<MainContentComponent> content;
    };
}

TEST_F (CommandsWindowTest, EveryCommandHasItsNameCategoryKeyAndFlagsInRegistrationOrder)
{
    // The expected table is in registration order, which is not id order: 0x2030 and 0x2031 follow
    // 0x2000, and 0x2048 comes last. Plain F2 and Shift+F2, or Right and Shift+Right, are distinct
    // keys told apart by modifiers alone. The two tab commands are the only ones with flags 16.
    const struct { juce::CommandID id; const char* name; const char* category; KeyPress key; int flags; } expected[] =
    {
        { 0x2000, "Open Home/Mixer window", "Main window", KeyPress (KeyPress::homeKey, shift, 0), 0 },
        { 0x2030, "Open the SAVE dialog relevant to active window tab", "Main window", KeyPress ('s', ctrl, 0), 0 },
        { 0x2031, "Open the LOAD dialog relevant to active window tab", "Main window", KeyPress ('l', ctrl, 0), 0 },
        { 0x2001, "Toggle FX1 editing windows", "Effects", KeyPress (KeyPress::F1Key), 0 },
        { 0x2002, "Toggle FX2 editing windows", "Effects", KeyPress (KeyPress::F2Key), 0 },
        { 0x2003, "Toggle FX3 editing windows", "Effects", KeyPress (KeyPress::F3Key), 0 },
        { 0x2004, "Toggle FX4 editing windows", "Effects", KeyPress (KeyPress::F4Key), 0 },
        { 0x2010, "Toggle SETUP window", "Settings", KeyPress (KeyPress::F9Key), 0 },
        { 0x2011, "Toggle IN/OUT window", "Settings", KeyPress (KeyPress::F10Key), 0 },
        { 0x202b, "Edit name and color of channel", "Channel (selected)", KeyPress ('n', ctrl, 0), 0 },
        { 0x2023, "Select next Channel", "Channel (selected)", KeyPress (KeyPress::rightKey), 0 },
        { 0x2024, "Select previous Channel", "Channel (selected)", KeyPress (KeyPress::leftKey), 0 },
        { 0x2025, "Select first Channel", "Channel (selected)", KeyPress (KeyPress::homeKey), 0 },
        { 0x2026, "Select last Channel", "Channel (selected)", KeyPress (KeyPress::endKey), 0 },
        { 0x2029, "Mute/unmute selected channel", "Channel (selected)", KeyPress ('m', shift, 0), 0 },
        { 0x202a, "Toggle Solo in selected channel", "Channel (selected)", KeyPress ('s', shift, 0), 0 },
        { 0x202c, "Toggle selected channel EQ on/off", "Channel (selected)", KeyPress ('e', shift, 0), 0 },
        { 0x202d, "Toggle selected channel Gate on/off", "Channel (selected)", KeyPress ('g', shift, 0), 0 },
        { 0x202e, "Toggle selected channel Dyn/Comp on/off ", "Channel (selected)", KeyPress ('d', shift, 0), 0 },
        { 0x2032, "Move fader of selected channel up", "Channel (selected)", KeyPress (KeyPress::upKey, shift, 0), 0 },
        { 0x2033, "Move fader of selected channel down", "Channel (selected)", KeyPress (KeyPress::downKey, shift, 0), 0 },
        { 0x2012, "Toggle SNAPSHOT control window", "Snapshot control", KeyPress (KeyPress::F2Key, shift, 0), 0 },
        { 0x2035, "Select next Snapshot", "Snapshot control", KeyPress (KeyPress::rightKey, alt, 0), 0 },
        { 0x2036, "Select previous Snapshot", "Snapshot control", KeyPress (KeyPress::leftKey, alt, 0), 0 },
        { 0x2037, "Load Snapshot", "Snapshot control", KeyPress ('g', alt, 0), 0 },
        { 0x2013, "Toggle RECORDER window", "Recorder control", KeyPress (KeyPress::F3Key, shift, 0), 0 },
        { 0x2043, "Select 'STOP'", "Recorder control", KeyPress ('0', shift, 0), 0 },
        { 0x2044, "Select 'PLAY'", "Recorder control", KeyPress (KeyPress::spaceKey, shift, 0), 0 },
        { 0x2045, "Select 'REW'", "Recorder control", KeyPress ('r', shift, 0), 0 },
        { 0x2046, "Select 'FF'", "Recorder control", KeyPress ('f', shift, 0), 0 },
        { 0x2047, "Select 'REC'", "Recorder control", KeyPress ('+', shift, 0), 0 },
        { 0x2017, "Toggle METER window", "Utilities", KeyPress (KeyPress::F4Key, shift, 0), 0 },
        { 0x2018, "Toggle RTA window", "Utilities", KeyPress (KeyPress::F6Key, shift, 0), 0 },
        { 0x2019, "Toggle BUSES window", "Utilities", KeyPress (KeyPress::F7Key, shift, 0), 0 },
        { 0x201c, "Toggle DCA window", "Utilities", KeyPress (KeyPress::F10Key, shift, 0), 0 },
        { 0x201d, "Toggle USER 1 window", "Utilities", KeyPress (KeyPress::F11Key, shift, 0), 0 },
        { 0x201e, "Toggle USER 2 window", "Utilities", KeyPress (KeyPress::F12Key, shift, 0), 0 },
        { 0x2034, "Reset global size to 'Standard' ", "General", KeyPress ('-', ctrl, 0), 0 },
        { 0x2020, "Toggle through tabs left-2-right", "General", KeyPress (KeyPress::rightKey, shift, 0), 16 },
        { 0x2021, "Toggle through tabs right-2-left", "General", KeyPress (KeyPress::leftKey, shift, 0), 16 },
        { 0x2048, "Toggle DCA spill window", "Utilities", KeyPress ('d', ctrl, 0), 0 },
    };

    juce::Array<juce::CommandID> ids;
    content->getAllCommands (ids);
    // The counts must match before the rows are compared index by index, so a missing or extra
    // command fails here instead of reading past the table.
    ASSERT_EQ (ids.size(), (int) std::size (expected));

    for (int i = 0; i < ids.size(); ++i)
    {
        auto& e = expected[i];
        SCOPED_TRACE (e.name);
        EXPECT_EQ (ids[i], e.id);

        juce::ApplicationCommandInfo info (ids[i]);
        content->getCommandInfo (ids[i], info);

        // Names are compared exactly, so the trailing blanks in the Dyn/Comp and size-reset names
        // must stay.
        EXPECT_EQ (info.shortName, juce::String (e.name));   // trailing blanks included
        EXPECT_TRUE (info.description.isEmpty());
        EXPECT_EQ (info.categoryName, juce::String (e.category));
        EXPECT_EQ (info.flags, e.flags);
        // Each command has exactly one default key, and only its key code and modifiers are
        // compared.
        ASSERT_EQ (info.defaultKeypresses.size(), 1);
        EXPECT_EQ (info.defaultKeypresses[0].getKeyCode(), e.key.getKeyCode());
        EXPECT_EQ (info.defaultKeypresses[0].getModifiers(), e.key.getModifiers());
    }

    // With the defaults applied, each key must lead back to its own command. This also rules out
    // two commands sharing a key, since the lookup can return only one of them.
    manager.getKeyMappings()->resetToDefaultMappings();

    for (auto& e : expected)
        EXPECT_EQ (manager.getKeyMappings()->findCommandForKeyPress (e.key), e.id) << e.name;

    // An id that is not a command gets nothing.
    juce::ApplicationCommandInfo unknown (0x2005);
    // 0x2005 lies among the command ids but is not one of them, and the info is left as it was
    // constructed.
    content->getCommandInfo (0x2005, unknown);
    EXPECT_TRUE (unknown.shortName.isEmpty());
    EXPECT_TRUE (unknown.defaultKeypresses.isEmpty());
}

TEST_F (CommandsWindowTest, ChannelSelectionStepsJumpsAndStopsAtBothEnds)
{
    // Channels run from 0 to 31: stepping stops at either end instead of wrapping, and first and
    // last jump straight there whatever the start.
    const struct { int from; juce::CommandID command; int to; } cases[] =
    {
        { 4,  CommandId::nextChannel,     5 },
        { 31, CommandId::nextChannel,     31 },
        { 4,  CommandId::previousChannel, 3 },
        { 0,  CommandId::previousChannel, 0 },
        { 17, CommandId::firstChannel,    0 },
        { 17, CommandId::lastChannel,     31 },
    };

    for (auto& c : cases)
    {
        selected().setIndex (c.from);
        EXPECT_TRUE (run (c.command));
        EXPECT_EQ (selected().getIndex(), c.to) << c.from << " " << c.command;
    }
}

TEST_F (CommandsWindowTest, TheTabCommandsStopAtTheEndsAndHomeShowsTheMixer)
{
    // The fader section starts on tab 0, the mixer tab.
    auto& area = content->getFaderSection();
    ASSERT_EQ (area.getCurrentTab(), 0);

    // Stepping back from the first tab stays put rather than wrapping to the last.
    EXPECT_TRUE (run (CommandId::previousTab));
    EXPECT_EQ (area.getCurrentTab(), 0);

    for (int tab = 1; tab < FaderSection::tabCount; ++tab)
    {
        EXPECT_TRUE (run (CommandId::nextTab));
        EXPECT_EQ (area.getCurrentTab(), tab);
    }

    // One step past the last tab stays on it; 9 is the last index only when tabCount is 10, so
    // both the loop and this line rest on that count.
    EXPECT_TRUE (run (CommandId::nextTab));
    EXPECT_EQ (area.getCurrentTab(), 9);

    EXPECT_TRUE (run (CommandId::previousTab));
    EXPECT_EQ (area.getCurrentTab(), 8);

    // The home command returns to tab 0 from anywhere, here from tab 8.
    EXPECT_TRUE (run (CommandId::showMixerTab));
    EXPECT_EQ (area.getCurrentTab(), 0);
}

TEST_F (CommandsWindowTest, RecordCyclesStopRecordPauseAndLeavesEveryOtherStateAlone)
{
    // Only stop, record and record-pause take part: stop starts recording and the other two
    // alternate. Play, pause, fast-forward and rewind are left as they are, though the command
    // still reports success.
    const struct { TapeState from, to; } cases[] =
    {
        { TapeState::stop,        TapeState::record },
        { TapeState::record,      TapeState::recordPause },
        { TapeState::recordPause, TapeState::record },
        { TapeState::play,        TapeState::play },
        { TapeState::playPause,   TapeState::playPause },
        { TapeState::fastForward, TapeState::fastForward },
        { TapeState::rewind,      TapeState::rewind },
    };

    for (auto& c : cases)
    {
        tapeState().setIndex ((int) c.from);
        EXPECT_TRUE (run (CommandId::transportRecord));
        EXPECT_EQ (tapeState().getIndex(), (int) c.to) << (int) c.from;
    }
}

TEST_F (CommandsWindowTest, MovingTheFaderStepsTheShownSendOnInputsAndTheFaderElsewhere)
{
    // Send levels and faders start in the middle, so both directions have room.
    struct Case { int channel; int layer; bool fine; juce::CommandID command; bool send; int delta; };
    // Coarse steps are 12 on a fader and 2 on a send; fine steps are 6 and 1. A send moves only
    // when the selected strip has a send at the layer's index, as for an input on layer 3 or an
    // effect return on layer 9. The main-mix and DCA layers, buses and the main LR move the fader
    // instead.
    const Case cases[] =
    {
        { 4,  3,  false, CommandId::faderUp,   true,   2 },     // input, send 4 shown
        { 4,  3,  true,  CommandId::faderUp,   true,   1 },
        { 4,  3,  false, CommandId::faderDown, true,  -2 },
        { 18, 9,  true,  CommandId::faderDown, true,  -1 },     // effect return, effect send 4 shown
        { 4,  10, false, CommandId::faderUp,   false,  12 },    // main mix shown
        { 4,  12, true,  CommandId::faderDown, false, -6 },     // a DCA layer shows the faders too
        { 23, 3,  false, CommandId::faderUp,   false,  12 },    // a bus has no sends
        { 23, 3,  true,  CommandId::faderUp,   false,  6 },
        { 31, 0,  false, CommandId::faderDown, false, -12 },    // main LR
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.channel) + " layer " + std::to_string (c.layer) + (c.fine ? " fine" : ""));
        auto& mix = *mixerTree->channels[c.channel]->mix;
        // The command reads both the layer and the fine switch, so each is set before the channel
        // is selected and the command run.
        localTree->busmaster->setIndex (c.layer);
        mixerTree->localPrefs->fdrfine->setIndex (c.fine ? 1 : 0);
        selected().setIndex (c.channel);

        auto& fader = *mix.fader;
        fader.setIndex (500);
        // The send for the shown layer, if the strip has that many sends; otherwise only the fader
        // is checked.
        Cparam* send = c.layer < mix.sendCount ? mix.sends[c.layer]->level : nullptr;

        if (send != nullptr)
            send->setIndex (100);

        EXPECT_TRUE (run (c.command));

        // A send move leaves the fader at 500 and a fader move leaves the send at 100, so exactly
        // one of them changes.
        EXPECT_EQ (fader.getIndex(), c.send ? 500 : 500 + c.delta);

        if (send != nullptr)
        {
            EXPECT_EQ (send->getIndex(), c.send ? 100 + c.delta : 100);
        }
    }
}

TEST_F (CommandsWindowTest, TheSwitchCommandsToggleTheSelectedStripAndSkipWhatItLacks)
{
    // Each case names the strip and a function returning the parameter the command should toggle.
    // Solo lives in a separate list whose index follows the channel only up to 20: channel 21 uses
    // soloSwitches[39] and channel 31 uses soloSwitches[49].
    const struct { int channel; juce::CommandID command; std::function<Cparam* (Cchannel&)> param; } cases[] =
    {
        { 2,  CommandId::toggleMute,     [] (Cchannel& s) { return s.mix->on; } },
        { 2,  CommandId::toggleEq,       [] (Cchannel& s) { return s.eq->on; } },
        { 2,  CommandId::toggleGate,     [] (Cchannel& s) { return s.gate->on; } },
        { 2,  CommandId::toggleDynamics, [] (Cchannel& s) { return s.dyn->on; } },
        { 2,  CommandId::toggleSolo,     [] (Cchannel&)   { return mixerTree->stat->soloSwitches[2]; } },
        { 20, CommandId::toggleSolo,     [] (Cchannel&)   { return mixerTree->stat->soloSwitches[20]; } },
        { 21, CommandId::toggleSolo,     [] (Cchannel&)   { return mixerTree->stat->soloSwitches[39]; } },
        { 31, CommandId::toggleSolo,     [] (Cchannel&)   { return mixerTree->stat->soloSwitches[49]; } },
        { 31, CommandId::toggleDynamics, [] (Cchannel& s) { return s.dyn->on; } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.channel) + " " + std::to_string (c.command));
        selected().setIndex (c.channel);
        auto& param = *c.param (*mixerTree->channels[c.channel]);
        const auto before = param.getIndex();

        EXPECT_TRUE (run (c.command));
        // Two runs check both directions: the value flips between 0 and 1 and comes back, whatever
        // it started at.
        EXPECT_EQ (param.getIndex(), 1 - before);
        EXPECT_TRUE (run (c.command));
        EXPECT_EQ (param.getIndex(), before);
    }

    // An effect send has no EQ, gate or dynamics: those keys do nothing and fail nothing.
    selected().setIndex (28);
    auto& effectSend = *mixerTree->channels[28];
    // Guards the premise: if strip 28 had any of these sections, the loop below would not test the
    // missing-section case.
    ASSERT_TRUE (effectSend.eq == nullptr && effectSend.gate == nullptr && effectSend.dyn == nullptr);

    // Each command returns true even though the selected strip lacks the section, so the key is
    // consumed without effect.
    for (auto command : { CommandId::toggleEq, CommandId::toggleGate, CommandId::toggleDynamics })
        EXPECT_TRUE (run (command));
}

TEST_F (CommandsWindowTest, WindowCommandsOpenCloseOrLeaveTheirWindows)
{
    // The content is the owner passed when the buses, DCA, user and DCA-spill windows open; the
    // other calls pass nullptr.
    juce::Component* const owner = content.get();
    // Each case presets which tool windows count as open and expects exactly one call. A toggle
    // whose tool window is open closes it instead. The routing command still shows its window with
    // rout open, and FX1 and FX4 pass indexes 0 and 3.
    const struct { juce::CommandID command; std::vector<WindowKey> open; Call expected; } cases[] =
    {
        { CommandId::toggleEffect1,   {},                    { "showEffectWindow", nullptr, 0, 0.0f, true } },
        { CommandId::toggleEffect4,   {},                    { "showEffectWindow", nullptr, 3, 0.0f, true } },
        { CommandId::toggleSetup,     {},                    { "showSetupWindow", nullptr, -1, 0.0f, false } },
        { CommandId::toggleInOut,     { WindowKey::rout },   { "showRoutingWindow", nullptr, -1, 0.0f, false } },
        { CommandId::toggleSnapshots, {},                    { "showSceneWindow", nullptr, -1, 0.0f, false } },
        { CommandId::toggleRecorder,  {},                    { "showRecorderWindow", nullptr, -1, 0.0f, false } },
        { CommandId::toggleRta,       {},                    { "openRtaWindow" } },
        { CommandId::toggleRta,       { WindowKey::rta },    { "closeToolWindow", nullptr, (int) WindowKey::rta } },
        { CommandId::toggleBuses,     {},                    { "openBusesWindow", owner } },
        { CommandId::toggleBuses,     { WindowKey::buses },  { "closeToolWindow", nullptr, (int) WindowKey::buses } },
        { CommandId::toggleDcas,      {},                    { "openDcasWindow", owner } },
        { CommandId::toggleUser1,     {},                    { "openUserWindow", owner, 0 } },
        { CommandId::toggleUser2,     {},                    { "openUserWindow", owner, 1 } },
        { CommandId::toggleUser2,     { WindowKey::usr2 },   { "closeToolWindow", nullptr, (int) WindowKey::usr2 } },
        { CommandId::toggleDcaSpill,  {},                    { "openDcaSpillWindow", owner } },
        { CommandId::toggleDcaSpill,  { WindowKey::dcaspill }, { "closeToolWindow", nullptr, (int) WindowKey::dcaspill } },
    };

    for (auto& c : cases)
    {
        // Calls from the previous case are cleared and the open set replaced, so each case sees
        // only its own single call.
        windows.calls.clear();
        windows.openWindows = { c.open.begin(), c.open.end() };

        EXPECT_TRUE (run (c.command));
        EXPECT_EQ (windows.calls, std::vector<Call> { c.expected }) << c.command;
    }
}

TEST_F (CommandsWindowTest, TheMeterCommandHasAKeyButNoActionAndReportsFalse)
{
    windows.calls.clear();
    // perform is called directly, bypassing the manager. The meter command has a key but no
    // action, and an unknown id is refused the same way, with no window call in either case.
    EXPECT_FALSE (content->perform (juce::ApplicationCommandTarget::InvocationInfo (CommandId::toggleMeters)));
    EXPECT_FALSE (content->perform (juce::ApplicationCommandTarget::InvocationInfo (0x2005)));
    EXPECT_TRUE (windows.calls.empty());
}

TEST_F (CommandsWindowTest, NameSnapshotAndScaleCommandsSetTheirParameters)
{
    // Starting from 0, the name command must set editname to 1.
    mixerTree->action->editname->setIndex (0);
    EXPECT_TRUE (run (CommandId::editName));
    EXPECT_EQ (mixerTree->action->editname->getIndex(), 1);

    // The snapshot number steps within 1-64.
    auto& number = *localTree->scenes->number;
    // Snapshot numbers are set and read as display values and clamp at 1 and 64 instead of
    // wrapping.
    const struct { int from; juce::CommandID command; int to; } steps[] =
    {
        { 5,  CommandId::nextSnapshot,     6 },
        { 64, CommandId::nextSnapshot,     64 },
        { 5,  CommandId::previousSnapshot, 4 },
        { 1,  CommandId::previousSnapshot, 1 },
    };

    for (auto& s : steps)
    {
        number.setDisplayValue ((float) s.from);
        EXPECT_TRUE (run (s.command));
        EXPECT_EQ ((int) number.getDisplayValue(), s.to) << s.from;
    }

    auto& scale = *mixerTree->localPrefs->guiscale;
    // From 2.0 the reset brings the display scale back to 1.0.
    scale.setDisplayValue (2.0f);
    EXPECT_TRUE (run (CommandId::resetScale));
    EXPECT_FLOAT_EQ (scale.getDisplayValue(), 1.0f);

    // The main section's actions are reached; they leave the tree as it is until its panels act.
    tapeState().setIndex ((int) TapeState::play);

    // These commands reach the main section; only their reported success is checked, with the
    // recorder set to play beforehand.
    for (auto command : { CommandId::openSaveDialog, CommandId::openLoadDialog, CommandId::loadSnapshot,
                          CommandId::transportStop, CommandId::transportPlay, CommandId::transportRewind,
                          CommandId::transportForward })
        EXPECT_TRUE (run (command)) << command;
}

namespace
{
    /** The command table as a command target of its own, without the program around it. */
    class TableOnly : public juce::ApplicationCommandTarget
    {
    public:
        // No next target, so a command this table does not handle stops here.
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }

        // Lists ids straight from commandTable, in table order.
        void getAllCommands (juce::Array<juce::CommandID>& ids) override
        {
            for (auto& row : commandTable)
                ids.add (row.id);
        }

        // Ids that findCommandRow does not find leave info untouched.
        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
        {
            if (auto* row = findCommandRow (id))
                describeCommand (*row, info);
        }

        // Performs nothing: this target only lets key mappings be built from the table.
        bool perform (const InvocationInfo&) override { return false; }
    };
}

TEST (CommandKeys, AShiftedKeyNoMappingTakesStandsForTheMappingWhoseKeyIsHeld)
{
    // Only the table is registered and the default keys applied, so the lookups below see the
    // program's mappings without building its content.
    TableOnly table;
    juce::ApplicationCommandManager manager;
    manager.registerAllCommandsForTarget (&table);
    manager.getKeyMappings()->resetToDefaultMappings();

    // What X11 delivers for Shift and the '0' key on a US layout.
    const KeyPress shiftedZero (')', shift, ')');
    // Shift+0 arrives as ')' and has no mapping of its own, which is why the held-key lookup is
    // needed at all.
    ASSERT_EQ (manager.getKeyMappings()->findCommandForKeyPress (shiftedZero), 0);

    // Each case gives the delivered key, the key codes counted as held and the expected code. A
    // key is found only when Shift is among the modifiers and a mapped key is held: ')' with '0'
    // held gives '0', and '*' with '+' held gives '+'. No held key, no Shift, or Ctrl alone give
    // an invalid key.
    const struct { KeyPress key; std::set<int> held; int expectedCode; } cases[] =
    {
        { shiftedZero,                 { '0' },      '0' },
        { shiftedZero,                 {},           0 },     // nothing mapped is held
        { KeyPress (')', 0, ')'),      { '0' },      0 },     // without Shift nothing stands in
        { KeyPress ('*', shift, '*'),  { '+' },      '+' },   // the record key on a layout with an unshifted '+'
        { KeyPress ('=', ctrl, '='),   { '-' },      0 },     // Ctrl alone: keys come unshifted anyway
    };

    for (auto& c : cases)
    {
        // The predicate reports a candidate as held when its key code is in the case's set.
        const auto found = CommandKeyListener::findHeldShiftedMapping (manager, c.key,
            [&c] (const KeyPress& k) { return c.held.count (k.getKeyCode()) != 0; });

        EXPECT_EQ (found.isValid() ? found.getKeyCode() : 0, c.expectedCode) << c.key.getTextDescription();

        if (found.isValid())
        {
            // A found key keeps the delivered key's modifiers, so Shift with ')' resolves to
            // Shift+'0', the STOP binding.
            EXPECT_EQ (found.getModifiers(), c.key.getModifiers());
        }
    }
}

namespace
{
    /** Which commands the manager invoked, in order. */
    struct Invocations : public juce::ApplicationCommandManagerListener
    {
        // Appends each invoked id, so both the order and the count of invocations can be checked.
        void applicationCommandInvoked (const juce::ApplicationCommandTarget::InvocationInfo& info) override
        {
            ids.push_back (info.commandID);
        }

        void applicationCommandListChanged() override {}

        std::vector<juce::CommandID> ids;
    };

    /** The whole program in its main window, focused, with real key presses from the X server. */
    class CommandKeysWindowTest : public ::testing::Test
    {
    protected:
        // Builds the whole program with no arguments, using the test's own data folder.
        void SetUp() override
        {
            ASSERT_NE (temporary.get(), juce::File());
            AppDataFolder::overrideUserFolder (temporary.get());
            window = std::make_unique<NorvoApplication::MainWindow> (juce::StringArray());

            // The first turn registers the commands and applies the default keys.
            auto reached = std::make_shared<bool> (false);
            // Posts a marker and runs the message loop until it is handled, so the first turn that
            // registers the commands and default keys has passed before the global manager is
            // used.
            juce::MessageManager::callAsync ([reached] { *reached = true; });
            ASSERT_TRUE (pumpUntil ([reached] { return *reached; }));
            // commandManager must be set by then; the listener records every command the keys run.
            ASSERT_NE (commandManager, nullptr);
            commandManager->addListener (&invocations);

            // Key presses go to the focused active window, so no key is sent until the main window
            // is active.
            window->grabKeyboardFocus();
            ASSERT_TRUE (pumpUntil ([this] { return window->isActiveWindow(); }));
        }

        void TearDown() override
        {
            // SetUp can stop before the manager exists, so the listener is removed only when there
            // is one.
            if (commandManager != nullptr)
                commandManager->removeListener (&invocations);

            // The program is shut down before the data-folder override is cleared.
            shutDownProgram (window);
            AppDataFolder::overrideUserFolder ({});
        }

        /** Presses a chord and waits until the commands it ran have run. */
        bool press (const std::vector<std::string>& keys, size_t invocationsAfter)
        {
            // invocationsAfter is the running total, not the count for this chord: the first press
            // waits for 1, the second for 2. The result is true only if the chord was sent and
            // that total was reached.
            return XKeyboard::pressChord (keys)
                && pumpUntil ([this, invocationsAfter] { return invocations.ids.size() >= invocationsAfter; });
        }

        TemporaryFolder temporary { "command-keys" };
        RecordingWindowFunctions windows;
        Invocations invocations;
        std::unique_ptr<NorvoApplication::MainWindow> window;
    };
}

TEST_F (CommandKeysWindowTest, RealKeyPressesRunTheirCommandsThroughTheKeyMap)
{
    // Channel 4 is selected and the recorder stopped, so Right selects 5 and the record key starts
    // recording from stop.
    localTree->chan->selidx->setIndex (4);
    mixerTree->stat->tape->state->setIndex ((int) TapeState::stop);

    ASSERT_TRUE (press ({ "Right" }, 1));
    EXPECT_EQ (invocations.ids, std::vector<juce::CommandID> { CommandId::nextChannel });
    EXPECT_EQ (localTree->chan->selidx->getIndex(), 5);

    // Shift with the '0' key comes as the character the layout gives it, not as '0': the held
    // key finds the STOP command all the same.
    ASSERT_TRUE (press ({ "Shift_L", "0" }, 2));
    // Invoked ids accumulate, so back() is the command of the latest chord.
    EXPECT_EQ (invocations.ids.back(), CommandId::transportStop);

    ASSERT_TRUE (press ({ "Shift_L", "plus" }, 3));
    EXPECT_EQ (invocations.ids.back(), CommandId::transportRecord);
    EXPECT_EQ (mixerTree->stat->tape->state->getIndex(), (int) TapeState::record);

    // Three chords ran three commands, so no key ran more than one.
    EXPECT_EQ (invocations.ids.size(), 3u);
}

namespace
{
    juce::String describe (const juce::Component* c)
    {
        // Failure messages name the focused component, or "nothing" when no component has focus.
        if (c == nullptr)
            return "nothing";

        // typeid on the dereferenced pointer gives the dynamic class; the text of its name is
        // implementation-defined.
        return juce::String (typeid (*c).name()) + " \"" + c->getName() + "\"";
    }

    /** Runs the message loop until everything posted so far has been handled. */
    bool finishTurn()
    {
        // Messages posted with callAsync are handled in order, so when this marker runs everything
        // posted before it has run too.
        auto reached = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });
        return pumpUntil ([reached] { return *reached; });
    }

    /** A window of its own in front of the main window, closed again (as an effect window is). */
    void openAndCloseAnotherWindow()
    {
        auto other = std::make_unique<juce::DocumentWindow> ("Other", juce::Colours::black, juce::DocumentWindow::closeButton);
        // The window draws its own title bar and is pulled to the front with focus, as no window
        // manager is assumed.
        other->setUsingNativeTitleBar (false);
        other->setSize (300, 200);
        other->setVisible (true);
        other->toFront (true);
        // Waits for it to become active without checking the result; the window is destroyed
        // either way.
        pumpUntil ([&] { return other->isActiveWindow(); });
        other.reset();
        // Lets the messages from closing the window run before the caller checks focus.
        finishTurn();
    }

    /** A call-out over the main window, dismissed again. */
    void openAndCloseACallOut (juce::Component& over)
    {
        auto panel = std::make_unique<juce::Component>();
        panel->setSize (120, 60);
        // A 40 by 40 area at the component's screen position, with no parent component, so the box
        // sits on the desktop.
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (panel), over.getScreenBounds().withSize (40, 40), nullptr);
        // The SafePointer turns null when the box is deleted, which is how the waits below see it
        // showing and then gone.
        juce::Component::SafePointer<juce::CallOutBox> open (&box);
        pumpUntil ([&] { return open != nullptr && open->isShowing(); });

        // Dismissed only if it is still there, since the box may already be gone.
        if (open != nullptr)
            open->dismiss();

        pumpUntil ([&] { return open == nullptr; });
    }
}

TEST_F (CommandKeysWindowTest, NoTextBoxTakesTheKeyboardFocusUnlessItIsClicked)
{
    auto& content = window->getMainContent();
    auto& faders = content.getFaderSection();
    auto& mainSection = content.getMainSection();

    // What the user does before typing; after a window or call-out closes the user comes back
    // to the main window, which without a window manager is brought to the front here.
    const struct { const char* what; std::function<void()> step; } steps[] =
    {
        { "start",                      [] {} },
        { "bus layer",                  [&] { mainSection.setLayer (0); } },
        { "DCA layer",                  [&] { mainSection.setLayer (MainSection::firstDcaLayer); } },
        { "synchronising",              [] { localTree->setup->network->sync->setIndex (1); } },
        { "another tab",                [&] { faders.setCurrentTab (1); } },
        { "back to the mixer tab",      [&] { faders.setCurrentTab (0); } },
        { "a call-out closed",          [&] { openAndCloseACallOut (content); window->toFront (true); } },
        { "a window closed, the mixer", [&] { openAndCloseAnotherWindow(); window->toFront (true);
                                              // The mixer tab is left and re-entered after the
                                              // window closes, as a user returning to it would.
                                              faders.setCurrentTab (2); faders.setCurrentTab (0); } },
    };

    // Watched because typed digits must not change it.
    auto& gain = *mixerTree->headamps[0]->gain;
    const auto gainBefore = gain.getIndex();

    // Steps run in order on the same window, each building on the last; after each one the pending
    // messages run before the focus is inspected.
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        s.step();
        ASSERT_TRUE (finishTurn());

        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        // Focus must not be on a text editor and must stay in the main window, either on the
        // window itself or on one of its children.
        EXPECT_EQ (dynamic_cast<juce::TextEditor*> (focused), nullptr) << describe (focused);
        EXPECT_TRUE (focused == window.get() || window->isParentOf (focused)) << describe (focused);
    }

    // Typed digits and Return change no value; the command keys still work.
    localTree->chan->selidx->setIndex (4);
    // The digit and Return are sent without waiting for invocations, as none should follow; the
    // Right press then waits for the first one.
    ASSERT_TRUE (XKeyboard::pressChord ({ "5" }));
    ASSERT_TRUE (XKeyboard::pressChord ({ "Return" }));
    ASSERT_TRUE (press ({ "Right" }, 1));
    // Only nextChannel was invoked, so neither the digit nor Return ran a command.
    EXPECT_EQ (invocations.ids, std::vector<juce::CommandID> { CommandId::nextChannel });
    EXPECT_EQ (gain.getIndex(), gainBefore);
}
