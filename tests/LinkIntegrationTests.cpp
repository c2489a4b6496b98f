// These tests open sockets: run them in a loopback-only network namespace.
//
// The link as a whole: the link controller, the subscription thread, the UDP connection and the
// change queue, all real, against the fake mixer. The subscription thread is not started: each
// test drives its beat with a stepped clock, so schedules are exact and nothing waits on time.

#include "tests/support/FakeMixer.h"
#include "tests/support/MessageCollector.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"

#include "link/MeterBank.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/TransferPaths.h"
#include "link/UdpConnection.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"
#include "model/services/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
    Csetnetwork& network() { return *localTree->setup->network; }

    Cparam& mixerParam (const char* path)
    {
        auto* param = dynamic_cast<Cparam*> (mixerTree->find (path));
        EXPECT_NE (param, nullptr) << path;
        return *param;
    }

    /** Stands where the main content stands: the meter posts of the subscription thread and
        every delivery of the queue arrive here, on the message thread. */
    class GuiTarget : public juce::MessageListener
    {
    public:
        void handleMessage (const juce::Message& message) override
        {
            if (auto* m = dynamic_cast<const MyMessage*> (&message))
                m->forEachChange ([this] (const ChangeEntry& entry) { entries.push_back (entry); });
        }

        bool has (const std::function<bool (const ChangeEntry&)>& matches) const
        {
            return std::any_of (entries.begin(), entries.end(), matches);
        }

        /** Everything posted here before this call has been delivered: messages keep their order. */
        bool catchUp()
        {
            ChangeEntry last;
            last.kind = 'Z';
            last.index = ++catchUps;
            postMessage (new MyMessage (last));   // the framework deletes it after delivery
            return pumpUntil ([&] { return has ([&] (const ChangeEntry& e) { return e == last; }); });
        }

        std::vector<ChangeEntry> entries;

    private:
        uint16_t catchUps = 0;
    };

    /** The link controller whose transfer thread, once started, runs until it is stopped: a
        transfer waiting for a mixer that does not answer. */
    class LinkWithOpenTransfer : public osc::OscCom
    {
    public:
        LinkWithOpenTransfer() : osc::OscCom (nullptr) {}

        // The thread runs this class's run(): it has to end before this part of the object goes.
        ~LinkWithOpenTransfer() override { stopThread (2000); }

        void run() override
        {
            while (! threadShouldExit())
                wait (5);
        }
    };

    //==============================================================================
    class LinkIntegrationWindowTest : public ::testing::Test
    {
    protected:
        static constexpr uint64_t start = 1000000;
        static constexpr uint64_t beat = 50;

        static void SetUpTestSuite()
        {
            if (mixerTree == nullptr)
                createTrees();
        }

        LinkIntegrationWindowTest()
        {
            // The queue sends through the link's connection, as the main content wires it.
            queue.setMixerRoot (mixerTree);
            queue.setHooks ({ [] (const char* bytes, int size)
                              {
                                  if (udpConnection != nullptr)
                                      udpConnection->send (bytes, size);
                              },
                              {}, {} });
        }

        ~LinkIntegrationWindowTest() override
        {
            com.stopThread (2000);

            // While connected the receive thread hands the mixer's messages to the queue global,
            // which goes back to its old value before the link goes: the thread stops first.
            if (udpConnection != nullptr)
                udpConnection->close();

            queue.stopThread (2000);
            osc::LinkState::connected = false;
        }

        void SetUp() override
        {
            osc::LinkState::connected = false;
            auto& prefs = *mixerTree->localPrefs;

            for (auto* p : { network().status, network().connect, network().sync, prefs.autoconnect, prefs.autosync,
                             prefs.updrate[0], prefs.updrate[1], &mixerParam ("ch/01/mix/on"), &mixerParam ("ch/02/mix/on") })
                p->setIndex (0);

            std::fill (std::begin (MeterBank), std::end (MeterBank), MeterValue {});

            ASSERT_TRUE (mixer.startOnFreeAddress());
            com.setMixerAddress (mixer.getAddress().toRawUTF8());
            ASSERT_NE (udpConnection, nullptr);
            mixer.setClient ("127.0.0.1", udpConnection->getLocalPort());

            sub.beginBeats();
            takeQueued();
            queued.clear();
        }

        /** Connected to the fixture's mixer, without the transfer that connect starts. */
        void goOnline (int sync)
        {
            osc::LinkState::connected = true;
            network().status->setIndex (connectionConnected);
            network().connect->setIndex (1);
            network().sync->setIndex (sync);
        }

        void beatFor (uint64_t ms)
        {
            for (uint64_t passed = 0; passed + beat <= ms; passed += beat)
            {
                now += beat;
                sub.runBeat();
            }
        }

        /** Everything the editor sent before this call has reached the mixer: a marker follows it
            on the same socket. */
        void flushToMixer()
        {
            const auto marker = FakeMixer::buildMessage ("/test/flush", {});
            ASSERT_TRUE (udpConnection->send (marker.data(), (int32_t) marker.size()));
            ASSERT_TRUE (mixer.waitForCount ("/test/flush", ++flushes, 5000));
        }

        /** While connected and with the queue not started: everything the mixer sent before this
            call has been dispatched once its marker has been queued. */
        void syncWithMixer()
        {
            const auto isMarker = [] (const Queued& q) { return q.address == "/test/marker"; };
            queued.erase (std::remove_if (queued.begin(), queued.end(), isMarker), queued.end());
            mixer.sendMessage ("/test/marker", {});
            ASSERT_TRUE (pumpUntil ([this, isMarker]
            {
                takeQueued();
                return std::any_of (queued.begin(), queued.end(), isMarker);
            }));
        }

        /** One entry taken from the unstarted queue; for a datagram its address. */
        struct Queued
        {
            ChangeEntry entry;
            std::string address;
        };

        /** Pops what the queue holds, freeing datagram copies. Text jobs are not expected here. */
        void takeQueued()
        {
            ChangeEntry e;

            while (queue.pop (e))
            {
                Queued q { e, {} };

                if (e.kind == changeDatagram)
                {
                    const std::unique_ptr<char[]> datagram (static_cast<char*> (e.data));
                    q.address = datagram.get();
                    q.entry.data = nullptr;
                }

                queued.push_back (std::move (q));
            }
        }

        std::vector<std::string> addressesAtMixer() const
        {
            std::vector<std::string> addresses;

            for (const auto& d : mixer.getReceived())
                if (d.address != "/test/flush")
                    addresses.push_back (d.address);

            return addresses;
        }

        std::vector<MeterValue> bankValues (int bank) const
        {
            return { meterBankValues (bank), meterBankValues (bank) + MeterBankSizes[bank] };
        }

        static std::vector<int16_t> levels (int count, int16_t first)
        {
            std::vector<int16_t> values;

            for (int i = 0; i < count; ++i)
                values.push_back ((int16_t) (first + 3 * i));

            return values;
        }

        bool isPending() const { return com.pendingRequest.pending; }

        std::atomic<uint64_t> now { start };
        GuiTarget gui;
        CmessageQueue queue { &gui };
        std::vector<Queued> queued;
        ScriptedDialogs dialogs;
        OscSub sub { &gui, [this] { return now.load(); } };
        LinkWithOpenTransfer com;
        FakeMixer mixer;
        int flushes = 0;

        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        ScopedGlobal<OscSub> installedSubscriptions { oscSub, &sub };
        ScopedGlobal<osc::OscCom> installedLink { oscCom, &com };
    };

    bool isMeterPost (const ChangeEntry& e, int bank)
    {
        return e.kind == changeMeter && e.group == 1 && e.index == bank && e.data == meterBankValues (bank);
    }
}

