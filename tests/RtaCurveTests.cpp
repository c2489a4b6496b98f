#include "app/DefaultLookAndFeel.h"
#include "controls/CrtaCurve.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/MouseGestures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
    // 2 pixels per band; with a 30 dB range 10 pixels per dB.
    constexpr int graphWidth = 200;
    constexpr int graphHeight = 300;

    // A band left of the caption, whose pixels the tests read.
    constexpr int probeBand = 10;
    constexpr int probeX = 2 * probeBand;

    const juce::Colour barColour (0xff00a0ff);
    const juce::Colour peakColour (0xff80ffff);

    constexpr MeterValue rtaCurveDB (double decibels) { return (MeterValue) (decibels * 256.0); }

    class RtaCurve : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            static const bool built = [] { createTrees(); return true; }();
            (void) built;
        }

        RtaCurve()
        {
            curve.setBounds (0, 0, graphWidth, graphHeight);
            curve.setDataSource ([this] { return values; });
            setAll (rtaCurveDB (-90));
        }

        ~RtaCurve() override
        {
            mixerTree->prefs->rta->peakhold->setIndex (0);
            mixerTree->stat->rta->source->setIndex (0);
            mixerTree->stat->rta->pos->setIndex (0);
        }

        void setAll (MeterValue v) { std::fill (std::begin (values), std::end (values), v); }

        /** Paints one analysis, as the owner does when a block arrived. */
        juce::Image frame()
        {
            curve.setNewData (true);
            return curve.createComponentSnapshot (curve.getLocalBounds());
        }

        /** How many pixels of the probe band's column, from the bottom up, are bar. */
        static int barHeight (const juce::Image& image)
        {
            int height = 0;

            while (height < image.getHeight() && coloursClose (image.getPixelAt (probeX, image.getHeight() - 1 - height), barColour, 4))
                ++height;

            return height;
        }

        /** The row of the probe band's peak line, or -1. */
        static int peakLineRow (const juce::Image& image)
        {
            for (int y = 0; y < image.getHeight(); ++y)
                if (coloursClose (image.getPixelAt (probeX, y), peakColour, 4))
                    return y;

            return -1;
        }

        CrtaCurve curve;
        MeterValue values[CrtaCurve::bandCount] = {};
    };
}

// The range spans the height with 0 dB (after the display offset) at the top; the offset given
// without automatic gain is clamped to 0 .. 90 - range dB. A paint without new data (an expose,
// a window moved away) draws the last block's bars again.
TEST_F (RtaCurve, LevelsFillTheHeightOverTheRange)
{
    struct Case { int range; int offsetDb; double value; int bar; };
    const Case cases[] = {
        { 30, 18, -18.0, 300 },     // 0 dB after the offset: full
        { 30, 18, -48.0, 0 },       // the bottom of the range: empty
        { 30, 18, -33.0, 150 },
        { 30, 18, -10.0, 300 },     // above 0 dB stays at the top
        { 30, 18, -60.0, 0 },       // below the range stays empty
        { 30, 80, -60.0, 300 },     // offset clamped to 60 dB
        { 30, 80, -75.0, 150 },
        { 30, -5, -15.0, 150 },     // and to 0 dB
        { 60, 18, -48.0, 150 },     // 5 pixels per dB
        { 60, 30, -89.0, 5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "range " << c.range << ", offset " << c.offsetDb << ", value " << c.value);
        curve.setup (c.range, false, c.offsetDb, false);
        setAll (rtaCurveDB (c.value));

        EXPECT_EQ (barHeight (frame()), c.bar);
        EXPECT_EQ (barHeight (curve.createComponentSnapshot (curve.getLocalBounds())), c.bar);
        EXPECT_EQ (barHeight (curve.createComponentSnapshot (curve.getLocalBounds())), c.bar);
    }
}

// The kept block is the bar mode's own: a graph that has had none, or has been a spectrogram
// since, draws no bars until the next block; the peak lines come back with the bars.
TEST_F (RtaCurve, ARepaintDrawsTheKeptBlockWithItsPeakLines)
{
    mixerTree->prefs->rta->peakhold->setIndex (1);
    curve.setup (30, false, 0, false);
    const auto repaint = [this] { return curve.createComponentSnapshot (curve.getLocalBounds()); };

    setAll (rtaCurveDB (-10));
    EXPECT_EQ (barHeight (repaint()), 0) << "no block yet";
    EXPECT_EQ (barHeight (frame()), 200);

    setAll (rtaCurveDB (-20));
    const auto fresh = frame();
    EXPECT_EQ (barHeight (fresh), 100);
    EXPECT_EQ (peakLineRow (fresh), 100);

    for (int i = 0; i < 3; ++i)
    {
        const auto again = repaint();
        EXPECT_EQ (barHeight (again), 100);
        EXPECT_EQ (peakLineRow (again), 100) << "the line stays where the block put it";
    }

    curve.setSpectrogram (true);
    curve.setSpectrogram (false);
    EXPECT_EQ (barHeight (repaint()), 0) << "the block went with the spectrogram";
    EXPECT_EQ (barHeight (frame()), 100);
}

