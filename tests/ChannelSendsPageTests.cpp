/*
 * Exercises the ChannelSends page, which shows either one channel's sends as groups of tap
 * switches with a level, group button or pan per send (channel view), or one send's tap for every
 * channel strip (bus view). The fixture puts every send tap on index 4, unlinks all bus pairs and
 * the global sends link, drains what that posted, and places the page on the bench. Clicks write
 * the mixer tree's parameters at once, but the page only redraws once deliverPosted feeds the
 * bench's posted entries back through handleMessage, as the channel area would. The last test
 * repeats tap clicks against a fake mixer and counts the datagrams each click sends.
 */
#include "views/pages/ChannelSends.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/LinkRig.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    /** The page on the bench's trees; every tap starts at "Post Fader", no bus pair linked. */
    class ChannelSendsTest : public ::testing::Test
    {
    protected:
        ChannelSendsTest()
        {
            for (int c = 0; c < ChannelSends::columnCount; ++c)
                for (int i = 0; i < ChannelSends::sendCount; ++i)
                    tap (c, i).setIndex (4);

            for (int b = 0; b < ChannelIndex::busCount; ++b)
                bench.mixer().busStrips[b]->link->setIndex (0);

            sendsLink().setIndex (0);

            // Drains the entries the resets above queued, so takePosted inside a test sees only
            // what that test causes.
            bench.takePosted();
            bench.place (page, { 0, 0, ChannelSends::pageWidth, ChannelSends::pageHeight });
        }

        // LinkState::connected is a static shared by every test; tests that set it rely on this
        // destructor to clear it, even when an assertion ends them early.
        ~ChannelSendsTest() override { osc::LinkState::connected = false; }

        Cchannel& strip (int c) { return *bench.mixer().channels[c]; }
        Cchsend& send (int c, int i) { return *strip (c).mix->sends[i]; }
        // c is the strip and i the send; tests compare this parameter's index with the switch row
        // that litTap reports.
        Cparam& tap (int c, int i) { return *send (c, i).tap; }
        Cparam& sendsLink() { return *bench.mixer().localPrefs->sendslink; }

        /** What the channel area does with the queue's output: every entry to the page. */
        void deliverPosted()
        {
            // Entries reach the page in the order they were posted.
            for (const auto& e : bench.takePosted())
                page.handleMessage (e);
        }

        /** The tap whose switch is lit in a group, -1 for none, -2 for more than one. */
        int litTap (int group)
        {
            int lit = -1;

            // Example: if switches 1 and 3 are lit, lit becomes 1 at k = 1 and -2 at k = 3, and it
            // stays -2 for any later lit switch.
            for (int k = 0; k < ChannelSends::tapCount; ++k)
                if (page.tapSwitch (group, k).getToggleState())
                    lit = lit == -1 ? k : -2;

            return lit;
        }

        // Members are built in declaration order, so bench exists before page is constructed and
        // is destroyed after it.
        ControlHarness bench { ChannelSends::pageWidth, ChannelSends::pageHeight };
        juce::Component owner;
        ChannelSends page { &owner };
    };
}

