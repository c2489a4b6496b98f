/*
 * Runs the gate and compressor pages against a bench mixer. The tests cover presets and their
 * confirmation dialog, grey curves for switched-off sections, which queue entries update which
 * controls, and the channels that show or hide a page. They also cover meter entries and auto
 * time. PageBench places one page on a ControlHarness, whose queue gathers an entry for each
 * parameter change. Tests either drain those entries or hand them to page.handleMessage, so what
 * the page shows reflects only what was delivered.
 */
#include "views/pages/ChannelCompressor.h"
#include "views/pages/ChannelGate.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/Scopes.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    // Meter values count 1/256 dB steps rounded to the nearest, so -3 dB becomes -768 and -24 dB
    // becomes -6144.
    MeterValue dynamicsPagesDB (float value) { return (MeterValue) std::lround (value * 256.0f); }


    // Blue is the live transfer curve, grey any switched-off curve, and cyan the live filter
    // curve.
    const juce::Colour blue (0xff2e79ff), grey (0xff808080), cyan (0xff42f2e8);

    /** One page of either kind on the bench's trees, fed what the queue posts. */
    template <class Page>
    class PageBench
    {
    public:
        PageBench() { bench.place (page, { 0, 0, DynamicsPage::pageWidth, DynamicsPage::pageHeight }); }

        // Drains the bench and passes each entry to the page in posting order; without this the
        // page never sees model changes.
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                page.handleMessage (e);
        }

        Cchannel& strip (int c) { return *bench.mixer().channels[c]; }

        // Confirm slot 2 decides whether presets ask first: the gate tests see no dialog with it
        // off and one with it on. The entry this change posts is dropped, so it never reaches the
        // page.
        void setConfirm (bool on)
        {
            bench.mixer().localPrefs->confirm[2]->setIndex (on ? 1 : 0);
            bench.takePosted();
        }

        // Members are built in declaration order, so the bench and owner exist before the page is
        // built with &owner.
        ControlHarness bench { DynamicsPage::pageWidth, DynamicsPage::pageHeight };
        ScriptedDialogs answers;
        juce::Component owner;
        Page page { &owner };
    };

    class ChannelGateTest : public ::testing::Test, protected PageBench<ChannelGate>
    {
    protected:
        Cchgate& gate (int c) { return *strip (c).gate; }
    };

    class ChannelCompressorTest : public ::testing::Test, protected PageBench<ChannelCompressor>
    {
    protected:
        Cchcomp& dyn (int c) { return *strip (c).dyn; }
    };

    float value (const Cparam* p) { return p->getDisplayValue(); }

    /** Every point of a transfer curve. */
    std::vector<float> curveOf (const Cdyngraph& graph)
    {
        // One point per pixel column, so two vectors are equal only if every column of the curve
        // is unchanged.
        std::vector<float> points;

        for (int i = 0; i < graph.getWidth(); ++i)
            points.push_back (graph.getPoint (i));

        return points;
    }
}

