// These tests open sockets: run them in a loopback-only network namespace.

#include "tests/support/FakeMixer.h"
#include "tests/support/MessageCollector.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingConnectionPage.h"
#include "tests/support/ScriptedDialogs.h"

#include "link/MeterDatagram.h"
#include "link/MeterInbox.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"
#include "model/queue/TreeText.h"
#include "model/services/ScopedGlobal.h"

#include <osc/OscOutboundPacketStream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{
    //==============================================================================
    // Datagrams

    std::vector<char> blobMessage (const std::string& address, const std::vector<std::vector<char>>& blobs)
    {
        char buffer[2048];
        osc::OutboundPacketStream stream (buffer, sizeof (buffer));
        stream << osc::BeginMessage (address.c_str());

        for (const auto& blob : blobs)
            stream << osc::Blob (blob.data(), (osc::osc_bundle_element_size_t) blob.size());

        stream << osc::EndMessage;
        return { buffer, buffer + stream.Size() };
    }

    /** A little-endian count, then valueCount levels: -3000, -2990, ... */
    std::vector<char> meterBlob (uint32_t count, int valueCount)
    {
        std::vector<char> blob;

        for (int shift = 0; shift < 32; shift += 8)
            blob.push_back ((char) (count >> shift));

        for (int i = 0; i < valueCount; ++i)
        {
            const auto value = (uint16_t) (int16_t) (-3000 + 10 * i);
            blob.push_back ((char) (value & 0xff));
            blob.push_back ((char) (value >> 8));
        }

        return blob;
    }

    std::vector<char> meterMessage (const std::string& address, uint32_t count, int valueCount)
    {
        return blobMessage (address, { meterBlob (count, valueCount) });
    }

    /** A blob of two 0xff bytes padded with 0xff: read as a count, its bytes and padding claim
        2^32 - 1 values, which is also "half the blob size minus 2" in unsigned arithmetic. */
    std::vector<char> twoByteBlobWithDirtyPadding()
    {
        auto bytes = blobMessage ("meters/1", { { (char) 0xff, (char) 0xff } });
        bytes[bytes.size() - 2] = (char) 0xff;
        bytes[bytes.size() - 1] = (char) 0xff;
        return bytes;
    }

    std::string oscComBytesOf (const std::vector<char>& bytes) { return { bytes.begin(), bytes.end() }; }

    /** An address query as it goes on the wire: the padded address and the type tags ",". */
    std::string queryBytes (const std::string& address)
    {
        auto bytes = address;
        bytes.append (4 - address.size() % 4, '\0');
        bytes.append (",\0\0\0", 4);
        return bytes;
    }

    //==============================================================================
    /** One entry taken from the queue, with its payload read and freed. */
    struct Queued
    {
        char kind;
        int group;
        int index;
        void* data;
        std::string address;    // 'O': the datagram's address
        std::string text;       // 'X': the job's text
    };

    //==============================================================================
    /** A second program on the mixer's own host: the mixer's address, a port of its own. */
    class NeighbourOnMixerHost
    {
    public:
        explicit NeighbourOnMixerHost (const juce::String& mixerAddress)
        {
            bound = socket.bindToPort (0, mixerAddress);
        }

        bool send (const std::vector<char>& datagram)
        {
            return bound && udpConnection != nullptr
                && socket.write ("127.0.0.1", udpConnection->getLocalPort(), datagram.data(), (int) datagram.size()) == (int) datagram.size();
        }

        int getPort() const { return socket.getBoundPort(); }

        bool bound = false;

    private:
        juce::DatagramSocket socket { false };
    };

    //==============================================================================
    /** The link controller that also notes the sender port of every datagram handed to it on the
        message thread (everything that comes while not connected), so a test knows when a
        datagram it expects to be ignored has been dealt with. Meter packets are not among them:
        they wait in the link's inbox, and what reaches the message thread is a message without
        a sender asking it to take them. */
    class ListeningLink : public osc::OscCom
    {
    public:
        using osc::OscCom::OscCom;

        void handleMessage (const juce::Message& incoming) override
        {
            if (const auto* received = dynamic_cast<const MyMessage*> (&incoming); received != nullptr && received->kind == myMessageDatagram)
                heardPorts.push_back (received->senderPort);

            osc::OscCom::handleMessage (incoming);
        }

        int countHeardFrom (int port) const { return (int) std::count (heardPorts.begin(), heardPorts.end(), port); }

        std::vector<int> heardPorts;
    };

    //==============================================================================
    class OscComWindowTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            if (mixerTree == nullptr)
                createTrees();
        }

        ~OscComWindowTest() override
        {
            com.stopThread (10000);

            // While connected the receive thread hands the mixer's messages to the queue global,
            // which goes back to its old value before the link goes: the thread stops first.
            if (udpConnection != nullptr)
                udpConnection->close();

            osc::OscCom::connected = false;
        }

        void SetUp() override
        {
            auto& network = localNetwork();
            auto& prefs = *mixerTree->localPrefs;

            for (auto* p : { network.connect, network.sync, network.status, prefs.autosync, prefs.autoconnect,
                             prefs.syncdir, localTree->autoconnsync, localTree->mixersnapshot, mixerTree->snap->load })
                p->setIndex (0);

            std::fill (std::begin (MeterBank), std::end (MeterBank), MeterValue {});

            com.setShowsProgressWindow (false);
            ASSERT_TRUE (mixer.startOnFreeAddress());
            com.setMixerAddress (mixer.getAddress().toRawUTF8());
            ASSERT_NE (udpConnection, nullptr);
            mixer.setClient ("127.0.0.1", udpConnection->getLocalPort());
            takeQueued();
        }

        static Csetnetwork& localNetwork() { return *localTree->setup->network; }

        /** Connected to the fixture's mixer without the transfer that connect starts, which
            would compete for the pending request. */
        void goOnline()
        {
            osc::OscCom::connected = true;
        }

        /** Pops everything queued so far into the list, freeing datagram copies and text jobs. */
        std::vector<Queued>& takeQueued()
        {
            ChangeEntry e;

            while (queue.pop (e))
            {
                Queued q { (char) e.kind, e.group, e.index, e.data, {}, {} };

                if (e.kind == changeDatagram)
                {
                    std::unique_ptr<char[]> datagram (static_cast<char*> (e.data));
                    q.address = datagram.get();
                }
                else if (e.kind == changeTextJob)
                {
                    std::unique_ptr<TextJob> job (static_cast<TextJob*> (e.data));
                    q.text.assign (job->text, (size_t) job->length);
                }

                queued.push_back (std::move (q));
            }

            return queued;
        }

        std::vector<std::string> queuedAddresses()
        {
            std::vector<std::string> addresses;

            for (const auto& q : takeQueued())
                if (q.kind == (char) changeDatagram)
                    addresses.push_back (q.address);

            return addresses;
        }

        bool wasQueued (const std::string& address)
        {
            const auto all = queuedAddresses();
            return std::find (all.begin(), all.end(), address) != all.end();
        }

        /** While connected: the mixer sends "/marker" after whatever the test sent; everything
            before it has been dispatched once it is queued. */
        void syncWithMixer (FakeMixer& from)
        {
            queued.erase (std::remove_if (queued.begin(), queued.end(), [] (const Queued& q) { return q.address == "/marker"; }),
                          queued.end());
            from.sendMessage ("/marker", {});
            ASSERT_TRUE (pumpUntil ([&] { return wasQueued ("/marker"); }));
        }

        /** While disconnected the marker is an "/xinfo" reply; it is taken off the page's list. */
        void syncWhileDisconnected()
        {
            mixer.sendMessage ("/xinfo", { mixer.getAddress().toStdString(), "marker", "Kite", "1.17" });
            ASSERT_TRUE (pumpUntil ([&] { return page.hasXinfoNamed ("marker"); }));
            page.xinfo.erase (std::remove_if (page.xinfo.begin(), page.xinfo.end(),
                                              [] (const RecordingConnectionPage::Xinfo& x) { return x.name == "marker"; }),
                              page.xinfo.end());
        }

        int countQueued (char kind)
        {
            const auto& all = takeQueued();
            return (int) std::count_if (all.begin(), all.end(), [&] (const Queued& q) { return q.kind == kind; });
        }

        /** From now on the meter packets wait in the link's inbox for a display frame, which the
            test stands for: nothing takes them behind its back while it pumps the message loop. */
        void takeMetersAtFrames()
        {
            com.setMetersTakenAtFrames (true);
        }

        /** The banks whose values a display frame takes now, in order: after a marker, those of
            every meter packet the mixer sent before it. */
        std::vector<int> banksTakenAtFrame()
        {
            std::vector<int> banks;
            com.takeMeters ([&] (int bank, const MeterValue*, int) { banks.push_back (bank); });
            return banks;
        }

        bool isPending() const { return com.pendingRequest.pending; }

        std::vector<char> pendingBytes() const
        {
            const juce::ScopedLock lock (osc::OscCom::pendingRequestLock());
            return com.pendingRequest.bytes;
        }

        CmessageQueue queue { nullptr };
        std::vector<Queued> queued;
        RecordingConnectionPage page;
        ScriptedDialogs answers;
        OscSub sub { nullptr };
        ListeningLink com { &page };
        FakeMixer mixer;

        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        ScopedGlobal<osc::OscCom> installedLink { oscCom, &com };
        ScopedGlobal<OscSub> installedSubscriptions { oscSub, &sub };
    };
}

