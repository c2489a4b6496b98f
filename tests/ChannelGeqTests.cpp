/*
 * Tests for the page that shows a graphic EQ of 31 faders. The fixture places the page, turns the
 * analyser overlay off and then keeps handing it every posted change until the queue stays empty.
 * Most steps write a parameter through set, which settles the page the same way. The tests cover
 * which channels the page accepts, resetting every band, double-click and alt-click on a single
 * band, where the fader caps and band names are drawn, and how the analyser overlay is turned on
 * and drawn behind the faders.
 */
#include "views/pages/ChannelGeq.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/LegendProbe.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    /** The page on the bench's trees, fed every change it and its controls post. */
    class ChannelGeqTest : public ::testing::Test
    {
    protected:
        // The overlay starts off, so the graph is hidden unless a test turns it on.
        ChannelGeqTest()
        {
            bench.place (page, { 0, 0, ChannelGeq::pageWidth, ChannelGeq::pageHeight });
            bench.local().rta->rtaongeq->setIndex (0);
            settle();
        }

        void settle()
        {
            // Handling an entry may post more, so each round of entries is delivered until a take
            // comes back empty.
            for (auto entries = bench.takePosted(); ! entries.empty(); entries = bench.takePosted())
                for (const auto& e : entries)
                    page.handleMessage (e);
        }

        void set (Cparam* p, int index)
        {
            p->setIndex (index);
            settle();
        }

        Cgeq& geq (int c) { return *bench.mixer().channels[c]->geq; }
        Crtasetup& view() { return *bench.local().rta; }
        Crta& analyser() { return *bench.mixer().stat->rta; }

        ControlHarness bench { ChannelGeq::pageWidth, ChannelGeq::pageHeight };
        ScriptedDialogs answers;
        RecordingWindowFunctions windows;
        ChannelGeq page { nullptr };
    };

    // The event carries a click count of 2 and a left-button modifier. The same component is used
    // as event and origin, and the current time is used for both the event and the mouse-down.
    juce::MouseEvent doubleClickEvent (juce::Component& target, juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                 juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, position, now, 2, false);
    }
}

TEST_F (ChannelGeqTest, OnlyBusesAndTheMainMixAreShown)
{
    // Channel 21 is accepted first, so the rejected channels below can be checked against a known
    // binding.
    page.setChannel (21);
    ASSERT_EQ (page.faders[0]->getParam(), geq (21).bands[0]);

    for (const int c : { 5, 18, 28, 33 })
    {
        SCOPED_TRACE (c);
        page.setChannel (c);
        // A rejected channel leaves every binding on the last accepted bus, header included.
        EXPECT_EQ (page.getChannel(), 21);
        EXPECT_EQ (page.faders[30]->getParam(), geq (21).bands[30]);
        EXPECT_EQ (page.eqSwitch.getParam(), bench.mixer().channels[21]->eq->on);
        EXPECT_EQ (page.header.getChannel(), 21);
    }

    for (const int c : { 26, 31, 22 })
    {
        SCOPED_TRACE (c);
        page.setChannel (c);
        auto& strip = *bench.mixer().channels[c];
        EXPECT_EQ (page.getChannel(), c);
        EXPECT_EQ (page.faders[0]->getParam(), strip.geq->bands[0]);
        EXPECT_EQ (page.faders[30]->getParam(), strip.geq->bands[30]);
        EXPECT_EQ (page.eqSwitch.getParam(), strip.eq->on);
        EXPECT_EQ (page.modeSelector.getParam(), strip.eq->mode);
        EXPECT_EQ (page.header.getChannel(), c);
        EXPECT_EQ (page.output.getChannel(), c);
    }
}