//==============================================================================
TEST_F (LinkIntegrationWindowTest, SubscribedMeterBlobsReachTheMeterBankAndTheGui)
{
    goOnline (0);
    const auto streamed = levels (100, -6000);
    mixer.setMeterValues (4, streamed);
    sub.subscribeMeterBank (4);

    ASSERT_TRUE (pumpUntil ([&] { return gui.has ([] (const auto& e) { return isMeterPost (e, 4); }); }));
    EXPECT_EQ (bankValues (4), streamed);

    // Stop the stream; blobs still on their way arrive before the marker, and their posts
    // before the GUI has caught up.
    sub.unsubscribeMeterBank (4);
    ASSERT_TRUE (mixer.waitForCount ("/unsubscribe", 1, 5000));
    syncWithMixer();
    ASSERT_TRUE (gui.catchUp());

    // A blob whose count claims more values than it holds: the values stay, the GUI hears
    // nothing, but it is a sign of life.
    gui.entries.clear();
    sub.resetReceiveTime();
    mixer.setMeterValues (4, levels (100, 100));
    ASSERT_TRUE (mixer.sendShortMeterBlob (4));
    syncWithMixer();
    ASSERT_TRUE (gui.catchUp());

    EXPECT_EQ (bankValues (4), streamed);
    EXPECT_FALSE (gui.has ([] (const auto& e) { return e.kind == changeMeter; }));

    // The next beat notes it; ten seconds of silence after that lose the link.
    beatFor (beat);
    beatFor (10000);
    EXPECT_TRUE (osc::LinkState::isConnected());
    beatFor (beat);
    EXPECT_FALSE (osc::LinkState::isConnected());
}