//==============================================================================
TEST (OscComMeterDatagram, AcceptsOnlyACountThatFitsBlobAndBank)
{
    const struct
    {
        const char* what;
        std::vector<char> datagram;
        bool hasOneBlob;
        bool accepted;
    } cases[] = {
        { "bank 4, full",                     meterMessage ("meters/4", 100, 100),               true,  true },
        { "bank 0, full",                     meterMessage ("meters/0", 8, 8),                   true,  true },
        { "count one short of the blob",      meterMessage ("meters/4", 99, 100),                true,  false },
        { "count beyond the blob",            meterMessage ("meters/4", 100, 99),                true,  false },
        { "count fits blob, not bank",        meterMessage ("meters/4", 99, 99),                 true,  false },
        { "bank 12",                          meterMessage ("meters/12", 4, 4),                  true,  false },
        { "no bank digit",                    meterMessage ("meters/x", 8, 8),                   true,  false },
        { "two-byte blob",                    blobMessage ("meters/1", { { 1, 2 } }),            true,  false },
        { "two-byte blob, padding of 0xff",   twoByteBlobWithDirtyPadding(),                     true,  false },
        { "empty blob",                       blobMessage ("meters/1", { {} }),                  true,  false },
        { "two blobs",                        blobMessage ("meters/0", { meterBlob (8, 8), meterBlob (8, 8) }), false, false },
        { "an int, not a blob",               FakeMixer::buildMessage ("meters/0", { 8 }),       false, false },
        { "no argument",                      FakeMixer::buildMessage ("meters/0", {}),          false, false },
        { "blob size past the datagram",      FakeMixer::makeMalformed (FakeMixer::Malformed::hugeBlobSize), false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // An exact-size heap copy, so that any read past the datagram is caught.
        const auto bytes = std::make_unique<char[]> (c.datagram.size());
        std::copy (c.datagram.begin(), c.datagram.end(), bytes.get());
        const auto read = readMeterDatagram (bytes.get(), (int32_t) c.datagram.size());

        EXPECT_EQ (read.hasOneBlob, c.hasOneBlob);
        EXPECT_EQ (read.accepted, c.accepted);

        if (c.accepted)
        {
            EXPECT_EQ (read.count, MeterBankSizes[read.bank]);
            EXPECT_EQ (read.values[0], -3000);
            EXPECT_EQ (read.values[read.count - 1], -3000 + 10 * (read.count - 1));
        }
    }
}

//==============================================================================
TEST_F (OscComWindowTest, WhileDisconnectedOnlyDiscoveryRepliesGetThrough)
{
    mixer.sendMessage ("/ch/01/mix/fader", { 0.5f });
    const auto meters = meterMessage ("meters/4", 100, 100);
    mixer.sendRaw (meters.data(), (int) meters.size());
    mixer.sendMessage ("node", { "/ch/01/mix OFF -10 +0 OFF" });
    mixer.sendMessage ("/xinfo", { mixer.getAddress().toStdString(), "Desk", "Hawk", "2.1" });
    syncWhileDisconnected();

    ASSERT_EQ (page.xinfo.size(), 1u);
    EXPECT_EQ (page.xinfo[0].ip, mixer.getAddress().toStdString());
    EXPECT_EQ (page.xinfo[0].name, "Desk");
    EXPECT_EQ (page.xinfo[0].model, "Hawk");
    EXPECT_EQ (page.xinfo[0].firmware, "2.1");
    EXPECT_EQ (localNetwork().status->getIndex(), connectionDisconnected);

    EXPECT_EQ (countQueued ((char) changeDatagram), 0);
    EXPECT_EQ (countQueued ((char) changeTextJob), 0);
    EXPECT_EQ (meterBankValues (4)[0], 0);
}

TEST_F (OscComWindowTest, DiscoveryRepliesMustNameTheirSender)
{
    FakeMixer stranger;
    ASSERT_TRUE (stranger.startOnFreeAddress());
    stranger.setClient ("127.0.0.1", udpConnection->getLocalPort());
    const auto own = mixer.getAddress().toStdString();

    stranger.sendMessage ("/xinfo", { own, "pretender", "Kite", "1.17" });
    stranger.sendMessage ("/xinfo", { stranger.getAddress().toStdString(), "stranger", "Kite", "1.17" });
    mixer.sendMessage ("/xinfo", { own, "three strings", "Kite" });
    mixer.sendMessage ("/xinfo", { own, "an int", "Kite", 117 });
    mixer.sendMessage ("/xinfo", { own, "proper", "Kite", "1.17" });

    // The stranger's own reply is sent before the marker but from another socket; wait for it too.
    ASSERT_TRUE (pumpUntil ([&] { return page.hasXinfoNamed ("stranger"); }));
    syncWhileDisconnected();

    std::vector<std::string> names;

    for (const auto& x : page.xinfo)
        names.push_back (x.name);

    EXPECT_EQ (names, (std::vector<std::string> { "stranger", "proper" }));
}

TEST_F (OscComWindowTest, StatusRepliesReachThePageOnlyDuringAConnectRequestFromTheSelectedMixer)
{
    FakeMixer stranger;
    ASSERT_TRUE (stranger.startOnFreeAddress());
    stranger.setClient ("127.0.0.1", udpConnection->getLocalPort());
    NeighbourOnMixerHost neighbour (mixer.getAddress());
    ASSERT_TRUE (neighbour.bound);

    enum class From { selectedMixer, anotherMixer, mixersHostOtherPort };

    const struct { int connect; From from; bool handled; } cases[] = {
        { 0, From::selectedMixer,       false },
        { 1, From::selectedMixer,       true },
        { 1, From::anotherMixer,        false },
        { 1, From::mixersHostOtherPort, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "connect " << c.connect << ", from " << (int) c.from);
        page.status.clear();
        localNetwork().connect->setIndex (c.connect);

        if (c.from == From::anotherMixer)
        {
            stranger.sendMessage ("/status", { "active", stranger.getAddress().toStdString(), "Desk" });
            stranger.sendMessage ("/xinfo", { stranger.getAddress().toStdString(), "after", "Kite", "1.17" });
            ASSERT_TRUE (pumpUntil ([&] { return page.hasXinfoNamed ("after"); }));
        }
        else if (c.from == From::mixersHostOtherPort)
        {
            const auto heard = com.countHeardFrom (neighbour.getPort());
            ASSERT_TRUE (neighbour.send (FakeMixer::buildMessage ("/status", { "active", mixer.getAddress().toStdString(), "Desk" })));
            ASSERT_TRUE (pumpUntil ([&] { return com.countHeardFrom (neighbour.getPort()) > heard; }));
        }
        else
        {
            mixer.sendMessage ("/status", { "active", mixer.getAddress().toStdString(), "Desk" });
        }

        syncWhileDisconnected();

        ASSERT_EQ (page.status.size(), c.handled ? 1u : 0u);

        if (c.handled)
        {
            EXPECT_EQ (page.status[0].ip, mixer.getAddress().toStdString());
            EXPECT_EQ (page.status[0].name, "Desk");
        }
    }
}

//==============================================================================
TEST_F (OscComWindowTest, WhileConnectedMixerMessagesFeedTheQueue)
{
    goOnline();
    mixer.sendMessage ("/ch/01/mix/fader", { 0.5f });
    mixer.sendMessage ("/xinfo", { mixer.getAddress().toStdString(), "Desk", "Hawk", "2.1" });
    mixer.sendMessage ("node", { "/ch/01/mix OFF -10 +0 OFF" });
    syncWithMixer (mixer);

    EXPECT_EQ (queuedAddresses(), (std::vector<std::string> { "/ch/01/mix/fader", "/xinfo", "/marker" }));
    EXPECT_TRUE (page.xinfo.empty());

    const auto job = std::find_if (queued.begin(), queued.end(), [] (const Queued& q) { return q.kind == (char) changeTextJob; });
    ASSERT_NE (job, queued.end());
    EXPECT_EQ (job->text, "/ch/01/mix OFF -10 +0 OFF");
}

// The receive thread queues the mixer's messages without waking the queue thread for each and
// wakes it once it has taken what came: with nothing else posting, the value reaches the tree.
TEST_F (OscComWindowTest, ConcurrentTheMixersMessagesWakeTheQueueThread)
{
    auto& fader = *mixerTree->find ("ch/05/mix/fader")->asParam();
    fader.setIndexFromMixer (0);
    takeQueued();

    queue.setMixerRoot (mixerTree);
    queue.startThread();
    goOnline();
    mixer.sendMessage ("/ch/05/mix/fader", { 0.5f });

    EXPECT_TRUE (pumpUntil ([&] { return fader.getIndex() != 0; }));
    queue.stopThread (2000);
    queue.setMixerRoot (nullptr);
}

TEST_F (OscComWindowTest, PansAreDroppedWhileTheEditorSendsItsValues)
{
    goOnline();
    com.transferRunning = true;
    mixer.sendMessage ("/ch/01/mix/pan", { 0.25f });
    mixer.sendMessage ("/ch/01/mix/fader", { 0.5f });
    syncWithMixer (mixer);

    EXPECT_EQ (queuedAddresses(), (std::vector<std::string> { "/ch/01/mix/fader", "/marker" }));

    queued.clear();
    com.transferRunning = false;
    mixer.sendMessage ("/ch/01/mix/pan", { 0.25f });
    syncWithMixer (mixer);

    EXPECT_EQ (queuedAddresses(), (std::vector<std::string> { "/ch/01/mix/pan", "/marker" }));
}

// Meter packets reach the banks on the message thread, when a display frame takes them: the test
// takes them as a frame would, once the marker shows that the receive thread has read them all.
// The one packet that fits shows that the packets before it were read, and taken.
TEST_F (OscComWindowTest, MeterDatagramsThatDoNotFitAreDroppedWhileConnected)
{
    goOnline();
    takeMetersAtFrames();

    const std::vector<char> rejected[] = {
        meterMessage ("meters/4", 99, 100),
        meterMessage ("meters/12", 4, 4),
        meterMessage ("meters/x", 8, 8),
        FakeMixer::buildMessage ("meters/0", { 8 }),
        blobMessage ("meters/1", { { 1, 2 } }),
        twoByteBlobWithDirtyPadding(),
    };

    for (const auto& datagram : rejected)
        mixer.sendRaw (datagram.data(), (int) datagram.size());

    const auto fitting = meterMessage ("meters/2", 36, 36);
    mixer.sendRaw (fitting.data(), (int) fitting.size());
    syncWithMixer (mixer);

    EXPECT_EQ (queuedAddresses(), (std::vector<std::string> { "/marker" }));
    EXPECT_EQ (banksTakenAtFrame(), std::vector<int> { 2 });
}

TEST_F (OscComWindowTest, OnlyTheConnectedMixerIsHeard)
{
    FakeMixer stranger;
    ASSERT_TRUE (stranger.startOnFreeAddress());
    stranger.setClient ("127.0.0.1", udpConnection->getLocalPort());

    goOnline();
    takeMetersAtFrames();
    com.sendQuery ("/ch/01/mix/fader");
    ASSERT_TRUE (isPending());

    stranger.sendMessage ("/ch/01/mix/fader", { 0.5f });
    stranger.sendMessage ("node", { "/ch/01/mix/fader -10" });
    stranger.sendMessage ("/xinfo", { stranger.getAddress().toStdString(), "stranger", "Kite", "1.17" });
    const auto meters = meterMessage ("meters/0", 8, 8);
    stranger.sendRaw (meters.data(), (int) meters.size());
    syncWithMixer (mixer);

    EXPECT_EQ (queuedAddresses(), (std::vector<std::string> { "/marker" }));
    EXPECT_EQ (countQueued ((char) changeTextJob), 0);
    EXPECT_TRUE (page.xinfo.empty());
    EXPECT_TRUE (isPending());

    // The stranger's meters reach no frame and are no sign of the connected mixer's life.
    EXPECT_TRUE (banksTakenAtFrame().empty());
    EXPECT_FALSE (com.takeMeterPacketArrival());

    // The same packet from the mixer is taken, so the two above are not empty by chance.
    mixer.sendRaw (meters.data(), (int) meters.size());
    syncWithMixer (mixer);
    EXPECT_EQ (banksTakenAtFrame(), std::vector<int> { 0 });
    EXPECT_TRUE (com.takeMeterPacketArrival());
}

TEST_F (OscComWindowTest, OnlyTheMixersOwnPortIsHeard)
{
    NeighbourOnMixerHost neighbour (mixer.getAddress());
    ASSERT_TRUE (neighbour.bound);

    goOnline();
    takeMetersAtFrames();
    com.sendQuery ("/ch/01/mix/fader");
    ASSERT_TRUE (isPending());

    const std::vector<char> datagrams[] = {
        FakeMixer::buildMessage ("/ch/01/mix/fader", { 0.5f }),
        FakeMixer::buildMessage ("node", { "/ch/01/mix/fader -10" }),
        FakeMixer::buildMessage ("/xinfo", { mixer.getAddress().toStdString(), "neighbour", "Kite", "1.17" }),
        meterMessage ("meters/0", 8, 8),
    };

    for (const auto& datagram : datagrams)
        ASSERT_TRUE (neighbour.send (datagram));

    // Each is judged on the receive thread, which reads them before the mixer's own meter packet
    // and marker that follow them; none goes on to the message thread, and of the meters only
    // the mixer's wait for a display frame.
    const auto ownMeters = meterMessage ("meters/2", 36, 36);
    mixer.sendRaw (ownMeters.data(), (int) ownMeters.size());
    syncWithMixer (mixer);
    EXPECT_EQ (com.countHeardFrom (neighbour.getPort()), 0);

    EXPECT_EQ (queuedAddresses(), (std::vector<std::string> { "/marker" }));
    EXPECT_EQ (countQueued ((char) changeTextJob), 0);
    EXPECT_EQ (banksTakenAtFrame(), std::vector<int> { 2 });
    EXPECT_TRUE (isPending());
}

//==============================================================================
TEST_F (OscComWindowTest, OnlyTheSamePathAnswersThePendingRequest)
{
    // "/-prefs/name" is 12 characters long: a reply check that reads the request from byte 12
    // finds only padding there, and "/a" is shorter than 12 bytes altogether.
    const struct
    {
        const char* request;
        const char* replyAddress;   // the reply's OSC address
        const char* nodeLine;       // or, for "node" replies, its line
        bool answers;
    } cases[] = {
        { "/-prefs/name", "/-prefs/name",   nullptr,                   true },
        { "/-prefs/name", "/-prefs",        nullptr,                   false },
        { "/-prefs/name", "/-prefs/name/x", nullptr,                   false },
        { "/-prefs/name", "node",           "/-prefs/name \"Desk\"",   true },
        { "/-prefs/name", "node",           "/ch/01/mix OFF -10",      false },
        { "/-prefs/name", "node",           "/-prefs/names x",         false },
        { "/a",           "node",           "/a 1",                    true },
        { "/a",           "node",           "/b 1",                    false },
        { "/a",           "node",           "",                        false },
    };

    goOnline();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.request << " <- " << c.replyAddress << " " << (c.nodeLine != nullptr ? c.nodeLine : ""));
        com.sendQuery (c.request);
        com.pendingRequest.resendCount = 7;
        ASSERT_TRUE (isPending());

        if (c.nodeLine != nullptr)
            mixer.sendMessage (c.replyAddress, { c.nodeLine });
        else
            mixer.sendMessage (c.replyAddress, { 1 });

        syncWithMixer (mixer);

        EXPECT_EQ (isPending(), ! c.answers);
        EXPECT_EQ (com.pendingRequest.resendCount.load(), c.answers ? 0 : 7);
        EXPECT_EQ (pendingBytes().empty(), c.answers);
    }
}

