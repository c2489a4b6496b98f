// Message-thread cost of one analyser block on the parametric EQ page at GUI scale 2: the bank-4
// entry handed to the page, then the repaint of the graph area it causes (the page's black
// well, the analyser bars or spectrogram row, and the six-band EQ curve with its handles on top).

#include "Bench.h"

#include "model/mixer/MixerTree.h"
#include "views/pages/ChannelPeq.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
    double frameMilliseconds (ChannelPeq& page, bool spectrogram, int rounds)
    {
        auto& view = *localTree->rta;
        view.modeeq->setIndex (spectrogram ? 1 : 0);
        page.handleMessage ({ changeLocal, 36, 0, view.modeeq });

        const float scale = 2.0f;
        const juce::Rectangle<int> graph (90, 10, 700, 180);
        juce::Image target (juce::Image::ARGB, juce::roundToInt ((float) graph.getWidth() * scale), juce::roundToInt ((float) graph.getHeight() * scale), true);
        std::vector<MeterValue> block (CrtaCurve::bandCount);

        auto frame = [&] (int i)
        {
            // A moving spectrum, so every block differs from the last.
            for (int b = 0; b < CrtaCurve::bandCount; ++b)
                block[(size_t) b] = (MeterValue) (-256 * (20 + (int) (12.0 * std::sin (0.15 * (b + i)))));

            page.handleMessage ({ changeMeter, 1, 4, block.data() });

            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setOrigin (-graph.getPosition());
            g.reduceClipRegion (graph);
            page.paintEntireComponent (g, true);
        };

        for (int i = 0; i < 10; ++i)
            frame (i);

        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < rounds; ++i)
            frame (i);

        return secondsSince (start) * 1000.0 / rounds;
    }

    void peqOverlayBenchmark()
    {
        createTrees();
        const int bus = 22;
        localTree->chan->selidx->setIndex (bus);

        const struct { int type; float f; float g; } bands[] =
        {
            { 1, 80.0f, 4.0f }, { 2, 160.0f, -3.0f }, { 2, 500.0f, 6.0f },
            { 3, 2000.0f, -8.0f }, { 2, 5000.0f, 2.5f }, { 4, 10000.0f, -5.0f },
        };

        auto& eq = *mixerTree->channels[bus]->eq;
        eq.on->setIndex (1);

        for (int b = 0; b < 6; ++b)
        {
            eq.bands[b]->type->setIndex (bands[b].type);
            eq.bands[b]->f->setDisplayValue (bands[b].f);
            eq.bands[b]->g->setDisplayValue (bands[b].g);
        }

        localTree->rta->oneq->setIndex (1);
        ChannelPeq page (nullptr);
        page.setChannel (bus);
        page.refresh();
        page.handleMessage ({ changeLocal, 36, 0, localTree->rta->oneq });

        const int rounds = 300;
        const auto barsMs = frameMilliseconds (page, false, rounds);
        const auto spectrogramMs = frameMilliseconds (page, true, rounds);

        std::printf ("PEQ page analyser frame under the 6-band curve, 700 x 180 at scale 2 (1400 x 360 pixels): "
                     "%.3f ms with bars, %.3f ms as spectrogram (entry handled and graph area repainted)\n",
                     barsMs, spectrogramMs);
    }

    const RegisterBenchmark peqOverlayRegistration ("peqOverlay", peqOverlayBenchmark);
}
