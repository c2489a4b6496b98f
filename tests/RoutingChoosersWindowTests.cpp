/*
 * Puts the routing call-outs on the desktop and drives them through the real page and module. A
 * `ControlHarness` hosts the component and its parameters, a click opens a call-out, and
 * `pumpUntil` runs the message loop until `findOpen` sees it. Each step dismisses its call-out
 * before the next one starts, so a lookup never finds a leftover. `ScriptedDialogs` answers the
 * file chooser, so the preset load runs without a real box.
 */
#include "app/RoutingModule.h"
#include "views/Routing.h"
#include "views/routing/RoutingPresetSelect.h"
#include "views/routing/TapSelector.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/CallOuts.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using callouts::findOpen;
using callouts::dismiss;

namespace
{
    // Pixel size of one grid cell. A cell's centre is `n * cell + 10.5`.
    constexpr int cell = 21;
}

// Suites ending in "WindowTest" put top-level windows on the desktop: here the call-outs.
TEST (RoutingChoosersWindowTest, ARightOrCtrlClickOnAnOutputRowOpensItsTapChooserWhichSetsAndCloses)
{
    ControlHarness bench (880, 522);
    Routing page (4);
    bench.place (page, { 0, 0, 880, 522 });
    auto& grid = page.getGrid();
    auto& source = *bench.param ("/routing/aux/02/src");
    auto& tap = *bench.param ("/routing/aux/02/pos");
    source.setIndex (1);
    tap.setIndex (9);
    // Drains the changes posted by the setup above, so they do not mix with what the clicks post.
    bench.takePosted();

    // x = 5 * 21 + 10.5 = 115.5 is column 5. y = 3 * 21 + 10.5 = 73.5 lies in row 1, below the two
    // header lines (42 px).
    const juce::Point<float> rowOneColumnFive { 5.0f * cell + 10.5f, 3.0f * cell + 10.5f };

    for (const auto mods : { gestures::rightButton(), gestures::leftButton (juce::ModifierKeys::ctrlModifier) })
    {
        gestures::click (grid, rowOneColumnFive, mods);
        ASSERT_TRUE (pumpUntil ([] { return findOpen<TapSelector>() != nullptr; }));

        auto& chooser = *findOpen<TapSelector>();
        EXPECT_EQ (&chooser.getTap(), &tap);
        EXPECT_EQ (chooser.getCurrentTap(), 9);
        EXPECT_EQ (source.getIndex(), 1);    // the source stays
        // Closed inside the loop so that the next modifier's `findOpen` cannot return this round's
        // call-out.
        dismiss<TapSelector>();
    }

    // Choosing "Post EQ" sets tap 6 and closes the call-out.
    gestures::click (grid, rowOneColumnFive, gestures::rightButton());
    ASSERT_TRUE (pumpUntil ([] { return findOpen<TapSelector>() != nullptr; }));
    gestures::click (findOpen<TapSelector>()->getTapButton (6));
    EXPECT_EQ (tap.getIndex(), 6);
    EXPECT_TRUE (pumpUntil ([] { return findOpen<TapSelector>() == nullptr; }));

    // The editor's own taps of the input page have no chooser: the click patches instead.
    Routing inputs (0);
    // The input page binds its rows to `insrc` with the editor's fixed tap. The same right-click
    // therefore stores column 5 as the source.
    bench.place (inputs, { 0, 0, 880, 522 });
    auto& insrc = *bench.param ("/ch/02/config/insrc");
    insrc.setIndex (0);
    gestures::click (inputs.getGrid(), rowOneColumnFive, gestures::rightButton());
    EXPECT_EQ (insrc.getIndex(), 5);
    // Lets any call-out that opens late appear before checking that none did.
    gestures::settle();
    EXPECT_EQ (findOpen<TapSelector>(), nullptr);
}

TEST (RoutingChoosersWindowTest, ThePresetButtonOpensThePanelWhoseLoadAsksForARoutingScene)
{
    ControlHarness bench (900, 600);
    ScriptedDialogs answers;
    RoutingModule module;
    bench.place (module, { 0, 0, 880, 558 });
    auto& routing = *bench.local().routing;

    // All flags are cleared and only section 2 is set, so the panel must show exactly that one
    // tick.
    for (auto* flag : routing.recalscope)
        flag->setIndex (0);

    routing.recalscope[2]->setIndex (1);
    bench.takePosted();

    gestures::click (module.presetButtonForTest());
    ASSERT_TRUE (pumpUntil ([] { return findOpen<RoutingPresetSelect>() != nullptr; }));

    auto& panel = *findOpen<RoutingPresetSelect>();
    EXPECT_EQ (panel.getWidth(), RoutingPresetSelect::panelWidth);
    EXPECT_EQ (panel.getHeight(), RoutingPresetSelect::panelHeight);
    EXPECT_TRUE (panel.getSectionBox (2).getToggleState());
    EXPECT_FALSE (panel.getSectionBox (0).getToggleState());

    // A cancelled file chooser loads nothing.
    answers.scriptFiles ({ std::nullopt });
    gestures::click (panel.getLoadButton());

    const auto requests = answers.getFileRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Please select routing (scene) file...");
    EXPECT_EQ (requests[0].pattern, "*.scn");
    EXPECT_EQ (requests[0].mode, FileRequest::Mode::open);
    EXPECT_TRUE (bench.takePosted().empty());
    EXPECT_TRUE (answers.getShown().empty());

    // Closed here so the panel does not outlive the module it belongs to.
    dismiss<RoutingPresetSelect>();
}
