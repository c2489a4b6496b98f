/*
 * Checks the setup page against the bench's preference trees: each tick box is bound to its switch
 * and placed where the table puts it, a posted change entry of the right kind updates the box
 * while one of another kind leaves it alone, clicks write switches, Initialize changes the
 * close-windows switch only after "Ok", and the page paints its well and texts. Two cases go
 * further, over a socket and desktop windows: ticking an analyser rate box makes the subscriptions
 * renew the active meter banks sent to a fake mixer, and a key changed in the keymap editor's
 * call-out is saved and read back through the key map file functions.
 */
#include "setup/GuiSetup.h"

#include "app/KeyMapFile.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/local/LocalSetup.h"
#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/settings/AppDataFolder.h"
#include "setup/KeymapEditor.h"
#include "tests/support/CallOuts.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
    /** The page on the bench's trees; entries reach it as the main component hands them on. */
    class GuiSetupTest : public ::testing::Test
    {
    protected:
        GuiSetupTest()
        {
            // Drops any entries already posted, so the counts the tests take start from nothing.
            bench.takePosted();
            bench.place (page, { 0, 0, GuiSetup::pageWidth, GuiSetup::pageHeight });
        }

        Clocalprefs& prefs() { return *bench.mixer().localPrefs; }

        void deliverPosted()
        {
            // Stands in for the main component: each entry posted since the last take goes to the
            // page's handleMessage, in the order it was posted.
            for (const auto& e : bench.takePosted())
                page.handleMessage (e);
        }

        /** Every tick box of the page with the switch it shows. */
        std::vector<std::pair<tButton*, Cparam*>> boxes()
        {
            auto& p = prefs();
            // Built fresh on each call: five single boxes, then one per on-top box, three
            // auto-select and three confirm boxes, and two update-rate boxes; the expected total
            // of 23 means ten on-top boxes (5 + 10 + 6 + 2).
            std::vector<std::pair<tButton*, Cparam*>> all {
                { &page.sendsLink, p.sendslink }, { &page.fineFader, p.fdrfine }, { &page.windowRestore, p.winrestore },
                { &page.busNames, p.busnames }, { &page.mouseWheel, p.mousewheeloff } };

            // Pairs the boxes by index, so winontop must hold at least as many switches as there
            // are on-top boxes.
            for (size_t i = 0; i < page.onTopBoxes.size(); ++i)
                all.push_back ({ &page.onTopBoxes[i], p.winontop[i] });

            for (size_t i = 0; i < 3; ++i)
            {
                all.push_back ({ &page.autoSelectBoxes[i], p.autosel[i] });
                all.push_back ({ &page.confirmBoxes[i], p.confirm[i] });
            }

            for (size_t i = 0; i < 2; ++i)
                all.push_back ({ &page.updateRateBoxes[i], p.updrate[i] });

            return all;
        }

        ScriptedDialogs dialogs;
        // Members are built in order, so the page is made after the bench whose trees it shows and
        // destroyed before it.
        ControlHarness bench { GuiSetup::pageWidth, GuiSetup::pageHeight };
        GuiSetup page;
    };
}

TEST_F (GuiSetupTest, BoxesAreBoundAndPlacedByTheTable)
{
    EXPECT_EQ (boxes().size(), 23u);

    for (const auto& [box, param] : boxes())
        EXPECT_EQ (box->getParam(), param) << box->getButtonText();

    EXPECT_EQ (page.onTopBoxes[0].getButtonText(), "FX 1-4");
    EXPECT_EQ (page.onTopBoxes[9].getButtonText(), "Main Meter");
    EXPECT_EQ (page.shortcutKeys.getButtonText(), "Shortcut Keys");
    EXPECT_EQ (page.initialize.getButtonText(), "Initialize");

    // A sample of the table: rows lie 30 pixels apart from y 50, half-width boxes 160 wide at x
    // 150 or 318, full rows 320 wide; the on-top boxes share two rows 20 apart, 90 wide, with the
    // fifth and tenth at x 486.
    const struct { juce::Component* c; juce::Rectangle<int> bounds; } rows[] = {
        { &page.sendsLink, { 150, 50, 320, 26 } },
        { &page.autoSelectBoxes[1], { 318, 80, 160, 26 } },
        { &page.autoSelectBoxes[2], { 150, 110, 160, 26 } },
        { &page.mouseWheel, { 318, 140, 160, 26 } },
        { &page.updateRateBoxes[1], { 318, 170, 160, 26 } },
        { &page.windowRestore, { 150, 200, 320, 26 } },
        { &page.busNames, { 150, 230, 160, 26 } },
        { &page.confirmBoxes[1], { 234, 260, 150, 26 } },
        { &page.confirmBoxes[2], { 402, 260, 150, 26 } },
        { &page.onTopBoxes[4], { 486, 290, 90, 26 } },
        { &page.onTopBoxes[5], { 150, 310, 90, 26 } },
        { &page.onTopBoxes[9], { 486, 310, 90, 26 } },
        { &page.shortcutKeys, { 480, 12, 100, 26 } },
        { &page.initialize, { 480, 200, 100, 26 } },
    };

    for (const auto& r : rows)
        EXPECT_EQ (r.c->getBounds(), r.bounds) << r.c->getName();
}

