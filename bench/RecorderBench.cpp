// What the recorder page costs the message thread at its meter rate: each 'M' entry of the
// recorder's bank feeds the record and play meters and steps the reel animation, then the page's
// window paints what the entry asked for, clipped to the recorder display (the rounded panel with
// the display, reels and transport), into an image as the window's peer paints. It opens a
// window: run it under a display, e.g.
//   xvfb-run -a build/release/bench/sonder-bench recorder

#include "Bench.h"

#include "controls/meters/FrameRepaint.h"
#include "link/MeterBank.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "setup/RecorderControl.h"
#include "tests/support/RepaintRecorder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <memory>
#include <random>
#include <time.h>
#include <vector>

namespace
{
    /** This thread's CPU time, so other processes on the shared machine do not count. */
    double nowMs()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
    }

    // The recorder display: the rounded panel behind the display, scale, reels and transport.
    const juce::Rectangle<int> displayArea (450, 52, 355, 295);

    struct Figures
    {
        std::vector<double> feedMs, paintMs, fullDisplayMs, areas;
    };

    Figures run (RecorderControl& page, RepaintRecorder& recorder, int state, int entries)
    {
        mixerTree->stat->tape->state->setIndex (state);
        page.handleMessage (ChangeEntry::fromHead ((uint32_t) changeLocal | (26u << 8), mixerTree->stat->tape->state));

        std::mt19937 random (9);
        MeterValue* values = meterBankValues (9);
        const auto entry = ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | (9u << 16), values);
        juce::Image canvas (juce::Image::RGB, page.getWidth(), page.getHeight(), false);
        Figures f;

        for (int n = 0; n < entries; ++n)
        {
            for (int i = 0; i < 4; ++i)
                values[i] = (MeterValue) (std::uniform_real_distribution<> (-40.0, -3.0) (random) * 256.0);

            recorder.clear();
            const auto t0 = nowMs();
            page.handleMessage (entry);
            FrameRepaint::flushAll();     // the display's frame asks for the meters' repaints
            const auto t1 = nowMs();

            auto region = recorder.getRegion();
            region.clipTo (displayArea);
            const auto t2 = nowMs();

            if (! region.isEmpty())
            {
                juce::Graphics g (canvas);
                g.reduceClipRegion (region);
                page.paintEntireComponent (g, true);
            }

            const auto t3 = nowMs();

            {
                juce::Graphics g (canvas);
                g.reduceClipRegion (displayArea);
                page.paintEntireComponent (g, true);
            }

            const auto t4 = nowMs();

            if (auto* peer = page.getPeer())
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
                peer->performAnyPendingRepaintsNow();
            }

            juce::int64 area = 0;

            for (const auto& r : region)
                area += (juce::int64) r.getWidth() * r.getHeight();

            f.feedMs.push_back (t1 - t0);
            f.paintMs.push_back (t3 - t2);
            f.fullDisplayMs.push_back (t4 - t3);
            f.areas.push_back ((double) area);
        }

        return f;
    }

    void print (const char* name, const Figures& f)
    {
        double area = 0.0;

        for (auto a : f.areas)
            area += a;

        area /= (double) juce::jmax ((size_t) 1, f.areas.size());

        std::printf ("%-22s per recorder meter entry: feed p50 %.3f ms; display repaint p50 %.3f ms, p99 %.3f ms "
                     "(%.0f px of %d on average); whole display p50 %.3f ms\n",
                     name, percentile (f.feedMs, 50), percentile (f.paintMs, 50), percentile (f.paintMs, 99), area,
                     displayArea.getWidth() * displayArea.getHeight(), percentile (f.fullDisplayMs, 50));
    }

    void recorderBenchmark()
    {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            std::printf ("no display: run under xvfb-run\n");
            return;
        }

        if (mixerTree == nullptr)
            createTrees();

        osc::LinkState::connected = true;

        {
            RecorderControl page (nullptr);
            auto& recorder = RepaintRecorder::installOn (page);
            page.addToDesktop (0);
            page.setVisible (true);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

            const int entries = 1000;
            print ("playing", run (page, recorder, 2, entries));
            print ("winding forward", run (page, recorder, 5, entries));
            print ("stopped", run (page, recorder, 0, entries));
            page.removeFromDesktop();
        }

        osc::LinkState::connected = false;
    }

    const RegisterBenchmark registration ("recorder", recorderBenchmark);
}
