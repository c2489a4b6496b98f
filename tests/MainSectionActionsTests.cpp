/*
 * Each test drives a MainSection held by a MainSectionBench, either through clicks or by calling
 * its action methods directly, then checks three things: the model nodes it changed, the messages
 * posted to the bench, and the calls taken by the window, preset and dialog recorders the fixture
 * installs. The fixture builds those recorders before the bench, so the section is created only
 * after they are in place. ConnectedScope and SubscriptionRig choose between offline and online
 * behaviour. The click helper and the modifier scope make clicks on hidden buttons and clicks with
 * modifiers reach the same handlers that a real click would.
 */
#include "views/MainSection.h"

#include "controls/PresetFunctions.h"
#include "model/local/LocalTree.h"
#include "model/mixer/ActionNode.h"
#include "model/mixer/SnapshotNodes.h"
#include "model/mixer/StatusNodes.h"
#include "model/queue/LinkState.h"

#include "tests/support/ControlHarness.h"
#include "tests/support/MainSectionBench.h"
#include "tests/support/Gestures.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SubscriptionRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    /** Records what the main section asks of the preset menu and the clipboard. */
    struct RecordingPresetFunctions : public PresetFunctions
    {
        // One recorded request. Unset fields keep nullptr or -1, so a recorded copyChannel
        // compares equal to a bare { "copyChannel" }.
        struct Call
        {
            std::string function;
            juce::Component* button = nullptr;
            int first = -1, second = -1;    // mode and tab, or the paste source

            // All four fields take part, so EXPECT_EQ on two call vectors compares whole call
            // sequences, button identity included.
            bool operator== (const Call& o) const
            {
                return function == o.function && button == o.button && first == o.first && second == o.second;
            }
        };

        // Hands itself to setPresetFunctions so the section's preset actions land here, and hands
        // nullptr back when destroyed.
        RecordingPresetFunctions()           { setPresetFunctions (this); }
        ~RecordingPresetFunctions() override { setPresetFunctions (nullptr); }

        void openPresetSelect (juce::Component& button, int mode, int tab) override { calls.push_back ({ "openPresetSelect", &button, mode, tab }); }
        void copyChannel() override                                             { calls.push_back ({ "copyChannel" }); }
        // The paste source goes into first; second stays -1.
        void openPasteSelect (juce::Component& button, int source) override     { calls.push_back ({ "openPasteSelect", &button, source }); }

        std::vector<Call> calls;
    };

    // Found by gtest through argument-dependent lookup, so a failed comparison prints readable
    // calls instead of raw bytes.
    void PrintTo (const RecordingPresetFunctions::Call& c, std::ostream* os)
    {
        *os << c.function << " (" << c.button << ", " << c.first << ", " << c.second << ")";
    }

    // Sets the global juce::ModifierKeys::currentModifiers for the scope and resets it to no
    // modifiers on exit, so a held Ctrl or right button does not leak into later clicks or tests.
    struct MainSectionActionsModifiersScope
    {
        explicit MainSectionActionsModifiersScope (juce::ModifierKeys mods) { juce::ModifierKeys::currentModifiers = mods; }
        ~MainSectionActionsModifiersScope() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
    };

    class MainSectionActionsTest : public ::testing::Test
    {
    protected:
        Croot& mixer() { return bench.mixer(); }
        Clocal& local() { return bench.local(); }
        Cstate& stat() { return *mixer().stat; }

        /** A click as the framework delivers it; hidden buttons (the offline panels) get the
            listener call a click would give. */
        void click (juce::Button& b)
        {
            // Visible buttons get a synthesized mouse gesture. Hidden ones get the toggle flip
            // first and then buttonClicked, so the handler sees the new toggle state just as it
            // would after a real click.
            if (b.isVisible())
            {
                gestures::click (b);
            }
            else
            {
                if (b.getClickingTogglesState())
                    b.setToggleState (! b.getToggleState(), juce::dontSendNotification);

                section->buttonClicked (&b);
            }
        }

        // Fills the status nodes the file steps read: folder path, entry count, and for each entry
        // its type (0 for a file, 1 for a folder in these tests) and name. Slots past the count
        // keep older values but lie outside usbCount. The list must not exceed dirEntries.
        void setUsbList (const char* path, const std::vector<std::pair<int, const char*>>& entries)
        {
            stat().usbPath->parseText (path);
            stat().usbCount->setIndex ((int) entries.size());

            for (size_t i = 0; i < entries.size(); ++i)
            {
                stat().dirEntries[i]->type->setIndex (entries[i].first);
                stat().dirEntries[i]->entryName->parseText (entries[i].second);
            }
        }

        juce::String tapeFile() { return stat().tape->file->getString(); }

        // Members are built in declaration order, so all three recorders exist before onBench
        // creates the section, and the section is destroyed before them.
        RecordingWindowFunctions windows;
        RecordingPresetFunctions presets;
        ScriptedDialogs dialogs;
        MainSectionBench onBench;
        ControlHarness& bench = onBench.bench;
        std::unique_ptr<MainSection>& section = onBench.section;
    };

    // Counts recorded window calls by function name only, whatever their arguments.
    int countCalls (const RecordingWindowFunctions& w, const std::string& function)
    {
        int n = 0;

        for (const auto& c : w.calls)
            n += c.function == function ? 1 : 0;

        return n;
    }

    // Tape state indices in the order the state node uses, so setIndex and getIndex compare
    // directly against these names.
    enum : int { STOP = 0, PPAUSE, PLAY, RPAUSE, REC, FF, REW };
}

