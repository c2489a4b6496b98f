/*
 * Tests the snapshot page: a table of 64 slots, one tick box per scope flag and save, load and
 * delete commands. SnapshotPageTest places the page on a bench, collects what the page and the
 * trees post, and feeds it back through handleMessage the way the queue would. A change reaches
 * the page only after deliverPosted, so tests call it between steps. SnapshotPageLinkTest instead
 * runs the page against a fake mixer through a real queue, pumping until the mixer's reply has
 * come back. Confirmations start off in both fixtures, and tests turn them on as needed.
 */
#include "setup/Csnapshotcontrol.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/LinkRig.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/Scopes.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
    // Colours the pixel probes compare against: the row the mixer reports as current, a row the
    // user selected, and an unselected row.
    const juce::Colour snapshotPageOrange (0xfffc8000), selectedGrey (0xff3e3e3e), tableGrey (0xff212121);

    // The same row height that the first test expects from the table.
    constexpr int rowHeight = 20;
    constexpr int tableTop = 61;        // the table at y 60 inside its 1-pixel outline
    constexpr int nameColumnX = 200;    // inside the "Snapshot" column, right of short names

    juce::Point<int> rowPoint (int row)
    {
        // Middle of a row; for row 4 that is y = 61 + 20 * 4 + 10 = 151.
        return { nameColumnX, tableTop + rowHeight * row + rowHeight / 2 };
    }

    /** A scope text with '-' at the given flags and '+' elsewhere. */
    std::string scopeWithout (std::initializer_list<int> cleared)
    {
        // One character per flag; the group test below expects scopeCount to equal the 59 flags of
        // its three groups.
        std::string scope (Csnapshotcontrol::scopeCount, '+');

        // Each cleared flag must lie in 0 to scopeCount - 1, because the index is not checked.
        for (const int flag : cleared)
            scope[(size_t) flag] = '-';

        return scope;
    }


    /** Clicks a row of the page's table where a user would, and double-clicks it when asked. */
    void clickRow (Csnapshotcontrol& page, int row, bool twice = false)
    {
        // clickAt returns the component actually hit, so the double click goes to the same child
        // as the first click.
        auto& target = gestures::clickAt (page, rowPoint (row));

        if (twice)
        {
            // Mouse events are given in the receiving component's coordinates, so the page point
            // is converted into the target's space.
            const auto where = target.getLocalPoint (&page, rowPoint (row)).toFloat();
            // A click count of 2 makes this the second click of a double click; clickAt already
            // delivered the first.
            target.mouseDoubleClick (gestures::mouseEvent (target, where, gestures::leftButton(), where, 2));
        }
    }

    /** The page on the bench's trees, with the confirmations off unless a test turns them on. */
    class SnapshotPageTest : public ::testing::Test
    {
    protected:
        // Every test starts with the page at full size, no confirmation dialogs and an empty
        // queue.
        SnapshotPageTest()
        {
            bench.place (page, { 0, 0, Csnapshotcontrol::fullWidth, Csnapshotcontrol::fullHeight });

            for (auto* confirm : bench.mixer().localPrefs->confirm)
                confirm->setIndex (0);

            // Drops what placing the page and the confirm writes posted, so a test sees only its
            // own changes.
            bench.takePosted();
        }

        Csnapshot& snap() { return *bench.mixer().snap; }
        // The local scope flags, which the page's toggles are bound to (the first test checks each
        // binding).
        Cscenenode& flags() { return *bench.local().scenes; }

        // Writes the slot's name and scope as text, then delivers the resulting changes so the
        // page has seen them.
        void nameSlot (int row, const char* name, const std::string& scope)
        {
            snap().slots[row]->slotName->parseText (name);
            snap().slots[row]->scope->parseText (scope.c_str());
            deliverPosted();
        }

        /** Hands the page what the queue would hand it, until nothing more is posted; returns
            every entry. */
        std::vector<ChangeEntry> deliverPosted()
        {
            std::vector<ChangeEntry> all;

            // Keeps going until a take comes back empty, because handling one entry can post
            // further entries.
            for (auto entries = bench.takePosted(); ! entries.empty(); entries = bench.takePosted())
            {
                for (auto e : entries)
                {
                    if (e.kind == changeFromMixer)
                        e.kind = changeLocal;   // as the queue hands mixer changes on

                    page.handleMessage (e);
                    all.push_back (e);
                }
            }

            return all;
        }

        // Renders the local flags in the same '+' and '-' form that scopeWithout builds, so the
        // two compare directly.
        std::string flagText()
        {
            std::string text;

            for (auto* flag : flags().scope)
                text += flag->getIndex() != 0 ? '+' : '-';

            return text;
        }

        // Matches by parameter pointer only, whatever the entry's kind.
        static bool posted (const std::vector<ChangeEntry>& entries, const Cparam* p)
        {
            return std::any_of (entries.begin(), entries.end(), [p] (const ChangeEntry& e) { return e.data == p; });
        }

        // Members are built in declaration order, so the bench, the dialog script and the window
        // recorder exist before the page and are destroyed after it.
        ControlHarness bench { Csnapshotcontrol::fullWidth, Csnapshotcontrol::fullHeight };
        ScriptedDialogs answers;
        RecordingWindowFunctions windows;
        juce::Component owner;
        Csnapshotcontrol page { &owner };
    };
}

