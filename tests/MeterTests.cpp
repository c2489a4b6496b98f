#include "controls/meters/FrameRepaint.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/mFader.h"
#include "link/OscCom.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/Pump.h"
#include "tests/support/RepaintRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
    MeterValue meterDB (float value) { return (MeterValue) std::lround (value * 256.0f); }

    /** Sets the link's connected flag for a test and puts it back. */
    struct MeterLinkFlag
    {
        explicit MeterLinkFlag (bool connected) { osc::LinkState::connected = connected; }
        ~MeterLinkFlag() { osc::LinkState::connected = false; }
        void set (bool connected) { osc::LinkState::connected = connected; }
    };

    /** A drawn bar pixel: the bars are in strong colours, the scale behind them is grey or
        nothing (pixels are premultiplied, so a half-transparent green still counts). */
    bool isLit (juce::Colour c)
    {
        return juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) - juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) > 0x40;
    }

    /** The lit rows of a bar in a snapshot of its meter, probed down the bar's middle column. */
    int meterLitRows (gMeter& meter, int bar)
    {
        const auto bounds = meter.getBar (bar)->getBounds();
        const auto image = meter.createComponentSnapshot (meter.getLocalBounds());
        int lit = 0;

        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
            if (isLit (image.getPixelAt (bounds.getCentreX(), y)))
                ++lit;

        return lit;
    }

    /** Where the lit part of a bar begins, from the top, or the bar's height when none is. */
    int firstLitRow (gMeter& meter, int bar)
    {
        const auto bounds = meter.getBar (bar)->getBounds();
        const auto image = meter.createComponentSnapshot (meter.getLocalBounds());

        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
            if (isLit (image.getPixelAt (bounds.getCentreX(), y)))
                return y - bounds.getY();

        return bounds.getHeight();
    }

    /** The dark rows a level bar shows for a value in dB, by the display law. */
    float expectedUnlitRows (float shown, float floor, int barHeight)
    {
        const auto d = shown > -10.0f ? 2.0f * shown : shown - 10.0f;
        return d <= floor ? (float) barHeight : (float) barHeight * d / floor;
    }

    //==============================================================================
    /** A meter in a window on the desktop, so that it draws, with the window's repaint requests
        recorded. Bar height 140: 2 px per dB below -10 dB. */
    class MeterWindowTest : public ::testing::Test
    {
    protected:
        explicit MeterWindowTest (int type = 0)
            : meter (type)
        {
            window.top.addAndMakeVisible (meter);
            meter.setBounds (10, 10, 40, 147);
            FrameRepaint::flushAll();     // the frame of the layout's empty bars
            window.recorder.clear();
        }

        /** The repaint requests since the last call, the display's next frame included, cleared. */
        juce::RectangleList<int> takeRepaints()
        {
            FrameRepaint::flushAll();
            auto region = window.recorder.getRegion();
            window.recorder.clear();
            return region;
        }

        MeterLinkFlag link { true };
        RecordedDesktopWindow window { 200, 200 };
        gMeter meter;
    };
}

//==============================================================================
// A falling signal is followed 3 dB per value while the gap is above 3 dB, then 1 dB per value,
// and settles within 1 dB above the input; every drawn step repaints the rows it moved and
// nothing else, and the settled meter draws nothing more.
TEST_F (MeterWindowTest, LevelFallsInStepsThenHoldsAndRepaintsOnlyTheRowsThatMoved)
{
    meter.setLevel (0, meterDB (-20));
    ASSERT_FLOAT_EQ (meter.getShownLevel (0), -20.0f);
    takeRepaints();

    std::vector<float> shown;

    for (int i = 0; i < 20; ++i)
    {
        const auto before = meter.getBar (0)->getUnlitHeight();
        meter.setLevel (0, meterDB (-60));
        const auto after = meter.getBar (0)->getUnlitHeight();
        const auto repaints = takeRepaints();

        if (shown.empty() || meter.getShownLevel (0) != shown.back())
        {
            shown.push_back (meter.getShownLevel (0));

            // The rows between the old and the new edge, one either side, inside the bar.
            const auto barInWindow = meter.getBar (0)->getBounds() + meter.getPosition();
            ASSERT_FALSE (repaints.isEmpty());
            EXPECT_TRUE (barInWindow.contains (repaints.getBounds())) << repaints.getBounds().toString();
            EXPECT_LE (repaints.getBounds().getHeight(), (int) std::ceil (std::abs (after - before)) + 3);
        }
        else
        {
            EXPECT_TRUE (repaints.isEmpty()) << "value " << i << " repainted " << repaints.getBounds().toString();
        }
    }

    const std::vector<float> expected { -23, -26, -29, -32, -35, -38, -41, -44, -47, -50, -53, -56, -59 };
    EXPECT_EQ (shown, expected);

    const auto barHeight = meter.getBar (0)->getHeight();
    EXPECT_NEAR (firstLitRow (meter, 0), expectedUnlitRows (-59, -70, barHeight), 1.0);
}

