// These tests open sockets: run them in a loopback-only network namespace.

#include "link/MeterBank.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"
#include "model/services/ScopedGlobal.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/LinkRig.h"
#include "tests/support/MessageCollector.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    void buildTreesOnce()
    {
        static const bool built = [] { createTrees(); return true; }();
        (void) built;
    }

    Csetnetwork& oscSubNetwork() { return *localTree->setup->network; }
    Clocalprefs& prefs()   { return *mixerTree->localPrefs; }

    /** One datagram the mixer got, stamped with the clock time of the beat that sent it. */
    struct Sent
    {
        uint64_t time = 0;
        std::string address;
        FakeMixer::Arguments arguments;
        std::vector<char> bytes;
    };

    /** The type-tag string of an OSC message: the second padded string. */
    std::string typeTags (const std::vector<char>& bytes)
    {
        const auto addressLength = std::string (bytes.data(), strnlen (bytes.data(), bytes.size())).size();
        const auto tagsAt = (addressLength / 4 + 1) * 4;

        if (tagsAt >= bytes.size())
            return {};

        return std::string (bytes.data() + tagsAt, strnlen (bytes.data() + tagsAt, bytes.size() - tagsAt));
    }

    bool isEntry (const ChangeEntry& e, uint8_t kind, uint8_t group, uint16_t index, const void* data)
    {
        return e.kind == kind && e.group == group && e.index == index && e.data == data;
    }

    /** The subscription thread with a stepped clock, aimed at a fake mixer that records what it
        gets. No link controller exists here: the beat then leaves the poll idle and hears of no
        meter packet (the lost-link watch is tested with one further down). The test's own markers
        travel on the same socket as the thread's sends, so each datagram can be told which beat
        sent it. */
    class OscSubTest : public ::testing::Test
    {
    protected:
        static constexpr uint64_t start = 1000000;
        static constexpr uint64_t beat = 50;

        void SetUp() override
        {
            buildTreesOnce();
            ASSERT_TRUE (mixer.startOnFreeAddress());

            connection.open (mixer.getAddress());
            ASSERT_TRUE (connection.isOpen());

            osc::LinkState::connected = false;
            oscSubNetwork().status->setIndex (connectionDisconnected);
            oscSubNetwork().sync->setIndex (0);
            prefs().autoconnect->setIndex (0);
            prefs().updrate[0]->setIndex (0);
            prefs().updrate[1]->setIndex (0);
            localTree->chan->selidx->setIndex (0);

            sub.beginBeats();
            mark();
            discardQueue();
        }

        void TearDown() override
        {
            osc::LinkState::connected = false;
        }

        /** Runs beats of 50 ms until ms have passed; onBeat sees the queue after each. */
        void beatFor (uint64_t ms, const std::function<void()>& onBeat = {})
        {
            for (uint64_t passed = 0; passed + beat <= ms; passed += beat)
            {
                now += beat;
                mark();
                sub.runBeat();

                if (onBeat)
                    onBeat();
            }
        }

        /** Waits until the mixer has received everything sent so far. */
        void settle()
        {
            const auto flush = FakeMixer::buildMessage ("/test/flush", {});
            connection.send (flush.data(), (int32_t) flush.size());
            EXPECT_TRUE (mixer.waitForCount ("/test/flush", ++flushes, 5000));
        }

        void mark()
        {
            const auto bytes = FakeMixer::buildMessage ("/test/beat", { (int32_t) (now - start) });
            connection.send (bytes.data(), (int32_t) bytes.size());

            // Loopback drops datagrams once the mixer's receive buffer is full; a long run of
            // beats would outpace a slow (sanitised) mixer thread, so each beat waits for it.
            EXPECT_TRUE (mixer.waitUntil ([&] (const auto& all) { return ! all.empty() && all.back().bytes == bytes; }, 5000));
        }

        /** Everything the mixer got so far but the markers, each with the time of its beat. */
        std::vector<Sent> sent()
        {
            settle();

            std::vector<Sent> result;
            uint64_t time = 0;

            for (const auto& d : mixer.getReceived())
            {
                Sent s { time, {}, {}, d.bytes };
                FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), s.address, s.arguments);

                if (s.address == "/test/beat")
                    time = (uint64_t) std::get<int32_t> (s.arguments.at (0));
                else if (s.address != "/test/flush")
                    result.push_back (std::move (s));
            }

            return result;
        }

        std::vector<Sent> sentTo (const std::string& address)
        {
            std::vector<Sent> result;

            for (auto& s : sent())
                if (s.address == address)
                    result.push_back (std::move (s));

            return result;
        }

        std::vector<ChangeEntry> takeQueue() { return takeEntries (queue); }

        void discardQueue() { takeQueue(); }

        std::atomic<uint64_t> now { start };
        CmessageQueue queue { nullptr };
        ScriptedDialogs dialogs;
        FakeMixer mixer;
        UdpConnection connection { nullptr };
        OscSub sub { nullptr, [this] { return now.load(); } };
        int flushes = 0;

        ScopedGlobal<UdpConnection> installedConnection { udpConnection, &connection };
        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        ScopedGlobal<OscSub> installedSubscriptions { oscSub, &sub };
    };
}

