// The tool windows are opened by the whole program (the main window builds the link with its UDP
// connection): run these tests in a loopback-only network namespace under Xvfb.

#include "tests/support/Gestures.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include "app/CommandManager.h"
#include "app/MainContentComponent.h"
#include "app/MainWindow.h"
#include "app/ShellHolders.h"
#include "app/ToolWindows.h"
#include "controls/ToolWindowKeys.h"
#include "controls/WindowFunctions.h"
#include "model/mixer/MixerTree.h"
#include "model/settings/AppDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
    using ToolWindowsMainWindow = NorvoApplication::MainWindow;
    using W = WindowKey;

    // Posts a callback and pumps the message loop until it has run, so work the new main window
    // queued during construction is handled first. The result is pumpUntil's report on the flag.
    // The flag is shared so the callback stays valid even if it runs late.
    bool toolWindowsFinishFirstTurn()
    {
        auto reached = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });
        return pumpUntil ([reached] { return *reached; });
    }

    // Each WindowKey indexes a saved-window entry in the local preferences. In these tests,
    // actpage's index is the open flag (1 open, 0 closed) and state holds the saved place as text.
    Cwindowstate& entryOf (WindowKey key) { return *mixerTree->localPrefs->windows[(int) key]; }
    int openFlagOf (WindowKey key)        { return entryOf (key).actpage->getIndex(); }
    // Writes a saved place such as "1 2 500 500"; the next opening of that window reads it.
    void storeState (WindowKey key, const char* text) { entryOf (key).state->parseText (text); }

    /** One tool window: how to open it, where it is held and what it shows. */
    struct Window
    {
        const char* name;
        WindowKey key;
        // Takes the owning component; the setup, routing, snapshot, recorder, RTA and meter
        // openers ignore it.
        std::function<void (juce::Component*)> open;
        // window and content are read anew on each call, because the holders change when a window
        // closes or its panel is rebuilt.
        std::function<ToolWindow*()> window;
        std::function<juce::Component*()> content;
    };

    template <class Held>
    std::function<ToolWindow*()> heldIn (const std::unique_ptr<Held>& holder)
    {
        // Captures the holder by reference, so it must outlive the returned function; here the
        // holders are the shell's long-lived ones, and each call sees their current pointer.
        return [&holder] { return static_cast<ToolWindow*> (holder.get()); };
    }

    template <class Held>
    std::function<juce::Component*()> shownFrom (const std::unique_ptr<Held>& holder)
    {
        return [&holder] { return static_cast<juce::Component*> (holder.get()); };
    }

    const std::vector<Window>& allWindows()
    {
        // Built once per process; since the lambdas read the holders at call time, the same table
        // stays valid across tests and restarts.
        static const std::vector<Window> windows
        {
            { "setup",     W::setup,    [] (juce::Component*) { showSetupWindow (true); },    heldIn (setupWindow),    shownFrom (setupModule) },
            { "In/Out",    W::rout,     [] (juce::Component*) { showRoutingWindow (true); },  heldIn (routingWindow),  shownFrom (routingModule) },
            { "snapshots", W::snap,     [] (juce::Component*) { showSceneWindow (true); },    heldIn (sceneWindow),    shownFrom (snapshotControl) },
            { "recorder",  W::rec,      [] (juce::Component*) { showRecorderWindow (true); }, heldIn (recorderWindow), shownFrom (recorderControl) },
            { "RTA",       W::rta,      [] (juce::Component*) { openRtaWindow(); },           heldIn (rtaWindow),      shownFrom (rtaPage) },
            { "meters",    W::meter,    [] (juce::Component*) { openMeterWindow(); },         heldIn (meterWindow),    shownFrom (mainSoloMeter) },
            { "buses",     W::buses,    [] (juce::Component* o) { openBusesWindow (o); },     heldIn (busesWindow),    shownFrom (busSection) },
            { "DCAs",      W::dcas,     [] (juce::Component* o) { openDcasWindow (o); },      heldIn (dcasWindow),     shownFrom (dcaSection) },
            { "user 1",    W::usr1,     [] (juce::Component* o) { openUserWindow (o, 0); },   heldIn (userWindows[0]), shownFrom (userSections[0]) },
            { "user 2",    W::usr2,     [] (juce::Component* o) { openUserWindow (o, 1); },   heldIn (userWindows[1]), shownFrom (userSections[1]) },
            { "DCA spill", W::dcaspill, [] (juce::Component* o) { openDcaSpillWindow (o); },  heldIn (dcaSpillWindow), shownFrom (dcaSpillSection) },
        };

        return windows;
    }

    const Window& windowOf (WindowKey key)
    {
        for (auto& w : allWindows())
            if (w.key == key)
                return w;

        // A key missing from the table falls back to the first entry, the setup window.
        return allWindows().front();
    }

    /** The program as it runs, with the shell's window functions installed and an
        application-data folder of this test's own. */
    class ToolWindowsWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // An empty juce::File means the temporary folder was not made, and SetUp stops there.
            // Overriding the user folder keeps this test's saved window entries in a folder of its
            // own.
            ASSERT_NE (folder, juce::File());
            AppDataFolder::overrideUserFolder (folder);
            installToolWindowFunctions (true);
        }

        void TearDown() override
        {
            // The program is shut down while the window functions and folder override are still
            // installed; only then are they removed.
            shutDownProgram (window);
            installToolWindowFunctions (false);
            AppDataFolder::overrideUserFolder ({});
        }

        MainContentComponent& start()
        {
            // Building the main window starts the whole program; the first turn of the message
            // loop lets its posted work finish before the test touches it.
            window = std::make_unique<ToolWindowsMainWindow> (juce::StringArray());
            EXPECT_TRUE (toolWindowsFinishFirstTurn());
            return window->getMainContent();
        }

        void restart()
        {
            // Shuts down and starts again, so the new program reads the window entries stored on
            // the way out.
            shutDownProgram (window);
            start();
        }

        juce::Component* owner() const { return &window->getMainContent(); }

        // Declared before folder, because folder is initialised from it and members are
        // initialised in declaration order.
        TemporaryFolder temporary { "toolwin" };
        const juce::File folder = temporary.get();
        ScriptedDialogs dialogs;
        std::unique_ptr<ToolWindowsMainWindow> window;
    };

    /** Where the framework centres a window of this size on the display. */
    juce::Rectangle<int> centredAt (int width, int height)
    {
        // For a 600 by 416 window in a user area centred at (960, 540), the result is at (660,
        // 332).
        const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        return { area.getCentreX() - width / 2, area.getCentreY() - height / 2, width, height };
    }
}

