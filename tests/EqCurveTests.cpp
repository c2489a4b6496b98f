#include "controls/CeqCurve.h"
#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "model/strips/Strip.h"
#include "model/strips/StripEq.h"
#include "model/strips/StripSections.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    constexpr int peq = 2;                  // EQ band type "PEQ"
    const juce::Colour red (0xffff0000);
    const juce::Colour eqCurveBlue (0xff0000ff);
    const juce::Colour grey (0xff808080);
    const juce::Colour lowCutDisc (0xff9ef6f2);

    Cpeqband& band (int channel, int b) { return *mixerTree->channels[channel]->eq->bands[b]; }

    /** Where a handle gesture lands: the pixel column of a frequency, one step clear of the grid
        lines drawn at round frequencies. */
    int columnOf (double frequency, int width) { return (int) (width * CeqCurve::axisPosition (frequency)) + 2; }

    /** Whether a pixel near the colour lies in the column within rows y - 3 .. y + 3. */
    ::testing::AssertionResult lineNear (const juce::Image& image, int x, int y, juce::Colour colour)
    {
        for (int row = std::max (0, y - 3); row <= std::min (image.getHeight() - 1, y + 3); ++row)
            if (coloursClose (image.getPixelAt (x, row), colour, 40))
                return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "no " << colour.toDisplayString (true) << " near (" << x << ", " << y << ")";
    }

    /** Turns the wheel over a handle, as the framework delivers it. */
    void wheel (juce::Component& target, float deltaY)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 20.0f }, {},
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &target, &target, juce::Time::getCurrentTime(), { 20.0f, 20.0f },
                                  juce::Time::getCurrentTime(), 0, false);
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        target.mouseWheelMove (e, details);
    }

    class EqCurve : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            static const bool built = [] { createTrees(); return true; }();
            (void) built;
        }

        EqCurve() { select (22); }

        static void select (int channel) { localTree->chan->selidx->setIndex (channel); }

        /** A graph of the given width as an EQ page shows it: one coloured curve, six handles. */
        void layOut (int width, int height = 200)
        {
            curve.setBounds (0, 0, width, height);
            curve.curveCount = 2;
            curve.setLineColour (0, red);
            curve.setFillColour (0, juce::Colours::transparentBlack);
            curve.setLineColour (1, eqCurveBlue);
            curve.setFillColour (1, juce::Colours::transparentBlack);
            curve.setEqBandCount (6);
            curve.setBandCount (6);
        }

        /** Drags handle b with a left press from its centre through the given offsets. */
        void drag (int b, std::vector<juce::Point<int>> offsets, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
        {
            auto& handle = curve.getHandle (b);
            MouseGesture gesture (handle);
            const juce::Point<float> centre (20.0f, 20.0f);
            gesture.press (centre, mods);

            for (auto offset : offsets)
                gesture.drag (centre + offset.toFloat());

            gesture.release (centre + (offsets.empty() ? juce::Point<float>() : offsets.back().toFloat()));
        }

        CeqCurve curve { 1, nullptr };
    };
}

TEST_F (EqCurve, GainSetsTheHeightOfPeakAndHandle)
{
    // Range 30 on 200 pixels: +15 dB touches the top, 0 dB lies on the middle line.
    const struct { float gain; int row; } cases[] = { { 15.0f, 0 }, { 7.5f, 50 }, { 0.0f, 100 }, { -7.5f, 150 } };
    const int width = 400;
    const int peakColumn = (int) (width * CeqCurve::axisPosition (1000.0));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.gain);
        layOut (width);
        curve.curveFlags = CeqCurve::eqOn;
        curve.setBand (22, 2, peq, 1000.0f, c.gain, 2.0f);

        // The curve alone first: a handle's cross and icon would cover the peak.
        curve.setBandCount (0);
        EXPECT_TRUE (lineNear (PixelProbe::render (curve), peakColumn + 1, c.row, eqCurveBlue));

        curve.setBandCount (6);
        PixelProbe::render (curve);
        EXPECT_EQ (curve.getHandle (2).getBounds().getCentre(), juce::Point<int> (peakColumn, c.row));
    }
}

