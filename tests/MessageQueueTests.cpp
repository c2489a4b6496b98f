/*
 * Tests for the change queue: de-duplication on post, what happens with no queue installed,
 * freeing of waiting payloads, delivery order, batching into listener messages, sending versus
 * emulating by link state, text jobs applied a line at a time, a full ring, and the queue thread.
 * Most tests post entries and then call drain() to deliver them on the calling thread, reading the
 * fixture's recorded vectors. The concurrent tests instead start the queue thread, count
 * deliveries in an onDelivered hook and wait on an event before stopping the thread.
 */
#include "tests/support/Pump.h"
#include "tests/support/TestTrees.h"

#include "model/queue/LinkState.h"
#include "model/queue/MyMessage.h"
#include "model/queue/TreeText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    // The copy has no terminating zero: its length is passed to postTextJob separately, and the
    // unique_ptr hands the buffer to the job.
    std::unique_ptr<char[]> ownedCopy (const std::string& text)
    {
        auto copy = std::make_unique<char[]> (text.size());
        std::memcpy (copy.get(), text.data(), text.size());
        return copy;
    }

    /** A queue installed as the global one, its hooks recording what passes. The link starts
        offline and is left offline. */
    class MessageQueueTest : public ::testing::Test
    {
    protected:
        MessageQueueTest()
        {
            // The connected flag is static and shared by every test, so each test starts offline
            // and the destructor sets it back after a test that went online.
            osc::LinkState::connected = false;

            CmessageQueue::Hooks hooks;
            // The datagram is kept as a std::string of the given size, so embedded zero bytes are
            // kept; a later EXPECT_STREQ on c_str() compares only up to the first zero, the OSC
            // address.
            hooks.send = [this] (const char* bytes, int size) { sent.emplace_back (bytes, (size_t) size); };
            hooks.emulate = [this] (const ChangeEntry& e) { emulated.push_back (e); };
            hooks.delivered = [this] (const ChangeEntry& e)
            {
                delivered.push_back (e);

                // The optional per-test callback runs after the entry is recorded, letting a test
                // look at the tree between deliveries or count towards an event.
                if (onDelivered != nullptr)
                    onDelivered (e);
            };

            installed.queue.setHooks (std::move (hooks));
        }

        ~MessageQueueTest() override
        {
            osc::LinkState::connected = false;
        }

        CmessageQueue& queue() { return installed.queue; }

        testtrees::InstalledQueue installed;
        std::vector<std::string> sent;
        std::vector<ChangeEntry> emulated;
        std::vector<ChangeEntry> delivered;
        std::function<void (const ChangeEntry&)> onDelivered;
    };
}

//==============================================================================
TEST (MessageQueuePost, DeduplicationLooksAtTheFourNewestUnreadEntries)
{
    // Lower case: a post with de-duplication; upper case: the same entry without it; '.': one pop.
    struct Case
    {
        const char* steps;
        const char* popped;
    };

    // For "abcda" the four newest unread entries are a, b, c, d when a comes again, so it is
    // dropped; in "abcdea" they are b, c, d, e, so a is queued. In "ab.a" the pop leaves only b
    // unread, so a is queued again; in "ab.b" b is still unread and is dropped.
    const Case cases[] =
    {
        { "aa", "a" },
        { "abab", "ab" },
        { "abcda", "abcd" },     // a is the fourth newest: dropped
        { "abcdea", "abcdea" },  // a is the fifth newest: queued again
        { "AA", "aa" },
        { "a.a", "aa" },         // the read entry is no longer looked at
        { "ab.a", "aba" },
        { "ab.b", "ab" },
    };

    for (const auto& c : cases)
    {
        // With no listener nothing is delivered; the entries are read back only through pop.
        CmessageQueue queue (nullptr);
        std::string popped;
        ChangeEntry e;

        // Index 0 gives 'a', 1 gives 'b', and so on.
        auto letterOf = [] (const ChangeEntry& entry) { return (char) ('a' + entry.index); };

        for (const char* s = c.steps; *s != 0; ++s)
        {
            if (*s == '.')
            {
                ASSERT_TRUE (queue.pop (e));
                popped += letterOf (e);
                continue;
            }

            // Upper-case letters sort below 'a', so they post without de-duplication, their index
            // counted from 'A'.
            const bool dedupe = *s >= 'a';
            const auto index = (uint16_t) (dedupe ? *s - 'a' : *s - 'A');
            // Only the index differs between letters, so two posts of the same letter are the same
            // entry.
            queue.post (makeEntry (changeLocal, 16, index), dedupe);
        }

        while (queue.pop (e))
            popped += letterOf (e);

        EXPECT_EQ (popped, c.popped) << c.steps;
    }
}

