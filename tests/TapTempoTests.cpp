#include "support/ControlHarness.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/SteppedClock.h"

#include "effects/Cfxinfobox.h"
#include "effects/EffectsContext.h"
#include "effects/TapTempo.h"
#include "model/effects/EffectUnit.h"
#include "model/node/NodeKinds.h"

#include <optional>
#include <vector>

namespace
{
    /** A slot of the bench's mixer set to an internal type (offline: its defaults are taken). */
    Cfxunit& typedUnit (ControlHarness& bench, int slot, int internalType)
    {
        auto& unit = *bench.mixer().fxUnits[slot];
        unit.type->setIndex (mixerValueOf (internalType));
        return unit;
    }

    /** The bench, a stepped clock, the effects' shared state on it and slot 1's meter panel,
        whose Tap button is one of the slot's two. */
    struct TapBench
    {
        explicit TapBench (int internalType)
        {
            unit = &typedUnit (bench, slot, internalType);
            bench.place (meterPanel, { 0, 0, Cfxinfobox::meterPanelWidth, Cfxinfobox::panelHeight });
            context.tapTempo.updateTapParameter (slot);
            bench.takePosted();
        }

        /** Taps the meter panel's Tap button ms after the previous tap. */
        void tapAfter (int ms)
        {
            clock.advance (ms);
            gestures::click (*meterPanel.getTapButton());
        }

        /** One 50 ms tick of the link: the clock moves on, then the lights step. */
        void tick()
        {
            clock.advance (50);
            ChangeEntry e;
            e.kind = changeTick;
            context.tapTempo.handleMessage (e);
        }

        /** The entries of tempo writes since the last call. */
        int writes()
        {
            int count = 0;

            for (const auto& e : bench.takePosted())
                count += e.kind == changeLocal && e.data == tempo() ? 1 : 0;

            return count;
        }

        Cparam* tempo() const { return context.tapTempo.getState (slot).tempoParam; }

        static constexpr int slot = 1;
        ControlHarness bench { 200, 300 };
        SteppedClock clock;
        EffectsContext context { clock };
        Cfxinfobox meterPanel { slot, Cfxinfobox::meterMode, context };
        Cfxunit* unit = nullptr;
    };
}

