// The real pointer walked over every row of columns through each kind of bound slider the main
// window and an effect window show (a strip's upper-section sliders and pan, its fader, an
// effect knob and an image fader), at whole and fractional scales, on an X server of its own
// (tests/CMakeLists.txt runs each scale alone): at each row the slider under the pointer shows
// its bubble, no bubble lies under the pointer, the walk makes no more bubble windows than the
// sliders it enters open, and none is left up once the pointer is gone. Then the program itself,
// the pointer resting on the rows where a bubble beside the slider alone would lie, makes no new
// window at rest and quits on Ctrl+Q. The window builds the whole program, the link included:
// run these tests in a loopback-only network namespace.

#include "tests/support/Pump.h"
#include "tests/support/RealPointer.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/XKeyboard.h"
#include "tests/support/XWindowEvents.h"

#include "TestPaths.h"

#include "app/CommandManager.h"
#include "app/MainContentComponent.h"
#include "app/MainWindow.h"
#include "app/ToolWindows.h"
#include "controls/FxFader.h"
#include "controls/FxRotary.h"
#include "controls/WindowFunctions.h"
#include "controls/sliders/BoundSlider.h"
#include "controls/sliders/xFader.h"
#include "effects/EffectWindow.h"
#include "effects/EffectsContext.h"
#include "model/settings/AppDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <unistd.h>

namespace
{
    using MainWindow = NorvoApplication::MainWindow;

    // How long the pointer rests on each row: a bubble going round (closed on the exit it caused,
    // opened again on the pointer's return) makes several windows in that time.
    constexpr int restMs = 15;

    // How far past a slider's edges its columns start and end, in the display's pixels.
    constexpr int beyondEdge = 4;

    // The display's pixels are the desktop's logical ones times the desktop factor (the test
    // display has one screen, of scale 1).
    float desktopFactor() { return juce::Desktop::getInstance().getGlobalScaleFactor(); }

    juce::Point<int> physical (juce::Point<int> screen) { return (screen.toFloat() * desktopFactor()).roundToInt(); }

    juce::Rectangle<int> physicalBounds (const juce::Component& c)
    {
        return (c.getScreenBounds().toFloat() * desktopFactor()).toNearestInt();
    }

    /** The first and last columns of the display's pixels a logical pixel inside the
        component's edges (where the framework's hit test is sure to find it). */
    juce::Range<int> physicalColumns (const juce::Component& c)
    {
        const auto r = c.getScreenBounds().toFloat().reduced (1.0f, 0.0f) * desktopFactor();
        return { (int) std::ceil (r.getX()), (int) std::floor (r.getRight()) };
    }

    juce::Rectangle<int> physicalDisplay()
    {
        return (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea.toFloat() * desktopFactor()).toNearestInt();
    }

    /** A scale as the command line takes it: at most four decimals, no trailing zeros. */
    juce::String scaleText (float scale)
    {
        auto text = juce::String (scale, 4);

        while (text.contains (".") && (text.endsWithChar ('0') || text.endsWithChar ('.')))
            text = text.dropLastCharacters (1);

        return text;
    }

    void rest (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    /** Every showing slider of a kind in a component, in the order of the component tree. */
    template <typename Kind>
    std::vector<Kind*> showing (juce::Component& root)
    {
        std::vector<Kind*> found;
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            if (auto* k = dynamic_cast<Kind*> (&c); k != nullptr && c.isShowing())
                found.push_back (k);

            for (auto* child : c.getChildren())
                visit (*child);
        };

        visit (root);
        return found;
    }

