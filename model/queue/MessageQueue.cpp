#include "MessageQueue.h"

#include "LinkState.h"
#include "MyMessage.h"
#include "OscForms.h"
#include "TreeText.h"
#include "model/node/Node.h"

#include <algorithm>
#include <chrono>

CmessageQueue* messageQueue = nullptr;

namespace
{
    /** Wakes a fence waiter when the thread it runs on is asked to exit. */
    class ExitWaker : private juce::Thread::Listener
    {
    public:
        ExitWaker (juce::Thread* threadToWatch, std::function<void()> wakeToUse)
            : thread (threadToWatch), wake (std::move (wakeToUse))
        {
            if (thread != nullptr)
                thread->addListener (this);
        }

        ~ExitWaker() override
        {
            if (thread != nullptr)
                thread->removeListener (this);
        }

    private:
        void exitSignalSent() override { wake(); }

        juce::Thread* thread;
        std::function<void()> wake;
    };
}

void postChangeEntry (const ChangeEntry& entry)
{
    if (auto* queue = messageQueue)
        queue->post (entry, true);
}

void stopMessageQueue()
{
    if (messageQueue != nullptr)
        messageQueue->stopThread (2000);
}

//==============================================================================
CmessageQueue::CmessageQueue (juce::MessageListener* targetListener)
    : juce::Thread ("messagequeue"),
      target (targetListener),
      ring (std::make_unique<ChangeEntry[]> (slotCount))
{
    addListener (this);
}

CmessageQueue::~CmessageQueue()
{
    stopThread (2000);
    removeListener (this);

    // Payloads still waiting are owned by their entries; free them rather than leak.
    ChangeEntry entry;

    while (pop (entry))
        releasePayload (entry);

    for (const auto& waiting : overflow)
        releasePayload (waiting);

    overflow.clear();
    releasePayload (deferredText);

    if (messageQueue == this)
        messageQueue = nullptr;
}

void CmessageQueue::releasePayload (const ChangeEntry& entry)
{
    if (entry.kind == changeDatagram)
        std::unique_ptr<char[]> (static_cast<char*> (entry.data));
    else if (entry.kind == changeTextJob)
        std::unique_ptr<TextJob> (static_cast<TextJob*> (entry.data));
}

bool CmessageQueue::isConsumerThread() const noexcept
{
    return consumerThread.load() == juce::Thread::getCurrentThreadId();
}

bool CmessageQueue::isFull() const noexcept
{
    return (writeIndex.load() + 1) % slotCount == readIndex.load();
}

bool CmessageQueue::hasEntries() const noexcept
{
    return writeIndex.load() != readIndex.load();
}

//==============================================================================
void CmessageQueue::post (const ChangeEntry& entry, bool deduplicate, bool wakeNow)
{
    for (;;)
    {
        {
            const juce::ScopedLock sl (ringLock);
            const bool fromConsumer = isConsumerThread();

            if (deduplicate && isAmongNewestUnread (entry, fromConsumer))
                return;

            // While the consumer's own posts wait in the overflow list, its next ones queue
            // behind them, so its entries keep their order.
            if (fromConsumer && ! overflow.empty())
            {
                overflow.push_back (entry);
                return;
            }

            if (! isFull())
            {
                const int write = writeIndex.load();
                ring[(size_t) write] = entry;
                writeIndex.store ((write + 1) % slotCount);

                if (wakeNow)
                    workArrived.signal();

                return;
            }

            // The ring is full. The consumer itself must never wait here: nobody else would free a slot.
            if (fromConsumer)
            {
                overflow.push_back (entry);
                return;
            }

            // Reset while the ring is seen full: a slot freed from now on signals again. Only the
            // queue thread frees one, and it may not have been woken for what waits.
            slotFreed.reset();
            workArrived.signal();
        }

        if (threadShouldExit())
        {
            releasePayload (entry);
            return;
        }

        // Every pop and a stop request signal this (waking every waiting poster); the ring is
        // checked again either way.
        slotFreed.wait (-1);
    }
}

void CmessageQueue::wake()
{
    workArrived.signal();
}

bool CmessageQueue::isAmongNewestUnread (const ChangeEntry& entry, bool fromConsumer) const
{
    int looked = 0;

    // The consumer's overflow holds the newest of its entries, so the window starts there.
    if (fromConsumer)
    {
        for (auto it = overflow.rbegin(); it != overflow.rend() && looked < 4; ++it, ++looked)
            if (*it == entry)
                return true;
    }

    const int read = readIndex.load();
    int slot = writeIndex.load();

    for (; looked < 4 && slot != read; ++looked)
    {
        slot = (slot + slotCount - 1) % slotCount;

        if (ring[(size_t) slot] == entry)
            return true;
    }

    return false;
}

bool CmessageQueue::pop (ChangeEntry& out)
{
    {
        const juce::ScopedLock sl (ringLock);
        const bool fromConsumer = isConsumerThread();
        const int read = readIndex.load();

        if (read == writeIndex.load())
        {
            if (! fromConsumer || overflow.empty())
                return false;

            out = overflow.front();
            overflow.pop_front();
            return true;
        }

        out = ring[(size_t) read];
        readIndex.store ((read + 1) % slotCount);

        // The freed slot goes to the oldest overflow entry before any waiting poster can take it:
        // those entries were posted before anything that poster brings.
        if (fromConsumer && ! overflow.empty())
        {
            const int write = writeIndex.load();
            ring[(size_t) write] = overflow.front();
            writeIndex.store ((write + 1) % slotCount);
            overflow.pop_front();
            return true;
        }
    }

    slotFreed.signal();
    return true;
}

