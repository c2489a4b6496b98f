// Drawing costs of the two busiest graphs: the routing grid at its largest (56 x 21 cells,
// painted at GUI scale 2, captions and markers included) and one spectrogram analysis of the
// analyser graph at about full-screen size (scroll, new row, image drawn). No display needed.

#include "Bench.h"

#include "controls/CrtaCurve.h"
#include "controls/xRouting.h"
#include "model/mixer/MixerTree.h"

#include <cmath>
#include <cstdio>

namespace
{
    // Runs the paint five times untimed, then times rounds paints and returns the average in
    // milliseconds; for example, 200 paints taking 0.5 s give 2.5 ms. rounds must be above zero.
    template <typename Paint>
    double millisecondsPerPaint (int rounds, Paint&& paint)
    {
        for (int i = 0; i < 5; ++i)
            paint();

        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < rounds; ++i)
            paint();

        return secondsSince (start) * 1000.0 / rounds;
    }

    // One caption per column, so the count must stay equal to the grid's 56 columns.
    const char* const captions[56] =
    {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
        "L", "R", "1L", "1R", "2L", "2R", "3L", "3R", "4L", "4R", "1", "2", "3", "4", "5", "6",
        "1", "2", "3", "4", "L", "R", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
        "11", "12", "13", "14", "15", "16", "17", "18"
    };

    void routingGridBenchmark()
    {
        createTrees();
        const int rows = 21;
        const int columns = 56;
        const float scale = 2.0f;

        // Outputs from the monitor network on, each patched somewhere with one of the taps.
        auto output = [] (int row) { return mixerTree->outputs[8 + row]; };

        // Sources step by five columns and wrap, and taps cycle through 11 values; row 12, for
        // example, gets source 60 % 56 = 4 and tap 12 % 11 = 1.
        for (int row = 0; row < rows; ++row)
        {
            output (row)->src->setIndex ((row * 5) % columns);
            output (row)->pos->setIndex (row % 11);
        }

        xRouting grid (3, rows, columns);
        grid.setRowHeight (21);
        grid.setColumnCaptions (captions);
        grid.setRowSourceCallback ([&] (int, int row) { return output (row)->src; });
        grid.setRowTapCallback ([&] (int, int row) { return output (row)->pos; });
        // Width is 56 cells of 21 pixels plus one, 1177; height is two rows more than the 21 grid
        // rows, 23 * 21 + 1 = 484.
        grid.setBounds (0, 0, columns * 21 + 1, (rows + 2) * 21 + 1);

        // The image holds the scaled grid, 2354 x 968 pixels at scale 2, so the transform below
        // fills it.
        juce::Image target (juce::Image::ARGB, juce::roundToInt ((float) grid.getWidth() * scale),
                            juce::roundToInt ((float) grid.getHeight() * scale), true);

        const double ms = millisecondsPerPaint (200, [&]
        {
            // A fresh Graphics each paint, so the scale transform is applied once per paint and
            // never accumulates.
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (scale));
            grid.paintEntireComponent (g, true);
        });

        std::printf ("routing grid %d x %d cells at scale %.0f (%d x %d pixels): %.3f ms per paint\n",
                     columns, rows, scale, target.getWidth(), target.getHeight(), ms);
    }

    void spectrogramBenchmark()
    {
        createTrees();
        const int width = 1600;
        const int height = 800;
        MeterValue values[CrtaCurve::bandCount];
        int frame = 0;

        CrtaCurve curve;
        curve.setBounds (0, 0, width, height);
        // The curve reads this array, which the timed paint refills before each drawing.
        curve.setDataSource ([&] { return values; });
        curve.setSpectrogram (true);
        curve.setOpacity (0.7f);
        curve.setup (30, true, 18, true);

        juce::Image target (juce::Image::RGB, width, height, true);

        const double ms = millisecondsPerPaint (300, [&]
        {
            // Each band gets 256 times a value between -45 and -15 whose phase moves with frame,
            // so every analysis brings data that differs from the one before.
            for (int i = 0; i < CrtaCurve::bandCount; ++i)
                values[i] = (MeterValue) (256.0 * (-30.0 - 15.0 * std::sin (i * 0.1 + frame * 0.05)));

            ++frame;
            // Marks the data as new so the paint counts as a full analysis with scroll and new
            // row.
            curve.setNewData (true);
            juce::Graphics g (target);
            g.fillAll (juce::Colours::black);
            curve.paintEntireComponent (g, true);
        });

        std::printf ("spectrogram %d x %d: %.3f ms per analysis (new row, scroll, draw)\n", width, height, ms);
    }

    const RegisterBenchmark gridRegistration ("routingGrid", routingGridBenchmark);
    const RegisterBenchmark spectrogramRegistration ("spectrogram", spectrogramBenchmark);
}