TEST_F (OscComWindowTest, QueriesGoOutOnlyWhileConnected)
{
    com.sendQuery ("/-prefs/name");
    EXPECT_FALSE (isPending());

    goOnline();
    com.sendQuery ("/-prefs/name");
    EXPECT_TRUE (isPending());
    EXPECT_EQ (oscComBytesOf (pendingBytes()), queryBytes ("/-prefs/name"));

    com.resendPending();
    ASSERT_TRUE (mixer.waitForCount ("/-prefs/name", 2, 5000));

    const auto received = mixer.getReceived();
    EXPECT_EQ (oscComBytesOf (received.front().bytes), queryBytes ("/-prefs/name"));
    EXPECT_EQ (mixer.countReceived ("/-prefs/name"), 2);
}

TEST_F (OscComWindowTest, NodeValuesBecomeThePendingRequest)
{
    auto* mix = mixerTree->find ("ch/01/mix");
    ASSERT_NE (mix, nullptr);
    std::vector<char> expected ((size_t) maxDatagramSize);
    osc::OutboundPacketStream stream (expected.data(), expected.size());
    expected.resize ((size_t) mix->buildOscMessage (stream));
    ASSERT_FALSE (expected.empty());

    // Offline the message is kept but neither sent nor pending.
    com.sendNodeValues ("/ch/01/mix");
    EXPECT_EQ (pendingBytes(), expected);
    EXPECT_FALSE (isPending());

    goOnline();
    com.sendQuery ("/-prefs/name");
    com.sendNodeValues ("/ch/99/mix");
    EXPECT_EQ (oscComBytesOf (pendingBytes()), queryBytes ("/-prefs/name"));

    // The mixer keeps its echo back until the request has been looked at: on a busy machine
    // the echo would answer it first.
    mixer.setSilent (true);
    com.sendNodeValues ("/ch/01/mix");
    EXPECT_TRUE (isPending());
    EXPECT_EQ (pendingBytes(), expected);
    ASSERT_TRUE (mixer.waitForCount ("/ch/01/mix", 1, 5000));
    EXPECT_EQ (mixer.getReceived().back().bytes, expected);
    EXPECT_TRUE (isPending());

    // The mixer answers a node's values with the same address.
    mixer.setSilent (false);
    mixer.sendMessage ("/ch/01/mix", { 1 });
    syncWithMixer (mixer);
    EXPECT_FALSE (isPending());
}

