/*
 * Checks the mixer setup page against the bench's model trees: that its controls are bound to the
 * right prefs, config and setup parameters and sit at the bounds of its layout table, that the
 * mixer's MIDI number and the page's seven MIDI boxes mirror each other bit by bit, that the model
 * class decides the USB controls only when the page is next laid out, and that each group takes
 * only entries of its own kind. The fixture takes the bench's posted entries and hands them to the
 * page itself, so each test decides when they arrive. The last test sends a click through a real
 * link to a fake mixer and reads the message that arrives.
 */
#include "setup/MixerSetup.h"

#include "link/OscCom.h"
#include "link/UdpConnection.h"
#include "model/local/LocalSetup.h"
#include "model/mixer/GlobalNodes.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/PrefsNodes.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/LinkRig.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/Pump.h"
#include "tests/support/Scopes.h"

#include <gtest/gtest.h>

namespace
{

    /** The page on the bench's trees; entries reach it as the main component hands them on. */
    class MixerSetupTest : public ::testing::Test
    {
    protected:
        MixerSetupTest()
        {
            // Entries posted while the trees were built are dropped, so the first delivery only
            // carries what a test changes.
            bench.takePosted();
            bench.place (page, { 0, 0, MixerSetup::pageWidth, MixerSetup::pageHeight });
        }

        Cprefs& prefs() { return *bench.mixer().prefs; }
        Csetupnode& setup() { return *bench.local().setup; }

        /** Hands every posted entry to the page, and what the page posts in turn, until quiet.
            Returns how many rounds it took. */
        int deliverUntilQuiet()
        {
            // Each round hands over what the round before made the page post. A page that answers
            // its own entries would never go quiet, so the loop stops after ten rounds and fails
            // the test.
            for (int round = 0; round < 10; ++round)
            {
                const auto entries = bench.takePosted();

                if (entries.empty())
                    return round;

                for (const auto& e : entries)
                    page.handleMessage (e);
            }

            ADD_FAILURE() << "the page kept posting";
            return 10;
        }

        int ticked() const
        {
            // Bit i is set when box i is ticked, so the mask compares directly with the MIDI
            // number: boxes 0 and 2 ticked give 5.
            int mask = 0;

            for (size_t i = 0; i < page.midiBoxes.size(); ++i)
                mask |= page.midiBoxes[i].getToggleState() ? 1 << i : 0;

            return mask;
        }

        int enabled() const
        {
            // Built like the ticked mask, but from which boxes are enabled.
            int mask = 0;

            for (size_t i = 0; i < page.midiBoxes.size(); ++i)
                mask |= page.midiBoxes[i].isEnabled() ? 1 << i : 0;

            return mask;
        }

        // Members are built in the order they are declared, so this scope already exists while the
        // bench and the page are built.
        ModelClassScope kite { 1 };
        ControlHarness bench { MixerSetup::pageWidth, MixerSetup::pageHeight };
        MixerSetup page;
    };
}

TEST_F (MixerSetupTest, ControlsAreBoundAndPlacedByTheTable)
{
    auto& config = *bench.mixer().config;

    EXPECT_EQ (page.clockRate.getParam(), prefs().clockrate);
    EXPECT_EQ (page.safeLevels.getParam(), prefs().ponmute);
    EXPECT_EQ (page.linkBoxes[0].getParam(), config.linkPreamp);
    EXPECT_EQ (page.linkBoxes[3].getParam(), config.linkFdrmute);
    EXPECT_EQ (page.hardMutes.getParam(), prefs().hardmute);
    EXPECT_EQ (page.dcaMutes.getParam(), prefs().dcamute);
    EXPECT_EQ (page.invertMutes.getParam(), bench.mixer().localPrefs->invertmutes);
    EXPECT_EQ (page.usbInterface.getParam(), prefs().usbifcmode);

    for (size_t i = 0; i < page.midiBoxes.size(); ++i)
        EXPECT_EQ (page.midiBoxes[i].getParam(), setup().midicfg[i]) << i;

    EXPECT_EQ (page.clockRate.getButton (1)->getButtonText(), "44.1 kHz");
    EXPECT_EQ (page.usbInterface.getButton (0)->getButtonText(), "18/18 ch");
    EXPECT_EQ (page.midiBoxes[6].getButtonText(), "USB-DIN Pass Thru");

    // The expected bounds of one sample control per row. Each failure names the control.
    const struct { juce::Component* c; juce::Rectangle<int> bounds; } rows[] = {
        { &page.clockRate, { 150, 50, 200, 26 } },
        { &page.safeLevels, { 150, 80, 200, 26 } },
        { &page.linkBoxes[2], { 310, 110, 80, 26 } },
        { &page.linkBoxes[3], { 390, 110, 160, 26 } },
        { &page.dcaMutes, { 270, 140, 160, 26 } },
        { &page.invertMutes, { 390, 140, 160, 26 } },
        { &page.usbInterface, { 150, 170, 160, 26 } },
        { &page.midiBoxes[2], { 310, 200, 100, 26 } },
        { &page.midiBoxes[5], { 310, 230, 80, 26 } },
        { &page.midiBoxes[6], { 400, 230, 160, 26 } },
    };

    for (const auto& r : rows)
        EXPECT_EQ (r.c->getBounds(), r.bounds) << r.c->getName();
}

