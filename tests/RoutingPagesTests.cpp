/*
 * Checks the six routing pages (kinds 0-5) and their parts. It covers grid sizes and captions per
 * model class, row bindings, sideways scrolling, preset buttons with their optional confirmation,
 * the default tap box, the tap legend, the `TapSelector` call-out and the `RoutingPresetSelect`
 * panel. The fixture sets the global `currentModelClass` before each page is built and puts it
 * back in `TearDown`. Changes a page posts collect in the harness. `deliverPosted` hands them back
 * to the page, and the page's own controls update only on that step. `ScriptedDialogs` answers the
 * confirmation questions.
 */
#include "views/Routing.h"
#include "views/routing/RoutingPresetSelect.h"
#include "views/routing/RoutingTables.h"
#include "views/routing/TapSelector.h"

#include "controls/SignalTapMarker.h"
#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
    // The default page size. The page-level pixel positions below (viewport at x 74, y 2 or 28)
    // assume this size.
    constexpr int pageWidth = 880;
    constexpr int pageHeight = 522;
    constexpr int routingPagesCell = 21;

    // `pageFill` is what a ring's empty centre shows. `frameCyan` is the colour of the tap
    // chooser's frame.
    const juce::Colour pageFill (0xff111111), frameCyan (0xff42f2e8);

    /** The model class in use for the test's pages; put back afterwards. */
    class RoutingPagesTest : public ::testing::Test
    {
    protected:
        // `makePage` writes the global model class, so it is restored for later tests.
        void TearDown() override { currentModelClass = savedModelClass; }

        // The class is set before the page is built because its rows, columns and captions follow
        // it. Replacing `page` destroys the previous page.
        Routing& makePage (int kind, int modelClass = 0, int width = pageWidth)
        {
            currentModelClass = modelClass;
            page = std::make_unique<Routing> (kind);
            bench.place (*page, { 0, 0, width, pageHeight });
            return *page;
        }

        // Hands posted entries back to the page as returning updates.
        // `TheDefaultTapChooserFollowsItsChoice` shows that the combo box changes only here.
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                page->handleMessage (e);
        }

        // Sets `confirm[2]`, the flag the preset buttons consult before applying. It then drains
        // the post so a later check sees only the preset's changes.
        void setConfirm (bool on)
        {
            bench.mixer().localPrefs->confirm[2]->setIndex (on ? 1 : 0);
            bench.takePosted();
        }

        const int savedModelClass = currentModelClass.load();
        // Declared before `page`, so members are destroyed in reverse order: the page goes first,
        // while the harness and dialogs still exist.
        ControlHarness bench { pageWidth, pageHeight };
        ScriptedDialogs answers;
        std::unique_ptr<Routing> page;
    };
}

//==============================================================================
TEST_F (RoutingPagesTest, GridSizesAndCaptionsFollowTheKindAndTheModelClass)
{
    struct Case
    {
        int kind;
        int modelClass;
        int rows;
        int columns;
        const char* lastCaption;
        int checkedColumn;          // one more caption worth a look
        const char* checkedCaption;
    };

    // Example: class 3 trims the input page to 15 columns with "L" at column 12. Class 3 also
    // leaves the aux page 2 rows and 38 columns.
    const Case cases[] =
    {
        { 0, 0, 16, 19, "Off",       16, "17" },
        { 0, 1, 16, 19, "Off",       17, "18" },
        { 0, 2, 16, 19, "Off",       16, "L" },
        { 0, 3, 16, 15, "Off",       12, "L" },
        { 1, 0, 21, 18, "18",        0,  "01" },
        { 2, 0, 18, 38, "R",         26, "1" },
        { 3, 1, 16, 56, "18",        38, "01" },
        { 4, 0, 6,  56, "18",        18, "1L" },
        { 4, 2, 4,  38, "R",         32, "1" },
        { 4, 3, 2,  38, "R",         25, "4R" },
        { 5, 0, 2,  11, "USB 17/18", 1,  "Monitor" },
        { 5, 2, 2,  2,  "Monitor",   0,  "Main L/R" },
        { 5, 3, 2,  2,  "Monitor",   0,  "Main L/R" },
    };

    for (const auto& c : cases)
    {
        auto& p = makePage (c.kind, c.modelClass);
        const auto where = "kind " + std::to_string (c.kind) + ", model class " + std::to_string (c.modelClass);

        EXPECT_EQ (p.getRows(), c.rows) << where;
        EXPECT_EQ (p.getColumns(), c.columns) << where;
        EXPECT_EQ (p.getGrid().getRows(), c.rows) << where;
        EXPECT_EQ (p.getGrid().getColumns(), c.columns) << where;
        EXPECT_EQ (p.getGrid().getKind(), c.kind) << where;

        // Square cells of one row height, and the header lines above the rows.
        const int headerLines = c.kind == 5 ? 3 : 2;
        // For kind 2 with 38 columns and 18 rows, the grid is 38 * 21 + 1 = 799 wide and (18 + 2)
        // * 21 + 1 = 421 high.
        EXPECT_EQ (p.getGrid().getBounds(), juce::Rectangle<int> (0, 0, c.columns * routingPagesCell + 1, (c.rows + headerLines) * routingPagesCell + 1)) << where;

        // The table is indexed by column, so `columns - 1` is the last caption.
        const auto* captions = routingTables::columnCaptionsOf (c.kind, c.modelClass);
        ASSERT_NE (captions, nullptr) << where;
        EXPECT_STREQ (captions[c.columns - 1], c.lastCaption) << where;
        EXPECT_STREQ (captions[c.checkedColumn], c.checkedCaption) << where;
    }
}

