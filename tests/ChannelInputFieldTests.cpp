/*
 * Tests for the channel input field, which holds a level meter and a name field. The meter shows
 * two bars only for stereo strips, is emptied whenever the channel changes, and is fed with
 * setLevels. A click on the name field calls its openEditor callback and leaves the channel
 * selection and the queue as they were.
 */
#include "views/pages/ChannelInputField.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/Scopes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Levels are in 256ths of a dB, rounded: -6 gives -1536.
    MeterValue dB (float value) { return (MeterValue) std::lround (value * 256.0f); }


    class ChannelInputFieldTest : public ::testing::Test
    {
    protected:
        ChannelInputFieldTest() { bench.place (field, { 1, 1, 80, 331 }); }

        ControlHarness bench;
        juce::Component owner;
        ChannelInputField field { &owner, 0 };
    };
}

TEST_F (ChannelInputFieldTest, StereoRuleGivesBarsAndValueOneOnlyToStereoChannels)
{
    const ConnectedScope online;
    const struct { int channel; int bars; const char* label; } cases[] =
    {
        { 15, 1, "16" }, { 16, 2, "Aux" }, { 20, 2, "FX 4" }, { 21, 1, "Bus 1" }, { 28, 1, "FX 2" },
        { 31, 2, "LR" }, { 34, 2, "DCA 3" }, { 0, 1, "01" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        field.setChannel (c.channel);
        auto& meter = field.getMeter();
        EXPECT_EQ (meter.barCount, c.bars);
        // Bar 2 has empty bounds exactly on single-bar strips.
        EXPECT_EQ (meter.getBar (1)->getBounds().isEmpty(), c.bars == 1);
        // Switching channels empties the meter to -70 before any level arrives.
        EXPECT_FLOAT_EQ (meter.getShownLevel (0), -70.0f);    // emptied by the switch

        // Only the first two values matter: -6 for bar 1 and -20 for bar 2.
        const MeterValue values[8] = { dB (-6), dB (-20), dB (-1), dB (-1), dB (-1), dB (-1), dB (-1), dB (-1) };
        field.setLevels (values);
        EXPECT_FLOAT_EQ (meter.getShownLevel (0), -6.0f);
        // A single-bar strip ignores the second value and stays at -70.
        EXPECT_FLOAT_EQ (meter.getShownLevel (1), c.bars == 2 ? -20.0f : -70.0f);

        // An unnamed channel shows its default name, which is also the label.
        EXPECT_EQ (field.getNameField().getText(), juce::String (c.label));
    }
}

TEST_F (ChannelInputFieldTest, NameFieldOpensTheEditorAtOnceWithoutSelecting)
{
    auto& selected = *bench.local().chan->selidx;
    selected.setIndex (4);
    field.setChannel (9);
    bench.takePosted();

    std::vector<Cchconfig*> opened;
    // The callback records the config the editor would open for, in place of opening it.
    field.getNameField().openEditor = [&opened] (Cchconfig& config, juce::Rectangle<int>) { opened.push_back (&config); };

    gestures::click (field.getNameField());

    ASSERT_EQ (opened.size(), 1u);
    EXPECT_EQ (opened[0], bench.mixer().channels[9]->config);
    // The selection stays on channel 4 and nothing is posted, so the click only opens the editor.
    EXPECT_EQ (selected.getIndex(), 4);
    EXPECT_TRUE (bench.takePosted().empty());
}

TEST_F (ChannelInputFieldTest, FirstTextIsTheNameOrABlank)
{
    bench.mixer().channels[0]->config->name->setStringFromMixer ("Kick");
    ChannelInputField named (&owner, 0);
    EXPECT_EQ (named.getNameField().getText(), "Kick");

    bench.mixer().channels[0]->config->name->setStringFromMixer ("");
    ChannelInputField blank (&owner, 0);
    // An empty name shows a single space.
    EXPECT_EQ (blank.getNameField().getText(), " ");
}
