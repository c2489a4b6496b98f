/*
 * These tests place a RecorderControl page on a ControlHarness bench and change the bench's state
 * and tape parameters. They then hand every queued entry back to the page through handleMessage,
 * as the main component would. Interaction goes through gesture helpers that click buttons, lamp
 * areas and table rows. Results are read back as parameter text, transport state index, toggle
 * states, bounds and rendered pixels. The fixture helpers call deliverPosted after each change so
 * the page sees it. Some tests take the queue themselves instead, to check that nothing was posted
 * or exactly what was posted.
 */
#include "setup/RecorderControl.h"

#include "controls/TapeTransport.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "resources/Images.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ProgramLookAndFeel.h"
#include "tests/support/RecordingWindowFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
    // Indexes of the tape's state parameter, in the order the tests compare against getIndex; STOP
    // must stay 0.
    enum : int { STOP = 0, PPAUSE, PLAY, RPAUSE, REC, FF, REW };

    /** The page on the bench's trees, with the shell's window functions recorded. */
    class RecorderControlTest : public ::testing::Test
    {
    protected:
        // Every test starts in the full view with the drive reported as mounted; the title test
        // later sets usbmounted to 0 to clear the shown title.
        RecorderControlTest()
        {
            bench.place (page, { 0, 0, RecorderControl::fullWidth, RecorderControl::fullHeight });
            stat().usbmounted->setIndex (1);
            deliverPosted();
        }

        // Both accessors dereference the bench mixer's pointers, so they assume the harness has
        // built its state and tape blocks.
        Cstate& stat() { return *bench.mixer().stat; }
        Ctape& tape() { return *stat().tape; }

        // Text goes in through parse with an explicit byte count and is read back from the text
        // buffer, so tests see the parameter's stored text.
        static void setText (Cparam* p, const std::string& text) { p->parse (text.c_str(), (int32_t) text.size()); }
        static std::string textOf (const Cparam* p) { return p->getTextBuffer(); }

        /** Lists a folder as the mixer does: its path, then the entries as (is folder, name). */
        void list (const std::string& path, const std::vector<std::pair<bool, std::string>>& entries)
        {
            // The path is written first, then each row's type and name, and the count last,
            // followed by a single delivery; with mixedListing the count is 4.
            setText (stat().usbPath, path);

            for (size_t i = 0; i < entries.size(); ++i)
            {
                // Type index 1 marks a folder and 0 a file.
                stat().dirEntries[i]->type->setIndex (entries[i].first ? 1 : 0);
                setText (stat().dirEntries[i]->entryName, entries[i].second);
            }

            stat().usbCount->setIndex ((int) entries.size());
            deliverPosted();
        }

        void setFile (const std::string& file)
        {
            setText (tape().file, file);
            deliverPosted();
        }

        void setState (int state)
        {
            tape().state->setIndex (state);
            deliverPosted();
        }

        /** What the main component does with the queue's output: every entry to the page. */
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                page.handleMessage (e);
        }

        /** The centre of a listed row, in the page's coordinates. */
        juce::Point<int> rowCentre (int row)
        {
            // The row position is relative to the table, so the table's own position is added to
            // get page coordinates for componentAt and clicks.
            return page.fileTable.getRowPosition (row, true).getCentre() + page.fileTable.getPosition();
        }

        // Members are built in declaration order, so the bench and owner exist before the page
        // that takes &owner, and the page is destroyed first.
        ControlHarness bench { RecorderControl::fullWidth, RecorderControl::fullHeight };
        RecordingWindowFunctions windows;
        juce::Component owner;
        RecorderControl page { &owner };
    };

    // Rows 0 and 2 are folders and rows 1 and 3 are files, so stepping from x.wav must jump over B
    // to reach y.wav.
    const std::vector<std::pair<bool, std::string>> mixedListing = {
        { true, "A" }, { false, "x.wav" }, { true, "B" }, { false, "y.wav" } };
}