TEST_F (MixerSetupTest, TheMixersMidiNumberTicksTheBoxesOfItsBits)
{
    // ticked: the boxes of the set bits; enabled: what the pass-through bit (64) leaves usable.
    const struct { int value; int enabledMask; } cases[] = {
        { 69, 0b1000000 },   // DIN Rx, DIN X-OSC and pass-through: all six MIDI boxes disabled
        { 2, 0b1111111 },
        { 56, 0b1111111 },
        { 127, 0b1000000 },
        { 64, 0b1000000 },
        { 0, 0b1111111 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        // Setting the number posts an entry. The page turns it into the seven switches, and their
        // own entries come back to it, so it is delivered until quiet.
        prefs().midiconfig->setIndex (c.value);
        deliverUntilQuiet();

        // Switch i holds bit i of the number: 56 = 0b0111000 turns on switches 3, 4 and 5 only.
        for (int i = 0; i < MixerSetup::midiBoxCount; ++i)
            EXPECT_EQ (setup().midicfg[i]->getIndex(), (c.value >> i) & 1) << i;

        EXPECT_EQ (ticked(), c.value);
        EXPECT_EQ (enabled(), c.enabledMask);
        EXPECT_EQ (prefs().midiconfig->getIndex(), c.value) << "the switches write back what they got";
    }
}

TEST_F (MixerSetupTest, TickingABoxSetsOnlyItsBitAndPostsTheNumberOnce)
{
    prefs().midiconfig->setIndex (0);
    deliverUntilQuiet();

    gestures::click (page.midiBoxes[1]);   // "DIN Tx"
    // A click posts exactly one entry, and it belongs to the switch of box 1, not to the number.
    const auto fromClick = bench.takePosted();
    ASSERT_EQ (fromClick.size(), 1u);
    EXPECT_EQ (fromClick[0].data, setup().midicfg[1]);

    // The switch's entry rebuilds the number from the switches: bit 1 alone gives 2.
    page.handleMessage (fromClick[0]);
    EXPECT_EQ (prefs().midiconfig->getIndex(), 2);

    // The number's own entry comes back and changes no switch: the exchange ends there.
    const auto fromNumber = bench.takePosted();
    ASSERT_EQ (fromNumber.size(), 1u);
    EXPECT_EQ (fromNumber[0].data, prefs().midiconfig);
    page.handleMessage (fromNumber[0]);
    EXPECT_TRUE (bench.takePosted().empty());

    // From 34 (2 | 32), a click on box 1 clears bit 1 only and leaves 32, so box 5 stays ticked.
    prefs().midiconfig->setIndex (2 | 32);
    deliverUntilQuiet();
    gestures::click (page.midiBoxes[1]);
    deliverUntilQuiet();
    EXPECT_EQ (prefs().midiconfig->getIndex(), 32);
    EXPECT_FALSE (page.midiBoxes[1].getToggleState());
    EXPECT_TRUE (page.midiBoxes[5].getToggleState());
}

TEST_F (MixerSetupTest, TheModelClassDecidesTheUsbControlsAtTheNextLayout)
{
    const struct { int modelClass; bool usbGroup; int enabledMask; } cases[] = {
        { 0, true, 0b1111111 },
        { 1, true, 0b1111111 },
        { 2, false, 0b0000111 },
        { 3, false, 0b0000111 },
    };

    // USB mode 1 lights cell 1 whenever the group is active, so the case loop can read whether the
    // group is live from that cell.
    prefs().usbifcmode->setIndex (1);
    deliverUntilQuiet();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.modelClass);
        const bool wasEnabled = page.midiBoxes[3].isEnabled();
        // The model class is changed directly. Nothing changes until resized(), as the next check
        // confirms.
        currentModelClass = c.modelClass;
        EXPECT_EQ (page.midiBoxes[3].isEnabled(), wasEnabled) << "nothing changes before the layout";

        page.resized();
        EXPECT_EQ (page.usbInterface.isEnabled(), c.usbGroup);
        EXPECT_EQ (page.usbInterface.getButton (1)->getToggleState(), c.usbGroup) << "an inactive group lights no cell";
        EXPECT_EQ (enabled(), c.enabledMask);
    }
}