//==============================================================================
TEST_F (LinkIntegrationWindowTest, ConcurrentWhileFramesTakeTheMetersNoMessageIsPostedAndAFallenLinksStayOut)
{
    goOnline (0);
    const auto streamed = levels (100, -3000);
    mixer.setMeterValues (4, streamed);

    std::vector<MeterValue> taken;
    const auto frame = [&]
    {
        return com.takeMeters ([&] (int bank, const MeterValue* values, int count)
        {
            if (bank == 4)
                taken.assign (values, values + count);
        });
    };

    // Display frames take the stream's latest values; the views hear of none otherwise.
    com.setMetersTakenAtFrames (true);
    sub.subscribeMeterBank (4);
    ASSERT_TRUE (pumpUntil ([&] { frame(); return ! taken.empty(); }));
    EXPECT_EQ (taken, streamed);
    syncWithMixer();
    ASSERT_TRUE (gui.catchUp());
    EXPECT_FALSE (gui.has ([] (const auto& e) { return e.kind == changeMeter; }));

    // Once the frames stop, what waits and what follows reach the views as messages.
    com.setMetersTakenAtFrames (false);
    ASSERT_TRUE (pumpUntil ([&] { return gui.has ([] (const auto& e) { return isMeterPost (e, 4); }); }));
    EXPECT_EQ (bankValues (4), streamed);

    // Packets that came before the link went down reach neither a frame nor the views. Once the
    // frames take the meters, no packet asks for a message; one asked for before has been posted
    // by the time the receive thread reads the marker, and is handled before the GUI catches up.
    // The packet sent then waits in the inbox for a frame when the link goes down.
    com.setMetersTakenAtFrames (true);
    syncWithMixer();
    ASSERT_TRUE (gui.catchUp());
    ASSERT_TRUE (mixer.sendMeterBlob (4));
    syncWithMixer();
    com.disconnect();
    taken.clear();
    gui.entries.clear();

    EXPECT_FALSE (frame());
    com.setMetersTakenAtFrames (false);
    ASSERT_TRUE (gui.catchUp());
    EXPECT_TRUE (taken.empty());
    EXPECT_FALSE (gui.has ([] (const auto& e) { return isMeterPost (e, 4); }));
    EXPECT_EQ (bankValues (4), std::vector<MeterValue> ((size_t) MeterBankSizes[4], 0));
}

//==============================================================================
TEST_F (LinkIntegrationWindowTest, ConcurrentMeterPacketsKeepTheLinkWhileNoFrameTakesThem)
{
    // The message thread is busy: no display frame takes the meters for twelve seconds of the
    // subscription thread's clock. The mixer's packets keep arriving, so the link stays; once
    // they stop, ten seconds of silence lose it.
    goOnline (0);
    com.setMetersTakenAtFrames (true);

    for (int second = 0; second < 12; ++second)
    {
        ASSERT_TRUE (mixer.sendShortMeterBlob (4));
        syncWithMixer();
        beatFor (1000);
        ASSERT_TRUE (osc::LinkState::isConnected()) << "after " << second + 1 << " s";
    }

    EXPECT_TRUE (dialogs.getAsked().empty());
    beatFor (10000 + beat);
    EXPECT_FALSE (osc::LinkState::isConnected());
}

