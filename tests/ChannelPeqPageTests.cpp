/*
 * Checks the channel parametric EQ page against the bench's trees. The areas covered are which
 * bands and extras each kind of strip shows, how values and the band switches follow their
 * parameters, how gain is parked and restored, and band selection across channels. They also
 * include the reset and its confirmation dialog, the curve flags, the analyser overlay, the choice
 * of analyser source, and, over a real link, when the overlay's meter subscription is dropped. The
 * fixture mirrors the EQ tab. show sets the local channel selection, then the page's channel,
 * refreshes, and delivers what was posted. deliverPosted repeats until the queue is quiet, because
 * handling an entry can post a band selection. Dialogs are answered by a script, and open windows
 * are recorded instead of opened. Confirmation starts off, so a reset acts at once unless a test
 * turns it on.
 */
#include "views/pages/ChannelPeq.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/LinkRig.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace
{
    // The orange of the response curve and the blue of the analyser bars, used in the pixel
    // counts.
    const juce::Colour orange (0xfffc8000), barBlue (0xff00a0ff);

    /** The page on the bench's trees, fed what the queue posts, as the EQ tab feeds it. */
    class ChannelPeqTest : public ::testing::Test
    {
    protected:
        ChannelPeqTest()
        {
            bench.place (page, { 0, 0, ChannelPeq::pageWidth, ChannelPeq::pageHeight });
            // Confirmation starts off, so the reset in most cases acts without a dialog.
            setConfirm (false);
        }

        void deliverPosted()
        {
            // Handling an entry may post more (the band selection): deliver until quiet.
            for (int round = 0; round < 5; ++round)
            {
                const auto entries = bench.takePosted();

                if (entries.empty())
                    return;

                for (const auto& e : entries)
                    page.handleMessage (e);
            }
        }

        /** Selects a channel as the channel area does: the local selection, then the page. */
        void show (int c)
        {
            // The local selection is written before the page is told, in the order the channel
            // area uses.
            bench.local().chan->selidx->setIndex (c);
            page.setChannel (c);
            page.refresh();
            deliverPosted();
        }

        void setConfirm (bool on)
        {
            // Index 1 turns confirmation on; the post this causes is dropped so it does not reach
            // the page later.
            bench.mixer().localPrefs->confirm[0]->setIndex (on ? 1 : 0);
            bench.takePosted();
        }

        Cpeqband& band (int c, int n) { return *bench.mixer().channels[c]->eq->bands[n]; }
        // The local store where a band's gain is parked while its switch is off, one parameter per
        // band.
        Cparam& parked (int n) { return *bench.local().chan->cheqgain[n]; }
        // The local analyser settings: overlay switch, tap, source, position, solo priority and
        // visibility.
        Crtasetup& view() { return *bench.local().rta; }

        // Only visible buttons count, so the list shows the bands the strip actually has.
        juce::StringArray buttonTexts()
        {
            juce::StringArray texts;

            for (auto& b : page.bandButtons)
                if (b->isVisible())
                    texts.add (b->getButtonText());

            return texts;
        }

        int visibleHandles()
        {
            int n = 0;

            for (int b = 0; b < CeqCurve::handleCount; ++b)
                n += page.response.getHandle (b).isVisible() ? 1 : 0;

            return n;
        }

        ControlHarness bench { ChannelPeq::pageWidth, ChannelPeq::pageHeight };
        ScriptedDialogs answers;
        RecordingWindowFunctions windows;
        juce::Component owner;
        ChannelPeq page { &owner };
    };

    MeterValue channelPeqPageDB (float value) { return (MeterValue) std::lround (value * 256.0f); }
}