//==============================================================================
TEST (ToolWindowKeys, OnlyAPlainEscapeCloses)
{
    using juce::ModifierKeys;

    const struct { juce::KeyPress key; bool closes; } cases[] =
    {
        { juce::KeyPress (juce::KeyPress::escapeKey), true },
        { juce::KeyPress (juce::KeyPress::escapeKey, ModifierKeys::shiftModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::escapeKey, ModifierKeys::ctrlModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::escapeKey, ModifierKeys::altModifier, 0), false },
        { juce::KeyPress (juce::KeyPress::escapeKey, ModifierKeys::commandModifier, 0), false },
        { juce::KeyPress ('q'), false },
    };

    // Only Escape without modifiers closes; Shift, Ctrl, Alt and Command variants and other keys
    // do not.
    for (auto& c : cases)
        EXPECT_EQ (isPlainEscape (c.key), c.closes) << c.key.getTextDescription();
}

TEST_F (ToolWindowsWindowTest, EscapeWithAModifierKeepsEveryWindowAndAPlainOneClosesItKeepingItsContent)
{
    start();
    const juce::ModifierKeys::Flags modifiers[] = { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier,
                                                     juce::ModifierKeys::altModifier };

    for (auto& w : allWindows())
    {
        SCOPED_TRACE (w.name);
        // Per window: open it, check its content and open flag, send modified Escapes that must
        // not close it, try a plain key, then send a plain Escape that must close it and clear the
        // flag.
        w.open (owner());
        ASSERT_NE (w.window(), nullptr);
        EXPECT_EQ (openFlagOf (w.key), 1);

        auto* content = w.content();
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (w.window()->getContentComponent(), content);
        EXPECT_TRUE (w.window()->isVisible());

        for (auto modifier : modifiers)
        {
            // Pressed on the content component; the window must still exist after each modified
            // Escape.
            gestures::pressKey (*content, juce::KeyPress (juce::KeyPress::escapeKey, modifier, 0));
            ASSERT_NE (w.window(), nullptr) << modifier;
        }

        // Other keys: the setup, In/Out and snapshots windows consume them, the others leave
        // them to the main window's keys.
        const bool takesEveryKey = w.key == W::setup || w.key == W::rout || w.key == W::snap;
        // keyPressed reports whether the window consumed the key: true only for setup, In/Out and
        // snapshots.
        EXPECT_EQ (w.window()->keyPressed (juce::KeyPress ('q')), takesEveryKey);

        // The plain Escape is reported as handled, after which the holder is null and the flag is
        // 0.
        EXPECT_TRUE (gestures::pressKey (*content, juce::KeyPress (juce::KeyPress::escapeKey)));
        EXPECT_EQ (w.window(), nullptr);
        EXPECT_EQ (openFlagOf (w.key), 0);

        // The content stays with its holder, off any window, for the next opening.
        EXPECT_EQ (w.content(), content);
        EXPECT_EQ (content->getParentComponent(), nullptr);
    }
}