TEST_F (GuiSetupTest, EveryBoxShowsItsSwitchIncludingTheMouseWheel)
{
    for (const auto& [box, param] : boxes())
    {
        SCOPED_TRACE (box->getButtonText());
        param->setIndex (0);   // some preferences start ON
        // Hands the page the entry for 0, so the box starts off before the loop sets 1 and then 0.
        deliverPosted();

        for (int value : { 1, 0 })
        {
            param->setIndex (value);
            const auto entries = bench.takePosted();
            // Setting an index posts exactly one entry, the one the page must act on.
            ASSERT_EQ (entries.size(), 1u);

            auto wrongKind = entries[0];
            wrongKind.kind = changeMeter;
            page.handleMessage (wrongKind);
            // An entry of another kind is ignored: on the pass for 1 the box is still off, on the
            // pass for 0 still on.
            EXPECT_EQ (box->getToggleState(), value == 0);

            // The real entry brings the box to the new value, while handleMessage still returns
            // false for it.
            EXPECT_FALSE (page.handleMessage (entries[0]));
            EXPECT_EQ (box->getToggleState(), value == 1);
        }
    }
}

TEST_F (GuiSetupTest, ClicksWriteTheirSwitches)
{
    // Both switches start at 0, so one click each must turn them to 1, and the two entries counted
    // are those of the clicks.
    prefs().mousewheeloff->setIndex (0);
    prefs().confirm[2]->setIndex (0);
    bench.takePosted();

    gestures::click (page.mouseWheel);
    gestures::click (page.confirmBoxes[2]);

    EXPECT_EQ (prefs().mousewheeloff->getIndex(), 1);
    EXPECT_EQ (prefs().confirm[2]->getIndex(), 1);
    EXPECT_EQ (bench.takePosted().size(), 2u);
}

TEST_F (GuiSetupTest, InitializeAsksAndOnlyOkClosesTheWindows)
{
    auto& closewindows = *bench.local().setup->closewindows;
    closewindows.setIndex (0);
    bench.takePosted();

    dialogs.script ({ 1 });   // "Cancel"
    gestures::click (page.initialize);

    // The request is recorded even when the answer is Cancel: its title, text, buttons and icon
    // are checked here.
    const auto asked = dialogs.getAsked();
    ASSERT_EQ (asked.size(), 1u);
    const auto& request = asked[0];
    EXPECT_EQ (request.title, "Initialize windows?");
    EXPECT_EQ (request.text, "Utility windows will be closed.");
    EXPECT_EQ (request.buttons, (juce::StringArray { "Ok", "Cancel" }));
    EXPECT_EQ (request.icon, DialogRequest::Icon::question);
    EXPECT_EQ (closewindows.getIndex(), 0);
    EXPECT_TRUE (bench.takePosted().empty());

    dialogs.script ({ -1 });  // closed without a choice
    gestures::click (page.initialize);
    EXPECT_EQ (closewindows.getIndex(), 0);

    dialogs.script ({ 0 });   // "Ok"
    gestures::click (page.initialize);
    EXPECT_EQ (closewindows.getIndex(), 1);
    // Only the "Ok" answer posts, and exactly one entry, whose data is the close-windows switch
    // itself.
    const auto posted = bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].data, &closewindows);
}

TEST_F (GuiSetupTest, ShortcutKeysOpensNothingWithoutKeyMappings)
{
    // An empty source gives the button no mappings to edit, so no window reaches the desktop.
    setKeyMappingsSource ({});
    gestures::click (page.shortcutKeys);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
}

