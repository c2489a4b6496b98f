/*
 * Checks the channel output page: which controls show for each kind of channel and which
 * parameters they drive, how group and automix clicks change the model, when the automix meter
 * moves, how DCA colours reach the buttons, and that selecting a channel sends nothing. The
 * fixture places the page on a ControlHarness. Model changes are posted to the harness, and
 * deliverPosted hands them to the page's handleMessage, as the running program would. Tests that
 * need the page to show a change must therefore deliver the posts after making it. A final test
 * repeats the no-send check against a mixer reached over a LinkRig.
 */
#include "views/pages/ChannelOutput.h"
#include "views/pages/ChannelSends.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/LinkRig.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
    class ChannelOutputTest : public ::testing::Test
    {
    protected:
        // The page gets the full page size, so the pixel checks at fixed coordinates fall on known
        // regions.
        ChannelOutputTest() { bench.place (page, { 0, 0, ChannelOutput::pageWidth, ChannelOutput::pageHeight }); }
        // Some tests mark the link as connected; resetting the flag here keeps that from carrying
        // over into the next test.
        ~ChannelOutputTest() override { osc::LinkState::connected = false; }

        Cchannel& strip (int c) { return *bench.mixer().channels[c]; }

        // Hands the page everything the harness collected since the last take, in the order it was
        // posted.
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                page.handleMessage (e);
        }

        // Bit i is set when button i is lit: with buttons 0 and 2 lit the result is 5.
        int litMask (const std::array<gButton, 4>& buttons)
        {
            int mask = 0;

            for (int i = 0; i < 4; ++i)
                mask |= buttons[(size_t) i].getToggleState() ? 1 << i : 0;

            return mask;
        }

        // Same as the overload above, for the other button type used by the mute row.
        int litMask (const std::array<xButton, 4>& buttons)
        {
            int mask = 0;

            for (int i = 0; i < 4; ++i)
                mask |= buttons[(size_t) i].getToggleState() ? 1 << i : 0;

            return mask;
        }

        ControlHarness bench { ChannelOutput::pageWidth, ChannelOutput::pageHeight };
        juce::Component owner;
        ChannelOutput page { &owner };
    };
}

TEST_F (ChannelOutputTest, WhatShowsFollowsTheChannelKind)
{
    struct Case
    {
        int channel;
        bool page, lr, pan, groups, automix, leftPanel;
    };

    // Channel 32 lies past every strip, so the page hides itself for it.
    const Case cases[] = {
        { 0, true, true, true, true, true, true },          // input
        { 15, true, true, true, true, true, true },
        { 16, true, true, true, true, false, true },        // aux return
        { 19, true, true, true, true, false, true },        // effect return
        { 22, true, true, true, true, false, true },        // bus
        { 28, true, false, false, true, false, false },     // effect send
        { 31, true, false, true, false, false, true },       // main: the balance only
        { 32, false, false, false, false, false, false },   // never selected: hidden
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        // Selecting channel 0 first makes every case a switch away from an input, not from the
        // previous case's channel.
        page.setChannel (0);
        page.setChannel (c.channel);
        EXPECT_EQ (page.isVisible(), c.page);

        if (! c.page)
            continue;

        EXPECT_EQ (page.lrButton.isVisible(), c.lr);
        EXPECT_EQ (page.panSlider.isVisible(), c.pan);
        EXPECT_EQ (page.panBox.isVisible(), c.pan);

        for (int i = 0; i < ChannelOutput::groupCount; ++i)
        {
            EXPECT_EQ (page.groups.dcaButtons[(size_t) i].isVisible(), c.groups);
            EXPECT_EQ (page.groups.muteButtons[(size_t) i].isVisible(), c.groups);
        }

        // The automix group buttons, the weight fader with its box and scale, and the automix
        // meter show or hide together.
        for (juce::Component* automixPart : { (juce::Component*) &page.groups.automixButtons[0], (juce::Component*) &page.groups.automixButtons[1],
                                              (juce::Component*) &page.weightFader, (juce::Component*) &page.weightBox,
                                              (juce::Component*) &page.weightScale, (juce::Component*) &page.automixMeter })
            EXPECT_EQ (automixPart->isVisible(), c.automix);

        if (c.pan)
        {
            EXPECT_EQ (page.panSlider.getParam(), strip (c.channel).mix->pan);
        }

        if (c.lr)
        {
            EXPECT_EQ (page.lrButton.getParam(), strip (c.channel).mix->lr);
        }

        if (c.automix)
        {
            EXPECT_EQ (page.weightFader.getParam(), strip (c.channel).automix->weight);
        }

        EXPECT_EQ (page.header.getChannel(), c.channel);

        // The left panel is the dark well everywhere but on the effect sends.
        const auto picture = PixelProbe::render (page);
        // (100, 40) lies in the left panel, which is lighter only on the effect sends; (450, 40)
        // is dark for every kind of channel.
        EXPECT_TRUE (PixelProbe::pixelNear (picture, 100, 40, juce::Colour (c.leftPanel ? 0xff111111 : 0xff3e3e3e)));
        EXPECT_TRUE (PixelProbe::pixelNear (picture, 450, 40, juce::Colour (0xff111111)));
    }
}