TEST_F (ChannelGateTest, PresetsApplyTheirValues)
{
    const struct { int button; int mode; float thr; float attack; float hold; float release; bool filterOn; int filterType; float f; } cases[] =
    {
        { 0, 3, -32.5f, 8.0f, 12.6f, 116.0f, true, 3, 101.4f },
        { 1, 2, -56.0f, 5.0f, 31.7f, 101.0f, true, 6, 479.8f },
        { 2, 0, -41.0f, 12.0f, 126.0f, 752.0f, false, 6, 990.9f },
        { 3, 0, -44.0f, 16.0f, 126.0f, 983.0f, true, 6, 611.0f },
    };

    setConfirm (false);
    page.setChannel (4);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        // Key source 5 and range index 0 are set before each click, so the checks show the preset
        // putting them back to 0 and 60 dB.
        gate (4).keysrc->setIndex (5);
        gate (4).range->setIndex (0);
        gestures::click (page.presetButtons[(size_t) c.button]);

        auto& g = gate (4);
        EXPECT_EQ (g.on->getIndex(), 1);
        EXPECT_EQ (g.mode->getIndex(), c.mode);
        EXPECT_NEAR (value (g.thr), c.thr, 0.01f);
        EXPECT_NEAR (value (g.range), 60.0f, 0.01f);
        EXPECT_NEAR (value (g.attack), c.attack, 0.5f);
        // Hold and release allow 5 % and the frequency 2 %, since preset values land on stepped
        // indices.
        EXPECT_NEAR (value (g.hold), c.hold, c.hold * 0.05f);
        EXPECT_NEAR (value (g.release), c.release, c.release * 0.05f);
        EXPECT_EQ (g.keysrc->getIndex(), 0);
        EXPECT_EQ (g.filter->on->getIndex(), c.filterOn ? 1 : 0);
        EXPECT_EQ (g.filter->type->getIndex(), c.filterType);
        EXPECT_NEAR (value (g.filter->f), c.f, c.f * 0.02f);

        // The changes come back and the page shows them.
        deliverPosted();
        EXPECT_EQ ((int) page.faders[ChannelGate::attack]->getValue(), g.attack->getIndex());
        EXPECT_EQ ((int) page.threshold.getMainSlider().getValue(), g.thr->getIndex());
        EXPECT_TRUE (page.modeSelector.getButton (c.mode)->getToggleState());
    }

    // With confirmation off, no click asked anything.
    EXPECT_TRUE (answers.getAsked().empty());
}

TEST_F (ChannelGateTest, ConfirmationCancelChangesNothingAndOkApplies)
{
    setConfirm (true);
    page.setChannel (2);
    gate (2).thr->setIndex (10);
    gate (2).mode->setIndex (1);
    // Draining here means the emptiness check below sees only what the cancelled click posted.
    bench.takePosted();

    // Scripted answer 1 is the second button, Cancel, so nothing may change or be posted.
    answers.script ({ 1 });
    gestures::click (page.presetButtons[1]);

    ASSERT_EQ (answers.getAsked().size(), 1u);
    const auto asked = answers.getAsked()[0];
    EXPECT_EQ (asked.title, "Load gate preset? ");
    EXPECT_EQ (asked.text, "Snare");
    EXPECT_EQ (asked.buttons, juce::StringArray ({ "Ok", "Cancel" }));
    EXPECT_EQ (asked.icon, DialogRequest::Icon::question);
    EXPECT_EQ (gate (2).thr->getIndex(), 10);
    EXPECT_EQ (gate (2).mode->getIndex(), 1);
    EXPECT_TRUE (bench.takePosted().empty());

    // Answer 0 is Ok, and preset 1 then gives mode 2 and -56 dB, as in the preset table above.
    answers.script ({ 0 });
    gestures::click (page.presetButtons[1]);
    EXPECT_EQ (gate (2).mode->getIndex(), 2);
    EXPECT_NEAR (value (gate (2).thr), -56.0f, 0.01f);
}

TEST_F (ChannelGateTest, SwitchedOffCurvesDrawGrey)
{
    auto& g = gate (0);
    g.on->setIndex (1);
    g.filter->on->setIndex (1);
    g.mode->setIndex (3);
    g.thr->setIndex (100);
    page.setChannel (0);
    bench.takePosted();

    const auto graphArea = page.graph.getBounds();
    const auto filterArea = page.filterCurve.getBounds();
    auto picture = PixelProbe::render (page);
    EXPECT_EQ (page.graph.getCurveColour(), blue);
    // Over 20 blue pixels in the graph and 20 cyan pixels in the filter area show both curves live
    // before switching off.
    EXPECT_GT (PixelProbe::countNear (picture, blue, graphArea, 30), 20);
    EXPECT_GT (PixelProbe::countNear (picture, cyan, filterArea, 30), 20);

    g.on->setIndex (0);
    g.filter->on->setIndex (0);
    // Both sections are switched off in the model, and the page learns of it only through the
    // delivered entries.
    deliverPosted();

    picture = PixelProbe::render (page);
    EXPECT_EQ (page.graph.getCurveColour(), grey);
    EXPECT_EQ (PixelProbe::countNear (picture, blue, graphArea, 30), 0);
    EXPECT_GT (PixelProbe::countNear (picture, grey, graphArea, 30), 20);
    EXPECT_EQ (page.filterCurve.getStyle().lineColour, grey);
    EXPECT_EQ (page.filterCurve.getStyle().fillColour, grey.withAlpha ((juce::uint8) 0x80));
    EXPECT_EQ (PixelProbe::countNear (picture, cyan, filterArea, 30), 0);
}

