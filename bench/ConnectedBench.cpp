// What the program costs while connected with the main view's meters streaming (the banks the
// main view and the transfer subscribe: 0, 1, 3, 6 and 7), against the floor of an empty
// framework window of the same size measured in the same run. CPU of every thread of the process
// but the fake mixer's, over 10 s windows, with the message loop blocking between messages as in
// the program; once with the mixer's meters at rest and once with every value moving in every
// packet. Five rounds, each its own floor and then the program; the figure is the median round.
// It opens windows and sockets: run it in a loopback-only namespace under a display, e.g.
//   unshare -rn sh -c 'ip link set lo up && xvfb-run -a build/release/bench/sonder-bench connected'

#include "Bench.h"
#include "BenchMixer.h"
#include "MessageThread.h"
#include "ProcessLoad.h"

#include "app/MainWindow.h"
#include "link/OscCom.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/FakeMixer.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
    constexpr int roundCount = 5;


    /** The reference: a framework window as large as the program's, native title bar, nothing in it. */
    double measureEmptyWindow (long mixerThread)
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

        const auto floor = measureSettledLoad ("empty framework window (the floor)", "none", mixerThread);
        onMessageThread ([&] { window.reset(); });
        return floor;
    }

    /** What one round measures, in percent of one core. */
    struct Round
    {
        double floor = 0.0, resting = 0.0, moving = 0.0;
    };

    /** The floor, then the program connected with its meters at rest and moving; the program's
        window and link go again at the end, so the next round's floor is the empty window alone. */
    Round measureRound (FakeMixer& mixer, long mixerThread)
    {
        Round round;
        round.floor = measureEmptyWindow (mixerThread);

        std::unique_ptr<NorvoApplication::MainWindow> window;

        onMessageThread ([&]
        {
            window = std::make_unique<NorvoApplication::MainWindow> (juce::StringArray());
        });

        // Connected as a user connects: after the window's first turn of the message loop, whose
        // start-up messages would otherwise arrive after the connection and hide it from the views
        // (which then subscribe none of their banks).
        onMessageThread ([&]
        {
            pointProgramAt (mixer);
            oscCom->connect();
        });

        while (oscCom->isThreadRunning())
            juce::Thread::sleep (100);

        const bool streaming = mixer.isSubscribed (0) && mixer.isSubscribed (1) && mixer.isSubscribed (3)
                               && mixer.isSubscribed (6) && mixer.isSubscribed (7);

        if (! streaming)
            std::printf ("the main view's meter banks are NOT all subscribed\n");

        round.resting = measureSettledLoad ("connected, main view, meters at rest", "floor + 2", mixerThread);
        mixer.setMovingMeters (true);
        round.moving = measureSettledLoad ("connected, main view, every meter moving", "floor + 2", mixerThread);
        mixer.setMovingMeters (false);

        onMessageThread ([&]
        {
            oscCom->disconnect();
            shutDownProgram (window);
        });

        return round;
    }

    /** Each goal's figure: the median over the rounds of the program's load above the floor of
        its own round, with every round's figure after it. */
    void printGoal (const char* title, const std::vector<Round>& rounds, double Round::* state)
    {
        std::vector<double> above;
        std::string each;

        for (const auto& r : rounds)
        {
            above.push_back (r.*state - r.floor);
            each += (each.empty() ? "" : " / ") + juce::String (r.*state - r.floor, 2).toStdString();
        }

        std::printf ("GOAL %s: %+.2f points above the floor, the median of %zu rounds (%s) (goal: <= +2)\n",
                     title, percentile (above, 50.0), rounds.size(), each.c_str());
    }

    void measure (FakeMixer& mixer, const std::atomic<long>& mixerThread)
    {
        printLoadAverage();

        // The floor and the program take turns, so that a change in the machine's load during
        // the run meets both sides alike; each round's program is compared with its own floor.
        std::vector<Round> rounds;

        for (int k = 0; k < roundCount; ++k)
        {
            std::printf ("-- round %d of %d\n", k + 1, roundCount);
            rounds.push_back (measureRound (mixer, mixerThread.load()));
        }

        std::printf ("rounds (percent of one core): floor / meters at rest / meters moving\n");

        for (const auto& r : rounds)
            std::printf ("  %5.2f / %5.2f (%+.2f) / %5.2f (%+.2f)\n", r.floor, r.resting, r.resting - r.floor,
                         r.moving, r.moving - r.floor);

        printGoal ("connected, meters at rest", rounds, &Round::resting);
        printGoal ("connected, meters moving ", rounds, &Round::moving);
        printLoadAverage();
    }

    void connectedBenchmark()
    {
        // The mixer's own thread is left out of the program's load; it outlives the mixer.
        std::atomic<long> mixerThread { 0 };

        runAgainstBenchMixer ([&] (FakeMixer& mixer)
        {
            mixer.onReceived = [&mixerThread] (const FakeMixer::Datagram&) { mixerThread = currentThreadId(); };

            // The mixer's thread is known once it has read a datagram. One goes to it before the
            // floor is measured, so that the floor leaves the mixer out as the program's figures do.
            juce::DatagramSocket probe (false);
            probe.bindToPort (0, "127.0.0.1");
            probe.write (mixer.getAddress(), FakeMixer::port, "/xinfo", 6);

            for (int waited = 0; mixerThread.load() == 0 && waited < 2000; waited += 10)
                juce::Thread::sleep (10);

            measure (mixer, mixerThread);
        });
    }

    const RegisterBenchmark registration ("connected", connectedBenchmark);
}
