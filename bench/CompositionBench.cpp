// The message thread's time per change entry: the whole program built by the main content, every
// tool window counted as open and every strip panel built, each entry handed to the main content
// as the queue and the link deliver it. The views that are not built yet cost what their entry
// points cost; rerun this as they come. It builds the link's progress window and opens a socket:
// run it in a loopback-only namespace under a display, e.g.
//   unshare -rn sh -c 'ip link set lo up && xvfb-run -a build/release/bench/sonder-bench composition'

#include "Bench.h"

#include "app/MainContentComponent.h"
#include "app/ShellHolders.h"
#include "link/MeterBank.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MyMessage.h"
#include "model/settings/AppDataFolder.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/RecordingWindowFunctions.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
    /** Entries as they come in a session: edits of strips, the solo node, the snapshots, the
        local tree and the preferences, meter banks and the subscription thread's tick. */
    std::vector<std::pair<const char*, ChangeEntry>> sessionEntries()
    {
        auto& tree = *mixerTree;
        return {
            { "strip name (N 6)", makeEntry (changeLocal, kindStripConfig, 3, tree.channels[3]->config->name) },
            { "input fader (N 16)", makeEntry (changeLocal, kindMix, 0, tree.channels[0]->mix->fader) },
            { "main switch (N 16)", makeEntry (changeLocal, kindMix, 31, tree.channels[31]->mix->on) },
            { "DCA fader (N 18)", makeEntry (changeLocal, kindDca, 32, tree.dcas[0]->fader) },
            { "monitor level (N 27)", makeEntry (changeLocal, kindSolo, 0, tree.config->solo->level) },
            { "snapshot index (N 33)", makeEntry (changeLocal, kindSnapshot, 0, tree.snap->index) },
            { "tap choice (N 36)", makeEntry (changeLocal, kindLocal, 0, localTree->routing->routtapsel) },
            { "meter bank 1 (M)", makeEntry (changeMeter, 1, 1, meterBankValues (1)) },
            { "meter bank 8 (M)", makeEntry (changeMeter, 1, 8, meterBankValues (8)) },
            { "tick (T)", makeEntry (changeTick, 3, 0, nullptr) },
        };
    }

    /** Mean nanoseconds of the main content's handling of one entry, over many rounds. */
    double nanosecondsPerEntry (MainContentComponent& content, const ChangeEntry& entry, int rounds)
    {
        MyMessage message (entry);

        for (int i = 0; i < rounds / 10; ++i)
            content.handleMessage (message);

        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < rounds; ++i)
            content.handleMessage (message);

        return secondsSince (start) * 1.0e9 / rounds;
    }

    void compositionBenchmark()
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
            const auto buildStart = std::chrono::steady_clock::now();
            MainContentComponent content;
            std::printf ("building the program (first start, default settings written): %.1f ms\n", secondsSince (buildStart) * 1000.0);

            RecordingWindowFunctions shell;
            busSection = std::make_unique<BusSection> (&content);
            dcaSection = std::make_unique<DcaSection> (&content);
            userSections[0] = std::make_unique<UserSection> (&content, 0);
            userSections[1] = std::make_unique<UserSection> (&content, 1);
            dcaSpillSection = std::make_unique<UserSection> (&content, 2);

            constexpr int rounds = 200000;
            const auto entries = sessionEntries();

            for (const bool open : { true, false })
            {
                shell.openWindows.clear();

                if (open)
                    shell.openWindows = { WindowKey::setup, WindowKey::rout, WindowKey::snap, WindowKey::rec, WindowKey::rta,
                                          WindowKey::buses, WindowKey::dcas, WindowKey::usr1, WindowKey::usr2,
                                          WindowKey::meter, WindowKey::dcaspill };

                std::printf ("%s:\n", open ? "every tool window open" : "every tool window closed");
                double sum = 0.0;

                for (const auto& [name, entry] : entries)
                {
                    const auto ns = nanosecondsPerEntry (content, entry, rounds);
                    sum += ns;
                    std::printf ("  %-24s %8.1f ns per entry\n", name, ns);
                }

                std::printf ("  %-24s %8.1f ns per entry\n", "mean of these", sum / (double) entries.size());
            }
        }

        AppDataFolder::overrideUserFolder ({});
        folder.deleteRecursively();
    }

    const RegisterBenchmark registration ("composition", compositionBenchmark);
}