TEST_F (ChannelSendsTest, InputSendOnPostFaderLightsItsTapAndBindsItsLevelFedFromBankOne)
{
    // Sends 1 and 0 of strip 4 get different taps, so the checks prove that each group reads its
    // own send.
    tap (4, 1).setIndex (4);
    tap (4, 0).setIndex (1);
    page.setChannel (4);

    EXPECT_TRUE (page.isVisible());
    // In channel view group g is send g of the shown channel, so group 1 lights row 4 and group 0
    // lights row 1.
    EXPECT_EQ (litTap (1), 4);
    EXPECT_EQ (litTap (0), 1);
    EXPECT_EQ (page.levelFader (1).getParam(), send (4, 1).level);
    EXPECT_TRUE (page.levelFader (1).isVisible());
    EXPECT_EQ (page.levelBoxes[1].getParam(), send (4, 1).level);
    EXPECT_EQ (page.header.getChannel(), 4);
    EXPECT_EQ (page.output.getChannel(), 4);

    // Bank 1 values 26-35 are the buses' and effect sends' levels: value 27 feeds send 2.
    osc::LinkState::connected = true;
    // Every meter value starts at -90 * 256. The -6 * 256 at index 27 reads back as -6.0, so
    // values are dB scaled by 256.
    std::array<MeterValue, 100> values {};
    values.fill ((MeterValue) (-90 * 256));
    values[27] = (MeterValue) (-6 * 256);
    page.handleMessage (makeEntry ('M', 1, 1, values.data()));

    EXPECT_NEAR (page.levelFader (1).getLevel (0), -6.0f, 0.01f);
    // Faders 0 and 2 are fed by -90 values and must read far below fader 1, which shows that index
    // 27 reaches only send 2.
    EXPECT_LT (page.levelFader (0).getLevel (0), -59.0f);
    EXPECT_LT (page.levelFader (2).getLevel (0), -59.0f);
}

TEST_F (ChannelSendsTest, SwitchesShownInTheChannelViewAndEffectSendsHaveNoSubGroup)
{
    page.setChannel (0);

    for (int g = 0; g < ChannelSends::columnCount; ++g)
        for (int k = 0; k < ChannelSends::tapCount; ++k)
        {
            SCOPED_TRACE (juce::String (g) + "/" + juce::String (k));
            // Worked cases: g = 3, k = 5 is shown; g = 7, k = 5 is hidden because groups 6 to 9
            // are effect sends without row 5; g = 12, k = 0 is hidden because channel view uses
            // only ten groups.
            const bool expected = g < 10 && (k < 5 || g < 6);
            EXPECT_EQ (page.tapSwitch (g, k).isVisible(), expected);
        }

    // Bound to each send's place: "FX 1" sits 26 pixels further than the sixth column's step.
    EXPECT_EQ (page.tapSwitch (0, 0).getBounds(), juce::Rectangle<int> (151, 11, 15, 15));
    // Across, 360 and 540 match six and nine column steps of 60, plus the 26-pixel gap. Down, 68
    // is four 17-pixel rows below the first switch's top of 11.
    EXPECT_EQ (page.tapSwitch (6, 4).getBounds(), juce::Rectangle<int> (151 + 360 + 26, 11 + 68, 15, 15));
    EXPECT_EQ (page.sendLabel (9).getBounds(), juce::Rectangle<int> (134 + 540 + 26, 114, 46, 18));
}

TEST_F (ChannelSendsTest, BusSendOnSubGroupSwapsItsLevelForTheGroupButton)
{
    // Channel 7 starts with send 2 on tap 4 from the fixture, so its level controls show and its
    // group button is hidden.
    page.setChannel (7);
    ASSERT_TRUE (page.levelFader (2).isVisible());
    ASSERT_FALSE (page.groupButtons[2].isVisible());

    // The user clicks "Sub Group" of "Bus 3"; the change comes back and swaps the controls.
    gestures::click (page.tapSwitch (2, ChannelSends::subGroupTap));
    // The click writes only strip 7's tap. Strip 6 stays on 4 because the fixture leaves the sends
    // link off.
    EXPECT_EQ (tap (7, 2).getIndex(), ChannelSends::subGroupTap);
    EXPECT_EQ (tap (6, 2).getIndex(), 4);
    // The controls swap only once the change comes back as an entry.
    deliverPosted();

    EXPECT_EQ (litTap (2), ChannelSends::subGroupTap);
    EXPECT_FALSE (page.levelFader (2).isVisible());
    EXPECT_FALSE (page.levelBoxes[2].isVisible());
    EXPECT_TRUE (page.groupButtons[2].isVisible());
    EXPECT_EQ (page.groupButtons[2].getParam(), send (7, 2).grpon);

    // The group button switches the send on.
    send (7, 2).grpon->setIndex (0);
    bench.takePosted();
    page.groupButtons[2].refresh();
    gestures::click (page.groupButtons[2]);
    EXPECT_EQ (send (7, 2).grpon->getIndex(), 1);
    deliverPosted();
    EXPECT_TRUE (page.groupButtons[2].getToggleState());

    // Back onto "Pre Fader": the level returns.
    gestures::click (page.tapSwitch (2, 3));
    // The tap change swaps the controls back only when its entry is delivered.
    deliverPosted();
    EXPECT_TRUE (page.levelFader (2).isVisible());
    EXPECT_TRUE (page.levelBoxes[2].isVisible());
    EXPECT_FALSE (page.groupButtons[2].isVisible());
}