TEST_F (ChannelOutputTest, ChoosingTheSameAutomixGroupTwiceLeavesTheChannelInNone)
{
    // Index 0 puts the channel in no automix group; 1 and 2 select the first and second group.
    auto& group = *strip (3).automix->group;
    group.setIndex (0);
    // The posts caused by the setup are dropped, so that deliverPosted below hands over only what
    // the clicks caused.
    bench.takePosted();
    page.setChannel (3);

    gestures::click (page.groups.automixButtons[0]);
    // The click writes the model at once; the buttons follow only after the posted change is
    // delivered.
    EXPECT_EQ (group.getIndex(), 1);
    deliverPosted();
    EXPECT_TRUE (page.groups.automixButtons[0].getToggleState());
    EXPECT_FALSE (page.groups.automixButtons[1].getToggleState());

    gestures::click (page.groups.automixButtons[1]);
    EXPECT_EQ (group.getIndex(), 2);
    deliverPosted();
    EXPECT_FALSE (page.groups.automixButtons[0].getToggleState());
    EXPECT_TRUE (page.groups.automixButtons[1].getToggleState());

    gestures::click (page.groups.automixButtons[1]);
    // Clicking the lit group a second time returns the channel to index 0, not to the other group.
    EXPECT_EQ (group.getIndex(), 0);
    deliverPosted();
    EXPECT_FALSE (page.groups.automixButtons[0].getToggleState());
    EXPECT_FALSE (page.groups.automixButtons[1].getToggleState());
}

TEST_F (ChannelOutputTest, AutomixMeterStaysAtItsFloorWhileTheGroupIsSwitchedOff)
{
    osc::LinkState::connected = true;
    auto& config = *bench.mixer().config;
    // The channel joins the second automix group, whose enable switch is amixenableY.
    strip (5).automix->group->setIndex (2);
    config.amixenableY->setIndex (0);
    page.setChannel (5);

    std::array<MeterValue, 100> values {};
    // Slot 5 is this channel's value: -6 dB is -1536 in 1/256 dB units.
    values[5] = (MeterValue) (-6 * 256);
    // Taken before any block arrives, so it is the floor of the automix meter.
    const auto floor = page.automixMeter.getShownLevel (0);

    page.handleMessage (makeEntry ('M', 1, 7, values.data()));
    // While the group's switch is off, the block is ignored and the meter stays at its floor.
    EXPECT_EQ (page.automixMeter.getShownLevel (0), floor);

    config.amixenableY->setIndex (1);
    page.handleMessage (makeEntry ('M', 1, 7, values.data()));
    EXPECT_NE (page.automixMeter.getShownLevel (0), floor);

    // The other group's switch does not count.
    config.amixenableY->setIndex (0);
    config.amixenableX->setIndex (1);
    page.handleMessage (makeEntry ('M', 1, 7, values.data()));
    EXPECT_EQ (page.automixMeter.getShownLevel (0), floor);
}

