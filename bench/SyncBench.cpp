// The full synchronisation of the whole program (its main window, every view built, the
// progress window shown) against the fake mixer, side by side with the floor: a minimal client
// that sends the same requests one at a time from one socket and waits for each reply, once
// sending each request once and once sending it twice at once, as the transfer does. Mixer to
// editor is printed as a ratio to those clients, with the program's CPU per request (user and
// system time of the whole process but the fake mixer's thread and the measuring one, from the
// start until every view has shown every change); editor to mixer as a ratio to its pacing floor
// (5 ms per node). It opens windows and sockets: run it in a loopback-only namespace under a
// display, e.g.
//   unshare -rn sh -c 'ip link set lo up && xvfb-run -a build/release/bench/sonder-bench sync'
// tools/sync-side-by-side.py runs two builds of it in turns on a given set of processors.

#include "Bench.h"
#include "BenchMixer.h"
#include "MessageThread.h"
#include "ProcessLoad.h"

#include "app/MainContentComponent.h"
#include "app/MainWindow.h"
#include "link/OscCom.h"
#include "link/TransferPaths.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/DatagramSize.h"
#include "model/queue/MessageQueue.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MixerStates.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
    double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

    constexpr double resendAfterMs = 500.0;     // as the transfer resends an unanswered request

    /** What the minimal client took for one pass over the requests. */
    struct ClientPass
    {
        double ms = 0.0;
        int resends = 0;
    };

    /** The floor of a synchronisation: one socket, one request at a time, the next one sent as
        soon as the reply to this one is read; nothing else is done with the replies. */
    ClientPass minimalClient (const juce::String& mixerAddress, const std::vector<std::string>& requests, int copies = 1)
    {
        juce::DatagramSocket socket (false);
        socket.bindToPort (0, "127.0.0.1");
        std::vector<char> reply ((size_t) maxDatagramSize + 1);
        ClientPass pass;
        const auto start = nowMs();

        for (const auto& request : requests)
        {
            const auto bytes = FakeMixer::buildMessage (request, {});
            bool answered = false;

            while (! answered)
            {
                for (int copy = 0; copy < copies; ++copy)
                    socket.write (mixerAddress, FakeMixer::port, bytes.data(), (int) bytes.size());

                const auto sent = nowMs();

                for (auto left = resendAfterMs; ! answered && left > 0.0; left = resendAfterMs - (nowMs() - sent))
                {
                    if (socket.waitUntilReady (true, (int) left + 1) <= 0)
                        continue;

                    const auto size = socket.read (reply.data(), maxDatagramSize, false);
                    answered = size > 0 && std::strncmp (reply.data(), request.c_str(), (size_t) size) == 0;
                }

                if (! answered)
                    ++pass.resends;
            }
        }

        pass.ms = nowMs() - start;
        return pass;
    }

    /** What one synchronisation of the program took: until its transfer thread ended (the
        progress window closes then), and until every view had been handed every change and the
        window had painted it; and the CPU the program used meanwhile. */
    struct ProgramPass
    {
        double transferMs = 0.0;
        double viewsMs = 0.0;
        double cpuMs = 0.0;
    };

    /** The CPU seconds of the process but the threads that stand in for the mixer and measure. */
    double programCpuSeconds (long mixerThread)
    {
        return processCpuSeconds() - threadCpuSeconds (mixerThread) - threadCpuSeconds (currentThreadId());
    }

    ProgramPass programSync (const std::function<void()>& start, long mixerThread)
    {
        ProgramPass pass;
        const auto before = sampleThreadLoads();
        const auto processBefore = processCpuSeconds();
        const auto cpuBefore = programCpuSeconds (mixerThread);
        const auto t0 = nowMs();
        onMessageThread (start);

        while (oscCom->isThreadRunning())
            juce::Thread::sleep (1);

        pass.transferMs = nowMs() - t0;
        const auto after = sampleThreadLoads();
        const auto processAfter = processCpuSeconds();
        const auto transferSeconds = pass.transferMs / 1000.0;
        printLoad ("the program's threads during the transfer", before, after, transferSeconds, currentThreadId(), nullptr);

        // The transfer's own thread has ended and left /proc; the process keeps its time. The two
        // clocks are read a moment apart, so a thread that used next to nothing may come out below 0.
        const auto ended = std::max (0.0, processAfter - processBefore - cpuSecondsBetween (before, after, 0));
        std::printf ("    %-16s %6.2f %% cpu\n", "(threads ended)", 100.0 * ended / transferSeconds);

        // Everything applied, every change handed on and painted: the message thread has
        // reached what was posted before this call, and the window has drawn what it was asked to.
        messageQueue->waitUntilApplied (60000);
        onMessageThread ([]
        {
            for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
                juce::ComponentPeer::getPeer (i)->performAnyPendingRepaintsNow();
        });
        pass.viewsMs = nowMs() - t0;
        pass.cpuMs = 1000.0 * (programCpuSeconds (mixerThread) - cpuBefore);
        return pass;
    }

    std::vector<std::string> mixerToEditorRequests (int modelClass)
    {
        const auto& status = MixerStatusPaths();
        std::vector<std::string> requests (status.begin(), status.begin() + mixerStatusPathCount (modelClass));
        requests.insert (requests.end(), FullTransferPaths().begin(), FullTransferPaths().end());
        return requests;
    }

    void measure (FakeMixer& mixer, const std::atomic<long>& mixerThread)
    {
        std::unique_ptr<NorvoApplication::MainWindow> window;
        onMessageThread ([&] { window = std::make_unique<NorvoApplication::MainWindow> (juce::StringArray()); });

        onMessageThread ([&]
        {
            pointProgramAt (mixer);
            oscCom->setMixerAddress (mixer.getAddress().toRawUTF8());
        });

        // The model class is known once connected; the client asks for what the program asks for.
        juce::Thread::sleep (500);
        printLoadAverage();

        std::vector<double> clients, twiceClients, programs, cpuPerRequest;
        const auto printClient = [&] (const ClientPass& pass, size_t requests)
        {
            std::printf ("minimal client, %zu requests one at a time: %.1f ms (%.3f ms per request, %d resent)\n",
                         requests, pass.ms, pass.ms / (double) requests, pass.resends);
            clients.push_back (pass.ms);
        };

        // The first pass connects (the status and every node); later passes synchronise again
        // against a mixer whose every value has changed meanwhile, so every view is handed the
        // same number of changes each time.
        const auto requests = mixerToEditorRequests (1);
        printClient (minimalClient (mixer.getAddress(), requests), requests.size());

        for (int pass = 0; pass < 3; ++pass)
        {
            if (pass > 0)
                mixer.seedFromTree (*mixerstates::makeMixerState (20 + (uint32_t) pass));

            const auto program = programSync ([pass] { if (pass == 0) oscCom->connect(); else oscCom->startTransfer(); },
                                              mixerThread.load());
            const auto asked = mixerToEditorRequests (currentModelClass.load());
            std::printf ("program, mixer -> editor (%s), %zu requests: %.1f ms until the transfer ended "
                         "(%.3f ms per request), %.1f ms until every view had every change\n",
                         pass == 0 ? "at connect" : "again", asked.size(), program.transferMs,
                         program.transferMs / (double) asked.size(), program.viewsMs);
            std::printf ("program CPU: %.1f ms, %.3f ms per request\n", program.cpuMs, program.cpuMs / (double) asked.size());
            programs.push_back (program.transferMs);
            cpuPerRequest.push_back (program.cpuMs / (double) asked.size());
            printClient (minimalClient (mixer.getAddress(), asked), asked.size());
            const auto twice = minimalClient (mixer.getAddress(), asked, 2);
            std::printf ("minimal client sending each request twice at once, as the transfer does: %.1f ms\n", twice.ms);
            twiceClients.push_back (twice.ms);
        }

        for (size_t i = 0; i < programs.size(); ++i)
        {
            const auto neighbours = 0.5 * (clients[i] + clients[i + 1]);
            std::printf ("sync mixer -> editor, pass %zu: %.2f x the minimal client (%.1f ms against %.1f ms)\n",
                         i + 1, programs[i] / neighbours, programs[i], neighbours);
            std::printf ("GOAL sync mixer -> editor, pass %zu: %.2f x the client sending twice (%.1f ms against %.1f ms; "
                         "goal: <= 1.5 x); program CPU %.3f ms per request\n",
                         i + 1, programs[i] / twiceClients[i], programs[i], twiceClients[i], cpuPerRequest[i]);
        }

        // Editor to mixer: every node's values, 5 ms apart, each waiting for the mixer's echo.
        onMessageThread ([] { mixerTree->localPrefs->syncdir->setIndex (1); });
        const auto toMixer = programSync ([] { oscCom->startTransfer(); }, mixerThread.load());
        const double floorMs = (double) FullTransferPaths().size() * 5.0;
        std::printf ("GOAL sync editor -> mixer: %.3f x the pacing floor (%.1f ms against %.0f ms; goal: <= 1.05 x)\n",
                     toMixer.transferMs / floorMs, toMixer.transferMs, floorMs);

        printLoadAverage();
        onMessageThread ([&]
        {
            oscCom->disconnect();
            shutDownProgram (window);
        });
    }

    void syncBenchmark()
    {
        // The mixer's own thread is left out of the program's CPU; it is known from its first datagram.
        std::atomic<long> mixerThread { 0 };

        runAgainstBenchMixer ([&] (FakeMixer& mixer)
        {
            mixer.onReceived = [&mixerThread] (const FakeMixer::Datagram&)
            {
                if (mixerThread.load (std::memory_order_relaxed) == 0)
                    mixerThread = currentThreadId();
            };

            measure (mixer, mixerThread);
        });
    }

    const RegisterBenchmark registration ("sync", syncBenchmark);
}