TEST_F (ToolWindowsWindowTest, ASavedPlaceOfTenCharactersCentresTheWindowAndOneOfElevenPlacesIt)
{
    start();

    // The state text is x y width height. "1 2 500 50" has ten characters and the window is
    // centred; "1 2 500 500" has eleven and the window goes to (1, 2).
    const struct { WindowKey key; const char* state; juce::Rectangle<int> expected; } cases[] =
    {
        // Fixed windows take their own size at the saved place.
        { W::setup,    "1 2 500 50",  centredAt (600, 416) },
        { W::setup,    "1 2 500 500", { 1, 2, 600, 416 } },
        { W::rout,     "3 4 500 500", { 3, 4, 880, 558 } },
        { W::meter,    "5 6 500 500", { 5, 6, 128, 270 } },
        // The RTA window keeps the size its user gave it.
        { W::rta,      "7 8 700 300", { 7, 8, 700, 300 } },
        // The buses and DCA windows take their panel's size (with the frame and title bar).
        { W::buses,    "1 2 500 50",  centredAt (351 + 2, 467 + 26 + 2) },
        { W::buses,    "1 2 500 500", { 1, 2, 351 + 2, 467 + 26 + 2 } },
        { W::dcas,     "1 2 500 500", { 1, 2, 192 + 2, 374 + 26 + 2 } },
        // The user layers keep their saved size; an empty layer starts in mixer view.
        { W::usr1,     "1 2 500 50",  centredAt (128 + 2, 690 + 26 + 2) },
        { W::usr1,     "1 2 500 500", { 1, 2, 500, 500 } },
    };

    for (auto& c : cases)
    {
        const auto& w = windowOf (c.key);
        SCOPED_TRACE (std::string (w.name) + " '" + c.state + "'");

        // Stored before opening, since the opening reads the saved place.
        storeState (c.key, c.state);
        w.open (owner());
        ASSERT_NE (w.window(), nullptr);
        EXPECT_EQ (w.window()->getBounds(), c.expected);
        // A title bar of 26 for every window, matching the + 26 in the expected heights of the
        // strip windows.
        EXPECT_EQ (w.window()->getTitleBarHeight(), 26);

        // The close stores the place the window has now (the framework may add the frame the
        // window manager gave it).
        w.window()->closeButtonPressed();
        // The stored text may carry a " frame" suffix, so only the part before it is compared with
        // Rectangle::toString, which is "x y width height".
        const juce::String stored (entryOf (c.key).state->getString());
        EXPECT_EQ (stored.upToFirstOccurrenceOf (" frame", false, false), c.expected.toString());
    }
}

