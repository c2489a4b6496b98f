#include "link/MeterInbox.h"

#include "tests/support/LinkRig.h"
#include "tests/support/Pump.h"

#include <osc/OscOutboundPacketStream.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
    MeterDatagram packet (int bank, MeterValue first)
    {
        MeterDatagram meters;
        meters.hasOneBlob = true;
        meters.accepted = true;
        meters.bank = bank;
        meters.count = MeterBankSizes[bank];

        for (int i = 0; i < meters.count; ++i)
            meters.values[i] = (MeterValue) (first + i);

        return meters;
    }

    std::vector<MeterValue> valuesOf (const MeterInbox::Taken& taken, int bank)
    {
        const auto* values = taken.values + 100 * bank;
        return { values, values + MeterBankSizes[bank] };
    }
}

TEST (MeterInbox, APacketAsksForAMessageOnlyWhenNoneIsAskedForAndNoFrameTakesThePackets)
{
    std::atomic<bool> linkUp { true };
    MeterInbox inbox { linkUp };
    MeterInbox::Taken taken;

    EXPECT_TRUE (inbox.put (packet (1, 0)));
    EXPECT_FALSE (inbox.put (packet (1, 5)));     // the message asked for takes both
    EXPECT_TRUE (inbox.take (taken));
    EXPECT_TRUE (inbox.put (packet (1, 9)));

    // Frames take them: no packet asks, not even after a frame came before the message asked for.
    EXPECT_FALSE (inbox.setTakenAtFrames (true));
    EXPECT_TRUE (inbox.take (taken));
    EXPECT_FALSE (inbox.take (taken));            // the message, handled late, finds nothing
    EXPECT_FALSE (inbox.put (packet (1, 1)));
    EXPECT_FALSE (inbox.put (packet (2, 1)));

    // The frames stop with values waiting: a message must take them, and only one.
    EXPECT_TRUE (inbox.setTakenAtFrames (false));
    EXPECT_FALSE (inbox.put (packet (2, 2)));
    EXPECT_TRUE (inbox.take (taken));
    EXPECT_EQ (taken.banks, (1u << 1) | (1u << 2));

    // Nothing waiting, nothing to ask for.
    EXPECT_FALSE (inbox.setTakenAtFrames (true));
    EXPECT_FALSE (inbox.setTakenAtFrames (false));
}

TEST (MeterInbox, EachBankKeepsItsLatestValuesAndAPacketWithoutValuesIsStillASignOfLife)
{
    std::atomic<bool> linkUp { true };
    MeterInbox inbox { linkUp };
    MeterInbox::Taken taken;

    inbox.put (packet (1, 100));
    inbox.put (packet (3, 300));
    inbox.put (packet (1, 200));

    ASSERT_TRUE (inbox.take (taken));
    EXPECT_EQ (taken.banks, (1u << 1) | (1u << 3));
    const auto bank1 = valuesOf (taken, 1);
    EXPECT_EQ (bank1.front(), 200);
    EXPECT_EQ (bank1.back(), 200 + MeterBankSizes[1] - 1);
    EXPECT_EQ (valuesOf (taken, 3).front(), 300);
    EXPECT_FALSE (inbox.take (taken));   // taken once

    // A blob whose count does not fit: no values, but the mixer is alive.
    auto refused = packet (4, 0);
    refused.accepted = false;
    inbox.put (refused);
    ASSERT_TRUE (inbox.take (taken));
    EXPECT_EQ (taken.banks, 0u);

    // Not a meter packet at all, and packets forgotten: nothing waits, and once the message
    // asked for is handled the next packet asks for another.
    EXPECT_FALSE (inbox.put (MeterDatagram {}));
    EXPECT_TRUE (inbox.put (packet (2, 0)));
    inbox.discard();
    EXPECT_FALSE (inbox.take (taken));
    EXPECT_TRUE (inbox.put (packet (2, 0)));
}

