// The full state transfer against the fake mixer, end to end: connect, the transfer thread, the
// dispatcher (the connected mixer's messages taken on the connection's receive thread) and the
// queue thread applying the replies. These tests open sockets: run them in a loopback-only
// network namespace.

#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/TransferPaths.h"
#include "link/UdpConnection.h"
#include "model/local/LocalTree.h"
#include "model/services/ScopedGlobal.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MessageCollector.h"
#include "tests/support/MixerStates.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>
#include <osc/OscOutboundPacketStream.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace
{
    using FullTransferArgs = FakeMixer::Arguments;

    constexpr int transferTimeoutMs = 120000;   // a sanitized build needs far less; a hang must still end

    /** What the editor would send for a path: the node's (or parameter's) values message. */
    FullTransferArgs editorValues (const std::string& path)
    {
        auto* node = mixerTree->find (path.c_str() + 1);

        if (node == nullptr)
            return {};

        char buffer[maxDatagramSize];
        int size = 0;

        if (auto* p = node->asParam())
        {
            size = p->buildOscMessage (buffer, (int32_t) sizeof (buffer));
        }
        else
        {
            osc::OutboundPacketStream stream (buffer, sizeof (buffer));
            size = node->buildOscMessage (stream);
        }

        std::string address;
        FullTransferArgs arguments;
        FakeMixer::parseMessage (buffer, size, address, arguments);
        return arguments;
    }

    std::vector<std::string> firstOf (const std::vector<std::string>& paths, size_t count)
    {
        return { paths.begin(), paths.begin() + (std::ptrdiff_t) std::min (count, paths.size()) };
    }

    /** Whether a datagram asks for its address: no arguments. */
    bool isQuery (const FakeMixer::Datagram& d)
    {
        std::string address;
        FullTransferArgs arguments;
        return FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), address, arguments) && arguments.empty();
    }

    /** The requests of a transfer without loss that did not reach the mixer as often as they
        should, each with its count, in the order first received: every query goes out twice
        at once, so a third copy is a resend and a lone copy a query that waited for its resend;
        a node's values go out once and again 5 ms later unless the mixer's echo came first, and
        never a third time. While the transfer runs, the newest query may still wait for its
        second copy. */
    std::vector<std::string> requestsNotSentAsOften (const std::vector<FakeMixer::Datagram>& received,
                                                     const std::vector<std::string>& requests,
                                                     bool queries, bool running)
    {
        const std::set<std::string> asked (requests.begin(), requests.end());
        std::map<std::string, int> copies;
        std::vector<std::string> order;

        for (const auto& d : received)
            if (asked.count (d.address) != 0 && isQuery (d) == queries && copies[d.address]++ == 0)
                order.push_back (d.address);

        std::vector<std::string> faults;

        for (const auto& address : order)
        {
            const auto count = copies[address];
            const bool mayWait = running && address == order.back();

            if (count > 2 || (queries && count < 2 && ! mayWait))
                faults.push_back (address + " x" + std::to_string (count));
        }

        return faults;
    }

    struct LinkSetup
    {
        const char* model = "Kite";
        int sync = 1;
        int syncDirection = 0;
        int usbCount = 0;
    };

    class FullTransferConcurrentWindowTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            if (mixerTree == nullptr)
                createTrees();
        }

        void TearDown() override
        {
            if (com != nullptr)
            {
                com->stopThread (10000);
                com->disconnect();
                installedLink.reset();
                com.reset();
            }

            queue.stopThread (2000);
            osc::LinkState::connected = false;
            mixer.stop();
        }

        /** Seeds the fake mixer with a whole state of its own, starts it and the queue, and
            points the link at it; nothing is connected yet. */
        void prepare (const LinkSetup& setup)
        {
            static uint32_t salt = 1;
            auto state = mixerstates::makeMixerState (salt++);
            state->stat->usbCount->setIndexFromMixer (setup.usbCount);
            mixer.seedFromTree (*state);
            mixer.clearFaults();
            mixer.clearReceived();
            ASSERT_TRUE (mixer.startOnFreeAddress());

            queue.setMixerRoot (mixerTree);
            queue.setHooks ({ [] (const char* bytes, int size) { udpConnection->send (bytes, size); }, {}, {} });
            queue.startThread();

            com = std::make_unique<osc::OscCom> (nullptr);
            installedLink.emplace (oscCom, com.get());
            com->setShowsProgressWindow (false);

            // The editor's own values differ from the mixer's, so a value that never travels shows.
            mixerstates::fillDistinctValues (*mixerTree, salt++);
            mixerTree->stat->usbCount->setIndex (0);

            auto& network = *localTree->setup->network;
            network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
            network.xmodel->parseText (setup.model);
            network.sync->setIndex (setup.sync);

            // Asked nothing: autosync makes the step, autoconnect keeps the sync that was set.
            auto& prefs = *mixerTree->localPrefs;
            prefs.autosync->setIndex (setup.sync);
            prefs.autoconnect->setIndex (1);
            prefs.syncdir->setIndex (setup.syncDirection);
            localTree->autoconnsync->setIndex (0);
            localTree->mixersnapshot->setIndex (0);

            // Handled while not connected, so none of these changes reaches the mixer.
            ASSERT_TRUE (queue.waitUntilApplied (10000));
        }

        void startTransfer()
        {
            com->connect();
            ASSERT_TRUE (osc::LinkState::isConnected());
        }

        /** Runs the message loop (the dispatcher) until the transfer thread has ended, then
            until the queue has applied every reply. */
        bool finishTransfer()
        {
            if (! pumpUntil ([this] { return ! com->isThreadRunning(); }, transferTimeoutMs))
                return false;

            return queue.waitUntilApplied (10000);
        }

        bool pumpUntilReceived (const std::string& address, int count)
        {
            return pumpUntil ([&] { return mixer.countReceived (address) >= count; }, 20000);
        }

        /** Runs the transfer to its end, as finishTransfer does, unless a request goes out more
            or less often than a transfer without loss sends it: such a fault stops the transfer
            at once rather than after the resends it brings. Returns the faults. */
        std::vector<std::string> finishTransferCounting (const std::vector<std::string>& requests, bool queries)
        {
            std::vector<std::string> faults;
            EXPECT_TRUE (pumpUntil ([&]
            {
                const bool running = com->isThreadRunning();
                faults = requestsNotSentAsOften (mixer.getReceived(), requests, queries, running);
                return ! running || ! faults.empty();
            }, transferTimeoutMs));

            com->stopThread (10000);
            EXPECT_TRUE (queue.waitUntilApplied (10000));
            return faults;
        }

        /** Paths whose values differ between the editor and the fake mixer. */
        std::vector<std::string> differing (const std::vector<std::string>& paths) const
        {
            std::vector<std::string> result;

            for (const auto& p : paths)
                if (editorValues (p) != mixer.getValues (p) || mixer.getValues (p).empty())
                    result.push_back (p);

            return result;
        }

        int distinctRequests (const std::vector<std::string>& paths) const
        {
            return (int) std::count_if (paths.begin(), paths.end(),
                                        [this] (const std::string& p) { return mixer.countReceived (p) > 0; });
        }

        FakeMixer mixer;
        CmessageQueue queue { nullptr };
        OscSub subs { nullptr };
        std::unique_ptr<osc::OscCom> com;

        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        ScopedGlobal<OscSub> installedSubscriptions { oscSub, &subs };
        std::optional<ScopedGlobal<osc::OscCom>> installedLink;
    };

    const std::vector<std::string> noPaths;
}