TEST_F (EqCurve, SidewaysDragsStepTheFrequencyWithACarry)
{
    // The frequency has 201 steps: one per pixel on a 201-pixel graph, one per two on 402.
    const struct { int width; int band; std::vector<int> moves; int steps; } cases[] =
    {
        { 201, 0, { 3 }, 3 },
        { 402, 1, { 1, 2 }, 1 },           // carry 0.5, then 1.0
        { 201, 2, { -2 }, -2 },
        { 402, 3, { -1, -2, -3, -4 }, -2 },
        { 402, 4, { 1, 0 }, 0 },           // carry 0.5, then back to 0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.band);
        layOut (c.width);
        band (22, c.band).f->setIndex (100);
        band (22, c.band).g->setDisplayValue (0.0f);

        std::vector<juce::Point<int>> path;

        for (int x : c.moves)
            path.push_back ({ x, 0 });

        drag (c.band, path);
        EXPECT_EQ (band (22, c.band).f->getIndex(), 100 + c.steps);
        EXPECT_FLOAT_EQ (band (22, c.band).g->getDisplayValue(), 0.0f);
        EXPECT_EQ (localTree->chan->eqband->getIndex(), c.band);
    }
}

TEST_F (EqCurve, TheCarryIsSharedByEveryGraph)
{
    CeqCurve other (1, nullptr);
    other.setBounds (0, 0, 402, 200);
    layOut (402);
    band (22, 5).f->setIndex (50);

    MouseGesture first (curve.getHandle (5));
    first.press ({ 20.0f, 20.0f });
    first.drag ({ 21.0f, 20.0f });
    first.release ({ 21.0f, 20.0f });
    EXPECT_EQ (band (22, 5).f->getIndex(), 50);

    MouseGesture second (other.getHandle (5));
    second.press ({ 20.0f, 20.0f });
    second.drag ({ 21.0f, 20.0f });
    second.release ({ 21.0f, 20.0f });
    EXPECT_EQ (band (22, 5).f->getIndex(), 51);
}

TEST_F (EqCurve, VerticalDragsMoveGainInHalfDecibelsOrQ)
{
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    const struct { int dy; juce::ModifierKeys mods; float gainDb; int qSteps; } cases[] =
    {
        { 1, left, 0.0f, 0 },
        { 5, left, -1.0f, 0 },       // 5 / 2 = 2 half-dB steps down
        { -4, left, 1.0f, 0 },
        { -3, left, 0.5f, 0 },
        { 5, ctrl, 0.0f, 2 },
        { -2, right, 0.0f, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dy);
        layOut (201);
        auto& b = band (22, 3);
        b.f->setIndex (100);
        b.g->setDisplayValue (0.0f);
        b.q->setIndex (30);

        drag (3, { { 0, c.dy } }, c.mods);
        EXPECT_FLOAT_EQ (b.g->getDisplayValue(), c.gainDb);
        EXPECT_EQ (b.q->getIndex(), 30 + c.qSteps);
        EXPECT_EQ (b.f->getIndex(), 100);
    }
}

TEST_F (EqCurve, PressSelectsTheBandParameterOnly)
{
    layOut (201);
    localTree->chan->eqband->setIndex (0);
    curve.selectBand (1);

    MouseGesture gesture (curve.getHandle (4));
    gesture.press ({ 20.0f, 20.0f });
    EXPECT_EQ (localTree->chan->eqband->getIndex(), 4);
    EXPECT_EQ (curve.getSelectedBand(), 1);
    gesture.release ({ 20.0f, 20.0f });
}

