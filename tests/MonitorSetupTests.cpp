/*
 * Tests the MonitorSetup page on a ControlHarness bench: which solo-node parameters its controls
 * are bound to, their bounds and scale types, how posted change entries update the page, how
 * gestures write parameters, and the colours it paints. Changing a parameter only posts an entry
 * to the bench. The page shows the change only after deliverPosted hands that entry to
 * handleMessage, as the main component would. The fixture clears the entries posted during setup,
 * so each test starts with an empty queue.
 */
#include "setup/MonitorSetup.h"

#include "model/mixer/GlobalNodes.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
    /** The page on the bench's trees; entries reach it as the main component hands them on. */
    class MonitorSetupTest : public ::testing::Test
    {
    protected:
        MonitorSetupTest()
        {
            // Drops the entries posted while the bench was built.
            bench.takePosted();
            bench.place (page, { 0, 0, MonitorSetup::pageWidth, MonitorSetup::pageHeight });
        }

        Csolo& solo() { return *bench.mixer().config->solo; }

        void deliverPosted()
        {
            // takePosted empties the queue, so each entry reaches the page only once.
            for (const auto& e : bench.takePosted())
                page.handleMessage (e);
        }

        // Declared before page, so the bench is constructed before it and destroyed after it.
        ControlHarness bench { MonitorSetup::pageWidth, MonitorSetup::pageHeight };
        MonitorSetup page;
    };
}

TEST_F (MonitorSetupTest, ControlsAreBoundToTheSoloNodeAndPlacedByTheTable)
{
    EXPECT_EQ (page.sourceBox.getParam(), solo().source);
    EXPECT_EQ (page.channelSolo.getParam(), solo().chmode);
    EXPECT_EQ (page.busSolo.getParam(), solo().busmode);
    EXPECT_EQ (page.pflDim.getParam(), solo().dimpfl);
    EXPECT_EQ (page.dim.getParam(), solo().dim);
    EXPECT_EQ (page.mono.getParam(), solo().mono);
    EXPECT_EQ (page.mute.getParam(), solo().mute);

    // Faders, value boxes and scales are in the order level, trim, dim gain.
    Cparam* const faderParams[] = { solo().level, solo().sourcetrim, solo().dimatt };

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (page.faders[i].getParam(), faderParams[i]);
        EXPECT_EQ (page.valueBoxes[i].getParam(), faderParams[i]);
        // A fader's range is 0 to steps minus one, so its maximum equals the parameter's step
        // count minus 1.
        EXPECT_EQ ((int) page.faders[i].getMaximum(), faderParams[i]->getStepCount() - 1);
    }

    // The combo item index equals the source parameter's index: 0 is OFF, 5 is USB 17/18, 14 is
    // BUS 5/6.
    EXPECT_EQ (page.sourceBox.getNumItems(), MonitorSetup::sourceCount);
    EXPECT_EQ (page.sourceBox.getItemText (0), "OFF");
    EXPECT_EQ (page.sourceBox.getItemText (5), "USB 17/18");
    EXPECT_EQ (page.sourceBox.getItemText (14), "BUS 5/6");

    const struct { juce::Component* c; juce::Rectangle<int> bounds; } rows[] = {
        { &page.sourceBox, { 150, 50, 100, 24 } },
        { &page.channelSolo, { 150, 80, 200, 26 } },
        { &page.busSolo, { 150, 110, 200, 26 } },
        { &page.pflDim, { 150, 140, 200, 26 } },
        { &page.dim, { 346, 140, 43, 24 } },
        { &page.mono, { 450, 140, 43, 24 } },
        { &page.mute, { 450, 260, 43, 24 } },
        { &page.faders[2], { 350, 200, 32, 114 } },
        { &page.dimScale, { 350, 204, 32, 106 } },
        { &page.valueBoxes[0], { 140, 184, 66, 17 } },
    };

    for (const auto& r : rows)
        EXPECT_EQ (r.c->getBounds(), r.bounds) << r.c->getName();

    // Scale types 6, 7 and 10 belong to level, trim and dim gain in that order.
    EXPECT_EQ (page.levelScale.getScaleType(), 6);
    EXPECT_EQ (page.trimScale.getScaleType(), 7);
    EXPECT_EQ (page.dimScale.getScaleType(), 10);
}

TEST_F (MonitorSetupTest, ASourceOfFourteenFromTheMixerShowsBus56)
{
    solo().source->setIndex (14);
    deliverPosted();
    EXPECT_EQ (page.sourceBox.getText(), "BUS 5/6");
}

