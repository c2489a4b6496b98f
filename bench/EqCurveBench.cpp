// Drawing cost of the EQ graph as the parametric-EQ page shows it at GUI scale 2: grid, one
// filled and stroked curve of six sections evaluated once per pixel column, six handles.

#include "Bench.h"

#include "controls/CeqCurve.h"
#include "model/mixer/MixerTree.h"

#include <cstdio>

namespace
{
    void eqCurveBenchmark()
    {
        createTrees();
        const int width = 600;
        const int height = 240;
        const float scale = 2.0f;
        const juce::uint32 bandColours[] = { 0xff00ccc9, 0xff23727f, 0xffec008c, 0xffffa800, 0xff39b54a, 0xffed1c24 };

        CeqCurve curve (1, nullptr);
        curve.setBounds (0, 0, width, height);
        curve.curveCount = 2;
        curve.curveFlags = CeqCurve::eqOn;
        curve.setLineColour (1, juce::Colour (0xff2e79ff));
        curve.setFillColour (1, juce::Colour (0x802e79ff));
        curve.setEqBandCount (6);
        curve.setBandCount (6);

        // A bus EQ as the default state has it, with some gain on each band.
        const struct { int type; float f; float g; } bands[] =
        {
            { 1, 80.0f, 4.0f }, { 2, 160.0f, -3.0f }, { 2, 500.0f, 6.0f },
            { 3, 2000.0f, -8.0f }, { 2, 5000.0f, 2.5f }, { 4, 10000.0f, -5.0f },
        };

        for (int b = 0; b < 6; ++b)
        {
            curve.setBandColour (b, juce::Colour (bandColours[b]));
            curve.setBand (22, b, bands[b].type, bands[b].f, bands[b].g, 2.0f);
        }

        juce::Image target (juce::Image::RGB, juce::roundToInt (width * scale), juce::roundToInt (height * scale), true);
        const int rounds = 300;
        auto paint = [&]
        {
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.fillAll (juce::Colours::black);
            curve.paintEntireComponent (g, true);
        };

        for (int i = 0; i < 5; ++i)
            paint();

        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < rounds; ++i)
            paint();

        const double ms = secondsSince (start) * 1000.0 / rounds;
        std::printf ("EQ graph %d x %d at scale %.0f (%d columns x 6 sections, %d x %d pixels): %.3f ms per paint\n",
                     width, height, scale, width - 2, target.getWidth(), target.getHeight(), ms);
    }

    const RegisterBenchmark eqCurveRegistration ("eqCurve", eqCurveBenchmark);
}