TEST_F (RecorderControlTest, CurrentFileMarksItsEntryOnlyInTheListedFolder)
{
    // Each listing has two rows, take1.wav (or song.wav) and the folder LIVE. A row of 2 equals
    // that length and is the value expected when no entry is marked.
    const struct { const char* path; const char* file; int row; } cases[] = {
        { "/", "/song.wav", 0 },
        { "/REC", "/REC/take1.wav", 0 },
        { "/REC/", "/REC/take1.wav", 0 },          // a folder ending in '/' brings its separator
        { "/REC", "/RECORD/take1.wav", 2 },         // only a prefix of the folder's name
        { "/REC", "/OTHER/take1.wav", 2 },          // outside the listed folder
        { "", "take1.wav", 0 },                     // the top level lists bare names
        { "/REC", "/REC/LIVE", 2 },                 // a folder of that name is no file
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.path) + " " + c.file);
        const std::string path (c.path);
        // The root listing names its file song.wav so that "/song.wav" matches; the other paths
        // list take1.wav.
        list (path, { { false, path == "/" ? "song.wav" : "take1.wav" }, { true, "LIVE" } });
        setFile (c.file);
        EXPECT_EQ (page.getCurrentEntry(), c.row);
    }
}

TEST_F (RecorderControlTest, NextAndPreviousTrackSkipFolders)
{
    list ("/LIVE", mixedListing);
    setFile ("/LIVE/x.wav");
    ASSERT_EQ (page.getCurrentEntry(), 1);
    setState (PLAY);

    gestures::click (page.nextButton);
    deliverPosted();
    EXPECT_EQ (textOf (tape().file), "/LIVE/y.wav");
    EXPECT_EQ (page.getCurrentEntry(), 3);

    gestures::click (page.nextButton);     // no file after y.wav
    // takePosted also drains the queue, so an empty result means the click posted no entry at all.
    EXPECT_TRUE (bench.takePosted().empty());
    EXPECT_EQ (page.getCurrentEntry(), 3);

    gestures::click (page.previousButton);
    deliverPosted();
    EXPECT_EQ (textOf (tape().file), "/LIVE/x.wav");
    EXPECT_EQ (page.getCurrentEntry(), 1);

    gestures::click (page.previousButton); // only the folder A before x.wav
    EXPECT_TRUE (bench.takePosted().empty());
    EXPECT_EQ (tape().state->getIndex(), PLAY);   // the transport state does not change
}

// Switching to compact resizes the page, hides the meters, selectors, lamps and full-size track
// buttons, and shows the compact keys. The window functions receive exactly one refitToolWindows
// call.
TEST_F (RecorderControlTest, CompactViewSwapsTheControlsAndItsTrackKeysStepToo)
{
    list ("/", mixedListing);
    setFile ("/x.wav");

    gestures::click (page.compactToggle);
    deliverPosted();

    ASSERT_TRUE (page.isCompact());
    EXPECT_EQ (page.getBounds().getWidth(), RecorderControl::compactWidth);
    EXPECT_EQ (page.getBounds().getHeight(), RecorderControl::compactHeight);
    EXPECT_EQ (windows.calls, std::vector<RecordingWindowFunctions::Call> { { "refitToolWindows" } });

    for (juce::Component* c : std::initializer_list<juce::Component*> { &page.recordMeter, &page.playMeter, &page.sourceBoxes[0],
                                                                           &page.tapBoxes[1], &page.lamps[0], &page.lampClicks[5],
                                                                           &page.nextButton, &page.playFolderButton })
        EXPECT_FALSE (c->isVisible()) << c->getName();

    for (auto& key : page.compactKeys)
        EXPECT_TRUE (key.isVisible());

    EXPECT_TRUE (page.compactPlayFolderButton.isVisible());
    // The compact table is 222 high instead of 340, and the position bar sits 4 below it at 52 +
    // 222 + 4 = 278.
    EXPECT_EQ (page.fileTable.getBounds(), juce::Rectangle<int> (15, 52, 350, 222));
    EXPECT_EQ (page.positionBar.getBounds(), juce::Rectangle<int> (15, 278, 350, 12));
    // Compact keys are 20 by 20 and 33 apart horizontally, 186 and 219 for keys 4 and 5.
    EXPECT_EQ (page.compactKeys[4].getBounds(), juce::Rectangle<int> (186, 294, 20, 20));
    EXPECT_EQ (page.compactKeys[5].getBounds(), juce::Rectangle<int> (219, 294, 20, 20));

    // At the root, key 6 steps forward from x.wav to y.wav and key 5 steps back, with paths built
    // from "/".
    gestures::click (page.compactKeys[6]);
    deliverPosted();
    EXPECT_EQ (textOf (tape().file), "/y.wav");
    gestures::click (page.compactKeys[5]);
    deliverPosted();
    EXPECT_EQ (textOf (tape().file), "/x.wav");

    gestures::click (page.compactToggle);
    deliverPosted();
    EXPECT_FALSE (page.isCompact());
    EXPECT_EQ (page.getWidth(), RecorderControl::fullWidth);
    EXPECT_TRUE (page.recordMeter.isVisible());
    EXPECT_FALSE (page.compactKeys[0].isVisible());
    EXPECT_EQ (page.fileTable.getBounds(), juce::Rectangle<int> (15, 52, 350, 340));
}

