// The fake mixer's own session, seen from the editor's UDP connection. These tests open
// sockets: run them in a loopback-only network namespace.

#include "link/UdpConnection.h"
#include "model/node/Node.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MessageCollector.h"

#include <gtest/gtest.h>
#include <osc/OscReceivedElements.h>

namespace
{
    // Option labels for the seeded "on" parameter; the fixture selects index 1, so it starts on
    // "ON".
    const char* const fakeMixerOffOn[] = { "OFF", "ON" };

    using Args = FakeMixer::Arguments;

    /** The little-endian count and values of a meter datagram's blob. */
    struct MeterBlob
    {
        // Stays -1 only if nothing is read; readMeterBlob always overwrites it from the blob's
        // first four bytes.
        int32_t count = -1;
        std::vector<int16_t> values;
    };

    // Reads the datagram as one OSC message and takes its first argument as a blob: a
    // little-endian 32-bit count, then little-endian 16-bit values. The count is not checked
    // against the body, so callers can compare the two to detect a short blob.
    MeterBlob readMeterBlob (const std::vector<char>& datagram)
    {
        MeterBlob blob;
        osc::ReceivedMessage message (osc::ReceivedPacket (datagram.data(), (osc::osc_bundle_element_size_t) datagram.size()));
        const void* data = nullptr;
        osc::osc_bundle_element_size_t size = 0;
        message.ArgumentsBegin()->AsBlob (data, size);

        const auto* bytes = static_cast<const unsigned char*> (data);
        // Byte 0 is least significant: bytes 40, 0, 0, 0 give a count of 40.
        blob.count = (int32_t) ((uint32_t) bytes[0] | (uint32_t) bytes[1] << 8 | (uint32_t) bytes[2] << 16 | (uint32_t) bytes[3] << 24);

        // Reads whole pairs only, so an odd trailing byte is ignored; an 82-byte blob yields (82 -
        // 4) / 2 = 39 values.
        for (int i = 4; i + 1 < (int) size; i += 2)
            blob.values.push_back ((int16_t) (bytes[i] | bytes[i + 1] << 8));

        return blob;
    }

    // Each test gets a fresh tree, a fake mixer seeded from it on a free loopback address, and a
    // UDP connection to that mixer whose incoming datagrams go into the collector.
    class FakeMixerTest : public ::testing::Test
    {
    protected:
        FakeMixerTest()
            : mixer (FakeMixer::Identity { "Bench", "Kite", "2.01", "active" })
        {
            // Builds ch/01/mix with on, fader and pan parameters plus a send node; fader step 1023
            // of 1024 and pan step 50 of 101 are answered as 1.0 and 0.5.
            auto* mix = root.add<Cnode> ("ch", kindGroup, 0)->add<Cnode> ("01", kindInputStrip, 0)
                            ->add<Cnode> ("mix", kindMix, 0);
            mix->add<Cparam> ("on", 1, 2, fakeMixerOffOn)->setIndex (1);
            mix->add<Cparam> ("fader", 2, -90.0f, 10.0f, 1024, "#f")->setIndex (1023);
            mix->add<Cparam> ("pan", 4, -100.0f, 100.0f, 101, "%+.0f")->setIndex (50);
            mix->add<Cnode> ("01", kindSend, 0)->add<Cparam> ("level", 1, -90.0f, 10.0f, 161, "#l");
            // Paths are built once the tree is complete, before SetUp seeds the mixer from it.
            root.buildPaths();
        }

        void SetUp() override
        {
            // Seeding comes before start, so the state is in place before the first request can
            // arrive.
            mixer.seedFromTree (root);
            ASSERT_TRUE (mixer.startOnFreeAddress());
            connection.open (mixer.getAddress());
            ASSERT_TRUE (connection.isOpen());
        }

        bool send (const std::string& address, const Args& arguments = {})
        {
            const auto bytes = FakeMixer::buildMessage (address, arguments);
            return connection.send (bytes.data(), (int32_t) bytes.size());
        }

        /** The mixer handles datagrams in order and loopback keeps their order, so once the
            answer to a later "/xinfo" is here, every earlier answer is too. */
        void roundTrip()
        {
            // Counts the answers already seen, so the wait is for exactly one more; tests call
            // this after requests that should get no answer to prove that none came.
            const auto seen = collector.count ("/xinfo");
            ASSERT_TRUE (send ("/xinfo"));
            ASSERT_TRUE (collector.waitFor ("/xinfo", seen + 1));
        }

        // Searches newest first and returns null if the address never arrived; callers that
        // dereference the result assume an earlier wait succeeded.
        const MessageCollector::Received* last (const std::string& address) const
        {
            for (auto r = collector.received.rbegin(); r != collector.received.rend(); ++r)
                if (r->address == address)
                    return &*r;

            return nullptr;
        }

        Cnode root { "/", kindRoot, 0 };
        FakeMixer mixer;
        MessageCollector collector;
        // Declared after the collector it points to, so the collector is built first and destroyed
        // last.
        UdpConnection connection { &collector };
    };
}