TEST_F (OscComWindowTest, AddressOnlyMessagesAndTheProbe)
{
    EXPECT_FALSE (com.sendAddress (nullptr));
    EXPECT_TRUE (com.sendAddress ("/status"));
    com.sendUnsubscribeAll();
    com.sendDiscoveryProbe (mixer.getAddress().toRawUTF8());

    ASSERT_TRUE (mixer.waitUntil ([] (const auto& all) { return all.size() >= 3; }, 5000));
    const auto received = mixer.getReceived();
    EXPECT_EQ (oscComBytesOf (received[0].bytes), queryBytes ("/status"));
    EXPECT_EQ (oscComBytesOf (received[1].bytes), queryBytes ("/unsubscribe"));
    EXPECT_EQ (oscComBytesOf (received[2].bytes), "/xinfo");
}

TEST_F (OscComWindowTest, PointingAtAnotherMixerReopensTheConnection)
{
    const auto port = udpConnection->getLocalPort();
    com.setMixerAddress (mixer.getAddress().toRawUTF8());
    EXPECT_EQ (udpConnection->getLocalPort(), port);

    FakeMixer second;
    ASSERT_TRUE (second.startOnFreeAddress());
    com.setMixerAddress (second.getAddress().toRawUTF8());
    EXPECT_EQ (udpConnection->getRemoteHost(), second.getAddress());

    EXPECT_TRUE (com.sendAddress ("/status"));
    EXPECT_TRUE (second.waitForCount ("/status", 1, 5000));
}

