/*
 * Times path lookup on the mixer tree and prints the lookup rate. It first gathers the paths of
 * the direct parameter children of each node named by FullTransferPaths. It then calls findPath on
 * every gathered path for a fixed number of rounds. The RegisterBenchmark object registers the
 * benchmark during static initialisation.
 */
#include "Bench.h"

#include "link/TransferPaths.h"
#include "model/mixer/MixerTree.h"

#include <cstdio>
#include <string>

namespace
{
    // Path lookups of the kind the queue makes for every received datagram: a mix of deep
    // parameter paths across the whole tree.
    void findPathBenchmark()
    {
        createTrees();

        std::vector<std::string> paths;

        for (const auto& node : FullTransferPaths())
        {
            // Both the transfer path and each child's path string are passed without their first
            // character.
            auto* n = mixerTree->find (node.c_str() + 1);

            for (auto* c = n->getFirstChild(); c != nullptr; c = c->getNextSibling())
                if (c->isParam())
                    paths.push_back (c->path + 1);
        }

        const int rounds = 200;
        // Summing the hits keeps each lookup's result in use and reports how many paths resolved.
        size_t found = 0;
        const auto start = std::chrono::steady_clock::now();

        for (int r = 0; r < rounds; ++r)
            for (const auto& p : paths)
                found += mixerTree->findPath (p.c_str(), (int32_t) p.size()) != nullptr ? 1u : 0u;

        const double seconds = secondsSince (start);
        // With 200 rounds and, say, 500 paths, this is 100000 lookups divided by the elapsed
        // seconds.
        const double lookups = (double) rounds * (double) paths.size();
        std::printf ("findPath: %zu distinct parameter paths, %.0f lookups in %.3f s: %.2f million lookups/s (%zu found)\n",
                     paths.size(), lookups, seconds, lookups / seconds / 1.0e6, found);
    }

    const RegisterBenchmark registration ("findPath", findPathBenchmark);
}