// A lamp click changes the state parameter at once, before any delivery, and posts one entry whose
// data is the state parameter itself.
TEST_F (RecorderControlTest, FullRowClicksStepTheStateAndLightTheLamps)
{
    setState (PLAY);

    // Pause from PLAY: PPAUSE, Play and Pause lit at once.
    gestures::clickAt (page, page.lampClicks[2].getBounds().getCentre());
    EXPECT_EQ (tape().state->getIndex(), PPAUSE);
    const auto posted = bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].data, tape().state);

    // For PPAUSE only lamps 1 and 2 are lit, so play and pause show together.
    const bool expected[] = { false, true, true, false, false, false };

    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ (page.lamps[k].getToggleState(), expected[k]) << k;

    // The queue was already taken above, so the single entry is handed to the page by hand.
    page.handleMessage (posted[0]);

    // Pause again: PLAY.
    gestures::click (page.lampClicks[2]);
    EXPECT_EQ (tape().state->getIndex(), PLAY);
    EXPECT_FALSE (page.lamps[2].getToggleState());
    deliverPosted();

    // From STOP, winding does nothing.
    setState (STOP);
    // From STOP the two winding lamp areas 3 and 4 change nothing and post nothing.
    gestures::click (page.lampClicks[3]);
    gestures::click (page.lampClicks[4]);
    EXPECT_TRUE (bench.takePosted().empty());
    EXPECT_EQ (tape().state->getIndex(), STOP);

    // From REC the full row's Record leaves REC.
    setState (REC);
    gestures::click (page.lampClicks[5]);
    EXPECT_EQ (tape().state->getIndex(), REC);
}

// The compact keys follow their own transitions. From REC, Record gives RPAUSE and keeps key 4 lit
// with the record-pause picture. Pause from PLAY gives PPAUSE, and pressing it again returns to
// PLAY with the play picture.
TEST_F (RecorderControlTest, CompactKeysStepByTheirOwnTableAndPickPictures)
{
    gestures::click (page.compactToggle);   // the small row shows in the compact view only
    deliverPosted();
    setState (REC);
    EXPECT_TRUE (page.compactKeys[4].getToggleState());

    // From REC the compact Record pauses the recording, its lit picture the record pause.
    gestures::click (page.compactKeys[4]);
    EXPECT_EQ (tape().state->getIndex(), RPAUSE);
    EXPECT_TRUE (page.compactKeys[4].getToggleState());
    EXPECT_TRUE (page.compactKeys[4].getDownImage() == Images::get ("recorder.recordPause.lit"));

    deliverPosted();
    // After delivery the full row shows RPAUSE as lamps 2 and 5 lit.
    EXPECT_TRUE (page.lamps[2].getToggleState());   // the full row follows the change entry
    EXPECT_TRUE (page.lamps[5].getToggleState());

    setState (PLAY);
    gestures::click (page.compactKeys[1]);
    EXPECT_EQ (tape().state->getIndex(), PPAUSE);
    EXPECT_TRUE (page.compactKeys[1].getDownImage() == Images::get ("recorder.pause.lit"));
    deliverPosted();

    gestures::click (page.compactKeys[1]);
    EXPECT_EQ (tape().state->getIndex(), PLAY);
    EXPECT_TRUE (page.compactKeys[1].getDownImage() == Images::get ("transport.play.pressed"));
}