    /** The bubble windows on the desktop that are showing. */
    std::vector<juce::Component*> bubblesUp()
    {
        std::vector<juce::Component*> up;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); dynamic_cast<juce::BubbleComponent*> (c) != nullptr && c->isVisible())
                up.push_back (c);

        return up;
    }

    /** Ends the run when the message loop stops coming back: a bubble going round floods the
        window system's events, and the framework's handling of them then never returns to the
        test. Each row of a walk tells the watchdog it came back. */
    class Watchdog
    {
    public:
        Watchdog()
            : thread ([this]
              {
                  std::unique_lock<std::mutex> hold (lock);

                  while (! done.wait_for (hold, std::chrono::seconds (1), [this] { return stopping; }))
                  {
                      if (juce::Time::getMillisecondCounter() - lastBeat.load() > stuckMs)
                      {
                          std::fprintf (stderr, "The message loop has not come back for %d s at %s: a bubble going round\n",
                                        stuckMs / 1000, where.load());
                          std::_Exit (1);
                      }
                  }
              })
        {
        }

        ~Watchdog()
        {
            {
                const std::lock_guard<std::mutex> hold (lock);
                stopping = true;
            }

            done.notify_one();
            thread.join();
        }

        /** The test came back to the message loop's caller, at this place (a text that lives on). */
        void beat (const char* place)
        {
            where = place;
            lastBeat = juce::Time::getMillisecondCounter();
        }

    private:
        static constexpr int stuckMs = 30000;
        std::atomic<juce::uint32> lastBeat { juce::Time::getMillisecondCounter() };
        std::atomic<const char*> where { "the start" };
        std::mutex lock;
        std::condition_variable done;
        bool stopping = false;
        std::thread thread;
    };

    /** The windows a walk may make for the sliders it entered: each opens its own bubble and
        the framework's popup, and one more is allowed for whatever the framework makes. */
    int mostWindowsFor (int entries) { return 2 * entries + 1; }

    /** A column of rows in the display's pixels, and what to call it. */
    struct Column
    {
        juce::String what;
        int x, top, bottom;
    };

    /** What a walk down one column saw. */
    struct Walk
    {
        int rows = 0;
        int entries = 0;        // times the pointer came onto a slider from elsewhere
        int windowsMade = 0;    // top-level windows the X server made meanwhile
        std::set<BoundSlider*> crossed;
        std::vector<juce::String> faults;
    };

    class BubbleWalkWindowTest : public ::testing::TestWithParam<float>
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (folder, juce::File());
            AppDataFolder::overrideUserFolder (folder);
            installToolWindowFunctions (true);
            RealPointer::moveTo (0, 0);
        }

        void TearDown() override
        {
            if (window != nullptr)
                windowFunctions().closeToolWindows (false);

            window.reset();
            commandManager.reset();
            installToolWindowFunctions (false);
            AppDataFolder::overrideUserFolder ({});
            juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        }

        float scale() const { return GetParam(); }

        juce::StringArray scaleArguments() const { return { "-z", scaleText (scale()) }; }

        void open()
        {
            window = std::make_unique<MainWindow> (scaleArguments());
            pumpUntil ([this] { return window->isShowing() && window->getPeer() != nullptr; });
            rest (300);
        }

        /** The windows the pointer may be over: the main window and any effect window. */
        std::set<unsigned long> ownWindows() const
        {
            std::set<unsigned long> own;
            auto& desktop = juce::Desktop::getInstance();

            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i); dynamic_cast<juce::BubbleComponent*> (c) == nullptr && c->getPeer() != nullptr)
                    own.insert ((unsigned long) reinterpret_cast<juce::pointer_sized_uint> (c->getPeer()->getNativeHandle()));

            return own;
        }

        /** Rests the pointer on every row of the column, top to bottom, then takes it to a place
            with no slider and checks that no bubble stays up. */
        Walk walk (const Column& column, juce::Point<int> away)
        {
            Walk seen;
            const auto display = physicalDisplay();
            const auto own = ownWindows();
            XWindowEvents events;
            Watchdog watchdog;
            BoundSlider* last = nullptr;

            for (int y = juce::jmax (column.top, display.getY()); y <= juce::jmin (column.bottom, display.getBottom() - 1); ++y)
            {
                RealPointer::moveTo (column.x, y);
                rest (restMs);
                watchdog.beat (column.what.toRawUTF8());
                ++seen.rows;

                auto* under = dynamic_cast<BoundSlider*> (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse());

                if (under != nullptr && under != last)
                    ++seen.entries;

                last = under;
                const auto row = column.what + " row " + juce::String (y);

                if (under != nullptr)
                {
                    seen.crossed.insert (under);

                    if (! under->isBubbleShowing())
                        seen.faults.push_back (row + ": the slider under the pointer shows no bubble");
                }

                if (own.count (RealPointer::windowUnder()) == 0)
                    seen.faults.push_back (row + ": another window lies under the pointer");

                for (const auto& e : events.take())
                    if (e.kind == XWindowEvents::Event::created)
                        ++seen.windowsMade;

                // A bubble going round makes windows for as long as the pointer rests: the walk
                // stops at the first row that shows it.
                if (seen.windowsMade > mostWindowsFor (seen.entries))
                {
                    seen.faults.push_back (row + ": " + juce::String (seen.windowsMade) + " windows made for "
                                           + juce::String (seen.entries) + " sliders entered");
                    break;
                }
            }

            RealPointer::moveTo (away.x, away.y);

            if (! pumpUntil ([] { return bubblesUp().empty(); }, 2000))
                seen.faults.push_back (column.what + ": a bubble is still up after the pointer left");

            return seen;
        }

        /** Walks each column and checks what it saw: no fault (among them, more windows made
            than mostWindowsFor the sliders entered). */
        void walkAll (const std::vector<Column>& columns, juce::Point<int> away)
        {
            ASSERT_FALSE (columns.empty());

            for (const auto& column : columns)
            {
                SCOPED_TRACE (column.what.toStdString());
                const auto seen = walk (column, away);
                EXPECT_GT (seen.entries, 0) << "no slider crossed";

                for (const auto& fault : seen.faults)
                    ADD_FAILURE() << fault;

            }
        }

        /** Columns through a slider: at its left and right edges and its centre, each from a
            little above it to a little below it. */
        static void addColumnsThrough (std::vector<Column>& columns, const juce::String& what, const juce::Component& slider)
        {
            const auto r = physicalBounds (slider);
            const auto x = physicalColumns (slider);
            const auto add = [&] (const char* where, int column)
            {
                columns.push_back ({ what + " " + where + " (x " + juce::String (column) + ")", column,
                                     r.getY() - beyondEdge, r.getBottom() + beyondEdge });
            };

            add ("left edge", x.getStart());
            add ("centre", r.getCentreX());
            add ("right edge", x.getEnd());
        }

        /** The rest points of the program test: on a slider, on the rows a bubble placed beside
            it alone would cover. */
        static juce::Point<int> coveredByABubbleAlone (juce::Slider& slider)
        {
            FaderPopupDisplayComponent alone (slider);
            alone.updatePosition (slider.getTextFromValue (slider.getValue()), { -10000, -10000 });
            const auto overlap = alone.getBounds().getIntersection (slider.getScreenBounds());
            const auto at = overlap.isEmpty() ? slider.getScreenBounds().getCentre() : overlap.getCentre();
            return physical (at);
        }

        TemporaryFolder temporary { "bubble-walk" };
        const juce::File folder = temporary.get();
        ScriptedDialogs dialogs;
        std::unique_ptr<MainWindow> window;
    };

    /** The processes, other than this one, whose environment holds this entry ("NAME=value"):
        a program run with a home of its own, and anything it left behind. */
    juce::StringArray processesWith (const std::string& entry)
    {
        juce::StringArray found;
        const auto self = juce::String ((int) getpid());

        for (const auto& process : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        {
            if (! process.getFileName().containsOnly ("0123456789") || process.getFileName() == self)
                continue;

            std::ifstream environment (process.getChildFile ("environ").getFullPathName().toStdString(), std::ios::binary);

            for (std::string variable; std::getline (environment, variable, '\0');)
                if (variable == entry)
                    found.add (process.getFileName());
        }

        return found;
    }

    /** A program run that is killed if the test ends before it does. */
    struct RunningProgram : juce::ChildProcess
    {
        ~RunningProgram()
        {
            if (isRunning())
                kill();
        }
    };

    /** The sliders of a channel strip wholly on the display, top to bottom: the upper section's
        and the pan, crossed by a column through the strip. */
    std::vector<BoundSlider*> stripSliders (juce::Component& content)
    {
        // The fifth strip: on the display at every scale, away from the window's edge.
        const auto x = content.getScreenX() + 203;
        const auto display = physicalDisplay();
        std::vector<BoundSlider*> strip;

        for (auto* s : showing<BoundSlider> (content))
            if (const auto r = s->getScreenBounds(); r.getX() <= x && x < r.getRight() && display.contains (physicalBounds (*s)))
                strip.push_back (s);

        std::sort (strip.begin(), strip.end(), [] (auto* a, auto* b) { return a->getScreenY() < b->getScreenY(); });
        return strip;
    }
}

