// What the program costs while nobody uses it: the model and link as the program builds them
// (app/MainContentComponent, in the main window), first not connected, then connected to the fake
// mixer with meter banks 1 and 6 streaming. CPU and wake-ups of every thread over 10 s windows,
// with the message loop blocking between messages as in the program. It opens a window and
// sockets: run it in a loopback-only namespace under a display, e.g.
//   unshare -rn sh -c 'ip link set lo up && xvfb-run -a build/release/bench/sonder-bench idle'

#include "Bench.h"
#include "BenchMixer.h"
#include "MessageThread.h"
#include "ProcessLoad.h"

#include "tests/support/FakeMixer.h"
#include "app/MainContentComponent.h"
#include "link/OscCom.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
    /** The program's main window as the shell builds it today: an empty frame. */
    std::unique_ptr<juce::DocumentWindow> openMainWindow()
    {
        auto window = std::make_unique<juce::DocumentWindow> ("Sonder Edit ", juce::Colour (0xff111111),
                                                              juce::DocumentWindow::allButtons);
        window->setUsingNativeTitleBar (true);
        window->setResizable (true, false);
        window->centreWithSize (1154, 712);
        window->setVisible (true);
        return window;
    }

    /** The framework's timers keep an open window busy by themselves (on Linux the window's
        vertical-blank timer runs at the display's rate, 100 Hz under Xvfb); what the model and
        link add is the rest. */
    void printAboveFloor (double load, double floor)
    {
        std::printf ("    model and link above the window's own floor: %.2f %% of one core\n", load - floor);
    }

    void measureAll (std::unique_ptr<MainContentComponent>& runtime, std::unique_ptr<juce::DocumentWindow>& window)
    {
        onMessageThread ([&] { window = openMainWindow(); });
        const auto floor = measureSettledLoad ("empty window alone, before the main content exists (the framework's floor)", "none");

        onMessageThread ([&]
        {
            runtime = std::make_unique<MainContentComponent> (window.get());
            window->setContentNonOwned (runtime.get(), true);
        });
        printAboveFloor (measureSettledLoad ("not connected, window open and idle", "<= 0.3 %"), floor);

        FakeMixer mixer;

        if (! startBenchMixer (mixer))
            return;

        std::atomic<long> mixerThread { 0 };
        mixer.onReceived = [&mixerThread] (const FakeMixer::Datagram&) { mixerThread = currentThreadId(); };

        onMessageThread ([&]
        {
            pointProgramAt (mixer);
            oscCom->connect();
        });

        while (oscCom->isThreadRunning())
            juce::Thread::sleep (100);

        const bool streaming = mixer.isSubscribed (1) && mixer.isSubscribed (6);
        printAboveFloor (measureSettledLoad (streaming ? "connected, meter banks 1 and 6 streaming"
                                                       : "connected, meter banks 1 and 6 NOT subscribed",
                                             "<= 1 %", mixerThread.load()),
                         floor);

        onMessageThread ([] { oscCom->disconnect(); });
        mixer.stop();
    }

    void idleBenchmark()
    {
        // The settings the runtime loads and saves go to a folder of this run.
        const BenchSettingsFolder settings;

        if (! settings.exists())
        {
            std::printf ("no temporary folder\n");
            return;
        }

        std::unique_ptr<MainContentComponent> runtime;
        std::unique_ptr<juce::DocumentWindow> window;
        measureBesideMessageLoop ([&] { measureAll (runtime, window); });

        window.reset();
        runtime.reset();
    }

    const RegisterBenchmark registration ("idle", idleBenchmark);
}