TEST_F (RoutingPagesTest, RowCaptionsNameEveryRowOfEveryPage)
{
    struct Case
    {
        int kind;
        int row;
        const char* caption;
    };

    // The last row contains out-of-range rows, a missing kind and a negative row, all of which
    // must give an empty caption.
    const Case cases[] =
    {
        { 0, 0, "Channel 1" }, { 0, 15, "Channel 16" },
        { 1, 15, "Channel 16" }, { 1, 16, "Aux L/R" }, { 1, 17, "FX1 L/R" }, { 1, 20, "FX4 L/R" },
        { 2, 17, "USB 18" }, { 3, 15, "Braidlink 16" }, { 4, 5, "Aux 6" },
        { 5, 0, "Main" }, { 5, 1, "Phones" },
        { 1, 21, "" }, { 5, 2, "" }, { 6, 0, "" }, { 0, -1, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (routingTables::rowCaption (c.kind, c.row), juce::String (c.caption)) << c.kind << "/" << c.row;
}

TEST_F (RoutingPagesTest, RowCallbacksReachTheParametersOfEachPage)
{
    auto& routing = *bench.local().routing;

    struct Case
    {
        int kind;
        int row;
        Cparam* source;
        Cparam* tap;
    };

    // Input rows all share `intap` and return rows `usbtap`. Output rows have their own `pos`.
    // Return rows 16-20 map to the aux and FX returns rather than channels.
    const Case cases[] =
    {
        { 0, 0,  bench.param ("/ch/01/config/insrc"),  routing.intap },
        { 0, 15, bench.param ("/ch/16/config/insrc"),  routing.intap },
        { 1, 3,  bench.param ("/ch/04/config/rtnsrc"), routing.usbtap },
        { 1, 16, bench.param ("/rtn/aux/config/rtnsrc"), routing.usbtap },
        { 1, 20, bench.param ("/rtn/4/config/rtnsrc"), routing.usbtap },
        { 2, 0,  bench.param ("/routing/usb/01/src"),  bench.param ("/routing/usb/01/pos") },
        { 2, 17, bench.param ("/routing/usb/18/src"),  bench.param ("/routing/usb/18/pos") },
        { 3, 0,  bench.param ("/routing/vesta/01/src"), bench.param ("/routing/vesta/01/pos") },
        { 3, 15, bench.param ("/routing/vesta/16/src"), bench.param ("/routing/vesta/16/pos") },
        { 4, 0,  bench.param ("/routing/aux/01/src"),  bench.param ("/routing/aux/01/pos") },
        { 4, 5,  bench.param ("/routing/aux/06/src"),  bench.param ("/routing/aux/06/pos") },
        { 5, 0,  bench.param ("/routing/main/01/src"), routing.maintap },
        { 5, 1,  bench.param ("/routing/main/02/src"), routing.phontap },

        // Nothing outside the pages' rows.
        { 0, 16, nullptr, nullptr }, { 1, 21, nullptr, nullptr }, { 2, 18, nullptr, nullptr },
        { 4, 6,  nullptr, nullptr }, { 5, 2,  nullptr, nullptr }, { 6, 0,  nullptr, nullptr },
        { -1, 0, nullptr, nullptr }, { 3, -1, nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (routingTables::routingRowSource (c.kind, c.row), c.source) << c.kind << "/" << c.row;
        EXPECT_EQ (routingTables::routingRowTap (c.kind, c.row), c.tap) << c.kind << "/" << c.row;
    }

    // Only the outputs' own taps offer the eleven taps of the chooser.
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ (routingTables::routingRowTap (kind, 0)->getStepCount() == 11, kind >= 2 && kind <= 4) << kind;
}

TEST_F (RoutingPagesTest, AClickInTheGridPatchesThatRowsSource)
{
    auto& p = makePage (2);
    auto& grid = p.getGrid();
    auto* source = bench.param ("/routing/usb/03/src");

    // Row 2, column 20 ("2L", the second effect return's left side).
    gestures::click (grid, { 20.0f * routingPagesCell + 10.5f, (float) (2 * routingPagesCell + 2 * routingPagesCell) + 10.5f });
    // Column 20 is stored as index 20. The click's y of 4 cells (2 header lines plus 2 rows) hits
    // row 2, that is `usb/03`.
    EXPECT_EQ (source->getIndex(), 20);

    const auto posted = bench.takePosted();
    ASSERT_FALSE (posted.empty());
    // The first posted entry is the patched source itself.
    EXPECT_EQ (posted.front().data, source);

    // The returning entry repaints the page, which shows the marker in that column.
    for (const auto& e : posted)
        p.handleMessage (e);

    const auto image = PixelProbe::render (p);
    // The grid starts at 74, the viewport's x. Adding 20 cells and the marker's 4 px inset gives
    // its left edge.
    const int markerX = 74 + 20 * routingPagesCell + 4;
    // Adds the viewport's y of 28, 4 cells down and the marker's 4 + 7 offset, landing halfway
    // down the outline. A ring and a disc both cover that pixel, so it shows the tap colour either
    // way.
    const int markerY = 28 + 4 * routingPagesCell + 4 + 7;
    EXPECT_TRUE (PixelProbe::pixelNear (image, markerX, markerY, signalTapColour (bench.param ("/routing/usb/03/pos")->getIndex()), 40));
}

TEST_F (RoutingPagesTest, WideGridsScrollSidewaysInANarrowerPage)
{
    struct Case
    {
        int kind;
        int modelClass;
        int width;
        int viewportWidth;
        bool sideways;
    };

    // Case widths: when the grid fits, the viewport is `columns * 21 + 20`, which is 818 for 38
    // columns. Otherwise it is the page width minus 76, and the 56-column pages scroll sideways.
    const Case cases[] =
    {
        { 2, 0, pageWidth, 38 * routingPagesCell + 20, false },    // 818 fits
        { 3, 0, pageWidth, pageWidth - 76, true },     // 56 columns do not
        { 4, 0, pageWidth, pageWidth - 76, true },
        { 4, 2, pageWidth, 38 * routingPagesCell + 20, false },
        { 0, 0, 300,       300 - 76,       true },
    };

    for (const auto& c : cases)
    {
        auto& p = makePage (c.kind, c.modelClass, c.width);
        auto& viewport = p.getViewport();
        const auto where = "kind " + std::to_string (c.kind) + ", width " + std::to_string (c.width);
        const int headerLines = c.kind == 5 ? 3 : 2;

        // Pages 0 and 1 put the viewport at y 2, the others at 28. Its height is the grid's rows
        // plus header lines in cells, plus 20.
        EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (74, c.kind <= 1 ? 2 : 28, c.viewportWidth,
                                                               (p.getRows() + headerLines) * routingPagesCell + 20)) << where;
        EXPECT_EQ (viewport.getHorizontalScrollBar().isVisible(), c.sideways) << where;
        EXPECT_FALSE (viewport.getVerticalScrollBar().isVisible()) << where;

        // Every column can be brought into view, and every row is in view.
        auto& grid = p.getGrid();
        // Asks for a position past the end. The viewport clamps it, so the view's right edge must
        // meet the grid's right edge.
        viewport.setViewPosition (grid.getWidth(), 0);
        EXPECT_EQ (viewport.getViewPositionX() + viewport.getViewWidth(), grid.getWidth()) << where;
        EXPECT_GE (viewport.getViewHeight(), grid.getHeight()) << where;
    }
}

TEST_F (RoutingPagesTest, PresetButtonsAndTheTapChooserBelongToTheirPages)
{
    struct Case
    {
        int kind;
        const char* firstPreset;
        const char* lastPreset;
        bool tapChooser;
    };

    // Only kinds 1-3 have four preset buttons. Only kinds 2-4 have the default tap box.
    const Case cases[] =
    {
        { 0, nullptr, nullptr, false },
        { 1, "Off (Analog)", "USB 1-2 to Aux", false },
        { 2, "Chn 1-18", "Buses / FX", true },
        { 3, "Chn 1-16", "USB Return", true },
        { 4, nullptr, nullptr, true },
        { 5, nullptr, nullptr, false },
    };

    for (const auto& c : cases)
    {
        auto& p = makePage (c.kind);

        if (c.firstPreset == nullptr)
        {
            EXPECT_EQ (p.getPresetButtonCount(), 0) << c.kind;
        }
        else
        {
            ASSERT_EQ (p.getPresetButtonCount(), 4) << c.kind;
            EXPECT_EQ (p.getPresetButton (0).getButtonText(), c.firstPreset);
            EXPECT_EQ (p.getPresetButton (3).getButtonText(), c.lastPreset);

            // Four buttons, 100 wide at a 105 pitch from x 460, the last ending at 875.
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ (p.getPresetButton (k).getBounds(), juce::Rectangle<int> (pageWidth - 420 + 105 * k, 4, 100, 22));
        }

        ASSERT_EQ (p.getDefaultTapBox() != nullptr, c.tapChooser) << c.kind;

        if (c.tapChooser)
        {
            auto& box = *p.getDefaultTapBox();
            // Item 0 is "keep active tap" and items 1-11 are taps 0-10, so item 7 is tap 6, "Post
            // EQ".
            EXPECT_EQ (box.getNumItems(), 12);
            EXPECT_EQ (box.getItemText (0), "keep active tap");
            EXPECT_EQ (box.getItemText (7), "Post EQ");
            // The box sits below the grid: 4 extra lines on kind 2, 5 on kinds 3 and 4. For kind 3
            // that gives y = (16 + 5) * 21 + 6 = 447.
            EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (720, (p.getRows() + (c.kind == 2 ? 4 : 5)) * routingPagesCell + 6, 140, 22));
        }
    }
}

TEST_F (RoutingPagesTest, TheDefaultTapChooserFollowsItsChoice)
{
    auto& p = makePage (3);
    auto& box = *p.getDefaultTapBox();
    auto& choice = *bench.local().routing->routtapsel;
    // At index 0 here, so no default tap is chosen.
    EXPECT_EQ (box.getSelectedItemIndex(), 0);

    // A synchronous notification writes `routtapsel` at once.
    box.setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_EQ (choice.getIndex(), 5);

    // Set elsewhere (the module clears it on a tab change): the page shows it on the entry.
    choice.setIndex (0);
    // A change made outside the box is not shown until the posted entry comes back.
    EXPECT_EQ (box.getSelectedItemIndex(), 5);
    deliverPosted();
    EXPECT_EQ (box.getSelectedItemIndex(), 0);

    // A patch with a default tap chosen takes that tap too.
    choice.setIndex (5);
    // Column 3, row 0 (y under the two header lines), which is `vesta/01`. Choice 5 stands for tap
    // 4, so the click stores source 3 with tap 4.
    gestures::click (p.getGrid(), { 3.0f * routingPagesCell + 10.5f, 2.0f * routingPagesCell + 10.5f });
    EXPECT_EQ (bench.param ("/routing/vesta/01/src")->getIndex(), 3);
    EXPECT_EQ (bench.param ("/routing/vesta/01/pos")->getIndex(), 4);
}

TEST_F (RoutingPagesTest, TheTapLegendShowsOnlyOnPagesOfTheOutputsOwnTaps)
{
    for (int kind = 0; kind < 6; ++kind)
    {
        auto& p = makePage (kind);
        const auto image = PixelProbe::render (p);
        const int top = kind <= 1 ? 2 : 28;
        // The legend starts two lines below the rows. Kinds 3 and 4, whose 56 columns scroll
        // sideways here, place it 20 px lower.
        const int legendY = top + (p.getRows() + 2) * routingPagesCell + (kind == 3 || kind == 4 ? 20 : 0);
        const bool legend = kind >= 2 && kind <= 4;

        // The left edge of the first ring ("Analog") and the middle of the last disc's pair ("Pre
        // Fader + Mute", a filled circle).
        const auto ringEdge = image.getPixelAt (6, legendY + 5 + 7);
        const auto discCentre = image.getPixelAt (4 * 120 + 6 + 7, legendY + 23 + 7);

        if (legend)
        {
            EXPECT_TRUE (PixelProbe::near (ringEdge, signalTapColour (0), 40)) << kind;
            EXPECT_TRUE (PixelProbe::near (discCentre, signalTapColour (9), 3)) << kind;
        }
        else if (legendY + 30 < pageHeight)
        {
            EXPECT_FALSE (PixelProbe::near (ringEdge, signalTapColour (0), 40)) << kind;
            EXPECT_FALSE (PixelProbe::near (discCentre, signalTapColour (9), 40)) << kind;
        }
    }
}

TEST_F (RoutingPagesTest, APresetAppliesAtOnceOrAfterOk)
{
    struct Case
    {
        bool confirm;
        int answer;         // the button chosen when asked: 0 "Ok", 1 "Cancel", -1 closed
        bool applied;
    };

    // Without confirmation the preset applies without asking. With confirmation only "Ok" (0)
    // applies it, while "Cancel" (1) or a closed box (-1) leave it.
    const Case cases[] = { { false, 0, true }, { true, 0, true }, { true, 1, false }, { true, -1, false } };

    for (const auto& c : cases)
    {
        auto& p = makePage (2);
        auto* usb1 = bench.param ("/routing/usb/01/src");
        usb1->setIndex (30);
        setConfirm (c.confirm);
        // One scripted answer per case. It goes unused when no question is asked.
        answers.script ({ c.answer });

        // "Chn 1-18": the USB sends take channels 1-16 and the aux input.
        gestures::click (p.getPresetButton (0));

        const auto posted = bench.takePosted();
        // The preset gives `usb/01` source 0. Otherwise it keeps the 30 set above.
        EXPECT_EQ (usb1->getIndex(), c.applied ? 0 : 30) << c.confirm << "/" << c.answer;
        EXPECT_EQ (posted.empty(), ! c.applied) << c.confirm << "/" << c.answer;

        const auto asked = answers.getAsked();

        if (c.confirm)
        {
            ASSERT_EQ (asked.size(), 1u);
            EXPECT_EQ (asked[0].title, "Load routing preset? ");
            EXPECT_EQ (asked[0].text, "Chn 1-18");
            EXPECT_EQ (asked[0].buttons, juce::StringArray ({ "Ok", "Cancel" }));
        }
        else
        {
            EXPECT_TRUE (asked.empty());
        }
    }
}

//==============================================================================
TEST_F (RoutingPagesTest, TheTapChooserFramesTheCurrentTapAndSetsTheOneClicked)
{
    auto& pos = *bench.param ("/routing/aux/02/pos");
    pos.setIndex (9);
    bench.takePosted();

    // Built directly on `pos`, outside any page, and placed at its own size.
    TapSelector chooser (pos);
    bench.place (chooser, chooser.getBounds());
    // Rows of 21 px from y 4, with 130-wide buttons starting at x 4.
    EXPECT_EQ (chooser.getWidth(), 136);
    EXPECT_EQ (chooser.getHeight(), 236);
    EXPECT_EQ (chooser.getCurrentTap(), 9);

    for (int i = 0; i < TapSelector::tapCount; ++i)
    {
        EXPECT_EQ (chooser.getTapButton (i).getBounds(), juce::Rectangle<int> (4, 21 * i + 4, 130, 21));
        EXPECT_EQ (chooser.getTapButton (i).getName(), "tapBtn");
    }

    // The frame marks row 9 ("Pre Fader + Mute") and no other.
    const auto image = PixelProbe::render (chooser);
    // The frame's left and right sides at the vertical middle of row 9: y = 21 * 9 + 1 + 10 = 200.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 1, 21 * 9 + 1 + 10, frameCyan, 3));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 134, 21 * 9 + 1 + 10, frameCyan, 3));
    // No cyan in the left 3 px above row 9, so no earlier row is framed.
    EXPECT_EQ (PixelProbe::countNear (image, frameCyan, { 0, 0, 3, 21 * 9 }), 0);

    // Each row shows its tap's marker: a ring for a plain tap, a disc for "+ Mute".
    EXPECT_TRUE (PixelProbe::pixelNear (image, 4 + 7, 21 * 3 + 4 + 7, signalTapColour (3), 3));
    // Tap 6 is a ring: its centre shows the page fill, its left edge (next line) the tap colour.
    // The previous line probes tap 3's centre, which is filled.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 4 + 7, 21 * 6 + 4 + 7, pageFill, 3));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 4, 21 * 6 + 4 + 7, signalTapColour (6), 40));

    // "Post EQ" is tap 6.
    gestures::click (chooser.getTapButton (6));
    EXPECT_EQ (pos.getIndex(), 6);
    EXPECT_EQ (chooser.getCurrentTap(), 6);

    const auto posted = bench.takePosted();
    // One tap press posts one change, and it is for `pos`.
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].data, &pos);
}