TEST_F (ToolWindowsWindowTest, ARestartWithRestoreOnReopensAllButTheSnapshotsRecorderAndDcaSpillWindows)
{
    // With restore on, every window except snapshots, recorder and DCA spill reopens; with it off,
    // none does.
    const struct { bool restore; std::vector<WindowKey> reopened; } cases[] =
    {
        { true,  { W::setup, W::rout, W::rta, W::meter, W::buses, W::dcas, W::usr1, W::usr2 } },
        { false, {} },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.restore);
        start();
        // Set after start, so it governs the shutdown and restart that follow.
        mixerTree->localPrefs->winrestore->setIndex (c.restore ? 1 : 0);

        for (auto& w : allWindows())
            w.open (owner());

        // The close button's way out: every window stores its place and stays marked open.
        restart();

        for (auto& w : allWindows())
        {
            const bool reopened = std::find (c.reopened.begin(), c.reopened.end(), w.key) != c.reopened.end();
            EXPECT_EQ (w.window() != nullptr, reopened) << w.name;
            // The DCA spill window is not reopened, but with restore on its flag stays 1; every
            // other window's flag matches whether it reopened.
            EXPECT_EQ (openFlagOf (w.key), reopened || (c.restore && w.key == W::dcaspill) ? 1 : 0) << w.name;
        }

        // Each case ends with a shutdown so the next start builds a fresh program; TearDown
        // handles whatever is left.
        shutDownProgram (window);
    }
}

TEST_F (ToolWindowsWindowTest, APinnedWindowStaysPinnedAfterItsClose)
{
    start();
    auto& pin = *mixerTree->localPrefs->winontop[4];   // the buses window's
    EXPECT_EQ (pin.getIndex(), 0);

    openBusesWindow (owner());
    ASSERT_NE (busesWindow, nullptr);
    EXPECT_FALSE (busesWindow->isAlwaysOnTop());

    // The maximise button serves as the pin switch: a click sets the flag to 1, makes the window
    // always on top and turns the button's toggle on.
    gestures::click (*busesWindow->getMaximiseButton());
    EXPECT_EQ (pin.getIndex(), 1);
    EXPECT_TRUE (busesWindow->isAlwaysOnTop());
    EXPECT_TRUE (busesWindow->getMaximiseButton()->getToggleState());

    // The close button resets the holder but leaves the pin flag set, so the next opening is
    // pinned again.
    gestures::click (*busesWindow->getCloseButton());
    EXPECT_EQ (busesWindow, nullptr);
    EXPECT_EQ (pin.getIndex(), 1);

    openBusesWindow (owner());
    ASSERT_NE (busesWindow, nullptr);
    EXPECT_TRUE (busesWindow->isAlwaysOnTop());
    EXPECT_TRUE (busesWindow->getMaximiseButton()->getToggleState());

    // Unpinned, the switch clears; the setup window has no pin at all.
    gestures::click (*busesWindow->getMaximiseButton());
    EXPECT_EQ (pin.getIndex(), 0);
    EXPECT_FALSE (busesWindow->isAlwaysOnTop());

    showSetupWindow (true);
    // The setup window has no maximise button, hence no pin.
    EXPECT_EQ (setupWindow->getMaximiseButton(), nullptr);
}