TEST (MessageQueuePost, ChangesWithoutAQueueAndJobsWithoutAQueueAreDropped)
{
    // No global queue is installed here, which is the case under test.
    ASSERT_EQ (messageQueue, nullptr);
    auto tree = testtrees::makeMixerTree();

    // With no queue, this change is dropped rather than posted.
    tree.strip1().fader->setIndex (100);
    // Both the owned and the borrowed form of the job are dropped; 14 is the length of the line,
    // its newline included.
    postTextJob (tree.root.get(), ownedCopy ("/ch/01/mix ON\n"), 14);
    postTextJob (tree.root.get(), "/ch/01/mix ON\n", 14);

    // Nothing applied it; the owned text went with the dropped job (the leak check would say).
    EXPECT_EQ (tree.strip1().on->getIndex(), 0);
}

TEST (MessageQueuePost, WaitingPayloadsAreFreedWithTheQueue)
{
    testtrees::InstalledQueue installed;
    auto tree = testtrees::makeMixerTree();

    // 28 bytes are the two 14-byte lines; the next job's text is 15 bytes.
    postTextJob (tree.root.get(), ownedCopy ("/ch/01/mix ON\n/ch/02/mix ON\n"), 28);
    postTextJob (tree.root.get(), ownedCopy ("/ch/01/mix OFF\n"), 15);
    // The datagram entry carries a 4-byte heap buffer; nothing is drained, so it and both jobs'
    // texts are still waiting when the installed queue goes out of scope.
    installed.queue.post (makeEntry (changeDatagram, 0, 4, std::make_unique<char[]> (4).release()), false);
}

//==============================================================================
TEST_F (MessageQueueTest, EntriesAreDeliveredInPostingOrder)
{
    auto tree = testtrees::makeMixerTree();
    auto& s1 = tree.strip1();

    // Each parameter change posts its own entry, interleaved with the direct posts; the drain must
    // deliver all five in exactly this order.
    s1.fader->setIndex (10);
    queue().post (makeEntry (changeTick, 3, 0), false);
    s1.color->setIndex (2);
    queue().post (makeEntry (changeMeter, 1, 7), false);
    // A value taken from the mixer is delivered like a local change here; its index 1 is strip 2's
    // position, where strip 1 has 0.
    tree.strip2().on->setIndexFromMixer (1);
    queue().drain();

    const std::vector<ChangeEntry> expected =
    {
        makeEntry (changeLocal, kindMix, 0, s1.fader),
        makeEntry (changeTick, 3, 0),
        makeEntry (changeLocal, kindStripConfig, 0, s1.color),
        makeEntry (changeMeter, 1, 7),
        makeEntry (changeLocal, kindMix, 1, tree.strip2().on),
    };

    EXPECT_EQ (delivered, expected);
    EXPECT_FALSE (queue().hasEntries());
}

