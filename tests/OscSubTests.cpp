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
#include "tests/support/MessageCollector.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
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
        gets. No link controller exists here (it brings a progress window, which needs a desktop):
        the beat then leaves the poll idle and a lost link is only asked about. The test's own markers travel on the same socket as the thread's sends, so each
        datagram can be told which beat sent it. */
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

TEST_F (OscSubTest, NeverLostBeforeTheFirstMeterPacket)
{
    osc::LinkState::connected = true;
    beatFor (30000);

    EXPECT_TRUE (dialogs.getShown().empty());
    EXPECT_TRUE (osc::LinkState::isConnected());
}

TEST_F (OscSubTest, OfflineSilenceIsNotALoss)
{
    sub.touchReceiveTime();
    beatFor (25000);

    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (OscSubTest, LostAfterTenSecondsAsksWhatToDo)
{
    // "Try reconnect" starts a new search only when a mixer had answered; "Cancel" and closing
    // the box end the search. Without a link controller nothing else resets sync.
    struct Case { int answer; ConnectionStatus statusBefore; int32_t sync; };
    const Case cases[] = {
        { 0,  connectionConnected,    0 },
        { 0,  connectionDisconnected, 0 },
        { 0,  connectionSearching,    1 },
        { 1,  connectionConnected,    1 },
        { -1, connectionConnected,    1 },
    };

    osc::LinkState::connected = true;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.answer) + " " + std::to_string (c.statusBefore));
        oscSubNetwork().status->setIndex (c.statusBefore);
        oscSubNetwork().sync->setIndex (1);
        dialogs.script ({ c.answer });

        sub.touchReceiveTime();
        beatFor (10000);
        EXPECT_TRUE (dialogs.getShown().empty());

        beatFor (beat);
        const auto shown = dialogs.getShown();
        ASSERT_EQ (shown.size(), 1u);

        const auto& question = shown.back();
        EXPECT_TRUE (question.asked);
        EXPECT_TRUE (question.abortable);
        EXPECT_EQ (question.request.title, "       Lost connection!");
        EXPECT_EQ (question.request.text, "         Try to reconnect?");
        EXPECT_EQ (question.request.buttons, juce::StringArray ({ "Try reconnect", "Cancel" }));

        EXPECT_EQ (oscSubNetwork().status->getIndex(), connectionSearching);
        EXPECT_EQ (oscSubNetwork().sync->getIndex(), c.sync);
        sub.resetReceiveTime();
    }
}

TEST_F (OscSubTest, LostWithAutoReconnectOnlyTells)
{
    osc::LinkState::connected = true;
    prefs().autoconnect->setIndex (1);
    oscSubNetwork().status->setIndex (connectionConnected);
    oscSubNetwork().sync->setIndex (1);

    sub.touchReceiveTime();
    beatFor (10050);

    const auto shown = dialogs.getShown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_FALSE (shown[0].asked);
    EXPECT_EQ (shown[0].request.title, "    Lost connection!");
    EXPECT_EQ (shown[0].request.text, "Auto reconnect is active.");
    EXPECT_EQ (oscSubNetwork().status->getIndex(), connectionSearching);
    EXPECT_EQ (oscSubNetwork().sync->getIndex(), 0);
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

TEST_F (OscSubTest, ConcurrentStopWhileTheLostLinkQuestionIsOpen)
{
    dialogs.holdQuestions = true;
    osc::LinkState::connected = true;
    oscSubNetwork().status->setIndex (connectionConnected);
    sub.touchReceiveTime();
    now += 20000;

    sub.startThread();
    ASSERT_TRUE (dialogs.questionOpened.wait (10000));
    ASSERT_EQ (dialogs.getShown().size(), 1u);
    EXPECT_TRUE (dialogs.getShown()[0].abortable);

    EXPECT_TRUE (sub.stopThread (5000));    // false would mean the thread had to be killed
    EXPECT_EQ (dialogs.getShown().size(), 1u);
}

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