// A DCA click keeps only the clicked bit, or clears the mask if that bit was already set. A mute
// click flips just the clicked bit: 5 XOR 2 gives 7, and 7 XOR 1 gives 6.
TEST_F (ChannelOutputTest, DcaClickReplacesTheMaskAndMuteClickTogglesOneBit)
{
    struct Case
    {
        const char* name;
        bool dca;
        int before;
        int button;
        int after;
    };

    const Case cases[] = {
        { "DCA 2 on DCAs 1 and 3", true, 5, 1, 2 },
        { "DCA 3 on DCAs 1 and 3", true, 5, 2, 0 },
        { "DCA 4 on none", true, 0, 3, 8 },
        { "DCA 1 on DCA 1 alone", true, 1, 0, 0 },
        { "mute 2 on groups 1 and 3", false, 5, 1, 7 },
        { "mute 1 on groups 1 to 3", false, 7, 0, 6 },
        { "mute 4 on none", false, 0, 3, 8 },
    };

    auto& grp = *strip (18).grp;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& mask = c.dca ? *grp.dca : *grp.mute;
        mask.setIndex (c.before);
        // The setup's posts are dropped so each case starts from an empty queue.
        bench.takePosted();
        // Selecting the channel again makes the buttons read the mask set for this case.
        page.setChannel (18);

        if (c.dca)
            EXPECT_EQ (litMask (page.groups.dcaButtons), c.before);
        else
            EXPECT_EQ (litMask (page.groups.muteButtons), c.before);

        if (c.dca)
            gestures::click (page.groups.dcaButtons[(size_t) c.button]);
        else
            gestures::click (page.groups.muteButtons[(size_t) c.button]);

        // The model holds the new mask at once; the lit buttons are checked only after the posts
        // have been delivered.
        EXPECT_EQ (mask.getIndex(), c.after);
        deliverPosted();

        if (c.dca)
            EXPECT_EQ (litMask (page.groups.dcaButtons), c.after);
        else
            EXPECT_EQ (litMask (page.groups.muteButtons), c.after);
    }

    // The static helpers give the same masks without a page, for example 5 with button 1 clicked.
    EXPECT_EQ (GroupButtons::dcaMaskAfterClick (5, 1), 2);
    EXPECT_EQ (GroupButtons::muteMaskAfterClick (5, 1), 7);
}

TEST_F (ChannelOutputTest, DcaColourEntriesRecolourTheLitButton)
{
    struct Case
    {
        int colour;
        juce::uint32 body;
        juce::uint32 text;
    };

    // Colour index 0 gives a black body with grey text, 3 a yellow body with black text, 8 a grey
    // body with black text, and 12 a black body with blue text.
    const Case cases[] = {
        { 0, 0xff000000, 0xff808080 },
        { 3, 0xfffcf300, 0xff000000 },
        { 8, 0xff808080, 0xff000000 },
        { 12, 0xff000000, 0xff0060ff },     // black body, blue text
    };

    auto& colour = *bench.mixer().dcas[1]->config->color;
    page.setChannel (2);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.colour);
        colour.setIndex (c.colour);
        // The entry names the second DCA, so the change lands on button 1.
        page.handleMessage (makeEntry ('N', 6, ChannelIndex::firstDca + 1, &colour));

        auto& button = page.groups.dcaButtons[1];
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId).getARGB(), c.body);
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId).getARGB(), c.text);
    }

    // Lit, the button shows it: the body colour at its centre's edge, not the default cyan.
    strip (2).grp->dca->setIndex (2);
    page.handleMessage (makeEntry ('N', 16, 2, strip (2).grp->dca));
    ASSERT_TRUE (page.groups.dcaButtons[1].getToggleState());
    const auto picture = PixelProbe::render (page);
    const auto area = page.groups.dcaButtons[1].getBounds();
    // Five pixels in from the left edge at mid height should be near black, within 12, which is
    // colour 12's body.
    EXPECT_TRUE (PixelProbe::pixelNear (picture, area.getX() + 5, area.getCentreY(), juce::Colour (0xff000000), 12));
    // More than three pixels with strong blue and little red show that the text is drawn in colour
    // 12's blue.
    EXPECT_GT (PixelProbe::count (picture, [] (juce::Colour p) { return p.getBlue() > 150 && p.getRed() < 60; }, area), 3);
}