//==============================================================================
TEST_F (ChannelPeqTest, EachStripKindShowsItsBandsAndExtras)
{
    // Inputs (0, 15) show four bands and a low cut with five handles; a return (16) shows four
    // bands with four handles; a bus (21) and the main strip (31) show six bands and the mode
    // selector; strip 27 hides the page.
    const struct { int channel; bool shown; int bands; bool lowCut; bool mode; int handles; juce::StringArray names; } cases[] =
    {
        { 0, true, 4, true, false, 5, { "Low", "LoMid", "HiMid", "High" } },
        { 15, true, 4, true, false, 5, { "Low", "LoMid", "HiMid", "High" } },
        { 16, true, 4, false, false, 4, { "Low", "LoMid", "HiMid", "High" } },
        { 21, true, 6, false, true, 6, { "Low", "Low2", "LoMid", "HiMid", "High2", "High" } },
        { 31, true, 6, false, true, 6, { "Low", "Low2", "LoMid", "HiMid", "High2", "High" } },
        { 27, false, 0, false, false, 0, {} },
    };

    // The main strip's mode is set to index 2, which is checked against the selector after the
    // loop.
    bench.mixer().channels[31]->eq->mode->setIndex (2);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        show (c.channel);
        EXPECT_EQ (page.isVisible(), c.shown);

        if (! c.shown)
            continue;

        EXPECT_EQ (page.getBandCount(), c.bands);
        EXPECT_EQ (buttonTexts(), c.names);
        EXPECT_EQ (page.lowCutSwitch.isVisible(), c.lowCut);
        EXPECT_EQ (page.lowCutBox.isVisible(), c.lowCut);
        EXPECT_EQ (page.modeSelector.isVisible(), c.mode);
        EXPECT_EQ (visibleHandles(), c.handles);

        // Controls for bands the strip does not have are hidden, up to the page's maximum of six.
        for (int n = 0; n < ChannelPeq::maxBands; ++n)
        {
            const bool has = n < c.bands;
            EXPECT_EQ (page.typeLists[(size_t) n]->isVisible(), has) << n;
            EXPECT_EQ (page.valueBoxes[(size_t) n]->isVisible(), has) << n;
            EXPECT_EQ (page.valueBoxes[(size_t) (12 + n)]->isVisible(), has) << n;
            EXPECT_EQ (page.bandSwitches[(size_t) n]->isVisible(), has) << n;
        }

        // The fifth handle of an input is its low cut, in its own colour.
        if (c.lowCut || c.bands == 6)
        {
            // Handle 4 is the low cut on an input and the fifth band on a six-band strip, each in
            // its own colour.
            EXPECT_EQ (page.response.getBandColour (4), juce::Colour (c.lowCut ? 0xffa6f3f7 : 0xff39b54a));
        }
    }

    show (31);
    EXPECT_TRUE (page.modeSelector.getButton (2)->getToggleState());
    EXPECT_FALSE (page.modeSelector.getButton (0)->getToggleState());
}

TEST_F (ChannelPeqTest, EntriesForAStripWithoutEqAreIgnored)
{
    show (27);
    ASSERT_FALSE (page.isVisible());

    // Bank-4 data is still taken, whatever the strip.
    std::vector<MeterValue> block (100, channelPeqPageDB (-20.0f));
    // A bank-4 block lands in peqRtaBuffer even while the page is hidden.
    page.handleMessage ({ changeMeter, 1, 4, block.data() });
    EXPECT_EQ (peqRtaBuffer[0], channelPeqPageDB (-20.0f));

    auto& bus = band (21, 0);
    // A change to a bus band is delivered but does not make the page visible again.
    bus.g->setDisplayValue (5.0f);
    deliverPosted();
    EXPECT_FALSE (page.isVisible());
}

TEST_F (ChannelPeqTest, ValuesShowBareAndFollowTheirParameters)
{
    auto& b = band (3, 1);
    b.type->setIndex (4);
    b.g->setDisplayValue (-6.0f);
    show (3);

    // Type index 4 shows as "HShv" and index 2 as "PEQ".
    EXPECT_EQ (page.typeLists[1]->getText(), "HShv");
    // The gain is shown as a plain number with two decimals and a sign when positive: -6 gives
    // "-6.00" and 4.5 gives "+4.50".
    EXPECT_EQ (page.valueBoxes[1]->getText().trim(), "-6.00");
    // The frequency box holds no unit.
    EXPECT_FALSE (page.valueBoxes[7]->getText().contains ("Hz"));

    b.type->setIndex (2);
    b.g->setDisplayValue (4.5f);
    deliverPosted();
    EXPECT_EQ (page.typeLists[1]->getText(), "PEQ");
    EXPECT_EQ (page.valueBoxes[1]->getText().trim(), "+4.50");
}

