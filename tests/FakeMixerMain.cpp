// fake-mixer ADDRESS [MODEL [NAME [FIRMWARE]]]: a stand-in mixer on ADDRESS:10024 (a loopback
// address such as 127.0.0.2) for trying the editor by hand. Prints every datagram it gets and
// runs until interrupted.

#include "tests/support/FakeMixer.h"

#include "model/mixer/MixerTree.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <iterator>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
    std::atomic<bool> interrupted { false };

    void onSignal (int)
    {
        interrupted = true;
    }

    /** A mixer in its starting state, so that every address the editor asks for is answered,
        with a few stored snapshots and the second one current. */
    void seedStartingState (FakeMixer& mixer)
    {
        Croot state;
        state.buildPaths();

        const char* const names[] = { "Soundcheck", "Band A", "Band B", "", "Speech", "Break Music" };

        for (int i = 0; i < (int) std::size (names); ++i)
        {
            state.snap->slots[i]->slotName->parseText (names[i]);
            state.snap->slots[i]->scope->parseText ("+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++");
        }

        state.snap->slots[4]->scope->parseText ("++++++++++++++++-----------------------++++++-----------++--");
        state.snap->index->setIndex (2);
        mixer.seedFromTree (state);
    }

    /** An analyser block shaped like music (bank 4, 1/256 dB): strong lows falling toward the
        highs, with some ripple, so the analyser views show something when tried by hand. */
    void seedAnalyser (FakeMixer& mixer)
    {
        std::vector<int16_t> bands (100);

        for (int i = 0; i < (int) bands.size(); ++i)
            bands[(size_t) i] = (int16_t) (-256 * (14 + i / 4 + (int) (4.0 * std::sin (i * 0.7))));

        mixer.setMeterValues (4, bands);
    }
}

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: fake-mixer ADDRESS [MODEL [NAME [FIRMWARE]]]\n";
        return 2;
    }

    FakeMixer::Identity identity;

    if (argc > 2) identity.model = argv[2];
    if (argc > 3) identity.name = argv[3];
    if (argc > 4) identity.firmware = argv[4];

    FakeMixer mixer (identity);
    seedStartingState (mixer);
    seedAnalyser (mixer);
    std::mutex printLock;

    mixer.onReceived = [&printLock] (const FakeMixer::Datagram& d)
    {
        const std::lock_guard<std::mutex> lock (printLock);
        std::cout << d.senderAddress << ":" << d.senderPort << " " << d.address << " (" << d.bytes.size() << " bytes)"
                  << std::endl;
    };

    if (! mixer.start (argv[1]))
    {
        std::cerr << "fake-mixer: cannot bind " << argv[1] << ":" << FakeMixer::port << "\n";
        return 1;
    }

    std::signal (SIGINT, onSignal);
    std::signal (SIGTERM, onSignal);
    std::cout << "fake-mixer " << identity.model << " \"" << identity.name << "\" on " << argv[1] << ":"
              << FakeMixer::port << std::endl;

    while (! interrupted)
        std::this_thread::sleep_for (std::chrono::milliseconds (100));

    mixer.stop();
    return 0;
}