//==============================================================================
TEST_F (SnapshotPageTest, TableHasSixtyFourRowsAndTheTogglesCarryTheScopeLabels)
{
    // 64 rows, one per slot; the status tests show "-snap/64" as the last numbered slot.
    EXPECT_EQ (page.getNumRows(), 64);
    EXPECT_EQ (page.table.getName(), "snapshot table");
    EXPECT_EQ (page.table.getHeaderHeight(), 0);
    EXPECT_EQ (page.table.getRowHeight(), 20);

    // Samples from each column of toggles; the numbers are flag indices into the scope.
    const std::vector<std::pair<int, const char*>> labels {
        { 0, "Ch 01" }, { 15, "Ch 16" }, { 16, "Aux" }, { 17, "FX 1" }, { 26, "Bus 6" }, { 31, "Main LR" },
        { 32, "DCA 1" }, { 39, "FX 4 Slot" }, { 40, "Source" }, { 44, "Dyn" }, { 45, "Bus 1" }, { 54, "FX 4" },
        { 55, "Fdr/Pan" }, { 56, "Mute" }, { 57, "In/Out" }, { 58, "Config" }
    };

    for (const auto& [flag, label] : labels)
    {
        EXPECT_EQ (page.scopeToggles[(size_t) flag]->getButtonText(), label) << "flag " << flag;
        // Each toggle must drive the local flag with the same index.
        EXPECT_EQ (page.scopeToggles[(size_t) flag]->getParam(), flags().scope[flag]) << "flag " << flag;
    }

    // Where the columns start: one tick box per column head.
    EXPECT_EQ (page.scopeToggles[0]->getBounds(), juce::Rectangle<int> (420, 70, 80, 26));
    // Toggles step 18 pixels down a column: flag 9 sits at 70 + 9 * 18 = 232.
    EXPECT_EQ (page.scopeToggles[9]->getBounds(), juce::Rectangle<int> (420, 70 + 9 * 18, 80, 26));
    // Flag 45 starts a second column at x 520.
    EXPECT_EQ (page.scopeToggles[45]->getBounds(), juce::Rectangle<int> (520, 308, 80, 26));
    EXPECT_EQ (page.scopeToggles[56]->getBounds(), juce::Rectangle<int> (420, 398, 80, 26));
    EXPECT_EQ (page.scopeToggles[58]->getBounds(), juce::Rectangle<int> (420, 468, 80, 26));
}

TEST_F (SnapshotPageTest, ClickingANamedSlotLoadsItsScopeAndName)
{
    // Row 4 is slot 5 (dialogs show it as "5: ..."); clicking it must copy the slot's scope into
    // the local flags and its name into the editor.
    nameSlot (4, "Five", scopeWithout ({ 3, 40, 58 }));

    clickRow (page, 4);

    EXPECT_EQ (page.getSelectedRow(), 4);
    EXPECT_TRUE (page.table.isRowSelected (4));
    EXPECT_EQ (flagText(), scopeWithout ({ 3, 40, 58 }));
    EXPECT_FALSE (page.scopeToggles[3]->getToggleState());
    EXPECT_TRUE (page.scopeToggles[4]->getToggleState());
    EXPECT_EQ (page.nameEditor.getText(), "Five");
}

