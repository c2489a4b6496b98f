/*
 * Checks the channel output meter field: how many bars each channel gets, which bank-0 values feed
 * them, what a channel switch does to the shown levels, and what the label shows. The fixture
 * builds the shared trees once per suite and gives each test a fresh field of 80 by 331 pixels,
 * starting on channel 0. Every test selects a channel with setChannel first, then feeds levels or
 * renders, because the bar layout is set on selection.
 */
#include "views/parts/ChannelOutputField.h"

#include "link/OscCom.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/Scopes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Meter values are in 1/256 dB, rounded to the nearest step: -12 dB gives -3072 and -30 dB
    // gives -7680.
    MeterValue channelOutputFieldDB (float value) { return (MeterValue) std::lround (value * 256.0f); }


    /** The eight bank-0 values of a channel, with the output pair at -12 and -30 dB. */
    struct Bank
    {
        // Each slot holds a different level, so a bar fed from any index other than 4 or 5 would
        // show a value the checks would reject.
        MeterValue values[8] = { channelOutputFieldDB (-1), channelOutputFieldDB (-2), channelOutputFieldDB (-3), channelOutputFieldDB (-4), channelOutputFieldDB (-12), channelOutputFieldDB (-30), channelOutputFieldDB (-5), channelOutputFieldDB (-6) };
    };

    class ChannelOutputFieldTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            // The static local runs createTrees at most once per run, however many times the suite
            // is set up.
            static const bool built = [] { createTrees(); return true; }();
            (void) built;
        }

        // The label area checked further down, 50 pixels above the bottom, depends on this height
        // of 331.
        ChannelOutputFieldTest() { field.setBounds (0, 0, 80, 331); }

        juce::Component owner;
        ChannelOutputField field { &owner, 0 };
    };
}

TEST_F (ChannelOutputFieldTest, StereoChannelsGetTwoBarsFedFromValuesFourAndFive)
{
    const ConnectedScope online;
    // Channels 16 to 20 and channel 31 get two bars here; every other listed channel gets one.
    const struct { int channel; int bars; } cases[] =
    {
        { 0, 1 }, { 3, 1 }, { 15, 1 }, { 16, 2 }, { 20, 2 }, { 21, 1 }, { 26, 1 }, { 30, 1 }, { 31, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        field.setChannel (c.channel);
        auto& meter = field.getMeter();
        EXPECT_EQ (meter.barCount, c.bars);
        // A mono channel keeps a second bar object, but its bounds collapse to empty.
        EXPECT_EQ (meter.getBar (1)->getBounds().isEmpty(), c.bars == 1);
        // The meter keeps the same rectangle whether it draws one bar or two.
        EXPECT_EQ (meter.getBounds(), juce::Rectangle<int> (15, 15, 47, 265));

        const Bank bank;
        field.setLevels (bank.values);
        EXPECT_FLOAT_EQ (meter.getShownLevel (0), -12.0f);

        // Bar 1 is fed only on stereo channels; otherwise it stays at the floor.
        EXPECT_FLOAT_EQ (meter.getShownLevel (1), c.bars == 2 ? -30.0f : -70.0f);
    }
}

TEST_F (ChannelOutputFieldTest, SwitchingChannelEmptiesAndRelaysTheMeter)
{
    const ConnectedScope online;
    field.setChannel (18);
    const Bank bank;
    field.setLevels (bank.values);
    ASSERT_FLOAT_EQ (field.getMeter().getShownLevel (0), -12.0f);

    field.setChannel (2);
    // Switching drops the old levels at once: both bars fall to the floor before any new bank
    // arrives.
    EXPECT_FLOAT_EQ (field.getMeter().getShownLevel (0), -70.0f);
    EXPECT_FLOAT_EQ (field.getMeter().getShownLevel (1), -70.0f);
    EXPECT_TRUE (field.getMeter().getBar (1)->getBounds().isEmpty());
    EXPECT_FALSE (field.getMeter().getBar (0)->getBounds().isEmpty());
}

TEST_F (ChannelOutputFieldTest, ShowsTheDefaultNameEvenWhenTheChannelHasItsOwn)
{
    auto& name = *mixerTree->channels[2]->config->name;
    // A strip 20 pixels high across the full width, starting 50 pixels above the field's bottom.
    const auto labelArea = juce::Rectangle<int> (0, 331 - 50, 80, 20);

    field.setChannel (2);
    const auto unnamed = PixelProbe::render (field);
    name.setStringFromMixer ("Snare");
    // The channel is selected again so the field rereads the name it has just been given.
    field.setChannel (2);
    const auto named = PixelProbe::render (field);
    // The name is cleared again so that the render of channel 3 differs from the first one only by
    // the channel.
    name.setStringFromMixer ("");
    field.setChannel (3);
    const auto other = PixelProbe::render (field);

    int same = 0, differ = 0;

    for (int y = labelArea.getY(); y < labelArea.getBottom(); ++y)
        for (int x = labelArea.getX(); x < labelArea.getRight(); ++x)
        {
            // Despite its name, same counts pixels that differ; zero means the two renders match
            // inside the label area.
            same += unnamed.getPixelAt (x, y) == named.getPixelAt (x, y) ? 0 : 1;
            differ += unnamed.getPixelAt (x, y) == other.getPixelAt (x, y) ? 0 : 1;
        }

    EXPECT_EQ (same, 0);      // "03" both times
    EXPECT_GT (differ, 0);    // "03" against "04": the label follows the channel
    // Some label pixels lie within 40 of mid grey, so the text is actually drawn.
    EXPECT_GT (PixelProbe::countNear (unnamed, juce::Colour (0xffaaaaaa), labelArea, 40), 0);
}