//==============================================================================
// Meter subscriptions

TEST_F (OscSubTest, RenewsFiveTimesThenSubscribesAfreshThenFourTimesPerCycle)
{
    osc::LinkState::connected = true;
    sub.subscribeMeterBank (1);
    beatFor (27000);

    std::string sequence;
    std::vector<uint64_t> times;

    for (const auto& s : sent())
    {
        if (s.address == "/batchsubscribe" || s.address == "/renew")
        {
            sequence += s.address == "/batchsubscribe" ? 'B' : 'R';
            times.push_back (s.time);

            if (s.address == "/renew")
            {
                EXPECT_EQ (s.arguments, (FakeMixer::Arguments { std::string ("meters/1") }));
            }
        }
    }

    EXPECT_EQ (sequence, "BRRRRRBRRRRBRR");

    for (size_t i = 1; i < times.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_GT (times[i] - times[i - 1], 2000u);
        EXPECT_LE (times[i] - times[i - 1], 2000u + beat);
    }
}

TEST_F (OscSubTest, BatchSubscribeCarriesBankChannelAndRate)
{
    struct Case { int bank; int meterRate; int analyserRate; int channel; int32_t expectedRate; };
    const Case cases[] = {
        { 1, 0, 1, 5,  1 },
        { 4, 0, 1, 5,  2 },     // the analyser bank follows the second rate
        { 6, 1, 0, 0,  2 },
        { 4, 1, 0, 31, 1 },
        { 0, 1, 1, 16, 2 },
        { 9, 0, 0, 2,  1 },
    };

    osc::LinkState::connected = true;

    for (const auto& c : cases)
    {
        prefs().updrate[0]->setIndex (c.meterRate);
        prefs().updrate[1]->setIndex (c.analyserRate);
        localTree->chan->selidx->setIndex (c.channel);
        sub.subscribeMeterBank (c.bank);
    }

    const auto got = sentTo ("/batchsubscribe");
    ASSERT_EQ (got.size(), std::size (cases));

    for (size_t i = 0; i < got.size(); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.bank);
        const auto bank = std::to_string (c.bank);

        EXPECT_EQ (typeTags (got[i].bytes), ",ssiii");
        EXPECT_EQ (got[i].arguments, (FakeMixer::Arguments { "meters/" + bank, "/meters/" + bank,
                                                             (int32_t) c.channel, (int32_t) c.channel, c.expectedRate }));
    }
}

TEST_F (OscSubTest, NothingIsSubscribedOfflineOrOutsideTheBanks)
{
    sub.subscribeMeterBank (1);
    sub.renewMeterBank (1);
    sub.unsubscribeMeterBank (1);

    osc::LinkState::connected = true;

    for (int bank : { -1, 10, 1000 })
    {
        sub.subscribeMeterBank (bank);
        sub.renewMeterBank (bank);
        sub.unsubscribeMeterBank (bank);
    }

    beatFor (5000);

    for (const auto& s : sent())
        EXPECT_TRUE (s.address == "/xremotenfb" || s.address == "/xinfo") << s.address;
}

TEST_F (OscSubTest, UnsubscribedAndStoppedBanksAreNeitherRenewedNorResubscribed)
{
    osc::LinkState::connected = true;

    for (int bank : { 1, 3, 6 })
        sub.subscribeMeterBank (bank);

    sub.unsubscribeMeterBank (6);
    beatFor (2100);

    EXPECT_EQ (sentTo ("/unsubscribe").at (0).arguments, (FakeMixer::Arguments { std::string ("meters/6") }));
    EXPECT_EQ (sentTo ("/renew").size(), 2u);

    sub.resubscribeActiveBanks();
    auto batches = sentTo ("/batchsubscribe");
    ASSERT_EQ (batches.size(), 5u);
    EXPECT_EQ (std::get<std::string> (batches[3].arguments.at (0)), "meters/1");
    EXPECT_EQ (std::get<std::string> (batches[4].arguments.at (0)), "meters/3");

    sub.stopAllMeterBanks();
    sub.resubscribeActiveBanks();
    beatFor (5000);

    EXPECT_EQ (sentTo ("/batchsubscribe").size(), 5u);
    EXPECT_EQ (sentTo ("/renew").size(), 2u);
}