TEST_F (SnapshotPageTest, AShortScopeTextLeavesTheRestOfTheFlagsOff)
{
    // A scope text shorter than the flag count sets only the flags it covers.
    nameSlot (1, "Short", "++-+");

    clickRow (page, 1);

    // Every flag past the fourth character is expected off.
    std::string expected (Csnapshotcontrol::scopeCount, '-');
    expected.replace (0, 4, "++-+");
    EXPECT_EQ (flagText(), expected);
    EXPECT_FALSE (page.scopeToggles[58]->getToggleState());
}

TEST_F (SnapshotPageTest, SelectingAnEmptySlotLeavesTheTogglesAndTheNameAsTheyWere)
{
    // Gives the page a loaded state first, so the test can show that an empty slot leaves it
    // alone.
    nameSlot (2, "Three", scopeWithout ({ 0, 1 }));
    clickRow (page, 2);
    deliverPosted();

    // Row 7 was never named, so it counts as empty.
    clickRow (page, 7);

    EXPECT_EQ (page.getSelectedRow(), 7);
    EXPECT_EQ (flagText(), scopeWithout ({ 0, 1 }));
    EXPECT_EQ (page.nameEditor.getText(), "Three");
}

// A toggle click must write the whole scope text of the selected slot and post that parameter.
TEST_F (SnapshotPageTest, UntickingAFlagWritesTheSelectedSlotsScope)
{
    nameSlot (4, "Five", scopeWithout ({}));
    clickRow (page, 4);
    deliverPosted();

    gestures::click (*page.scopeToggles[7]);
    const auto entries = deliverPosted();

    EXPECT_STREQ (snap().slots[4]->scope->getString(), scopeWithout ({ 7 }).c_str());
    EXPECT_TRUE (posted (entries, snap().slots[4]->scope));
}

// The page may write the slot's scope only when a flag actually changes, not whenever any local
// value changes.
TEST_F (SnapshotPageTest, AnUnrelatedLocalChangeDoesNotOverwriteTheSlotsScope)
{
    nameSlot (4, "Five", scopeWithout ({}));
    clickRow (page, 4);
    deliverPosted();

    // The mixer reports another scope for the slot; then some other local setting changes.
    snap().slots[4]->scope->setStringFromMixer (scopeWithout ({ 20, 21 }).c_str());
    deliverPosted();
    // Some other local parameter, unrelated to the scope flags.
    bench.local().chan->selidx->setIndex (5);
    const auto entries = deliverPosted();

    EXPECT_STREQ (snap().slots[4]->scope->getString(), scopeWithout ({ 20, 21 }).c_str());
    EXPECT_FALSE (posted (entries, snap().slots[4]->scope));
}

TEST_F (SnapshotPageTest, EachAllButtonSetsOnlyItsGroup)
{
    struct Case
    {
        Csnapshotcontrol::ScopeGroup group;
        // Inclusive ranges; global covers two ranges, 32 to 39 and 57 to 58.
        std::vector<int> ranges;   // first, last pairs
    };

    const std::vector<Case> cases {
        { Csnapshotcontrol::channelFlags, { 0, 31 } },
        { Csnapshotcontrol::parameterFlags, { 40, 56 } },
        { Csnapshotcontrol::globalFlags, { 32, 39, 57, 58 } },
    };

    // Counts flags over all groups; the final check requires the total to equal scopeCount.
    int covered = 0;

    for (const auto& c : cases)
    {
        auto& all = page.allButtons[(size_t) c.group];
        std::string expected (Csnapshotcontrol::scopeCount, '+');

        for (size_t i = 0; i < c.ranges.size(); i += 2)
            for (int flag = c.ranges[i]; flag <= c.ranges[i + 1]; ++flag)
            {
                expected[(size_t) flag] = '-';
                ++covered;
            }

        // The flags start all on, so switching a group's button on changes nothing.
        gestures::click (all);   // on: the group is all on already
        EXPECT_TRUE (all.getToggleState());
        EXPECT_EQ (flagText(), std::string (Csnapshotcontrol::scopeCount, '+'));

        // Only the group's own flags may clear; the others stay '+'.
        gestures::click (all);   // off: only the group goes off
        EXPECT_FALSE (all.getToggleState());
        EXPECT_EQ (flagText(), expected) << "group " << (int) c.group;

        for (int flag = 0; flag < Csnapshotcontrol::scopeCount; ++flag)
            EXPECT_EQ (page.scopeToggles[(size_t) flag]->getToggleState(), expected[(size_t) flag] == '+') << "flag " << flag;

        // Turns the group back on so the next case starts with every flag on.
        gestures::click (all);
        EXPECT_EQ (flagText(), std::string (Csnapshotcontrol::scopeCount, '+'));
    }

    EXPECT_EQ (covered, Csnapshotcontrol::scopeCount) << "the three groups cover every flag once";
}