//==============================================================================
TEST_F (OscComWindowTest, ConnectAsksOrFollowsThePreferences)
{
    enum { noChange = -2 };
    const struct
    {
        int autosync, autoconnect, autoconnsync;
        std::deque<int> answers;
        int syncBefore, syncdirBefore;
        int sync, syncdir;
        size_t questions;
    } cases[] = {
        // preferences decide: nothing is asked
        { 1, 0, 0, {},      0, 1,   1, 1,  0 },
        { 1, 1, 1, {},      0, 0,   1, 0,  0 },
        { 0, 0, 2, {},      0, 1,   1, 1,  0 },
        { 0, 0, 3, {},      0, 0,   1, 0,  0 },
        { 0, 1, 0, {},      0, 1,   0, 1,  0 },
        { 0, 1, 0, {},      1, 0,   1, 0,  0 },
        { 0, 0, 1, {},      1, 1,   1, 1,  0 },
        // the user decides
        { 0, 0, 0, { 0 },    0, 1,   1, 0,  1 },
        { 0, 0, 0, { 1, 0 }, 0, 0,   1, 1,  2 },
        { 0, 0, 0, { 1, 1 }, 1, 0,   0, 0,  2 },
        { 0, 0, 0, { 1, -1 }, 1, 0,  0, 0,  2 },
        { 0, 0, 0, { 2 },    1, 1,   0, 1,  1 },
        { 0, 0, 0, { -1 },   1, 0,   0, 0,  1 },
    };

    auto& network = localNetwork();
    auto& prefs = *mixerTree->localPrefs;
    network.ipaddr->parseText (mixer.getAddress().toRawUTF8());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "autosync " << c.autosync << ", autoconnect " << c.autoconnect
                                         << ", autoconnsync " << c.autoconnsync << ", answers " << c.answers.size());
        prefs.autosync->setIndex (c.autosync);
        prefs.autoconnect->setIndex (c.autoconnect);
        localTree->autoconnsync->setIndex (c.autoconnsync);
        network.sync->setIndex (c.syncBefore);
        prefs.syncdir->setIndex (c.syncdirBefore);
        answers.script (c.answers);

        com.connect();

        EXPECT_TRUE (osc::OscCom::connected);
        EXPECT_EQ (network.status->getIndex(), connectionConnected);
        EXPECT_EQ (network.sync->getIndex(), c.sync);
        EXPECT_EQ (prefs.syncdir->getIndex(), c.syncdir);
        EXPECT_EQ (answers.getAsked().size(), c.questions);

        com.stopThread (10000);
        com.disconnect();
    }
}