TEST_F (MixerSetupTest, EachGroupRefreshesItsOwnBoxes)
{
    auto& config = *bench.mixer().config;

    config.linkEq->setIndex (1);
    prefs().hardmute->setIndex (1);
    prefs().clockrate->setIndex (1);
    bench.mixer().localPrefs->invertmutes->setIndex (1);
    const auto entries = bench.takePosted();
    // Each of the four changes posts one entry.
    ASSERT_EQ (entries.size(), 4u);

    // Entries of the wrong kind change nothing.
    for (auto e : entries)
    {
        // A copy of each entry is relabelled as a meter entry. The page must ignore it, so the
        // boxes stay off.
        e.kind = changeMeter;
        page.handleMessage (e);
    }

    EXPECT_FALSE (page.linkBoxes[1].getToggleState());
    EXPECT_FALSE (page.hardMutes.getToggleState());

    // Delivered as they are, the entries still make handleMessage return false, even though the
    // page updates its boxes.
    for (const auto& e : entries)
        EXPECT_FALSE (page.handleMessage (e));

    EXPECT_TRUE (page.linkBoxes[1].getToggleState());
    EXPECT_TRUE (page.hardMutes.getToggleState());
    EXPECT_TRUE (page.clockRate.getButton (1)->getToggleState());
    EXPECT_TRUE (page.invertMutes.getToggleState());
    // Only the second link box's parameter was set, so the first link box stays off.
    EXPECT_FALSE (page.linkBoxes[0].getToggleState());
}

TEST_F (MixerSetupTest, PaintsTheWellAndItsTexts)
{
    const auto image = PixelProbe::render (page);
    // The well's colour at the top-left, then the grey text counted in the title band and by the
    // MIDI row.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 8, 8, juce::Colour (0xff111111)));
    EXPECT_GT (PixelProbe::countNear (image, juce::Colour (0xffaaaaaa), { 30, 15, 200, 30 }, 40), 10);
    EXPECT_GT (PixelProbe::countNear (image, juce::Colour (0xffaaaaaa), { 50, 198, 100, 30 }, 40), 5);
}

//==============================================================================
// These open sockets: run them in a loopback-only network namespace.
TEST (MixerSetupLinkTest, TickingDinTxSendsTheMidiNumberTwo)
{
    // Opens real sockets, so it runs in a loopback-only namespace like the discovery tests.
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());

    auto& midiconfig = *mixerTree->prefs->midiconfig;
    midiconfig.setIndex (0);

    MixerSetup page;
    std::vector<ChangeEntry> delivered;
    // Hook one sends each entry through the connection. Hook three gathers what the queue
    // delivers, so the loop below can hand it to the page.
    rig.queue.setHooks ({ sendThroughConnection, {}, [&] (const ChangeEntry& e) { delivered.push_back (e); } });

    // The start-up entries bring the page up to date before anything is counted.
    rig.queue.drain();
    for (const auto& e : delivered)
        page.handleMessage (e);

    // Marks the link as connected so changes are sent out. The received list is cleared so only
    // the click's message is counted.
    osc::LinkState::connected = true;
    rig.mixer.clearReceived();
    delivered.clear();

    gestures::click (page.midiBoxes[1]);   // "DIN Tx"

    // The shell's loop: what the queue delivers goes to the page, whose answers go back in.
    for (int round = 0; round < 4; ++round)
    {
        rig.queue.drain();
        auto entries = std::move (delivered);
        delivered.clear();

        for (const auto& e : entries)
            page.handleMessage (e);
    }

    ASSERT_TRUE (rig.pumpUntilReceived ("/-prefs/midiconfig", 1));
    // The number crosses the link once, even though the page and the queue exchange several
    // entries.
    EXPECT_EQ (rig.mixer.countReceived ("/-prefs/midiconfig"), 1);

    for (const auto& d : rig.mixer.getReceived())
        if (d.address == "/-prefs/midiconfig")
        {
            std::string address;
            FakeMixer::Arguments arguments;
            ASSERT_TRUE (FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), address, arguments));
            // The argument is the number the page wrote back: bit 1 alone, which is 2.
            EXPECT_EQ (arguments, (FakeMixer::Arguments { (int32_t) 2 }));
        }

    // Resets the shared link state and the queue hooks, so later tests are not affected.
    osc::LinkState::connected = false;
    rig.queue.setHooks ({});
}
