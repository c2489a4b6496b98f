// Every effect type's editor: the time to build and attach it with its pictures already decoded
// (a window rebuilt for a type seen before), the time of its first opening, pictures decoded
// from the program's PNGs, and the resident memory over a thousand type changes with a window
// open. Needs a display for the window.

#include "Bench.h"

#include "effects/ChannelEffect.h"
#include "effects/EditorFactory.h"
#include "effects/EffectContent.h"
#include "effects/EffectWindows.h"
#include "effects/EffectsContext.h"
#include "model/effects/EffectTable.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace
{
    struct Timed
    {
        int type;
        double ms;
    };

    /** Max, p95 and median of a set of times, with the type of the slowest. */
    void printFigures (const char* what, std::vector<Timed> times)
    {
        std::sort (times.begin(), times.end(), [] (const Timed& a, const Timed& b) { return a.ms < b.ms; });
        const auto at = [&times] (double q) { return times[(size_t) std::min ((double) times.size() - 1, q * (double) times.size())].ms; };
        std::printf ("%s: max %.2f ms (%s), p95 %.2f ms, median %.2f ms\n", what, times.back().ms,
                     EffectTypeNames[times.back().type], at (0.95), at (0.5));
    }

    /** Builds the type's editor and binds it to slot 0, page 0; returns the milliseconds taken. */
    double buildAndAttach (int type)
    {
        const auto start = std::chrono::steady_clock::now();
        auto editor = EditorFactory::makeEditor (type);
        editor->attach (0, 0, type);
        const auto ms = secondsSince (start) * 1000.0;
        return ms;
    }

    long residentKilobytes()
    {
        std::ifstream statm ("/proc/self/statm");
        long pages = 0, resident = 0;
        statm >> pages >> resident;
        return resident * 4;
    }

    void effectTypesBenchmark()
    {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            std::printf ("effect types: no display, skipped\n");
            return;
        }

        createTrees();
        std::vector<Timed> firstOpen, built;

        for (int type = 0; type < effectTypeCount(); ++type)
        {
            mixerTree->fxUnits[0]->type->setIndex (effectMixerValue (type));

            // Nothing else holds the pictures: the first build decodes them again.
            juce::ImageCache::releaseUnusedImages();
            firstOpen.push_back ({ type, buildAndAttach (type) });

            // With the pictures cached, the best of a few builds.
            double best = 1.0e9;

            for (int i = 0; i < 5; ++i)
                best = std::min (best, buildAndAttach (type));

            built.push_back ({ type, best });
        }

        printFigures ("effect editor build and attach, pictures cached", built);
        printFigures ("effect editor first opening, pictures decoded", firstOpen);

        EffectsContext context;
        ChannelEffect tab (nullptr, context);
        auto& slotType = *mixerTree->fxUnits[2]->type;
        showEffectWindow (context, 2, true);
        juce::Random random (63);
        long residentAt100 = 0;

        for (int change = 1; change <= 1000; ++change)
        {
            slotType.setIndex (effectMixerValue (random.nextInt (effectTypeCount())));
            showEffectWindow (context, 2, true);

            if (change == 100)
                residentAt100 = residentKilobytes();
        }

        std::printf ("1000 type changes with the window open: resident %.1f MB after 100, %.1f MB after 1000\n",
                     (double) residentAt100 / 1024.0, (double) residentKilobytes() / 1024.0);
        context.deleteAll();
    }

    RegisterBenchmark effectTypes ("effect-types", effectTypesBenchmark);
}