// Peak hold n keeps the peak line n x 20 analyses, then lowers it by 50 / n (1/256 dB) per
// analysis; the line shows where the peak stood one analysis earlier. Peak hold 0 draws none.
TEST_F (RtaCurve, PeakLineHoldsThenFalls)
{
    for (int peakHold : { 0, 1, 2, 8 })
    {
        SCOPED_TRACE (testing::Message() << "peak hold " << peakHold);
        mixerTree->prefs->rta->peakhold->setIndex (peakHold);
        CrtaCurve graph;
        graph.setBounds (0, 0, graphWidth, graphHeight);
        graph.setDataSource ([this] { return values; });
        graph.setup (30, false, 0, false);

        auto paint = [&graph]
        {
            graph.setNewData (true);
            return graph.createComponentSnapshot (graph.getLocalBounds());
        };

        const int peak = rtaCurveDB (-10);
        setAll ((MeterValue) peak);
        EXPECT_EQ (barHeight (paint()), 200);

        setAll (rtaCurveDB (-40));
        const int holdFor = peakHold * 20;

        for (int k = 1; k <= holdFor + 60; ++k)
        {
            const auto image = paint();
            ASSERT_EQ (barHeight (image), 0) << "analysis " << k;

            if (peakHold == 0)
            {
                ASSERT_EQ (peakLineRow (image), -1) << "analysis " << k;
                continue;
            }

            // The peak level of the analysis before this one.
            const int fallen = std::max (0, k - 1 - holdFor + 1);
            const int level = peak - fallen * (50 / peakHold);
            const int position = graphHeight + (int) std::floor (level * 10.0 / 256.0);

            ASSERT_EQ (peakLineRow (image), graphHeight - position) << "analysis " << k;

            if (k <= holdFor)
            {
                ASSERT_EQ (peakLineRow (image), 100) << "analysis " << k;
            }
        }
    }
}

// A band that rises above 0 dB after the offset sets the offset to minus its level at once and
// rests the automatic gain: 20 analyses for bars (the settings stay as they are), 10 for the
// spectrogram (which keeps writing the offset into the settings). Then it follows the signal
// again in quarter-dB steps.
TEST_F (RtaCurve, LoudBandDropsTheOffsetAndRests)
{
    struct Case { bool spectrogram; int pause; };

    for (const auto& c : { Case { false, 20 }, Case { true, 10 } })
    {
        SCOPED_TRACE (c.spectrogram ? "spectrogram" : "bars");
        auto& rta = *localTree->rta;
        CrtaCurve graph;
        graph.setBounds (0, 0, graphWidth, graphHeight);
        graph.setDataSource ([this] { return values; });
        graph.setSpectrogram (c.spectrogram);
        graph.setup (30, true, 0, false);     // switched on: keeps the 18 dB it starts with

        // What the probe band shows: its bar, or the colour of the newest spectrogram row.
        auto paint = [&graph, &c]
        {
            graph.setNewData (true);
            const auto image = graph.createComponentSnapshot (graph.getLocalBounds());
            return c.spectrogram ? (int) image.getPixelAt (probeX, graphHeight - 1).getARGB() : barHeight (image);
        };

        // One ordinary adjustment first: the graphs share the memory of the last one.
        setAll (rtaCurveDB (-30));
        paint();

        rta.gain->setIndex (10);
        rta.gain30->setIndex (10);
        setAll (rtaCurveDB (-20));
        values[0] = rtaCurveDB (-10);
        paint();
        EXPECT_EQ (rta.gain->getIndex(), 10);

        const int atOffset10 = paint();

        if (! c.spectrogram)
        {
            EXPECT_EQ (atOffset10, 200);     // -20 dB at a 10 dB offset
        }

        // The settings hear of the offset at once from the spectrogram, only after the rest from the bars.
        EXPECT_EQ (rta.gain->getIndex(), c.spectrogram ? 2 : 10);
        EXPECT_EQ (rta.gain30->getIndex(), c.spectrogram ? 3 : 10);

        int analysis = 1;

        while (paint() == atOffset10 && analysis < 100)
            ++analysis;

        // Analyses 1..pause rest, pause + 1 adjusts after drawing, pause + 2 shows it.
        EXPECT_EQ (analysis, c.pause + 1);
        EXPECT_EQ (rta.gain->getIndex(), 2);       // 9.75 dB and below
        EXPECT_EQ (rta.gain30->getIndex(), 3);
    }
}