TEST_F (ChannelGeqTest, ResetPutsEveryBandToZeroUnlessCancelled)
{
    // confirm is the value written to the first confirm preference, and answers are the scripted
    // button indices: 0 means Ok and 1 means Cancel.
    const struct { const char* name; int confirm; std::deque<int> answers; bool reset; } cases[] =
    {
        { "no question", 0, {}, true },
        { "Ok", 1, { 0 }, true },
        { "Cancel", 1, { 1 }, false },
    };

    page.setChannel (31);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Each band is set to n * 2, so most bands differ from the reset value of 30. Band 15 is
        // the exception, because 15 * 2 is already 30.
        for (int n = 0; n < ChannelGeq::bandCount; ++n)
            geq (31).bands[n]->setIndex (n * 2);

        set (bench.mixer().localPrefs->confirm[0], c.confirm);
        answers.script (c.answers);     // also forgets the boxes shown so far
        gestures::click (page.resetButton);
        settle();

        for (int n = 0; n < ChannelGeq::bandCount; ++n)
            EXPECT_EQ (geq (31).bands[n]->getIndex(), c.reset ? 30 : n * 2) << n;

        // With confirm 0 no box is shown; with confirm 1 exactly one is.
        EXPECT_EQ ((int) answers.getAsked().size(), c.confirm);

        if (c.confirm != 0)
        {
            EXPECT_EQ (answers.getAsked().back().title, "Reset GEQ and lose");
            EXPECT_EQ (answers.getAsked().back().text, "current settings?");
        }
    }
}

TEST_F (ChannelGeqTest, ADoubleClickOrAnAltClickReturnsABandToZero)
{
    page.setChannel (23);

    for (const bool alt : { false, true })
    {
        SCOPED_TRACE (alt);
        // Band 7 starts at 50 so the return to 30 can be seen in both the model and the fader.
        set (geq (23).bands[7], 50);
        auto& layer = page.faders[7]->getMouseLayer();
        const juce::Point<float> where { 9.0f, 30.0f };

        // Alt+click and a double click must both reach the band's mouse layer.
        if (alt)
            MouseGesture (layer).click (where, gestures::leftButton (juce::ModifierKeys::altModifier));
        else
            layer.mouseDoubleClick (doubleClickEvent (layer, where));

        settle();
        EXPECT_EQ (geq (23).bands[7]->getIndex(), 30);
        EXPECT_EQ ((int) layer.getValue(), 30);
    }
}

TEST_F (ChannelGeqTest, AFaderFollowsItsBandAndTheCapMoves)
{
    page.setChannel (21);
    // Index 60 puts the cap at the top and index 0 at the bottom, so the pixels at slot rows 13
    // and 115 differ between the two renders.
    set (geq (21).bands[4], 60);
    const auto top = PixelProbe::render (page);
    set (geq (21).bands[4], 0);
    const auto bottom = PixelProbe::render (page);

    // The cap lies at the top of the slot at +15 dB and at its bottom at -15 dB.
    const auto slot = page.faders[4]->getBounds();
    EXPECT_FALSE (PixelProbe::near (top.getPixelAt (slot.getX() + 9, slot.getY() + 13), bottom.getPixelAt (slot.getX() + 9, slot.getY() + 13), 10));
    EXPECT_FALSE (PixelProbe::near (top.getPixelAt (slot.getX() + 9, slot.getY() + 115), bottom.getPixelAt (slot.getX() + 9, slot.getY() + 115), 10));
    // The cap travels 102 pixels over the 60 steps, which is 1.7 pixels a step; 13 + 102 = 115
    // matches the rows probed above.
    EXPECT_EQ (page.faders[4]->capOffsetFor (60), 0);
    EXPECT_EQ (page.faders[4]->capOffsetFor (0), 102);
}