//==============================================================================
// Ticks, keep-alive and status refresh

TEST_F (OscSubTest, EveryBeatPostsItsOwnTick)
{
    beatFor (2 * beat);

    int ticks = 0;

    for (const auto& e : takeQueue())
    {
        if (e.kind == changeTick)
        {
            EXPECT_TRUE (isEntry (e, changeTick, 3, 0, nullptr));
            ++ticks;
        }
    }

    EXPECT_EQ (ticks, 2);   // the second is not merged into the first
}

TEST_F (OscSubTest, NoTickWhileNoneIsWanted)
{
    const auto ticksIn = [this] (uint64_t ms)
    {
        beatFor (ms);
        int ticks = 0;

        for (const auto& e : takeQueue())
            ticks += e.kind == changeTick ? 1 : 0;

        return ticks;
    };

    sub.setTicksWanted (false);
    EXPECT_EQ (ticksIn (10 * beat), 0);
    sub.setTicksWanted (true);
    EXPECT_EQ (ticksIn (10 * beat), 10);
}

// Offline and without ticks the thread sleeps from one due keep-alive or status refresh to the
// next: beating only then, it sends and shows what beating every 50 ms did, each when due.
TEST_F (OscSubTest, OfflineWithoutTicksTheBeatsComeOnlyWhenSomethingIsDue)
{
    struct Case { ConnectionStatus status; std::vector<uint64_t> keepAlives, shownAt; };
    const Case cases[] = {
        { connectionSearching,    { 2001, 4002 }, { 2001, 4002 } },
        { connectionDisconnected, { 2001, 4002 }, { 3002, 5003 } },   // a keep-alive restarts the second
    };

    sub.setTicksWanted (false);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.status);
        oscSubNetwork().status->setIndex (c.status);
        sub.resetStatusRefreshStamp();
        mixer.clearReceived();
        flushes = 0;
        sub.beginBeats();
        discardQueue();
        const auto from = now.load();
        std::vector<uint64_t> shownAt;
        int beats = 0;

        for (auto next = sub.nextBeatTime(); next - from < 6000; next = sub.nextBeatTime())
        {
            ASSERT_GT (next, now.load());
            now = next;
            mark();
            sub.runBeat();
            ++beats;

            for (const auto& e : takeQueue())
            {
                EXPECT_NE (e.kind, changeTick);

                if (e.kind == changeLocal && e.data == oscSubNetwork().status)
                    shownAt.push_back (now - from);
            }
        }

        std::vector<uint64_t> keepAlives;

        for (const auto& s : sentTo ("/xinfo"))
            keepAlives.push_back (s.time - (from - start));

        EXPECT_EQ (keepAlives, c.keepAlives);
        EXPECT_EQ (shownAt, c.shownAt);
        EXPECT_LE (beats, 5);
    }

    // Connected, or with ticks wanted, the next beat is never more than one beat away.
    osc::LinkState::connected = true;
    EXPECT_LE (sub.nextBeatTime(), now + beat);
    osc::LinkState::connected = false;
    sub.setTicksWanted (true);
    EXPECT_LE (sub.nextBeatTime(), now + beat);
}

TEST_F (OscSubTest, KeepAliveEveryTwoSecondsAddressOnly)
{
    struct Case { bool connected; const char* address; };

    for (const auto& c : { Case { true, "/xremotenfb" }, Case { false, "/xinfo" } })
    {
        SCOPED_TRACE (c.address);
        osc::LinkState::connected = c.connected;
        mixer.clearReceived();
        flushes = 0;
        sub.beginBeats();
        const auto from = now - start;

        beatFor (6100);

        const auto got = sentTo (c.address);
        ASSERT_EQ (got.size(), 2u);
        EXPECT_EQ (got[0].time - from, 2050u);
        EXPECT_EQ (got[1].time - from, 4100u);
        EXPECT_EQ (got[0].bytes, FakeMixer::buildMessage (c.address, {}));
    }
}

