#pragma once

#include "ChangeEntry.h"
#include "ChangeMailbox.h"
#include "DatagramSize.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <deque>
#include <functional>
#include <memory>

class Cnode;
struct TextJob;

/** The one change queue and its thread "messagequeue".

    Every local change, every datagram from the mixer and every text job passes through here in
    order: local changes are sent to the mixer while connected, datagrams are applied to the
    mixer tree, text jobs are applied one line per idle turn, and every change is handed to the
    GUI listener through a MyMessage. While offline each change also runs the offline emulation.
*/
class CmessageQueue : public juce::Thread,
                      public juce::ChangeBroadcaster,
                      private juce::Thread::Listener
{
public:
    static constexpr int slotCount = 20480;  // one slot stays empty: 20479 entries can wait

    /** What the queue needs of the layers above it; each may stay empty. */
    struct Hooks
    {
        std::function<void (const char* bytes, int size)> send;   // write one datagram to the mixer
        std::function<void (const ChangeEntry&)> emulate;         // the offline emulation
        std::function<void (const ChangeEntry&)> delivered;       // observes what reaches the GUI
    };

    /** target receives every change through a MyMessage (one message fetches every change
        waiting by then); may be null (nothing is posted then). */
    explicit CmessageQueue (juce::MessageListener* target);
    ~CmessageQueue() override;

    void setHooks (Hooks newHooks) { hooks = std::move (newHooks); }

    /** The tree that received datagrams are applied to. */
    void setMixerRoot (Cnode* root) noexcept { mixerRoot = root; }

    /** Appends an entry; any thread. With deduplicate, an entry equal to one of the four newest
        unread entries is dropped. On a full ring other threads wait for a free slot; the queue
        thread's own posts go to an overflow list instead, so it never waits on itself; they
        re-enter the ring ahead of waiting posters, in order. Without wakeNow the queue thread
        is left asleep until wake() (or a full ring) wakes it: a thread that posts a burst of
        entries wakes it once, after the burst. */
    void post (const ChangeEntry& entry, bool deduplicate, bool wakeNow = true);

    /** Wakes the queue thread for what was posted without waking it. Any thread. */
    void wake();

    /** Takes the oldest entry; false when nothing waits. Only the consumer calls this. */
    bool pop (ChangeEntry& out);

    bool hasEntries() const noexcept;

    /** Whether no slot of the ring is free, so that a post from another thread would wait. */
    bool isFull() const noexcept;

    void run() override;

    /** Runs the loop on the calling thread until nothing is left to do, text jobs included.
        Lets tests and the benchmarks apply everything synchronously, with no thread running. */
    void drain();

    /** Once the thread has stopped: applies the rest of a text job the queue was applying to the
        tree, so that a text is never left half applied at exit. What its lines change is neither
        sent nor shown, and every other waiting entry is dropped. */
    void finishTextAfterStop();

    /** Waits until every entry posted before this call has been handled (a text job posted
        earlier may still have lines to go). Without a running thread the queue is drained here.
        Returns false on timeout, when the queue thread is asked to stop, and when the caller's
        own thread (if given) is asked to exit, so a waiting thread can always be stopped. Not to
        be called on the queue thread. */
    bool waitUntilApplied (int timeoutMs, juce::Thread* caller = nullptr);

private:
    void exitSignalSent() override;
    void wakeFenceWaiters();
    bool processOne (bool waitWhenIdle);
    void handleEntry (ChangeEntry entry);
    void sendParameter (const ChangeEntry& entry);
    void deliver (const ChangeEntry& entry);
    void applyDeferredLine();
    bool isConsumerThread() const noexcept;
    bool isAmongNewestUnread (const ChangeEntry& entry, bool fromConsumer) const;
    static void releasePayload (const ChangeEntry& entry);

    juce::MessageListener* target;
    std::shared_ptr<ChangeMailbox> mailbox = std::make_shared<ChangeMailbox>();
    Hooks hooks;
    Cnode* mixerRoot = nullptr;

    std::unique_ptr<ChangeEntry[]> ring;
    std::atomic<int> writeIndex { 0 };
    std::atomic<int> readIndex { 0 };
    juce::CriticalSection ringLock;
    juce::WaitableEvent workArrived;
    juce::WaitableEvent slotFreed { true };     // manual reset: every waiting poster looks again

    std::deque<ChangeEntry> overflow;       // queue-thread posts that found the ring full; consumer only
    ChangeEntry deferredText;               // the text job whose next line is due
    std::atomic<juce::Thread::ThreadID> consumerThread { nullptr };
    char sendBuffer[maxDatagramSize] = {};

    std::mutex fenceLock;
    std::condition_variable fenceReached;
    uint64_t fencesPosted = 0;      // guarded by fenceLock
    uint64_t fencesApplied = 0;     // guarded by fenceLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CmessageQueue)
};

/** The one queue; null until the main component has created it. */
extern CmessageQueue* messageQueue;

/** Asks the queue thread to stop and waits at most 2000 ms. */
void stopMessageQueue();
