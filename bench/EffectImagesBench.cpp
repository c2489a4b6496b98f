// What the effect pictures cost: the PNG bytes they add to the program, and the time to decode
// one editor's pictures when its window first opens and to paint it once, at scale 1 and 2.

#include "Bench.h"

#include "effects/editors/TableEffectEditor.h"
#include "effects/layouts/EditorLayouts.h"
#include "model/effects/EffectTable.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

#include <cstdio>
#include <set>

namespace
{
    /** The roles one editor's window decodes: its background and the pictures of its rows. */
    std::set<juce::String> rolesOf (int type)
    {
        std::set<juce::String> roles { EditorLayouts::backgroundOf (type).role };

        for (const auto& row : EditorLayouts::forType (type)->rows)
            for (const auto* role : { row.role, row.onRole })
                if (*role != 0)
                    roles.insert (role);

        return roles;
    }

    void effectImagesBenchmark()
    {
        createTrees();
        size_t bytes = 0;
        int pictures = 0;

        for (int i = 0; i < imageIndexSize; ++i)
            if (juce::String (imageIndex[i].role).startsWith ("fx."))
            {
                bytes += Images::getPngData (imageIndex[i].role).getSize();
                ++pictures;
            }

        std::printf ("effect pictures: %d PNGs, %.1f KB in the program\n", pictures, (double) bytes / 1024.0);

        for (const int type : { 21, 34, 58 })
        {
            for (const float scale : { 1.0f, 2.0f })
            {
                const int rounds = 20;
                double decode = 0.0, paint = 0.0;

                for (int i = 0; i < rounds; ++i)
                {
                    // Nothing of the editor may stay cached from the round before.
                    juce::ImageCache::releaseUnusedImages();
                    auto start = std::chrono::steady_clock::now();

                    for (const auto& role : rolesOf (type))
                        Images::get (role);

                    decode += secondsSince (start);

                    start = std::chrono::steady_clock::now();
                    TableEffectEditor editor (*EditorLayouts::forType (type), type);
                    editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
                    paint += secondsSince (start);
                }

                std::printf ("%s editor at scale %.0f: decode %.2f ms, build and first paint %.2f ms\n",
                             EffectTypeNames[type], scale, decode * 1000.0 / rounds, paint * 1000.0 / rounds);
            }
        }
    }

    RegisterBenchmark effectImages ("effect-images", effectImagesBenchmark);
}