TEST_F (SnapshotPageTest, AReportedIndexMarksTheRowOrangeAndSelectsIt)
{
    nameSlot (11, "Twelve", scopeWithout ({ 5 }));
    // The mixer's index is 1-based: 12 names row 11.
    snap().index->setIndexFromMixer (12);
    deliverPosted();

    EXPECT_EQ (page.getCurrentRow(), 11);
    EXPECT_EQ (page.getSelectedRow(), 11);
    EXPECT_TRUE (page.table.isRowSelected (11));
    EXPECT_EQ (flagText(), scopeWithout ({ 5 }));

    // Samples the row centres to tell the current row's orange from the plain table grey.
    const auto image = PixelProbe::render (page);
    EXPECT_TRUE (PixelProbe::pixelNear (image, rowPoint (11).x, rowPoint (11).y, snapshotPageOrange));
    EXPECT_TRUE (PixelProbe::pixelNear (image, rowPoint (10).x, rowPoint (10).y, tableGrey));

    // Another row selected by the user is grey; the current one stays orange.
    clickRow (page, 3);
    const auto after = PixelProbe::render (page);
    EXPECT_TRUE (PixelProbe::pixelNear (after, rowPoint (3).x, rowPoint (3).y, selectedGrey));
    EXPECT_TRUE (PixelProbe::pixelNear (after, rowPoint (11).x, rowPoint (11).y, snapshotPageOrange));
}

TEST_F (SnapshotPageTest, DeletingTheCurrentSnapshotClearsTheMark)
{
    // While this object lives the link counts as connected; the offline test shows commands are
    // ignored without it.
    const ConnectedScope online;
    nameSlot (11, "Twelve", scopeWithout ({}));
    snap().index->setIndexFromMixer (12);
    deliverPosted();

    // Deleting sends the 1-based slot number and clears the current mark right away, leaving row
    // 11 only selected, so it draws grey.
    gestures::click (page.deleteButton);

    EXPECT_EQ (snap().remove->getIndex(), 12);
    EXPECT_EQ (page.getCurrentRow(), -1);
    const auto image = PixelProbe::render (page);
    EXPECT_TRUE (PixelProbe::pixelNear (image, rowPoint (11).x, rowPoint (11).y, selectedGrey));
}

TEST_F (SnapshotPageTest, DeleteAsksWithTheOverwriteSwitchAndCancelKeepsTheSlot)
{
    const ConnectedScope online;
    nameSlot (11, "Twelve", scopeWithout ({}));
    clickRow (page, 11);
    // confirm[1] is the switch that makes delete ask first.
    bench.mixer().localPrefs->confirm[1]->setIndex (1);
    // Button 1 is "Cancel", so the remove command must stay 0.
    answers.script ({ 1 });

    gestures::click (page.deleteButton);

    ASSERT_EQ (answers.getShown().size(), 1u);
    EXPECT_EQ (answers.getShown()[0].request.title, "Delete snapshot? ");
    EXPECT_EQ (answers.getShown()[0].request.text, "Twelve");
    EXPECT_EQ (answers.getShown()[0].request.icon, DialogRequest::Icon::question);
    EXPECT_EQ (snap().remove->getIndex(), 0);
}

