#include "controls/xRouting.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/Pump.h"
#include "tests/support/SteppedClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
    constexpr int routingGridCell = 21;

    const juce::Colour routingGridBlack (0xff000000);

    /** The rows of the six routing pages as the pages bind them: inputs and returns by their
        config sources with the editor's fixed taps, outputs by their own source and tap. */
    Cparam* rowSource (int kind, int row)
    {
        auto& root = *mixerTree;

        switch (kind)
        {
            case 0: return root.channels[row]->config->insrc;
            case 1: return root.channels[row]->config->rtnsrc;
            case 2: return root.outputs[row + 24]->src;
            case 3: return root.outputs[row + 8]->src;
            case 4: return root.outputs[row + 2]->src;
            case 5: return root.outputs[row]->src;
            default: return nullptr;
        }
    }

    Cparam* rowTap (int kind, int row)
    {
        auto& routing = *localTree->routing;
        auto& root = *mixerTree;

        switch (kind)
        {
            case 0: return routing.intap;
            case 1: return routing.usbtap;
            case 2: return root.outputs[row + 24]->pos;
            case 3: return root.outputs[row + 8]->pos;
            case 4: return root.outputs[row + 2]->pos;
            case 5: return row == 0 ? routing.maintap : routing.phontap;
            default: return nullptr;
        }
    }

    /** Rows and columns of a page, as the routing pages size their grids. */
    struct PageShape
    {
        int rows;
        int columns;
    };

    PageShape shapeOf (int kind, int modelClass)
    {
        switch (kind)
        {
            case 0: return { 16, modelClass == 3 ? 15 : 19 };
            case 1: return { 21, 18 };
            case 2: return { 18, 38 };
            case 3: return { 16, 56 };
            case 4: return { modelClass < 2 ? 6 : modelClass == 2 ? 4 : 2, modelClass < 2 ? 56 : 38 };
            default: return { 2, modelClass < 2 ? 11 : 2 };
        }
    }

    struct ChooserCall
    {
        Cparam* tap;
        juce::Rectangle<int> area;
    };

    class RoutingGrid : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            static const bool built = [] { createTrees(); return true; }();
            (void) built;
        }

        void TearDown() override
        {
            currentModelClass = savedModelClass;
            localTree->routing->routtapsel->setIndex (0);
        }

        /** A page's grid at its own size, wired like the routing pages wire it. */
        xRouting& makeGrid (int kind, int modelClass)
        {
            currentModelClass = modelClass;
            const auto shape = shapeOf (kind, modelClass);
            grid = std::make_unique<xRouting> (kind, shape.rows, shape.columns, clock);
            grid->setRowHeight (routingGridCell);
            grid->setRowSourceCallback (rowSource);
            grid->setRowTapCallback (rowTap);
            grid->setTapChooserCallback ([this] (Cparam& tap, juce::Rectangle<int> area) { chooserCalls.push_back ({ &tap, area }); });
            grid->setBounds (0, 0, shape.columns * routingGridCell + 1, (shape.rows + headerLines (kind)) * routingGridCell + 1);
            return *grid;
        }

        static int headerLines (int kind) { return kind == 5 ? 3 : 2; }

        int header() const { return grid->getHeaderHeight(); }

        juce::Point<float> centreOf (int column, int row) const
        {
            return { (float) (column * routingGridCell) + 10.5f, (float) (header() + row * routingGridCell) + 10.5f };
        }

        juce::Image snapshot() { return grid->createComponentSnapshot (grid->getLocalBounds()); }

        /** The pixel on a marker's outline (its left edge, halfway down), which a ring and a
            disc both cover. */
        juce::Colour outlinePixel (const juce::Image& image, int column, int row) const
        {
            return image.getPixelAt (column * routingGridCell + 4, header() + row * routingGridCell + 4 + 7);
        }

        juce::Colour centrePixel (const juce::Image& image, int column, int row) const
        {
            return image.getPixelAt (column * routingGridCell + 4 + 7, header() + row * routingGridCell + 4 + 7);
        }

        /** The columns of a row whose cell shows a marker. */
        std::vector<int> markedColumns (const juce::Image& image, int row) const
        {
            std::vector<int> columns;

            for (int column = 0; column < grid->getColumns(); ++column)
                if (! coloursClose (outlinePixel (image, column, row), routingGridBlack, 40))
                    columns.push_back (column);

            return columns;
        }

        bool posted (const Cparam* param)
        {
            for (const auto& e : changes.take())
                if (e.kind == 'N' && e.data == param)
                    return true;

            return false;
        }

        const int savedModelClass = currentModelClass.load();
        SteppedClock clock;
        std::unique_ptr<xRouting> grid;
        std::vector<ChooserCall> chooserCalls;
        PostedChanges changes;
    };
}

