#pragma once

#include "MessageThread.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MixerStates.h"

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

/** The frame of a connected benchmark: a settings folder of the run's own and the fake mixer
    started, then measure beside the message loop as the program runs it; the mixer stops after.
    Says why when it cannot start. */
inline void runAgainstBenchMixer (const std::function<void (FakeMixer&)>& measure)
{
    const BenchSettingsFolder settings;

    if (! settings.exists())
    {
        std::printf ("no temporary folder\n");
        return;
    }

    FakeMixer mixer;

    if (! startBenchMixer (mixer))
        return;

    measureBesideMessageLoop ([&] { measure (mixer); });
    mixer.stop();
}