// One value against the shown -20 dB: what the meter shows next and whether it draws.
TEST_F (MeterWindowTest, OneValueAgainstTheShownLevel)
{
    struct Case
    {
        float fed;
        float shown;
        bool draws;
    };

    const Case cases[] = {
        { -20.0f, -20.0f, false },   // the same value
        { -20.5f, -20.0f, false },   // a drop of 1 dB or less is no step
        { -21.0f, -20.0f, false },
        { -21.5f, -21.0f, true },    // more than 1 dB: a 1 dB step
        { -23.0f, -21.0f, true },    // 3 dB exactly is still a 1 dB step
        { -23.5f, -23.0f, true },    // more than 3 dB: a 3 dB step
        { -19.5f, -19.5f, true },    // a rise is shown at once
        { -3.0f, -3.0f, true },
        { 6.0f, 6.0f, true },        // above 0 dB: full
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fed);
        meter.reset();
        meter.setLevel (0, meterDB (-20));
        takeRepaints();

        meter.setLevel (0, meterDB (c.fed));

        EXPECT_FLOAT_EQ (meter.getShownLevel (0), c.shown);
        EXPECT_EQ (! takeRepaints().isEmpty(), c.draws);

        const auto barHeight = meter.getBar (0)->getHeight();
        EXPECT_NEAR (firstLitRow (meter, 0), juce::jmax (0.0f, expectedUnlitRows (c.shown, -70, barHeight)), 1.0);
    }
}

TEST_F (MeterWindowTest, AnEmptyMeterFedLessThanItsFloorStaysAndDrawsNothing)
{
    for (const float fed : { -70.0f, -75.0f, -128.0f })
    {
        meter.setLevel (0, meterDB (fed));
        EXPECT_FLOAT_EQ (meter.getShownLevel (0), -70.0f);
        EXPECT_TRUE (takeRepaints().isEmpty());
        EXPECT_EQ (meterLitRows (meter, 0), 0);
    }

    // A value just above the floor is shown (the display law puts it below the bar's floor).
    meter.setLevel (0, meterDB (-65));
    EXPECT_FLOAT_EQ (meter.getShownLevel (0), -65.0f);
    EXPECT_EQ (meterLitRows (meter, 0), 0);
}

TEST_F (MeterWindowTest, TheTwoBarsOfAStereoMeterMoveApart)
{
    meter.setStereo (true);
    meter.setLevel (0, meterDB (-10));
    meter.setLevel (1, meterDB (-40));
    takeRepaints();

    meter.setLevel (1, meterDB (-50));
    const auto repaints = takeRepaints();

    EXPECT_FLOAT_EQ (meter.getShownLevel (0), -10.0f);
    EXPECT_FLOAT_EQ (meter.getShownLevel (1), -43.0f);
    EXPECT_TRUE ((meter.getBar (1)->getBounds() + meter.getPosition()).contains (repaints.getBounds()));
    EXPECT_GT (meterLitRows (meter, 0), meterLitRows (meter, 1));
}

