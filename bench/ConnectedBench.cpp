// What the program costs while connected with the main view's meters streaming (the banks the
// main view and the transfer subscribe: 0, 1, 3, 6 and 7), against the floor of an empty
// framework window of the same size measured in the same run. CPU of every thread of the process
// but the fake mixer's, over 10 s windows, with the message loop blocking between messages as in
// the program; once with the mixer's meters at rest and once with every value moving in every
// packet. It opens windows and sockets: run it in a loopback-only namespace under a display, e.g.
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

namespace
{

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

    void measure (FakeMixer& mixer, const std::atomic<long>& mixerThread)
    {
        printLoadAverage();
        const auto floor = measureEmptyWindow (mixerThread.load());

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

        const auto resting = measureSettledLoad ("connected, main view, meters at rest", "floor + 2", mixerThread.load());
        mixer.setMovingMeters (true);
        const auto moving = measureSettledLoad ("connected, main view, every meter moving", "floor + 2", mixerThread.load());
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
