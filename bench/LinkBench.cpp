// The link's speed against the fake mixer on loopback: full synchronisation both ways, edit and
// mixer latency, idle CPU with meters streaming, and how fast the queue applies datagrams.
// It opens sockets and the link's progress window: run it in a loopback-only namespace under a
// display, e.g.  unshare -rn sh -c 'ip link set lo up && xvfb-run -a build/release/bench/sonder-bench link'
// (a bare X server without a window manager lacks the WM atoms the window needs: create them first).

#include "Bench.h"
#include "ProcessLoad.h"

#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/TransferPaths.h"
#include "link/UdpConnection.h"
#include "model/local/LocalTree.h"
#include "model/queue/MyMessage.h"
#include "model/services/ScopedGlobal.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MixerStates.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstring>
#include <cstdio>
#include <thread>

namespace
{
    double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

    /** The measurements run on a thread of their own while the message thread runs its loop
        as the program does (blocking until a message comes), so that the hops through the
        message thread cost what they cost in the program. */
    void onMessageThread (const std::function<void()>& work)
    {
        juce::WaitableEvent done;
        juce::MessageManager::callAsync ([&] { work(); done.signal(); });
        done.wait();
    }

    void waitForTransfer (osc::OscCom& com)
    {
        com.waitForThreadToExit (120000);
    }

    /** Stands where the main component stands: notes when a change entry for a watched
        parameter arrives on the message thread. */
    struct GuiListener : public juce::MessageListener
    {
        void handleMessage (const juce::Message& message) override
        {
            if (auto* m = dynamic_cast<const MyMessage*> (&message))
                m->forEachChange ([this] (const ChangeEntry& entry)
                {
                    if (entry.data == watched.load())
                    {
                        arrivedMs = nowMs();
                        arrived.signal();
                    }
                });
        }

        std::atomic<void*> watched { nullptr };
        std::atomic<double> arrivedMs { 0.0 };
        juce::WaitableEvent arrived;
    };

    double loopbackRoundTripMs (const juce::String& mixerAddress)
    {
        juce::DatagramSocket socket (false);
        socket.bindToPort (0, "127.0.0.1");
        const auto probe = FakeMixer::buildMessage ("/status", {});
        std::vector<double> trips;
        char reply[maxDatagramSize];

        for (int i = 0; i < 500; ++i)
        {
            const auto start = nowMs();
            socket.write (mixerAddress, FakeMixer::port, probe.data(), (int) probe.size());

            if (socket.waitUntilReady (true, 1000) > 0 && socket.read (reply, sizeof (reply), false) > 0)
                trips.push_back (nowMs() - start);
        }

        return percentile (trips, 50);
    }

    void measure (FakeMixer&, CmessageQueue&, OscSub&, osc::OscCom&, GuiListener&, const std::atomic<long>&);

    void linkBenchmark()
    {
        if (mixerTree == nullptr)
            createTrees();

        FakeMixer mixer;
        auto state = mixerstates::makeMixerState (7);
        mixer.seedFromTree (*state);

        if (! mixer.startOnFreeAddress())
        {
            std::printf ("no loopback address for the fake mixer\n");
            return;
        }

        std::atomic<long> mixerThread { 0 };
        mixer.onReceived = [&mixerThread] (const FakeMixer::Datagram&) { mixerThread = currentThreadId(); };

        GuiListener gui;
        CmessageQueue queue (&gui);
        queue.setMixerRoot (mixerTree);
        queue.setHooks ({ [] (const char* bytes, int size) { udpConnection->send (bytes, size); }, {}, {} });
        const ScopedGlobal installedQueue { messageQueue, &queue };
        queue.startThread();

        OscSub subs (&gui);
        const ScopedGlobal installedSubscriptions { oscSub, &subs };
        auto com = std::make_unique<osc::OscCom> (nullptr);
        const ScopedGlobal installedLink { oscCom, com.get() };
        com->setShowsProgressWindow (false);

        std::thread measurements ([&]
        {
            measure (mixer, queue, subs, *com, gui, mixerThread);
            juce::MessageManager::getInstance()->stopDispatchLoop();
        });

        juce::MessageManager::getInstance()->runDispatchLoop();
        measurements.join();

        // The queue sends through the link's connection: it stops before the link goes.
        com->stopThread (10000);
        com->disconnect();
        queue.stopThread (2000);
    }

