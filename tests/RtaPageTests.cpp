/*
 * Tests the RTA page on a bench of mixer and local trees. The fixture feeds every change the page
 * and its controls post back into the page, so a test sets a parameter, lets the reactions run
 * out, then checks the analyser's source and pos, the gain fader's binding, the layout and the
 * calls to the window shell. The static RtaPage::rtaSoloRestore flag is shared by every page, so
 * each test starts with it cleared. The last test runs the page over a live link and waits for the
 * mixer to receive the source and tap.
 */
#include "views/RtaPage.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/LinkRig.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingWindowFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
    using R = juce::Rectangle<int>;

    /** The page on the bench's trees, fed every change it and its controls post, as the main
        component feeds it. */
    class RtaPageTest : public ::testing::Test
    {
    protected:
        RtaPageTest()
        {
            // The flag is static, so a solo test that ends with it set would otherwise change how
            // the next test's page handles a solo ending.
            RtaPage::rtaSoloRestore = false;
            bench.place (page, { 0, 0, RtaPage::fullWidth, RtaPage::fullHeight });
            // Delivers whatever the page and the bench posted while the page was being built, so
            // tests start from a quiet queue.
            settle();
        }

        /** Hands the page what was posted, and what its reactions post, until nothing is left. */
        void settle()
        {
            // A handled entry can post more changes (a view source change posts the analyser
            // source), so this keeps taking batches until one comes back empty.
            for (auto entries = bench.takePosted(); ! entries.empty(); entries = bench.takePosted())
                for (const auto& e : entries)
                    page.handleMessage (e);
        }

        // Settling right after setIndex lets the page's reaction land before the caller asserts on
        // it.
        void set (Cparam* p, int index)
        {
            p->setIndex (index);
            settle();
        }

        // View settings live in the local tree; the analyser's source and pos live in the mixer's
        // stat tree.
        Crtasetup& view() { return *bench.local().rta; }
        Crta& analyser() { return *bench.mixer().stat->rta; }
        Cparam* solo() { return bench.mixer().stat->solo; }
        Cparam* selidx() { return bench.local().chan->selidx; }

        ControlHarness bench { RtaPage::fullWidth, RtaPage::fullHeight };
        RecordingWindowFunctions windows;
        RtaPage page { nullptr };
    };
}

TEST_F (RtaPageTest, TheGainFaderMovesBothGainsAndFollowsTheRange)
{
    set (view().range, 0);
    // At range index 0, gain index 3 reads "18 dB"; at range index 1 the same index reads "9 dB",
    // so the steps are 6 dB and 3 dB.
    page.faders[RtaPage::gain].setValue (3.0, juce::sendNotificationSync);
    settle();
    EXPECT_EQ (view().gain->getIndex(), 3);
    EXPECT_EQ (view().gain30->getIndex(), 3);
    EXPECT_EQ (page.valueBoxes[RtaPage::gain].getText(), "18 dB");

    // Switching the range rebinds the fader and value box to gain30 but keeps index 3. The scale
    // changes to type 9 with 6 divisions.
    gestures::click (*page.rangeSelector.getButton (1));
    settle();
    EXPECT_EQ (view().range->getIndex(), 1);
    EXPECT_EQ (page.faders[RtaPage::gain].getParam(), view().gain30);
    EXPECT_EQ (page.valueBoxes[RtaPage::gain].getParam(), view().gain30);
    EXPECT_EQ ((int) page.faders[RtaPage::gain].getValue(), 3);
    EXPECT_EQ (page.valueBoxes[RtaPage::gain].getText(), "9 dB");
    EXPECT_EQ (page.scales[RtaPage::gain].getScaleType(), 9);
    EXPECT_EQ (page.scales[RtaPage::gain].getDivisions(), 6);

    // Whichever parameter the fader is bound to, a move writes the same index to both gain and
    // gain30.
    page.faders[RtaPage::gain].setValue (5.0, juce::sendNotificationSync);
    settle();
    EXPECT_EQ (view().gain->getIndex(), 5);
    EXPECT_EQ (view().gain30->getIndex(), 5);
}