TEST_F (ChannelGeqTest, EachBandNameStandsUnderItsFader)
{
    page.setChannel (21);
    // Every band is set and settled one at a time, then the whole page is rendered.
    auto setAll = [this] (int index)
    {
        for (int n = 0; n < ChannelGeq::bandCount; ++n)
            set (geq (21).bands[(size_t) n], index);

        return PixelProbe::render (page);
    };

    const auto top = setAll (60), bottom = setAll (0);

    for (int n = 0; n < ChannelGeq::bandCount; ++n)
    {
        SCOPED_TRACE (n);
        const auto fader = page.faders[(size_t) n]->getBounds();
        // The cap position is measured from the pixels that change between the top and bottom
        // renders within this fader's bounds.
        const auto cap = LegendProbe::centreOfChange (top, bottom, fader);
        ASSERT_GT (cap, 0.0f);

        // The name strip is 29 pixels high from y 170, as wide as the fader. It must hold more
        // than 15 ink pixels centred within 1 pixel of the cap.
        const juce::Rectangle<int> name (fader.getX(), 170, fader.getWidth(), 29);
        EXPECT_GT (PixelProbe::count (top, LegendProbe::isInk, name), 15);
        EXPECT_NEAR (LegendProbe::centreOfInk (top, name), cap, 1.0f);
    }
}

TEST_F (ChannelGeqTest, TurningTheOverlayOnPointsTheAnalyserUnlessItsPageSourceIsKept)
{
    // With keepSource 1 the analyser keeps source 9; with 0 it moves to the page's channel, 21.
    // Both cases expect pos 1.
    const struct { int keepSource; int expectedSource; } cases[] = { { 1, 9 }, { 0, 21 } };

    page.setChannel (21);
    set (view().soloprio, 0);
    set (bench.local().chan->selidx, 21);
    set (view().geqpost, 1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.keepSource);
        // Each case starts with the overlay off, the graph hidden and the analyser on source 9,
        // pos 0, so the click alone turns things on.
        set (view().rtaongeq, 0);
        EXPECT_FALSE (page.graph.isVisible());
        analyser().source->setIndex (9);
        analyser().pos->setIndex (0);
        set (view().srceq, c.keepSource);

        gestures::click (page.rtaSwitch);
        settle();
        EXPECT_EQ (view().rtaongeq->getIndex(), 1);
        EXPECT_TRUE (page.graph.isVisible());
        EXPECT_EQ (analyser().source->getIndex(), c.expectedSource);
        EXPECT_EQ (analyser().pos->getIndex(), 1);
    }
}

TEST_F (ChannelGeqTest, TheOverlayDrawsTheAnalyserBehindTheFaders)
{
    set (view().autogain, 0);
    set (view().gain, 3);                   // 18 dB, plus 12 over a 44 dB range
    set (view().modegeq, 0);
    set (bench.mixer().prefs->rta->peakhold, 0);
    page.setChannel (21);
    set (view().rtaongeq, 1);

    // Between two fader columns, near the graph's foot.
    const int x = ChannelGeq::faderX (3) + 19;
    const int y = page.graph.getBottom() - 4;
    const auto bluish = [] (juce::Colour c) { return c.getBlue() > c.getRed() + 60; };

    EXPECT_FALSE (bluish (PixelProbe::render (page).getPixelAt (x, y)));

    // 100 values of -5 * 256 = -1280 are sent. The head combines changeMeter with 1 shifted to bit
    // 8 and 4 shifted to bit 16.
    std::vector<MeterValue> block (100, (MeterValue) (-5 * 256));
    page.handleMessage (ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | (4u << 16), block.data()));

    // Three renders in a row stay bluish, so the overlay lasts beyond the first paint after the
    // block.
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_TRUE (bluish (PixelProbe::render (page).getPixelAt (x, y))) << "paint " << paint << " after the block";

    // The block is copied into the page's static geqRtaBuffer.
    EXPECT_EQ (ChannelGeq::geqRtaBuffer[50], -5 * 256);

    // The faders stay above the overlay.
    EXPECT_GT (page.getIndexOfChildComponent (page.faders[0].get()), page.getIndexOfChildComponent (&page.graph));
}
