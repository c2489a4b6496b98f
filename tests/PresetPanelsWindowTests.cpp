// Suites ending in "WindowTest" put top-level windows on the desktop: here the call-out boxes
// that the preset menu and the paste panel open in.

#include "tests/support/CallOuts.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include "app/MainContentComponent.h"
#include "controls/PresetFunctions.h"
#include "model/services/ScopedGlobal.h"
#include "model/settings/AppDataFolder.h"
#include "views/MainSection.h"
#include "setup/files/ChannelClipboard.h"
#include "setup/files/Cpasteselect.h"
#include "setup/files/Cpresetselect.h"
#include "setup/files/PresetStore.h"
#include "setup/files/SceneFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using callouts::findOpen;
using callouts::dismiss;

namespace
{
    /** Scripted dialogs that run a step while a file chooser is open, as the user could. */
    class DialogsWithUser : public ScriptedDialogs
    {
    public:
        // Runs whileChoosing first, while the request is still open, then answers with the next
        // scripted file as the base class does.
        std::optional<juce::File> chooseFile (const FileRequest& request) override
        {
            if (whileChoosing != nullptr)
                whileChoosing();

            return ScriptedDialogs::chooseFile (request);
        }

        // Empty by default. A test that sets it clears it again when done, so later choosers run
        // no step.
        std::function<void()> whileChoosing;
    };

    /** The bench's trees, a queue the test drains, the preset store, scripted dialogs and a
        folder of its own. */
    class PresetPanelsWindowTest : public ::testing::Test
    {
    protected:
        // Gives the test's queue the bench's mixer tree as its root, so the entries it drains have
        // that tree to act on.
        PresetPanelsWindowTest() { queue.setMixerRoot (&bench.mixer()); }

        // Sets the selected channel on the local tree and drains the queue straight away, so the
        // selection has taken effect before the test goes on.
        void select (int channel)
        {
            bench.local().chan->selidx->setIndex (channel);
            queue.drain();
        }

        ControlHarness bench { 300, 300 };
        CmessageQueue queue { nullptr };     // drained by the test, in place of the bench's
        // Declared after queue, so the global is only ever pointed at a queue that has already
        // been built.
        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        DialogsWithUser dialogs;
        Cpreset store;
        // Declared after store for the same reason: the global presetStore refers to a constructed
        // object.
        ScopedGlobal<Cpreset> installedStore { presetStore, &store };
        TemporaryFolder folder { "presetpanels" };
    };
}

//==============================================================================
TEST_F (PresetPanelsWindowTest, TheMenuNamesTheSceneAndTheChannelPresetOfTheShownPage)
{
    struct Case
    {
        // mode 0 saves and mode 1 loads. tab picks the strip page, and tabs 0, 1, 8 and 9 fall
        // back to the whole channel.
        int mode, tab;
        const char* sceneText;
        const char* presetText;
    };

    const Case cases[] = {
        { 0, 0, "Save as scene", "Save channel preset" },
        { 0, 1, "Save as scene", "Save channel preset" },
        { 0, 2, "Save as scene", "Save input/src preset" },
        { 0, 3, "Save as scene", "Save gate preset" },
        { 0, 4, "Save as scene", "Save EQ preset" },
        { 0, 5, "Save as scene", "Save compressor preset" },
        { 0, 6, "Save as scene", "Save sends preset" },
        { 0, 7, "Save as scene", "Save output preset" },
        { 0, 8, "Save as scene", "Save channel preset" },
        { 0, 9, "Save as scene", "Save channel preset" },
        { 1, 3, "Load scene",    "Load channel preset" },
        { 1, 8, "Load scene",    "Load channel preset" },
        { 2, 3, "xButton",       "xButton" },    // another mode leaves the texts as they are
    };

    for (const auto& c : cases)
    {
        // The menu is built directly rather than opened, so its size, texts and layout can be
        // checked without a call-out.
        Cpresetselect menu (c.mode, c.tab);
        EXPECT_EQ (menu.getWidth(), Cpresetselect::panelWidth);
        EXPECT_EQ (menu.getHeight(), Cpresetselect::panelHeight);
        EXPECT_EQ (menu.getSceneButton().getButtonText(), c.sceneText) << c.mode << " " << c.tab;
        EXPECT_EQ (menu.getChannelPresetButton().getButtonText(), c.presetText) << c.mode << " " << c.tab;
        // Both buttons are 136 wide and 26 high, stacked at y 3 and y 35, which leaves a 6-pixel
        // gap.
        EXPECT_EQ (menu.getSceneButton().getBounds(), juce::Rectangle<int> (2, 3, 136, 26));
        EXPECT_EQ (menu.getChannelPresetButton().getBounds(), juce::Rectangle<int> (2, 35, 136, 26));
    }

    // Tabs outside 2 to 7, including -1 and 10, map to kind 1 with the complete-channel title.
    // Tabs 2 to 7 map to kinds 2 to 7.
    const struct { int tab; const char* title; int kind; } rows[] = {
        { 0, "Save complete channel preset...", 1 }, { 1, "Save complete channel preset...", 1 },
        { 2, "Save input/source preset...", 2 },     { 3, "Save gate preset...", 3 },
        { 4, "Save EQ preset...", 4 },               { 5, "Save compressor preset...", 5 },
        { 6, "Save sends preset...", 6 },            { 7, "Save output preset...", 7 },
        { 8, "Save complete channel preset...", 1 }, { 9, "Save complete channel preset...", 1 },
        { -1, "Save complete channel preset...", 1 }, { 10, "Save complete channel preset...", 1 },
    };

    for (const auto& r : rows)
    {
        EXPECT_STREQ (Cpresetselect::rowForTab (r.tab).dialogTitle, r.title) << r.tab;
        EXPECT_EQ (Cpresetselect::rowForTab (r.tab).kind, r.kind) << r.tab;
    }

    Cpresetselect menu (0, 4);
    const auto picture = PixelProbe::render (menu);
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 1, 1, juce::Colour (0xff111111)));
    // Point (70, 31) lies in the gap between the buttons, rows 29 to 34, so it must show the same
    // background as the corner.
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 70, 31, juce::Colour (0xff111111)));
}