TEST_F (ToolWindowsWindowTest, ReopeningTheBusesWindowReplacesItsPanelAndReappliesTheSavedPlace)
{
    auto& content = start();
    std::vector<juce::Component*> fedViews;
    // Records each view fed under the receiver name BusSection, to show which panel receives
    // changes.
    content.setChangeObserver ([&] (const char* receiver, juce::Component& view, const ChangeEntry&)
    {
        if (std::string (receiver) == "BusSection")
            fedViews.push_back (&view);
    });

    openBusesWindow (owner());
    ASSERT_NE (busSection, nullptr);
    // A SafePointer becomes null once its component is deleted, which reveals when the old panel
    // goes.
    juce::Component::SafePointer<juce::Component> first (busSection.get());
    busesWindow->setTopLeftPosition (40, 50);
    busesWindow->closeButtonPressed();
    EXPECT_NE (first, nullptr);     // kept until the next opening

    openBusesWindow (owner());
    const auto placed = busesWindow->getBounds();
    // Moved while open and never closed, so this place is not stored; the reopening below must use
    // (40, 50) from the earlier close.
    busesWindow->setTopLeftPosition (300, 300);

    // Open again while open: a new panel, the old one gone, the place of the last close.
    openBusesWindow (owner());
    EXPECT_EQ (first, nullptr);
    ASSERT_NE (busSection, nullptr);
    EXPECT_EQ (busesWindow->getContentComponent(), busSection.get());
    EXPECT_EQ (busesWindow->getBounds(), placed);
    EXPECT_EQ (placed.getPosition(), juce::Point<int> (40, 50));

    // Changes reach the new panel only, and the window draws it.
    fedViews.clear();
    mixerTree->localPrefs->busnames->toggle();
    // Changes reach the panel through the message loop, so it is pumped until the observer has
    // seen one.
    ASSERT_TRUE (pumpUntil ([&] { return ! fedViews.empty(); }));
    EXPECT_EQ (fedViews.back(), busSection.get());
    // A non-null snapshot shows the window can paint its new panel.
    EXPECT_FALSE (busesWindow->createComponentSnapshot (busesWindow->getLocalBounds()).isNull());
    content.setChangeObserver ({});
}

TEST_F (ToolWindowsWindowTest, ResizingAStripWindowKeepsItsRightEdge)
{
    start();

    for (int layer : { 0, 2 })
    {
        SCOPED_TRACE (layer);
        // Layer 0 uses the first user window, layer 2 the DCA spill window.
        auto& w = windowOf (layer == 0 ? W::usr1 : W::dcaspill);
        w.open (owner());
        ASSERT_NE (w.window(), nullptr);
        const int rightEdge = w.window()->getRight();

        // The panel grew to four strips: a user layer of four, or a spilled DCA of three members.
        auto* panel = dynamic_cast<UserSection*> (w.content());
        ASSERT_NE (panel, nullptr);
        auto& prefs = *mixerTree->localPrefs;

        if (layer == 0)
        {
            // Fills four slots with channels 0–3 and sets the count to 4, so the user layer shows
            // four strips.
            for (int slot = 0; slot < 4; ++slot)
                prefs.userChannels[0]->channels[slot]->setIndex (slot);

            prefs.userChannels[0]->count->setIndex (4);
        }
        else
        {
            // Puts channels 1–3 in the active DCA by setting its bit; with activedca at index 2
            // the mask is 1 << 2 = 4.
            for (int c : { 1, 2, 3 })
                mixerTree->channels[c]->grp->dca->setIndex (1 << prefs.activedca->getIndex());
        }

        panel->rebuild();
        panel->resized();
        // 4 * 47 + 48 = 236.
        constexpr int grown = 4 * 47 + 48;
        ASSERT_EQ (panel->getWidth(), grown);

        if (layer == 0)
            resizeUserWindow ((float) panel->getWidth(), 0);
        else
            resizeDcaSpillWindow ((float) panel->getWidth());

        // The window ends up 2 wider than its panel, 238, with its right edge unchanged, so it
        // grew leftwards.
        EXPECT_EQ (w.window()->getWidth(), grown + 2);
        EXPECT_EQ (w.window()->getRight(), rightEdge);
        EXPECT_EQ (panel->getWidth(), grown);

        // A refit keeps the width the layer was given last.
        refitToolWindows();
        EXPECT_EQ (w.window()->getWidth(), grown + 2);
        EXPECT_EQ (w.window()->getRight(), rightEdge);
    }
}

