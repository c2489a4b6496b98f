/*
 * Renders the graphic-EQ graph offscreen and checks its pixels: bar heights against band gains,
 * the frame drawn at narrow widths, and which channel numbers the graph will take. The mixer trees
 * are built once for the whole suite and shared, so tests write band values into channels 21 and
 * 31 and the fixture's destructor zeroes them again. barRows turns one rendered column into a
 * signed bar height, which the tests compare with whole decibels.
 */
#include "views/parts/GeqGraph.h"

#include "model/mixer/MixerTree.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
    const juce::Colour barBlue { 0xff2e79ff };
    const juce::Colour middleGrey { 0xffaaaaaa };
    const juce::Colour frameGrey { 0xff464646 };

    class GeqGraphTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            // A function-local static runs createTrees exactly once per process, even if the
            // suite's setup is called again.
            static const bool built = [] { createTrees(); return true; }();
            (void) built;
        }

        ~GeqGraphTest() override
        {
            // These are the only two strips the tests in this file change, so resetting their
            // bands keeps the shared trees at 0 dB for the next test.
            for (auto* strip : { mixerTree->channels[21], mixerTree->channels[31] })
                for (auto* band : strip->geq->bands)
                    band->setDisplayValue (0.0f);
        }

        /** The bar pixels of one column: rows above the middle line (positive) or below it (negative). */
        static int barRows (const juce::Image& image, int x)
        {
            const int middle = image.getHeight() / 2;
            int up = 0, down = 0;

            // A blue pixel on the middle row itself counts as below the line.
            for (int y = 0; y < image.getHeight(); ++y)
                if (PixelProbe::near (image.getPixelAt (x, y), barBlue))
                    (y < middle ? up : down) += 1;

            // Up wins when both are present, so a column always reads as a single signed bar.
            return up > 0 ? up : -down;
        }
    };
}

TEST_F (GeqGraphTest, OnePixelPerWholeDecibelFromTheMiddleLine)
{
    // Gains are truncated toward zero rather than rounded: 5.5 dB draws 5 rows and -0.5 dB draws
    // none, while ±15 dB fills exactly 15 of the 20 rows on either side.
    const struct { int band; float gainDb; int rows; } cases[] =
    {
        { 0, 5.5f, 5 }, { 3, -0.5f, 0 }, { 10, -15.0f, -15 }, { 30, 15.0f, 15 }, { 15, 1.0f, 1 },
    };

    auto graph = makeGeqGraph();
    graph->setBounds (0, 0, 100, 40);
    auto& geq = *mixerTree->channels[21]->geq;

    for (const auto& c : cases)
        geq.bands[c.band]->setDisplayValue (c.gainDb);

    const auto image = PixelProbe::render (*graph);
    // The 31 bars are centred in the 100-pixel width: (100 - 31) / 2 = 34, so band 0 is column 34
    // and band 30 is column 64.
    const int firstColumn = (100 - 31) / 2;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.band);
        EXPECT_EQ (barRows (image, firstColumn + c.band), c.rows);
    }

    EXPECT_EQ (barRows (image, firstColumn - 1), 0);     // nothing left of band 0 ...
    EXPECT_EQ (barRows (image, firstColumn + 31), 0);    // ... or right of band 30
    // The middle line sits at row 40 / 2 = 20. It shows at the left edge and in column 37, where
    // band 3's zero-height bar leaves it uncovered.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 0, 20, middleGrey));
    EXPECT_TRUE (PixelProbe::pixelNear (image, firstColumn + 3, 20, middleGrey));
}

TEST_F (GeqGraphTest, NarrowGraphsGetAFrame)
{
    // The frame appears for widths up to 43 and disappears from 44 on. Both column 0 and the last
    // column are probed at row 5.
    const struct { int width; bool framed; } cases[] = { { 40, true }, { 43, true }, { 44, false }, { 100, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        GeqGraph graph;
        graph.setBounds (0, 0, c.width, 32);
        const auto image = PixelProbe::render (graph);
        EXPECT_EQ (static_cast<bool> (PixelProbe::pixelNear (image, 0, 5, frameGrey)), c.framed);
        EXPECT_EQ (static_cast<bool> (PixelProbe::pixelNear (image, c.width - 1, 5, frameGrey)), c.framed);
    }
}

TEST_F (GeqGraphTest, TakesOnlyBusesAndTheMainMix)
{
    mixerTree->channels[31]->geq->bands[0]->setDisplayValue (-8.0f);
    // Rejected channels leave the previous one in place. After 31, channels 5, 18, 28 and 33 keep
    // 31, then 26 and 21 are taken, and 32 keeps 21.
    const struct { int channel; int kept; } cases[] = { { 31, 31 }, { 5, 31 }, { 18, 31 }, { 28, 31 }, { 33, 31 }, { 26, 26 }, { 21, 21 }, { 32, 21 } };

    GeqGraph graph;
    graph.setBounds (0, 0, 43, 32);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        graph.setChannel (c.channel);
        EXPECT_EQ (graph.getChannel(), c.kept);
    }

    graph.setChannel (31);
    graph.setBarColour (juce::Colour (GeqGraph::onColour));
    const auto image = PixelProbe::render (graph);
    // At width 43 the bars start at (43 - 31) / 2 = 6, so column 6 is band 0. With height 32 the
    // middle is row 16, and -8 dB fills rows 16 to 23: 8 pixels in the probed 1x16 rectangle.
    EXPECT_EQ (PixelProbe::countNear (image, juce::Colour (GeqGraph::onColour), { 6, 16, 1, 16 }), 8);
}
