// The change entries the main content fans out per second while a full synchronisation applies
// the mixer's state: every parameter of the mixer tree changes once, and each 'N' entry is handed
// to the main content with every view built (the channel area with its pages and strips, the main
// section, the setup pages, and every tool window counted as open with its strip panel). Pages
// not built yet cost what their entry points cost. It builds the link's progress window and opens
// a socket: run it in a loopback-only namespace under a display, e.g.
//   unshare -rn sh -c 'ip link set lo up && xvfb-run -a build/release/bench/sonder-bench fan-out'

#include "Bench.h"
#include "TreeEntries.h"

#include "app/MainContentComponent.h"
#include "app/ShellHolders.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MyMessage.h"
#include "model/settings/AppDataFolder.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "views/FaderSection.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
    void fanOutBenchmark()
    {
        // The program's files go to a folder of the benchmark's own, never the user's.
        char pattern[] = "/tmp/sonder-bench-XXXXXX";

        if (mkdtemp (pattern) == nullptr)
        {
            std::printf ("no temporary folder\n");
            return;
        }

        const juce::File folder (pattern);
        AppDataFolder::overrideUserFolder (folder);

        {
            MainContentComponent content;
            RecordingWindowFunctions shell;
            busSection = std::make_unique<BusSection> (&content);
            dcaSection = std::make_unique<DcaSection> (&content);
            userSections[0] = std::make_unique<UserSection> (&content, 0);
            userSections[1] = std::make_unique<UserSection> (&content, 1);
            dcaSpillSection = std::make_unique<UserSection> (&content, 2);
            shell.openWindows = { WindowKey::setup, WindowKey::rout, WindowKey::snap, WindowKey::rec, WindowKey::rta,
                                  WindowKey::buses, WindowKey::dcas, WindowKey::usr1, WindowKey::usr2,
                                  WindowKey::meter, WindowKey::dcaspill };

            std::vector<ChangeEntry> entries;

            {
                PostedChanges posted;
                int pending = 0;
                collectEntries (*mixerTree, posted, entries, pending);

                for (const auto& e : posted.take())
                    entries.push_back (e);
            }

            for (const int tab : { 0, 2, 4 })
            {
                content.getFaderSection().setCurrentTab (tab);
                constexpr int rounds = 5;
                const auto start = std::chrono::steady_clock::now();

                for (int r = 0; r < rounds; ++r)
                    for (const auto& e : entries)
                        content.handleMessage (MyMessage (e));

                const auto seconds = secondsSince (start);
                std::printf ("tab %d shown: %zu entries per synchronisation, %.0f entries per second (%.1f ms per synchronisation)\n",
                             tab, entries.size(), (double) entries.size() * rounds / seconds, seconds * 1000.0 / rounds);
            }
        }

        AppDataFolder::overrideUserFolder ({});
        folder.deleteRecursively();
    }

    const RegisterBenchmark registration ("fan-out", fanOutBenchmark);
}
