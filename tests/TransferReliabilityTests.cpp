// The full transfer and the background poll where they meet other threads: the queue that applies
// the replies, the poll that shares the pending request, the subscription thread that notices a
// lost link. These tests open sockets: run them in a loopback-only network namespace.

#include "tests/support/Pump.h"
#include "tests/support/LinkRig.h"
#include "tests/support/RepaintRecorder.h"

#include "link/TransferPaths.h"

#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <thread>

namespace
{
    /** How often the calling thread has given up the processor of its own accord so far. */
    int sleepsOfThisThread()
    {
        return juce::File ("/proc/thread-self/status").loadFileAsString()
                   .fromFirstOccurrenceOf ("\nvoluntary_ctxt_switches:", false, false).getIntValue();
    }

    /** The link controller, noting every progress value the transfer shows and the values shown
        from a thread other than the transfer's own. */
    class ProgressRecordingLink : public osc::OscCom
    {
    public:
        ProgressRecordingLink() : osc::OscCom (nullptr) {}

        // The transfer calls showProgress: it has to end before this part of the object goes.
        ~ProgressRecordingLink() override { stopThread (10000); }

        void showProgress (double value) override
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                shown.push_back (value);

                if (juce::Thread::getCurrentThread() != this)
                    shownElsewhere.push_back (value);
                else
                    sleeps = sleepsOfThisThread();
            }

            osc::OscCom::showProgress (value);
        }

        std::vector<double> getShown() const
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return shown;
        }

        std::vector<double> getShownElsewhere() const
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return shownElsewhere;
        }

        /** How often the transfer's thread had slept (waited, or blocked on a lock) when it last
            showed a value: at its closing steps, the whole of its lists. */
        int getTransferSleeps() const
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return sleeps;
        }

    private:
        mutable std::mutex mutex;
        std::vector<double> shown;
        std::vector<double> shownElsewhere;
        int sleeps = 0;
    };

    /** The arrival times at the mixer of every datagram for an address. */
    std::vector<double> arrivalsOf (const FakeMixer& mixer, const std::string& address)
    {
        std::vector<double> times;

        for (const auto& d : mixer.getReceived())
            if (d.address == address)
                times.push_back (d.timeMs);

        return times;
    }

    ChangeEntry tick()
    {
        ChangeEntry entry;
        entry.kind = changeTick;
        return entry;
    }

    /** Fills the ring of a held queue from a thread of its own, which waits in its post if
        something else takes the last slot first. Releasing the hold lets that thread end. */
    class RingFiller
    {
    public:
        RingFiller (CmessageQueue& queueToFill, QueueHold& holdToRelease)
            : hold (holdToRelease),
              thread ([&queueToFill]
              {
                  while (! queueToFill.isFull())
                      queueToFill.post (tick(), false);
              })
        {
        }

        ~RingFiller() { release(); }

        void release()
        {
            hold.release();

            if (thread.joinable())
                thread.join();
        }

    private:
        QueueHold& hold;
        std::thread thread;
    };

    /** The number the progress window's bar stands for, as the framework reads it to draw the
        bar and to tell assistive tools; -1 while the window is not on the desktop. */
    double barValue (osc::OscCom& link)
    {
        if (auto* window = link.getAlertWindow())
            for (auto* child : window->getChildren())
                if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
                    if (auto* handler = bar->getAccessibilityHandler())
                        if (auto* value = handler->getValueInterface())
                            return value->getCurrentValue();

        return -1.0;
    }

    bool isPollPath (const std::string& address)
    {
        const auto& paths = FullTransferPaths();
        return std::find (paths.begin(), paths.end(), address) != paths.end();
    }
}

//==============================================================================
TEST (TransferReliabilityWindowTest, UsbEntryCountIsReadOnlyAfterTheQueueAppliedTheStatusReplies)
{
    // The status replies are answered on the receive thread but applied by the queue. With the
    // queue thread not running, nothing applies them unless the transfer waits for the queue
    // before it reads the count, so the order is certain.
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer (5));
    rig.prepareConnect ("Lark", 0, 0);

    rig.com->connect();
    ASSERT_TRUE (rig.finishTransfer());

    EXPECT_EQ (rig.distinctRequests (UsbEntryPaths()), 5);
    EXPECT_EQ (mixerTree->stat->usbCount->getIndex(), 5);
}

