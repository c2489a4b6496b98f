/*
 * Tests the strip fader block through a harness that owns a mixer tree: each test places a block
 * on the bench, binds it to parameters, drives it with mouse gestures, slider values or level
 * values, then checks parameter indexes, posted messages, bar heights or rendered pixels.
 * Preference changes go through setPref, which drains posted output so later takePosted checks see
 * only what the block sent. The link's connected flag is process-wide state that LinkFlag sets for
 * a scope, and the offline cases show meters stay empty without it. The last test puts a block in
 * a recorded window to see which areas a level value repaints.
 */
#include "support/ControlHarness.h"
#include "support/MouseGestures.h"
#include "support/PixelProbe.h"
#include "support/RepaintRecorder.h"

#include "controls/sliders/mFader.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

/*  The strip fader block: its sliders are plain framework sliders (no popup), so nothing here
    goes on the desktop. */

namespace
{
    /** Sets the link's connected flag for a test and puts it back. */
    struct LinkFlag
    {
        // The destructor always writes false rather than the earlier value, so any overlapping use
        // ends with the flag false.
        explicit LinkFlag (bool connected) { osc::LinkState::connected = connected; }
        ~LinkFlag() { osc::LinkState::connected = false; }
    };

    // Level values are counted in 1/256 dB: -20 dB becomes -5120 and -80 dB becomes -20480.
    MeterValue faderBlockDb (float value) { return (MeterValue) (value * 256.0f); }

    /** Press at y, drag straight up by pixels in steps of at most 20, release. */
    void dragUp (juce::Component& c, float y, float pixels)
    {
        MouseGesture gesture (c);
        const juce::Point<float> from { (float) c.getWidth() / 2.0f, y };
        gesture.press (from);

        // Each step moves at most 20 pixels and the last lands exactly on the target: 50 pixels
        // drags to -20, -40, then -50. Zero pixels gives only a press and a release at the start
        // point.
        for (float moved = 0.0f; moved < pixels;)
        {
            moved = juce::jmin (pixels, moved + 20.0f);
            gesture.drag (from.translated (0.0f, -moved));
        }

        gesture.release (from.translated (0.0f, -pixels));
    }

    struct FaderBlockTest : ::testing::Test
    {
        // Built afresh for every test, since gtest constructs a new fixture object per test.
        ControlHarness bench { 400, 400 };

        Cparam* fader (int strip) { return bench.mixer().channels[strip]->mix->fader; }
        Clocalprefs& prefs() { return *bench.mixer().localPrefs; }

        void setPref (Cparam* pref, int index)
        {
            // The posted output of the preference change itself is dropped, so it cannot be
            // mistaken for a message from the block.
            pref->setIndex (index);
            bench.takePosted();
        }
    };
}

TEST_F (FaderBlockTest, MovingAStripFaderSelectsItsChannelOnlyWithThePreference)
{
    struct Case { const char* what; int type; int autosel; int strip; int expectedSelection; };
    const Case cases[] = {
        { "preference on", 0, 1, 4, 4 },
        { "preference on, main strip", 0, 1, ChannelIndex::mainStrip, ChannelIndex::mainStrip },
        { "preference off", 0, 0, 4, 2 },
    };

    // Every case resets the selection to 2 and builds its own block, so the "preference off" case
    // passes only if the drag leaves 2 untouched.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setPref (prefs().autosel[1], c.autosel);
        auto* selected = bench.param ("local/chan/selidx");
        selected->setIndex (2);
        // Starting the fader at 0 makes any upward drag show as an index above 0.
        fader (c.strip)->setIndex (0);
        bench.takePosted();

        mFader block (c.type);
        bench.place (block, { 10, 10, 40, 249 });
        block.setParam (fader (c.strip));
        dragUp (block.getMainSlider(), 200.0f, 40.0f);

        EXPECT_GT (fader (c.strip)->getIndex(), 0);
        EXPECT_EQ (selected->getIndex(), c.expectedSelection);
    }
}