TEST_F (MonitorSetupTest, ADimGainChangeMovesOnlyTheThirdFaderAndItsBox)
{
    // A level change whose entry the page never gets stays unshown.
    solo().level->setIndex (100);
    // The level change's entry is discarded, so the page keeps showing the old level.
    bench.takePosted();
    const auto levelShown = page.faders[0].getValue();
    const auto levelText = page.valueBoxes[0].getText();
    const auto trimShown = page.faders[1].getValue();

    solo().dimatt->setIndex (10);
    deliverPosted();

    EXPECT_EQ ((int) page.faders[2].getValue(), 10);
    // The box shows its own value text, which for index 10 contains -30.
    EXPECT_EQ (page.valueBoxes[2].getText(), page.valueBoxes[2].getValueText());
    EXPECT_TRUE (page.valueBoxes[2].getText().contains ("-30"));
    EXPECT_EQ (page.faders[0].getValue(), levelShown);
    EXPECT_EQ (page.valueBoxes[0].getText(), levelText);
    EXPECT_EQ (page.faders[1].getValue(), trimShown);
}

TEST_F (MonitorSetupTest, EntriesOfOtherGroupsOrKindsAreIgnored)
{
    // The mute change posts an entry that serves as a template for the altered copies.
    solo().mute->setIndex (1);
    const auto entries = bench.takePosted();
    ASSERT_FALSE (entries.empty());

    auto wrongGroup = entries.back();
    wrongGroup.group = kindSolo + 1;
    // An entry with a changed group or kind must leave the mute toggle off.
    page.handleMessage (wrongGroup);
    auto wrongKind = entries.back();
    wrongKind.kind = changeMeter;
    page.handleMessage (wrongKind);
    EXPECT_FALSE (page.mute.getToggleState());

    // The unaltered entry sets the toggle even though handleMessage returns false here.
    EXPECT_FALSE (page.handleMessage (entries.back()));
    EXPECT_TRUE (page.mute.getToggleState());
}

TEST_F (MonitorSetupTest, GesturesWriteTheSoloParameters)
{
    gestures::click (page.mute);
    EXPECT_EQ (solo().mute->getIndex(), 1);
    gestures::click (page.mono);
    EXPECT_EQ (solo().mono->getIndex(), 1);
    gestures::click (page.pflDim);
    EXPECT_EQ (solo().dimpfl->getIndex(), 1);
    // Button 1 of each radio set writes index 1; setting bus solo leaves channel solo at 1.
    gestures::click (*page.channelSolo.getButton (1));
    EXPECT_EQ (solo().chmode->getIndex(), 1);
    gestures::click (*page.busSolo.getButton (1));
    EXPECT_EQ (solo().busmode->getIndex(), 1);
    EXPECT_EQ (solo().chmode->getIndex(), 1);

    // The synchronous notification writes the parameter before the check.
    page.sourceBox.setSelectedItemIndex (6, juce::sendNotificationSync);
    EXPECT_EQ (solo().source->getIndex(), 6);
}

TEST_F (MonitorSetupTest, PaintsTheWellAndTheFaderColours)
{
    // Half of each range, so both the fill and the track of the faders are drawn.
    solo().level->setIndex (solo().level->maxIndex / 2);
    solo().dimatt->setIndex (solo().dimatt->maxIndex / 2);
    deliverPosted();

    const auto image = PixelProbe::render (page);
    EXPECT_TRUE (PixelProbe::pixelNear (image, 8, 8, juce::Colour (0xff111111)));
    // More than 10 grey pixels near the label row show that its text is painted.
    EXPECT_GT (PixelProbe::countNear (image, juce::Colour (0xffaaaaaa), { 50, 15, 140, 30 }, 40), 10);

    // The level and trim faders fill in the accent colour over a dark track, the dim gain the
    // other way round.
    const juce::Colour accent (0xff42f2e8), dark (0xff212121);

    // Level and trim fill in accent over a dark track, and dim gain is the reverse; all three
    // value boxes use accent text.
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (page.faders[i].findColour (juce::Slider::rotarySliderFillColourId), i < 2 ? accent : dark) << i;
        EXPECT_EQ (page.faders[i].findColour (juce::Slider::trackColourId), i < 2 ? dark : accent) << i;
        EXPECT_EQ (page.valueBoxes[i].findColour (juce::TextEditor::textColourId), accent) << i;
    }
}