// Times are whole seconds. 100 shows "  01:40" and 200 shows "  03:20". The bar's maximum is their
// sum, 300, and its value is the elapsed 100.
TEST_F (RecorderControlTest, TimeDisplaysAndPositionBar)
{
    tape().etime->setIndex (100);
    tape().rtime->setIndex (200);
    deliverPosted();
    EXPECT_EQ (page.elapsedBox.getText(), "  01:40");
    EXPECT_EQ (page.remainingBox.getText(), "  03:20");
    EXPECT_EQ (page.positionBar.getMaximum(), 300.0);
    EXPECT_EQ (page.positionBar.getValue(), 100.0);

    tape().etime->setIndex (3725);
    deliverPosted();
    // An hour or more switches to an hours field: 3725 s is 1 h 2 min 5 s, shown " 1:02:05" with
    // one leading space.
    EXPECT_EQ (page.elapsedBox.getText(), " 1:02:05");
    tape().etime->setIndex (59);
    deliverPosted();
    EXPECT_EQ (page.elapsedBox.getText(), "  00:59");

    // While recording a negative "rtime" counts dropouts.
    setState (REC);
    // While recording the dropout count is -rtime - 1, so -1 shows DR:0 and -1000 shows DR:999.
    // The bar's maximum becomes a fixed 216000 instead of the sum.
    tape().rtime->setIndex (-1);
    deliverPosted();
    EXPECT_EQ (page.remainingBox.getText(), "  DR:0");
    // remainingCaption depends only on the state index: REC and RPAUSE give "Dropouts", PLAY gives
    // "Remaining".
    EXPECT_STREQ (RecorderControl::remainingCaption (tape().state->getIndex()), "Dropouts");
    EXPECT_EQ (page.positionBar.getMaximum(), 216000.0);

    tape().rtime->setIndex (-1000);
    deliverPosted();
    EXPECT_EQ (page.remainingBox.getText(), "  DR:999");
    EXPECT_STREQ (RecorderControl::remainingCaption (RPAUSE), "Dropouts");
    EXPECT_STREQ (RecorderControl::remainingCaption (PLAY), "Remaining");
}

TEST_F (RecorderControlTest, PositionBarDrawsNoNameInItsStartDot)
{
    // The look and feel object stays alive for the whole test so both renders use it.
    ProgramLookAndFeel scope;
    tape().etime->setIndex (0);
    // Elapsed 0 of 300 puts the bar at its start, so the dot's square holds no fill from progress.
    tape().rtime->setIndex (300);
    deliverPosted();

    for (const bool compact : { false, true })
    {
        SCOPED_TRACE (compact ? "compact" : "full");

        // The page starts full, so the loop toggles once, between the full pass and the compact
        // pass.
        if (page.isCompact() != compact)
        {
            gestures::click (page.compactToggle);
            deliverPosted();
        }

        ASSERT_EQ (page.isCompact(), compact);
        const auto fill = page.positionBar.findColour (juce::Slider::rotarySliderFillColourId);
        const auto image = PixelProbe::render (page.positionBar);
        const auto height = page.positionBar.getHeight();
        const juce::Rectangle<int> dot (0, 0, height, height);   // at the start of the track, nothing filled at 0

        // With tolerance 90 no pixel in the dot may be near the fill colour, while more than 3
        // must be near the dot's dark colour within tolerance 3.
        EXPECT_EQ (PixelProbe::countNear (image, fill, dot, 90), 0) << "nothing is written in the dot";
        EXPECT_GT (PixelProbe::countNear (image, juce::Colour (0xff111111), dot, 3), 3) << "the dot is drawn";
    }
}

TEST_F (RecorderControlTest, ShownTitleDropsFolderAndThreeLetterExtension)
{
    // The folder part is dropped and an extension is removed only when exactly three letters
    // follow the last dot. "a.b", "abcd" and "x.flac" are kept whole, and "/.wav" and "/REC/" give
    // an empty title.
    const struct { const char* file; const char* title; } cases[] = {
        { "/REC/take1.wav", "take1" }, { "/REC/a.b", "a.b" }, { "/REC/abcd", "abcd" }, { "song.mp3", "song" },
        { "/REC/", "" }, { "/x.flac", "x.flac" }, { "/.wav", "" }, { "/a.wav", "a" } };

    for (const auto& c : cases)
    {
        setFile (c.file);
        EXPECT_EQ (page.getShownTitle(), juce::String (c.title)) << c.file;
    }

    // Once the drive is reported unmounted, the shown title is empty whatever file is set.
    stat().usbmounted->setIndex (0);
    deliverPosted();
    EXPECT_TRUE (page.getShownTitle().isEmpty());
}