//==============================================================================
// Gain reduction hangs from the top: the floor minus the value, clamped to the floor and 0 dB.
TEST (ReductionMeterWindowTest, ShowsTheFloorMinusTheValueHangingFromTheTop)
{
    struct Case
    {
        int type;
        float fed;
        float shown;
        float litFraction;
    };

    const Case cases[] = {
        { 3, 0.0f, -18.0f, 0.0f },      // no reduction: empty
        { 3, -6.0f, -12.0f, 1.0f / 3.0f },
        { 3, -30.0f, 0.0f, 1.0f },      // more than the floor: full
        { 3, 4.0f, -18.0f, 0.0f },      // a value above 0 is no reduction
        { 2, -20.0f, -40.0f, 1.0f / 3.0f },
        { 4, -4.0f, -8.0f, 1.0f / 3.0f },
        { 5, -3.0f, -6.0f, 1.0f / 3.0f },
        { 6, -10.0f, -20.0f, 1.0f / 3.0f },
    };

    MeterLinkFlag link { true };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " fed " << c.fed);
        RecordedDesktopWindow window (200, 200);
        gMeter meter (c.type);
        window.top.addAndMakeVisible (meter);
        meter.setBounds (0, 0, 40, 98);
        FrameRepaint::flushAll();
        window.recorder.clear();

        meter.setLevel (0, meterDB (c.fed));
        FrameRepaint::flushAll();
        EXPECT_FLOAT_EQ (meter.getShownLevel (0), c.shown);

        const auto barHeight = meter.getBar (0)->getHeight();
        EXPECT_NEAR (meterLitRows (meter, 0), c.litFraction * (float) barHeight, 1.0);
        EXPECT_EQ (firstLitRow (meter, 0), c.litFraction > 0 ? 0 : barHeight);
        EXPECT_EQ (window.recorder.getRequestCount() > 0, c.litFraction > 0);

        // The same value again changes nothing and draws nothing.
        window.recorder.clear();
        meter.setLevel (0, meterDB (c.fed));
        FrameRepaint::flushAll();
        EXPECT_EQ (window.recorder.getRequestCount(), 0);
    }
}

//==============================================================================
// Offline every value empties the meter, including one that the ballistics alone would leave
// as it is (a bar at 0 dB fed the zeroed banks of a disconnect).
TEST (MeterOffline, AnyValueEmptiesTheMeter)
{
    struct Case
    {
        int type;
        float litWith;
        float fedOffline;
    };

    const Case cases[] = {
        { 0, 0.0f, 0.0f },
        { 0, -10.0f, -10.5f },
        { 0, -10.0f, -5.0f },
        { 1, -30.0f, -60.0f },
        { 3, -6.0f, -6.0f },
        { 5, -9.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " lit with " << c.litWith);
        MeterLinkFlag link { true };
        gMeter meter (c.type);
        meter.setBounds (0, 0, 40, 147);

        meter.setLevel (0, meterDB (c.litWith));
        ASSERT_GT (meterLitRows (meter, 0), 0);

        link.set (false);
        meter.setLevel (0, meterDB (c.fedOffline));

        EXPECT_EQ (meterLitRows (meter, 0), 0);
        EXPECT_FLOAT_EQ (meter.getShownLevel (0), findMeterType (c.type)->floorDb);
    }
}

TEST (MeterOffline, ResizingEmptiesTheMeterUntilTheNextValue)
{
    for (const int type : { 0, 1, 3, 4, 6 })
    {
        SCOPED_TRACE (type);
        MeterLinkFlag link { true };
        gMeter meter (type);
        meter.setBounds (0, 0, 40, 147);
        meter.setLevel (0, meterDB (-6));
        ASSERT_GT (meterLitRows (meter, 0), 0);

        meter.setBounds (0, 0, 40, 120);
        EXPECT_EQ (meterLitRows (meter, 0), 0);
        EXPECT_FLOAT_EQ (meter.getShownLevel (0), findMeterType (type)->floorDb);

        meter.setLevel (0, meterDB (-6));
        EXPECT_GT (meterLitRows (meter, 0), 0);
    }
}

// Off screen a meter keeps following its values but asks for no drawing; shown, it draws
// what it holds.
TEST (MeterOffScreen, KeepsItsLevelWithoutRepaintingAndShowsItWhenDrawn)
{
    MeterLinkFlag link { true };
    juce::Component page;
    auto& recorder = RepaintRecorder::installOn (page);
    page.setBounds (0, 0, 100, 200);
    page.setVisible (true);   // visible, but in no window
    gMeter meter (0);
    page.addAndMakeVisible (meter);
    meter.setBounds (0, 0, 40, 147);
    recorder.clear();

    meter.setLevel (0, meterDB (-10));
    FrameRepaint::flushAll();

    EXPECT_EQ (recorder.getRequestCount(), 0);
    EXPECT_FLOAT_EQ (meter.getShownLevel (0), -10.0f);
    EXPECT_NEAR (firstLitRow (meter, 0), expectedUnlitRows (-10, -70, meter.getBar (0)->getHeight()), 1.0);
}