TEST_F (ChannelGateTest, AnAttackChangeTouchesOnlyTheAttack)
{
    auto& g = gate (3);
    g.mode->setIndex (3);
    g.thr->setIndex (80);
    g.range->setIndex (10);
    g.attack->setIndex (5);
    page.setChannel (3);
    bench.takePosted();

    const auto curveBefore = curveOf (page.graph);
    // The page's graph is 110 columns wide.
    ASSERT_EQ (curveBefore.size(), 110u);
    const int rangeShown = (int) page.faders[ChannelGate::range]->getValue();
    const auto rangeText = page.boxes[ChannelGate::range]->getText();

    // Range and threshold change without their entries reaching the page; only the attack's does.
    g.range->setIndex (40);
    g.thr->setIndex (20);
    g.attack->setIndex (60);
    const auto posted = bench.takePosted();

    // Matching e.data against a parameter delivers only that parameter's entries; the range and
    // threshold entries are held back.
    for (const auto& e : posted)
        if (e.data == g.attack)
            page.handleMessage (e);

    EXPECT_EQ ((int) page.faders[ChannelGate::attack]->getValue(), 60);
    EXPECT_EQ (page.boxes[ChannelGate::attack]->getText(), page.boxes[ChannelGate::attack]->getValueText());
    EXPECT_EQ ((int) page.faders[ChannelGate::range]->getValue(), rangeShown);
    EXPECT_EQ (page.boxes[ChannelGate::range]->getText(), rangeText);
    // Handling the attack entry leaves the range display and the transfer curve untouched.
    EXPECT_EQ (curveOf (page.graph), curveBefore);

    // The threshold's entry moves its fader and box and recomputes the curve.
    for (const auto& e : posted)
        if (e.data == g.thr)
            page.handleMessage (e);

    EXPECT_EQ ((int) page.threshold.getMainSlider().getValue(), 20);
    EXPECT_EQ (page.thresholdBox.getText(), page.thresholdBox.getValueText());
    EXPECT_NE (curveOf (page.graph), curveBefore);
}

TEST_F (ChannelGateTest, OnlyInputChannelsShowThePageAndOnlyBankZeroFeedsIt)
{
    const ConnectedScope online;

    // Channels 16, 20, 21, 27 and 31 hide the gate page.
    for (const int c : { 16, 20, 21, 27, 31 })
    {
        page.setChannel (c);
        EXPECT_FALSE (page.isVisible()) << c;
    }

    page.setChannel (7);
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.faders[ChannelGate::hold]->getParam(), gate (7).hold);
    EXPECT_EQ (page.keySource.getParam(), gate (7).keysrc);
    // Key source item 0 is Self; item 16 reads Chan 16 and item 22 reads Bus 06.
    EXPECT_EQ (page.keySource.getItemText (0), "Self");
    EXPECT_EQ (page.keySource.getItemText (16), "Chan 16");
    EXPECT_EQ (page.keySource.getItemText (22), "Bus 06");

    // Slots 2 and 6 carry distinct levels among -3 dB elsewhere, so each meter's reading shows
    // which slot it uses.
    MeterValue values[8] = { dynamicsPagesDB (-3), dynamicsPagesDB (-3), dynamicsPagesDB (-12), dynamicsPagesDB (-3), dynamicsPagesDB (-3), dynamicsPagesDB (-3), dynamicsPagesDB (-24), dynamicsPagesDB (-3) };
    // The two entries differ only in their third argument. With 1 the threshold meter stays at
    // -80; with 0 it takes -24 from slot 6.
    page.handleMessage (makeEntry ('M', 1, 1, values));
    EXPECT_FLOAT_EQ (page.threshold.getLevel (0), -80.0f);
    page.handleMessage (makeEntry ('M', 1, 0, values));
    EXPECT_FLOAT_EQ (page.threshold.getLevel (0), -24.0f);
    // The header meter reads -3 and the reduction meter has moved off -60 after the same entry.
    EXPECT_FLOAT_EQ (page.header.getMeter().getShownLevel (0), -3.0f);
    EXPECT_NE (page.reductionMeter.getShownLevel (0), -60.0f);
}