    void measure (FakeMixer& mixer, CmessageQueue& queue, OscSub& subs, osc::OscCom& com, GuiListener& gui,
                  const std::atomic<long>& mixerThread)
    {

        mixerstates::fillDistinctValues (*mixerTree, 8);
        auto& network = *localTree->setup->network;
        network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
        network.xmodel->parseText ("Kite");
        auto& prefs = *mixerTree->localPrefs;
        prefs.autosync->setIndex (1);
        prefs.syncdir->setIndex (0);
        queue.waitUntilApplied (10000);

        const auto rtt = loopbackRoundTripMs (mixer.getAddress());
        std::printf ("loopback round trip (p50): %.3f ms\n", rtt);

        // Mixer to editor: the status list and every node asked for, one reply at a time.
        mixer.clearReceived();
        auto start = nowMs();
        onMessageThread ([&] { com.connect(); });
        waitForTransfer (com);
        queue.waitUntilApplied (10000);
        auto wall = nowMs() - start;
        const auto requests = mixerStatusPathCount (currentModelClass) + (int) FullTransferPaths().size();
        const auto datagrams = (int) mixer.getReceived().size();
        std::printf ("full sync mixer->editor: %.1f ms, %d requests (%d datagrams incl. copies); "
                     "%.0f round trips in all, %.2f round trips per request (goal: under 1000 ms)\n",
                     wall, requests, datagrams, wall / rtt, wall / rtt / requests);

        // Editor to mixer: every node's values, 5 ms apart.
        mixerstates::fillDistinctValues (*mixerTree, 9);
        queue.waitUntilApplied (10000);
        prefs.syncdir->setIndex (1);
        start = nowMs();
        com.startThread();
        waitForTransfer (com);
        wall = nowMs() - start;
        const double floorMs = (double) FullTransferPaths().size() * 5.0;
        std::printf ("full sync editor->mixer: %.1f ms, %.3f x the %.0f ms pacing floor (goal: within 1.1 x)\n",
                     wall, wall / floorMs, floorMs);
        queue.waitUntilApplied (10000);

        // Edit latency: a local change on the message thread until the mixer has the datagram.
        auto* fader = mixerTree->find ("ch/01/mix/fader")->asParam();
        std::vector<double> edits;
        mixer.clearReceived();

        for (int i = 0; i < 1000; ++i)
        {
            const auto before = mixer.countReceived ("/ch/01/mix/fader");
            double t0 = 0.0;
            onMessageThread ([&] { t0 = nowMs(); fader->setIndex (i % 2 == 0 ? 100 : 900); });

            if (! mixer.waitForCount ("/ch/01/mix/fader", before + 1, 2000))
                continue;

            edits.push_back (mixer.getReceived().back().timeMs - t0);
            juce::Thread::sleep (2);   // past the queue's pacing pause after the send
        }

        std::printf ("edit latency (setIndex -> mixer received), %zu edits: p50 %.3f ms, p99 %.3f ms (goal: p50 <= 1.5 ms)\n",
                     edits.size(), percentile (edits, 50), percentile (edits, 99));

        // Mixer latency: the mixer sends a value until the tree holds it and the GUI has the entry.
        auto* pan = mixerTree->find ("ch/02/mix/pan")->asParam();
        gui.watched = pan;
        std::vector<double> changes;

        for (int i = 0; i < 1000; ++i)
        {
            const int target = i % 2 == 0 ? 10 : 90;
            gui.arrivedMs = 0.0;
            gui.arrived.reset();
            const auto t0 = nowMs();
            mixer.sendMessage ("/ch/02/mix/pan", { (float) target / (float) pan->maxIndex });
            gui.arrived.wait (2000);

            if (gui.arrivedMs.load() > 0.0 && pan->getIndex() == target)
                changes.push_back (gui.arrivedMs.load() - t0);
        }

        gui.watched = nullptr;
        std::printf ("mixer latency (mixer sends -> tree and GUI listener), %zu changes: p50 %.3f ms, p99 %.3f ms (goal: p50 <= 3 ms)\n",
                     changes.size(), percentile (changes, 50), percentile (changes, 99));

        // Idle with meters streaming: banks 1 and 6 were subscribed by the transfer.
        subs.startThread();
        juce::Thread::sleep (1500);   // past the thread's first idle second
        const auto loadBefore = sampleThreadLoads();
        start = nowMs();
        juce::Thread::sleep (10000);
        const auto idleSeconds = (nowMs() - start) / 1000.0;
        printLoad (mixer.isSubscribed (1) && mixer.isSubscribed (6)
                       ? "idle CPU while connected, no window, meter banks 1 and 6 streaming"
                       : "idle CPU while connected, no window, meter banks 1 and 6 NOT subscribed",
                   loadBefore, sampleThreadLoads(), idleSeconds, mixerThread, "<= 1 %");
        subs.stopThread (2000);

        // 'O' apply rate: received datagrams applied to the tree by the queue thread.
        std::vector<std::vector<char>> datagrams2;

        for (const auto& path : FullTransferPaths())
        {
            auto* node = mixerTree->find (path.c_str() + 1);

            for (auto* c = node->getFirstChild(); c != nullptr && c->isParam(); c = c->getNextSibling())
            {
                char buffer[maxDatagramSize];
                const auto size = c->asParam()->buildOscMessage (buffer, (int32_t) sizeof (buffer));

                if (size > 0)
                    datagrams2.emplace_back (buffer, buffer + size);
            }
        }

        const int count = 200000;
        queue.waitUntilApplied (10000);
        start = nowMs();

        for (int i = 0; i < count; ++i)
        {
            const auto& d = datagrams2[(size_t) i % datagrams2.size()];
            auto copy = std::make_unique<char[]> (d.size());
            std::memcpy (copy.get(), d.data(), d.size());
            ChangeEntry entry;
            entry.kind = changeDatagram;
            entry.index = (uint16_t) d.size();
            entry.data = copy.release();
            queue.post (entry, false);
        }

        queue.waitUntilApplied (60000);
        const auto applySeconds = (nowMs() - start) / 1000.0;
        std::printf ("'O' apply rate: %d datagrams in %.3f s: %.0f datagrams/s (goal: >= 50000)\n",
                     count, applySeconds, count / applySeconds);

    }

    const RegisterBenchmark registration ("link", linkBenchmark);
}
