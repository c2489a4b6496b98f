// What the user-layer panel costs when it builds its row again: a user layer of all 40 strips in
// mixer view, rebuilt and laid out; and the DCA-spill panel while a full synchronisation applies
// the mixer's state: every parameter of the mixer tree changes once, each 'N' entry handed to the
// panel, which rebuilds its row each time a strip's DCA membership arrives. Nothing is painted.
// Run it under a display, e.g.
//   xvfb-run -a build/release/bench/sonder-bench strip-panels

#include "Bench.h"
#include "TreeEntries.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/services/ScopedGlobal.h"
#include "tests/support/PostedChanges.h"
#include "views/UserSection.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
    /** Both trees, installed as the program's while the benchmark runs; building posts nothing. */
    struct Trees
    {
        Trees()
        {
            {
                const ScopedGlobal<CmessageQueue> noQueue { messageQueue, nullptr };
                mixer = std::make_unique<Croot>();
                mixer->buildPaths();
                local = createLocalTree (mixer->prefs->midiconfig, std::make_unique<Cprefs>());
            }

            wireLinkConfigSwitches (*mixer->config);
            savedMixer = mixerTree;
            savedLocal = localTree;
            mixerTree = mixer.get();
            localTree = local.get();
        }

        ~Trees()
        {
            mixerTree = savedMixer;
            localTree = savedLocal;
            linkConfigSwitches = savedSwitches;
        }

        const LinkConfigSwitches savedSwitches = linkConfigSwitches;
        std::unique_ptr<Croot> mixer;
        std::unique_ptr<Clocal> local;
        Croot* savedMixer = nullptr;
        Clocal* savedLocal = nullptr;
    };

    void userRebuildBenchmark()
    {
        Trees trees;
        PostedChanges posted;
        auto& layer = *trees.mixer->localPrefs->userChannels[0];

        // Every kind of strip, 40 slots, mixer view on: the largest row a layer holds.
        for (int slot = 0; slot < UserSection::slotCount; ++slot)
            layer.channels[slot]->setIndex (slot % 36);

        layer.count->setIndex (UserSection::slotCount);
        layer.showmix->setIndex (1);
        posted.take();

        UserSection panel (nullptr, 0);
        constexpr int rounds = 20;
        const auto start = std::chrono::steady_clock::now();

        for (int r = 0; r < rounds; ++r)
        {
            panel.rebuild();
            panel.resized();
            posted.take();
        }

        const auto seconds = secondsSince (start);
        std::printf ("user panel, 40 slots in mixer view: %.2f ms per rebuild and layout (%d rounds)\n",
                     seconds * 1000.0 / rounds, rounds);
    }

    void spillSyncBenchmark()
    {
        Trees trees;
        PostedChanges posted;
        auto& prefs = *trees.mixer->localPrefs;
        prefs.activedca->setIndex (0);
        posted.take();

        // The mixer's state: DCA 1 holds the 16 inputs, DCA 2 the buses; the others are empty.
        const auto targetMask = [] (int c)
        {
            if (c < ChannelIndex::inputCount)
                return 1;

            return c >= ChannelIndex::firstBus && c < ChannelIndex::firstFxSend ? 2 : 0;
        };

        UserSection panel (nullptr, 2);
        panel.rebuild();
        panel.resized();
        posted.take();

        // Every other parameter of the tree, announced once as the transfer applies it.
        std::vector<ChangeEntry> entries;
        int pending = 0;
        collectEntries (*trees.mixer, posted, entries, pending);

        for (const auto& e : posted.take())
            entries.push_back (e);

        const auto deliver = [&panel, &posted] (const std::vector<ChangeEntry>& list)
        {
            for (const auto& e : list)
                panel.handleMessage (e);

            // What the rebuilds posted (the spill slots) comes back to the panel too.
            for (int round = 0; round < 4; ++round)
                for (const auto& e : posted.take())
                    panel.handleMessage (e);
        };

        for (const bool arriving : { true, false })
        {
            constexpr int rounds = 5;
            double seconds = 0.0;
            int rebuilds = 0;

            for (int r = 0; r < rounds; ++r)
            {
                if (arriving)
                {
                    // The editor starts without memberships; the mixer's arrive one strip at a time.
                    for (int c = 0; c < ChannelIndex::mainStrip; ++c)
                        trees.mixer->channels[c]->grp->dca->setIndex (0);

                    deliver (posted.take());
                }

                const int before = panel.getRebuildCount();
                const auto start = std::chrono::steady_clock::now();

                // Each reply reaches the panel before the next one arrives.
                for (int c = 0; c < ChannelIndex::mainStrip; ++c)
                {
                    trees.mixer->channels[c]->grp->dca->setIndex (targetMask (c));
                    deliver (posted.take());
                }

                deliver (entries);
                seconds += secondsSince (start);
                rebuilds += panel.getRebuildCount() - before;
            }

            std::printf ("DCA spill, %s memberships: %zu entries per synchronisation, %d rebuilds each, %.1f ms per synchronisation\n",
                         arriving ? "arriving" : "repeated", entries.size(), rebuilds / rounds, seconds * 1000.0 / rounds);
        }
    }

    const RegisterBenchmark userRegistration ("user-panel-rebuild", userRebuildBenchmark);
    const RegisterBenchmark spillRegistration ("dca-spill-sync", spillSyncBenchmark);
}