TEST_F (OscComWindowTest, ConnectQuestionsAndTheirTexts)
{
    localNetwork().ipaddr->parseText (mixer.getAddress().toRawUTF8());
    answers.script ({ 1, 0 });
    com.connect();

    const auto asked = answers.getAsked();
    ASSERT_EQ (asked.size(), 2u);
    EXPECT_EQ (asked[0].title, "Synchronize (recommended)");
    EXPECT_EQ (asked[0].text, "Do you want to transfer current settings?");
    EXPECT_EQ (asked[0].buttons, juce::StringArray ({ "Mixer -> PC", "PC -> Mixer", "Cancel" }));
    EXPECT_EQ (asked[1].title, "Synchronize from PC");
    EXPECT_EQ (asked[1].text, "Mixer parameters will be set to current Edit settings!");
    EXPECT_EQ (asked[1].buttons, juce::StringArray ({ "Continue", "Cancel" }));
    EXPECT_EQ (asked[1].icon, DialogRequest::Icon::question);

    // The address it connected to becomes the stored preference.
    EXPECT_STREQ (mixerTree->localPrefs->ipaddr->getString(), mixer.getAddress().toRawUTF8());
}

TEST_F (OscComWindowTest, ConnectLoadsTheSnapshotNamedAtStart)
{
    const struct { int autoconnsync; int snapshot; int loaded; int snapshotAfter; int sync; } cases[] = {
        { 1, 5, 5, 0, 1 },
        { 2, 5, 0, 5, 1 },
        { 1, 0, 0, 0, 0 },
    };

    auto& network = localNetwork();
    network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
    mixerTree->localPrefs->autoconnect->setIndex (1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "autoconnsync " << c.autoconnsync << ", snapshot " << c.snapshot);
        localTree->autoconnsync->setIndex (c.autoconnsync);
        localTree->mixersnapshot->setIndex (c.snapshot);
        mixerTree->snap->load->setIndex (0);

        com.connect();

        EXPECT_EQ (mixerTree->snap->load->getIndex(), c.loaded);
        EXPECT_EQ (localTree->mixersnapshot->getIndex(), c.snapshotAfter);
        EXPECT_EQ (network.sync->getIndex(), c.sync);
        EXPECT_TRUE (answers.getAsked().empty());

        com.stopThread (10000);
        com.disconnect();
    }
}