namespace
{
    /** Stands where the main content stands: notes each message and the entries it brings. An
        entry may run a nested message loop first, as a handler that opens a modal box does. */
    struct ChangeListener : juce::MessageListener
    {
        void handleMessage (const juce::Message& message) override
        {
            if (auto* m = dynamic_cast<const MyMessage*> (&message))
            {
                ++messages;
                m->forEachChange ([this] (const ChangeEntry& e)
                {
                    indices.push_back (e.index);

                    if (onEntry != nullptr)
                        onEntry (e);
                });
            }
        }

        int messages = 0;
        std::vector<int> indices;
        std::function<void (const ChangeEntry&)> onEntry;
    };
}

// Five hundred changes drained at once must reach the listener as a single message, in posting
// order.
TEST (MessageQueueDelivery, ABurstOfChangesReachesTheListenerInOneMessageAndInOrder)
{
    ChangeListener listener;
    CmessageQueue queue (&listener);
    std::vector<int> expected;

    for (int i = 0; i < 500; ++i)
    {
        queue.post (makeEntry (changeMeter, 1, i), false);
        expected.push_back (i);
    }

    queue.drain();
    ASSERT_TRUE (pumpUntil ([&] { return listener.indices.size() == expected.size(); }));
    EXPECT_EQ (listener.indices, expected);
    EXPECT_EQ (listener.messages, 1);

    // Changes delivered after the listener took the last one come in a message of their own.
    queue.post (makeEntry (changeMeter, 1, 500), false);
    queue.drain();
    expected.push_back (500);
    ASSERT_TRUE (pumpUntil ([&] { return listener.indices.size() == expected.size(); }));
    EXPECT_EQ (listener.indices, expected);
    EXPECT_EQ (listener.messages, 2);
}