TEST_F (ChannelOutputTest, ShowingAChannelReadsItsGroupsAndPostsNothing)
{
    // DCA mask 5 lights buttons 0 and 2, mute mask 10 lights buttons 1 and 3, and automix index 1
    // lights the first group button.
    strip (9).grp->dca->setIndex (5);
    strip (9).grp->mute->setIndex (10);
    strip (9).automix->group->setIndex (1);
    bench.takePosted();

    // The loop also selects one channel past the main strip, where the page is hidden.
    for (int c = 0; c <= ChannelIndex::mainStrip + 1; ++c)
        page.setChannel (c);

    page.setChannel (9);
    // Neither the sweep nor the final selection posted anything, so showing a channel only reads
    // the model.
    EXPECT_TRUE (bench.takePosted().empty());

    EXPECT_EQ (litMask (page.groups.dcaButtons), 5);
    EXPECT_EQ (litMask (page.groups.muteButtons), 10);
    EXPECT_TRUE (page.groups.automixButtons[0].getToggleState());
    EXPECT_FALSE (page.groups.automixButtons[1].getToggleState());
}

//==============================================================================
TEST (ChannelPagesLinkWindowTest, SelectingEveryChannelSendsNoDatagramToTheMixer)
{
    LinkRig rig;
    // Starts the mixer end of a real link; the rest of the test is skipped if it fails to come up.
    ASSERT_TRUE (rig.startMixer());

    // Whatever the rig and the pages' construction left in the queue goes before the link is up.
    ChannelOutput outputPage { nullptr };
    ChannelSends sendsPage { nullptr };
    // Sends whatever is already queued while the link is still marked down, so it does not count
    // against the pages.
    rig.queue.drain();
    osc::LinkState::connected = true;
    rig.mixer.clearReceived();

    // Two rounds, so selecting a channel that was already shown once is covered as well.
    for (int round = 0; round < 2; ++round)
        for (int c = 0; c <= ChannelIndex::mainStrip; ++c)
        {
            outputPage.setChannel (c);
            sendsPage.setChannel (c);
        }

    // A change of the user's own after them: the queue sends in order, so once the mixer has it,
    // anything the pages had posted would have arrived before it.
    auto& marker = *mixerTree->channels[0]->mix->fader;
    // Moves the fader by 7 steps, wrapping inside 0..maxIndex. From maxIndex - 3 it goes to 3,
    // which keeps the value in range.
    marker.setIndex ((marker.getIndex() + 7) % (marker.maxIndex + 1));
    rig.queue.drain();
    // Waits until the mixer has the marker; since the queue sends in order, any datagram the pages
    // caused is already there.
    ASSERT_TRUE (rig.pumpUntilReceived ("/ch/01/mix/fader", 1));

    std::vector<std::string> others;

    for (const auto& d : rig.mixer.getReceived())
        if (d.address != "/ch/01/mix/fader")
            others.push_back (d.address);

    // On failure, the message reports how many other datagrams arrived and the first one's
    // address.
    EXPECT_TRUE (others.empty()) << others.size() << " datagrams, the first " << (others.empty() ? "" : others.front());
    osc::LinkState::connected = false;
}