TEST_F (PresetPanelsWindowTest, TheGateEntrySavesAGatePresetAndTheFxEntryACompleteChannel)
{
    select (2);

    // Opens the call-out at a 20 by 20 area at 100,100. The test then pumps the message loop until
    // the menu can be found.
    Cpresetselect::open (0, 3, { 100, 100, 20, 20 });
    ASSERT_TRUE (pumpUntil ([] { return findOpen<Cpresetselect>() != nullptr; }));

    const auto gateFile = folder.get().getChildFile ("gate.chn");
    // One file is scripted per request, and the chooser returns it as the user's answer.
    dialogs.scriptFiles ({ gateFile });
    gestures::click (findOpen<Cpresetselect>()->getChannelPresetButton());

    auto requests = dialogs.getFileRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Save gate preset...");
    EXPECT_EQ (requests[0].mode, FileRequest::Mode::save);
    // A gate preset holds only the gate section, so the saved file starts with its /gate line.
    EXPECT_TRUE (gateFile.loadFileAsString().startsWith ("/gate "));
    // The menu closes itself after the save.
    EXPECT_TRUE (pumpUntil ([] { return findOpen<Cpresetselect>() == nullptr; }));

    Cpresetselect::open (0, 8, { 100, 100, 20, 20 });
    ASSERT_TRUE (pumpUntil ([] { return findOpen<Cpresetselect>() != nullptr; }));

    const auto channelFile = folder.get().getChildFile ("channel.chn");
    dialogs.scriptFiles ({ channelFile });
    gestures::click (findOpen<Cpresetselect>()->getChannelPresetButton());

    requests = dialogs.getFileRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Save complete channel preset...");
    const auto saved = channelFile.loadFileAsString();
    // A complete channel preset starts at /config/name and further on holds the /gate and /mix
    // sections, each at the start of a line.
    EXPECT_TRUE (saved.startsWith ("/config/name "));
    EXPECT_TRUE (saved.contains ("\n/gate "));
    EXPECT_TRUE (saved.contains ("\n/mix "));
    EXPECT_TRUE (pumpUntil ([] { return findOpen<Cpresetselect>() == nullptr; }));
}

TEST_F (PresetPanelsWindowTest, ACancelledDialogStillClosesTheMenuAndLoadAsksForAScene)
{
    Cpresetselect::open (1, 4, { 100, 100, 20, 20 });
    ASSERT_TRUE (pumpUntil ([] { return findOpen<Cpresetselect>() != nullptr; }));

    // nullopt answers the chooser as a cancel.
    dialogs.scriptFiles ({ std::nullopt });
    gestures::click (findOpen<Cpresetselect>()->getSceneButton());

    const auto requests = dialogs.getFileRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Please select scene file...");
    EXPECT_EQ (requests[0].mode, FileRequest::Mode::open);
    // Nothing was shown to the user, so a cancel raises no message.
    EXPECT_TRUE (dialogs.getShown().empty());
    EXPECT_TRUE (pumpUntil ([] { return findOpen<Cpresetselect>() == nullptr; }));
}