//==============================================================================
TEST_F (FullTransferConcurrentWindowTest, MixerToEditorCopiesTheWholeStateForEachModelClass)
{
    struct Case { const char* model; int usbCount; };

    for (const auto& c : { Case { "Kite", 0 }, Case { "Finch", 3 } })
    {
        SCOPED_TRACE (c.model);
        prepare ({ c.model, 1, 0, c.usbCount });
        startTransfer();

        const auto status = firstOf (MixerStatusPaths(), (size_t) mixerStatusPathCount (currentModelClass));
        const auto usb = firstOf (UsbEntryPaths(), (size_t) c.usbCount);
        auto queries = status;
        queries.insert (queries.end(), FullTransferPaths().begin(), FullTransferPaths().end());
        queries.insert (queries.end(), usb.begin(), usb.end());

        // On loopback nothing is lost: each query goes out as its two copies, never again.
        EXPECT_EQ (finishTransferCounting (queries, true), noPaths);
        EXPECT_FALSE (com->isThreadRunning());

        EXPECT_EQ (differing (status), noPaths);
        EXPECT_EQ (differing (FullTransferPaths()), noPaths);
        EXPECT_EQ (differing (usb), noPaths);
        EXPECT_FALSE (com->pendingRequest.pending);

        TearDown();
    }
}