TEST_F (FaderBlockTest, StripFaderTravelFollowsTheFineModePreference)
{
    // A strip fader 249 pixels high: 2 x 249 = 498 pixels for the whole range with "fdrfine",
    // else 249 - 36 = 213.
    struct Case { int fine; float pixels; int expectedIndex; };
    // The expected indexes assume a 0..1023 range: 166 of 498 pixels and 71 of 213 pixels are both
    // a third, giving 341.
    const Case cases[] = {
        { 1, 498.0f, 1023 },
        { 1, 166.0f, 341 },    // a third
        { 0, 213.0f, 1023 },
        { 0, 71.0f, 341 },     // a third
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("fine ") + juce::String (c.fine) + ", " + juce::String (c.pixels) + " px");
        setPref (prefs().fdrfine, c.fine);
        auto* p = fader (6);
        p->setIndex (0);
        bench.takePosted();

        mFader block (0);
        bench.place (block, { 10, 10, 40, 249 });
        block.setParam (p);
        dragUp (block.getMainSlider(), 240.0f, c.pixels);

        EXPECT_EQ (p->getIndex(), c.expectedIndex);
    }
}

TEST_F (FaderBlockTest, AutomixSliderMovesOnlyItsMiddleThumbAndOnlyWhenShown)
{
    struct Case { bool shown; bool changes; };
    const Case cases[] = { { false, false }, { true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shown ? "shown" : "hidden");
        auto* weight = bench.mixer().channels[7]->automix->weight;
        weight->setIndex (24);
        bench.takePosted();

        mFader block (0);
        bench.place (block, { 10, 10, 40, 249 });
        block.setAutoShown (c.shown);
        block.setAutoParam (weight);
        auto& slider = block.getAutoSlider();
        // A synchronous notification runs the slider's listener as a user change would; with the
        // auto section hidden the weight must stay at 24.
        slider.setValue (30.0, juce::sendNotificationSync);

        EXPECT_EQ (weight->getIndex(), c.changes ? 30 : 24);

        if (c.changes)
        {
            // The outer thumbs stay at the ends of the weight's 0..48 range while only the middle
            // value follows the parameter.
            EXPECT_EQ (slider.getMinValue(), 0.0);
            EXPECT_EQ (slider.getMaxValue(), 48.0);
        }
    }
}

TEST_F (FaderBlockTest, OneStepParameterKeepsTheBlocksSlidersUsableRanges)
{
    Cparam* single = nullptr;

    // Keeps the last parameter of the first effect unit with a single step; the assertion below
    // stops the test when there is none.
    for (auto* p : bench.mixer().fxUnits[0]->params)
        if (p->getStepCount() == 1)
            single = p;

    ASSERT_NE (single, nullptr);

    mFader block (0);
    bench.place (block, { 10, 10, 40, 249 });
    block.setAutoShown (true);
    block.setParam (single);
    block.setAutoParam (single);

    // A one-step parameter could give a zero-length range and a division by zero in the
    // proportion, so each slider must keep min below max, yield a finite proportion and be
    // disabled.
    for (auto* s : { &block.getMainSlider(), &block.getAutoSlider() })
    {
        EXPECT_LT (s->getMinimum(), s->getMaximum());
        EXPECT_TRUE (std::isfinite (s->valueToProportionOfLength (s->getValue())));
        EXPECT_FALSE (s->isEnabled());
    }

    // Dragging the disabled slider must neither move the index nor post anything.
    dragUp (block.getMainSlider(), 200.0f, 60.0f);
    EXPECT_EQ (single->getIndex(), 0);
    EXPECT_TRUE (bench.takePosted().empty());
}