//==============================================================================
// A type the meter does not have builds a meter without bars; values and resets are ignored
// instead of reaching bars that do not exist.
TEST (MeterTypes, AnUnknownTypeHasNoBarsAndIgnoresValues)
{
    MeterLinkFlag link { true };

    for (const int type : { 7, 8, 100, -1 })
    {
        SCOPED_TRACE (type);
        gMeter meter (type);
        meter.setBounds (0, 0, 40, 147);
        meter.setStereo (true);
        meter.setLevel (0, meterDB (-10));
        meter.setLevel (1, meterDB (0));
        meter.reset();

        EXPECT_EQ (meter.getNumChildComponents(), 0);
        EXPECT_EQ (meter.getBar (0), nullptr);
        EXPECT_TRUE (meter.createComponentSnapshot (meter.getLocalBounds()).isValid());
    }
}

// Where the bars go for each type, one or two of them, with and without labels (height 100).
TEST (MeterTypes, BarsArePlacedByTypeCountAndLabels)
{
    struct Case
    {
        int type;
        int count;
        bool labels;
        juce::Rectangle<int> first, second;
    };

    const juce::Rectangle<int> none;
    const Case cases[] = {
        { 0, 1, true, { 18, 6, 12, 93 }, none },
        { 0, 2, true, { 15, 6, 8, 93 }, { 25, 6, 8, 93 } },
        { 1, 1, false, { 5, 6, 12, 93 }, none },
        { 1, 2, false, { 3, 6, 8, 93 }, { 13, 6, 8, 93 } },
        { 1, 1, true, { 17, 6, 12, 93 }, none },
        { 1, 2, true, { 14, 6, 8, 93 }, { 24, 6, 8, 93 } },
        { 2, 1, true, { 14, 1, 8, 93 }, none },
        { 4, 2, true, none, none },
        { 5, 1, false, { 1, 1, 3, 98 }, none },
        { 6, 1, false, { 1, 1, 3, 98 }, none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " bars " << c.count << " labels " << c.labels);
        gMeter meter (c.type);
        meter.showLabels = c.labels;
        meter.barCount = c.count;
        meter.setBounds (0, 0, 40, 100);

        EXPECT_EQ (meter.getBar (0)->getBounds(), c.first);
        EXPECT_EQ (meter.getBar (1)->getBounds(), c.second);
    }

    // Back to one bar: the second is no longer placed.
    gMeter meter (0);
    meter.setBounds (0, 0, 40, 100);
    meter.setStereo (true);
    meter.setStereo (false);
    EXPECT_TRUE (meter.getBar (1)->getBounds().isEmpty());
}

// The scale of a level meter: a major and a minor tick per pair of steps, dark unless lit.
TEST (MeterScale, LevelTicksFallOnTheScaleStepsInTheirColour)
{
    for (const bool lit : { false, true })
    {
        gMeter meter (0);
        meter.scaleLit = lit;
        meter.showLabels = false;
        meter.setBounds (0, 0, 40, 145);   // spacing (145 - 5) / 14 = 10
        ASSERT_FLOAT_EQ (meter.getSpacing(), 10.0f);

        const auto image = meter.createComponentSnapshot (meter.getLocalBounds());
        const auto tick = juce::Colour (lit ? 0xff848688 : 0xff111111);
        const auto near = [] (juce::Colour a, juce::Colour b) { return static_cast<bool> (PixelProbe::near (a, b, 2)); };

        for (int i = 0; i < 7; ++i)
        {
            const auto major = 20 * i + 5;
            const auto minor = 20 * i + 15;
            EXPECT_TRUE (near (image.getPixelAt (13, major), tick)) << major;
            EXPECT_TRUE (near (image.getPixelAt (16, major), tick)) << major;   // x 13, 17 px wide
            EXPECT_FALSE (near (image.getPixelAt (12, minor), tick)) << minor;
            EXPECT_TRUE (near (image.getPixelAt (14, minor), tick)) << minor;   // 15 px wide
            EXPECT_FALSE (near (image.getPixelAt (28, minor), tick)) << minor;
            EXPECT_FALSE (near (image.getPixelAt (14, major + 5), tick)) << major + 5;
        }

        EXPECT_TRUE (near (image.getPixelAt (4, 144), tick));   // bottom line from x 4
    }
}

