// What the meter panels cost the message thread while they stream: the "Meter" page of the
// channel area and the main/monitor meter, both on screen, fed banks 1, 2 and 5 as the mixer
// sends them (one packet of each bank every 50 ms), each entry handed to both panels and the
// region it changed painted at once into an image, as the window's peer paints (the copy to the
// screen is left out). The share is that CPU time over the 50 ms between packets. It opens a
// window: run it under a display, e.g.
//   xvfb-run -a build/release/bench/sonder-bench meter-panels

#include "Bench.h"

#include "controls/meters/FrameRepaint.h"
#include "link/MeterBank.h"
#include "model/queue/LinkState.h"
#include "tests/support/RepaintRecorder.h"
#include "views/MainSoloMeter.h"
#include "views/pages/MeterIO.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <random>
#include <time.h>
#include <vector>

namespace
{
    constexpr double packetIntervalMs = 50.0;
    constexpr int streamedBanks[] = { 1, 2, 5 };

    double threadCpuMs()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
    }

    /** Both panels side by side, as the main window and the meter window show them. */
    class PanelsWindow : public juce::Component
    {
    public:
        PanelsWindow()
        {
            setOpaque (true);
            addAndMakeVisible (meterIO);
            addAndMakeVisible (mainSolo);
            meterIO.setBounds (0, 0, MeterIO::pageWidth, MeterIO::pageHeight);
            mainSolo.setBounds (MeterIO::pageWidth + 10, 0, MainSoloMeter::panelWidth, MainSoloMeter::panelHeight);
            setSize (MeterIO::pageWidth + 10 + MainSoloMeter::panelWidth, MeterIO::pageHeight);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

        MeterIO meterIO { nullptr };
        MainSoloMeter mainSolo;
    };

    /** Music-like levels: each wanders a few dB per packet between -60 and 0 dB, with peaks. */
    class Levels
    {
    public:
        void fill (MeterValue* values, int count)
        {
            for (int i = 0; i < count; ++i)
            {
                auto& level = levels[(size_t) i];
                level += (float) std::normal_distribution<> (0.0, 3.0) (random);

                if (std::uniform_int_distribution<> (0, 30) (random) == 0)
                    level = (float) std::uniform_real_distribution<> (-12.0, 0.0) (random);

                level = juce::jlimit (-60.0f, 0.0f, level);
                values[i] = (MeterValue) (level * 256.0f);
            }
        }

    private:
        std::mt19937 random { 11 };
        std::vector<float> levels = std::vector<float> (100, -30.0f);
    };

    void meterPanelsBenchmark()
    {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            std::printf ("no display: run under xvfb-run\n");
            return;
        }

        osc::LinkState::connected = true;
        PanelsWindow window;
        auto& recorder = RepaintRecorder::installOn (window);
        window.addToDesktop (0);
        window.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        Levels levels;
        juce::Image canvas (juce::Image::RGB, window.getWidth(), window.getHeight(), false);
        std::vector<double> perPeriod, feedPerPeriod;
        const int periods = 1500;

        for (int n = 0; n < periods + 60; ++n)
        {
            double feedMs = 0.0, totalMs = 0.0;

            for (const int bank : streamedBanks)
            {
                auto* values = meterBankValues (bank);
                levels.fill (values, MeterBankSizes[bank]);
                const auto entry = ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | ((uint32_t) bank << 16), values);
                recorder.clear();

                const auto t0 = threadCpuMs();
                window.meterIO.handleMessage (entry);
                window.mainSolo.handleMessage (entry);
                FrameRepaint::flushAll();     // the display's frame asks for the meters' repaints
                const auto t1 = threadCpuMs();
                const auto region = recorder.getRegion();

                const auto t2 = threadCpuMs();

                if (! region.isEmpty())
                {
                    juce::Graphics g (canvas);
                    g.reduceClipRegion (region);
                    window.paintEntireComponent (g, true);
                }

                const auto t3 = threadCpuMs();
                feedMs += t1 - t0;
                totalMs += (t1 - t0) + (t3 - t2);

                // The window paints for real between packets (untimed).
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

                if (auto* peer = window.getPeer())
                    peer->performAnyPendingRepaintsNow();
            }

            if (n >= 60)    // after the meters have settled into the signal
            {
                perPeriod.push_back (totalMs);
                feedPerPeriod.push_back (feedMs);
            }
        }

        double sum = 0.0;

        for (const auto t : perPeriod)
            sum += t;

        const auto mean = sum / (double) perPeriod.size();
        std::printf ("meter panels (%d meters, banks 1, 2 and 5 every %.0f ms): message-thread CPU per period "
                     "p50 %.3f ms, p99 %.3f ms, mean %.3f ms (feed p50 %.3f ms) = %.2f %% of the message thread\n",
                     MeterIO::meterCount + 2, packetIntervalMs, percentile (perPeriod, 50), percentile (perPeriod, 99), mean,
                     percentile (feedPerPeriod, 50), 100.0 * mean / packetIntervalMs);

        window.removeFromDesktop();
        osc::LinkState::connected = false;
    }

    const RegisterBenchmark registration ("meter-panels", meterPanelsBenchmark);
}