// The replies reach the queue and wake the transfer without passing the message thread, so a
// message thread that is busy (here: never running its loop) holds no transfer up. Both
// directions run to their end, each node asked for (or sent) only after the one before it.
TEST_F (FullTransferConcurrentWindowTest, RunsToItsEndWhileTheMessageThreadIsBusy)
{
    for (const int direction : { 0, 1 })
    {
        SCOPED_TRACE (direction == 0 ? "mixer to editor" : "editor to mixer");
        prepare ({ "Kite", 1, direction, 0 });
        startTransfer();

        ASSERT_TRUE (com->waitForThreadToExit (transferTimeoutMs));
        ASSERT_TRUE (queue.waitUntilApplied (10000));
        EXPECT_EQ (differing (FullTransferPaths()), noPaths);
        EXPECT_FALSE (com->pendingRequest.pending);

        std::vector<std::string> order;

        for (const auto& d : mixer.getReceived())
            if (std::find (FullTransferPaths().begin(), FullTransferPaths().end(), d.address) != FullTransferPaths().end()
                && (order.empty() || order.back() != d.address))
                order.push_back (d.address);

        EXPECT_EQ (order, FullTransferPaths());
        TearDown();
    }
}

TEST_F (FullTransferConcurrentWindowTest, EditorToMixerLeavesTheMixerHoldingTheEditorsValues)
{
    prepare ({ "Kite", 1, 1, 0 });
    startTransfer();

    // On loopback nothing is lost: no node's values go out a third time.
    EXPECT_EQ (finishTransferCounting (FullTransferPaths(), false), noPaths);
    EXPECT_FALSE (com->isThreadRunning());

    EXPECT_EQ (differing (FullTransferPaths()), noPaths);
    EXPECT_FALSE (com->transferRunning);

    // Each node's values went out as one message of the node's own address.
    EXPECT_GE (mixer.countReceived ("/ch/16/automix"), 1);
}

TEST_F (FullTransferConcurrentWindowTest, AnUnansweredRequestIsResentUntilItsReplyComes)
{
    const std::string lost = "/ch/03/eq/2";
    prepare ({ "Kite", 1, 0, 0 });
    mixer.dropAddress (lost);
    startTransfer();

    ASSERT_TRUE (pumpUntilReceived (lost, 4));
    mixer.clearFaults();
    ASSERT_TRUE (finishTransfer());
    EXPECT_EQ (differing (FullTransferPaths()), noPaths);

    // Two copies at once, then one more each time 500 ms pass without a reply.
    std::vector<double> arrivals;

    for (const auto& d : mixer.getReceived())
        if (d.address == lost)
            arrivals.push_back (d.timeMs);

    ASSERT_GE (arrivals.size(), 4u);
    EXPECT_LT (arrivals[1] - arrivals[0], 250.0);

    for (size_t i = 2; i < 4; ++i)
        EXPECT_GE (arrivals[i] - arrivals[i - 1], 450.0) << "copy " << i + 1;

    // The request before it was answered at once: no resend beyond the immediate copy.
    EXPECT_LE (mixer.countReceived ("/ch/03/eq/1"), 2);
}