// A repaint of a few rows fills them row by row, a larger one with the gradients: both must
// draw the same picture, or every level change would leave a seam.
TEST (MeterBarDrawing, AFewRowsRepaintedLookLikeTheWholeBarDrawn)
{
    struct Case
    {
        int type;
        float fed;
    };

    // Level bars with their edge low, mid and in the red top; hanging bars partly and fully lit.
    const Case cases[] = { { 0, -40.3f }, { 0, -12.7f }, { 0, -0.6f }, { 1, -25.1f },
                           { 2, -21.3f }, { 3, -30.0f }, { 4, -5.2f }, { 5, -4.4f }, { 6, -17.9f } };

    MeterLinkFlag link { true };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type << " fed " << c.fed);
        gMeter meter (c.type);
        meter.setBounds (0, 0, 42, 147);
        meter.setLevel (0, meterDB (c.fed));

        const auto whole = meter.createComponentSnapshot (meter.getLocalBounds());
        const auto bar = meter.getBar (0)->getBounds();

        for (int top = bar.getY(); top < bar.getBottom(); top += 9)
        {
            const juce::Rectangle<int> rows (0, top, meter.getWidth(), juce::jmin (12, bar.getBottom() - top));
            const auto part = meter.createComponentSnapshot (rows);
            int differing = 0;

            for (int y = 0; y < rows.getHeight(); ++y)
                for (int x = bar.getX(); x < bar.getRight(); ++x)
                {
                    // Premultiplied, as drawn (an edge row's colour at low alpha reads back coarse).
                    // The red top changes by about 18 levels per row: a sample one table entry
                    // apart differs by 6, a row apart would differ by 18.
                    const auto a = whole.getPixelAt (x, top + y).getPixelARGB();
                    const auto b = part.getPixelAt (x, y).getPixelARGB();
                    constexpr int tolerance = 8;

                    if (std::abs (a.getRed() - b.getRed()) > tolerance || std::abs (a.getGreen() - b.getGreen()) > tolerance
                        || std::abs (a.getBlue() - b.getBlue()) > tolerance || std::abs (a.getAlpha() - b.getAlpha()) > tolerance)
                        ++differing;
                }

            EXPECT_EQ (differing, 0) << "rows from " << top;
        }
    }
}