// Entering appends "/" and the folder name, so "" with LIVE gives "/LIVE". Folder up drops the
// last "/name" part, so "/LIVE/B" goes to "/LIVE" and then to "".
TEST_F (RecorderControlTest, DoubleClickEntersFoldersAndFolderUpClimbsToTheTop)
{
    list ("", { { true, "LIVE" } });
    const auto at = rowCentre (0);
    auto& row = gestures::componentAt (page, at);
    const auto local = row.getLocalPoint (&page, at).toFloat();
    // The double-click is sent straight to the row component under the point, with a click count
    // of 2.
    row.mouseDoubleClick (gestures::mouseEvent (row, local, gestures::leftButton(), local, 2));
    deliverPosted();
    EXPECT_EQ (textOf (stat().usbPath), "/LIVE");
    EXPECT_EQ (page.getEnteredFolder(), "/LIVE");

    list ("/LIVE", { { true, "B" } });
    page.enterFolder (0);
    deliverPosted();
    EXPECT_EQ (textOf (stat().usbPath), "/LIVE/B");

    gestures::click (page.folderUpButton);
    deliverPosted();
    EXPECT_EQ (textOf (stat().usbPath), "/LIVE");
    gestures::click (page.folderUpButton);
    deliverPosted();
    EXPECT_EQ (textOf (stat().usbPath), "");

    // With no '/' left, folder up stays at the top and reads nothing outside the text.
    gestures::click (page.folderUpButton);
    deliverPosted();
    EXPECT_EQ (textOf (stat().usbPath), "");
    EXPECT_EQ (page.getEnteredFolder(), "");
}

// While playing, a single row click only selects the row. While stopped it sets the tape file but
// keeps STOP, and a double-click sets the file and starts PLAY from any state, here REC.
TEST_F (RecorderControlTest, RowClicksSelectAndPickOnlyWhileStopped)
{
    list ("/REC", { { false, "one.wav" }, { false, "two.wav" } });
    setFile ("/REC/one.wav");

    // A double-click case still sends the single click first, as a real double-click would.
    auto clickRow = [this] (int r, int clicks)
    {
        const auto at = rowCentre (r);
        auto& row = gestures::componentAt (page, at);
        const auto local = row.getLocalPoint (&page, at).toFloat();
        gestures::click (row, local);

        if (clicks == 2)
            row.mouseDoubleClick (gestures::mouseEvent (row, local, gestures::leftButton(), local, 2));
    };

    setState (PLAY);
    clickRow (1, 1);
    EXPECT_EQ (page.fileTable.getSelectedRow(), 1);
    EXPECT_TRUE (bench.takePosted().empty());      // playing: only selected
    EXPECT_EQ (textOf (tape().file), "/REC/one.wav");

    setState (STOP);
    clickRow (1, 1);
    EXPECT_EQ (textOf (tape().file), "/REC/two.wav");
    EXPECT_EQ (tape().state->getIndex(), STOP);
    deliverPosted();

    setState (REC);
    clickRow (0, 2);                                 // a double-click plays in any state
    EXPECT_EQ (textOf (tape().file), "/REC/one.wav");
    EXPECT_EQ (tape().state->getIndex(), PLAY);
    deliverPosted();
    EXPECT_EQ (page.getCurrentEntry(), 0);
}

// The folder and name are joined with "/" unless the folder is empty or already ends in "/". The
// result is cut to 255 bytes, so 300 'n' characters give exactly 255.
TEST_F (RecorderControlTest, PathsAreCutAt255Bytes)
{
    const std::string longName (300, 'n');
    EXPECT_EQ (RecorderControl::buildEntryPath ("/REC", longName).size(), 255u);
    EXPECT_EQ (RecorderControl::buildEntryPath ("/REC", "a.wav"), "/REC/a.wav");
    EXPECT_EQ (RecorderControl::buildEntryPath ("/", "a.wav"), "/a.wav");
    EXPECT_EQ (RecorderControl::buildEntryPath ("", "a.wav"), "a.wav");

    // A cut never splits a character of a name in another script.
    std::string wide = "/";

    // The name is built from repeated two-byte sequences, so a byte cut at 255 could land inside
    // one. The test requires a result of at most 255 bytes that is still valid UTF-8.
    while (wide.size() < 300)
        wide += "\xc3\xa9";

    const auto cut = RecorderControl::buildEntryPath ("/REC", wide);
    EXPECT_LE (cut.size(), 255u);
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (cut.c_str(), (int) cut.size()));
}

