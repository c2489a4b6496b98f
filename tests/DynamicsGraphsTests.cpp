/*
 * Checks how channel gate and compressor values turn into pictures: transfer curves drawn by
 * Cdyngraph, attack/hold/release shapes drawn by CtimeCurve, and the key filter response drawn by
 * CenvCurve. The fixture builds the shared mixer tree once and points every test at channel 3.
 * Each test sets parameters first, then builds a graph, so the graph reads those values. It then
 * checks computed points through outputDb, rendered pixels through PixelProbe and hasCurve, or
 * filter coefficients against computeBiquad. The fixture's destructor puts back the gate and
 * compressor values the tests change.
 */
#include "controls/Cdyngraph.h"
#include "controls/CenvCurve.h"
#include "controls/CtimeCurve.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Background colour, used wherever a test expects a pixel with nothing drawn on it.
    const juce::Colour black (0xff000000);
    const juce::Colour curveBlue (0xff2e79ff);

    /** The mixer tree; every test puts back the channel values it changed. */
    class DynamicsGraphs : public ::testing::Test
    {
    protected:
        // The function-local static runs createTrees only on the first call, so the shared tree is
        // built once and any later call does nothing.
        static void SetUpTestSuite()
        {
            static const bool built = [] { createTrees(); return true; }();
            (void) built;
        }

        // This runs after every test, even one stopped early by a failed ASSERT, so the next test
        // starts from index 0 on these thirteen parameters; the filters and key sources are not
        // reset.
        ~DynamicsGraphs() override
        {
            for (auto* p : { gate()->mode, gate()->thr, gate()->range, gate()->attack, gate()->hold, gate()->release,
                             dyn()->mode, dyn()->thr, dyn()->ratio, dyn()->knee, dyn()->attack, dyn()->hold, dyn()->release })
                p->setIndex (0);
        }

        // Both accessors look the channel up through mixerTree on every call, so they always see
        // the current values of channel 3.
        static Cchgate* gate() { return mixerTree->channels[channel]->gate; }
        static Cchcomp* dyn() { return mixerTree->channels[channel]->dyn; }

        static constexpr int channel = 3;
    };

    /** Output level in dB of a column on a graph whose height spans the given dB. */
    float outputDb (const Cdyngraph& graph, int column, float pixelsPerDb)
    {
        // Points are y pixels measured from the top with a 0.4 offset. Removing the offset,
        // negating and dividing by pixels per dB gives the level: a point of 40.4 at one pixel per
        // dB reads as -40 dB.
        return -(graph.getPoint (column) - 0.4f) / pixelsPerDb;
    }

    // A pixel counts as curve if it is within 60 of the curve blue, or if its blue channel alone
    // is above 0x40, which also catches blended edge pixels.
    bool hasCurve (juce::Colour c) { return PixelProbe::near (c, curveBlue, 60) || c.getBlue() > 0x40; }
}