//==============================================================================
TEST_F (LinkIntegrationWindowTest, ConcurrentLostLinkDisconnectsAndAsks)
{
    // "Try reconnect" starts a new search and leaves a running transfer alone (with the link
    // down it ends by itself); "Cancel" stops it.
    const struct { int answer; bool transferStillRuns; } cases[] = {
        { 0, true },
        { 1, false },
    };

    struct AskedIn { bool connected; int status, connect, sync; };
    std::vector<AskedIn> askedIn;
    dialogs.onAsk = [&] (const DialogRequest&)
    {
        askedIn.push_back ({ osc::LinkState::isConnected(), network().status->getIndex(),
                             network().connect->getIndex(), network().sync->getIndex() });
    };

    mixer.setMeterInterval (1000000);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        goOnline (1);
        askedIn.clear();
        dialogs.script ({ c.answer });
        mixer.clearReceived();
        flushes = 0;

        // The last sign of life: the one blob a new subscription brings at once.
        const auto levels9 = levels (4, -200);
        mixer.setMeterValues (9, levels9);
        gui.entries.clear();
        sub.subscribeMeterBank (9);
        ASSERT_TRUE (pumpUntil ([&] { return gui.has ([] (const auto& e) { return isMeterPost (e, 9); }); }));
        sub.unsubscribeMeterBank (9);
        ASSERT_EQ (bankValues (9), levels9);
        beatFor (beat);     // the beat that notes it

        com.startThread();
        takeQueued();
        queued.clear();

        beatFor (10000);
        EXPECT_TRUE (dialogs.getShown().empty());
        beatFor (beat);

        const auto asked = dialogs.getAsked();
        ASSERT_EQ (asked.size(), 1u);
        EXPECT_EQ (asked[0].title, "       Lost connection!");

        // The real disconnect ran before the question.
        ASSERT_EQ (askedIn.size(), 1u);
        EXPECT_FALSE (askedIn[0].connected);
        EXPECT_EQ (askedIn[0].status, connectionDisconnected);
        EXPECT_EQ (askedIn[0].connect, 0);
        EXPECT_EQ (askedIn[0].sync, 0);

        EXPECT_EQ (network().status->getIndex(), connectionSearching);
        EXPECT_EQ (com.isThreadRunning(), c.transferStillRuns);

        EXPECT_TRUE (mixer.waitUntil ([] (const auto& all)
        {
            return std::any_of (all.begin(), all.end(), [] (const FakeMixer::Datagram& d)
            {
                return d.bytes == FakeMixer::buildMessage ("/unsubscribe", {});
            });
        }, 5000));

        EXPECT_TRUE (std::all_of (std::begin (MeterBank), std::end (MeterBank), [] (MeterValue v) { return v == 0; }));
        takeQueued();
        std::vector<int> cleared;

        for (const auto& q : queued)
            if (q.entry.kind == changeMeter && isMeterPost (q.entry, q.entry.index))
                cleared.push_back (q.entry.index);

        EXPECT_EQ (cleared, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));

        com.stopThread (2000);
        sub.resetReceiveTime();
    }
}

//==============================================================================
TEST_F (LinkIntegrationWindowTest, BackgroundPollResendsGivesUpAndMovesOnWhenAnswered)
{
    const auto& paths = FullTransferPaths();
    mixer.dropAddress (paths[0]);
    mixer.setValues (paths[1], { 0, 1, 0 });
    goOnline (1);

    // The first beat asks, the next resends; then every 20th beat until the count passes 100.
    beatFor (103 * beat);
    flushToMixer();

    EXPECT_EQ (mixer.countReceived (paths[0]), 7);
    EXPECT_EQ (mixer.countReceived (paths[1]), 0);
    EXPECT_FALSE (isPending());

    beatFor (beat);
    ASSERT_TRUE (mixer.waitForCount (paths[1], 1, 5000));
    ASSERT_TRUE (pumpUntil ([&] { return ! isPending(); }));

    // Answered: the next beat asks for the next node instead of resending.
    beatFor (beat);
    flushToMixer();

    EXPECT_EQ (mixer.countReceived (paths[1]), 1);
    EXPECT_EQ (mixer.countReceived (paths[2]), 1);
}