TEST_P (BubbleWalkWindowTest, EveryRowThroughAStripsSlidersShowsOneBubbleBesideThePointer)
{
    open();
    auto& content = window->getMainContent();
    const auto strip = stripSliders (content);
    ASSERT_GE (strip.size(), 3u) << "the upper section's sliders and the pan";

    std::vector<Column> columns;
    const auto column = physicalBounds (*strip.front()).getCentreX();
    columns.push_back ({ "strip column", column, physicalBounds (*strip.front()).getY() - beyondEdge,
                         physicalBounds (*strip.back()).getBottom() + beyondEdge });

    // Its edges, once for each shape of slider: the upper section's come in a few heights.
    std::set<int> heights;

    for (auto* s : strip)
        if (heights.insert (s->getHeight()).second)
            addColumnsThrough (columns, "strip slider at y " + juce::String (s->getScreenY()), *s);

    // Away: the top left corner of the content, where the tabs begin.
    walkAll (columns, physical (content.getScreenPosition() + juce::Point<int> (2, 2)));
}

TEST_P (BubbleWalkWindowTest, EveryRowThroughAnEffectKnobAndImageFaderShowsOneBubbleBesideThePointer)
{
    open();
    auto& effects = window->getMainContent().getEffectsContext();
    xRotary* knob = nullptr;
    xFader* imageFader = nullptr;

    // The first slots' default effects show both kinds; each window is closed again before the
    // next opens, so none hides another.
    std::vector<Column> columns;

    for (int slot = 0; slot < 4 && (knob == nullptr || imageFader == nullptr); ++slot)
    {
        windowFunctions().showEffectWindow (slot, true);
        ASSERT_NE (effects.effectWindows[(size_t) slot], nullptr);
        auto& fxWindow = *effects.effectWindows[(size_t) slot];
        pumpUntil ([&] { return fxWindow.isShowing(); });
        rest (300);

        const auto display = physicalDisplay();
        std::vector<Column> here;

        if (knob == nullptr)
            for (auto* k : showing<FxRotary> (fxWindow))
                if (auto layer = showing<xRotary> (*k); ! layer.empty() && display.contains (physicalBounds (*k)))
                {
                    knob = layer.front();
                    addColumnsThrough (here, "effect knob", *knob);
                    break;
                }

        if (imageFader == nullptr)
            for (auto* f : showing<FxFader> (fxWindow))
                if (f->getMouseLayer().isShowing() && f->getMouseLayer().getHeight() > 0 && display.contains (physicalBounds (*f)))
                {
                    imageFader = &f->getMouseLayer();
                    addColumnsThrough (here, "image fader", *imageFader);
                    break;
                }

        if (! here.empty())
            walkAll (here, physical (fxWindow.getScreenPosition() + juce::Point<int> (2, 2)));

        windowFunctions().showEffectWindow (slot, false);
        rest (100);
    }

    EXPECT_NE (knob, nullptr) << "no effect knob in the first slots' windows";
    EXPECT_NE (imageFader, nullptr) << "no image fader in the first slots' windows";
}