TEST_F (GuiSetupTest, PaintsTheWellAndItsTexts)
{
    // The corner pixel shows the well's colour; the counts of text-grey pixels in the top band and
    // around y 288 show that texts were drawn there.
    const auto image = PixelProbe::render (page);
    EXPECT_TRUE (PixelProbe::pixelNear (image, 8, 8, juce::Colour (0xff111111)));
    EXPECT_GT (PixelProbe::countNear (image, juce::Colour (0xffaaaaaa), { 30, 15, 200, 30 }, 40), 10);
    EXPECT_GT (PixelProbe::countNear (image, juce::Colour (0xffaaaaaa), { 50, 288, 100, 30 }, 40), 5);
}

TEST (KeymapEditorTest, PaintsItsFrameAndPlacesTheMappingsInside)
{
    juce::ApplicationCommandManager manager;
    KeymapEditor editor (*manager.getKeyMappings());

    // The editor starts 600 by 500 with the mapping editor set 4 pixels in on each side (592 = 600
    // - 8).
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 600, 500));
    EXPECT_EQ (editor.mappingEditor.getBounds(), juce::Rectangle<int> (4, 4, 592, 492));

    const auto image = PixelProbe::render (editor);
    EXPECT_TRUE (PixelProbe::pixelNear (image, 1, 1, juce::Colour (0xff515050)));

    // At widths 8 and 5 the inset width comes to 0 rather than 0 or -3 below it, and the height
    // stays 100 - 8 = 92.
    for (int size : { 8, 5 })
    {
        editor.setSize (size, 100);
        EXPECT_EQ (editor.mappingEditor.getWidth(), 0);
        EXPECT_EQ (editor.mappingEditor.getHeight(), 92);
    }
}

//==============================================================================
// Opens sockets: run it in a loopback-only network namespace.
TEST (GuiSetupLinkTest, ANewAnalyserRateResubscribesTheActiveBanksAtOnce)
{
    ControlHarness bench;
    auto& prefs = *bench.mixer().localPrefs;
    // Both rates start at 0, so ticking the second box changes only updrate[1].
    prefs.updrate[0]->setIndex (0);
    prefs.updrate[1]->setIndex (0);
    bench.local().chan->selidx->setIndex (3);

    FakeMixer mixer;
    ASSERT_TRUE (mixer.startOnFreeAddress());
    UdpConnection connection { nullptr };
    connection.open (mixer.getAddress());
    ASSERT_TRUE (connection.isOpen());

    // The subscriptions read their time through this lambda, so the clock stays where it is set
    // for the whole test.
    std::atomic<uint64_t> now { 1000000 };
    OscSub sub { nullptr, [&] { return now.load(); } };
    ScopedGlobal<UdpConnection> installedConnection { udpConnection, &connection };
    ScopedGlobal<OscSub> installedSubscriptions { oscSub, &sub };
    // The subscription code sees a live link only while this flag is set; it is cleared again at
    // the end.
    osc::LinkState::connected = true;

    GuiSetup page;
    bench.takePosted();

    // Three banks subscribed send three /batchsubscribe messages; the tick must add three more,
    // one renewal per bank.
    for (int bank : { 1, 4, 6 })
        sub.subscribeMeterBank (bank);

    ASSERT_TRUE (mixer.waitForCount ("/batchsubscribe", 3, 5000));

    // "RTA 50%" ticked: the analyser bank 4 renews with rate 2, banks 1 and 6 keep rate 1.
    gestures::click (page.updateRateBoxes[1]);
    for (const auto& e : bench.takePosted())
        page.handleMessage (e);

    ASSERT_TRUE (mixer.waitForCount ("/batchsubscribe", 6, 5000));

    std::vector<FakeMixer::Arguments> batches;

    // Keeps the argument lists of the /batchsubscribe messages only, in arrival order, so entries
    // 3 to 5 are the renewals in bank order.
    for (const auto& d : mixer.getReceived())
    {
        std::string address;
        FakeMixer::Arguments arguments;

        if (FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), address, arguments) && address == "/batchsubscribe")
            batches.push_back (arguments);
    }

    ASSERT_EQ (batches.size(), 6u);

    const auto expected = [] (int bank, int32_t rate)
    {
        const auto name = std::to_string (bank);
        return FakeMixer::Arguments { "meters/" + name, "/meters/" + name, (int32_t) 3, (int32_t) 3, rate };
    };

    // Only bank 4 is renewed with rate 2; the other banks keep rate 1.
    EXPECT_EQ (batches[3], expected (1, 1));
    EXPECT_EQ (batches[4], expected (4, 2));
    EXPECT_EQ (batches[5], expected (6, 1));

    osc::LinkState::connected = false;
}