//==============================================================================
TEST_F (MainSectionActionsTest, SaveLoadCopyAndPasteReachThePresetFunctions)
{
    using Call = RecordingPresetFunctions::Call;
    // presetButtons holds save, load, copy and paste at indices 0 to 3.
    auto& save = section->presetButtons[0];
    auto& load = section->presetButtons[1];
    auto& paste = section->presetButtons[3];

    // Paste does nothing before a copy.
    click (paste);
    EXPECT_TRUE (presets.calls.empty());

    // The channel tab (3) is passed as the tab argument of openPresetSelect, and the selected
    // strip (5) becomes the copy source.
    local().chntab->setIndex (3);
    local().chan->selidx->setIndex (5);
    click (section->presetButtons[2]);
    EXPECT_EQ (presets.calls, (std::vector<Call> { { "copyChannel" } }));
    EXPECT_TRUE (paste.getToggleState());
    EXPECT_EQ (section->getCopiedChannel(), 5);

    // The source is the strip copied, not the one selected now.
    local().chan->selidx->setIndex (7);
    presets.calls.clear();
    click (load);
    click (paste);
    // Load reports mode 1 and tab 3. Paste reports strip 5, the copied one, although 7 is selected
    // now.
    EXPECT_EQ (presets.calls, (std::vector<Call> { { "openPresetSelect", &load, 1, 3 }, { "openPasteSelect", &paste, 5 } }));
    EXPECT_TRUE (paste.getToggleState());

    // Save darkens Paste and forgets the copy.
    presets.calls.clear();
    // Save reports mode 0. The paste click that follows records nothing because the copy is
    // forgotten.
    click (save);
    click (paste);
    EXPECT_EQ (presets.calls, (std::vector<Call> { { "openPresetSelect", &save, 0, 3 } }));
    EXPECT_FALSE (paste.getToggleState());
    EXPECT_EQ (section->getCopiedChannel(), -1);
}

TEST_F (MainSectionActionsTest, PastePreselectsTheScopeOfTheShownTab)
{
    // Flags: config, input, gate, EQ, compressor, sends and output.
    const struct { int tab; std::array<int, 6> flags; } cases[] = {
        { 0, { 1, 1, 1, 1, 1, 1 } },   // "Mixer"
        { 1, { 1, 0, 0, 0, 0, 0 } },
        { 2, { 0, 1, 0, 0, 0, 0 } },
        { 3, { 0, 0, 1, 0, 0, 0 } },   // "Gate"
        { 4, { 0, 0, 0, 1, 0, 0 } },
        { 5, { 0, 0, 0, 0, 1, 0 } },
        { 6, { 0, 0, 0, 0, 0, 1 } },
        { 7, { 0, 0, 0, 0, 0, 1 } },   // "Main"
        { 8, { 1, 1, 1, 1, 1, 1 } },
        { 9, { 1, 1, 1, 1, 1, 1 } },
    };

    // Copy once first, because Paste does nothing until a copy exists.
    click (section->presetButtons[2]);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tab);

        // The flags of the case before must not leak into this one.
        for (auto* flag : local().chan->pastescope)
            flag->setIndex (c.flags[0] == 1 ? 0 : 1);

        local().chntab->setIndex (c.tab);
        click (section->presetButtons[3]);

        // Each of the six scope flags is checked on its own; the streamed index names the failing
        // flag.
        for (size_t f = 0; f < 6; ++f)
            EXPECT_EQ (local().chan->pastescope[f]->getIndex(), c.flags[f]) << f;
    }
}