TEST_F (RtaPageTest, TheSourceListAndTheSelectedChannelPointTheAnalyser)
{
    set (view().soloprio, 0);
    set (view().pos, 1);
    set (selidx(), 7);

    // List item 5 becomes analyser source 4: list items are one ahead of the analyser's sources,
    // since item 0 is "Selected Ch". The view's pos 1 is copied to the analyser.
    page.sourceList.setSelectedItemIndex (5, juce::sendNotificationSync);     // "Chan 05"
    settle();
    EXPECT_EQ (view().source->getIndex(), 5);
    EXPECT_EQ (analyser().source->getIndex(), 4);
    EXPECT_EQ (analyser().pos->getIndex(), 1);

    set (selidx(), 9);      // an explicit source ignores the selection
    EXPECT_EQ (analyser().source->getIndex(), 4);

    // "Selected Ch" uses selidx as the source directly, so 9 and then 12 pass through unchanged.
    page.sourceList.setSelectedItemIndex (0, juce::sendNotificationSync);     // "Selected Ch"
    settle();
    EXPECT_EQ (analyser().source->getIndex(), 9);
    set (selidx(), 12);
    EXPECT_EQ (analyser().source->getIndex(), 12);

    set (view().pos, 0);
    EXPECT_EQ (analyser().pos->getIndex(), 0);
    // Tap button 0 follows the view's pos.
    EXPECT_TRUE (page.tapSelector.getButton (0)->getToggleState());
}

TEST_F (RtaPageTest, ASoloUnderPriorityListensToTheMonitorAndItsEndRestoresTheSource)
{
    const struct { const char* name; int listItem; int expectedBefore; } cases[] =
    {
        { "Bus 02", 23, 22 },
        { "Selected Ch", 0, 6 },     // the page switched to the monitor, so it switches back
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RtaPage::rtaSoloRestore = false;
        set (solo(), 0);
        set (view().soloprio, 1);
        set (selidx(), 6);
        // Bus 02 is list item 23 and becomes source 22; "Selected Ch" becomes the current selidx,
        // 6.
        set (view().source, c.listItem);
        ASSERT_EQ (analyser().source->getIndex(), c.expectedBefore);

        // With solo priority on, a solo points the analyser at 32 and sets the flag, so the source
        // is put back when the solo ends.
        set (solo(), 1);
        EXPECT_EQ (analyser().source->getIndex(), 32);
        EXPECT_TRUE (RtaPage::rtaSoloRestore);

        set (selidx(), 3);      // the solo keeps its priority over the selection
        EXPECT_EQ (analyser().source->getIndex(), 32);

        set (solo(), 0);
        // When the solo ends, a fixed list item gets its source back (22). "Selected Ch" gets the
        // selidx set during the solo (3), not the 6 it had before.
        EXPECT_EQ (analyser().source->getIndex(), c.listItem == 0 ? 3 : c.expectedBefore);
    }
}

TEST_F (RtaPageTest, ASoloWhileTheMonitorIsChosenLeavesTheRestoreFlag)
{
    set (solo(), 0);
    set (view().soloprio, 1);
    // List item 33 is "Monitor", source 32, which is what a solo would switch to anyway.
    set (view().source, 33);    // "Monitor"
    ASSERT_EQ (analyser().source->getIndex(), 32);

    set (solo(), 1);
    // The analyser is already on the monitor, so there is nothing to restore and the flag stays
    // clear.
    EXPECT_FALSE (RtaPage::rtaSoloRestore);
    EXPECT_EQ (analyser().source->getIndex(), 32);

    set (solo(), 0);
    EXPECT_EQ (analyser().source->getIndex(), 32);
}