// Per the table, an unnamed slot asks only when confirm[1] is on, and a named slot only when
// confirm[0] is on.
TEST_F (SnapshotPageTest, SaveAsksByTheSwitchThatTheSlotChooses)
{
    const ConnectedScope online;

    struct Case
    {
        bool named, general, overwrite, asks;
    };

    const Case cases[] = {
        { false, true, false, false },
        { false, false, true, true },
        { true, true, false, true },
        { true, false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "named " << c.named << ", general " << c.general << ", overwrite " << c.overwrite);
        nameSlot (4, c.named ? "Five" : "", scopeWithout ({}));
        clickRow (page, 4);
        // Sets the editor without a notification, so only the save itself can commit the name.
        page.nameEditor.setText ("Take 2", juce::dontSendNotification);
        bench.mixer().localPrefs->confirm[0]->setIndex (c.general ? 1 : 0);
        bench.mixer().localPrefs->confirm[1]->setIndex (c.overwrite ? 1 : 0);
        answers.script ({ 1 });   // "Cancel" when asked

        gestures::click (page.saveButton);

        const auto shown = answers.getShown();
        ASSERT_EQ (shown.size(), c.asks ? 1u : 0u);

        if (c.asks)
        {
            EXPECT_EQ (shown[0].request.title, "Save snapshot: ");
            // The slot number is shown 1-based, followed by the editor text rather than the slot's
            // stored name.
            EXPECT_EQ (shown[0].request.text, "5: Take 2");
            EXPECT_EQ (shown[0].request.buttons, (juce::StringArray { "Ok", "Cancel" }));
            EXPECT_EQ (snap().save->getIndex(), 0);
        }
        else
        {
            // The save command carries the 1-based slot, 5 for row 4.
            EXPECT_EQ (snap().save->getIndex(), 5);
        }

        // Resets the command, because a command the mixer has not reset blocks the next one.
        snap().save->setIndex (0);
        deliverPosted();
    }
}

// Save must post the name, then the scope, then the command, so the mixer has both before it
// stores the slot.
TEST_F (SnapshotPageTest, SaveCommitsTheNameAndTheScopeBeforeTheCommand)
{
    const ConnectedScope online;
    clickRow (page, 4);
    gestures::click (*page.scopeToggles[2]);
    bench.takePosted();   // not handed on: the save itself writes the scope
    page.nameEditor.setText ("Take 2", juce::dontSendNotification);

    gestures::click (page.saveButton);
    const auto entries = bench.takePosted();

    // Exactly these three entries, in this order.
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0].data, snap().saveName);
    EXPECT_EQ (entries[1].data, snap().slots[4]->scope);
    EXPECT_EQ (entries[2].data, snap().save);
    EXPECT_STREQ (snap().saveName->getString(), "Take 2");
    EXPECT_STREQ (snap().slots[4]->scope->getString(), scopeWithout ({ 2 }).c_str());
    EXPECT_EQ (snap().save->getIndex(), 5);
}

TEST_F (SnapshotPageTest, CommandsDoNothingOfflineOrWhileTheMixerHasNotResetThem)
{
    nameSlot (4, "Five", scopeWithout ({}));
    clickRow (page, 4);
    deliverPosted();

    // Offline, none of the three commands may post anything.
    gestures::click (page.saveButton);
    gestures::click (page.loadButton);
    gestures::click (page.deleteButton);
    EXPECT_TRUE (bench.takePosted().empty());

    const ConnectedScope online;
    // A load that is still pending, as if the mixer had not reset it yet; the click must not
    // overwrite it.
    snap().load->setIndex (9);
    bench.takePosted();
    gestures::click (page.loadButton);
    EXPECT_EQ (snap().load->getIndex(), 9);
}

TEST_F (SnapshotPageTest, LoadAsksWithTheLoadSwitchAndWarnsWithoutAnyFlag)
{
    const ConnectedScope online;
    nameSlot (4, "Five", scopeWithout ({}));
    clickRow (page, 4);
    deliverPosted();
    // confirm[2] makes load ask; the script answers button 0, "Ok", so the load goes through.
    bench.mixer().localPrefs->confirm[2]->setIndex (1);
    answers.script ({ 0 });

    gestures::click (page.loadButton);

    ASSERT_EQ (answers.getShown().size(), 1u);
    EXPECT_EQ (answers.getShown()[0].request.title, "Load snapshot: ");
    EXPECT_EQ (answers.getShown()[0].request.text, "5: Five");
    EXPECT_EQ (snap().load->getIndex(), 5);

    snap().load->setIndex (0);
    // Clicking each group's button on and then off clears every flag.
    for (auto& all : page.allButtons)
    {
        gestures::click (all);
        gestures::click (all);
    }

    // No answers are scripted, because the warning has to appear without any question being asked
    // first.
    answers.script ({});
    gestures::click (page.loadButton);

    ASSERT_EQ (answers.getShown().size(), 1u);
    EXPECT_EQ (answers.getShown()[0].request.title, "Please select at least one");
    EXPECT_EQ (answers.getShown()[0].request.text, "    Snapshot Recall Scope!");
    EXPECT_EQ (answers.getShown()[0].request.icon, DialogRequest::Icon::warning);
    // With no flag set, the load is refused.
    EXPECT_EQ (snap().load->getIndex(), 0);
}