// A click patches the column's source into the row; the stored value is the column except where
// a page's columns stand for other sources, and the marker comes back in the clicked column
// (both columns of a stereo pair).
TEST_F (RoutingGrid, ClickStoresTheColumnsSourceAndMarksIt)
{
    struct Case { int kind; int modelClass; int row; int column; int stored; std::vector<int> marked; };
    const Case cases[] = {
        { 0, 3, 3, 14, 18, { 14 } },        // "Off" of a class 3 input page
        { 0, 3, 3, 12, 16, { 12 } },        // "L"
        { 0, 3, 3, 11, 11, { 11 } },
        { 0, 1, 0, 18, 18, { 18 } },        // "Off" of a class 1 input page
        { 1, 0, 17, 7, 3, { 6, 7 } },       // a stereo return: one source per column pair
        { 1, 0, 16, 0, 0, { 0, 1 } },
        { 1, 0, 2, 7, 7, { 7 } },           // a mono return row
        { 2, 0, 5, 37, 37, { 37 } },
        { 4, 2, 3, 20, 20, { 20 } },
        { 5, 0, 1, 10, 10, { 10 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << c.kind << ", class " << c.modelClass << ", row " << c.row << ", column " << c.column);
        makeGrid (c.kind, c.modelClass);
        auto* source = rowSource (c.kind, c.row);
        source->setIndex (c.stored == 1 ? 2 : 1);
        changes.take();

        MouseGesture (*grid).click (centreOf (c.column, c.row));

        EXPECT_EQ (source->getIndex(), c.stored);
        EXPECT_TRUE (posted (source));
        EXPECT_EQ (markedColumns (snapshot(), c.row), c.marked);
        EXPECT_TRUE (chooserCalls.empty());
    }
}

// Sources a class 3 mixer lacks on its inputs (12-15) show in "Off"; its stereo pair sits two
// columns left of its source number.
TEST_F (RoutingGrid, StoredSourceShowsInItsColumn)
{
    struct Case { int kind; int modelClass; int row; int stored; std::vector<int> marked; };
    const Case cases[] = {
        { 0, 3, 4, 12, { 14 } },
        { 0, 3, 4, 13, { 14 } },
        { 0, 3, 4, 15, { 14 } },
        { 0, 3, 4, 17, { 13 } },
        { 0, 3, 4, 5, { 5 } },
        { 0, 2, 4, 13, { 13 } },
        { 1, 0, 20, 8, { 16, 17 } },
        { 3, 0, 15, 55, { 55 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << c.kind << ", class " << c.modelClass << ", stored " << c.stored);
        makeGrid (c.kind, c.modelClass);
        rowSource (c.kind, c.row)->setIndex (c.stored);

        EXPECT_EQ (markedColumns (snapshot(), c.row), c.marked);
    }
}

// The marker's colour follows the tap pair, its shape the mute: a disc for a "+ Mute" tap, a
// ring otherwise. Red and green are drawn lighter and darker.
TEST_F (RoutingGrid, MarkerColourAndShapeFollowTheTap)
{
    struct Case { int kind; int tap; juce::Colour colour; bool disc; };
    const Case cases[] = {
        { 2, 0, juce::Colour (236, 87, 88), false },
        { 2, 1, juce::Colour (236, 87, 88), true },
        { 2, 2, juce::Colour (42, 185, 36), false },
        { 2, 3, juce::Colour (42, 185, 36), true },
        { 2, 5, juce::Colour (0xfffcf300), true },
        { 2, 6, juce::Colour (0xff0060ff), false },
        { 2, 9, juce::Colour (0xffed27ac), true },
        { 2, 10, juce::Colour (0xff2de0e7), false },
        { 0, 12, juce::Colour (0xff42f2e8), false },
        { 0, 13, juce::Colour (0xff42f2e8), true },
        { 0, 15, juce::Colour (0xffa6f3f7), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << c.kind << ", tap " << c.tap);
        makeGrid (c.kind, 0);
        rowSource (c.kind, 1)->setIndex (4);
        auto* tap = rowTap (c.kind, 1);
        const int before = tap->getIndex();
        tap->setIndex (c.tap);

        // A ring covers its outline pixel fully and leaves its centre black; a disc fills its centre.
        const auto image = snapshot();
        const auto outline = outlinePixel (image, 4, 1);
        const auto centre = centrePixel (image, 4, 1);

        if (c.disc)
        {
            EXPECT_TRUE (coloursClose (centre, c.colour)) << centre.toDisplayString (true);
            EXPECT_FALSE (coloursClose (outline, routingGridBlack, 100)) << outline.toDisplayString (true);
        }
        else
        {
            EXPECT_TRUE (coloursClose (outline, c.colour)) << outline.toDisplayString (true);
            EXPECT_TRUE (coloursClose (centre, routingGridBlack)) << centre.toDisplayString (true);
        }

        tap->setIndex (before);
    }
}

// The header lies above the first row, including its second line just above row 0: a press
// there patches no row, opens nothing and starts no long press.
TEST_F (RoutingGrid, HeaderPressPatchesNothing)
{
    struct Case { int kind; float y; bool patchesRow0; };
    const Case cases[] = {
        { 2, 5.0f, false }, { 2, 30.0f, false }, { 2, 41.0f, false }, { 2, 41.9f, false },
        { 2, 42.0f, true },
        { 0, 35.0f, false }, { 0, 43.0f, true },
        { 5, 20.0f, false }, { 5, 62.5f, false }, { 5, 63.0f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << c.kind << ", y " << c.y);
        makeGrid (c.kind, 0);
        auto* source = rowSource (c.kind, 0);
        source->setIndex (0);
        changes.take();

        for (auto mods : { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                           juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier) })
        {
            MouseGesture gesture (*grid);
            gesture.press ({ 2.5f * routingGridCell, c.y }, mods);
            clock.advance (xRouting::longPressMs);
            gesture.release ({ 2.5f * routingGridCell, c.y });
        }

        if (c.patchesRow0)
        {
            EXPECT_EQ (source->getIndex(), 2);
        }
        else
        {
            EXPECT_EQ (source->getIndex(), 0);
            EXPECT_FALSE (posted (source));
            EXPECT_TRUE (chooserCalls.empty());
        }

        chooserCalls.clear();
    }
}

// The default tap ("routtapsel": 0 keeps the row's tap, 1-11 the taps 0-10) goes with every
// click on an output row; rows whose tap is the editor's own keep it.
TEST_F (RoutingGrid, DefaultTapGoesWithTheClick)
{
    struct Case { int kind; int defaultTap; int tapBefore; int tapAfter; };
    const Case cases[] = {
        { 2, 0, 7, 7 },
        { 2, 5, 7, 4 },
        { 2, 1, 7, 0 },
        { 2, 11, 7, 10 },
        { 4, 6, 0, 5 },
        { 0, 5, 12, 12 },
        { 5, 5, 13, 13 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << c.kind << ", routtapsel " << c.defaultTap);
        makeGrid (c.kind, 0);
        localTree->routing->routtapsel->setIndex (c.defaultTap);
        auto* tap = rowTap (c.kind, 1);
        const int saved = tap->getIndex();
        tap->setIndex (c.tapBefore);
        rowSource (c.kind, 1)->setIndex (0);

        MouseGesture (*grid).click (centreOf (1, 1));

        EXPECT_EQ (rowSource (c.kind, 1)->getIndex(), 1);
        EXPECT_EQ (tap->getIndex(), c.tapAfter);
        tap->setIndex (saved);
    }
}

// Ctrl or the right button opens the tap chooser of an output row at the click and leaves the
// source alone; on a row without the eleven taps they are a plain click.
TEST_F (RoutingGrid, CtrlOrRightClickOpensTheTapChooser)
{
    const auto ctrlLeft = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    struct Case { int kind; juce::ModifierKeys mods; bool opens; };
    const Case cases[] = {
        { 2, ctrlLeft, true },
        { 2, right, true },
        { 3, right, true },
        { 4, ctrlLeft, true },
        { 0, right, false },
        { 1, ctrlLeft, false },
        { 5, right, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << c.kind << ", mods " << c.mods.getRawFlags());
        makeGrid (c.kind, 0);
        grid->setTopLeftPosition (30, 40);
        const int row = 1;
        rowSource (c.kind, row)->setIndex (0);
        chooserCalls.clear();

        MouseGesture gesture (*grid);
        gesture.press (centreOf (5, row), c.mods);
        clock.advance (2 * xRouting::longPressMs);
        gesture.release (centreOf (5, row));

        if (c.opens)
        {
            ASSERT_EQ (chooserCalls.size(), 1u);
            EXPECT_EQ (chooserCalls[0].tap, rowTap (c.kind, row));
            const auto screenPoint = centreOf (5, row).roundToInt() + juce::Point<int> (30, 40);
            EXPECT_EQ (chooserCalls[0].area, juce::Rectangle<int> (screenPoint, screenPoint));
            EXPECT_EQ (rowSource (c.kind, row)->getIndex(), 0);
        }
        else
        {
            EXPECT_TRUE (chooserCalls.empty());
            EXPECT_EQ (rowSource (c.kind, row)->getIndex(), 5);
        }
    }
}

// A plain press held for 750 ms opens the chooser of the pressed row where the press was; the
// release or a move of 6 pixels (rounded distance) before then cancels it, 5 pixels do not.
TEST_F (RoutingGrid, LongPressOpensTheTapChooser)
{
    struct Case
    {
        const char* what;
        std::vector<juce::Point<float>> drags;   // offsets from the press point, in order
        int releaseAfterMs;                      // -1: held past the long press
        int kind;
        bool opens;
    };

    const Case cases[] = {
        { "held", {}, -1, 2, true },
        { "5 px right", { { 5.0f, 0.0f } }, -1, 2, true },
        { "3-4-5 diagonal", { { 3.0f, -4.0f } }, -1, 3, true },
        { "wandering within 5 px", { { 2.0f, 2.0f }, { -4.0f, 3.0f }, { 0.0f, -5.0f } }, -1, 2, true },
        { "6 px right", { { 6.0f, 0.0f } }, -1, 2, false },
        { "6 px up", { { 0.0f, -6.0f } }, -1, 2, false },
        { "4-4 diagonal rounds to 6", { { 4.0f, 4.0f } }, -1, 4, false },
        { "6 px and back", { { 6.0f, 0.0f }, { 0.0f, 0.0f } }, -1, 2, false },
        { "released at 749 ms", {}, 749, 2, false },
        { "row without the eleven taps", {}, -1, 0, false },
        { "main out row", {}, -1, 5, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        makeGrid (c.kind, 0);
        chooserCalls.clear();
        const int row = 1;
        const auto at = centreOf (3, row);

        MouseGesture gesture (*grid);
        gesture.press (at);

        for (auto offset : c.drags)
            gesture.drag (at + offset);

        if (c.releaseAfterMs >= 0)
        {
            clock.advance (c.releaseAfterMs);
            gesture.release (at);
            clock.advance (xRouting::longPressMs);
        }
        else
        {
            clock.advance (xRouting::longPressMs - 1);
            EXPECT_TRUE (chooserCalls.empty());
            clock.advance (1);
        }

        if (c.opens)
        {
            ASSERT_EQ (chooserCalls.size(), 1u);
            EXPECT_EQ (chooserCalls[0].tap, rowTap (c.kind, row));
            EXPECT_EQ (chooserCalls[0].area, juce::Rectangle<int> (at.roundToInt(), at.roundToInt()));

            // One hold opens one chooser.
            clock.advance (3 * xRouting::longPressMs);
            EXPECT_EQ (chooserCalls.size(), 1u);
            gesture.release (at);
        }
        else
        {
            EXPECT_TRUE (chooserCalls.empty());
            gesture.release (at);
        }

        // The press itself patched the row in every case.
        EXPECT_EQ (rowSource (c.kind, row)->getIndex(), 3);
    }
}

// In the program the long press runs on the framework's timers, which call back on the message
// loop; the hold opens the chooser once, and a release before then opens nothing.
TEST_F (RoutingGrid, LongPressOnTheFrameworksTimers)
{
    makeGrid (2, 0);
    xRouting framed (2, grid->getRows(), grid->getColumns());
    framed.setRowHeight (routingGridCell);
    framed.setRowSourceCallback (rowSource);
    framed.setRowTapCallback (rowTap);
    framed.setTapChooserCallback ([this] (Cparam& tap, juce::Rectangle<int> area) { chooserCalls.push_back ({ &tap, area }); });
    framed.setBounds (grid->getBounds());

    MouseGesture released (framed);
    released.press (centreOf (4, 2));
    released.release (centreOf (4, 2));

    MouseGesture held (framed);
    held.press (centreOf (6, 3));
    ASSERT_TRUE (pumpUntil ([this] { return ! chooserCalls.empty(); }));

    // Another round of the loop brings no second chooser and no late one from the first press.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (2 * xRouting::longPressMs);
    held.release (centreOf (6, 3));
    ASSERT_EQ (chooserCalls.size(), 1u);
    EXPECT_EQ (chooserCalls[0].tap, rowTap (2, 3));
}

// Hovering lights the cell's whole row and column with the grid colour at alpha 76 over black;
// their crossing gets it twice. In the header only the column lights; leaving clears both.
TEST_F (RoutingGrid, HoverLightsRowAndColumn)
{
    makeGrid (2, 0);
    for (int row = 0; row < grid->getRows(); ++row)
        rowSource (2, row)->setIndex (30);    // keep the markers out of the probed cells

    const juce::Colour once (38, 38, 38);
    const juce::Colour twice (65, 65, 65);
    auto probe = [this] (const juce::Image& image, int column, int row) { return centrePixel (image, column, row); };

    MouseGesture gesture (*grid);
    gesture.move (centreOf (3, 2));
    auto image = snapshot();

    EXPECT_TRUE (coloursClose (probe (image, 3, 2), twice, 4)) << probe (image, 3, 2).toDisplayString (true);
    EXPECT_TRUE (coloursClose (probe (image, 0, 2), once, 4)) << probe (image, 0, 2).toDisplayString (true);
    EXPECT_TRUE (coloursClose (probe (image, 37, 2), once, 4));
    EXPECT_TRUE (coloursClose (probe (image, 3, 0), once, 4));
    EXPECT_TRUE (coloursClose (probe (image, 3, 17), once, 4));
    EXPECT_TRUE (coloursClose (probe (image, 4, 3), routingGridBlack, 4));
    EXPECT_TRUE (coloursClose (probe (image, 2, 7), routingGridBlack, 4));

    gesture.move ({ 3.5f * routingGridCell, 30.0f });
    image = snapshot();
    EXPECT_TRUE (coloursClose (probe (image, 3, 7), once, 4));
    EXPECT_TRUE (coloursClose (probe (image, 2, 0), routingGridBlack, 4));

    gesture.exit();
    image = snapshot();

    for (auto [column, row] : { std::pair { 3, 2 }, std::pair { 0, 2 }, std::pair { 3, 7 } })
        EXPECT_TRUE (coloursClose (probe (image, column, row), routingGridBlack, 4)) << column << "," << row;
}