// The bar's value is a plain number of the framework's: it is written by the transfer's own
// thread only, though the receive thread sends most of the requests it counts. That thread is
// woken for a progress step (one in ten node queries), never for each query it does not send:
// it sleeps fewer times than a quarter of the queries, where waking for each would be one a
// query. Each node's values it sends itself, waiting for each.
TEST (TransferReliabilityWindowTest, ProgressMovesOnlyAtEveryTenthNodeOnTheTransfersThreadAndReturnsToZero)
{
    std::vector<double> everyTenth { 0.0 };

    for (int count = 10; count <= 690; count += 10)
        everyTenth.push_back (count / 693.0);

    everyTenth.push_back (0.0);

    const auto statusQueries = mixerStatusPathCount (1);
    const auto allQueries = statusQueries + (int) FullTransferPaths().size();

    struct Case { const char* name; int sync; int direction; std::vector<double> expected; int mostSleeps; };
    const Case cases[] =
    {
        { "no node step",    0, 0, { 0.0, 0.0 }, statusQueries / 4 },
        { "mixer to editor", 1, 0, everyTenth,   allQueries / 4 },
        { "editor to mixer", 1, 1, everyTenth,   std::numeric_limits<int>::max() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LinkRig rig;
        auto& link = rig.replaceLink (std::make_unique<ProgressRecordingLink>());
        ASSERT_TRUE (rig.startMixer());
        rig.prepareConnect ("Kite", c.sync, c.direction);
        rig.queue.startThread();

        rig.com->connect();
        ASSERT_TRUE (rig.finishTransfer());

        EXPECT_EQ (link.getShown(), c.expected);
        EXPECT_EQ (link.getShownElsewhere(), std::vector<double>());
        EXPECT_LT (link.getTransferSleeps(), c.mostSleeps);
    }
}

// The bar moves while a list of node queries is still being asked, not only once the list is done
// (the replies of a nearby mixer follow each other so closely that a whole list takes less than
// the 500 ms after which the transfer's own timer wakes it). The mixer holds back its answer to
// one query of the list, the 100th or the last: when it has been asked, the queries after it
// still wait, and the bar stands less than ten progress steps behind the queries asked.
TEST (TransferReliabilityWindowTest, TheBarMovesWhileAListIsStillAsked)
{
    const auto total = (int) FullTransferPaths().size();
    constexpr int mostQueriesBehind = 100;

    for (const int held : { 99, total - 1 })
    {
        const auto& path = FullTransferPaths()[(size_t) held];
        SCOPED_TRACE (path);
        LinkRig rig;
        ASSERT_TRUE (rig.startMixer());
        rig.prepareConnect ("Kite", 1, 0);
        rig.queue.startThread();

        rig.mixer.dropAddress (path);
        rig.com->setShowsProgressWindow (true);
        rig.com->connect();

        // Asked, as each query is, twice at once.
        ASSERT_TRUE (rig.pumpUntilReceived (path, 2));
        const auto shown = barValue (*rig.com);
        const auto asked = held + 1;
        EXPECT_EQ (rig.distinctRequests (FullTransferPaths()), asked);
        EXPECT_LT (asked - shown * total, mostQueriesBehind)
            << "the bar stands at " << shown * total << " of " << total << " with " << asked << " asked";

        rig.mixer.clearFaults();
        ASSERT_TRUE (rig.finishTransfer());
        ASSERT_TRUE (pumpUntil ([&] { return ! rig.com->getAlertWindow()->isOnDesktop(); }));
    }
}

// A Kite's status list ends with "/-stat/rta", which the closing steps copy into the local
// analyser settings. Its reply comes while the queue is busy and its ring full (a long text being
// applied, say), so the receive thread waits to queue it. Until it has, the list is not done: the
// transfer, woken by its own timer, finds the query still pending and sends it again; and once
// the list is done, the copy reads what the reply brought.
TEST (TransferReliabilityWindowTest, TheLastReplyOfAListIsQueuedBeforeTheTransferGoesOn)
{
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    rig.prepareConnect ("Kite", 0, 0);
    rig.queue.startThread();

    const auto& last = MixerStatusPaths()[(size_t) mixerStatusPathCount (1) - 1];
    ASSERT_EQ (last, "/-stat/rta");
    const auto analyser = rig.mixer.getValues (last);
    ASSERT_EQ (analyser.size(), 2u);
    const auto source = std::get<int32_t> (analyser[0]);
    const auto pos = std::get<int32_t> (analyser[1]);

    // The editor holds other values, so a copy of its own would show. Applied before the
    // connect, so none of them is sent to the mixer.
    auto& stat = *mixerTree->stat->rta;
    stat.source->setIndex ((source + 1) % (stat.source->maxIndex + 1));
    stat.pos->setIndex (1 - pos);
    localTree->rta->source->setIndex (0);
    localTree->rta->pos->setIndex (1 - pos);
    ASSERT_TRUE (rig.queue.waitUntilApplied (10000));

    rig.mixer.dropAddress (last);
    rig.com->connect();
    ASSERT_TRUE (rig.mixer.waitForCount (last, 2, 20000));

    // Every reply before it applied; then the queue thread held on an entry and its ring filled,
    // so the next post waits for a slot.
    ASSERT_TRUE (rig.queue.waitUntilApplied (10000));
    rig.queueHold.hold();
    rig.queue.post (tick(), false);
    ASSERT_TRUE (rig.queueHold.waitUntilHolding());
    RingFiller filler (rig.queue, rig.queueHold);
    ASSERT_TRUE (pumpUntil ([&] { return rig.queue.isFull(); }, 10000));

    // The next copy is answered; one more shows the request still pending.
    rig.mixer.clearFaults();
    const auto asked = rig.mixer.countReceived (last);
    EXPECT_TRUE (rig.mixer.waitForCount (last, asked + 2, 10000));
    EXPECT_TRUE (rig.com->pendingRequest.pending);

    filler.release();
    ASSERT_TRUE (rig.finishTransfer());
    EXPECT_EQ (localTree->rta->source->getIndex(), source + 1);
    EXPECT_EQ (localTree->rta->pos->getIndex(), pos);
}

TEST (TransferReliabilityWindowTest, EachNodesValuesGoOutAgainFiveMillisecondsAfterTheFirstCopy)
{
    // Nodes whose reply takes a while, so the second copy goes out before it comes.
    const std::vector<std::string> slow { "/config/chlink", "/ch/08/eq/3", "/headamp/12", "/fx/4/par" };

    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    rig.prepareConnect ("Kite", 1, 1);
    rig.queue.startThread();

    for (const auto& path : slow)
        rig.mixer.delayAddress (path, 100);

    rig.com->connect();
    ASSERT_TRUE (rig.finishTransfer());

    for (const auto& path : slow)
    {
        SCOPED_TRACE (path);
        const auto arrivals = arrivalsOf (rig.mixer, path);
        ASSERT_GE (arrivals.size(), 2u);

        // The mixer stamps arrivals in the kernel: the gap is the editor's own wait.
        EXPECT_GE (arrivals[1] - arrivals[0], 4.9);
    }
}

TEST (TransferReliabilityWindowTest, TheProgressWindowKeepsNoNativeWindowOrTimerWhileClosed)
{
    // A native window repaints on a timer of its own, and the bar animates on another, even
    // while hidden: the progress window has them only while a transfer shows it.
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    rig.prepareConnect ("Kite", 0, 0);
    rig.queue.startThread();

    auto* window = rig.com->getAlertWindow();
    ASSERT_NE (window, nullptr);
    const auto barShown = [window]
    {
        for (auto* child : window->getChildren())
            if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
                return bar->isVisible();

        return false;
    };

    EXPECT_FALSE (window->isOnDesktop());
    EXPECT_FALSE (barShown());

    // A transfer that waits for a reply keeps the window up.
    rig.com->setShowsProgressWindow (true);
    rig.mixer.dropAddress (MixerStatusPaths().front());
    rig.com->connect();
    ASSERT_TRUE (pumpUntil ([window] { return window->isShowing(); }));
    EXPECT_TRUE (barShown());

    rig.com->stopThread (10000);
    ASSERT_TRUE (pumpUntil ([window] { return ! window->isOnDesktop(); }));
    EXPECT_FALSE (barShown());
}

// Without a compositor nothing else draws where the progress window was: the window beneath
// is asked for that area when it goes, or "Transferring parameters..." stays on the screen.
TEST (TransferReliabilityWindowTest, TheWindowBeneathDrawsTheProgressWindowsAreaWhenItGoes)
{
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    rig.prepareConnect ("Kite", 0, 0);
    rig.queue.startThread();

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    RecordedDesktopWindow beneath (screen.getWidth(), screen.getHeight());
    auto* window = rig.com->getAlertWindow();
    ASSERT_NE (window, nullptr);

    rig.com->setShowsProgressWindow (true);
    rig.mixer.dropAddress (MixerStatusPaths().front());
    rig.com->connect();
    ASSERT_TRUE (pumpUntil ([window] { return window->isShowing(); }));

    const auto covered = beneath.top.getLocalArea (nullptr, window->getScreenBounds());
    ASSERT_FALSE (covered.isEmpty());
    beneath.recorder.clear();

    rig.com->stopThread (10000);
    ASSERT_TRUE (pumpUntil ([window] { return ! window->isOnDesktop(); }));
    EXPECT_TRUE (beneath.recorder.getRegion().containsRectangle (covered)) << covered.toString();
}

//==============================================================================
TEST (TransferReliabilityWindowTest, ConcurrentPollNeverTouchesTheRequestOfATransferJustStarted)
{
    // The poll runs beat after beat on a thread of its own while transfers start and stop. The
    // transfer's first request is never answered, so it stays the pending one for as long as
    // the transfer runs: no poll request may go out meanwhile, and the transfer must not get
    // past it.
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    rig.prepareConnect ("Kite", 1, 0);
    rig.queue.startThread();

    const std::string first = MixerStatusPaths().front();
    const std::string second = MixerStatusPaths()[1];
    rig.mixer.dropAddress (first);
    osc::LinkState::connected = true;

    // The clock stands still: the poll needs no time to pass, and nothing else may come due.
    struct Beats
    {
        explicit Beats (OscSub& sub) : thread ([this, &sub]
        {
            while (! done)
            {
                sub.runBeat();
                std::this_thread::yield();
            }
        }) {}

        ~Beats()
        {
            done = true;
            thread.join();
        }

        std::atomic<bool> done { false };
        std::thread thread;
    };

    {
        const Beats beats (rig.sub);

        for (int round = 1; round <= 100; ++round)
        {
            SCOPED_TRACE ("round " + std::to_string (round));
            const auto asked = rig.mixer.countReceived (first);
            rig.com->startTransfer();
            ASSERT_TRUE (rig.pumpUntilReceived (first, asked + 1));
            rig.com->stopThread (10000);
            ASSERT_TRUE (rig.pumpUntilReceived ("/-action/setclock", round));
        }
    }

    // From each transfer's first request to its clock, only the transfer spoke: its first
    // request again and again, then (stopped) the first request of its node list at once.
    const auto& firstNode = FullTransferPaths().front();
    std::vector<std::string> window;
    bool inTransfer = false;
    int intrusions = 0;

    for (const auto& d : rig.mixer.getReceived())
    {
        if (d.address == "/-action/setclock")
        {
            if (! window.empty() && window.back() == firstNode)
                window.pop_back();

            intrusions += (int) std::count_if (window.begin(), window.end(), [&] (const std::string& a) { return a != first; });
            window.clear();
            inTransfer = false;
        }
        else if (d.address == first || inTransfer)
        {
            inTransfer = true;

            if (isPollPath (d.address) || d.address == first || d.address == second)
                window.push_back (d.address);
        }
    }

    EXPECT_EQ (intrusions, 0);
    EXPECT_EQ (rig.mixer.countReceived (second), 0);
}

TEST (TransferReliabilityWindowTest, ConcurrentLostLinkClearsTheMetersOnTheMessageThreadOnly)
{
    // The message thread copies every meter blob into the banks; the subscription thread notices
    // the lost link. Zeroing the banks there would race the copies, so the message thread does it.
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    osc::LinkState::connected = true;
    localTree->setup->network->status->setIndex (connectionConnected);
    rig.dialogs.script ({ 1 });

    const std::vector<int16_t> levels (40, -1234);
    rig.mixer.setMeterValues (1, levels);
    rig.sub.subscribeMeterBank (1);
    ASSERT_TRUE (pumpUntil ([] { return meterBankValues (1)[39] == -1234; }));
    rig.mixer.setSilent (true);
    rig.queue.drain();

    // Ten seconds after the beat that noted the last blob, on a thread standing for the
    // subscription thread.
    rig.sub.runBeat();
    rig.now += 10000 + LinkRig::beat;
    std::thread subscriptionThread ([&] { rig.sub.runBeat(); });
    subscriptionThread.join();

    EXPECT_FALSE (osc::LinkState::isConnected());
    EXPECT_EQ (rig.dialogs.getAsked().size(), 1u);
    EXPECT_EQ (meterBankValues (1)[39], -1234) << "the banks changed on the subscription thread";

    ASSERT_TRUE (pumpUntil ([] { return meterBankValues (1)[39] == 0; }));
    EXPECT_TRUE (std::all_of (std::begin (MeterBank), std::end (MeterBank), [] (MeterValue v) { return v == 0; }));

    // Every meter falls to its floor: ten 'M' entries went through the queue.
    std::vector<int> banks;
    ChangeEntry entry;

    while (rig.queue.pop (entry))
        if (entry.kind == changeMeter && entry.data == meterBankValues (entry.index))
            banks.push_back (entry.index);

    EXPECT_EQ (banks, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}