TEST_F (FakeMixerTest, AnswersDiscoveryAndStatus)
{
    const Args xinfo { mixer.getAddress().toStdString(), "Bench", "Kite", "2.01" };

    // The wait counts are cumulative: 1 after the probe, 2 after the OSC form, and both get the
    // same answer.
    ASSERT_TRUE (connection.sendProbeTo (mixer.getAddress()));   // the raw 6 bytes
    ASSERT_TRUE (collector.waitFor ("/xinfo", 1));
    EXPECT_EQ (last ("/xinfo")->arguments, xinfo);

    ASSERT_TRUE (send ("/xinfo"));                                // the OSC keep-alive form
    ASSERT_TRUE (collector.waitFor ("/xinfo", 2));
    EXPECT_EQ (last ("/xinfo")->arguments, xinfo);

    ASSERT_TRUE (send ("/status"));
    ASSERT_TRUE (collector.waitFor ("/status", 1));
    // The identity's fourth field comes back as the first /status argument, followed by the
    // address and the first field.
    EXPECT_EQ (last ("/status")->arguments, (Args { "active", mixer.getAddress().toStdString(), "Bench" }));
}

TEST_F (FakeMixerTest, QueriesAndSetsWorkOnTheSeededState)
{
    ASSERT_TRUE (send ("/ch/01/mix"));
    ASSERT_TRUE (send ("/ch/01/mix/fader"));
    ASSERT_TRUE (send ("/ch/02/mix"));     // unknown: no answer
    roundTrip();
    ASSERT_NE (last ("/ch/01/mix"), nullptr);
    // A node query returns its own parameters in order: on at 1, fader at 1.0, pan at 0.5; the
    // send below it is not included.
    EXPECT_EQ (last ("/ch/01/mix")->arguments, (Args { 1, 1.0f, 0.5f }));
    EXPECT_EQ (last ("/ch/01/mix/fader")->arguments, (Args { 1.0f }));
    EXPECT_EQ (collector.count ("/ch/02/mix"), 0);

    // A node set is stored and echoed; a parameter set is stored without feedback.
    ASSERT_TRUE (send ("/ch/01/mix", { 0, 0.25f, 0.75f }));
    ASSERT_TRUE (send ("/ch/01/mix/on", { 1 }));
    roundTrip();
    // Two answers: the earlier query's answer plus the echo of the node set.
    EXPECT_EQ (collector.count ("/ch/01/mix"), 2);
    EXPECT_EQ (last ("/ch/01/mix")->arguments, (Args { 0, 0.25f, 0.75f }));
    EXPECT_EQ (collector.count ("/ch/01/mix/on"), 0);
    // The node set stored 0 for on and the later /on set stored 1, while the echo still carries
    // the 0 that was sent.
    EXPECT_EQ (mixer.getValues ("/ch/01/mix"), (Args { 1, 0.25f, 0.75f }));

    // Overrides the line that /node returns; the answer's address is "node" without a leading
    // slash.
    mixer.setNodeText ("ch/01/mix", "/ch/01/mix ON -10.0 +0");
    ASSERT_TRUE (send ("/node", { "ch/01/mix" }));
    ASSERT_TRUE (collector.waitFor ("node", 1));
    EXPECT_EQ (last ("node")->arguments, (Args { "/ch/01/mix ON -10.0 +0" }));
}

TEST_F (FakeMixerTest, AnswersNodeQueriesWithTheSeededLineUntilTheNodeChanges)
{
    char text[4096] = {};
    // writeText returns the written length, so the line is cut from the buffer rather than read up
    // to a terminator.
    const auto length = root.find ("ch/01/mix")->writeText (text, 0, 0, (int32_t) sizeof (text));
    const std::string line (text, (size_t) length);

    ASSERT_TRUE (send ("/node", { "ch/01/mix" }));
    ASSERT_TRUE (collector.waitFor ("node", 1));
    // Only the text up to the first newline is answered.
    EXPECT_EQ (last ("node")->arguments, (Args { line.substr (0, line.find ('\n')) }));

    ASSERT_TRUE (send ("/ch/01/mix/on", { 0 }));
    ASSERT_TRUE (send ("/node", { "ch/01/mix" }));
    roundTrip();
    // After a parameter change the node no longer has its seeded line, and the second query gets
    // no answer.
    EXPECT_EQ (collector.count ("node"), 1);
}