TEST_F (ChannelCompressorTest, PresetOnMainAppliesAndLeavesAutoTime)
{
    setConfirm (false);

    // Preset 0 on channel 31 runs once with auto time off and once with it on, and must leave that
    // setting as it found it.
    for (const int autoIndex : { 0, 1 })
    {
        SCOPED_TRACE (autoIndex);
        auto& d = dyn (31);
        d.automatic->setIndex (autoIndex);
        // Resetting the threshold and delivering brings the page up to date before each click.
        d.thr->setIndex (0);
        page.setChannel (31);
        deliverPosted();

        gestures::click (page.presetButtons[0]);

        EXPECT_EQ (d.automatic->getIndex(), autoIndex);
        EXPECT_EQ (d.on->getIndex(), 1);
        EXPECT_EQ (d.det->getIndex(), 1);
        EXPECT_NEAR (value (d.thr), -30.0f, 0.01f);
        // The ratio is compared by its shown string, since the index behind "4.0" is not what the
        // test cares about.
        EXPECT_EQ (juce::String (d.ratio->getString()), "4.0");
        EXPECT_EQ (d.knee->getIndex(), 2);
        EXPECT_NEAR (value (d.mgain), 6.0f, 0.01f);
        EXPECT_NEAR (value (d.release), 116.0f, 6.0f);
        EXPECT_NEAR (value (d.mix), 100.0f, 0.01f);
        EXPECT_EQ (d.filter->on->getIndex(), 0);
        EXPECT_NEAR (value (d.filter->f), 176.2f, 4.0f);
    }
}

TEST_F (ChannelCompressorTest, InputPresetValues)
{
    const struct { int button; int det; float thr; const char* ratio; int knee; float mgain; float attack; bool filterOn; } cases[] =
    {
        { 0, 1, -30.0f, "4.0", 2, 6.0f, 16.0f, false },
        { 1, 0, -26.0f, "3.0", 1, 0.0f, 18.0f, false },
        { 2, 0, -31.0f, "3.0", 2, 6.0f, 24.0f, false },
        { 3, 0, -25.5f, "3.0", 2, 6.0f, 10.0f, true },
    };

    setConfirm (false);
    page.setChannel (9);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        // Key source 3 is set before each click, so the check shows the preset returning it to 0.
        dyn (9).keysrc->setIndex (3);
        gestures::click (page.presetButtons[(size_t) c.button]);
        auto& d = dyn (9);
        EXPECT_EQ (d.det->getIndex(), c.det);
        // Every input preset sets the envelope to index 1.
        EXPECT_EQ (d.env->getIndex(), 1);
        EXPECT_NEAR (value (d.thr), c.thr, 0.01f);
        EXPECT_EQ (juce::String (d.ratio->getString()), c.ratio);
        EXPECT_EQ (d.knee->getIndex(), c.knee);
        EXPECT_NEAR (value (d.mgain), c.mgain, 0.01f);
        EXPECT_NEAR (value (d.attack), c.attack, 0.5f);
        EXPECT_EQ (d.keysrc->getIndex(), 0);
        EXPECT_EQ (d.filter->on->getIndex(), c.filterOn ? 1 : 0);
    }
}

