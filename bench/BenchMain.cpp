#include "Bench.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstring>

// Usage: sonder-bench [name ...]; without names every benchmark runs.
int main (int argc, char** argv)
{
    // The link controller builds its progress window at once; JUCE sets up X for threads and
    // installs its X error handlers only for a standalone app, so the program counts as one.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    juce::ScopedJuceInitialiser_GUI juce;

    for (const auto& bench : benchmarks())
    {
        bool wanted = argc < 2;

        for (int i = 1; i < argc; ++i)
            wanted = wanted || std::strcmp (argv[i], bench.name) == 0;

        if (wanted)
        {
            std::printf ("== %s\n", bench.name);
            bench.run();
            std::fflush (stdout);
        }
    }

    return 0;
}