// Online sets the link flag for this test and clears it on destruction, so later tests start
// disconnected.
TEST_F (RecorderControlTest, RecorderMetersFeedTheMetersAndTurnTheReels)
{
    // Meters show values only while the link is up.
    struct Online
    {
        Online() { osc::LinkState::connected = true; }
        ~Online() { osc::LinkState::connected = false; }
    } online;

    setState (FF);
    // Levels are sent scaled by 256, so -10 * 256 shows as -10 on the record meter. The play meter
    // shows the third value, -30, within a looser tolerance.
    MeterValue values[4] = { -10 * 256, -20 * 256, -30 * 256, -40 * 256 };
    const auto meter = makeEntry (changeMeter, 1, 9, values);

    // While winding forward, two meter entries leave the reel phase at 1 and a third moves it to
    // 2.
    page.handleMessage (meter);
    page.handleMessage (meter);
    EXPECT_EQ (page.getAnimationPhase(), 1);
    page.handleMessage (meter);
    EXPECT_EQ (page.getAnimationPhase(), 2);
    EXPECT_NEAR (page.recordMeter.getShownLevel (0), -10.0f, 0.01f);
    EXPECT_NEAR (page.playMeter.getShownLevel (0), -30.0f, 3.01f);

    // Another bank is not the recorder's.
    page.handleMessage (makeEntry (changeMeter, 1, 8, values));
    EXPECT_EQ (page.getAnimationPhase(), 2);
}

TEST_F (RecorderControlTest, SelectorsAndPlayFolderFollowTheirParameters)
{
    // Parameters are looked up on the bench by address. Index 36 of the source list shows "Main L"
    // in a box of 38 items, and index 10 of the tap list shows "Post Fader".
    auto* usb1 = bench.param ("/routing/usb/01/src");
    auto* tap2 = bench.param ("/routing/usb/02/pos");
    usb1->setIndex (36);
    tap2->setIndex (10);
    deliverPosted();
    EXPECT_EQ (page.sourceBoxes[0].getText(), "Main L");
    EXPECT_EQ (page.tapBoxes[1].getText(), "Post Fader");
    EXPECT_EQ (page.sourceBoxes[0].getNumItems(), 38);

    // A click on the play-folder button sets the preference to 1, and both the full and compact
    // buttons follow it after delivery.
    gestures::click (page.playFolderButton);
    deliverPosted();
    EXPECT_EQ (bench.mixer().prefs->playnext->getIndex(), 1);
    EXPECT_TRUE (page.playFolderButton.getToggleState());
    EXPECT_TRUE (page.compactPlayFolderButton.getToggleState());
}

TEST_F (RecorderControlTest, FullViewDrawsTheDisplayAndTheCurrentRow)
{
    list ("/REC", { { true, "LIVE" }, { false, "take1.wav" } });
    setFile ("/REC/take1.wav");
    setState (REC);

    // The render checks the dark background at (5, 5) and the table area at (455, 57). At x = 300
    // the current row, take1.wav at row 1, must be orange, and a mostly red pixel at (780, 267)
    // marks the record indicator while recording.
    const auto image = PixelProbe::render (page);
    EXPECT_TRUE (PixelProbe::pixelNear (image, 5, 5, juce::Colour (0xff111111)));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 455, 57, juce::Colour (0xff1a1a1a), 6));
    // The current entry's row is orange; the record indicator shows while recording.
    const auto row = rowCentre (1);
    EXPECT_TRUE (PixelProbe::pixelNear (image, 300, row.y, juce::Colour (0xfffc8000), 6));
    EXPECT_GT (image.getPixelAt (780, 267).getRed(), 150);
}