TEST_F (RtaPageTest, TheCompactViewShowsTheGraphAloneAndAsksTheOpenWindowToRefit)
{
    const int w = RtaPage::fullWidth, h = RtaPage::fullHeight;
    set (bench.mixer().localPrefs->rtacompact, 0);
    // Full layout: the graph leaves 124 px at the right and 72 px at the bottom for the controls,
    // on top of its 6 px margin.
    EXPECT_EQ (page.graph.getBounds(), R (6, 6, w - 130, h - 78));
    EXPECT_TRUE (page.sourceList.isVisible());

    // The window closed: the switch and the layout only.
    gestures::click (page.compactSwitch);
    settle();
    EXPECT_EQ (bench.mixer().localPrefs->rtacompact->getIndex(), 1);
    EXPECT_TRUE (page.isCompact());
    EXPECT_EQ (page.graph.getBounds(), R (6, 6, w - 12, h - 26));
    EXPECT_FALSE (page.sourceList.isVisible());
    EXPECT_FALSE (page.faders[0].isVisible());
    EXPECT_TRUE (page.compactSwitch.isVisible());
    // With no RTA window open, the switch changes only the preference and the layout; the shell is
    // never asked to refit.
    EXPECT_TRUE (windows.calls.empty());

    // The window open: the shell refits it, each way.
    windows.openWindows.insert (WindowKey::rta);
    gestures::click (page.compactSwitch);
    settle();
    EXPECT_FALSE (page.isCompact());
    EXPECT_EQ (page.graph.getBounds(), R (6, 6, w - 130, h - 78));
    EXPECT_TRUE (page.sourceList.isVisible());
    EXPECT_TRUE (page.optionBoxes[4].isVisible());
    // Once WindowKey::rta is open, each toggle, in either direction, makes one toggleRtaCompact
    // call.
    ASSERT_EQ (windows.calls.size(), 1u);
    EXPECT_EQ (windows.calls[0].function, "toggleRtaCompact");

    gestures::click (page.compactSwitch);
    settle();
    EXPECT_EQ (windows.calls.size(), 2u);
    EXPECT_TRUE (page.isCompact());
}

TEST_F (RtaPageTest, TheFrequencyAxisThinsOutOnANarrowCompactGraph)
{
    const auto texts = [] (int width, bool thinned)
    {
        std::vector<std::string> result;

        for (const auto& label : RtaPage::frequencyAxis (width, thinned))
            result.push_back (label.text);

        return result;
    };

    const std::vector<std::string> thin { "20", "60", "100", "400", "800", "2k", "4k", "6k", "10k", "Hz  " };
    // Thinning at width 418 leaves 10 labels; at 440 it keeps all 18. Without thinning even 300 px
    // keeps all 18.
    EXPECT_EQ (texts (430 - 12, true), thin);
    EXPECT_EQ (texts (452 - 12, true).size(), 18u);
    EXPECT_EQ (texts (300, false).size(), 18u);

    // The label boxes: the first at -4, the others centred 6 px right of their frequency.
    const auto labels = RtaPage::frequencyAxis (650, false);
    EXPECT_EQ (labels.front().x, -4);
    // Worked example for 1000 Hz at width 650: ln 1000 = 6.9078, minus 2.9957 gives 3.9120, times
    // 0.14476 gives 0.5663, times 650 gives 368.1, which truncates to 368; minus 9 gives 359.
    EXPECT_EQ (labels[9].x, (int) ((std::log (1000.0) - 2.9957323) * 0.14476483 * 650) - 9);
    EXPECT_EQ (labels.back().x, (int) ((std::log (18000.0) - 2.9957323) * 0.14476483 * 650) - 9);
}