TEST_F (ChannelSendsTest, SendsLinkDecidesWhichStripsATapClickChanges)
{
    // Input 5, "FX 2" (send 8), "Pre EQ"; each row: the view's channel, the clicked group, the
    // global switch, and the strips whose send must then be on tap 1.
    struct Case
    {
        const char* name;
        int shown;
        int group;
        int send;
        bool linked;
        std::vector<int> changed;
    };

    // Every strip index, used by the linked rows, where each strip must follow the click.
    std::vector<int> everyStrip;

    for (int c = 0; c < ChannelSends::columnCount; ++c)
        everyStrip.push_back (c);

    // In the bus-view rows the group is a column and so a strip: FX 2 at channel 28 clicks strip
    // 4, and Bus 4 at channel 24, which is send 3, clicks strip 18.
    const Case cases[] = {
        { "channel view, all channels", 4, 7, 7, true, everyStrip },
        { "channel view, selected", 4, 7, 7, false, { 4 } },
        { "bus view of FX 2, all channels", 28, 4, 7, true, everyStrip },
        { "bus view of FX 2, selected", 28, 4, 7, false, { 4 } },
        { "bus view of Bus 4, selected", 24, 18, 3, false, { 18 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Each case starts with c.send on tap 4 on every strip, which undoes the previous case's
        // click.
        for (int s = 0; s < ChannelSends::columnCount; ++s)
            tap (s, c.send).setIndex (4);

        sendsLink().setIndex (c.linked ? 1 : 0);
        // Delivering here lets the page take in the new sendslink value and drains the setup
        // entries, so posted below holds only the click's entries.
        deliverPosted();
        EXPECT_EQ (page.linkSwitch.getToggleState(), c.linked);

        page.setChannel (c.shown);
        gestures::click (page.tapSwitch (c.group, 1));

        for (int s = 0; s < ChannelSends::columnCount; ++s)
        {
            const bool changed = std::find (c.changed.begin(), c.changed.end(), s) != c.changed.end();
            EXPECT_EQ (tap (s, c.send).getIndex(), changed ? 1 : 4) << "strip " << s;
        }

        // Only the sends that changed post; the switches follow their entries.
        const auto posted = bench.takePosted();
        int tapEntries = 0;

        // Counts entries whose data is one of this send's tap parameters. Strips that did not
        // change must post none, so the count equals the size of c.changed.
        for (const auto& e : posted)
            for (int s = 0; s < ChannelSends::columnCount; ++s)
                tapEntries += e.data == &tap (s, c.send) ? 1 : 0;

        EXPECT_EQ (tapEntries, (int) c.changed.size());

        for (const auto& e : posted)
            page.handleMessage (e);

        // In bus view every column shows its own strip's tap; in channel view only the clicked
        // group has to light row 1.
        if (page.isBusView())
            for (int s = 0; s < ChannelSends::columnCount; ++s)
                EXPECT_EQ (litTap (s), tap (s, c.send).getIndex()) << "column " << s;
        else
            EXPECT_EQ (litTap (c.group), 1);
    }
}

TEST_F (ChannelSendsTest, LinkedBusesShowAChainAndOnePanBoundToTheOddSend)
{
    // Linking the first bus pairs the first two bus sends, so strip 2's sends 0 and 1 share one
    // pan parameter, as checked below.
    strip (ChannelIndex::firstBus).link->setIndex (1);
    bench.takePosted();
    page.setChannel (2);

    auto& pan = page.panSliders[0];
    ASSERT_NE (send (2, 0).pan, nullptr);
    EXPECT_TRUE (pan.isVisible());
    EXPECT_EQ (pan.getParam(), send (2, 0).pan);
    EXPECT_EQ (send (2, 1).pan, send (2, 0).pan);    // sends 1 and 2 share it
    EXPECT_EQ (pan.getBounds(), juce::Rectangle<int> (147, 134, 80, 19));
    EXPECT_FALSE (page.panSliders[1].isVisible());
    EXPECT_FALSE (page.panSliders[2].isVisible());

    // The chain between "Bus 1" and "Bus 2", and none between "Bus 3" and "Bus 4".
    const auto cyan = [] (juce::Colour c) { return c.getGreen() > 150 && c.getBlue() > 150 && c.getRed() < 120; };
    const auto picture = PixelProbe::render (page);
    EXPECT_GT (PixelProbe::count (picture, cyan, { 181, 113, 12, 20 }), 10);
    EXPECT_EQ (PixelProbe::count (picture, cyan, { 301, 113, 12, 20 }), 0);

    // A drag of the pan moves the shared pan; its entry brings the slider along.
    send (2, 0).pan->setIndex (50);
    bench.takePosted();
    pan.setValue (70.0, juce::sendNotificationSync);
    EXPECT_EQ (send (2, 0).pan->getIndex(), 70);
    // A value written from the mixer side reaches the slider only after its 'N' entry is handled.
    send (2, 0).pan->setIndexFromMixer (20);
    page.handleMessage (makeEntry ('N', 15, 2, send (2, 0).pan));
    EXPECT_EQ ((int) pan.getValue(), 20);

    // Unlinking, handed to the page, hides it.
    strip (ChannelIndex::firstBus).link->setIndex (0);
    // The page learns of the unlink only from the entry for the bus strip's link parameter.
    page.handleMessage (makeEntry ('N', 22, ChannelIndex::firstBus, strip (ChannelIndex::firstBus).link));
    EXPECT_FALSE (pan.isVisible());
}

TEST_F (ChannelSendsTest, BusViewShowsEveryChannelsTapAndCutsOutTheLastChannel)
{
    // Visiting channel 3 first makes it the last channel-view channel that is recorded when the
    // bus view opens.
    page.setChannel (3);
    tap (3, 3).setIndex (0);
    tap (10, 3).setIndex (5);
    // Channel 24 opens the bus view of send 3, so column g shows strip g's send 3 tap.
    page.setChannel (24);

    EXPECT_TRUE (page.isBusView());
    EXPECT_EQ (page.getLastChannelViewChannel(), 3);
    EXPECT_FALSE (page.header.isVisible());
    EXPECT_FALSE (page.output.isVisible());

    for (int g = 0; g < ChannelSends::columnCount; ++g)
    {
        EXPECT_TRUE (page.tapSwitch (g, 5).isVisible());
        // Columns start at x 17 and are 47 pixels apart. Tap row 2 sits 86 pixels below 58.
        EXPECT_EQ (page.tapSwitch (g, 2).getBounds(), juce::Rectangle<int> (17 + 47 * g, 58 + 86, 15, 15));
    }

    EXPECT_EQ (litTap (3), 0);
    EXPECT_EQ (litTap (10), 5);
    // Strip 0 kept the fixture's tap 4.
    EXPECT_EQ (litTap (0), 4);

    for (int i = 0; i < ChannelSends::sendCount; ++i)
    {
        // Only the viewed send's label shows, in the page's corner.
        EXPECT_EQ (page.sendLabel (i).isVisible(), i == 3);
        EXPECT_FALSE (page.levelFader (i).isVisible());
    }

    EXPECT_EQ (page.sendLabel (3).getBounds(), juce::Rectangle<int> (4, 4, 55, 36));

    // The column of input 4 (index 3) is cut out of the dark bands; its neighbours are not.
    const auto picture = PixelProbe::render (page);
    // x = 47 * 3 + 5 lands inside column 3 (input 4) and x = 47 * 5 + 5 inside column 5. Their
    // expected colours differ, which is the cut-out.
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 47 * 3 + 5, 50, juce::Colour (0xff3e3e3e)));
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 47 * 5 + 5, 50, juce::Colour (0xff111111)));

    // An effect send has no "Sub Group" row.
    page.setChannel (29);
    EXPECT_FALSE (page.tapSwitch (0, 5).isVisible());
    EXPECT_TRUE (page.tapSwitch (0, 4).isVisible());

    // A tap change from the mixer lights its switch in the bus view.
    tap (12, 8).setIndexFromMixer (2);
    page.handleMessage (makeEntry ('N', 15, 12, &tap (12, 8)));
    EXPECT_EQ (litTap (12), 2);
}