//==============================================================================
TEST_F (RoutingPagesTest, ThePresetPanelLaysOutItsSectionsAndSelectsAll)
{
    int loads = 0;
    // The load callback only counts calls. The panel calls it only when a section is ticked.
    RoutingPresetSelect panel ([&] { ++loads; });
    bench.place (panel, { 0, 0, RoutingPresetSelect::panelWidth, RoutingPresetSelect::panelHeight });
    auto& routing = *bench.local().routing;

    EXPECT_EQ (panel.getLoadButton().getBounds(), juce::Rectangle<int> (2, 20, 96, 26));
    EXPECT_EQ (panel.getSelectAllButton().getBounds(), juce::Rectangle<int> (2, 180, 96, 22));

    const char* const captions[] = { "Input", "USB Returns", "USB Sends", "Braidlink", "Aux Out", "Main Out" };

    for (int k = 0; k < RoutingPresetSelect::sectionCount; ++k)
    {
        // Six tick boxes stacked 22 px apart from y 46, captioned in page order.
        EXPECT_EQ (panel.getSectionBox (k).getBounds(), juce::Rectangle<int> (6, 46 + 22 * k, 96, 26));
        EXPECT_EQ (panel.getSectionBox (k).getButtonText(), captions[k]);
    }

    // Nothing ticked: "Load" asks for no file.
    for (auto* flag : routing.recalscope)
        flag->setIndex (0);

    // With no section ticked, the load does not reach the callback.
    gestures::click (panel.getLoadButton());
    EXPECT_EQ (loads, 0);

    // A tick box sets its own section only.
    gestures::click (panel.getSectionBox (4));
    // Box 4 writes only `recalscope[4]`.
    EXPECT_EQ (routing.recalscope[4]->getIndex(), 1);
    EXPECT_EQ (routing.recalscope[3]->getIndex(), 0);
    EXPECT_TRUE (panel.getSectionBox (4).getToggleState());

    gestures::click (panel.getLoadButton());
    EXPECT_EQ (loads, 1);

    // "Select All" on ticks all six, off clears them.
    gestures::click (panel.getSelectAllButton());

    for (int k = 0; k < RoutingPresetSelect::sectionCount; ++k)
    {
        EXPECT_EQ (routing.recalscope[k]->getIndex(), 1) << k;
        EXPECT_TRUE (panel.getSectionBox (k).getToggleState()) << k;
    }

    gestures::click (panel.getSelectAllButton());

    for (int k = 0; k < RoutingPresetSelect::sectionCount; ++k)
    {
        EXPECT_EQ (routing.recalscope[k]->getIndex(), 0) << k;
        EXPECT_FALSE (panel.getSectionBox (k).getToggleState()) << k;
    }

    // With everything cleared again, the load stays at one call.
    gestures::click (panel.getLoadButton());
    EXPECT_EQ (loads, 1);
}