//==============================================================================
namespace
{
    /** One command with one default key, as the program's command target registers them. */
    class OneCommand : public juce::ApplicationCommandTarget
    {
    public:
        // The command's id only has to match between the two command managers the keys test
        // builds.
        static constexpr juce::CommandID id = 0x3100;

        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.add (id); }

        void getCommandInfo (juce::CommandID commandId, juce::ApplicationCommandInfo& info) override
        {
            if (commandId == id)
            {
                info.setInfo ("Open something", {}, "Test", 0);
                // F2 is the default key, so after resetToDefaultMappings F2 runs the command; the
                // reloaded set must no longer map it.
                info.addDefaultKeypress (juce::KeyPress::F2Key, {});
            }
        }

        // Nothing is performed; the tests only need the command registered.
        bool perform (const InvocationInfo&) override { return false; }
    };

    // Null while no keymap editor's call-out is open.
    KeymapEditor* findOpenKeymapEditor() { return callouts::findOpen<KeymapEditor>(); }
}

TEST (GuiSetupKeysWindowTest, AMappingChangedInTheEditorReachesTheKeyMapFile)
{
    TemporaryFolder temporary { "guikeys" };
    ASSERT_NE (temporary.get(), juce::File());
    // Key map files are written to and read from the temporary folder instead of the user's data
    // folder.
    AppDataFolder::overrideUserFolder (temporary.get());

    OneCommand commands;
    juce::ApplicationCommandManager manager;
    manager.registerAllCommandsForTarget (&commands);
    manager.getKeyMappings()->resetToDefaultMappings();
    // The shortcut button opens its editor on this manager's set, so changes made there reach the
    // saved file.
    setKeyMappingsSource ([&] { return manager.getKeyMappings(); });

    {
        ControlHarness bench;
        GuiSetup page;
        juce::Component window;
        window.setBounds (100, 100, GuiSetup::pageWidth, GuiSetup::pageHeight);
        window.addAndMakeVisible (page);
        // The page sits in a window on the desktop so that the call-out it opens can show.
        window.addToDesktop (0);

        gestures::click (page.shortcutKeys);
        ASSERT_TRUE (pumpUntil ([] { return findOpenKeymapEditor() != nullptr; }));

        auto* editor = findOpenKeymapEditor();
        EXPECT_EQ (editor->getWidth(), KeymapEditor::editorWidth);
        EXPECT_EQ (editor->getHeight(), KeymapEditor::editorHeight);

        // The editor works on the application's own set: a key assigned there is the command's.
        auto& mappings = editor->mappingEditor.getMappings();
        EXPECT_EQ (&mappings, manager.getKeyMappings());
        const juce::KeyPress ctrlK ('k', juce::ModifierKeys::ctrlModifier, 0);
        // Index 0 is the F2 default; removing it and adding Ctrl+K leaves Ctrl+K as the command's
        // only key.
        mappings.removeKeyPress (OneCommand::id, 0);
        mappings.addKeyPress (OneCommand::id, ctrlK);

        // Dismissing every call-out box closes the editor, which the next step waits for.
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (juce::Desktop::getInstance().getComponent (i)))
                box->dismiss();

        EXPECT_TRUE (pumpUntil ([] { return findOpenKeymapEditor() == nullptr; }));
        window.removeFromDesktop();
    }

    // What the shell does when the main window closes.
    ASSERT_NE (saveKeyMap (*manager.getKeyMappings()), nullptr);

    OneCommand againCommands;
    juce::ApplicationCommandManager again;
    again.registerAllCommandsForTarget (&againCommands);
    again.getKeyMappings()->resetToDefaultMappings();
    // A fresh manager starts with the F2 default; after loading, Ctrl+K finds the command and F2
    // finds none, so the saved mapping replaced the default.
    ASSERT_NE (loadKeyMap (*again.getKeyMappings()), nullptr);
    EXPECT_EQ (again.getKeyMappings()->findCommandForKeyPress (juce::KeyPress ('k', juce::ModifierKeys::ctrlModifier, 0)), OneCommand::id);
    EXPECT_EQ (again.getKeyMappings()->findCommandForKeyPress (juce::KeyPress (juce::KeyPress::F2Key)), 0);

    // Clears the source and the folder override so later tests see neither.
    setKeyMappingsSource ({});
    AppDataFolder::overrideUserFolder ({});
}