TEST_F (FaderBlockTest, LevelBarsRiseAtOnceAndFallThreeDecibelsPerValue)
{
    const LinkFlag online (true);
    mFader block (0);
    bench.place (block, { 10, 10, 40, 249 });

    // From -20 a -30 dB signal is followed to within 3 dB, then left alone.
    block.setLevel (0, faderBlockDb (-20.0f));
    // Each -30 dB value lowers the shown level by at most 3 dB: -20, -23, -26, -29; once the input
    // is within 3 dB the level holds at -29.
    const float expected[] = { -23.0f, -26.0f, -29.0f, -29.0f };

    for (auto e : expected)
    {
        block.setLevel (0, faderBlockDb (-30.0f));
        EXPECT_EQ (block.getLevel (0), e);
    }

    // The strip's display law puts -29 dB at -39 on a -60 dB bar.
    auto& bar = block.getLevelBar (0);
    EXPECT_FLOAT_EQ (bar.getUnlitHeight(), (float) bar.getHeight() * 39.0f / 60.0f);
}

TEST_F (FaderBlockTest, PageBarsAndGainReductionShowTheirRange)
{
    struct Case { const char* what; bool online; std::function<void (mFader&)> feed; bool reduction; float litShare; };
    const Case cases[] = {
        { "type 1 fed 0 dB is full", true, [] (mFader& b) { b.setLevel (0, 0); }, false, 1.0f },
        { "type 1 fed -80 dB is empty", true, [] (mFader& b) { b.setLevel (0, faderBlockDb (-80.0f)); }, false, 0.0f },
        { "reset empties it", true, [] (mFader& b) { b.setLevel (0, 0); b.resetMeters(); }, false, 0.0f },
        { "offline stays empty", false, [] (mFader& b) { b.setLevel (0, 0); }, false, 0.0f },
        { "no reduction", true, [] (mFader& b) { b.setGainReduction (0, faderBlockDb (-5.0f)); b.setGainReduction (0, 0); }, true, 0.0f },
        { "10 dB of reduction fills half", true, [] (mFader& b) { b.setGainReduction (0, faderBlockDb (-10.0f)); }, true, 0.5f },
        { "40 dB is clamped to full", true, [] (mFader& b) { b.setGainReduction (0, faderBlockDb (-40.0f)); }, true, 1.0f },
        { "reduction offline stays empty", false, [] (mFader& b) { b.setGainReduction (0, faderBlockDb (-10.0f)); }, true, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const LinkFlag link (c.online);
        // Reduction cases use a type 0 block with the auto section shown; level cases use a type 1
        // block with it hidden.
        mFader block (c.reduction ? 0 : 1);
        bench.place (block, { 10, 10, 60, 249 });
        block.setAutoShown (c.reduction);
        c.feed (block);

        auto& bar = c.reduction ? block.getGainReductionBar() : block.getLevelBar (0);
        const auto height = (float) bar.getHeight();
        ASSERT_GT (height, 0.0f);
        // Lit share is one minus the unlit part: an unlit height of 124.5 on a 249-pixel bar gives
        // 0.5. The clamp keeps overfilled or negative heights within 0..1.
        EXPECT_NEAR (juce::jlimit (0.0f, 1.0f, 1.0f - bar.getUnlitHeight() / height), c.litShare, 1e-4f);
    }
}

TEST_F (FaderBlockTest, WheelPreferenceReachesBothSlidersAtTheNextMoveOrLayout)
{
    setPref (prefs().mousewheeloff, 0);
    mFader block (0);
    bench.place (block, { 10, 10, 40, 249 });
    block.setParam (fader (8));
    EXPECT_TRUE (block.getMainSlider().isScrollWheelEnabled());

    setPref (prefs().mousewheeloff, 1);
    // Resizing by one pixel forces a layout, which is where the block reads the changed
    // preference.
    block.setSize (40, 250);
    EXPECT_FALSE (block.getMainSlider().isScrollWheelEnabled());
    EXPECT_FALSE (block.getAutoSlider().isScrollWheelEnabled());

    setPref (prefs().mousewheeloff, 0);
    // This time a drag, with no layout, must carry the re-enabled preference to both sliders.
    dragUp (block.getMainSlider(), 200.0f, 20.0f);
    EXPECT_TRUE (block.getMainSlider().isScrollWheelEnabled());
    EXPECT_TRUE (block.getAutoSlider().isScrollWheelEnabled());
}

TEST_F (FaderBlockTest, ScalesDrawTheirTicksWhereTheTypeSays)
{
    // One tick of each scale, probed at its row just right of the label boxes.
    struct Case { const char* what; int type; int width, height; int x, y; juce::Colour colour; };
    // The strip scale is 166 pixels centred in 249, so it starts at row 41 and its 0 dB tick falls
    // at 41 + 41.5, truncated to row 82.
    const auto h0 = (249 - 166) / 2;
    const Case cases[] = {
        { "strip 0 dB tick, lit", 0, 40, 249, 12, (int) (h0 + 10.375f * 4), juce::Colour (0xffaaaaaa) },
        { "strip bottom line", 0, 40, 249, 2, h0 + 166, juce::Colour (0xffaaaaaa) },
        { "type 1: -40 dB tick", 1, 40, 249, 36, (int) (4 * (249 - 18) / 8.0f + 9), juce::Colour (0xff848688) },
        { "type 2: 0 dB line", 2, 40, 249, 3, 9, juce::Colour (0xff848688) },
        { "type 3: minor tick", 3, 40, 249, 35, (int) (3 * (249 - 18) / 8.0f + 9), juce::Colour (0xff848688) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        mFader block (c.type);
        block.setSize (c.width, c.height);
        block.getMainSlider().setVisible (false);   // the scale alone
        const auto image = PixelProbe::render (block);
        EXPECT_TRUE (PixelProbe::pixelNear (image, c.x, c.y, c.colour));
        // The colour must be absent two rows lower, so the probe has found a thin line rather than
        // a filled area.
        EXPECT_FALSE (PixelProbe::pixelNear (image, c.x, c.y + 2, c.colour));
    }
}

//==============================================================================
// On screen: a level value repaints only the rows of its own bar that moved, and a drop of
// 3 dB or less asks for no repaint at all.
TEST (FaderBlockWindowTest, LevelValuesRepaintOnlyTheirOwnBarAndOnlyOnAChange)
{
    const LinkFlag online (true);
    RecordedDesktopWindow window (100, 300);
    mFader block (0);
    window.top.addAndMakeVisible (block);
    block.setBarCount (2);
    block.setBounds (10, 10, 40, 249);
    // Flushing here clears the repaint of the newly laid-out empty bars before recording starts.
    FrameRepaint::flushAll();     // the frame of the layout's empty bars
    // Bar 0 in window coordinates, comparable with the recorded region.
    const auto bar0 = window.top.getLocalArea (&block.getLevelBar (0), block.getLevelBar (0).getLocalBounds());

    struct Step { float fed; bool repaints; };
    // -20 rises at once, three -30 values fall to -23, -26, -29, a fourth -30 and then -31 lie
    // within 3 dB and change nothing, and -25 rises again.
    const Step steps[] = { { -20.0f, true }, { -30.0f, true }, { -30.0f, true }, { -30.0f, true },
                           { -30.0f, false }, { -31.0f, false }, { -25.0f, true } };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (juce::String (s.fed) + " dB after " + juce::String (block.getLevel (0)));
        // Cleared each step so the region holds only this value's repaint.
        window.recorder.clear();
        block.setLevel (0, faderBlockDb (s.fed));
        FrameRepaint::flushAll();

        const auto region = window.recorder.getRegion();
        EXPECT_EQ (! region.isEmpty(), s.repaints);
        // Any repaint must fall inside bar 0 even though a second bar is shown.
        EXPECT_TRUE (bar0.contains (region.getBounds()) || region.isEmpty());
    }
}
