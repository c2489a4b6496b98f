#include "Bench.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstring>

// Usage: sonder-bench [name ...]; without names every benchmark runs.
int main (int argc, char** argv)
{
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