//==============================================================================
TEST_F (ChannelPeqTest, BandSwitchParksAndRestoresTheGain)
{
    struct Case
    {
        const char* what;
        bool switchOn;
        float gain, parkedBefore;
        float gainAfter, parkedAfter;
        bool switchAfter;
    };

    // Switching a band off parks its gain and zeroes it. Switching it on at 0 dB restores the
    // parked gain if there is one; otherwise it clears the store and stays on. A click while the
    // switch shows off but the band has gain zeroes the gain and leaves both the store and the
    // switch off.
    const Case cases[] =
    {
        { "on, with gain: parks", true, 6.0f, 0.0f, 0.0f, 6.0f, false },
        { "on, at 0 channelPeqPageDB: clears the store", true, 0.0f, 3.0f, 0.0f, 0.0f, true },
        { "off, at 0 channelPeqPageDB: restores", false, 0.0f, 6.0f, 6.0f, 0.0f, true },
        { "off, with gain: silences", false, 4.0f, 2.0f, 0.0f, 2.0f, false },
    };

    // A peaking band is heard only when it has gain, so the switch state depends on the gain.
    band (2, 1).type->setIndex (2);    // a peaking band: heard only with gain
    show (2);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& gain = *band (2, 1).g;
        gain.setDisplayValue (c.gain);
        parked (1).setDisplayValue (c.parkedBefore);
        // Posts from the setup are dropped, so deliverPosted below carries only the click's
        // changes.
        bench.takePosted();
        // The switch is forced without notification so that the click starts from this case's
        // state.
        page.bandSwitches[1]->setToggleState (c.switchOn, juce::dontSendNotification);

        gestures::click (*page.bandSwitches[1]);

        EXPECT_FLOAT_EQ (gain.getDisplayValue(), c.gainAfter);
        EXPECT_FLOAT_EQ (parked (1).getDisplayValue(), c.parkedAfter);
        EXPECT_EQ (page.bandSwitches[1]->getToggleState(), c.switchAfter);

        // The gain's change coming back leaves the switch as the click set it.
        deliverPosted();
        EXPECT_EQ (page.bandSwitches[1]->getToggleState(), c.switchAfter);
    }
}

TEST_F (ChannelPeqTest, ParkThenRestoreGivesTheGainBackAndARefreshForgetsIt)
{
    auto& gain = *band (21, 2).g;
    band (21, 2).type->setIndex (2);
    gain.setDisplayValue (6.0f);
    show (21);

    gestures::click (*page.bandSwitches[2]);
    deliverPosted();
    EXPECT_FLOAT_EQ (gain.getDisplayValue(), 0.0f);
    EXPECT_FALSE (page.bandSwitches[2]->getToggleState());

    gestures::click (*page.bandSwitches[2]);
    deliverPosted();
    // The second click gives back the 6 dB that the first click parked.
    EXPECT_FLOAT_EQ (gain.getDisplayValue(), 6.0f);
    EXPECT_TRUE (page.bandSwitches[2]->getToggleState());

    // Parked again, then refreshed: the parked gain is gone and every switch shows on.
    gestures::click (*page.bandSwitches[2]);
    deliverPosted();
    // The refresh empties the parked store and shows every switch on, but does not restore the
    // gain.
    page.refresh();
    EXPECT_FLOAT_EQ (parked (2).getDisplayValue(), 0.0f);
    EXPECT_TRUE (page.bandSwitches[2]->getToggleState());
    EXPECT_FLOAT_EQ (gain.getDisplayValue(), 0.0f);
}

TEST_F (ChannelPeqTest, AudibleBandsShowTheirSwitchOn)
{
    const struct { int type; float gain; bool on; } cases[] =
    {
        { 2, 3.0f, true },      // a peak with gain
        { 2, 0.0f, false },     // a flat peak keeps the switch as it was (off here)
        { 0, 0.0f, true },      // a low cut is always heard
        { 5, 0.0f, true },      // and a high cut
    };

    auto& b = band (5, 0);
    show (5);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        // Type and gain are first set to other values, so the writes below are real changes that
        // post entries.
        b.type->setIndex (c.type == 2 ? 1 : 2);
        b.g->setDisplayValue (c.gain == 0.0f ? 1.0f : 0.0f);
        bench.takePosted();
        // The switch starts off, so only a post that turns it on can make the check pass.
        page.bandSwitches[0]->setToggleState (false, juce::dontSendNotification);

        b.type->setIndex (c.type);
        b.g->setDisplayValue (c.gain);
        deliverPosted();
        EXPECT_EQ (page.bandSwitches[0]->getToggleState(), c.on);
    }
}

