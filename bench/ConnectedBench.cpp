// What the program costs while connected with the main view's meters streaming (the banks the
// main view and the transfer subscribe: 0, 1, 3, 6 and 7), against the floor of an empty
// framework window of the same size measured in the same run. CPU of every thread of the process
// but the fake mixer's, over 10 s windows, with the message loop blocking between messages as in
// the program; once with the mixer's meters at rest and once with every value moving in every
// packet. It opens windows and sockets: run it in a loopback-only namespace under a display, e.g.
//   unshare -rn sh -c 'ip link set lo up && xvfb-run -a build/release/bench/sonder-bench connected'

#include "Bench.h"
#include "MessageThread.h"
#include "ProcessLoad.h"

#include "app/MainWindow.h"
#include "link/OscCom.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MixerStates.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
    constexpr int settleMs = 4000;      // past the first paints and the subscription thread's first second
    constexpr int windowMs = 10000;

    /** The load over one window in percent of one core, printed with its threads. */
    double measureLoad (const char* title, const char* goal, long excludedThread = 0)
    {
        juce::Thread::sleep (settleMs);
        const auto before = sampleThreadLoads();
        const auto start = std::chrono::steady_clock::now();
        juce::Thread::sleep (windowMs);
        const auto after = sampleThreadLoads();
        const auto seconds = secondsSince (start);
        printLoad (title, before, after, seconds, excludedThread, goal);
        std::fflush (stdout);
        return 100.0 * cpuSecondsBetween (before, after, excludedThread) / seconds;
    }

    /** The reference: a framework window as large as the program's, native title bar, nothing in it. */
    double measureEmptyWindow()
    {
        std::unique_ptr<juce::DocumentWindow> window;

        onMessageThread ([&]
        {
            window = std::make_unique<juce::DocumentWindow> ("Empty", juce::Colour (0xff111111),
                                                             juce::DocumentWindow::allButtons);
            window->setUsingNativeTitleBar (true);
            window->centreWithSize (1154, 712);
            window->setVisible (true);
        });

        const auto floor = measureLoad ("empty framework window (the floor)", "none");
        onMessageThread ([&] { window.reset(); });
        return floor;
    }

    void printLoadAverage()
    {
        double load[3] = {};

        if (::getloadavg (load, 3) == 3)
            std::printf ("load average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    }

    void measure (FakeMixer& mixer, const std::atomic<long>& mixerThread)
    {
        printLoadAverage();
        const auto floor = measureEmptyWindow();

        std::unique_ptr<NorvoApplication::MainWindow> window;

        onMessageThread ([&]
        {
            window = std::make_unique<NorvoApplication::MainWindow> (juce::StringArray());
            auto& network = *localTree->setup->network;
            network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
            network.xmodel->parseText ("Kite");
            mixerTree->localPrefs->autosync->setIndex (1);
            mixerTree->localPrefs->syncdir->setIndex (0);
            oscCom->connect();
        });

        while (oscCom->isThreadRunning())
            juce::Thread::sleep (100);

        const bool streaming = mixer.isSubscribed (0) && mixer.isSubscribed (1) && mixer.isSubscribed (3)
                               && mixer.isSubscribed (6) && mixer.isSubscribed (7);

        if (! streaming)
            std::printf ("the main view's meter banks are NOT all subscribed\n");

        const auto resting = measureLoad ("connected, main view, meters at rest", "floor + 2", mixerThread.load());
        mixer.setMovingMeters (true);
        const auto moving = measureLoad ("connected, main view, every meter moving", "floor + 2", mixerThread.load());
        mixer.setMovingMeters (false);

        std::printf ("GOAL connected, meters at rest: %.2f %% against the floor's %.2f %%: %+.2f points (goal: <= +2)\n",
                     resting, floor, resting - floor);
        std::printf ("GOAL connected, meters moving:  %.2f %% against the floor's %.2f %%: %+.2f points (goal: <= +2)\n",
                     moving, floor, moving - floor);
        printLoadAverage();

        onMessageThread ([&]
        {
            oscCom->disconnect();
            shutDownProgram (window);
        });
    }

    void connectedBenchmark()
    {
        const BenchSettingsFolder settings;

        if (! settings.exists())
        {
            std::printf ("no temporary folder\n");
            return;
        }

        FakeMixer mixer;
        mixer.seedFromTree (*mixerstates::makeMixerState (11));

        if (! mixer.startOnFreeAddress())
        {
            std::printf ("no loopback address for the fake mixer\n");
            return;
        }

        std::atomic<long> mixerThread { 0 };
        mixer.onReceived = [&mixerThread] (const FakeMixer::Datagram&) { mixerThread = currentThreadId(); };

        measureBesideMessageLoop ([&] { measure (mixer, mixerThread); });
        mixer.stop();
    }

    const RegisterBenchmark registration ("connected", connectedBenchmark);
}