TEST_F (MainSectionActionsTest, TransportCommandsFollowTheStateTable)
{
    // Rows: the state before; columns: stop, play/pause, rewind, forward, record. With an empty
    // USB list the file steps find nothing, so a step leaves the state.
    const int expected[7][5] = {
        { STOP, PLAY,   STOP,   STOP,   REC },      // STOP
        { STOP, PLAY,   REW,    FF,     PPAUSE },   // PPAUSE
        { STOP, PPAUSE, REW,    FF,     PLAY },     // PLAY
        { STOP, RPAUSE, RPAUSE, RPAUSE, REC },      // RPAUSE
        { STOP, REC,    REC,    REC,    RPAUSE },   // REC
        { STOP, PLAY,   FF,     FF,     FF },       // FF
        { STOP, PLAY,   REW,    REW,    REW },      // REW
    };

    // Covers every pair of seven states and five commands, 35 cases, each starting from the state
    // set just below.
    for (int s = 0; s < 7; ++s)
    {
        for (int command = 0; command < 5; ++command)
        {
            SCOPED_TRACE ("state " + std::to_string (s) + " command " + std::to_string (command));
            // Only the state node is reset between cases; the file stays empty, so rewind and
            // forward from STOP find nothing and leave STOP.
            stat().tape->state->setIndex (s);
            section->transportCommand (command);
            EXPECT_EQ (stat().tape->state->getIndex(), expected[s][command]);

            // Lit: play in PPAUSE and PLAY, rewind in REW, forward in FF, record in RPAUSE and REC.
            const int now = expected[s][command];
            // Stop is never lit. Example: PLAY with play/pause gives PPAUSE, so only the play
            // button stays lit.
            EXPECT_FALSE (section->transportButtons[0].getToggleState());
            EXPECT_EQ (section->transportButtons[1].getToggleState(), now == PPAUSE || now == PLAY);
            EXPECT_EQ (section->transportButtons[2].getToggleState(), now == REW);
            EXPECT_EQ (section->transportButtons[3].getToggleState(), now == FF);
            EXPECT_EQ (section->transportButtons[4].getToggleState(), now == RPAUSE || now == REC);
        }
    }
}

TEST_F (MainSectionActionsTest, PreviousAndNextStepOverFoldersWhileNotPlaying)
{
    // Entries: 0 file, 1 folder, 2 file, 3 folder. An empty current file means the step starts at
    // entry 0.
    setUsbList ("/rec", { { 0, "a.wav" }, { 1, "sub" }, { 0, "b.wav" }, { 1, "old" } });
    stat().tape->file->parseText ("");
    stat().tape->state->setIndex (STOP);

    section->transportCommand (2);              // at entry 0: nothing before it
    EXPECT_EQ (tapeFile(), "");

    // Forward from entry 0 passes the folder at 1 and lands on b.wav at 2.
    section->transportCommand (3);              // skips the folder
    EXPECT_EQ (tapeFile(), "/rec/b.wav");

    section->transportCommand (3);              // only a folder after it
    EXPECT_EQ (tapeFile(), "/rec/b.wav");

    // Back from entry 2 passes the folder and returns to entry 0. Steps while stopped never change
    // the state.
    section->transportCommand (2);
    EXPECT_EQ (tapeFile(), "/rec/a.wav");
    EXPECT_EQ (stat().tape->state->getIndex(), STOP);

    // While playing the same buttons wind.
    stat().tape->state->setIndex (PLAY);
    // With state PLAY, command 3 becomes fast forward and leaves the file alone.
    section->transportCommand (3);
    EXPECT_EQ (stat().tape->state->getIndex(), FF);
    EXPECT_EQ (tapeFile(), "/rec/a.wav");
}