TEST_F (PresetPanelsWindowTest, AMenuClosedWhileItsDialogIsOpenIsNotTouchedAfterwards)
{
    Cpresetselect::open (0, 0, { 100, 100, 20, 20 });
    ASSERT_TRUE (pumpUntil ([] { return findOpen<Cpresetselect>() != nullptr; }));

    // While the chooser runs its own loop, the call-out is dismissed and deleted with the menu.
    bool deletedWhileOpen = false;
    // Runs inside chooseFile, which the click starts. The menu and its button are therefore
    // deleted while the click is still being handled.
    dialogs.whileChoosing = [&]
    {
        dismiss<Cpresetselect>();
        deletedWhileOpen = findOpen<Cpresetselect>() == nullptr;
    };

    dialogs.scriptFiles ({ std::nullopt });
    // SafePointer becomes null once the button is deleted, which tells the test not to send the
    // release.
    juce::Component::SafePointer<juce::Component> button (&findOpen<Cpresetselect>()->getSceneButton());
    const auto centre = gestures::centreOf (*button);
    // The click is split into press and release, so the release is sent only if the button
    // survived whatever the press started.
    gestures::press (*button, centre);

    if (button != nullptr)
        gestures::release (*button, centre);

    EXPECT_TRUE (deletedWhileOpen);
    EXPECT_EQ (dialogs.getFileRequests().size(), 1u);
    // Cleared so that the fixture's later choosers run no step.
    dialogs.whileChoosing = nullptr;
}

//==============================================================================
TEST_F (PresetPanelsWindowTest, ThePastePanelShowsBothStripsAndItsSwitchesAndSelectAllTogglesThemAll)
{
    auto& chan = *bench.local().chan;

    // All six paste switches are cleared and then only Gate, index 2, is set, so the tick boxes
    // start in a known state.
    for (auto* flag : chan.pastescope)
        flag->setIndex (0);

    chan.pastescope[2]->setIndex (1);
    select (8);

    // Built for strip 4, shown as Chn 05 because the text counts from 1. Channel 8, selected
    // above, shows in TO as Chn 09.
    Cpasteselect panel (4);
    bench.place (panel, { 0, 0, Cpasteselect::panelWidth, Cpasteselect::panelHeight });
    EXPECT_EQ (panel.getFromText(), "FROM: Chn 05");
    EXPECT_EQ (panel.getToText(), "TO: Chn 09");
    // -1 gives an empty source name, and mainStrip shows as LR.
    EXPECT_EQ (Cpasteselect (-1).getFromText(), "FROM: ");
    EXPECT_EQ (Cpasteselect (ChannelIndex::mainStrip).getFromText(), "FROM: LR");

    const char* captions[] = { "Config", "Input", "Gate", "EQ", "Comp", "Sends/Out" };

    for (int s = 0; s < Cpasteselect::sectionCount; ++s)
    {
        EXPECT_EQ (panel.getSectionBox (s).getButtonText(), captions[s]);
        EXPECT_EQ (panel.getSectionBox (s).getToggleState(), s == 2) << s;
        // The tick boxes start at y 66 and step down by 22, while each is 26 high, so neighbouring
        // boxes overlap by 4 pixels.
        EXPECT_EQ (panel.getSectionBox (s).getBounds(), juce::Rectangle<int> (6, 66 + 22 * s, 96, 26));
    }

    EXPECT_EQ (panel.getPasteButton().getBounds(), juce::Rectangle<int> (2, 40, 96, 26));
    EXPECT_EQ (panel.getSelectAllButton().getBounds(), juce::Rectangle<int> (2, 200, 96, 22));

    // A click on a tick box sets its switch.
    gestures::click (panel.getSectionBox (4));
    // Switch 4 was 0, so one click sets it to 1.
    EXPECT_EQ (chan.pastescope[4]->getIndex(), 1);

    // Starting from a mix of on and off, the first click on select all turns all six switches on
    // and the second turns them all off. Each box follows its switch.
    for (int expected : { 1, 0 })
    {
        gestures::click (panel.getSelectAllButton());

        for (int s = 0; s < Cpasteselect::sectionCount; ++s)
        {
            EXPECT_EQ (chan.pastescope[s]->getIndex(), expected) << s;
            EXPECT_EQ (panel.getSectionBox (s).getToggleState(), expected == 1) << s;
        }
    }

    const auto picture = PixelProbe::render (panel);
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 1, 1, juce::Colour (0xff212121)));
    // More than 20 pixels in the band above the paste button must be within a tolerance of 40 of
    // light grey.
    EXPECT_GT (PixelProbe::countNear (picture, juce::Colour (0xffaaaaaa), { 2, 2, 96, 36 }, 40), 20);
}