TEST_F (RtaPageTest, AnAnalyserBlockDrawsItsBars)
{
    set (view().autogain, 0);
    set (view().range, 0);
    // With a 30 dB range and an 18 dB offset, the graph spans -48 to -18 dB. The -60 dB half of
    // the block therefore draws no bar, and the -18 dB half fills the height.
    set (view().gain, 3);                        // 18 dB offset: -18 dB fills the graph
    set (bench.mixer().prefs->rta->peakhold, 0);
    page.refresh();

    std::vector<MeterValue> block (100);

    for (int i = 0; i < 100; ++i)
        block[(size_t) i] = (MeterValue) (i < 50 ? -18 * 256 : -60 * 256);

    // The entry carries a pointer to the block; it must stay alive until handleMessage returns.
    ChangeEntry entry = ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | (4u << 16), block.data());
    page.handleMessage (entry);

    const auto graph = page.graph.getBounds();
    // The page draws bars at 0.7 alpha over a black background, so the expected pixel is that
    // blend, not the raw bar colour.
    const juce::Colour bar = juce::Colour (0xff00a0ff).withMultipliedAlpha (0.7f);
    const juce::Colour shown = juce::Colours::black.overlaidWith (bar);

    // The first paint follows the block; the later ones (an expose, another window moved away)
    // draw the same bars.
    for (int paint = 0; paint < 3; ++paint)
    {
        SCOPED_TRACE (paint);
        const auto image = PixelProbe::render (page);
        // A column a quarter of the way across lies in the first, loud half of the bands and is
        // bar both near the bottom and 40 px from the top. The column three quarters across lies
        // in the quiet half and has none.
        EXPECT_TRUE (PixelProbe::pixelNear (image, graph.getX() + graph.getWidth() / 4, graph.getBottom() - 3, shown, 6));
        EXPECT_TRUE (PixelProbe::pixelNear (image, graph.getX() + graph.getWidth() / 4, graph.getY() + 40, shown, 6));
        EXPECT_FALSE (PixelProbe::pixelNear (image, graph.getX() + graph.getWidth() * 3 / 4, graph.getBottom() - 3, shown, 6));
    }

    // The page copies the block into its static buffer, which later paints without new data draw
    // from.
    EXPECT_EQ (RtaPage::rtaPageBuffer[10], -18 * 256);
}

//==============================================================================
TEST (RtaPageLinkTest, ChoosingAChannelSendsTheSourceAndTapToTheMixer)
{
    LinkRig rig;
    std::vector<ChangeEntry> delivered;
    // The third hook collects entries coming back from the mixer, so the pump loop can hand them
    // to the page as the main component would.
    rig.queue.setHooks ({ sendThroughConnection, {}, [&delivered] (const ChangeEntry& e) { delivered.push_back (e); } });
    ASSERT_TRUE (rig.startMixer());
    // Set by hand so the queue sends changes out; it is reset at the end so later tests run
    // unlinked.
    osc::LinkState::connected = true;

    RecordingWindowFunctions windows;
    RtaPage page { nullptr };
    localTree->rta->soloprio->setIndex (0);
    localTree->rta->pos->setIndex (1);
    mixerTree->stat->rta->source->setIndex (0);
    mixerTree->stat->rta->pos->setIndex (0);
    // Draining and clearing here means the counts below only see what the list choice sends.
    rig.queue.drain();
    delivered.clear();
    rig.mixer.clearReceived();

    const auto mixerInt = [&rig] (const std::string& address)
    {
        const auto values = rig.mixer.getValues (address);
        // Returns -1 when the address has no value yet or its first argument isn't an int32.
        const auto* v = values.empty() ? nullptr : std::get_if<int32_t> (&values.front());
        return v != nullptr ? *v : -1;
    };

    page.sourceList.setSelectedItemIndex (5, juce::sendNotificationSync);     // "Chan 05"

    const bool arrived = pumpUntil ([&]
    {
        rig.queue.drain();
        // The vector is moved out before handling, because handling can drain the queue and push
        // into it again; clear() then leaves it in a known empty state.
        auto entries = std::move (delivered);
        delivered.clear();

        for (const auto& e : entries)
            page.handleMessage (e);

        // The mixer must have received both addresses with the values the page derives: list item
        // 5 gives source 4, and the view's pos 1 gives tap 1.
        return rig.mixer.countReceived ("/-stat/rta/source") > 0 && rig.mixer.countReceived ("/-stat/rta/pos") > 0
            && mixerInt ("/-stat/rta/source") == 4 && mixerInt ("/-stat/rta/pos") == 1;
    }, 10000);

    EXPECT_TRUE (arrived) << "source " << mixerInt ("/-stat/rta/source") << ", pos " << mixerInt ("/-stat/rta/pos");
    osc::LinkState::connected = false;
}