TEST_F (ChannelCompressorTest, AutoTimeHidesTheTimeControlsAndRebindsThemToTheShownChannel)
{
    dyn (0).automatic->setIndex (0);
    dyn (5).automatic->setIndex (1);
    page.setChannel (0);
    // Checking channel 0's binding first shows that the later checks see a rebind to channel 5,
    // not leftovers.
    ASSERT_EQ (page.faders[ChannelCompressor::attack]->getParam(), dyn (0).attack);

    page.setChannel (5);
    bench.takePosted();
    EXPECT_TRUE (page.isAutoTime());

    // With auto time on, the attack, hold and release fader, scale and box are all hidden, while
    // the ratio stays visible.
    for (const int i : { ChannelCompressor::attack, ChannelCompressor::hold, ChannelCompressor::release })
    {
        EXPECT_FALSE (page.faders[(size_t) i]->isVisible()) << i;
        EXPECT_FALSE (page.scales[(size_t) i]->isVisible()) << i;
        EXPECT_FALSE (page.boxes[(size_t) i]->isVisible()) << i;
    }

    EXPECT_FALSE (page.envelopeSelector.isVisible());
    EXPECT_FALSE (page.timeCurve.isVisible());
    EXPECT_TRUE (page.faders[ChannelCompressor::ratio]->isVisible());

    // "Auto Time" switched off from the page: the controls come back bound to channel 5.
    gestures::click (page.autoSwitch);
    EXPECT_EQ (dyn (5).automatic->getIndex(), 0);
    deliverPosted();

    EXPECT_FALSE (page.isAutoTime());
    const Cparam* expected[] = { dyn (5).attack, dyn (5).hold, dyn (5).release };

    for (int k = 0; k < 3; ++k)
    {
        const auto i = (size_t) (ChannelCompressor::attack + k);
        EXPECT_TRUE (page.faders[i]->isVisible());
        EXPECT_TRUE (page.boxes[i]->isVisible());
        // Fader and box must both be bound to channel 5's parameters, not to those of the channel
        // shown before.
        EXPECT_EQ (page.faders[i]->getParam(), expected[k]);
        EXPECT_EQ (page.boxes[i]->getParam(), expected[k]);
    }

    EXPECT_TRUE (page.envelopeSelector.isVisible());
    EXPECT_EQ (page.envelopeSelector.getParam(), dyn (5).env);
    EXPECT_TRUE (page.timeCurve.isVisible());

    // And on again from the mixer.
    dyn (5).automatic->setIndexFromMixer (1);
    page.handleMessage (makeEntry ('N', 9, 5, dyn (5).automatic));
    EXPECT_FALSE (page.faders[ChannelCompressor::hold]->isVisible());
}

TEST_F (ChannelCompressorTest, StripsWithoutDynamicsHideThePageAndMainHasNoKeySource)
{
    // Channels 16 to 20 and 27 to 30 hide the page; 31 shows it but without a key source.
    const struct { int channel; bool shown; bool keyed; } cases[] =
    {
        { 0, true, true }, { 15, true, true }, { 16, false, false }, { 20, false, false }, { 21, true, true },
        { 26, true, true }, { 27, false, false }, { 30, false, false }, { 31, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        page.setChannel (c.channel);
        EXPECT_EQ (page.isVisible(), c.shown);

        if (c.shown)
        {
            EXPECT_EQ (page.keySource.isVisible(), c.keyed);
            // For every shown channel the threshold and mix controls are bound to that channel's
            // own parameters.
            EXPECT_EQ (page.threshold.getParam(), dyn (c.channel).thr);
            EXPECT_EQ (page.faders[ChannelCompressor::mix]->getParam(), dyn (c.channel).mix);
        }
    }
}

TEST_F (ChannelCompressorTest, RatioRecomputesTheCurveMixAndGainDoNot)
{
    auto& d = dyn (1);
    d.on->setIndex (1);
    d.thr->setIndex (60);
    d.ratio->setIndex (3);
    page.setChannel (1);
    bench.takePosted();
    const auto before = curveOf (page.graph);
    ASSERT_EQ (before.size(), 110u);

    // Mix and gain entries move their faders but leave the transfer curve unchanged.
    d.mix->setIndex (10);
    d.mgain->setIndex (20);
    deliverPosted();
    EXPECT_EQ (curveOf (page.graph), before);
    EXPECT_EQ ((int) page.faders[ChannelCompressor::mix]->getValue(), 10);
    EXPECT_EQ ((int) page.faders[ChannelCompressor::gain]->getValue(), 20);

    // Ratio index 11 is the 100:1 case of the graph tests; its entry moves the fader and box and
    // recomputes the curve.
    d.ratio->setIndex (11);
    deliverPosted();
    EXPECT_EQ ((int) page.faders[ChannelCompressor::ratio]->getValue(), 11);
    EXPECT_EQ (page.boxes[ChannelCompressor::ratio]->getText(), page.boxes[ChannelCompressor::ratio]->getValueText());
    EXPECT_NE (curveOf (page.graph), before);
}