TEST_F (ChannelSendsTest, MainStripHidesThePage)
{
    // Channel 2 is shown first, so the check proves that mainStrip replaces it as the recorded
    // channel while the page hides.
    page.setChannel (2);
    page.setChannel (ChannelIndex::mainStrip);
    EXPECT_FALSE (page.isVisible());
    EXPECT_EQ (page.getLastChannelViewChannel(), ChannelIndex::mainStrip);
}

TEST_F (ChannelSendsTest, SendLabelsFollowTheDestinationsNameAndColour)
{
    // busnames chooses between the configured name and the default one: index 1 shows Verb, and
    // index 0 falls back to FX 2 even though the name stays Verb.
    auto& busPrefs = *bench.mixer().localPrefs->busnames;
    auto& config = *strip (ChannelIndex::firstBus + 7).config;    // "FX 2"
    page.setChannel (0);

    // Strip firstBus + 7 is FX 2, the destination of send 7, so its colour and name entries reach
    // send label 7.
    config.color->setIndex (3);
    page.handleMessage (makeEntry ('N', 6, ChannelIndex::firstBus + 7, config.color));
    EXPECT_EQ (page.sendLabel (7).getColourIndex(), 3);

    config.name->parseText ("Verb");
    busPrefs.setIndex (1);
    page.handleMessage (makeEntry ('N', 6, ChannelIndex::firstBus + 7, config.name));
    EXPECT_EQ (page.sendLabel (7).getText(), "Verb");

    busPrefs.setIndex (0);
    page.handleMessage (makeEntry ('N', 6, ChannelIndex::firstBus + 7, config.name));
    EXPECT_EQ (page.sendLabel (7).getText(), "FX 2");
}

