// Drawing costs of the pieces every strip repeats: a mixer page redraws sixteen name fields and
// the bus and main graphic-EQ thumbnails whenever names, colours or GEQ gains change.

#include "Bench.h"

#include "model/mixer/MixerTree.h"
#include "views/parts/GeqGraph.h"
#include "views/parts/NameField.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
    void viewPartsBenchmark()
    {
        createTrees();
        // One shared 100 x 40 image is the paint target for every part; both measured parts fit
        // inside it.
        juce::Image target (juce::Image::ARGB, 100, 40, true);

        std::vector<std::unique_ptr<NameField>> fields;

        for (int c = 0; c < 16; ++c)
        {
            fields.push_back (std::make_unique<NameField> (c, 0, false));
            fields.back()->setSize (47, 24);
            // Each of the sixteen channels gets colour index c before timing starts.
            mixerTree->channels[c]->config->color->setIndex (c);
        }

        const int rounds = 500;
        auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < rounds; ++i)
            for (auto& field : fields)
            {
                // Rebinding to the same channel makes the field read its name again, so each round
                // measures reading as well as painting.
                field->setChannel (field->getChannel());
                juce::Graphics g (target);
                field->paintEntireComponent (g, true);
            }

        // Total time divided by the 500 rounds, so this is the cost of one redraw of all sixteen
        // fields.
        const auto fieldsMs = secondsSince (start) * 1000.0 / rounds;

        GeqGraph graph;
        graph.setSize (43, 32);
        auto& bands = mixerTree->channels[21]->geq->bands;
        start = std::chrono::steady_clock::now();

        for (int i = 0; i < 20 * rounds; ++i)
        {
            // Each step changes one gain of channel 21's graphic EQ, cycling through bands i % 31
            // and indexes i % 61, so every paint sees a changed curve; 10000 steps in all.
            bands[i % 31]->setIndex (i % 61);
            juce::Graphics g (target);
            graph.paintEntireComponent (g, true);
        }

        // Divided by the step count, so this is the cost of a single gain change.
        const auto graphMs = secondsSince (start) * 1000.0 / (20 * rounds);

        std::printf ("16 name fields 47 x 24: %.3f ms per redraw (names read and painted)\n", fieldsMs);
        std::printf ("graphic-EQ thumbnail 43 x 32: %.4f ms per change (gains read and painted)\n", graphMs);
    }

    const RegisterBenchmark viewPartsRegistration ("viewParts", viewPartsBenchmark);
}