TEST_F (SnapshotPageTest, DoubleClickLoadsANamedSlotAndOfflineSetsTheCommandBack)
{
    nameSlot (4, "Five", scopeWithout ({}));

    clickRow (page, 4, true);
    // A double click loads the slot without going through the load button.
    auto entries = bench.takePosted();

    // Offline: the command was posted and set back to 0, so the next load is not blocked.
    EXPECT_EQ (snap().load->getIndex(), 0);
    EXPECT_TRUE (posted (entries, snap().load));

    // A second double click must post again, which the reset above allows.
    clickRow (page, 4, true);
    entries = bench.takePosted();
    EXPECT_TRUE (posted (entries, snap().load));

    const ConnectedScope online;
    clickRow (page, 4, true);
    // Online the page leaves the command at 5 for the mixer to reset.
    EXPECT_EQ (snap().load->getIndex(), 5) << "online the mixer resets it";

    // An empty slot is refused silently.
    snap().load->setIndex (0);
    bench.takePosted();
    // Row 9 is unnamed, so no command is sent and no dialog is shown.
    clickRow (page, 9, true);
    EXPECT_EQ (snap().load->getIndex(), 0);
    EXPECT_TRUE (answers.getShown().empty());
}

TEST_F (SnapshotPageTest, TheSaveNameFollowsTheMixer)
{
    // A name reported by the mixer must show in the editor.
    snap().saveName->setStringFromMixer ("From Desk");
    deliverPosted();

    EXPECT_EQ (page.nameEditor.getText(), "From Desk");
}

TEST_F (SnapshotPageTest, CompactViewHidesTheScopeAndRefitsTheWindows)
{
    // Compact view hides the scope controls, shortens the table to 222 and moves the buttons up
    // under it.
    bench.mixer().localPrefs->snapcompact->setIndex (1);
    deliverPosted();

    EXPECT_FALSE (page.scopeToggles[0]->isVisible());
    EXPECT_FALSE (page.allButtons[0].isVisible());
    EXPECT_EQ (page.table.getBounds(), juce::Rectangle<int> (15, 60, 350, 222));
    EXPECT_EQ (page.saveButton.getBounds(), juce::Rectangle<int> (45, 288, 60, 26));
    EXPECT_TRUE (page.compactButton.getToggleState());
    ASSERT_FALSE (windows.calls.empty());
    // The last recorded window call must refit the tool windows after the size change.
    EXPECT_EQ (windows.calls.back().function, "refitToolWindows");

    // The compact button writes the preference back to 0, and delivering that change restores the
    // full layout.
    gestures::click (page.compactButton);
    deliverPosted();

    EXPECT_EQ (bench.mixer().localPrefs->snapcompact->getIndex(), 0);
    EXPECT_TRUE (page.scopeToggles[0]->isVisible());
    EXPECT_EQ (page.table.getBounds(), juce::Rectangle<int> (15, 60, 350, 440));
    EXPECT_EQ (page.deleteButton.getBounds(), juce::Rectangle<int> (285, 506, 60, 26));
}

//==============================================================================
// Against the fake mixer: what reaches the mixer, and what it reports back.
namespace
{
    // Links the page to a fake mixer: the queue sends outgoing changes through the connection, and
    // entries meant for the GUI collect in delivered.
    class SnapshotPageLinkTest : public ::testing::Test
    {
    protected:
        SnapshotPageLinkTest()
        {
            rig.queue.setHooks ({ sendThroughConnection, {}, [this] (const ChangeEntry& e) { delivered.push_back (e); } });

            // Confirmations off, so no command waits on a dialog.
            for (auto* confirm : mixerTree->localPrefs->confirm)
                confirm->setIndex (0);
        }