TEST_F (ChannelSendsTest, SelectingChannelsPostsNothing)
{
    bench.takePosted();

    // Selects every channel up to the main strip, covering channel views, bus views and the hidden
    // page; none of them may post.
    for (int c = 0; c <= ChannelIndex::mainStrip; ++c)
        page.setChannel (c);

    EXPECT_TRUE (bench.takePosted().empty());
}

//==============================================================================
TEST (ChannelSendsLinkWindowTest, ATapClickSendsOneDatagramForEachSendItChanges)
{
    LinkRig rig;
    // The test ends here if the fake mixer does not start.
    ASSERT_TRUE (rig.startMixer());

    juce::Component host;
    host.setBounds (0, 0, ChannelSends::pageWidth, ChannelSends::pageHeight);
    host.setVisible (true);
    // Built with a null owner and parented to host, which gives it the bounds and visibility that
    // clicks need.
    ChannelSends page { nullptr };
    host.addAndMakeVisible (page);
    page.setBounds (host.getLocalBounds());

    // Each row: the view's channel, the clicked switch (group, tap), the send, the global switch,
    // the tap every strip starts on but the one under the clicked switch, that strip's own tap,
    // and the datagrams the one click must send.
    struct Case
    {
        const char* name;
        int shown, group, clickedTap, send;
        bool linked;
        int othersStart, ownStart;
        int datagrams;
    };

    // Worked rows: in the second row all 21 strips start at 4 and follow a linked click to 1, so
    // 21 datagrams. In the fourth the clicked strip is already on 4, so only the 20 others move
    // off 0. Where only one strip's tap differs, one datagram is sent.
    const Case cases[] = {
        { "channel view, all channels, only the shown one differs", 4, 7, 1, 7, true, 1, 4, 1 },
        { "channel view, all channels, all differ", 4, 7, 1, 7, true, 4, 4, 21 },
        { "channel view, selected, the others differ", 4, 7, 1, 7, false, 3, 4, 1 },
        { "channel view, all channels, the lit switch again", 4, 2, 4, 2, true, 0, 4, 20 },
        { "bus view of Bus 4, all channels, only the clicked column differs", 24, 18, 2, 3, true, 2, 4, 1 },
        { "bus view of FX 2, selected", 28, 4, 0, 7, false, 3, 4, 1 },
    };

    // A change of the user's own: the queue sends in order, so once the mixer has it, everything
    // posted before it has arrived.
    const auto allArrived = [&rig]
    {
        // Strip 0's fader serves as the marker because the cases only click taps; the modulo keeps
        // the new index within 0 to maxIndex.
        auto& marker = *mixerTree->channels[0]->mix->fader;
        // Reading the count first lets the wait target exactly one more fader datagram, however
        // many earlier cases sent.
        const int before = rig.mixer.countReceived ("/ch/01/mix/fader");
        marker.setIndex ((marker.getIndex() + 7) % (marker.maxIndex + 1));
        rig.queue.drain();
        return rig.pumpUntilReceived ("/ch/01/mix/fader", before + 1);
    };
    osc::LinkState::connected = true;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // In bus view the clicked group is a strip column; in channel view the click lands on the
        // shown strip.
        const int clickedStrip = c.shown >= ChannelIndex::firstBus ? c.group : c.shown;

        for (int s = 0; s < ChannelSends::columnCount; ++s)
            mixerTree->channels[s]->mix->sends[c.send]->tap->setIndex (s == clickedStrip ? c.ownStart : c.othersStart);

        mixerTree->localPrefs->sendslink->setIndex (c.linked ? 1 : 0);
        page.setChannel (c.shown);
        // Waiting here and then clearing leaves the received list holding only what the click
        // sends.
        ASSERT_TRUE (allArrived());
        rig.mixer.clearReceived();

        gestures::click (page.tapSwitch (c.group, c.clickedTap));
        ASSERT_TRUE (allArrived());

        // The send's address suffix is 1-based and padded to two digits: send 7 gives /mix/08/tap,
        // and send 9 gives /mix/10/tap.
        const auto sendPart = "/mix/" + std::string (c.send < 9 ? "0" : "") + std::to_string (c.send + 1) + "/tap";
        int taps = 0;
        std::vector<std::string> others;

        for (const auto& d : rig.mixer.getReceived())
        {
            // Skips the marker datagrams from allArrived.
            if (d.address == "/ch/01/mix/fader")
                continue;

            // A suffix match on a longer address counts any strip's tap of this send; every other
            // address is an unexpected datagram.
            if (d.address.size() > sendPart.size() && d.address.compare (d.address.size() - sendPart.size(), sendPart.size(), sendPart) == 0)
                ++taps;
            else
                others.push_back (d.address);
        }

        EXPECT_EQ (taps, c.datagrams);
        EXPECT_TRUE (others.empty()) << others.size() << " other datagrams, the first " << (others.empty() ? "" : others.front());

        for (int s = 0; s < ChannelSends::columnCount; ++s)
        {
            // When linked, every strip ends on the clicked tap. When unlinked, only the clicked
            // strip does, and the others keep othersStart.
            const bool follows = c.linked || s == clickedStrip;
            const int expected = follows ? c.clickedTap : c.othersStart;
            EXPECT_EQ (mixerTree->channels[s]->mix->sends[c.send]->tap->getIndex(), expected) << "strip " << s;
        }
    }

    // Cleared by hand because a plain TEST has no fixture destructor to do it.
    osc::LinkState::connected = false;
}