//==============================================================================
TEST_F (ChannelPeqTest, BusBandFiveThenAReturnSelectsWithinFourBands)
{
    show (21);
    gestures::click (*page.bandButtons[5]);
    deliverPosted();

    // Band 5 exists only on a six-band strip; the sliders then drive its gain (0) and Q (2), and
    // its value box is highlighted.
    EXPECT_EQ (page.getSelectedBand(), 5);
    EXPECT_TRUE (page.bandButtons[5]->getToggleState());
    EXPECT_EQ (page.sliders[0]->getParam(), band (21, 5).g);
    EXPECT_EQ (page.sliders[2]->getParam(), band (21, 5).q);
    EXPECT_EQ (page.valueBoxes[5]->findColour (juce::TextEditor::textColourId), juce::Colour (0xff42f2e8));
    EXPECT_EQ (page.valueBoxes[4]->findColour (juce::TextEditor::textColourId), juce::Colour (0xffededed));
    EXPECT_EQ (page.response.getSelectedBand(), 5);

    // Another channel through the local selection: the refresh falls back to band 0.
    bench.local().chan->selidx->setIndex (16);
    deliverPosted();
    EXPECT_EQ (page.getChannel(), 16);
    EXPECT_EQ (page.getSelectedBand(), 0);
    EXPECT_EQ (bench.local().chan->eqband->getIndex(), 0);
    EXPECT_EQ (page.sliders[0]->getParam(), band (16, 0).g);
    EXPECT_EQ (page.sliders[1]->getParam(), band (16, 0).f);

    // A band above the return's four, chosen elsewhere, is limited to the last one.
    bench.local().chan->eqband->setIndex (5);
    deliverPosted();
    EXPECT_EQ (page.getSelectedBand(), 3);
    EXPECT_EQ (page.sliders[0]->getParam(), band (16, 3).g);
    EXPECT_TRUE (page.bandButtons[3]->getToggleState());
    EXPECT_FALSE (page.bandButtons[0]->getToggleState());
}

TEST_F (ChannelPeqTest, SlidersFollowTheSelectedBandOnly)
{
    show (1);
    gestures::click (*page.bandButtons[2]);
    deliverPosted();

    band (1, 2).f->setIndex (150);
    // A change to band 0 must not move the sliders, which follow band 2 alone.
    band (1, 0).f->setIndex (10);
    deliverPosted();
    // The frequency slider shows the raw index, 150, not a converted value.
    EXPECT_EQ ((int) page.sliders[1]->getValue(), 150);
    EXPECT_EQ (page.sliders[1]->findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (0xffec008c));
}