TEST_F (MainSectionActionsTest, SelectEntryJoinsFolderAndNameWithin255Characters)
{
    // With a 254-character folder only the separator fits, so the name is cut to nothing. A
    // 255-character folder leaves no room even for the separator.
    const std::string longFolder = "/" + std::string (253, 'f');        // 254 characters
    const std::string fullFolder = "/" + std::string (254, 'g');        // 255 characters

    // Rows: no folder gives the bare name, a separator is added once, an existing trailing slash
    // is not doubled, and the two limit cases.
    const struct { std::string path, name, file; } cases[] = {
        { "", "take.wav", "take.wav" },
        { "/rec", "take.wav", "/rec/take.wav" },
        { "/rec/", "take.wav", "/rec/take.wav" },
        { longFolder, "take.wav", longFolder + "/" },
        { fullFolder, "take.wav", fullFolder },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path.substr (0, 8) + " " + std::to_string (c.path.size()));
        // Entry 0 is a folder and entry 1 the file, so selectEntry (1) must join the path with the
        // second entry.
        setUsbList (c.path.c_str(), { { 1, "x" }, { 0, c.name.c_str() } });
        section->selectEntry (1);
        EXPECT_EQ (tapeFile().toStdString(), c.file);
        EXPECT_LE (tapeFile().length(), 255);
    }

    // The entry chosen is where the next step starts.
    setUsbList ("/rec", { { 0, "a.wav" }, { 0, "b.wav" }, { 0, "c.wav" } });
    section->selectEntry (1);
    stat().tape->state->setIndex (STOP);
    section->transportCommand (3);
    EXPECT_EQ (tapeFile(), "/rec/c.wav");
}

//==============================================================================
TEST_F (MainSectionActionsTest, TheSnapshotNumberStaysInRangeAndTheCurrentOneIsAccented)
{
    // Online, with a layout pass before the snapshot buttons are clicked.
    ConnectedScope link (true);
    section->resized();
    mixer().snap->slots[0]->slotName->parseText ("Intro");
    mixer().snap->slots[1]->slotName->parseText ("Verse");
    // Snapshot numbers count from 1 and slots from 0, so number 1 shows slot 0, and 64 shows slot
    // 63.
    mixer().snap->slots[63]->slotName->parseText ("Last");
    // The mixer's current snapshot is 2; the name takes the accent colour only while the shown
    // number equals it.
    mixer().snap->index->setIndex (2);
    local().scenes->number->setIndex (1);

    // Previous from 1 stays at 1, the lower bound, and shows "Intro" in the plain colour.
    click (section->snapshotPrevious);
    EXPECT_EQ (local().scenes->number->getIndex(), 1);
    EXPECT_EQ (section->snapshotName.getText(), "Intro");
    EXPECT_EQ (section->snapshotName.findColour (juce::TextEditor::textColourId), juce::Colour (0xffededed));

    // Next reaches 2, the current snapshot, so "Verse" is accented.
    click (section->snapshotNext);
    EXPECT_EQ (local().scenes->number->getIndex(), 2);
    EXPECT_EQ (section->snapshotName.getText(), "Verse");
    EXPECT_EQ (section->snapshotName.findColour (juce::TextEditor::textColourId), juce::Colour (0xff42f2e8));

    // Next from 64 stays at 64, the upper bound.
    local().scenes->number->setIndex (64);
    click (section->snapshotNext);
    EXPECT_EQ (local().scenes->number->getIndex(), 64);
    EXPECT_EQ (section->snapshotName.getText(), "Last");
}