//==============================================================================
TEST (TapTempo, TheTempoParameterGoesByType)
{
    const struct { int type; int par; } cases[] = {
        { 20, 2 }, { 28, 1 }, { 10, 1 }, { 22, 1 }, { 40, 1 },
        { 41, 1 },   // the mood filter's LFO speed, not its resonance
        { 0, 0 }, { 12, 0 }, { 60, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (tapTempoParameter (c.type), c.par) << "type " << c.type;

    TapBench t (28);
    EXPECT_EQ (t.tempo(), t.unit->params[0]);
    EXPECT_EQ (t.tempo()->unit, unitHz);
}

TEST (TapTempo, TypeWithoutTempoHidesBothTapButtonsAndOneWithItShowsThem)
{
    TapBench t (20);
    xButton tabTap ("Tap", juce::Colours::cyan);
    t.bench.place (tabTap, { 60, 0, 43, 24 });
    t.context.tapTempo.addTapButton (TapBench::slot, tabTap);

    typedUnit (t.bench, TapBench::slot, 0);
    t.context.tapTempo.updateTapParameter (TapBench::slot);
    EXPECT_EQ (t.tempo(), nullptr);
    EXPECT_FALSE (t.meterPanel.getTapButton()->isVisible());
    EXPECT_FALSE (tabTap.isVisible());

    typedUnit (t.bench, TapBench::slot, 20);
    t.context.tapTempo.updateTapParameter (TapBench::slot);
    EXPECT_EQ (t.tempo(), t.unit->params[1]);
    EXPECT_TRUE (t.meterPanel.getTapButton()->isVisible());
    EXPECT_TRUE (tabTap.isVisible());

    t.context.tapTempo.removeTapButton (TapBench::slot, tabTap);
}

TEST (TapTempo, SteadyTapsWriteTheRunningMeanAndAnUnsteadyOneRestarts)
{
    TapBench t (20);   // Stereo Delay: par 02 "Time", 1-3000 ms
    ASSERT_EQ (t.tempo(), t.unit->params[1]);

    const struct { int interval; std::optional<int> written; } taps[] = {
        { 4000, std::nullopt },   // longer than the longest period: a pause
        { 400, 400 },             // the second tap sets the tempo at once
        { 410, 402 },
        { 395, 401 },
        { 600, std::nullopt },    // over 110 % of the mean: the history restarts
        { 600, 600 },             // and the next interval is written unchanged
    };

    for (const auto& tap : taps)
    {
        const auto before = t.tempo()->getIndex();
        t.tapAfter (tap.interval);

        if (tap.written)
        {
            EXPECT_EQ (t.writes(), 1) << "after " << tap.interval;
            EXPECT_NEAR (t.tempo()->getDisplayValue(), (float) *tap.written, 0.5f) << "after " << tap.interval;
        }
        else
        {
            EXPECT_EQ (t.writes(), 0) << "after " << tap.interval;
            EXPECT_EQ (t.tempo()->getIndex(), before);
        }
    }
}

TEST (TapTempo, ATapSoonerThanTheShortestPeriodOnlyRestartsTheMeasurement)
{
    TapBench t (20);
    t.tempo()->initFloat (100.0f, 3000.0f, 2900, "%.0f", unitMs);   // shortest 100 ms
    t.context.tapTempo.updateTapIndicator (TapBench::slot);

    t.tapAfter (4000);
    t.tapAfter (500);
    ASSERT_EQ (t.writes(), 1);
    t.tapAfter (50);    // too soon: nothing, but the next interval is measured from here
    EXPECT_EQ (t.writes(), 0);
    t.tapAfter (520);   // within the kept history's 500 ms
    EXPECT_EQ (t.writes(), 1);
    EXPECT_NEAR (t.tempo()->getDisplayValue(), 505.0f, 0.5f);
}

TEST (TapTempo, HertzTempoMapsPeriodsAndCapsTheLongestAtFiveSeconds)
{
    TapBench t (41);   // Mood Filter: par 01 "Speed", 0.05-20 Hz
    ASSERT_EQ (t.tempo(), t.unit->params[0]);

    TapPeriodBounds bounds;
    ASSERT_TRUE (tapPeriodBounds (*t.tempo(), bounds));
    EXPECT_NEAR (bounds.shortest, 50.0, 0.01);
    EXPECT_NEAR (bounds.longest, 20000.0, 1.0);

    t.tapAfter (6000);
    t.tapAfter (500);
    EXPECT_EQ (t.writes(), 1);
    EXPECT_NEAR (t.tempo()->getDisplayValue(), 2.0f, 0.05f);   // nearest step of the law

    // Intervals past 5 s are pauses although the parameter could hold 0.196 Hz.
    t.tapAfter (5100);
    t.tapAfter (5100);
    EXPECT_EQ (t.writes(), 0);

    t.tapAfter (4900);
    EXPECT_EQ (t.writes(), 1);
    EXPECT_NEAR (t.tempo()->getDisplayValue(), 1000.0f / 4900.0f, 0.01f);
}

TEST (TapTempo, TheLightGoesOnOncePerPeriodForTwoTicks)
{
    TapBench t (20);
    t.tempo()->setDisplayValue (400.0f);
    t.context.tapTempo.handleMessage (t.bench.takePosted().at (0));   // the change comes back
    ASSERT_EQ (t.context.tapTempo.getState (TapBench::slot).blinkPeriod, 400);

    // The clock is well past the last blink, so the light goes on at the first tick (time 0).
    t.clock.advance (1000 - 50);
    auto& light = *t.meterPanel.getTapButton();

    for (int ms = 0; ms <= 1000; ms += 50)
    {
        t.tick();
        EXPECT_EQ (light.getToggleState(), ms % 400 < 100) << "at " << ms << " ms";
    }
}

TEST (TapTempo, AShortTempoNeverLightsButTapsStillWrite)
{
    TapBench t (20);
    t.tempo()->setDisplayValue (100.0f);
    t.context.tapTempo.updateTapIndicator (TapBench::slot);
    EXPECT_EQ (t.context.tapTempo.getState (TapBench::slot).blinkPeriod, 0);

    for (int i = 0; i < 20; ++i)
    {
        t.tick();
        ASSERT_FALSE (t.meterPanel.getTapButton()->getToggleState()) << "tick " << i;
    }

    t.bench.takePosted();
    t.tapAfter (4000);
    t.tapAfter (110);
    EXPECT_EQ (t.writes(), 1);
    EXPECT_NEAR (t.tempo()->getDisplayValue(), 110.0f, 0.5f);
}

TEST (TapTempo, AParameterWhoseLongestPeriodIsBelowHalfASecondNeverTakesATapNorBlinks)
{
    TapBench t (20);
    t.tempo()->initFloat (1.0f, 400.0f, 399, "%.0f", unitMs);
    t.tempo()->setDisplayValue (300.0f);
    t.context.tapTempo.updateTapIndicator (TapBench::slot);
    t.bench.takePosted();

    const auto& state = t.context.tapTempo.getState (TapBench::slot);
    EXPECT_FALSE (state.tapsAllowed);
    EXPECT_EQ (state.blinkPeriod, 0);

    for (int interval : { 300, 300, 300, 300 })
        t.tapAfter (interval);

    EXPECT_EQ (t.writes(), 0);
    EXPECT_NEAR (t.tempo()->getDisplayValue(), 300.0f, 0.5f);

    for (int i = 0; i < 20; ++i)
    {
        t.tick();
        ASSERT_FALSE (t.meterPanel.getTapButton()->getToggleState()) << "tick " << i;
    }
}

TEST (TapTempo, ATapButtonNeverTogglesOnItsClickAndAnAcceptedTapFlashesAtTheNextTick)
{
    TapBench t (20);
    t.tempo()->setDisplayValue (3000.0f);
    t.context.tapTempo.updateTapIndicator (TapBench::slot);
    t.bench.takePosted();
    t.clock.advance (5000);
    t.tick();   // lit: the period began
    ASSERT_TRUE (t.meterPanel.getTapButton()->getToggleState());
    t.tick();
    t.tick();   // off again
    auto& light = *t.meterPanel.getTapButton();
    ASSERT_FALSE (light.getToggleState());

    t.tapAfter (4000);
    EXPECT_FALSE (light.getToggleState());
    t.tapAfter (700);
    EXPECT_FALSE (light.getToggleState());
    t.context.tapTempo.handleMessage (t.bench.takePosted().at (0));
    EXPECT_EQ (t.context.tapTempo.getState (TapBench::slot).blinkPeriod, 700);

    t.tick();
    EXPECT_TRUE (light.getToggleState());
}

// The link's tick steps nothing but the tap lights, so it is wanted only while a blinking slot's
// Tap button is on the screen: by its own visibility, its parents' and its window's. When the
// ticks stop the light goes dark rather than stay lit.
TEST (TapTempoWindowTest, TicksAreWantedOnlyWhileABlinkingTapButtonIsOnTheScreen)
{
    TapBench t (20);
    auto& tapTempo = t.context.tapTempo;
    auto& light = *t.meterPanel.getTapButton();
    std::vector<bool> reports;
    tapTempo.reportTicksWanted ([&] (bool wanted) { reports.push_back (wanted); });

    const auto setTempo = [&] (float ms)
    {
        t.tempo()->setDisplayValue (ms);
        tapTempo.handleMessage (t.bench.takePosted().at (0));   // the change comes back
    };

    setTempo (400.0f);
    EXPECT_FALSE (tapTempo.wantsTicks());   // blinking, but in no window

    t.bench.host.addToDesktop (0);
    EXPECT_TRUE (tapTempo.wantsTicks());
    t.clock.advance (1000);
    t.tick();
    ASSERT_TRUE (light.getToggleState());

    t.bench.host.setVisible (false);
    EXPECT_FALSE (tapTempo.wantsTicks());
    EXPECT_FALSE (light.getToggleState());
    t.bench.host.setVisible (true);
    EXPECT_TRUE (tapTempo.wantsTicks());

    t.meterPanel.setVisible (false);
    EXPECT_FALSE (tapTempo.wantsTicks());
    t.meterPanel.setVisible (true);
    EXPECT_TRUE (tapTempo.wantsTicks());

    setTempo (50.0f);   // too fast to blink
    EXPECT_FALSE (tapTempo.wantsTicks());
    setTempo (400.0f);
    EXPECT_TRUE (tapTempo.wantsTicks());

    t.bench.host.removeChildComponent (&t.meterPanel);
    EXPECT_FALSE (tapTempo.wantsTicks());
    t.bench.host.removeFromDesktop();
    EXPECT_EQ (reports, (std::vector<bool> { false, true, false, true, false, true, false, true, false }));
}