TEST_F (PresetPanelsWindowTest, PasteAppliesTheChosenSectionsToTheSelectedStripAndCloses)
{
    auto& chan = *bench.local().chan;
    auto& from = *bench.mixer().channels[1];
    auto& to = *bench.mixer().channels[6];
    from.config->name->parseText ("Bass");
    to.config->name->parseText ("Keys");
    // The target's input source is set to 6 so the test can tell whether the paste touched it.
    to.config->insrc->setIndex (6);

    for (auto* flag : chan.pastescope)
        flag->setIndex (0);

    // Only switch 0, Config, is on. The name is pasted below, while the target's input source
    // stays at 6.
    chan.pastescope[0]->setIndex (1);
    select (1);
    // Copies the selected strip, channel 1 named Bass, before the target strip is selected.
    copyChannel();
    select (6);

    Cpasteselect::open (1, { 100, 100, 20, 20 });
    ASSERT_TRUE (pumpUntil ([] { return findOpen<Cpasteselect>() != nullptr; }));
    gestures::click (findOpen<Cpasteselect>()->getPasteButton());
    EXPECT_TRUE (pumpUntil ([] { return findOpen<Cpasteselect>() == nullptr; }));

    // Draining applies the posted paste to the bench's mixer before the values are read.
    queue.drain();
    EXPECT_STREQ (to.config->name->getString(), "Bass");
    EXPECT_EQ (to.config->insrc->getIndex(), 6);
}

//==============================================================================
// The program as the main content builds it: run in a loopback-only network namespace.
TEST (PresetFunctionsWindowTest, TheContentInstallsThePanelsAndASaveIntoTheSharedTextUnlightsPaste)
{
    TemporaryFolder appData { "presetcontent" };
    TemporaryFolder files { "presetfiles" };
    // Points the app-data folder at a fresh folder for the content's files. The override is
    // cleared again at the end.
    AppDataFolder::overrideUserFolder (appData.get());

    {
        // Scoped so that the content, and everything it installs, is gone before the checks after
        // this block.
        MainContentComponent content;
        DialogsWithUser dialogs;   // after the content, which installs its own
        auto& section = content.getMainSection();
        auto& paste = section.presetButtons[3];
        // The content installs a preset store, and the calls below reach it through presetStore.
        ASSERT_NE (presetStore, nullptr);

        localTree->chan->selidx->setIndex (ChannelIndex::firstBus);
        // Pumps until the queue is empty, so the selection has been applied before the copy.
        ASSERT_TRUE (pumpUntil ([] { return ! messageQueue->hasEntries(); }));

        // The installed functions copy into the store.
        presetStore->length = 0;
        presetFunctions().copyChannel();
        // length marks the end of the store's text. It was zeroed first, so the check sees only
        // what this copy wrote.
        EXPECT_TRUE (juce::String (presetStore->text.get(), (size_t) presetStore->length).startsWith ("/config "));

        // A gate or compressor preset has a scratch text of its own: the copy stays.
        section.setPasteLit (true);
        // The selection moves to channel 0 while paste stays lit.
        localTree->chan->selidx->setIndex (0);
        ASSERT_TRUE (pumpUntil ([] { return ! messageQueue->hasEntries(); }));
        dialogs.scriptFiles ({ files.get().getChildFile ("gate.chn") });
        presetStore->saveChannelPreset (3, "Save gate preset...");
        EXPECT_TRUE (paste.getToggleState());

        // An EQ preset is assembled where the copy was.
        dialogs.scriptFiles ({ files.get().getChildFile ("eq.chn") });
        presetStore->saveChannelPreset (4, "Save EQ preset...");
        EXPECT_FALSE (paste.getToggleState());

        // So is a routing scene, saved from its menu in the In/Out window.
        section.setPasteLit (true);
        dialogs.scriptFiles ({ files.get().getChildFile ("routing.scn") });
        saveRoutingScene();
        EXPECT_FALSE (paste.getToggleState());

        // The menu opens at the button that asks for it.
        presetFunctions().openPresetSelect (paste, 0, 4);
        ASSERT_TRUE (pumpUntil ([] { return findOpen<Cpresetselect>() != nullptr; }));
        EXPECT_EQ (findOpen<Cpresetselect>()->getChannelPresetButton().getButtonText(), "Save EQ preset");
        dismiss<Cpresetselect>();

        // Strip 21 appears in the FROM text as Bus 1.
        presetFunctions().openPasteSelect (paste, 21);
        ASSERT_TRUE (pumpUntil ([] { return findOpen<Cpasteselect>() != nullptr; }));
        EXPECT_EQ (findOpen<Cpasteselect>()->getFromText(), "FROM: Bus 1");
        dismiss<Cpasteselect>();
    }

    // Gone with the content: the silent default is back.
    EXPECT_EQ (presetStore, nullptr);
    // With no content alive, the call goes to the default and must complete without a store.
    presetFunctions().copyChannel();

    // Passing an empty file clears the override set at the start.
    AppDataFolder::overrideUserFolder ({});
}