//==============================================================================
// With several banks streaming, values reach a meter faster than the display shows frames.
// Each value is taken at once, but the rows the values of one frame moved are asked for once,
// when the window's frame comes: one repaint per meter, inside it, whatever the number of values.
TEST (MeterFrameWindowTest, ValuesWithinOneFrameAskForOneRepaintPerMeter)
{
    MeterLinkFlag link { true };
    RecordedDesktopWindow window (300, 300);

    gMeter mono (0), stereo (0), reduction (3);
    stereo.barCount = 2;
    mFader strip (0);
    strip.setBarCount (2);

    struct Placed
    {
        juce::Component& meter;
        juce::Rectangle<int> bounds;
        std::function<void (int entry)> feed;     // one entry's values for the meter's bars
    };

    const auto level = [] (int entry) { return meterDB (-50.0f + 7.0f * (float) entry); };
    std::vector<Placed> meters {
        { mono, { 10, 10, 40, 147 }, [&] (int n) { mono.setLevel (0, level (n)); } },
        { stereo, { 60, 10, 40, 147 }, [&] (int n) { stereo.setLevel (0, level (n)); stereo.setLevel (1, level (n + 1)); } },
        { reduction, { 110, 10, 42, 102 }, [&] (int n) { reduction.setLevel (0, meterDB (-2.0f - 2.0f * (float) n)); } },
        { strip, { 160, 10, 40, 249 }, [&] (int n) { strip.setLevel (0, level (n)); strip.setLevel (1, level (n + 1)); } },
    };

    for (auto& m : meters)
    {
        window.top.addAndMakeVisible (m.meter);
        m.meter.setBounds (m.bounds);
    }

    // Laying out empties the meters; that frame passes first.
    FrameRepaint::flushAll();
    window.recorder.clear();

    const int entries = 6;

    for (int n = 0; n < entries; ++n)
        for (auto& m : meters)
            m.feed (n);

    // Taken at once: every meter shows its last values, and nothing is asked for yet.
    EXPECT_FLOAT_EQ (mono.getShownLevel (0), -15.0f);
    EXPECT_FLOAT_EQ (stereo.getShownLevel (1), -8.0f);
    EXPECT_FLOAT_EQ (reduction.getShownLevel (0), -6.0f);    // the floor -18 minus the last value -12
    EXPECT_FLOAT_EQ (strip.getLevel (1), -8.0f);
    EXPECT_EQ (window.recorder.getRequestCount(), 0);

    // The window's next frame asks for all of them together.
    ASSERT_TRUE (pumpUntil ([&] { return window.recorder.getRequestCount() > 0; }));
    EXPECT_EQ (window.recorder.getRequestCount(), (int) meters.size());

    const auto region = window.recorder.getRegion();

    for (auto& m : meters)
    {
        SCOPED_TRACE (m.bounds.toString());
        EXPECT_TRUE (region.intersectsRectangle (m.bounds));
    }

    for (const auto& r : region)
        EXPECT_TRUE (std::any_of (meters.begin(), meters.end(), [&] (const Placed& m) { return m.bounds.contains (r); }))
            << r.toString();

    // Nothing moved since: the frames after ask for nothing.
    window.recorder.clear();
    FrameRepaint::flushAll();
    EXPECT_EQ (window.recorder.getRequestCount(), 0);
}

// A window that leaves the desktop with repaints waiting takes its frames with it; shown again,
// its meters still draw at the next frame of the window they are in now.
TEST (MeterFrameWindowTest, RepaintsWaitingWhenTheWindowWentComeWithTheNextWindowsFrame)
{
    MeterLinkFlag link { true };
    RecordedDesktopWindow window (100, 200);
    gMeter meter (0);
    window.top.addAndMakeVisible (meter);
    meter.setBounds (10, 10, 40, 147);
    FrameRepaint::flushAll();

    meter.setLevel (0, meterDB (-30));
    window.top.removeFromDesktop();
    window.top.addToDesktop (0);
    window.recorder.clear();

    meter.setLevel (0, meterDB (-10));
    ASSERT_TRUE (pumpUntil ([&] { return window.recorder.getRequestCount() > 0; }));
    EXPECT_TRUE (meter.getBounds().contains (window.recorder.getRegion().getBounds()));
}

// Each window with meters waiting asks its own frame. A window that closes with repaints waiting
// takes them with it (its meters are gone and never repainted), and the meters of a window that
// stays still draw at that window's next frame, though the closed window was asked first.
TEST (MeterFrameWindowTest, AWindowThatClosesWithRepaintsWaitingHoldsUpNoOtherWindow)
{
    MeterLinkFlag link { true };
    auto closing = std::make_unique<RecordedDesktopWindow> (100, 200);
    auto gone = std::make_unique<gMeter> (0);
    RecordedDesktopWindow staying (100, 200);
    gMeter meter (0);

    closing->top.addAndMakeVisible (*gone);
    gone->setBounds (10, 10, 40, 147);
    staying.top.addAndMakeVisible (meter);
    meter.setBounds (10, 10, 40, 147);
    FrameRepaint::flushAll();
    staying.recorder.clear();

    gone->setLevel (0, meterDB (-30));
    meter.setLevel (0, meterDB (-30));
    EXPECT_EQ (staying.recorder.getRequestCount(), 0);

    gone.reset();
    closing.reset();

    ASSERT_TRUE (pumpUntil ([&] { return staying.recorder.getRequestCount() > 0; }));
    EXPECT_TRUE (meter.getBounds().contains (staying.recorder.getRegion().getBounds()));
}