TEST_F (FullTransferConcurrentWindowTest, CancelEndsTheListAndStillRunsTheClosingSteps)
{
    const std::string lost = "/ch/02/config";
    prepare ({ "Finch", 1, 0, 4 });
    mixer.dropAddress (lost);
    localTree->rta->source->setIndex (-1);
    startTransfer();

    ASSERT_TRUE (pumpUntilReceived (lost, 2));

    // A Cancel comes long after the status step's replies are in the tree; under load the queue
    // may still be applying them here, and the closing steps read them ("/-stat/usb" is the
    // last of them, so the rest are in before it).
    ASSERT_TRUE (pumpUntil ([] { return mixerTree->stat->usbCount->getIndex() == 4; }, 10000));
    com->stopThread (10000);
    EXPECT_FALSE (com->isThreadRunning());
    ASSERT_TRUE (queue.waitUntilApplied (10000));

    EXPECT_EQ (mixer.countReceived ("/ch/02/preamp"), 0);
    EXPECT_FALSE (com->pendingRequest.pending);

    ASSERT_TRUE (mixer.waitForCount ("/-action/setclock", 1, 5000));
    ASSERT_TRUE (mixer.waitForCount ("/batchsubscribe", 2, 5000));

    // The mixer records a datagram before it acts on it, and acts on them in order: once a
    // marker sent after the transfer's last datagram is recorded, every one of them has acted.
    const auto marker = FakeMixer::buildMessage ("/test/flush", {});
    ASSERT_TRUE (udpConnection->send (marker.data(), (int32_t) marker.size()));
    ASSERT_TRUE (mixer.waitForCount ("/test/flush", 1, 5000));

    EXPECT_TRUE (mixer.isSubscribed (1));
    EXPECT_TRUE (mixer.isSubscribed (6));

    // The USB list still makes its first request, without waiting for it or sending it again.
    EXPECT_EQ (distinctRequests (UsbEntryPaths()), 1);
    EXPECT_EQ (mixer.countReceived (UsbEntryPaths().front()), 1);

    const auto clock = mixer.getValues ("/-action/setclock");
    ASSERT_EQ (clock.size(), 1u);
    ASSERT_TRUE (std::holds_alternative<std::string> (clock[0]));
    const auto& digits = std::get<std::string> (clock[0]);
    EXPECT_EQ (digits.size(), 14u);
    EXPECT_TRUE (std::all_of (digits.begin(), digits.end(), [] (char ch) { return ch >= '0' && ch <= '9'; }));

    EXPECT_EQ (localTree->rta->source->getIndex(), mixerTree->stat->rta->source->getIndex() + 1);
    EXPECT_EQ (localTree->rta->pos->getIndex(), mixerTree->stat->rta->pos->getIndex());
}

TEST_F (FullTransferConcurrentWindowTest, StatusAndUsbRequestsFollowTheModelClass)
{
    struct Case { const char* model; int usbCount; int statusRequests; int usbRequests; };

    const Case cases[] = {
        { "Kite",  5, 79, 0 },     // class 1: no tape, USB or "/-stat"; no USB step
        { "Lark",  5, 82, 5 },     // class 2: the count the status step brought
        { "Finch", 0, 82, 0 },     // class 3 with nothing on the stick
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.model);
        prepare ({ c.model, 0, 0, c.usbCount });
        startTransfer();
        ASSERT_TRUE (finishTransfer());

        EXPECT_EQ (distinctRequests (MixerStatusPaths()), c.statusRequests);
        EXPECT_EQ (distinctRequests (firstOf (MixerStatusPaths(), (size_t) c.statusRequests)), c.statusRequests);
        EXPECT_EQ (distinctRequests (UsbEntryPaths()), c.usbRequests);
        EXPECT_EQ (distinctRequests (FullTransferPaths()), 0);   // sync 0: no node step

        TearDown();
    }
}