// A signal too quiet to reach the threshold even at the top raises the offset a quarter dB per
// analysis up to 90 - range dB and no further, and the settings follow.
TEST_F (RtaCurve, QuietSignalRaisesTheOffsetToItsLimit)
{
    auto& rta = *localTree->rta;
    curve.setup (30, true, 0, false);
    setAll (rtaCurveDB (-88));

    for (int k = 0; k < 250; ++k)
        frame();

    EXPECT_EQ (barHeight (frame()), 20);     // -88 dB at 60 dB
    EXPECT_EQ (rta.gain->getIndex(), 10);    // 60 dB
    EXPECT_EQ (rta.gain30->getIndex(), 10);  // at its top, 30 dB

    for (int k = 0; k < 30; ++k)
        frame();

    EXPECT_EQ (barHeight (frame()), 20);
}

// Each analysis scrolls the spectrogram up one row and colours the bottom row from the ramp:
// the 30 dB below 0 dB run from transparent through blue, cyan, green and yellow to red, at
// alpha 0xB0 times the opacity. Paints without new data only show it.
TEST_F (RtaCurve, SpectrogramRowsScrollUpInRampColours)
{
    curve.setSpectrogram (true);
    curve.setup (30, false, 18, false);
    curve.setOpacity (0.5f);

    struct Row { double level; juce::Colour colour; };
    const Row rows[] = {
        { 0.0, juce::Colour ((juce::uint8) 255, 0, 0, (juce::uint8) 88) },
        { -15.0, juce::Colour ((juce::uint8) 0, 255, 128, (juce::uint8) 88) },
        { -29.0, juce::Colour ((juce::uint8) 0, 0, 35, (juce::uint8) 88) },
        { -30.0, juce::Colours::transparentBlack },
    };

    for (const auto& r : rows)
    {
        setAll (rtaCurveDB (r.level - 18.0));
        frame();
    }

    const auto image = curve.createComponentSnapshot (curve.getLocalBounds());

    for (int i = 0; i < 4; ++i)
    {
        const auto pixel = image.getPixelAt (probeX, graphHeight - 4 + i);
        SCOPED_TRACE (testing::Message() << "level " << rows[i].level << ": " << pixel.toDisplayString (true));
        EXPECT_EQ (pixel.getAlpha(), rows[i].colour.getAlpha());

        if (rows[i].colour.getAlpha() > 0)
        {
            EXPECT_TRUE (coloursClose (pixel, rows[i].colour, 6));
        }
    }

    EXPECT_EQ (image.getPixelAt (probeX, graphHeight - 5).getAlpha(), 0);

    curve.clearImage();
    EXPECT_EQ (curve.createComponentSnapshot (curve.getLocalBounds()).getPixelAt (probeX, graphHeight - 4).getAlpha(), 0);
}

// The spectrogram image follows the graph's size, so the newest row is always the bottom one.
TEST_F (RtaCurve, SpectrogramFollowsTheGraphsSize)
{
    curve.setSpectrogram (true);
    curve.setup (30, false, 18, false);

    for (auto [width, height] : { std::pair { 300, 500 }, std::pair { 120, 80 }, std::pair { 200, 300 } })
    {
        SCOPED_TRACE (testing::Message() << width << " x " << height);
        curve.setSize (width, height);
        curve.setup (30, false, 18, false);
        setAll (rtaCurveDB (-18));

        const auto image = frame();
        const juce::Colour red ((juce::uint8) 255, 0, 0, (juce::uint8) 0xb0);
        EXPECT_TRUE (coloursClose (image.getPixelAt (0, height - 1), red, 6));
        EXPECT_TRUE (coloursClose (image.getPixelAt (width / 2, height - 1), red, 6));
        EXPECT_TRUE (coloursClose (image.getPixelAt (width - 3, height - 1), red, 6));
    }
}

// The caption names the analyser's source and, except for the monitor, its tap.
TEST_F (RtaCurve, CaptionNamesSourceAndTap)
{
    DefaultLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    curve.setup (30, false, 18, false);

    auto inkIn = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int ink = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ink += image.getPixelAt (x, y).getAlpha() > 64 ? 1 : 0;

        return ink;
    };

    struct Case { int source; int pos; bool tapShown; };
    const Case cases[] = { { 32, 1, false }, { 32, 0, false }, { 3, 1, true }, { 31, 0, true }, { 0, 0, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "source " << c.source << ", pos " << c.pos);
        mixerTree->stat->rta->source->setIndex (c.source);
        mixerTree->stat->rta->pos->setIndex (c.pos);

        const auto image = curve.createComponentSnapshot (curve.getLocalBounds());
        EXPECT_GT (inkIn (image, { graphWidth - 104, 4, 100, 18 }), 20);
        EXPECT_EQ (inkIn (image, { graphWidth - 104, 24, 100, 16 }) > 20, c.tapShown);
        EXPECT_EQ (inkIn (image, { 0, 44, graphWidth, graphHeight - 44 }), 0);
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