TEST_P (BubbleWalkWindowTest, TheProgramRestingOnASliderGoesQuietAndQuitsOnCtrlQ)
{
    // The rest points, from the same window in this process: the program places its window by
    // the same rule on the same display.
    open();
    auto& content = window->getMainContent();
    const auto strip = stripSliders (content);
    ASSERT_GE (strip.size(), 3u);
    const std::vector<std::pair<juce::String, juce::Point<int>>> points {
        { "upper-section slider", coveredByABubbleAlone (*strip.front()) },
        { "pan", coveredByABubbleAlone (*strip.back()) },
    };

    window.reset();
    commandManager.reset();
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);

    for (const auto& point : points)
    {
        const auto at = point.second;   // named, not bound: not every compiler lets a lambda take a binding
        SCOPED_TRACE (point.first.toStdString());
        TemporaryFolder home { "bubble-rest" };
        RealPointer::moveTo (at.x, at.y);
        XWindowEvents events;

        // The pointer rests there as the window appears. The program has a home of its own: it
        // keeps its settings, and the window's place, under it.
        RunningProgram program;
        juce::StringArray command { "/usr/bin/env", "--unset=XDG_CONFIG_HOME", "HOME=" + home.get().getFullPathName(), SONDER_EDIT_PROGRAM };
        command.addArray (scaleArguments());
        ASSERT_TRUE (program.start (command, 0));

        int made = 0;             // windows made before the main window was mapped
        int madeSinceShown = 0;   // and after
        unsigned long mainWindow = 0;
        bool mapped = false;
        std::set<unsigned long> bubbles;   // other windows on the screen now
        const auto takeEvents = [&]
        {
            for (const auto& e : events.take())
            {
                if (e.kind == XWindowEvents::Event::created)
                    ++(mapped ? madeSinceShown : made);
                else if (e.kind == XWindowEvents::Event::configured && e.width >= 400)
                    mainWindow = e.window;
                else if (e.kind == XWindowEvents::Event::mapped && e.window == mainWindow)
                    mapped = true;
                else if (e.kind == XWindowEvents::Event::mapped && mapped)
                    bubbles.insert (e.window);
                else if (e.kind == XWindowEvents::Event::unmapped || e.kind == XWindowEvents::Event::destroyed)
                    bubbles.erase (e.window);
            }
        };

        // Up: the main window and whatever the framework makes at start. The framework learns
        // of a pointer resting there before the window appeared only when it builds the content
        // under it or when the pointer moves: nudged a pixel to and fro along the slider, the
        // program shows the slider's bubble once it has started.
        ASSERT_TRUE (pumpUntil ([&] { takeEvents(); return mapped; }, 30000)) << "the program shows no window";
        int nudges = 0;
        const auto bubbleShown = [&]
        {
            RealPointer::moveTo (at.x + (++nudges % 2), at.y);
            rest (500);
            takeEvents();
            return ! bubbles.empty();
        };

        EXPECT_TRUE (pumpUntil (bubbleShown, 30000)) << "no bubble for the slider";
        EXPECT_LE (made, 4) << "windows made as the program started";

        // Settled (the content is laid out once more as the program starts, and a bubble shown
        // before that is made again), then resting: nothing more, where a bubble going round
        // makes hundreds of windows.
        rest (1000);
        takeEvents();
        const auto atRest = madeSinceShown;
        rest (3000);
        takeEvents();
        EXPECT_EQ (madeSinceShown, atRest) << "windows made at rest";
        EXPECT_FALSE (bubbles.empty()) << "the bubble went while the pointer rests on the slider";
        EXPECT_EQ (RealPointer::windowUnder(), mainWindow) << "a bubble lies under the pointer";

        ASSERT_TRUE (XKeyboard::pressChord ({ "Control_L", "q" }));
        ASSERT_TRUE (program.waitForProcessToFinish (20000)) << "Ctrl+Q did not end the program";
        EXPECT_EQ (program.getExitCode(), 0u);

        // Nothing it started stays behind (and what did is ended, not left to load the machine).
        const auto homeEntry = "HOME=" + home.get().getFullPathName().toStdString();

        if (! pumpUntil ([&] { return processesWith (homeEntry).isEmpty(); }, 5000))
        {
            const auto left = processesWith (homeEntry);
            ADD_FAILURE() << "left running: process " << left.joinIntoString (", ");

            for (const auto& pid : left)
                ::kill (pid.getIntValue(), SIGKILL);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (AtScale, BubbleWalkWindowTest,
                          ::testing::Values (0.75f, 0.9f, 1.0f, 1.1265f, 1.35f, 1.5f, 2.0f),
                          [] (const ::testing::TestParamInfo<float>& scale)
                          {
                              return "x" + scaleText (scale.param).replaceCharacter ('.', '_').toStdString();
                          });