TEST_F (LinkIntegrationWindowTest, ConcurrentPollIsIdleWhileTheTransferRunsWithoutSyncOrOffline)
{
    // A request made while connected (the transfer's, or the scene loader's) is pending: an idle
    // poll neither resends nor replaces it, and takes it up on the first beat after.
    enum class Idle { transferRuns, syncOff, offline };
    const auto hold = [this] (Idle why, bool on)
    {
        switch (why)
        {
            case Idle::transferRuns: on ? (void) com.startThread() : (void) com.stopThread (2000); break;
            case Idle::syncOff:      network().sync->setIndex (on ? 0 : 1); break;
            case Idle::offline:      osc::LinkState::connected = ! on; break;
        }
    };

    mixer.dropAddress ("/-prefs/name");

    for (const auto why : { Idle::transferRuns, Idle::syncOff, Idle::offline })
    {
        SCOPED_TRACE ((int) why);
        mixer.clearReceived();
        flushes = 0;
        goOnline (1);
        com.sendQuery ("/-prefs/name");
        hold (why, true);

        beatFor (150 * beat);
        flushToMixer();

        EXPECT_EQ (mixer.countReceived ("/-prefs/name"), 1);
        EXPECT_EQ (mixer.countReceived (FullTransferPaths()[0]), 0);
        EXPECT_TRUE (isPending());

        hold (why, false);
        beatFor (beat);
        flushToMixer();

        EXPECT_EQ (mixer.countReceived ("/-prefs/name"), 2);

        // As a reply would.
        com.pendingRequest.pending = false;
        com.pendingRequest.resendCount = 0;
    }
}

//==============================================================================
TEST_F (LinkIntegrationWindowTest, KeepAliveDependsOnTheLink)
{
    const struct { bool connected; const char* sent; const char* notSent; } cases[] = {
        { true,  "/xremotenfb", "/xinfo" },
        { false, "/xinfo",      "/xremotenfb" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sent);
        osc::LinkState::connected = c.connected;
        network().status->setIndex (c.connected ? connectionConnected : connectionSearching);
        mixer.clearReceived();
        flushes = 0;
        sub.beginBeats();

        beatFor (2050);
        flushToMixer();

        EXPECT_EQ (addressesAtMixer(), (std::vector<std::string> { c.sent }));
        EXPECT_EQ (mixer.getReceived().front().bytes, FakeMixer::buildMessage (c.sent, {}));
        EXPECT_EQ (mixer.countReceived (c.notSent), 0);

        // Offline, the mixer's answer tells the editor that a mixer is there.
        if (! c.connected)
        {
            EXPECT_TRUE (pumpUntil ([] { return network().status->getIndex() == connectionDisconnected; }));
        }
    }
}

//==============================================================================
TEST_F (LinkIntegrationWindowTest, ConcurrentParameterChangesTravelThroughTheQueueThread)
{
    auto& sentOn = mixerParam ("ch/01/mix/on");
    auto& receivedOn = mixerParam ("ch/02/mix/on");
    goOnline (0);
    queue.startThread();

    // A local parameter never leaves the editor; a mixer parameter goes out with its value.
    localTree->chan->selidx->setIndex (localTree->chan->selidx->getIndex() == 3 ? 4 : 3);
    sentOn.setIndex (1);

    ASSERT_TRUE (mixer.waitForCount ("/ch/01/mix/on", 1, 5000));
    flushToMixer();
    EXPECT_EQ (addressesAtMixer(), (std::vector<std::string> { "/ch/01/mix/on" }));
    EXPECT_EQ (mixer.getValues ("/ch/01/mix/on"), (FakeMixer::Arguments { 1 }));

    // A value from the mixer lands in the tree and reaches the GUI as an editor change would,
    // but is not sent back.
    gui.entries.clear();
    mixer.sendMessage ("/ch/02/mix/on", { 1 });

    ASSERT_TRUE (pumpUntil ([&]
    {
        return gui.has ([&] (const auto& e) { return e.kind == changeLocal && e.data == &receivedOn; });
    }));
    EXPECT_EQ (receivedOn.getIndex(), 1);

    sentOn.setIndex (0);
    ASSERT_TRUE (mixer.waitForCount ("/ch/01/mix/on", 2, 5000));
    EXPECT_EQ (mixer.countReceived ("/ch/02/mix/on"), 0);
}