TEST_F (OscComWindowTest, ConnectTakesTheModelClassFromTheModelText)
{
    const struct { const char* model; int before; int after; } cases[] = {
        { "Hawk",    0, 1 },
        { "Finch",   0, 3 },
        { "Kestrel", 2, 0 },
        { "Osprey",  2, 2 },
        { "",        2, 0 },
    };

    auto& network = localNetwork();
    network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
    mixerTree->localPrefs->autoconnect->setIndex (1);
    const int classInUse = currentModelClass;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.model);
        currentModelClass = c.before;
        network.xmodel->parseText (c.model);

        com.connect();
        EXPECT_EQ (currentModelClass.load(), c.after);

        com.stopThread (10000);
        com.disconnect();
    }

    currentModelClass = classInUse;
}

//==============================================================================
TEST_F (OscComWindowTest, DisconnectClearsMetersAndTheConnectionState)
{
    // "/unsubscribe" is OscSub::stopAllMeterBanks' part (see AddressOnlyMessagesAndTheProbe).
    auto& network = localNetwork();
    goOnline();
    network.status->setIndex (connectionConnected);
    network.connect->setIndex (1);
    network.sync->setIndex (1);
    std::fill (std::begin (MeterBank), std::end (MeterBank), MeterValue { -100 });
    takeQueued();
    queued.clear();

    com.disconnect();

    EXPECT_FALSE (osc::OscCom::connected);
    EXPECT_EQ (network.status->getIndex(), connectionDisconnected);
    EXPECT_EQ (network.connect->getIndex(), 0);
    EXPECT_EQ (network.sync->getIndex(), 0);
    EXPECT_TRUE (std::all_of (std::begin (MeterBank), std::end (MeterBank), [] (MeterValue v) { return v == 0; }));

    std::vector<int> banks;

    for (const auto& q : takeQueued())
    {
        if (q.kind == (char) changeMeter)
        {
            EXPECT_EQ (q.group, 1);
            EXPECT_EQ (q.data, meterBankValues (q.index));
            banks.push_back (q.index);
        }
    }

    EXPECT_EQ (banks, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

// The mixer streams meter packets while the link goes down, and the disconnect dwells on the
// moment it has emptied the inbox: what the receive thread reads then, or at any other moment
// of the disconnect, is kept nowhere and noted by nobody once the disconnect has returned.
TEST_F (OscComWindowTest, AMeterPacketReadAsTheLinkGoesDownDoesNotOutliveTheDisconnect)
{
    goOnline();
    takeMetersAtFrames();
    const auto meters = meterMessage ("meters/0", 8, 8);
    mixer.sendRaw (meters.data(), (int) meters.size());
    syncWithMixer (mixer);
    ASSERT_EQ (banksTakenAtFrame(), std::vector<int> { 0 }) << "the stream reaches the inbox while connected";
    ASSERT_TRUE (com.takeMeterPacketArrival());

    std::atomic<bool> streaming { true };
    std::thread stream ([&]
    {
        while (streaming)
        {
            mixer.sendRaw (meters.data(), (int) meters.size());
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    MeterInbox::whenDiscarded = [] { std::this_thread::sleep_for (std::chrono::milliseconds (100)); };
    com.disconnect();
    MeterInbox::whenDiscarded = nullptr;
    streaming = false;
    stream.join();

    EXPECT_FALSE (com.takeMeterPacketArrival()) << "the lost-link watch hears of a packet from a link that is down";
    EXPECT_TRUE (banksTakenAtFrame().empty()) << "a frame takes values from a link that is down";
}

//==============================================================================
TEST_F (OscComWindowTest, ConcurrentQueriesResendsAndReplies)
{
    // The transfer and the poll replace and resend the pending request on their threads while
    // the message thread matches the mixer's replies to it.
    const char* const addresses[] = { "/ch/01/mix/fader", "/ch/02/mix/fader", "/ch/01/mix/on", "/-prefs/name" };

    for (const auto* address : addresses)
        mixer.setValues (address, { 1 });

    localNetwork().ipaddr->parseText (mixer.getAddress().toRawUTF8());
    mixerTree->localPrefs->autoconnect->setIndex (1);
    com.connect();

    std::atomic<int> running { 3 };

    std::thread querying ([&]
    {
        for (int i = 0; i < 3000; ++i)
            com.sendQuery (addresses[i % 4]);

        --running;
    });

    std::thread sendingNodes ([&]
    {
        for (int i = 0; i < 1000; ++i)
            com.sendNodeValues (i % 2 == 0 ? "/ch/01/mix" : "/ch/02/mix");

        --running;
    });

    std::thread resending ([&]
    {
        for (int i = 0; i < 3000; ++i)
        {
            const juce::ScopedLock lock (osc::OscCom::pendingRequestLock());
            com.resendPending();
            ++com.pendingRequest.resendCount;
        }

        --running;
    });

    // Meanwhile the message thread dispatches replies, and once drops and restores the link.
    EXPECT_TRUE (pumpUntil ([&] { takeQueued(); queued.clear(); return running < 3; }, 60000));
    com.stopThread (10000);
    com.disconnect();
    com.connect();
    EXPECT_TRUE (pumpUntil ([&] { takeQueued(); queued.clear(); return running == 0; }, 60000));

    querying.join();
    sendingNodes.join();
    resending.join();
    com.stopThread (10000);

    // The link still works: a last query is answered. The flood may still fill a socket buffer,
    // where loopback drops what does not fit, so the query is resent now and then as the
    // transfer would.
    com.sendQuery ("/-prefs/name");
    int looks = 0;

    EXPECT_TRUE (pumpUntil ([&]
    {
        takeQueued();
        queued.clear();

        if (isPending() && ++looks % 50 == 0)
        {
            const juce::ScopedLock lock (osc::OscCom::pendingRequestLock());
            com.resendPending();
        }

        return ! isPending();
    }, 20000));
}