TEST_F (MainSectionActionsTest, LoadingASnapshotAsksWhenConfiguredAndSendsOnlyOnline)
{
    mixer().snap->slots[4]->slotName->parseText ("Chorus");
    local().scenes->number->setIndex (5);
    section->showSnapshot();

    // Each row gives the link state, the confirm preference, the dialog answer (0 Ok, 1 Cancel, -1
    // closed), the load node before and after, and whether a dialog is expected.
    const struct { bool connected, confirm; int answer, loadBefore, loadAfter; bool asked; } cases[] = {
        { true, false, 0, 0, 5, false },
        { true, true, 0, 0, 5, true },
        { true, true, 1, 0, 0, true },         // Cancel
        { true, true, -1, 0, 0, true },        // closed without a choice
        { false, true, 0, 0, 0, true },        // offline it asks but loads nothing
        { false, false, 0, 0, 0, false },
        { true, false, 0, 3, 3, false },       // a load under way drops this one
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.connected) + std::to_string (c.confirm) + " " + std::to_string (c.answer));
        ConnectedScope link (c.connected);
        // Entry 2 of the confirm preferences switches the question before a snapshot load.
        mixer().localPrefs->confirm[2]->setIndex (c.confirm ? 1 : 0);
        mixer().snap->load->setIndex (c.loadBefore);
        // Drains earlier posts so the count after loadSnapshot covers this load only.
        bench.takePosted();
        dialogs.script ({ c.answer });

        section->loadSnapshot();

        EXPECT_EQ (mixer().snap->load->getIndex(), c.loadAfter);
        // A message is posted exactly when the load node changes. Example: online without confirm,
        // 0 becomes 5, giving one post.
        EXPECT_EQ (bench.takePosted().size(), c.loadAfter != c.loadBefore ? 1u : 0u);
        ASSERT_EQ (dialogs.getShown().size(), c.asked ? 1u : 0u);

        if (c.asked)
        {
            const auto shown = dialogs.getShown()[0];
            EXPECT_TRUE (shown.asked);
            EXPECT_EQ (shown.request.title, "Load snapshot: ");
            // The text joins the shown number, 5, with the name of slot 4.
            EXPECT_EQ (shown.request.text, "5: Chorus");
            EXPECT_EQ (shown.request.buttons, juce::StringArray ({ "Ok", "Cancel" }));
            EXPECT_EQ (shown.request.icon, DialogRequest::Icon::question);
        }
    }

    // An empty slot loads nothing and asks nothing.
    ConnectedScope link (true);
    mixer().snap->load->setIndex (0);
    mixer().localPrefs->confirm[2]->setIndex (1);
    local().scenes->number->setIndex (6);
    section->showSnapshot();
    dialogs.script ({ 0 });
    section->loadSnapshot();
    EXPECT_EQ (mixer().snap->load->getIndex(), 0);
    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (MainSectionActionsTest, ClearSoloOnlineSendsAtOnceEvenWhenSet)
{
    // The rig gives a live connection whose fake mixer counts the addresses it receives.
    SubscriptionRig rig;
    ASSERT_TRUE (rig.isReady());
    // The action node is already 1, yet each click must still send.
    mixer().action->clearsolo->setIndex (1);
    mixer().stat->soloSwitches[3]->setIndex (1);
    bench.takePosted();

    for (int n = 1; n <= 2; ++n)
    {
        click (section->clearSolo);
        // The nth click must bring the nth /-action/clearsolo within 5000 ms.
        EXPECT_TRUE (rig.fake.waitForCount ("/-action/clearsolo", n, 5000)) << n;
    }

    // The switches are the mixer's to clear.
    EXPECT_EQ (mixer().stat->soloSwitches[3]->getIndex(), 1);
}

TEST_F (MainSectionActionsTest, ClearSoloOfflineClearsTheSwitchesHere)
{
    ConnectedScope link (false);

    // Three switches are set, so clearing them locally is expected to post three messages.
    for (int i : { 0, 20, 53 })
        mixer().stat->soloSwitches[i]->setIndex (1);

    bench.takePosted();
    click (section->clearSolo);

    for (auto* sw : mixer().stat->soloSwitches)
        EXPECT_EQ (sw->getIndex(), 0);

    EXPECT_EQ (bench.takePosted().size(), 3u);
    // Offline the action node stays untouched; only the switches change.
    EXPECT_EQ (mixer().action->clearsolo->getIndex(), 0);
}

//==============================================================================
TEST_F (MainSectionActionsTest, WindowButtonsPassTheirToggleState)
{
    ConnectedScope link (true);
    section->resized();

    // Setup is clicked twice, so it reports true and then false. Each window call carries the
    // button's new toggle state.
    click (section->setupButton);
    click (section->inOutButton);
    click (section->setupButton);
    click (section->snapshotButton);
    click (section->effectSlots[2]);
    click (section->resizeButton);

    using Call = RecordingWindowFunctions::Call;
    // The effect slot passes its index, 2. The resize button passes the bench host instead of a
    // toggle state.
    const std::vector<Call> expected = {
        { "showSetupWindow", nullptr, -1, 0.0f, true }, { "showRoutingWindow", nullptr, -1, 0.0f, true },
        { "showSetupWindow", nullptr, -1, 0.0f, false }, { "showSceneWindow", nullptr, -1, 0.0f, true },
        { "showEffectWindow", nullptr, 2, 0.0f, true }, { "showGuiScaleSelect", &bench.host },
    };
    EXPECT_EQ (windows.calls, expected);
}