        ~SnapshotPageLinkTest() override
        {
            // The connected flag is shared by every test, so each test that sets it must have it
            // cleared afterwards.
            osc::LinkState::connected = false;
        }

        /** Applies what is queued and hands the page what reaches the GUI, until done(). */
        bool runUntil (const std::function<bool()>& done, int timeoutMs = 10000)
        {
            // Each round applies what is queued, then hands the page what reached the GUI, until
            // done() holds or the timeout passes.
            return pumpUntil ([&]
            {
                rig.queue.drain();
                // Moves the batch out first, so entries posted while the page handles it go into a
                // fresh vector for the next round.
                auto entries = std::move (delivered);
                delivered.clear();

                for (const auto& e : entries)
                    page->handleMessage (e);

                return done();
            }, timeoutMs);
        }

        Csnapshot& snap() { return *mixerTree->snap; }

        std::string mixerText (const std::string& address)
        {
            const auto values = rig.mixer.getValues (address);
            const auto* text = values.empty() ? nullptr : std::get_if<std::string> (&values.front());
            return text != nullptr ? *text : std::string ("<none>");
        }

        LinkRig rig;
        std::vector<ChangeEntry> delivered;
        RecordingWindowFunctions windows;
        // Built inside each test after the mixer state is set, so the new page starts from that
        // state.
        std::unique_ptr<Csnapshotcontrol> page;
    };
}

TEST_F (SnapshotPageLinkTest, UntickingAFlagWithSlotFiveSelectedSendsItsScope)
{
    ASSERT_TRUE (rig.startMixer());
    osc::LinkState::connected = true;

    // Starts with every local flag on, so unticking flag 44 changes exactly one flag.
    for (auto* flag : localTree->scenes->scope)
        flag->setIndex (1);

    snap().slots[4]->slotName->setStringFromMixer ("Five");
    snap().slots[4]->scope->setStringFromMixer (scopeWithout ({}).c_str());
    page = std::make_unique<Csnapshotcontrol> (nullptr);
    page->setBounds (0, 0, Csnapshotcontrol::fullWidth, Csnapshotcontrol::fullHeight);
    page->setVisible (true);
    // One round delivers whatever is already queued before the test starts clicking.
    runUntil ([] { return true; });

    clickRow (*page, 4);
    gestures::click (*page->scopeToggles[44]);

    const auto expected = scopeWithout ({ 44 });
    // The mixer addresses slots 1-based with two digits, so row 4 is "05".
    ASSERT_TRUE (runUntil ([&] { return mixerText ("/-snap/05/scope") == expected; }));
    // A single flag change must reach the mixer as exactly one scope message.
    EXPECT_EQ (rig.mixer.countReceived ("/-snap/05/scope"), 1);
}

TEST_F (SnapshotPageLinkTest, SaveAndDeleteAsTheMixerReportsThem)
{
    ASSERT_TRUE (rig.startMixer());
    osc::LinkState::connected = true;
    // Commands start at 0, so the page does not treat them as still pending.
    snap().save->setIndexFromMixer (0);
    snap().remove->setIndexFromMixer (0);
    page = std::make_unique<Csnapshotcontrol> (nullptr);
    page->setBounds (0, 0, Csnapshotcontrol::fullWidth, Csnapshotcontrol::fullHeight);
    page->setVisible (true);
    runUntil ([] { return true; });

    clickRow (*page, 2);
    page->nameEditor.setText ("Chorus", juce::dontSendNotification);
    gestures::click (page->saveButton);

    // The mixer stores the slot, makes it current and resets its command.
    ASSERT_TRUE (runUntil ([&] { return page->getCurrentRow() == 2 && snap().save->getIndex() == 0; }));
    EXPECT_STREQ (snap().slots[2]->slotName->getString(), "Chorus");
    EXPECT_EQ (mixerText ("/-snap/03/name"), "Chorus");

    gestures::click (page->deleteButton);

    // The current mark clears as soon as delete is clicked, before the mixer answers.
    EXPECT_EQ (page->getCurrentRow(), -1);
    // Done once the mixer has emptied the slot's name and reset the remove command.
    ASSERT_TRUE (runUntil ([&] { return snap().slots[2]->slotName->getString()[0] == 0 && snap().remove->getIndex() == 0; }));
}