TEST_F (ToolWindowsWindowTest, TheSpillWindowTakesTheWidthOfItsWidestDca)
{
    start();
    auto& prefs = *mixerTree->localPrefs;

    // Five members; the width below expects six strips, 6 * 47 + 48 = 330, and a window of 332.
    for (int c : { 1, 2, 3, 4, 5 })
        mixerTree->channels[c]->grp->dca->setIndex (1 << prefs.activedca->getIndex());

    openDcaSpillWindow (owner());
    ASSERT_NE (dcaSpillSection, nullptr);
    constexpr int width = 6 * 47 + 48;
    EXPECT_EQ (dcaSpillSection->getWidth(), width);
    // The window's resize arrives through the message loop, so the loop is pumped until it shows.
    EXPECT_TRUE (pumpUntil ([] { return dcaSpillWindow != nullptr && dcaSpillWindow->getWidth() == width + 2; }));
    EXPECT_EQ (dcaSpillSection->getWidth(), width);

    // A member more, while the window is open: the row and the window grow by one strip.
    mixerTree->channels[9]->grp->dca->setIndex (1 << prefs.activedca->getIndex());
    // 330 + 47 + 2 = 379, and the row now has seven slots.
    EXPECT_TRUE (pumpUntil ([] { return dcaSpillWindow->getWidth() == width + 47 + 2; }));
    EXPECT_EQ (dcaSpillSection->getSlotCount(), 7);
}

TEST_F (ToolWindowsWindowTest, RefittingTheStripWindowsKeepsTheFrameAroundTheirPanels)
{
    start();

    for (auto key : { W::buses, W::dcas, W::dcaspill })
    {
        const auto& w = windowOf (key);
        SCOPED_TRACE (w.name);
        w.open (owner());
        // The panel's bottom-right corner captures both its size and its offset inside the window.
        const auto panelSize = w.content()->getBounds().getBottomRight();
        const auto windowSize = w.window()->getBounds();

        // A refit after each change of scale or compact view: neither window nor panel shrinks.
        for (int i = 0; i < 3; ++i)
            refitToolWindows();

        EXPECT_EQ (w.window()->getBounds(), windowSize);
        EXPECT_EQ (w.content()->getBounds().getBottomRight(), panelSize);
        EXPECT_EQ (w.window()->getWidth(), w.content()->getWidth() + 2);
    }
}

TEST_F (ToolWindowsWindowTest, CompactViewsSizeTheSnapshotsAndRecorderWindows)
{
    start();
    auto& prefs = *mixerTree->localPrefs;
    // Compact view is on before the first opening, so the window opens at the compact 380 by 348.
    prefs.snapcompact->setIndex (1);

    showSceneWindow (true);
    EXPECT_EQ (sceneWindow->getBounds().getWidth(), 380);
    EXPECT_EQ (sceneWindow->getBounds().getHeight(), 348);
    sceneWindow->closeButtonPressed();

    // A saved place keeps its size while compact; a refit gives the compact size.
    storeState (W::snap, "10 20 500 400");
    showSceneWindow (true);
    EXPECT_EQ (sceneWindow->getBounds(), juce::Rectangle<int> (10, 20, 500, 400));
    refitToolWindows();
    // The refit applies the compact size at the saved place.
    EXPECT_EQ (sceneWindow->getBounds(), juce::Rectangle<int> (10, 20, 380, 348));

    prefs.snapcompact->setIndex (0);
    refitToolWindows();
    // With compact off, the refit gives the full 720 by 564 at the same place.
    EXPECT_EQ (sceneWindow->getBounds(), juce::Rectangle<int> (10, 20, 720, 564));
}