// Mode 3 removes the range below the threshold and mode 4 removes it above. Modes 0 to 2 expand
// below the threshold at 2:1, 3:1 and 4:1 until the range is used up. Example at 2:1 with a -40
// threshold: -45 is 5 dB under, so it comes out 10 under at -50. Input -60 would fall 20 dB, but
// range 10 stops it at -70.
TEST_F (DynamicsGraphs, GateCurvesByMode)
{
    // On an 80 x 80 graph column i is the input level i - 80 dB, one pixel per dB.
    struct Case { const char* name; int mode; float thr; float range; float input; float output; };
    const Case cases[] = {
        { "gate below", 3, -40.0f, 60.0f, -60.0f, -120.0f },
        { "gate just below", 3, -40.0f, 60.0f, -41.0f, -101.0f },
        { "gate above", 3, -40.0f, 60.0f, -20.0f, -20.0f },
        { "ducker below", 4, -40.0f, 20.0f, -60.0f, -60.0f },
        { "ducker above", 4, -40.0f, 20.0f, -20.0f, -40.0f },
        { "2:1 below, before the floor", 0, -40.0f, 10.0f, -45.0f, -50.0f },
        { "2:1 below, on the floor", 0, -40.0f, 10.0f, -60.0f, -70.0f },
        { "2:1 above", 0, -40.0f, 10.0f, -20.0f, -20.0f },
        { "3:1 below", 1, -30.0f, 60.0f, -40.0f, -60.0f },
        { "4:1 below", 2, -30.0f, 60.0f, -40.0f, -70.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        gate()->mode->setIndex (c.mode);
        gate()->thr->setDisplayValue (c.thr);
        gate()->range->setDisplayValue (c.range);
        // Confirms the display values come back exactly; a threshold or range snapped to a nearby
        // step would shift every expected output.
        ASSERT_FLOAT_EQ (gate()->thr->getDisplayValue(), c.thr);
        ASSERT_FLOAT_EQ (gate()->range->getDisplayValue(), c.range);

        // The graph reads the channel when setGateCurve runs, so it is built only after the values
        // are set.
        Cdyngraph graph (0, 80);
        graph.setSize (80, 80);
        graph.setGateCurve (channel);
        // Column is input + 80, so input -60 dB is read from column 20.
        EXPECT_NEAR (outputDb (graph, (int) c.input + 80, 1.0f), c.output, 0.01f);
    }
}

// Mode 0 compresses above the threshold and mode 1 expands below it. Expected outputs match the
// ideal ratios to about a tenth of a dB. 20 dB over -30 at 4:1 gives about -25, and 10 dB under at
// 2:1 gives about -50.
TEST_F (DynamicsGraphs, CompressorCurves)
{
    // On a 60 x 60 graph column i is the input level i - 60 dB.
    struct Case { const char* name; int mode; float thr; int ratio; float knee; float input; float output; };
    const Case cases[] = {
        { "below the threshold", 0, -30.0f, 6, 0.0f, -40.0f, -40.0f },
        { "4:1 above", 0, -30.0f, 6, 0.0f, -10.0f, -25.08f },
        { "2:1 expander below", 1, -30.0f, 3, 0.0f, -40.0f, -49.9f },
        { "expander above", 1, -30.0f, 3, 0.0f, -20.0f, -20.0f },
        { "100:1 above", 0, -30.0f, 11, 0.0f, -10.0f, -29.9f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        dyn()->mode->setIndex (c.mode);
        dyn()->thr->setDisplayValue (c.thr);
        dyn()->ratio->setIndex (c.ratio);
        dyn()->knee->setDisplayValue (c.knee);

        Cdyngraph graph (1, 60);
        graph.setSize (60, 60);
        graph.setCompressorCurve (channel);
        EXPECT_NEAR (outputDb (graph, (int) c.input + 60, 1.0f), c.output, 0.05f);
    }
}

// A bend is found from the second difference of neighbouring points. A straight run gives zero, so
// only columns where the slope changes go above 0.002.
TEST_F (DynamicsGraphs, KneeZeroIsASharpCornerAndALargeKneeRoundsIt)
{
    dyn()->mode->setIndex (0);
    dyn()->thr->setDisplayValue (-30.0f);
    dyn()->ratio->setIndex (6);

    struct Bend { int first = -1; int last = -1; };

    // The columns where the slope changes.
    const auto bend = [] (const Cdyngraph& graph)
    {
        Bend b;

        // Running i from 1 to 58 keeps i - 1 and i + 1 inside the 60 points.
        for (int i = 1; i < 59; ++i)
            if (std::abs (graph.getPoint (i + 1) - 2.0f * graph.getPoint (i) + graph.getPoint (i - 1)) > 0.002f)
            {
                if (b.first < 0)
                    b.first = i;

                b.last = i;
            }

        return b;
    };

    Cdyngraph sharp (1, 60);
    sharp.setSize (60, 60);
    dyn()->knee->setDisplayValue (0.0f);
    // The graph copies its points when setCompressorCurve runs. That is why sharp keeps its knee-0
    // curve after the knee is changed to 5 for soft.
    sharp.setCompressorCurve (channel);

    Cdyngraph soft (1, 60);
    soft.setSize (60, 60);
    dyn()->knee->setDisplayValue (5.0f);
    soft.setCompressorCurve (channel);

    const auto sharpBend = bend (sharp);
    // The threshold of -30 sits at column 30, so a zero knee allows a bend only at columns 29 and
    // 30.
    EXPECT_GE (sharpBend.first, 29);
    EXPECT_LE (sharpBend.last, 30);

    const auto softBend = bend (soft);
    // The soft knee spreads the bend to start before column 20 and end after column 40.
    EXPECT_LT (softBend.first, 20);
    EXPECT_GT (softBend.last, 40);

    // At the threshold the soft knee already compresses.
    EXPECT_GT (soft.getPoint (30), sharp.getPoint (30) + 1.0f);
}

TEST_F (DynamicsGraphs, ACurveThatReachesTheTopEdgeStopsThere)
{
    // Twice as wide as high: the input axis runs to +60 dB, so the curve leaves the top at the middle.
    dyn()->thr->setDisplayValue (0.0f);
    // Mode stays at index 0 from the fixture's reset.
    dyn()->ratio->setIndex (0);
    dyn()->knee->setDisplayValue (0.0f);

    Cdyngraph graph (1, 100);
    graph.setSize (100, 50);
    graph.setCompressorCurve (channel);
    // A point under 1 means the curve already touches the top row at column 51. The pixel counts
    // then find curve in columns 10 to 39 and none in columns 56 to 99.
    ASSERT_LT (graph.getPoint (51), 1.0f);

    const auto image = PixelProbe::render (graph);
    EXPECT_GT (PixelProbe::count (image, hasCurve, { 10, 0, 30, 50 }), 0);
    EXPECT_EQ (PixelProbe::count (image, hasCurve, { 56, 0, 44, 50 }), 0);
}

// Only 120 points are computed for 200 columns. With the threshold at -80, output equals input.
// Column 119 is input (119/200 - 1) * 80 = -32.4 dB; at 2.5 pixels per dB that is y 81, plus the
// 0.4 offset gives 81.4.
TEST_F (DynamicsGraphs, AGraphWiderThanItsPointsDrawsOnlyThem)
{
    gate()->mode->setIndex (3);
    gate()->thr->setDisplayValue (-80.0f);

    Cdyngraph graph (0, 120);
    graph.setSize (200, 200);
    graph.setGateCurve (channel);

    // The last kept column is computed, nothing beyond it is drawn.
    EXPECT_NEAR (graph.getPoint (119), -(119.0f / 200.0f - 1.0f) * 80.0f * 200.0f / 80.0f + 0.4f, 0.01f);

    const auto image = PixelProbe::render (graph);
    EXPECT_GT (PixelProbe::count (image, hasCurve, { 0, 0, 120, 200 }), 0);
    // Column 120 is left out of both regions, so the empty region starts at 121.
    EXPECT_EQ (PixelProbe::count (image, hasCurve, { 121, 0, 79, 200 }), 0);
}

//==============================================================================
TEST_F (DynamicsGraphs, TimeCurveCorners)
{
    // 90 wide: each phase at most 30 pixels, the middle at 45, the plateau at y 30.
    struct Case { const char* name; int kind; int attack; int hold; int release; CtimeCurve::Shape shape; };
    // All-longest fills columns 0, 30, 60 and 90. With no hold and half the longest attack, the
    // attack takes 15 columns and starts at 30, and both hold edges sit at 45.
    const Case cases[] = {
        { "hold 0", 0, 60, 0, 50, { 30, 45, 45, 60, 30 } },
        { "all longest", 0, 120, 100, 100, { 0, 30, 60, 90, 30 } },
        { "all shortest", 1, 0, 0, 0, { 45, 45, 45, 45, 30 } },
        { "compressor", 1, 60, 50, 100, { 23, 38, 52, 82, 30 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Kind 0 sets gate parameters and kind 1 compressor parameters, matching the CtimeCurve
        // kind built below.
        auto* attack = c.kind == 0 ? gate()->attack : dyn()->attack;
        auto* hold = c.kind == 0 ? gate()->hold : dyn()->hold;
        auto* release = c.kind == 0 ? gate()->release : dyn()->release;
        attack->setIndex (c.attack);
        hold->setIndex (c.hold);
        release->setIndex (c.release);

        // shapeFor gets the case indices directly, while the rendered curve reads them from the
        // channel, so both routes must give the same corners.
        const auto s = CtimeCurve::shapeFor (90, 60, c.attack, c.hold, c.release);
        EXPECT_EQ (s.attackStart, c.shape.attackStart);
        EXPECT_EQ (s.holdStart, c.shape.holdStart);
        EXPECT_EQ (s.holdEnd, c.shape.holdEnd);
        EXPECT_EQ (s.releaseEnd, c.shape.releaseEnd);
        EXPECT_EQ (s.plateau, c.shape.plateau);

        // The hold's two lines over the full height, drawn from the channel's own node.
        CtimeCurve curve (c.kind);
        curve.setChannel (channel);
        curve.setSize (90, 60);
        const auto image = PixelProbe::render (curve);
        const juce::Colour line (0xff42f2e8);

        for (int y : { 0, 59 })
        {
            EXPECT_TRUE (PixelProbe::pixelNear (image, c.shape.holdStart, y, line, 8));
            // The hold's right line is drawn in the column before holdEnd.
            EXPECT_TRUE (PixelProbe::pixelNear (image, c.shape.holdEnd - 1, y, line, 8));
            // With hold 0 the right line (44) lies left of the left line (45). jmin and jmax pick
            // the outer line before stepping two columns out to black.
            EXPECT_TRUE (PixelProbe::pixelNear (image, juce::jmin (c.shape.holdStart, c.shape.holdEnd - 1) - 2, 0, black, 8));
            EXPECT_TRUE (PixelProbe::pixelNear (image, juce::jmax (c.shape.holdStart, c.shape.holdEnd - 1) + 2, 0, black, 8));
        }
    }
}

TEST_F (DynamicsGraphs, TimeCurveWithHoldZeroMeetsAtTheCentre)
{
    gate()->attack->setIndex (120);
    gate()->hold->setIndex (0);
    gate()->release->setIndex (100);

    CtimeCurve curve (0);
    curve.setChannel (channel);
    curve.setSize (90, 60);
    const auto image = PixelProbe::render (curve);

    // The slopes meet at (45, 30): filled under the peak, empty above it; lines at 44 and 45.
    const juce::Colour fill = black.overlaidWith (juce::Colour (0x8042f2e8));
    // Row 58 lies under both slopes, and row 10 at column 30 lies above the rising one.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 30, 58, fill, 8));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 60, 58, fill, 8));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 30, 10, black, 8));
    // holdStart is 45 and holdEnd - 1 is 44, so the two hold lines fill both columns next to the
    // peak.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 44, 5, juce::Colour (0xff42f2e8), 8));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 45, 5, juce::Colour (0xff42f2e8), 8));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 47, 5, black, 8));
}

//==============================================================================
TEST (KeyFilterCurve, DesignsTheSectionOfEachType)
{
    // The level at the filter frequency, and where a band-pass falls 3 dB.
    struct Case { int type; int code; float q; double levelAtF; };
    // Types 0 to 3 give -3.01 dB at the filter frequency. Types 4 to 8 all use code 29 with Q of
    // 1, 2, 3, 5 and 10, and pass 0 dB there.
    const Case cases[] = {
        { 0, 22, 0.0f, -3.01 }, { 1, 16, 0.0f, -3.01 }, { 2, 26, 0.0f, -3.01 }, { 3, 21, 0.0f, -3.01 },
        { 4, 29, 1.0f, 0.0 }, { 5, 29, 2.0f, 0.0 }, { 6, 29, 3.0f, 0.0 }, { 7, 29, 5.0f, 0.0 }, { 8, 29, 10.0f, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        CenvCurve curve (0);
        curve.setKeyFilter (1000.0f, c.type);
        const auto& s = curve.getSection();

        BiquadSection expected {};
        // 1.0 goes in the fourth argument only for code 29. EXPECT_DOUBLE_EQ then requires each
        // coefficient to match within a few ULPs.
        computeBiquad (expected, c.code, 1000.0f, c.code == 29 ? 1.0f : 0.0f, c.q, 2);
        EXPECT_DOUBLE_EQ (s.b0, expected.b0);
        EXPECT_DOUBLE_EQ (s.b1, expected.b1);
        EXPECT_DOUBLE_EQ (s.b2, expected.b2);
        EXPECT_DOUBLE_EQ (s.c1, expected.c1);
        EXPECT_DOUBLE_EQ (s.c2, expected.c2);
        EXPECT_NEAR (biquadLevelDb (s, 1000.0), c.levelAtF, 0.02);
        EXPECT_FLOAT_EQ (curve.getMarkerFrequency(), 1000.0f);

        if (c.code == 29)
        {
            // The -3 dB points lie f / Q apart around f.
            const auto upper = 1000.0 * (std::sqrt (1.0 + 1.0 / (4.0 * c.q * c.q)) + 1.0 / (2.0 * c.q));
            EXPECT_NEAR (biquadLevelDb (s, upper), -3.01, 0.1);
        }
    }

    // Any other type is flat.
    CenvCurve flat (0);
    // Type 9 is past the table; its section must give 0 dB both at 100 Hz and at 10 kHz.
    flat.setKeyFilter (1000.0f, 9);
    EXPECT_NEAR (biquadLevelDb (flat.getSection(), 100.0), 0.0, 1e-9);
    EXPECT_NEAR (biquadLevelDb (flat.getSection(), 10000.0), 0.0, 1e-9);
}

TEST (KeyFilterCurve, DrawsTheResponseAndTheMarker)
{
    CenvCurve curve (0);
    curve.setSize (200, 100);
    // Type 6 is the band-pass with Q 3.
    curve.setKeyFilter (1000.0f, 6);

    // ln 50 / ln 1000 = 56.6 % of the width.
    ASSERT_EQ (CenvCurve::markerColumn (200, 1000.0f), 113);

    const auto image = PixelProbe::render (curve);
    const juce::Colour line (0xff808080);
    const juce::Colour fill = black.overlaidWith (juce::Colour (0x80808080));

    // The marker is a one-pixel line over the full height, with black two columns to either side.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 113, 0, line, 8));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 113, 99, line, 8));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 111, 0, black, 8));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 115, 0, black, 8));

    // 0 dB lies at 70 % of the height: the band-pass peak just left of the marker is filled
    // below that and empty above; far from the peak only the bottom is filled.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 110, 20, black, 8));
    // y 45 is about -8.6 dB. The peak near the marker reaches it, but at column 5 the response is
    // far below it.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 110, 45, fill, 8));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 5, 45, black, 8));
    // 0 dB maps to y 30 and -40 dB to y 100, so 70 pixels span 40 dB, 1.75 pixels per dB.
    EXPECT_FLOAT_EQ (curve.levelToY (0.0, 100), 30.0f);
    EXPECT_FLOAT_EQ (curve.levelToY (-40.0, 100), 100.0f);
}
