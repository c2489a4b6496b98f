#pragma once

#include "MessageThread.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MixerStates.h"

#include <sched.h>

#include <cstdio>
#include <functional>

/** Starts the fake mixer that the connected benchmarks talk to: a Kite's state on a free loopback
    address. Says why when it cannot. */
inline bool startBenchMixer (FakeMixer& mixer)
{
    mixer.seedFromTree (*mixerstates::makeMixerState (11));

    if (mixer.startOnFreeAddress())
        return true;

    std::printf ("no loopback address for the fake mixer\n");
    return false;
}

/** Points the program's settings at the mixer, a Kite, synchronising mixer to editor on connect.
    Runs on the message thread. */
inline void pointProgramAt (const FakeMixer& mixer)
{
    auto& network = *localTree->setup->network;
    network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
    network.xmodel->parseText ("Kite");
    mixerTree->localPrefs->autosync->setIndex (1);
    mixerTree->localPrefs->syncdir->setIndex (0);
}

/** A mixer is a device of its own, so nothing the program does slows its answers; here it is a
    thread of the benchmark's process. Its thread gets the last processor this process may use and
    the program's threads the others: a thread starts on its creator's processors, so the mixer is
    started while the creating thread sits on the last one, and that thread moves to the rest before
    the program starts any thread of its own. With one processor, everything shares it. */
class MixerProcessor
{
public:
    MixerProcessor()
    {
        CPU_ZERO (&all);
        shared = ::sched_getaffinity (0, sizeof (all), &all) != 0 || CPU_COUNT (&all) < 2;

        for (size_t cpu = 0; ! shared && cpu < (size_t) CPU_SETSIZE; ++cpu)
            if (CPU_ISSET (cpu, &all))
                last = cpu;
    }

    ~MixerProcessor() { ::sched_setaffinity (0, sizeof (all), &all); }

    /** The calling thread, and what it starts from now on, runs on the mixer's processor. */
    void forMixer() const
    {
        if (shared)
            return;

        cpu_set_t mixer;
        CPU_ZERO (&mixer);
        CPU_SET (last, &mixer);
        ::sched_setaffinity (0, sizeof (mixer), &mixer);
    }

    /** The calling thread, and what it starts from now on, runs on every processor but the mixer's. */
    void forProgram() const
    {
        if (shared)
            return;

        auto program = all;
        CPU_CLR (last, &program);
        ::sched_setaffinity (0, sizeof (program), &program);
    }

private:
    cpu_set_t all;
    bool shared = true;
    size_t last = 0;
};

/** The frame of a connected benchmark: a settings folder of the run's own and the fake mixer
    started on a processor of its own, then measure beside the message loop as the program runs
    it; the mixer stops after. Says why when it cannot start. */
inline void runAgainstBenchMixer (const std::function<void (FakeMixer&)>& measure)
{
    const BenchSettingsFolder settings;

    if (! settings.exists())
    {
        std::printf ("no temporary folder\n");
        return;
    }

    const MixerProcessor processors;
    FakeMixer mixer;
    processors.forMixer();
    const auto started = startBenchMixer (mixer);
    processors.forProgram();

    if (! started)
        return;

    measureBesideMessageLoop ([&] { measure (mixer); });
    mixer.stop();
}