//==============================================================================
TEST_F (ChannelPeqTest, ResetAsksWhenConfirmationIsOnAndAppliesTheBandCountsText)
{
    // With confirmation off the reset acts at once. With it on, answer 1 (Cancel) leaves the bands
    // and answer 0 (Ok) resets them. Four-band strips get types 2, 2, 2, 4, and six-band strips
    // get 1, 2, 2, 2, 2, 4, each at the listed frequency, with 0 dB gain and Q near 2.
    const struct { int channel; bool confirm; std::vector<int> answers; bool resets; std::vector<int> types; std::vector<float> frequencies; } cases[] =
    {
        { 0, false, {}, true, { 2, 2, 2, 4 }, { 125.0f, 500.0f, 2000.0f, 10000.0f } },
        { 17, true, { 1 }, false, {}, {} },
        { 17, true, { 0 }, true, { 2, 2, 2, 4 }, { 125.0f, 500.0f, 2000.0f, 10000.0f } },
        { 22, false, {}, true, { 1, 2, 2, 2, 2, 4 }, { 80.0f, 160.0f, 500.0f, 2000.0f, 5000.0f, 10000.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        setConfirm (c.confirm);
        show (c.channel);
        const int bands = page.getBandCount();

        for (int n = 0; n < bands; ++n)
        {
            // Every band is moved away from its reset values first, so a skipped reset shows up.
            band (c.channel, n).type->setIndex (5);
            band (c.channel, n).g->setDisplayValue (7.0f);
        }

        bench.takePosted();
        // The dialog answers are queued before the click, since the dialog asks during the click.
        answers.script (std::deque<int> (c.answers.begin(), c.answers.end()));
        gestures::click (page.resetButton);

        const auto asked = answers.getAsked();
        // A dialog is asked only when confirmation is on.
        ASSERT_EQ (asked.size(), c.confirm ? 1u : 0u);

        if (c.confirm)
        {
            EXPECT_EQ (asked[0].title, "Reset all bands and ");
            EXPECT_EQ (asked[0].text, "lose current settings?");
            EXPECT_EQ (asked[0].buttons, juce::StringArray ({ "Ok", "Cancel" }));
            EXPECT_EQ (asked[0].icon, DialogRequest::Icon::question);
        }

        for (int n = 0; n < bands; ++n)
        {
            auto& b = band (c.channel, n);

            if (! c.resets)
            {
                EXPECT_EQ (b.type->getIndex(), 5);
                EXPECT_FLOAT_EQ (b.g->getDisplayValue(), 7.0f);
                continue;
            }

            EXPECT_EQ (b.type->getIndex(), c.types[(size_t) n]) << n;
            // Frequencies are checked within 3 %, because parameter steps do not hit them exactly.
            EXPECT_NEAR (b.f->getDisplayValue(), c.frequencies[(size_t) n], c.frequencies[(size_t) n] * 0.03f) << n;
            EXPECT_FLOAT_EQ (b.g->getDisplayValue(), 0.0f) << n;
            EXPECT_NEAR (b.q->getDisplayValue(), 2.0f, 0.1f) << n;
        }

        // The reset's changes reach the page like any other.
        if (c.resets)
        {
            deliverPosted();
            EXPECT_EQ (page.typeLists[0]->getSelectedItemIndex(), c.types[0]);
        }
    }
}

//==============================================================================
TEST_F (ChannelPeqTest, LowCutAndEqSwitchesSetTheCurveFlags)
{
    auto& strip = *bench.mixer().channels[4];
    strip.eq->on->setIndex (0);
    strip.preamp->hpon->setIndex (0);
    show (4);
    // With both switches off the curve has no flags.
    EXPECT_EQ (page.response.curveFlags, 0);

    gestures::click (page.lowCutSwitch);
    deliverPosted();
    EXPECT_EQ (strip.preamp->hpon->getIndex(), 1);
    EXPECT_EQ (page.response.curveFlags, CeqCurve::lowCutOn);

    gestures::click (page.eqSwitch);
    deliverPosted();
    EXPECT_EQ (strip.eq->on->getIndex(), 1);
    EXPECT_TRUE (page.eqSwitch.getToggleState());
    // The flags combine as bits, so with both switches on the curve holds eqOn and lowCutOn
    // together.
    EXPECT_EQ (page.response.curveFlags, CeqCurve::eqOn | CeqCurve::lowCutOn);

    // A return has no low cut: its curve shows only the EQ switch.
    bench.mixer().channels[16]->eq->on->setIndex (0);
    show (16);
    // Strip 16 has no low cut, so only its EQ switch sets a flag.
    EXPECT_EQ (page.response.curveFlags, 0);
}

TEST_F (ChannelPeqTest, OverlayDrawsTheAnalyserUnderTheCurve)
{
    band (6, 2).g->setDisplayValue (9.0f);
    bench.mixer().channels[6]->eq->on->setIndex (1);
    // Overlay off: the analyser stays hidden while bank-4 data still fills the buffer.
    view().oneq->setIndex (0);
    show (6);

    // The graph area in page coordinates where the curve and the bars are counted.
    const juce::Rectangle<int> graph (90, 10, 700, 180);
    std::vector<MeterValue> block (100, channelPeqPageDB (-30.0f));
    page.handleMessage ({ changeMeter, 1, 4, block.data() });
    EXPECT_TRUE (std::all_of (std::begin (peqRtaBuffer), std::end (peqRtaBuffer), [] (MeterValue v) { return v == channelPeqPageDB (-30.0f); }));

    auto picture = PixelProbe::render (page);
    EXPECT_FALSE (page.analyser.isVisible());
    EXPECT_EQ (PixelProbe::countNear (picture, barBlue, graph, 40), 0);
    // With the overlay off, no bar-blue pixels appear, but the curve still draws more than 50
    // orange ones.
    EXPECT_GT (PixelProbe::countNear (picture, orange, graph, 40), 50);

    gestures::click (page.rtaSwitch);
    deliverPosted();
    ASSERT_TRUE (page.analyser.isVisible());

    // The refresh emptied the buffer; the next block is drawn as bars, the curve stays on top.
    EXPECT_EQ (peqRtaBuffer[50], -32768);
    page.handleMessage ({ changeMeter, 1, 4, block.data() });
    picture = PixelProbe::render (page);
    // The bars' colour is bar blue at alpha visibility × 0.0625 over black; a visibility of 8
    // would give half alpha.
    const auto bars = juce::Colours::black.overlaidWith (barBlue.withMultipliedAlpha ((float) view().visibility->getIndex() * 0.0625f));
    EXPECT_GT (PixelProbe::countNear (picture, bars, graph, 12), 1000);
    EXPECT_GT (PixelProbe::countNear (picture, orange, graph, 40), 50);
    // The response is the last child, so it is painted over the analyser.
    EXPECT_EQ (page.getChildComponent (page.getNumChildComponents() - 1), &page.response);
}

TEST_F (ChannelPeqTest, AnalyserSourceFollowsTheOverlayOrTheAnalyserPage)
{
    auto& mixerRta = *bench.mixer().stat->rta;
    auto& solo = *bench.mixer().stat->solo;

    // Overlay on: the selected channel, with position 0 for the pre-EQ tap and 1 for post. Overlay
    // off: the page's own source and position, where source 0 means the selected channel, and a
    // solo under solo priority gives 32.
    const struct { const char* what; int oneq; int preeq; int pageSource; int pagePos; int soloPrio; int soloOn; int source; int pos; } cases[] =
    {
        { "overlay, pre-EQ tap", 1, 1, 5, 1, 0, 0, 7, 0 },
        { "overlay, post-EQ tap", 1, 0, 5, 0, 1, 1, 7, 1 },
        { "no overlay: the page's source", 0, 1, 5, 1, 0, 0, 4, 1 },
        { "no overlay: the selected channel", 0, 0, 0, 0, 0, 0, 7, 0 },
        { "no overlay: a solo under solo priority", 0, 0, 3, 1, 1, 1, 32, 1 },
    };

    show (7);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        view().oneq->setIndex (c.oneq);
        view().preeq->setIndex (c.preeq);
        view().source->setIndex (c.pageSource);
        view().pos->setIndex (c.pagePos);
        view().soloprio->setIndex (c.soloPrio);
        solo.setIndex (c.soloOn);
        // The mixer's source starts each case at 20, so every result has to be written by
        // updateRtaSource.
        mixerRta.source->setIndex (20);

        page.updateRtaSource();
        EXPECT_EQ (mixerRta.source->getIndex(), c.source);
        EXPECT_EQ (mixerRta.pos->getIndex(), c.pos);
        // The case's posts are dropped so they do not build up into the next case.
        bench.takePosted();
    }

    // The overlay is switched off again and that change's post dropped, leaving the local setting
    // as the test found it.
    view().oneq->setIndex (0);
    bench.takePosted();
}

//==============================================================================
/** The overlay's meter subscription, counted where it lands: at the mixer. */
TEST (ChannelPeqLinkWindowTest, TurningTheOverlayOffUnsubscribesUnlessTheAnalyserWindowIsOpen)
{
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    RecordingWindowFunctions windows;
    ChannelPeq page { nullptr };
    rig.queue.drain();
    osc::LinkState::connected = true;
    // Everything from setup is sent while the link is down, and the record is cleared, so only the
    // steps' datagrams count.
    rig.mixer.clearReceived();

    auto& oneq = *localTree->rta->oneq;
    oneq.setIndex (0);
    localTree->chan->selidx->setIndex (2);
    page.setChannel (2);
    page.refresh();

    // Each step ends with a marker sent on the same socket, so what the step sent came first.
    int markers = 0;
    // A step sets the overlay, hands the page that change, and sends a bank-7 renew as a marker.
    // Once the mixer has counted as many renews as steps, everything the step sent has arrived.
    const auto step = [&] (int overlay)
    {
        oneq.setIndex (overlay);
        page.handleMessage ({ changeLocal, 36, 0, &oneq });
        rig.sub.renewMeterBank (7);
        ++markers;
        return rig.mixer.waitForCount ("/renew", markers, 5000);
    };

    ASSERT_TRUE (step (1));
    EXPECT_EQ (rig.mixer.countReceived ("/batchsubscribe"), 1);
    // Turning the overlay on sends one batch subscription, and the mixer now has bank 4.
    EXPECT_TRUE (rig.mixer.isSubscribed (4));

    windows.openWindows.insert (WindowKey::rta);
    // With the analyser window open, turning the overlay off keeps the subscription.
    ASSERT_TRUE (step (0));
    EXPECT_EQ (rig.mixer.countReceived ("/unsubscribe"), 0);
    EXPECT_TRUE (rig.mixer.isSubscribed (4));

    ASSERT_TRUE (step (1));
    windows.openWindows.clear();
    ASSERT_TRUE (step (0));
    // With the window closed, the same step sends one unsubscribe and drops bank 4.
    EXPECT_EQ (rig.mixer.countReceived ("/unsubscribe"), 1);
    EXPECT_FALSE (rig.mixer.isSubscribed (4));

    // This test has no fixture destructor, so it lowers the connected flag itself.
    osc::LinkState::connected = false;
}