TEST (MessageQueueDelivery, ChangesKeepTheirOrderWhenAHandlerRunsAMessageLoop)
{
    ChangeListener listener;
    CmessageQueue queue (&listener);

    for (int i = 0; i < 3; ++i)
        queue.post (makeEntry (changeMeter, 1, i), false);

    queue.drain();

    // At the second entry, more changes arrive and a nested loop runs (a modal box), while the
    // third waits: the nested loop gets them all, and none passes the third.
    bool allInTheNestedLoop = false;

    // The handler posts entries 3 to 7 and runs a nested loop while entry 2 of the outer message
    // is still waiting.
    listener.onEntry = [&] (const ChangeEntry& e)
    {
        if (e.index != 1)
            return;

        for (int i = 3; i < 8; ++i)
            queue.post (makeEntry (changeMeter, 1, i), false);

        queue.drain();
        // The nested loop must deliver 2 before 3 to 7, and the outer message must not hand 2 over
        // again once the nested loop returns, so the total stays at eight.
        allInTheNestedLoop = pumpUntil ([&] { return listener.indices.size() == 8; });
    };

    ASSERT_TRUE (pumpUntil ([&] { return listener.indices.size() == 8; }));
    EXPECT_TRUE (allInTheNestedLoop);
    EXPECT_EQ (listener.indices, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
}

TEST_F (MessageQueueTest, ChangesAreSentWhileConnectedAndEmulatedWhileNot)
{
    auto mixer = testtrees::makeMixerTree();
    auto local = testtrees::makeLocalTree();
    Cparam* fader = mixer.strip1().fader;

    // Whether parameters can build OSC messages decides below whether the sent datagrams are
    // checked at all.
    char probe[maxDatagramSize];
    const bool oscFormsBuilt = fader->buildOscMessage (probe, (int32_t) sizeof (probe)) > 0;

    enum class Post { localMixer, localOfLocalTree, fromMixer, tick };

    struct Case
    {
        const char* what;
        bool connected;
        Post post;
        ChangeEntry deliveredAs;
        bool sent;
        bool emulated;
    };

    // Only a local change of a mixer-tree parameter is sent, and only while connected; while
    // offline every kind of entry is emulated, and while connected none is.
    const Case cases[] =
    {
        { "offline local change", false, Post::localMixer, makeEntry ('N', kindMix, 0, fader), false, true },
        { "online local change", true, Post::localMixer, makeEntry ('N', kindMix, 0, fader), true, false },
        { "offline change of the local tree", false, Post::localOfLocalTree, makeEntry ('N', kindLocal, 0, local.selidx), false, true },
        { "online change of the local tree", true, Post::localOfLocalTree, makeEntry ('N', kindLocal, 0, local.selidx), false, false },
        { "offline value from the mixer", false, Post::fromMixer, makeEntry ('N', kindMix, 0, fader), false, true },
        { "online value from the mixer", true, Post::fromMixer, makeEntry ('N', kindMix, 0, fader), false, false },
        { "offline tick", false, Post::tick, makeEntry ('T', 3, 0), false, true },
        { "online tick", true, Post::tick, makeEntry ('T', 3, 0), false, false },
    };

    for (const auto& c : cases)
    {
        sent.clear();
        emulated.clear();
        delivered.clear();
        // The same values, 512 and 3, are set again in every case, so both parameters are
        // invalidated first.
        fader->invalidate();
        local.selidx->invalidate();
        osc::LinkState::connected = c.connected;

        switch (c.post)
        {
            case Post::localMixer:        fader->setIndex (512); break;
            case Post::localOfLocalTree:  local.selidx->setIndex (3); break;
            case Post::fromMixer:         fader->setIndexFromMixer (512); break;
            case Post::tick:              queue().post (makeEntry (changeTick, 3, 0), false); break;
        }

        queue().drain();

        EXPECT_EQ (delivered, std::vector<ChangeEntry> { c.deliveredAs }) << c.what;
        // The emulated hook must see exactly the delivered entry, or nothing.
        EXPECT_EQ (emulated, (c.emulated ? std::vector<ChangeEntry> { c.deliveredAs } : std::vector<ChangeEntry> {})) << c.what;

        if (oscFormsBuilt)
        {
            ASSERT_EQ (sent.size(), c.sent ? 1u : 0u) << c.what;

            if (c.sent)
            {
                EXPECT_STREQ (sent[0].c_str(), "/ch/01/mix/fader") << c.what;   // the OSC address leads
            }
        }
    }

    // The skip is reported only after the delivery and emulation checks above have run for every
    // case.
    if (! oscFormsBuilt)
        GTEST_SKIP() << "parameters build no OSC messages in this build, so sending was not checked";
}

//==============================================================================
TEST_F (MessageQueueTest, TextJobAppliesOneLinePerIdleTurn)
{
    // The text is posted both borrowed and as an owned copy; both must behave the same.
    for (const bool owned : { false, true })
    {
        delivered.clear();
        auto tree = testtrees::makeMixerTree();
        // The last line has no trailing newline and must still be applied.
        const std::string text = "/ch/01/mix ON\n/ch/02/mix ON\n/fx/1 DLY";

        // Each line's change must be delivered before the next line is applied.
        std::vector<std::string> seen;
        // The three digits record strip 1 on, strip 2 on and the effect type at each local
        // delivery; "100", "110", "112" show that each line's change was delivered before the next
        // line was applied.
        onDelivered = [&] (const ChangeEntry& e)
        {
            if (e.kind == changeLocal)
                seen.push_back (std::to_string (tree.strip1().on->getIndex())
                                + std::to_string (tree.strip2().on->getIndex())
                                + std::to_string (tree.fxType->getIndex()));
        };

        if (owned)
            postTextJob (tree.root.get(), ownedCopy (text), (int32_t) text.size());
        else
            postTextJob (tree.root.get(), text.data(), (int32_t) text.size());

        // Entries already waiting go before the job's first line.
        queue().post (makeEntry (changeTick, 3, 1), false);
        queue().post (makeEntry (changeTick, 3, 2), false);
        queue().drain();
        // Cleared before the tree it captures goes out of scope at the end of the iteration.
        onDelivered = nullptr;

        const std::vector<ChangeEntry> expected =
        {
            makeEntry (changeTick, 3, 1),
            makeEntry (changeTick, 3, 2),
            makeEntry (changeLocal, kindMix, 0, tree.strip1().on),
            makeEntry (changeLocal, kindMix, 1, tree.strip2().on),
            makeEntry (changeLocal, kindFxUnit, 0, tree.fxType),
        };

        EXPECT_EQ (delivered, expected) << (owned ? "owned" : "borrowed");
        EXPECT_EQ (seen, (std::vector<std::string> { "100", "110", "112" })) << (owned ? "owned" : "borrowed");
    }
}

TEST_F (MessageQueueTest, OwnPostsOnAFullRingNeitherWaitNorGetLost)
{
    auto tree = testtrees::makeMixerTree();
    const std::string first = "/ch/01/mix ON -10.0 +20\n/ch/02/mix ON -10.0 +20\n/ch/01/config \"Vox\" 5 RD\n";
    const std::string second = "/fx/1 DLY\n/fx/1/par 0.548 42\n";

    // Two jobs, then ticks up to the last slot: when the second job is popped, the first one's
    // line runs with two slots free, so most of its changes and its own re-post overflow.
    postTextJob (tree.root.get(), ownedCopy (first), (int32_t) first.size());
    postTextJob (tree.root.get(), ownedCopy (second), (int32_t) second.size());

    // With the two jobs this leaves slotCount - 1 entries waiting, the count the concurrent test
    // below treats as a full ring.
    const int ticks = CmessageQueue::slotCount - 3;

    for (int i = 0; i < ticks; ++i)
        queue().post (makeEntry (changeTick, 3, (uint16_t) i), false);

    queue().drain();

    // Every line of both jobs applied.
    auto& s1 = tree.strip1();
    auto& s2 = tree.strip2();
    // Every line of both jobs must have taken effect, even though the first job's own re-post
    // overflowed the ring.
    EXPECT_EQ (s1.on->getIndex(), 1);
    EXPECT_EQ (s1.pan->getIndex(), 60);
    EXPECT_EQ (s2.on->getIndex(), 1);
    EXPECT_EQ (s2.pan->getIndex(), 60);
    EXPECT_STREQ (s1.name->getString(), "Vox");
    EXPECT_EQ (s1.color->getIndex(), 1);
    EXPECT_EQ (tree.fxType->getIndex(), 2);
    EXPECT_EQ (tree.amount->getIndex(), 42);

    // The ticks come first and in order; every change follows them, none lost.
    ASSERT_GE (delivered.size(), (size_t) ticks);

    for (int i = 0; i < ticks; ++i)
        ASSERT_EQ (delivered[(size_t) i], makeEntry (changeTick, 3, (uint16_t) i)) << "at " << i;

    std::vector<ChangeEntry> changes (delivered.begin() + ticks, delivered.end());
    // The two jobs' lines set these twelve parameters, three per mix line, three from the config
    // line and three from the effect lines.
    const std::vector<Cparam*> changedParams = { s1.on, s1.fader, s1.pan, s2.on, s2.fader, s2.pan,
                                                 s1.name, s1.icon, s1.color, tree.fxType, tree.decay, tree.amount };
    ASSERT_EQ (changes.size(), changedParams.size());

    for (auto* param : changedParams)
    {
        auto sameParam = [param] (const ChangeEntry& e) { return e.data == param; };
        // Each parameter exactly once: no change is lost in the overflow and none is delivered
        // twice.
        EXPECT_EQ (std::count_if (changes.begin(), changes.end(), sameParam), 1) << param->path;
    }

    EXPECT_FALSE (queue().hasEntries());
}

//==============================================================================
TEST_F (MessageQueueTest, ConcurrentQueueThreadStopsCleanly)
{
    auto tree = testtrees::makeMixerTree();
    std::atomic<int> count { 0 };
    juce::WaitableEvent allDelivered;

    onDelivered = [&] (const ChangeEntry&)
    {
        if (++count == 3)
            allDelivered.signal();
    };

    // From here on deliveries run on the queue thread, hence the atomic counter and the wait on an
    // event rather than a drain.
    queue().startThread();
    tree.strip1().fader->setIndex (10);
    tree.strip1().on->setIndex (1);
    queue().post (makeEntry (changeTick, 3, 0), false);

    EXPECT_TRUE (allDelivered.wait (10000));
    // The thread must stop within two seconds of the request.
    EXPECT_TRUE (queue().stopThread (2000));
    EXPECT_FALSE (queue().isThreadRunning());
}

TEST_F (MessageQueueTest, ConcurrentPosterWaitsOnAFullRingUntilTheConsumerDrains)
{
    // slotCount - 1 entries fill the ring; the test thread posts them before the queue thread
    // runs, so they must fit without waiting.
    const int filled = CmessageQueue::slotCount - 1;
    const int extra = 200;

    for (int i = 0; i < filled; ++i)
        queue().post (makeEntry (changeTick, 3, (uint16_t) i), false);

    // Each of the poster's posts finds the ring full and waits until the queue thread frees a
    // slot.
    std::thread poster ([this]
    {
        for (int i = 0; i < extra; ++i)
            queue().post (makeEntry (changeMeter, 1, (uint16_t) i), false);
    });

    std::atomic<int> count { 0 };
    juce::WaitableEvent allDelivered;
    // Set before startThread; nothing else drains, so no delivery happens before the counter is in
    // place even though the poster already runs.
    onDelivered = [&] (const ChangeEntry&)
    {
        if (++count == filled + extra)
            allDelivered.signal();
    };

    queue().startThread();
    const bool done = allDelivered.wait (60000);
    // The poster is joined before the thread stops, as it can finish only while slots are being
    // freed.
    poster.join();
    queue().stopThread (2000);

    ASSERT_TRUE (done);
    ASSERT_EQ (delivered.size(), (size_t) (filled + extra));

    // The ring's entries come first, in order, then all 200 of the poster's, in order.
    for (int i = 0; i < filled; ++i)
        ASSERT_EQ (delivered[(size_t) i], makeEntry (changeTick, 3, (uint16_t) i)) << "at " << i;

    for (int i = 0; i < extra; ++i)
        ASSERT_EQ (delivered[(size_t) (filled + i)], makeEntry (changeMeter, 1, (uint16_t) i)) << "extra " << i;
}

// A thread that posts a burst may leave the queue thread asleep and wake it once, after the
// burst; a burst larger than the ring still gets through whole and in order, as a poster that
// finds the ring full wakes the queue thread before it waits for a slot.
TEST_F (MessageQueueTest, ConcurrentABurstPostedWithoutWakingGetsThroughOnceWoken)
{
    // The burst is 200 entries larger than the ring, so the poster must find it full.
    constexpr int burst = CmessageQueue::slotCount + 200;
    std::atomic<int> count { 0 };
    juce::WaitableEvent allDelivered;
    onDelivered = [&] (const ChangeEntry&)
    {
        if (++count == burst)
            allDelivered.signal();
    };

    queue().startThread();

    std::thread poster ([this]
    {
        for (int i = 0; i < burst; ++i)
            queue().post (makeEntry (changeTick, 3, (uint16_t) i), false, false);

        queue().wake();
    });

    const bool done = allDelivered.wait (60000);
    queue().stopThread (2000);
    poster.join();

    // On a timeout the message shows how many of the entries got through.
    ASSERT_TRUE (done) << count.load() << " of " << burst;

    for (int i = 0; i < burst; ++i)
        ASSERT_EQ (delivered[(size_t) i], makeEntry (changeTick, 3, (uint16_t) i)) << "at " << i;
}