TEST_F (OscSubTest, OfflineStatusIsShownAgain)
{
    // Searching: shown again at each keep-alive. A mixer has answered: shown again a second
    // later, and each second after. Connected: left alone.
    struct Case { ConnectionStatus status; std::vector<uint64_t> shownAt; };
    const Case cases[] = {
        { connectionSearching,    { 2050 } },
        { connectionDisconnected, { 3100 } },
        { connectionConnected,    {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.status);
        oscSubNetwork().status->setIndex (c.status);
        sub.resetStatusRefreshStamp();
        sub.beginBeats();
        discardQueue();
        const auto from = now.load();
        std::vector<uint64_t> shownAt;

        beatFor (3200, [&]
        {
            for (const auto& e : takeQueue())
                if (e.kind == changeLocal && e.data == oscSubNetwork().status)
                    shownAt.push_back (now - from);
        });

        EXPECT_EQ (shownAt, c.shownAt);
    }
}

//==============================================================================
// Lost link

namespace
{
    /** The lost-link watch on the path the program runs: the mixer's meter packets reach the link
        controller's receive thread, and the beat, on a stepped clock, hears of them from there.
        The rig's link and queue with a subscription object of the test's own, whose clock a test
        may watch. */
    class OscSubLostLinkTest : public ::testing::Test
    {
    protected:
        static constexpr uint64_t beat = 50;

        void SetUp() override
        {
            oscSub = &sub;
            ASSERT_TRUE (rig.mixer.startOnFreeAddress());
            rig.com->setMixerAddress (rig.mixer.getAddress().toRawUTF8());
            rig.mixer.setClient ("127.0.0.1", udpConnection->getLocalPort());
            sub.beginBeats();
        }

        void TearDown() override
        {
            sub.stopThread (5000);
            oscSub = &rig.sub;
        }

        void goOnline()
        {
            osc::LinkState::connected = true;
            oscSubNetwork().status->setIndex (connectionConnected);
            oscSubNetwork().sync->setIndex (1);
        }

        /** The mixer sends one meter packet; back once the receive thread has taken it: a
            message the mixer sends after it has reached the queue. */
        void meterPacketComes()
        {
            ASSERT_TRUE (rig.mixer.sendMeterBlob (4));
            ASSERT_TRUE (rig.mixer.sendMessage ("/test/marker", {}));
            bool queued = false;
            ASSERT_TRUE (pumpUntil ([&] { return queued = queued || markerQueued(); }));
        }

        /** Empties the queue (freeing the datagrams' copies); whether the marker was among them. */
        bool markerQueued()
        {
            bool found = false;
            ChangeEntry e;

            while (rig.queue.pop (e))
            {
                if (e.kind == changeDatagram)
                {
                    const std::unique_ptr<char[]> datagram (static_cast<char*> (e.data));
                    found = found || std::strcmp (datagram.get(), "/test/marker") == 0;
                }
            }

            return found;
        }

        void beatFor (uint64_t ms)
        {
            for (uint64_t passed = 0; passed + beat <= ms; passed += beat)
            {
                now += beat;
                sub.runBeat();
            }
        }

        uint64_t readClock()
        {
            if (onClockRead)
                onClockRead();

            return now.load();
        }

        LinkRig rig;
        std::atomic<uint64_t> now { 2000000 };
        std::function<void()> onClockRead;      // set only while no other thread beats
        OscSub sub { nullptr, [this] { return readClock(); } };
    };
}

TEST_F (OscSubLostLinkTest, NeverLostBeforeTheFirstMeterPacket)
{
    goOnline();
    beatFor (30000);

    EXPECT_TRUE (rig.dialogs.getShown().empty());
    EXPECT_TRUE (osc::LinkState::isConnected());
}

TEST_F (OscSubLostLinkTest, TenSecondsAfterTheLastMeterPacketTheLinkGoesDownAndTheUserIsAsked)
{
    // Whatever the answer, the link is down and a new search begins; whether the transfer goes
    // on is the link's concern.
    for (const int answer : { 0, 1, -1 })
    {
        SCOPED_TRACE (answer);
        goOnline();
        rig.dialogs.script ({ answer });

        meterPacketComes();
        beatFor (beat);         // the beat that notes it
        beatFor (10000);
        EXPECT_TRUE (rig.dialogs.getShown().empty());
        EXPECT_TRUE (osc::LinkState::isConnected());

        beatFor (beat);
        const auto shown = rig.dialogs.getShown();
        ASSERT_EQ (shown.size(), 1u);

        const auto& question = shown.back();
        EXPECT_TRUE (question.asked);
        EXPECT_TRUE (question.abortable);
        EXPECT_EQ (question.request.title, "       Lost connection!");
        EXPECT_EQ (question.request.text, "         Try to reconnect?");
        EXPECT_EQ (question.request.buttons, juce::StringArray ({ "Try reconnect", "Cancel" }));

        EXPECT_FALSE (osc::LinkState::isConnected());
        EXPECT_EQ (oscSubNetwork().status->getIndex(), connectionSearching);
        EXPECT_EQ (oscSubNetwork().sync->getIndex(), 0);
    }
}

TEST_F (OscSubLostLinkTest, WithAutoReconnectTheLossIsOnlyToldAndOfflineSilenceIsNoFurtherLoss)
{
    goOnline();
    prefs().autoconnect->setIndex (1);

    meterPacketComes();
    beatFor (beat);
    beatFor (10050);

    const auto shown = rig.dialogs.getShown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_FALSE (shown[0].asked);
    EXPECT_EQ (shown[0].request.title, "    Lost connection!");
    EXPECT_EQ (shown[0].request.text, "Auto reconnect is active.");
    EXPECT_FALSE (osc::LinkState::isConnected());
    EXPECT_EQ (oscSubNetwork().status->getIndex(), connectionSearching);
    EXPECT_EQ (oscSubNetwork().sync->getIndex(), 0);

    // The notice keeps the time of the loss; while no mixer is connected, silence loses nothing.
    beatFor (25000);
    EXPECT_EQ (rig.dialogs.getShown().size(), 1u);
}

// The link goes down on another thread just as the beat, having found it up, notes a meter
// packet. The note must not outlive the disconnect: the next link, which no packet has reached
// yet, would be lost ten seconds after the old one's last.
TEST_F (OscSubLostLinkTest, ConcurrentDisconnectAsTheBeatNotesAPacketLeavesNothingForTheNextLink)
{
    goOnline();
    meterPacketComes();

    // The beat reads the clock once as it begins and once more as it notes the packet. There
    // the link goes down: the disconnect has marked it down when the beat goes on, and is given
    // a moment to finish, which it does unless the clearing of the receive time waits for the
    // note.
    int reads = 0;
    std::future<void> goingDown;
    onClockRead = [&]
    {
        if (++reads != 2)
            return;

        goingDown = std::async (std::launch::async, [this] { rig.com->disconnect(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);

        while (osc::LinkState::isConnected() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();

        EXPECT_FALSE (osc::LinkState::isConnected());
        goingDown.wait_for (std::chrono::milliseconds (200));
    };

    now += beat;
    sub.runBeat();
    onClockRead = {};
    ASSERT_TRUE (goingDown.valid()) << "the beat noted no packet";
    goingDown.get();

    // The next link: no packet comes, and the link stays.
    goOnline();
    beatFor (30000);
    EXPECT_TRUE (rig.dialogs.getShown().empty());
    EXPECT_TRUE (osc::LinkState::isConnected());
}

TEST_F (OscSubLostLinkTest, ConcurrentStopWhileTheLostLinkQuestionIsOpen)
{
    rig.dialogs.holdQuestions = true;
    goOnline();
    meterPacketComes();
    beatFor (beat);
    now += 20000;

    sub.startThread();
    ASSERT_TRUE (rig.dialogs.questionOpened.wait (10000));
    ASSERT_EQ (rig.dialogs.getShown().size(), 1u);
    EXPECT_TRUE (rig.dialogs.getShown()[0].abortable);

    EXPECT_TRUE (sub.stopThread (5000));    // false would mean the thread had to be killed
    EXPECT_EQ (rig.dialogs.getShown().size(), 1u);
}

//==============================================================================
// Background poll

TEST (OscSubPoll, ResendsAtCountsZeroToHundredByTwentyThenDrops)
{
    osc::PendingRequest request;
    request.pending = true;
    std::vector<int32_t> resentAt;
    PollStep step = PollStep::wait;

    for (int beat = 0; beat < 200 && step != PollStep::drop; ++beat)
    {
        const auto count = request.resendCount.load();
        step = advancePoll (request);

        if (step == PollStep::resend)
        {
            resentAt.push_back (count);
        }
        else if (step == PollStep::drop)
        {
            EXPECT_EQ (count, 101);
        }
    }

    EXPECT_EQ (step, PollStep::drop);
    EXPECT_EQ (resentAt, (std::vector<int32_t> { 0, 20, 40, 60, 80, 100 }));
    EXPECT_FALSE (request.pending);
    EXPECT_EQ (request.resendCount, 0);
}

TEST (OscSubPoll, AsksForTheNextNodeOnlyWhenNothingIsPending)
{
    osc::PendingRequest request;
    request.resendCount = 57;   // left from an answered request

    EXPECT_EQ (advancePoll (request), PollStep::askNext);
    EXPECT_EQ (request.resendCount, 0);

    request.pending = true;
    EXPECT_EQ (advancePoll (request), PollStep::resend);
    EXPECT_EQ (advancePoll (request), PollStep::wait);
}

//==============================================================================
// Meter values and immediate sends

TEST_F (OscSubTest, MeterBanksTakeOnlyTheirOwnSize)
{
    struct Receiver : juce::MessageListener
    {
        void handleMessage (const juce::Message& m) override
        {
            if (auto* my = dynamic_cast<const MyMessage*> (&m))
                entries.push_back (my->entry);
        }

        std::vector<ChangeEntry> entries;
    };

    Receiver receiver;
    OscSub withTarget (&receiver, [this] { return now.load(); });
    std::vector<MeterValue> values (100, (MeterValue) -7);

    struct Case { int bank; int count; bool taken; };
    const Case cases[] = {
        { 1, 39, false }, { 1, 40, true }, { 1, 41, false }, { 10, 4, false },
        { -1, 8, false }, { 4, 100, true }, { 9, 3, false }, { 9, 4, true },
    };

    std::fill (std::begin (MeterBank), std::end (MeterBank), MeterValue (0));

    for (const auto& c : cases)
        withTarget.postMeterBank (c.bank, values.data(), c.count);

    // Messages arrive in order: once the last bank is in, every earlier post has been seen.
    ASSERT_TRUE (pumpUntil ([&] { return ! receiver.entries.empty() && receiver.entries.back().index == 9; }));

    std::vector<uint16_t> posted;

    for (const auto& e : receiver.entries)
    {
        EXPECT_TRUE (isEntry (e, changeMeter, 1, e.index, meterBankValues (e.index)));
        posted.push_back (e.index);
    }

    EXPECT_EQ (posted, (std::vector<uint16_t> { 1, 4, 9 }));
    EXPECT_EQ (MeterBank[100], -7);
    EXPECT_EQ (MeterBank[139], -7);
    EXPECT_EQ (MeterBank[140], 0);     // bank 1 ends at its 40 values
    EXPECT_EQ (MeterBank[0], 0);

    withTarget.clearMeterBanks();

    for (auto v : MeterBank)
        ASSERT_EQ (v, 0);

    std::vector<uint16_t> cleared;

    for (const auto& e : takeQueue())
        if (e.kind == changeMeter && isEntry (e, changeMeter, 1, e.index, meterBankValues (e.index)))
            cleared.push_back (e.index);

    EXPECT_EQ (cleared, (std::vector<uint16_t> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

TEST_F (OscSubTest, SendParamNowOnlyWhileConnected)
{
    auto* fader = dynamic_cast<Cparam*> (mixerTree->find ("ch/01/mix/fader"));
    ASSERT_NE (fader, nullptr);
    char expected[maxDatagramSize];
    const auto length = fader->buildOscMessage (expected, (int32_t) sizeof (expected));
    ASSERT_GT (length, 0);

    sendParamNow (*fader);
    EXPECT_TRUE (sentTo ("/ch/01/mix/fader").empty());

    osc::LinkState::connected = true;
    sendParamNow (*fader);

    const auto got = sentTo ("/ch/01/mix/fader");
    ASSERT_EQ (got.size(), 1u);
    EXPECT_EQ (got[0].bytes, std::vector<char> (expected, expected + length));
}

//==============================================================================
// The thread itself

TEST_F (OscSubTest, ConcurrentRealThreadTicksRenewsAndKeepsAlive)
{
    OscSub live (nullptr);

    {
        ScopedGlobal<OscSub> installedLive { oscSub, &live };
        osc::LinkState::connected = true;
        live.subscribeMeterBank (1);
        live.startThread();

        EXPECT_TRUE (mixer.waitForCount ("/renew", 1, 10000));
        EXPECT_TRUE (mixer.waitForCount ("/xremotenfb", 1, 10000));
        EXPECT_TRUE (live.stopThread (5000));
    }

    int ticks = 0;

    for (const auto& e : takeQueue())
        ticks += e.kind == changeTick ? 1 : 0;

    EXPECT_GT (ticks, 0);
}
