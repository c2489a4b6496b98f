// Drawing costs of the small dynamics graphs as a channel page redraws them while a gate or
// compressor control is dragged: the curve recomputed from the tree and painted, at the page size.

#include "Bench.h"

#include "controls/Cdyngraph.h"
#include "controls/CenvCurve.h"
#include "controls/CtimeCurve.h"
#include "model/mixer/MixerTree.h"

#include <cstdio>

namespace
{
    /** Average milliseconds of one round after a few warm-up rounds. */
    template <typename Round>
    double averageMilliseconds (int rounds, Round&& round)
    {
        for (int i = 0; i < 5; ++i)
            round (i);

        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < rounds; ++i)
            round (i);

        return secondsSince (start) * 1000.0 / rounds;
    }

    void dynamicsGraphsBenchmark()
    {
        createTrees();
        auto* dyn = mixerTree->channels[0]->dyn;
        juce::Image target (juce::Image::RGB, 200, 100, true);

        Cdyngraph transfer (1, 100);
        transfer.setSize (100, 100);
        const auto transferMs = averageMilliseconds (2000, [&] (int i)
        {
            dyn->thr->setIndex (i % 121);
            dyn->knee->setIndex (i % 6);
            transfer.setCompressorCurve (0);
            juce::Graphics g (target);
            transfer.paintEntireComponent (g, true);
        });

        CtimeCurve envelope (1);
        envelope.setSize (100, 100);
        const auto envelopeMs = averageMilliseconds (2000, [&] (int i)
        {
            dyn->attack->setIndex (i % 121);
            juce::Graphics g (target);
            envelope.paintEntireComponent (g, true);
        });

        CenvCurve keyFilter (1);
        keyFilter.setSize (200, 100);
        const auto keyFilterMs = averageMilliseconds (1000, [&] (int i)
        {
            keyFilter.setKeyFilter (20.0f + (float) (i % 200) * 100.0f, i % 9);
            juce::Graphics g (target);
            keyFilter.paintEntireComponent (g, true);
        });

        std::printf ("compressor curve 100 x 100: %.3f ms per change (computed and painted)\n", transferMs);
        std::printf ("envelope curve 100 x 100: %.3f ms per paint\n", envelopeMs);
        std::printf ("key filter curve 200 x 100: %.3f ms per change (designed and painted)\n", keyFilterMs);
    }

    const RegisterBenchmark dynamicsGraphsRegistration ("dynamicsGraphs", dynamicsGraphsBenchmark);
}
