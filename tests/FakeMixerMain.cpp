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

    /** Meter levels that look like a mix at work rather than every meter at 0 dB: each value of
        a bank somewhere between -6 and -45 dB, and the analyser block falling with frequency. */
    void seedMeterLevels (FakeMixer& mixer)
    {
        for (int bank = 0; bank < FakeMixer::meterBankCount; ++bank)
        {
            std::vector<int16_t> values ((size_t) FakeMixer::meterBankSizes[(size_t) bank]);

            for (size_t i = 0; i < values.size(); ++i)
            {
                const double dB = bank == 4 ? -14.0 - 0.22 * (double) i + 5.0 * std::sin ((double) i / 6.0)
                                            : -6.0 - (double) ((i * 7 + (size_t) bank * 5) % 40);
                values[i] = (int16_t) std::lround (dB * 256.0);
            }

            mixer.setMeterValues (bank, values);
        }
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

    if (argc > 2) identity.model = juce::String::fromUTF8 (argv[2]);
    if (argc > 3) identity.name = juce::String::fromUTF8 (argv[3]);
    if (argc > 4) identity.firmware = juce::String::fromUTF8 (argv[4]);

    FakeMixer mixer (identity);
    seedStartingState (mixer);
    seedMeterLevels (mixer);
    std::mutex printLock;

    mixer.onReceived = [&printLock] (const FakeMixer::Datagram& d)
    {
        const std::lock_guard<std::mutex> lock (printLock);
        std::cout << d.senderAddress << ":" << d.senderPort << " " << d.address << " (" << d.bytes.size() << " bytes)"
                  << std::endl;
    };

    if (! mixer.start (juce::String::fromUTF8 (argv[1])))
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
