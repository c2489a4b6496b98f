// What a window full of meters costs the message thread: 150 meter bars, each 'M' entry feeding
// every bar one value of a 100-value meter bank, then the drawing of what the entry changed, done
// at once so that each entry pays for its own: the window's paint clipped to the repaint requests
// that reached it, into an image as the window's peer paints (the copy to the screen, which the
// X server does, is left out). It opens a window: run it under a display, e.g.
//   xvfb-run -a build/release/bench/sonder-bench meters

#include "Bench.h"

#include "controls/meters/FrameRepaint.h"
#include "controls/meters/Meter.h"
#include "link/MeterBank.h"
#include "link/OscCom.h"
#include "tests/support/RepaintRecorder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <time.h>
#include <vector>

namespace
{
    /** This thread's CPU time: the machine is shared, and a wall clock would count the time
        other processes held the core. */
    double nowMs()
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec * 1000.0 + (double) t.tv_nsec / 1.0e6;
    }

    /** A panel of a window: a strip, a meter page. It paints its background as panels do. */
    class Panel : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff3a3a3a)); }
    };

    /** A main window's worth of bars, in panels as a window holds them: 21 strips with a level
        bar and the gain-reduction bars of gate and compressor each, a meter page of 40 stereo
        level meters and a panel of seven larger gain-reduction meters: 150 bars. */
    class MeterWindow : public juce::Component
    {
    public:
        MeterWindow()
        {
            setOpaque (true);

            for (int i = 0; i < 21; ++i)
            {
                auto& strip = addPanel ({ 1 + 47 * i, 0, 47, 220 });
                addMeter (strip, 1, 1, { 2, 10, 30, 200 });
                addMeter (strip, 6, 1, { 33, 10, 5, 32 });
                addMeter (strip, 5, 1, { 39, 10, 5, 32 });
            }

            auto& page = addPanel ({ 0, 230, 960, 340 });

            for (int i = 0; i < 40; ++i)
                addMeter (page, 0, 2, { 1 + 47 * (i % 20), 170 * (i / 20), 40, 160 });

            auto& reductions = addPanel ({ 1000, 10, 310, 110 });

            for (int i = 0; i < 7; ++i)
                addMeter (reductions, 3, 1, { 44 * i, 0, 42, 102 });

            setSize (1310, 580);
        }

        ~MeterWindow() override { meters.clear(); }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff303030)); }

        /** The bars, each with the meter it belongs to and its bar number. */
        struct Bar
        {
            gMeter* meter;
            int bar;
            bool reduction;
        };

        std::vector<Bar> bars;
        std::vector<std::unique_ptr<gMeter>> meters;

    private:
        Panel& addPanel (juce::Rectangle<int> bounds)
        {
            panels.push_back (std::make_unique<Panel>());
            addAndMakeVisible (*panels.back());
            panels.back()->setBounds (bounds);
            return *panels.back();
        }

        void addMeter (Panel& panel, int type, int count, juce::Rectangle<int> bounds)
        {
            auto meter = std::make_unique<gMeter> (type);
            meter->barCount = count;
            panel.addAndMakeVisible (*meter);
            meter->setBounds (bounds);

            for (int b = 0; b < count; ++b)
                bars.push_back ({ meter.get(), b, ! findMeterType (type)->isLevel });

            meters.push_back (std::move (meter));
        }

        std::vector<std::unique_ptr<Panel>> panels;
    };

    /** How the values of the bank move from one entry to the next. */
    enum class Signal
    {
        music,   // each level wanders a few dB per entry between -60 and 0 dB, with peaks
        steady,  // nothing moves: every bar has settled
        extreme  // every value swings between 0 dB and silence at every entry
    };

    /** Fills the 100 values of a bank for entry n, as levels in dB. */
    class BankSignal
    {
    public:
        explicit BankSignal (Signal s) : signal (s)
        {
            for (auto& level : levels)
                level = (float) std::uniform_real_distribution<> (-50.0, -5.0) (random);
        }

        void fill (float* values, int entry)
        {
            for (size_t i = 0; i < levels.size(); ++i)
            {
                auto& level = levels[i];

                if (signal == Signal::music)
                {
                    level += (float) std::normal_distribution<> (0.0, 3.0) (random);

                    if (std::uniform_int_distribution<> (0, 30) (random) == 0)
                        level = (float) std::uniform_real_distribution<> (-12.0, 0.0) (random);

                    level = juce::jlimit (-60.0f, 0.0f, level);
                }
                else if (signal == Signal::extreme)
                {
                    level = (entry + (int) i) % 2 == 0 ? 0.0f : -90.0f;
                }

                values[i] = level;
            }
        }

    private:
        Signal signal;
        std::mt19937 random { 7 };
        std::array<float, 100> levels {};
    };

    juce::int64 areaOf (const juce::RectangleList<int>& region)
    {
        juce::int64 total = 0;

        for (const auto& r : region)
            total += (juce::int64) r.getWidth() * r.getHeight();

        return total;
    }

    struct Figures
    {
        std::vector<double> feedMs, paintMs, totalMs;
        std::vector<double> areas;
    };

    Figures run (MeterWindow& window, RepaintRecorder& recorder, Signal signal, int entries)
    {
        BankSignal bank (signal);
        const auto barCount = window.bars.size();
        std::vector<MeterValue> values (barCount);
        Figures figures;
        juce::Image canvas;

        // What the peer does with the requests of one entry: paint them into an image.
        const auto paintRequested = [&] (const juce::RectangleList<int>& region)
        {
            if (region.isEmpty())
                return;

            const auto total = region.getBounds();

            if (canvas.getWidth() < total.getWidth() || canvas.getHeight() < total.getHeight())
                canvas = juce::Image (juce::Image::RGB, window.getWidth(), window.getHeight(), false);

            juce::Graphics g (canvas);
            g.setOrigin (-total.getPosition());
            g.reduceClipRegion (region);
            window.paintEntireComponent (g, true);
        };

        // The values the bars take from one entry's bank: a level for level bars, and for
        // gain-reduction bars a reduction of 0 to 15 dB that grows with the level.
        const auto fillValues = [&] (int entry)
        {
            float levels[100];
            bank.fill (levels, signal == Signal::steady ? 0 : entry);

            for (size_t b = 0; b < barCount; ++b)
            {
                const auto level = levels[b % 100];
                const auto value = window.bars[b].reduction ? -0.5f * juce::jmax (0.0f, level + 30.0f) : level;
                values[b] = (MeterValue) (value * 256.0f);
            }
        };

        const auto feed = [&]
        {
            for (size_t b = 0; b < barCount; ++b)
                window.bars[b].meter->setLevel (window.bars[b].bar, values[b]);
        };

        // Settle first: the steady case measures meters that have come to rest.
        for (int n = 0; n < 60; ++n)
        {
            fillValues (n);
            feed();
        }

        FrameRepaint::flushAll();

        recorder.clear();

        if (auto* peer = window.getPeer())
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            peer->performAnyPendingRepaintsNow();
        }

        for (int n = 0; n < entries; ++n)
        {
            fillValues (n + 60);
            recorder.clear();

            // One 'M' entry: the owners' handleMessage hands each bar its value; then the
            // display's frame asks for the repaints the entry left (entries come 25-50 ms
            // apart, so each has a frame of its own).
            const auto t0 = nowMs();
            feed();
            FrameRepaint::flushAll();
            const auto t1 = nowMs();

            // The window's peer merged the requests as they came, in the feed's time; the
            // recorder merges its copy here, untimed.
            const auto region = recorder.getRegion();
            const auto t2 = nowMs();
            paintRequested (region);
            const auto t3 = nowMs();

            // The window paints for real before the next entry (untimed), so that its pending
            // region starts empty as it does when entries come 25-50 ms apart.
            if (auto* peer = window.getPeer())
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
                peer->performAnyPendingRepaintsNow();
            }

            figures.feedMs.push_back (t1 - t0);
            figures.paintMs.push_back (t3 - t2);
            figures.totalMs.push_back ((t1 - t0) + (t3 - t2));
            figures.areas.push_back ((double) areaOf (region));
        }

        return figures;
    }

    double mean (const std::vector<double>& v)
    {
        double sum = 0.0;

        for (auto x : v)
            sum += x;

        return v.empty() ? 0.0 : sum / (double) v.size();
    }

    void print (const char* name, const Figures& f, double barArea)
    {
        std::printf ("%-34s message-thread CPU per 'M' entry: total p50 %.3f ms, p99 %.3f ms, mean %.3f ms "
                     "(feed p50 %.3f ms, paint p50 %.3f ms); repainted %.0f px per entry = %.1f %% of the bars' area "
                     "(goal: total under 0.5 ms)\n",
                     name, percentile (f.totalMs, 50), percentile (f.totalMs, 99), mean (f.totalMs),
                     percentile (f.feedMs, 50), percentile (f.paintMs, 50), mean (f.areas), 100.0 * mean (f.areas) / barArea);
    }

    void meterBenchmark()
    {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            std::printf ("no display: run under xvfb-run\n");
            return;
        }

        osc::LinkState::connected = true;

        MeterWindow window;
        auto& recorder = RepaintRecorder::installOn (window);
        window.addToDesktop (0);
        window.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        double barArea = 0.0;

        for (const auto& bar : window.bars)
            barArea += (double) bar.meter->getBar (bar.bar)->getWidth() * bar.meter->getBar (bar.bar)->getHeight();

        std::printf ("%zu bars in %zu meters, %.0f px of bar area\n", window.bars.size(), window.meters.size(), barArea);

        const int entries = 2000;
        print ("music-like levels, on screen", run (window, recorder, Signal::music, entries), barArea);
        print ("settled levels, on screen", run (window, recorder, Signal::steady, entries), barArea);
        print ("full swing every entry, on screen", run (window, recorder, Signal::extreme, entries), barArea);

        // A page that is not shown feeds its meters but draws nothing.
        for (auto& meter : window.meters)
            meter->setVisible (false);

        print ("music-like levels, page hidden", run (window, recorder, Signal::music, entries), barArea);

        window.removeFromDesktop();
        osc::LinkState::connected = false;
    }

    const RegisterBenchmark registration ("meters", meterBenchmark);
}