TEST_F (ToolWindowsWindowTest, TheRtaCompactViewKeepsItsSizeBetweenSwitches)
{
    start();
    auto& compact = *mixerTree->localPrefs->rtacompact;
    openRtaWindow();
    // The full view opens 780 wide.
    EXPECT_EQ (rtaWindow->getBounds().getWidth(), 780);

    compact.setIndex (1);
    toggleRtaCompact();
    rtaWindow->setSize (400, 150);      // allowed while compact

    compact.setIndex (0);
    toggleRtaCompact();
    // Switching back to full view restores 780 by 424, and getRtaCompactSize keeps 400 by 150 for
    // the next switch.
    EXPECT_EQ (rtaWindow->getWidth(), 780);
    EXPECT_EQ (rtaWindow->getHeight(), 424);
    EXPECT_EQ (getRtaCompactSize(), juce::Point<int> (400, 150));

    compact.setIndex (1);
    toggleRtaCompact();
    EXPECT_EQ (rtaWindow->getWidth(), 400);
    EXPECT_EQ (rtaWindow->getHeight(), 150);
}

TEST_F (ToolWindowsWindowTest, ClosedWindowsAndHigherLayersAreLeftAlone)
{
    start();

    // Hiding a window that is not open leaves it closed and its flag at 0.
    showSetupWindow (false);
    EXPECT_EQ (setupWindow, nullptr);
    EXPECT_EQ (openFlagOf (W::setup), 0);

    // openUserWindow with layer 2 opens nothing: no DCA spill window appears and user section 0 is
    // not built.
    openUserWindow (owner(), 2);
    EXPECT_EQ (dcaSpillWindow, nullptr);
    EXPECT_EQ (userSections[0], nullptr);
    EXPECT_FALSE (windowFunctions().isWindowOpen (W::dcaspill));

    showSetupWindow (true);
    EXPECT_TRUE (windowFunctions().isWindowOpen (W::setup));
    showSetupWindow (false);
    EXPECT_FALSE (windowFunctions().isWindowOpen (W::setup));
}

TEST_F (ToolWindowsWindowTest, ClosingOneWindowByItsKeyActsAsItsCloseButton)
{
    start();

    for (auto& w : allWindows())
    {
        SCOPED_TRACE (w.name);
        w.open (owner());
        ASSERT_TRUE (windowFunctions().isWindowOpen (w.key));

        // closeToolWindow acts as the close button: the holder becomes null and the flag becomes
        // 0.
        windowFunctions().closeToolWindow (w.key);
        EXPECT_EQ (w.window(), nullptr);
        EXPECT_FALSE (windowFunctions().isWindowOpen (w.key));
        EXPECT_EQ (openFlagOf (w.key), 0);

        windowFunctions().closeToolWindow (w.key);   // already closed: nothing happens
        EXPECT_EQ (w.window(), nullptr);
    }
}

TEST_F (ToolWindowsWindowTest, ClosingAndForgettingClearsEveryFlagAndPlace)
{
    start();

    for (auto& w : allWindows())
        w.open (owner());

    // With true, every window closes and each entry is also forgotten: flags go to 0 and saved
    // places to empty text.
    closeToolWindows (true);

    for (auto& w : allWindows())
        EXPECT_EQ (w.window(), nullptr) << w.name;

    for (auto* entry : mixerTree->localPrefs->windows)
    {
        EXPECT_EQ (entry->actpage->getIndex(), 0);
        EXPECT_STREQ (entry->state->getString(), "");
    }
}

TEST_F (ToolWindowsWindowTest, RebuildingTheRoutingPagesClosesTheWindowsThatShowThem)
{
    start();
    showRoutingWindow (true);
    showSceneWindow (true);
    showSetupWindow (true);
    // Keeps a SafePointer to the routing panel to show that the rebuild deletes it.
    juce::Component::SafePointer<juce::Component> oldModule (routingModule.get());

    // The rebuild closes the In/Out and snapshots windows, leaves setup open and builds a new
    // routing module, which the next opening shows.
    rebuildRoutingPages();

    EXPECT_EQ (routingWindow, nullptr);
    EXPECT_EQ (sceneWindow, nullptr);
    EXPECT_NE (setupWindow, nullptr);
    EXPECT_EQ (oldModule, nullptr);
    ASSERT_NE (routingModule, nullptr);

    showRoutingWindow (true);
    EXPECT_EQ (routingWindow->getContentComponent(), routingModule.get());
}