//==============================================================================
void CmessageQueue::run()
{
    consumerThread.store (juce::Thread::getCurrentThreadId());

    while (! threadShouldExit())
        processOne (true);
}

void CmessageQueue::drain()
{
    const auto previous = consumerThread.exchange (juce::Thread::getCurrentThreadId());

    while (processOne (false))
    {
    }

    consumerThread.store (previous);
}

void CmessageQueue::finishTextAfterStop()
{
    jassert (! isThreadRunning());

    // With the stop requested, processOne drops every change entry instead of sending or
    // delivering it, but still applies the text lines.
    signalThreadShouldExit();
    drain();
}

bool CmessageQueue::processOne (bool waitWhenIdle)
{
    ChangeEntry entry;

    if (! pop (entry))
    {
        const bool hadText = deferredText.kind == changeTextJob;

        if (hadText)
            applyDeferredLine();

        // Every post and a stop request signal workArrived: an idle queue sleeps until then.
        if (waitWhenIdle && ! hadText)
            workArrived.wait (-1);

        return hadText || hasEntries() || ! overflow.empty();
    }

    if (entry.kind == changeTextJob)
    {
        if (deferredText.kind == changeTextJob)
            applyDeferredLine();

        deferredText = entry;
        return true;
    }

    if (threadShouldExit())
    {
        releasePayload (entry);
        return true;
    }

    handleEntry (entry);
    return true;
}

void CmessageQueue::applyDeferredLine()
{
    const ChangeEntry entry = deferredText;
    deferredText = {};

    std::unique_ptr<TextJob> job (static_cast<TextJob*> (entry.data));

    if (job == nullptr)
        return;

    const bool linesLeft = applyTextJobLine (*job);

    // A job with a follow-up goes round once more after its last line: it comes back after the
    // changes that line posted, so those have been handled (and sent) when the follow-up runs.
    if (linesLeft || (job->onApplied != nullptr && ! job->lastLineApplied))
    {
        job->lastLineApplied = ! linesLeft;

        ChangeEntry again;
        again.kind = changeTextJob;
        again.data = job.release();
        post (again, false);
    }
    else if (job->onApplied != nullptr)
    {
        job->onApplied();
    }
}

void CmessageQueue::handleEntry (ChangeEntry entry)
{
    switch (entry.kind)
    {
        case changeFromMixer:
            entry.kind = changeLocal;   // the GUI sees mixer changes as 'N'
            deliver (entry);
            return;

        case changeLocal:
            sendParameter (entry);
            deliver (entry);
            return;

        case changeDatagram:
        {
            std::unique_ptr<char[]> datagram (static_cast<char*> (entry.data));

            if (mixerRoot != nullptr && datagram != nullptr)
                applyOscPacket (*mixerRoot, datagram.get(), entry.index);

            return;
        }

        case changeFence:
        {
            const std::lock_guard<std::mutex> lock (fenceLock);
            fencesApplied = std::max (fencesApplied, (uint64_t) reinterpret_cast<uintptr_t> (entry.data));
            fenceReached.notify_all();
            return;
        }

        default:
            deliver (entry);
            return;
    }
}

void CmessageQueue::exitSignalSent()
{
    workArrived.signal();
    slotFreed.signal();
    wakeFenceWaiters();
}

void CmessageQueue::wakeFenceWaiters()
{
    // Under the lock, so a waiter is either still checking its condition or already waiting.
    const std::lock_guard<std::mutex> lock (fenceLock);
    fenceReached.notify_all();
}

bool CmessageQueue::waitUntilApplied (int timeoutMs, juce::Thread* caller)
{
    jassert (! isConsumerThread());

    if (! isThreadRunning())
    {
        drain();
        return true;
    }

    uint64_t number = 0;

    {
        const std::lock_guard<std::mutex> lock (fenceLock);
        number = ++fencesPosted;
    }

    ChangeEntry fence;
    fence.kind = changeFence;
    fence.data = reinterpret_cast<void*> ((uintptr_t) number);
    post (fence, false);

    const ExitWaker waker (caller, [this] { wakeFenceWaiters(); });
    const auto abandoned = [this, caller]
    {
        return threadShouldExit() || (caller != nullptr && caller->threadShouldExit());
    };

    std::unique_lock<std::mutex> lock (fenceLock);
    fenceReached.wait_for (lock, std::chrono::milliseconds (timeoutMs),
                           [this, number, &abandoned] { return fencesApplied >= number || abandoned(); });
    return fencesApplied >= number;
}

void CmessageQueue::sendParameter (const ChangeEntry& entry)
{
    auto* node = static_cast<Cnode*> (entry.data);

    if (node == nullptr || ! node->isParam() || ! osc::LinkState::isConnected() || node->path[0] != '/')
        return;

    const auto size = node->asParam()->buildOscMessage (sendBuffer, (int32_t) sizeof (sendBuffer));

    if (size <= 0)
        return;

    if (hooks.send != nullptr && osc::LinkState::isConnected())
        hooks.send (sendBuffer, size);

    // Paces the stream to the mixer at about 1000 messages a second.
    juce::Thread::sleep (1);
}

void CmessageQueue::deliver (const ChangeEntry& entry)
{
    if (target != nullptr && mailbox->add (entry))
        target->postMessage (new MyMessage (mailbox));

    if (hooks.delivered != nullptr)
        hooks.delivered (entry);

    if (! osc::LinkState::isConnected() && hooks.emulate != nullptr)
        hooks.emulate (entry);
}