// The lost-link watch hears of every packet once, on its own thread, whoever takes the values.
// A packet the receive thread read while the link was up may reach the inbox only after the
// link went down and emptied it: it is kept nowhere and noted by nobody, and once the link is up
// again packets are kept as ever.
TEST (MeterInbox, APacketPutAfterTheLinkWentDownIsNeitherKeptNorNoted)
{
    std::atomic<bool> linkUp { true };
    MeterInbox inbox { linkUp };
    MeterInbox::Taken taken;

    EXPECT_FALSE (inbox.takeArrival());
    inbox.put (packet (1, 0));
    inbox.put (packet (1, 1));
    EXPECT_TRUE (inbox.takeArrival());
    EXPECT_FALSE (inbox.takeArrival());     // once, however many came
    ASSERT_TRUE (inbox.take (taken));

    inbox.put (packet (1, 2));
    linkUp = false;
    inbox.discard();
    EXPECT_FALSE (inbox.takeArrival());

    EXPECT_FALSE (inbox.put (packet (2, 0)));
    EXPECT_FALSE (inbox.take (taken));
    EXPECT_FALSE (inbox.takeArrival());

    linkUp = true;
    EXPECT_TRUE (inbox.put (packet (2, 5)));
    ASSERT_TRUE (inbox.take (taken));
    EXPECT_EQ (taken.banks, 1u << 2);
    EXPECT_EQ (valuesOf (taken, 2).front(), 5);
    EXPECT_TRUE (inbox.takeArrival());
}

//==============================================================================
namespace
{
    /** A meter packet of a bank with every value at level, as the mixer sends it. */
    std::vector<char> meterPacket (int bank, MeterValue level)
    {
        const auto count = (uint32_t) MeterBankSizes[bank];
        std::vector<char> blob;

        for (int shift = 0; shift < 32; shift += 8)
            blob.push_back ((char) (count >> shift));

        for (uint32_t i = 0; i < count; ++i)
        {
            blob.push_back ((char) ((uint16_t) level & 0xff));
            blob.push_back ((char) ((uint16_t) level >> 8));
        }

        char buffer[512];
        osc::OutboundPacketStream stream (buffer, sizeof (buffer));
        const auto address = "meters/" + std::to_string (bank);
        stream << osc::BeginMessage (address.c_str()) << osc::Blob (blob.data(), (osc::osc_bundle_element_size_t) blob.size())
               << osc::EndMessage;
        return { buffer, buffer + stream.Size() };
    }
}

// These open sockets: run them in a loopback-only network namespace.
TEST (MeterInboxWindowTest, APacketThatCameBeforeTheLinkWentDownIsNotShownOnTheNextLink)
{
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    rig.prepareConnect ("Kite", 0, 0);
    rig.com->connect();
    ASSERT_TRUE (rig.finishTransfer());

    // Display frames take the meters, and none comes until the test takes one: a packet waits.
    // The transfer streams banks 1 and 6; the packets here are of a bank nobody subscribed.
    constexpr int bank = 5;
    rig.com->setMetersTakenAtFrames (true);
    std::vector<MeterValue> shown;

    // A message that a packet of the stream asked for before may still wait to be handled, and
    // would take what the inbox holds: once a message posted after it is handled, it has been.
    const auto caughtUp = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([caughtUp] { *caughtUp = true; });
    ASSERT_TRUE (pumpUntil ([caughtUp] { return *caughtUp; }));

    const auto frame = [&]
    {
        shown.clear();
        return rig.com->takeMeters ([&] (int taken, const MeterValue* values, int count)
        {
            if (taken == bank)
                shown.assign (values, values + count);
        });
    };

    // The mixer answers the query after the packet, and the receive thread reads in order: once
    // the request is answered, the packet waits in the inbox.
    const auto packetWaits = [&] (MeterValue level)
    {
        const auto packet = meterPacket (bank, level);
        ASSERT_TRUE (rig.mixer.sendRaw (packet.data(), (int) packet.size()));
        rig.com->sendQuery ("/ch/01/mix/on");
        ASSERT_TRUE (pumpUntil ([&] { return ! rig.com->pendingRequest.pending; }));
    };

    packetWaits (-1000);
    ASSERT_TRUE (frame());
    EXPECT_EQ (shown, std::vector<MeterValue> ((size_t) MeterBankSizes[bank], -1000));

    // The link goes down and comes up again before the next frame.
    packetWaits (-500);
    rig.com->disconnect();
    rig.com->connect();
    ASSERT_TRUE (rig.finishTransfer());

    frame();
    EXPECT_TRUE (shown.empty());
}
