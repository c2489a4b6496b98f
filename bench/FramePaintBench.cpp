// What one meter frame of the main window costs the message thread to paint: the whole program's
// window, with a few changed rows of every meter bar on its main view waiting, painted as the
// window's peer paints them (one paint clipped to all the areas at once) into an image; the copy
// to the screen, which the X server does, is left out. The thread's CPU time per frame, the least
// of several batches. It opens a window: run it under a display, e.g.
//   xvfb-run -a build/release/bench/sonder-bench framepaint

#include "Bench.h"
#include "MessageThread.h"

#include "app/MainWindow.h"
#include "controls/meters/MeterBar.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

namespace
{
    double threadMs()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
    }

    /** The rows a moving level changes in each bar showing in the window: a tenth of its height
        at its middle, in the window's coordinates. */
    juce::RectangleList<int> meterRows (juce::Component& window)
    {
        juce::RectangleList<int> rows;
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (! c.isShowing())
                return;

            if (dynamic_cast<xMeter*> (&c) != nullptr && ! c.getLocalBounds().isEmpty())
            {
                const auto h = c.getHeight();
                rows.add (window.getLocalArea (&c, juce::Rectangle<int> (0, h / 2 - h / 20, c.getWidth(), juce::jmax (2, h / 10))));
            }

            for (auto* child : c.getChildren())
                visit (*child);
        };

        visit (window);
        return rows;
    }

    void measure()
    {
        std::unique_ptr<NorvoApplication::MainWindow> window;
        onMessageThread ([&] { window = std::make_unique<NorvoApplication::MainWindow> (juce::StringArray()); });
        juce::Thread::sleep (500);

        onMessageThread ([&]
        {
            const auto rows = meterRows (*window);
            juce::Image image (juce::Image::ARGB, window->getWidth(), window->getHeight(), true);
            constexpr int framesPerBatch = 200;
            double least = 1.0e9;

            for (int batch = 0; batch < 5; ++batch)
            {
                const auto start = threadMs();

                for (int frame = 0; frame < framesPerBatch; ++frame)
                {
                    juce::LowLevelGraphicsSoftwareRenderer context (image, {}, rows);
                    juce::Graphics g (context);
                    window->paintEntireComponent (g, true);
                }

                least = std::min (least, (threadMs() - start) / framesPerBatch);
            }

            std::printf ("main window, a few rows of each of its %d meter bars waiting: %.1f us per frame\n",
                         rows.getNumRectangles(), least * 1000.0);
        });

        onMessageThread ([&] { shutDownProgram (window); });
    }

    void framePaintBenchmark()
    {
        const BenchSettingsFolder settings;

        if (! settings.exists())
        {
            std::printf ("no temporary folder\n");
            return;
        }

        measureBesideMessageLoop (measure);
    }

    const RegisterBenchmark registration ("framepaint", framePaintBenchmark);
}
