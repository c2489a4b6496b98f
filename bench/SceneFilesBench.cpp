#include "Bench.h"

#include "model/mixer/MixerTree.h"
#include "model/settings/IoPresetLines.h"
#include "setup/files/TextFiles.h"

#include <cstdio>
#include <vector>

namespace
{
    // The line check every loaded file passes before its text job is posted: a whole scene,
    // plain and through the routing filter.
    void sceneLinesBenchmark()
    {
        if (mixerTree == nullptr)
            createTrees();

        std::vector<char> scene ((size_t) scratchTextCapacity);
        const auto length = mixerTree->writeText (scene.data(), 0, 0, scratchTextCapacity);

        auto time = [&] (const char* what, const std::function<bool (const char*, int32_t, const TextLineTarget&)>& keep)
        {
            const int rounds = 200;
            int32_t kept = 0;
            const auto start = std::chrono::steady_clock::now();

            for (int r = 0; r < rounds; ++r)
                kept = safeLines (*mixerTree, scene.data(), length, keep).length;

            const double seconds = secondsSince (start);
            std::printf ("scene lines, %s: %d bytes in, %d kept, %.3f ms per scene\n",
                         what, (int) length, (int) kept, seconds * 1000.0 / rounds);
        };

        time ("whole scene", {});

        // No section ticked: every line is looked at and none is taken, so nothing is changed.
        IoPresetSections none;
        time ("routing filter", [&] (const char* line, int32_t n, const TextLineTarget& reached)
                                { return acceptIoPresetLine (none, line, n, reached); });
    }

    const RegisterBenchmark registration ("sceneLines", sceneLinesBenchmark);
}
