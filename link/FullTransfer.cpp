// The full state transfer: the thread of the link controller that brings the editor and the
// mixer into line once after a connect. Replies are never read here; they come in through the
// dispatcher and the queue like any other message. The dispatcher that finds a query of a list
// answered sends the next one itself and only counts it; this thread sleeps until a list is
// done or a progress step is due (it alone shows the progress), resends what waits too long,
// and waits request by request for the node values it sends.

#include "OscCom.h"

#include "OscSub.h"
#include "TransferPaths.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace osc
{
    namespace
    {
        constexpr int resendIntervalMs = 500;
        constexpr int nodePauseMs = 5;          // gives the mixer room between two nodes' values
        constexpr int progressEvery = 10;       // node requests between two progress updates
        constexpr int queueFenceTimeoutMs = 5000;

        /** A clock that never jumps: a wall-clock change must not stretch or skip a resend. */
        int64_t nowMs()
        {
            using namespace std::chrono;
            return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
        }

        /** Cancel must not wait for the end of a 500 ms reply wait: it wakes the waiter. */
        class CancelWaker : private juce::Thread::Listener
        {
        public:
            CancelWaker (juce::Thread& threadToWatch, juce::WaitableEvent& eventToSignal)
                : thread (threadToWatch), event (eventToSignal)
            {
                thread.addListener (this);
            }

            ~CancelWaker() override { thread.removeListener (this); }

        private:
            void exitSignalSent() override { event.signal(); }

            juce::Thread& thread;
            juce::WaitableEvent& event;
        };

        enum class Request { query, nodeValues };

        /** One run of the transfer. */
        class TransferRun
        {
        public:
            explicit TransferRun (OscCom& link) : com (link), modelClass (currentModelClass.load()) {}

            void run()
            {
                com.showProgress (0.0);

                if (localTree->setup->nodedata->getIndex() != 0)
                    localTree->setup->nodedata->setIndex (0);

                walk (MixerStatusPaths(), (size_t) mixerStatusPathCount (modelClass), Request::query);
                nodeStep();
                usbStep();
                finish();
            }

        private:
            void nodeStep()
            {
                if (localTree->setup->network->sync->getIndex() == 0)
                    return;

                switch (mixerTree->localPrefs->syncdir->getIndex())
                {
                    case 0:
                        walk (FullTransferPaths(), FullTransferPaths().size(), Request::query, true);
                        break;

                    case 1:
                        // Pans the mixer echoes while our values go out would undo them.
                        com.transferRunning = true;
                        walk (FullTransferPaths(), FullTransferPaths().size(), Request::nodeValues, true);
                        com.transferRunning = false;
                        break;

                    default:
                        break;
                }
            }

            void usbStep()
            {
                if (modelClass != 2 && modelClass != 3)
                    return;

                waitUntilRepliesApplied();

                const auto count = (size_t) juce::jlimit (0, (int) UsbEntryPaths().size(),
                                                          (int) mixerTree->stat->usbCount->getIndex());
                if (count > 0)
                    walk (UsbEntryPaths(), count, Request::query);
            }

            /** Runs also after a cancel: the mixer gets its clock and the meters start. */
            void finish()
            {
                com.pendingRequest.pending = false;
                com.showProgress (0.0);

                const auto now = juce::Time::getCurrentTime();
                char clock[32];
                std::snprintf (clock, sizeof (clock), "%04d%02d%02d%02d%02d%02d", now.getYear(), now.getMonth() + 1,
                               now.getDayOfMonth(), now.getHours(), now.getMinutes(), now.getSeconds());
                auto& setclock = *mixerTree->action->setclock;
                setclock.parseText (clock);
                sendParamNow (setclock);

                if (oscSub != nullptr)
                {
                    oscSub->subscribeMeterBank (1);
                    oscSub->subscribeMeterBank (6);
                }

                waitUntilRepliesApplied();
                auto& rta = *localTree->rta;
                rta.source->setIndex (mixerTree->stat->rta->source->getIndex() + 1);
                rta.pos->setIndex (mixerTree->stat->rta->pos->getIndex());
            }

            /** The replies are answered on the receive thread but applied by the queue: what
                the transfer reads of them it reads once everything posted so far has been
                applied. The wait ends early when this thread is asked to stop or the queue stops. */
            void waitUntilRepliesApplied()
            {
                if (messageQueue != nullptr)
                    messageQueue->waitUntilApplied (queueFenceTimeoutMs, &com);
            }

            /** Request steps for the first count paths; a list stops after the step in which a
                stop request was seen, so it always makes its first step. */
            void walk (const std::vector<std::string>& paths, size_t count, Request kind, bool countsProgress = false)
            {
                if (kind == Request::query)
                {
                    askInTurn (paths, count, countsProgress);
                    return;
                }

                for (size_t i = 0; i < count; ++i)
                {
                    com.replyArrived.reset();
                    com.sendNodeValues (paths[i].c_str());
                    com.wait (nodePauseMs);

                    if (countsProgress)
                    {
                        ++progressCount;
                        showProgressUpTo (progressCount);
                    }

                    awaitReply();

                    if (com.threadShouldExit())
                        return;
                }
            }

            /** The query steps of a list. Each query goes out twice at once; the thread that finds
                it answered (the connection's receive thread) sends the next at once, under the
                pending request's lock, so a nearby mixer's replies follow each other without
                this thread waking for each. This thread sleeps until the list is done, a progress
                step is due or it is asked to stop, and sends the pending query again whenever it
                has waited 500 ms. */
            void askInTurn (const std::vector<std::string>& paths, size_t count, bool countsProgress)
            {
                auto& request = com.pendingRequest;
                size_t next = 0;
                bool done = false;
                int64_t sentMs = 0;

                // Asks for the next path that can be asked for (a query is skipped while the link
                // is down); false once the list is done. Always under the lock. The requests are
                // only counted here: the receive thread runs this too.
                const auto askNext = [&]
                {
                    while (next < count && ! (next > 0 && com.threadShouldExit()))
                    {
                        // A request step made after a stop request makes no wait, so no copy.
                        const bool withCopy = ! com.threadShouldExit();
                        com.sendQuery (paths[next++].c_str(), withCopy);

                        if (countsProgress)
                            ++progressCount;

                        if (request.pending)
                        {
                            if (withCopy)
                                ++request.resendCount;

                            sentMs = nowMs();
                            return true;
                        }
                    }

                    done = true;
                    return false;
                };

                {
                    const juce::ScopedLock lock (OscCom::pendingRequestLock());
                    com.replyArrived.reset();

                    // This thread is woken only when the list is done or a progress step is due,
                    // about once in ten answers, never for each.
                    com.nextRequest = [&]
                    {
                        const auto stepBefore = progressStep();
                        return askNext() && progressStep() == stepBefore;
                    };

                    askNext();
                }

                for (;;)
                {
                    int64_t untilResendMs = resendIntervalMs;
                    bool finished = false;
                    int counted = 0;

                    {
                        const juce::ScopedLock lock (OscCom::pendingRequestLock());
                        counted = progressCount;
                        finished = done || com.threadShouldExit();

                        if (finished)
                        {
                            com.nextRequest = nullptr;
                        }
                        else if (request.pending)
                        {
                            if (nowMs() - sentMs > resendIntervalMs)
                            {
                                com.resendPending();
                                ++request.resendCount;
                                sentMs = nowMs();
                            }

                            untilResendMs = sentMs + resendIntervalMs + 1 - nowMs();
                        }
                    }

                    showProgressUpTo (counted);

                    if (finished)
                        return;

                    com.replyArrived.wait ((int) untilResendMs);
                }
            }

            /** How many progress steps the count of node requests has reached. */
            int progressStep() const
            {
                return std::min (progressCount, (int) FullTransferPaths().size()) / progressEvery;
            }

            /** Shows each progress step that counted requests have reached since the last one
                shown, in order. Only this thread shows progress: the bar's value is a plain
                number the framework's timer reads. */
            void showProgressUpTo (int counted)
            {
                const auto total = (int) FullTransferPaths().size();
                const auto reached = std::min (counted, total) / progressEvery * progressEvery;

                for (; shownCount < reached; shownCount += progressEvery)
                    com.showProgress ((shownCount + progressEvery) / (double) total);
            }

            /** Sends the pending request again at once, then every 500 ms until it is answered
                or the thread is asked to stop; there is no limit on the resends. */
            void awaitReply()
            {
                auto& request = com.pendingRequest;

                while (request.pending && ! com.threadShouldExit())
                {
                    {
                        const juce::ScopedLock lock (OscCom::pendingRequestLock());

                        if (! request.pending)
                            return;

                        com.resendPending();
                        ++request.resendCount;
                    }

                    const auto sent = nowMs();

                    for (;;)
                    {
                        if (! request.pending)
                            return;

                        const auto waited = nowMs() - sent;

                        if (waited > resendIntervalMs || com.threadShouldExit())
                            break;

                        com.replyArrived.wait ((int) (resendIntervalMs + 1 - waited));
                    }
                }
            }

            OscCom& com;
            const int modelClass;
            int progressCount = 0;      // node requests made; under pendingRequestLock while a list of queries runs
            int shownCount = 0;         // the count of the last progress step shown; this thread only
        };
    }

    void OscCom::run()
    {
        jassert (mixerTree != nullptr && localTree != nullptr);

        {
            const CancelWaker waker (*this, replyArrived);
            TransferRun (*this).run();
        }

        // The views may have let the transfer's changes wait; they are told it is over at once,
        // not when the progress window's timer next looks.
        transferring = false;
        postMessage (new MyMessage (myMessageTransferEnded));
    }
}