TEST_F (MainSectionActionsTest, AToggleThatOpensNoWindowShowsTheWindowStateAgain)
{
    ConnectedScope link (false);
    auto& prefs = *mixer().localPrefs;

    // Offline the snapshot button warns and the recorder button does nothing.
    click (section->snapshotButton);
    // No window opens, so the toggle falls back to off. The warning is shown without a question.
    EXPECT_FALSE (section->snapshotButton.getToggleState());
    ASSERT_EQ (dialogs.getShown().size(), 1u);
    EXPECT_EQ (dialogs.getShown()[0].request.title, "Snapshot control not available!");
    EXPECT_EQ (dialogs.getShown()[0].request.text, "Go online...");
    EXPECT_FALSE (dialogs.getShown()[0].asked);

    click (section->recorderButton);
    EXPECT_FALSE (section->recorderButton.getToggleState());

    // Ctrl or the right button on an effect slot only shows the effects tab; an open window
    // keeps its lit slot.
    prefs.windows[(int) WindowKey::fx2]->actpage->setIndex (1);
    section->effectSlots[1].setToggleState (true, juce::dontSendNotification);

    for (auto mods : { gestures::leftButton (juce::ModifierKeys::ctrlModifier), gestures::rightButton() })
    {
        // The modifiers are set both in the global state and in the gesture, because the handler
        // may read either.
        MainSectionActionsModifiersScope held (mods);
        gestures::click (section->effectSlots[0], mods);
        gestures::click (section->effectSlots[1], mods);
    }

    // Slot 0 stays dark and slot 1 stays lit, and neither modifier opens any window.
    EXPECT_FALSE (section->effectSlots[0].getToggleState());
    EXPECT_TRUE (section->effectSlots[1].getToggleState());
    EXPECT_EQ (countCalls (windows, "showEffectWindow"), 0);
    EXPECT_EQ (countCalls (windows, "showSceneWindow") + countCalls (windows, "showRecorderWindow"), 0);
}

TEST_F (MainSectionActionsTest, ThumbnailClicksSelectTheMasterOrSwitchTheSection)
{
    // Channel 31 is the strip the thumbnail selects; its EQ switch starts off.
    auto& eqOn = *mixer().channels[31]->eq->on;
    eqOn.setIndex (0);
    local().chan->selidx->setIndex (4);

    // A plain click selects 31 and leaves the EQ switch unchanged.
    gestures::click (section->eqThumbnailButton);
    EXPECT_EQ (local().chan->selidx->getIndex(), 31);
    EXPECT_EQ (eqOn.getIndex(), 0);

    local().chan->selidx->setIndex (4);
    {
        // The braces end the modifier scope before the checks run.
        MainSectionActionsModifiersScope held { juce::ModifierKeys (juce::ModifierKeys::ctrlModifier) };
        gestures::click (section->eqThumbnailButton, gestures::leftButton (juce::ModifierKeys::ctrlModifier));
    }
    // A Ctrl click switches EQ on and lights the thumbnail, but keeps selection 4.
    EXPECT_EQ (eqOn.getIndex(), 1);
    EXPECT_TRUE (section->eqThumbnailButton.getToggleState());
    EXPECT_EQ (local().chan->selidx->getIndex(), 4);
}

TEST_F (MainSectionActionsTest, ALayerClickMovesOnlyABusSelection)
{
    // Rows give the selected strip before the click, the layer clicked, and the selection expected
    // after.
    const struct { int selected, layer, after; } cases[] = {
        { 3, 2, 3 },        // an input stays selected
        { 21, 2, 23 },      // bus 1 moves to bus 3
        { 31, 7, 28 },      // main moves to effect send 2
        { 22, 11, 22 },     // a DCA layer leaves the selection
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.layer);
        local().chan->selidx->setIndex (c.selected);
        click (section->layerButtons[(size_t) c.layer]);
        EXPECT_EQ (local().chan->selidx->getIndex(), c.after);
        EXPECT_EQ (section->getLayer(), c.layer);

        // Exactly one layer button is lit, the one clicked, and getLayer reports the same layer.
        for (int i = 0; i < MainSection::layerCount; ++i)
            EXPECT_EQ (section->layerButtons[(size_t) i].getToggleState(), i == c.layer) << i;
    }
}