TEST_F (FakeMixerTest, StreamsMeterBlobsWhileSubscribed)
{
    mixer.setMeterInterval (5);
    // Bank 1 begins with these extremes; the rest of the bank reads 0, as the sixth value checked
    // below shows.
    mixer.setMeterValues (1, { -256, 0, 256, -32768, 32767 });

    for (int bank = 0; bank < FakeMixer::meterBankCount; ++bank)
    {
        const auto n = std::to_string (bank);
        ASSERT_TRUE (send ("/batchsubscribe", { "meters/" + n, "/meters/" + n, 0, 0, 1 }));
    }

    for (int bank = 0; bank < FakeMixer::meterBankCount; ++bank)
    {
        SCOPED_TRACE (bank);
        const auto address = "meters/" + std::to_string (bank);
        // Three blobs per bank show that values keep streaming after the subscription, not just
        // once.
        ASSERT_TRUE (collector.waitFor (address, 3));

        const auto blob = readMeterBlob (last (address)->bytes);
        EXPECT_EQ (blob.count, FakeMixer::meterBankSizes[(size_t) bank]);
        EXPECT_EQ ((int) blob.values.size(), blob.count);
    }

    const auto bank1 = readMeterBlob (last ("meters/1")->bytes).values;
    EXPECT_EQ (std::vector<int16_t> (bank1.begin(), bank1.begin() + 6), (std::vector<int16_t> { -256, 0, 256, -32768, 32767, 0 }));

    // One bank off, then all of them: after the next round trip nothing more comes.
    ASSERT_TRUE (send ("/renew", { "meters/1" }));
    ASSERT_TRUE (send ("/unsubscribe", { "meters/1" }));
    roundTrip();
    // Only bank 1 is ended; the others, such as bank 4, stay subscribed.
    EXPECT_FALSE (mixer.isSubscribed (1));
    EXPECT_TRUE (mixer.isSubscribed (4));

    // With no argument every bank is ended; the first round trip lets blobs already in flight
    // arrive, so the second must add exactly one datagram.
    ASSERT_TRUE (send ("/unsubscribe"));
    roundTrip();
    const auto blobsSoFar = collector.received.size();
    roundTrip();
    EXPECT_EQ (collector.received.size(), blobsSoFar + 1);   // only the round trip's answer
}

TEST_F (FakeMixerTest, InjectedFaults)
{
    // The request is recorded by the mixer but gets no answer.
    mixer.dropAddress ("/status");
    ASSERT_TRUE (send ("/status"));
    roundTrip();
    EXPECT_EQ (collector.count ("/status"), 0);
    EXPECT_EQ (mixer.countReceived ("/status"), 1);     // recorded all the same

    mixer.duplicateAddress ("/status");
    ASSERT_TRUE (send ("/status"));
    roundTrip();
    // One request now gets two answers, taking the count from 0 to 2.
    EXPECT_EQ (collector.count ("/status"), 2);

    // A delayed answer comes after the answer to a later request.
    mixer.delayAddress ("/status", 50);
    ASSERT_TRUE (send ("/status"));
    ASSERT_TRUE (send ("/ch/01/mix/fader"));
    // /status was sent first, yet its answer is last, after the fader's.
    ASSERT_TRUE (collector.waitFor ("/status", 3));
    EXPECT_EQ (collector.received.back().address, "/status");
    EXPECT_EQ (collector.count ("/ch/01/mix/fader"), 1);

    mixer.clearFaults();
    // While silent, the mixer records requests but answers none, so the wait uses the mixer's own
    // count, which is 2 with the fader request sent earlier.
    mixer.setSilent (true);
    ASSERT_TRUE (send ("/ch/01/mix/fader"));
    ASSERT_TRUE (mixer.waitForCount ("/ch/01/mix/fader", 2, 5000));
    mixer.setSilent (false);
    roundTrip();
    EXPECT_EQ (collector.count ("/ch/01/mix/fader"), 1);
}

TEST_F (FakeMixerTest, SendsBrokenDatagramsOnRequest)
{
    ASSERT_TRUE (send ("/xremotenfb"));
    // Waits until the mixer has recorded /xremotenfb before it pushes unrequested datagrams to
    // this client.
    ASSERT_TRUE (mixer.waitForCount ("/xremotenfb", 1, 5000));

    using M = FakeMixer::Malformed;
    const M kinds[] = { M::lengthNotMultipleOfFour, M::unterminatedAddress, M::unterminatedTypeTags,
                        M::argumentBeyondEnd, M::hugeBlobSize };

    for (auto kind : kinds)
        ASSERT_TRUE (mixer.sendMalformed (kind));

    ASSERT_TRUE (mixer.sendShortMeterBlob (1));
    ASSERT_TRUE (mixer.sendMessage ("/ch/01/mix/fader", { 0.5f }));   // a change made at the mixer
    ASSERT_TRUE (collector.waitFor ("/ch/01/mix/fader", 1));

    // The connection drops only the datagram whose length is not a multiple of four.
    ASSERT_EQ (collector.received.size(), 6u);

    // Starts at kinds[1] because kinds[0] was dropped, so each received index is one less than its
    // kind's.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ (collector.received[i - 1].bytes, FakeMixer::makeMalformed (kinds[i]));

    const auto shortBlob = readMeterBlob (collector.received[4].bytes);
    // The header claims 40 values, but the body holds only 39.
    EXPECT_EQ (shortBlob.count, 40);
    EXPECT_EQ (shortBlob.values.size(), 39u);
    EXPECT_EQ (last ("/ch/01/mix/fader")->arguments, (Args { 0.5f }));
}