TEST_F (EqCurve, EditsGoToTheSelectedChannel)
{
    // Inputs, a return, buses and the main strip; an effect send has no EQ and only selects.
    const struct { int channel; int band; bool hasEq; } cases[] =
    {
        { 0, 1, true }, { 15, 3, true }, { 17, 2, true }, { 22, 5, true }, { 31, 0, true }, { 27, 2, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        select (c.channel);
        layOut (201);

        for (auto* strip : mixerTree->channels)
            if (strip->eq != nullptr && c.band < strip->eq->bandCount)
                strip->eq->bands[c.band]->f->setIndex (80);

        drag (c.band, { { 4, 0 } });

        for (int s = 0; s < ChannelIndex::stripCount; ++s)
        {
            if (auto* eq = mixerTree->channels[s]->eq; eq != nullptr && c.band < eq->bandCount)
            {
                EXPECT_EQ (eq->bands[c.band]->f->getIndex(), s == c.channel ? 84 : 80) << "strip " << s;
            }
        }

        EXPECT_EQ (mixerTree->channels[c.channel]->eq != nullptr, c.hasEq);
        EXPECT_EQ (localTree->chan->eqband->getIndex(), c.band);
    }
}

TEST_F (EqCurve, AnInputsBandFourIsItsLowCut)
{
    select (3);
    layOut (201);
    curve.setEqBandCount (4);
    curve.setBandCount (5);
    curve.setLowCut (400.0f);
    curve.setBand (3, 0, peq, 100.0f, 0.0f, 2.0f);

    auto& hpf = *mixerTree->channels[3]->preamp->hpf;
    hpf.setIndex (10);

    for (int b = 0; b < 4; ++b)
        band (3, b).g->setDisplayValue (0.0f);

    // The low-cut icon stands at the top of the handle's line, with no cross at its centre.
    const auto image = PixelProbe::render (curve);
    const int x = (int) (201 * CeqCurve::axisPosition (400.0));
    EXPECT_GT (PixelProbe::countNear (image, lowCutDisc, { x - 8, 0, 16, 16 }, 40), 40);
    EXPECT_FALSE (coloursClose (image.getPixelAt (x + 3, 100), juce::Colour (0xfffffaf8), 40));

    // 1.15 times the pixels: 11.5 steps (carry 0.5), then 12; vertical moves are ignored.
    drag (4, { { 10, 0 }, { 20, 0 }, { 20, 30 } });
    EXPECT_EQ (hpf.getIndex(), 10 + 23);
    EXPECT_EQ (localTree->chan->eqband->getIndex(), 4);

    for (int b = 0; b < 4; ++b)
        EXPECT_FLOAT_EQ (band (3, b).g->getDisplayValue(), 0.0f) << "band " << b;
}

TEST_F (EqCurve, FlagsChooseWhichCurvesAreColoured)
{
    // Input 4: a +12 dB peak at 5 kHz and a low cut at 1 kHz (-3 dB there). On 200 rows the
    // peak stands at row 20; the low cut crosses 1 kHz at row 120 and sits at row 100 above.
    const struct { int flags; juce::Colour peak; juce::Colour atCut; int cutRow; bool lowCutCurve; } cases[] =
    {
        { 0, grey, grey, 100, false },
        { 1, eqCurveBlue, eqCurveBlue, 100, false },
        { 2, grey, red, 120, true },      // the low cut alone in the curve-0 colours
        { 3, eqCurveBlue, eqCurveBlue, 120, false },    // one coloured curve with the low cut in it
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.flags);
        layOut (600);
        curve.setBandCount (0);
        curve.setBand (3, 2, peq, 5000.0f, 12.0f, 2.0f);
        curve.setLowCut (1000.0f);
        curve.curveFlags = c.flags;

        const auto image = PixelProbe::render (curve);
        EXPECT_TRUE (lineNear (image, columnOf (5000.0, 600), 20, c.peak));
        EXPECT_TRUE (lineNear (image, columnOf (1000.0, 600), c.cutRow, c.atCut));
        EXPECT_EQ (PixelProbe::countNear (image, red, {}, 40) > 0, c.lowCutCurve);
    }
}

TEST_F (EqCurve, BandCountShowsHandlesAndIgnoresTooMany)
{
    const struct { int n; int shown; } steps[] = { { 5, 5 }, { 7, 5 }, { 2, 2 }, { 6, 6 }, { 7, 6 }, { 0, 0 } };
    curve.setBounds (0, 0, 300, 200);

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.n);
        curve.setBandCount (s.n);
        EXPECT_EQ (curve.getHandleEnd(), s.shown);

        for (int b = 0; b < CeqCurve::handleCount; ++b)
            EXPECT_EQ (curve.getHandle (b).isVisible(), b < s.shown) << "handle " << b;
    }
}

TEST_F (EqCurve, WheelStepsQUnlessSwitchedOff)
{
    const struct { bool wheelOff; int channel; int band; float deltaY; int qSteps; } cases[] =
    {
        { false, 22, 2, 0.1f, 1 },
        { false, 22, 2, -0.1f, -1 },
        { false, 22, 2, 0.0f, 0 },        // a sideways wheel has no direction
        { true, 22, 2, 0.1f, 0 },
        { false, 3, 1, -0.1f, -1 },
        { false, 3, 4, 0.1f, 0 },         // an input's low cut has no Q
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.qSteps);
        mixerTree->localPrefs->mousewheeloff->setIndex (c.wheelOff ? 1 : 0);
        select (c.channel);
        layOut (201);

        auto* eq = mixerTree->channels[c.channel]->eq;

        for (int b = 0; b < eq->bandCount; ++b)
            eq->bands[b]->q->setIndex (30);

        wheel (curve.getHandle (c.band), c.deltaY);

        for (int b = 0; b < eq->bandCount; ++b)
            EXPECT_EQ (eq->bands[b]->q->getIndex(), b == c.band ? 30 + c.qSteps : 30) << "band " << b;
    }

    mixerTree->localPrefs->mousewheeloff->setIndex (0);
}
