#pragma once

#include "FakeMixer.h"
#include "MessageCollector.h"
#include "MixerStates.h"
#include "ScriptedDialogs.h"

#include "link/MeterBank.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/local/LocalTree.h"
#include "model/queue/MessageQueue.h"
#include "model/mixer/MixerTree.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/** Keeps the queue thread inside the queue's delivered hook while held, as a queue busy with a
    long job would keep it. A stop request to the queue ends the hold, so the queue can still be
    stopped as the program stops it; the held thread looks for one every few milliseconds, since
    the queue may go before this object does. */
class QueueHold
{
public:
    explicit QueueHold (CmessageQueue& queueToHold) : queue (queueToHold) {}
    ~QueueHold() { release(); }

    void hold()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        held = true;
    }

    void release()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        held = false;
        changed.notify_all();
    }

    /** Called on the queue thread for every delivered entry. */
    void wait()
    {
        std::unique_lock<std::mutex> lock (mutex);

        if (held)
        {
            waiting = true;
            changed.notify_all();
        }

        while (held && ! queue.threadShouldExit())
            changed.wait_for (lock, std::chrono::milliseconds (5));

        waiting = false;
    }

    /** Waits until the queue thread has come into the hold: it has taken an entry and takes
        no other meanwhile. */
    bool waitUntilHolding (int timeoutMs = 10000)
    {
        std::unique_lock<std::mutex> lock (mutex);
        return changed.wait_for (lock, std::chrono::milliseconds (timeoutMs), [this] { return waiting; });
    }

    QueueHold (const QueueHold&) = delete;
    QueueHold& operator= (const QueueHold&) = delete;

private:
    CmessageQueue& queue;
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool waiting = false;   // the queue thread is inside the hold
};

/** The link as the program wires it: the trees, the change queue (not started), the subscription
    thread's object on a stepped clock (its thread not started: tests run its beats), the link
    controller with its transfer behind no window, scripted dialogs and a fake mixer of the
    test's own. Tests start what they need. */
class LinkRig
{
public:
    LinkRig()
    {
        if (mixerTree == nullptr)
            createTrees();

        queue.setMixerRoot (mixerTree);
        queue.setHooks ({ sendThroughConnection, {}, [this] (const ChangeEntry&) { queueHold.wait(); } });

        messageQueue = &queue;
        oscSub = &sub;
        replaceLink (std::make_unique<osc::OscCom> (nullptr));
        osc::LinkState::connected = false;

        auto& network = *localTree->setup->network;
        auto& prefs = *mixerTree->localPrefs;

        for (auto* p : { network.status, network.connect, network.sync, prefs.autosync, prefs.autoconnect, prefs.syncdir,
                         prefs.updrate[0], prefs.updrate[1], localTree->autoconnsync, localTree->mixersnapshot })
            p->setIndex (0);

        std::fill (std::begin (MeterBank), std::end (MeterBank), MeterValue {});
    }

    ~LinkRig()
    {
        // As the program stops: the threads first, then what they send through.
        queueHold.release();

        if (com != nullptr)
            com->stopThread (10000);

        queue.stopThread (2000);
        osc::LinkState::connected = false;
        oscCom = nullptr;
        com.reset();
        oscSub = nullptr;
        messageQueue = nullptr;
        mixer.stop();
    }

    /** Puts another link controller (a subclass that records) in place of the current one. */
    template <typename Link>
    Link& replaceLink (std::unique_ptr<Link> link)
    {
        auto& result = *link;
        oscCom = nullptr;
        com = std::move (link);
        oscCom = com.get();
        com->setShowsProgressWindow (false);

        if (mixer.getAddress().isNotEmpty())
            com->setMixerAddress (mixer.getAddress().toRawUTF8());

        return result;
    }

    /** Seeds the mixer with a whole state of its own holding usbCount entries on its stick,
        starts it and points the link at it. */
    bool startMixer (int usbCount = 0)
    {
        static uint32_t salt = 101;
        auto state = mixerstates::makeMixerState (salt++);
        state->stat->usbCount->setIndexFromMixer (usbCount);
        mixer.seedFromTree (*state);

        if (! mixer.startOnFreeAddress())
            return false;

        com->setMixerAddress (mixer.getAddress().toRawUTF8());
        mixer.setClient ("127.0.0.1", udpConnection->getLocalPort());
        return true;
    }

    /** What connect reads, set so that it asks nothing: the mixer's address and model, the node
        step (sync 1) or not, and its direction. */
    void prepareConnect (const char* model, int sync, int direction)
    {
        auto& network = *localTree->setup->network;
        network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
        network.xmodel->parseText (model);
        network.sync->setIndex (sync);

        auto& prefs = *mixerTree->localPrefs;
        prefs.autosync->setIndex (sync);
        prefs.autoconnect->setIndex (1);
        prefs.syncdir->setIndex (direction);
        mixerTree->stat->usbCount->setIndex (0);
    }

    /** Runs the message loop (the dispatcher) until the transfer thread has ended. */
    bool finishTransfer (int timeoutMs = 120000)
    {
        return pumpUntil ([this] { return ! com->isThreadRunning(); }, timeoutMs);
    }

    /** Runs the message loop until the mixer has received address count times. */
    bool pumpUntilReceived (const std::string& address, int count, int timeoutMs = 20000)
    {
        return pumpUntil ([&] { return mixer.countReceived (address) >= count; }, timeoutMs);
    }

    /** How many of the paths the mixer was asked for at least once. */
    int distinctRequests (const std::vector<std::string>& paths) const
    {
        return (int) std::count_if (paths.begin(), paths.end(), [this] (const std::string& p) { return mixer.countReceived (p) > 0; });
    }

    /** The beats of the subscription thread over ms of the stepped clock. */
    void beatFor (uint64_t ms)
    {
        for (uint64_t passed = 0; passed + beat <= ms; passed += beat)
        {
            now += beat;
            sub.runBeat();
        }
    }

    static constexpr uint64_t beat = 50;

    std::atomic<uint64_t> now { 1000000 };
    ScriptedDialogs dialogs;
    CmessageQueue queue { nullptr };
    QueueHold queueHold { queue };
    OscSub sub { nullptr, [this] { return now.load(); } };
    std::unique_ptr<osc::OscCom> com;
    FakeMixer mixer;
};
