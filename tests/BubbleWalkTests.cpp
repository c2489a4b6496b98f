// The real pointer over the bound sliders of the main window and an effect window, at a scale
// below 0.75, at 1 and at a fractional one, on an X server of its own (tests/CMakeLists.txt runs
// each scale alone). Walked over every row of columns through each kind of slider (a strip's
// upper-section sliders and pan, an effect knob and an image fader): at each row the slider
// under the pointer shows its bubble, no bubble lies under the pointer, the walk makes and moves
// no more bubble windows than the sliders it enters call for, and none is left up once the
// pointer is gone. Passed fast along rows of sliders, in both directions and at several speeds,
// and driven through a bubble and off its slider faster than the bubble can move: no bubble
// stays mapped once the pointer rests away, and a control where a bubble was takes a wheel
// notch and a click. Where a pass ends on a slider, and where the pointer goes through a bubble
// onto its slider, the slider's two bubble windows (its own and the framework's popup) stand on
// the same pixels of the display, as one bubble. Then the program itself, the pointer resting on
// the rows where a bubble beside the slider alone would lie, makes and moves no window at rest and
// quits on Ctrl+Q. The window builds the whole program, the link included: run these tests in a
// loopback-only network namespace.

#include "tests/support/Attempts.h"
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
#include "views/strips/MixerStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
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

    /** The moves of bubble windows one row of a walk may make: the placing of the two bubbles
        of a slider the pointer entered on that row, the display's answer to each and a move off
        the pointer. A bubble going round, or moving back and forth without end, makes dozens in
        the time a row rests. */
    constexpr int mostMovesPerRow = 8;

    /** Every window on the X server other than the program's own main and effect windows (the
        bubbles, the framework's popups, whatever else it makes), as the server reports them. */
    class BubbleWindows
    {
    public:
        explicit BubbleWindows (std::set<unsigned long> ownWindows) : own (std::move (ownWindows)) {}

        /** Takes in what the server did since the last call. */
        void update()
        {
            for (const auto& e : events.take())
            {
                if (own.count (e.window) != 0)
                    continue;

                switch (e.kind)
                {
                    case XWindowEvents::Event::created:
                        ++made;
                        places[e.window] = { e.x, e.y, e.width, e.height };
                        break;

                    case XWindowEvents::Event::configured:
                        ++moves;
                        places[e.window] = { e.x, e.y, e.width, e.height };
                        lastPlace = places[e.window];
                        break;

                    case XWindowEvents::Event::mapped:
                        mapped.insert (e.window);
                        lastPlace = places[e.window];
                        break;

                    case XWindowEvents::Event::unmapped:
                    case XWindowEvents::Event::destroyed:
                        mapped.erase (e.window);
                        break;
                }
            }
        }

        /** The places, in the display's pixels, of the windows mapped now. */
        std::vector<juce::Rectangle<int>> mappedPlaces() const
        {
            std::vector<juce::Rectangle<int>> shown;

            for (auto window : mapped)
                if (auto place = places.find (window); place != places.end())
                    shown.push_back (place->second);

            return shown;
        }

        /** Where the server last put a window, in the display's pixels (empty: unknown). */
        juce::Rectangle<int> placeOf (unsigned long window) const
        {
            const auto place = places.find (window);
            return place != places.end() ? place->second : juce::Rectangle<int>();
        }

        int made = 0;                       // windows created
        int moves = 0;                      // moves and resizes of windows
        std::set<unsigned long> mapped;     // shown now
        juce::Rectangle<int> lastPlace;     // where a window last appeared or moved to

    private:
        std::set<unsigned long> own;
        std::map<unsigned long, juce::Rectangle<int>> places;
        XWindowEvents events;
    };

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

    /** A row of sliders a pass crosses, in the display's pixels, and the sliders at its ends. */
    struct Row
    {
        juce::String what;
        int y, left, right;
        BoundSlider* first;
        BoundSlider* last;
    };

    /** How fast a pass goes: this many display pixels every so many milliseconds. */
    struct Speed
    {
        int pixels, ms;
    };

    const Speed passSpeeds[] = { { 4, 20 }, { 12, 8 }, { 40, 4 } };

    /** How far a pass goes along a row, in display pixels: past three or four sliders. */
    constexpr int longestRow = 200;

    /** Counts what reaches a control from the mouse. */
    struct InputCount : juce::MouseListener
    {
        void mouseDown (const juce::MouseEvent&) override { ++presses; }
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int presses = 0;
        int wheels = 0;
    };

    /** The bound slider at a point on the screen in the desktop's windows, bubbles left out:
        what the pointer there would reach. */
    BoundSlider* sliderAt (juce::Point<int> screen)
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
        {
            auto* window = desktop.getComponent (i);

            if (window == nullptr || ! window->isShowing() || dynamic_cast<juce::BubbleComponent*> (window) != nullptr)
                continue;

            const auto local = window->getLocalPoint (nullptr, screen);

            if (window->getLocalBounds().contains (local))
                return dynamic_cast<BoundSlider*> (window->getComponentAt (local));
        }

        return nullptr;
    }

    /** The X window of a desktop component (0 when it has none). */
    unsigned long nativeWindow (const juce::Component& c)
    {
        auto* peer = c.getPeer();
        return peer != nullptr ? (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (peer->getNativeHandle()) : 0;
    }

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
            BubbleWindows bubbles (own);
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

                const auto movesBefore = bubbles.moves;
                bubbles.update();
                seen.windowsMade = bubbles.made;

                // A bubble going round makes windows, or moves them, for as long as the pointer
                // rests: the walk stops at the first row that shows it.
                if (bubbles.moves - movesBefore > mostMovesPerRow)
                {
                    seen.faults.push_back (row + ": bubbles moved " + juce::String (bubbles.moves - movesBefore) + " times");
                    break;
                }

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

        /** Waits, the pointer resting away from every slider, until no bubble is mapped; the
            places of those still mapped after a second. */
        std::vector<juce::Rectangle<int>> bubblesLeftAfterRest (BubbleWindows& bubbles)
        {
            pumpUntil ([&] { bubbles.update(); return bubbles.mapped.empty() && bubblesUp().empty(); }, 1000);
            bubbles.update();
            auto left = bubbles.mappedPlaces();

            if (left.empty())
                for (auto* up : bubblesUp())
                    left.push_back (physicalBounds (*up));

            return left;
        }

        /** Whether the slider shows both its bubble and the framework's popup; if so, checks
            that the server shows the two on the same pixels. */
        bool checkOneBubble (BoundSlider& slider, BubbleWindows& bubbles, const juce::String& what)
        {
            auto* popup = slider.getCurrentPopupDisplay();

            if (! slider.isBubbleShowing() || popup == nullptr || nativeWindow (*popup) == 0)
                return false;

            bubbles.update();
            const auto own = bubbles.placeOf (nativeWindow (slider.getBubble()));
            const auto framework = bubbles.placeOf (nativeWindow (*popup));
            EXPECT_EQ (own, framework) << what << ": its bubble at " << own.toString() << " and the framework's popup at "
                                       << framework.toString() << " stand apart";
            return true;
        }

        /** Passes the pointer along the row, in the direction given, at a speed, to the middle
            of the row's last slider that way: once both its bubbles are up they stand on the
            same pixels. Then rests it away from every slider: a second later no bubble may be
            mapped. Whether both bubbles came up at the end. */
        bool pass (const Row& row, const Speed& speed, bool leftToRight, juce::Point<int> away, BubbleWindows& bubbles)
        {
            const auto what = row.what + (leftToRight ? " left to right" : " right to left") + ", "
                              + juce::String (speed.pixels) + " pixels every " + juce::String (speed.ms) + " ms";
            auto& end = leftToRight ? *row.last : *row.first;
            const auto to = physicalBounds (end).getCentreX();
            const auto step = leftToRight ? speed.pixels : -speed.pixels;
            Watchdog watchdog;

            for (int x = leftToRight ? row.left : row.right; leftToRight ? x < to : x > to; x += step)
            {
                RealPointer::moveTo (x, row.y);
                rest (speed.ms);
                watchdog.beat (row.what.toRawUTF8());
            }

            // The framework's popup, where the slider makes one, comes up with its bubble.
            RealPointer::moveTo (to, row.y);
            pumpUntil ([&] { return end.isBubbleShowing(); }, 1000);
            rest (100);
            const auto bothUp = checkOneBubble (end, bubbles, what + ", at its end");
            RealPointer::moveTo (away.x, away.y);

            for (const auto& place : bubblesLeftAfterRest (bubbles))
                ADD_FAILURE() << what << ": a bubble at " << place.toString() << " is mapped a second after the pointer came to rest away";

            return bothUp;
        }

        /** The pointer rests on the slider at each point of a small grid until one of its
            bubbles lies over part of it; then it goes into that part and away from every slider
            in one go, faster than the bubble can move off it (the slider then hears of the
            pointer only as taken by the bubble). A second later no bubble may be mapped, and a
            control where the bubble was takes a wheel notch and a click. Then once more into
            that part, this time to rest on the slider there: the bubbles move off the pointer
            together, and stand on the same pixels. False when no bubble ever lay over the
            slider. */
        bool throughBubbleAndAway (BoundSlider& slider, const juce::String& what, juce::Point<int> away)
        {
            const auto area = physicalBounds (slider).reduced (1);

            for (const auto fx : { 0.2f, 0.5f, 0.8f })
            {
                for (const auto fy : { 0.2f, 0.5f, 0.8f })
                {
                    const auto at = area.getRelativePoint (fx, fy);
                    RealPointer::moveTo (at.x, at.y);
                    rest (300);

                    if (! slider.isBubbleShowing())
                        continue;

                    // Where a bubble of the slider lies over the slider, off the pointer.
                    std::vector<juce::Component*> shown { const_cast<ValueBubble*> (&slider.getBubble()) };

                    if (auto* popup = slider.getCurrentPopupDisplay())
                        shown.push_back (popup);

                    juce::Rectangle<int> into;

                    for (auto* bubble : shown)
                        if (const auto over = physicalBounds (*bubble).getIntersection (area); ! over.isEmpty() && ! over.contains (at))
                            into = over;

                    if (into.isEmpty())
                        continue;

                    BubbleWindows bubbles (ownWindows());
                    const auto in = into.getCentre();
                    RealPointer::moveThrough ({ { in.x, in.y }, { away.x, away.y } });
                    const auto left = bubblesLeftAfterRest (bubbles);

                    for (const auto& place : left)
                        ADD_FAILURE() << what << ": through the bubble at " << in.toString() << " and away, a bubble at "
                                      << place.toString() << " is mapped a second later";

                    checkControlTakesInput (left.empty() ? bubbles.lastPlace : left.front(), what);

                    // Away long enough for the framework to show its popup again on the way in.
                    RealPointer::moveTo (away.x, away.y);
                    bubblesLeftAfterRest (bubbles);
                    rest (300);
                    BubbleWindows again (ownWindows());
                    RealPointer::moveTo (at.x, at.y);
                    pumpUntil ([&] { return slider.isBubbleShowing(); }, 1000);
                    rest (100);
                    RealPointer::moveTo (in.x, in.y);
                    rest (300);

                    if (! checkOneBubble (slider, again, what + ": through the bubble at " + in.toString() + " onto the slider"))
                    {
                        EXPECT_EQ (slider.getCurrentPopupDisplay(), nullptr) << what << ": the framework's popup is up without the bubble";
                    }

                    RealPointer::moveTo (away.x, away.y);

                    for (const auto& place : bubblesLeftAfterRest (again))
                        ADD_FAILURE() << what << ": a bubble at " << place.toString() << " is mapped a second after the pointer came to rest away";

                    return true;
                }
            }

            return false;
        }

        /** A wheel notch and a click where a bubble was (a place on the display) reach a slider
            that lies there, if one does. */
        void checkControlTakesInput (juce::Rectangle<int> bubblePlace, const juce::String& what)
        {
            juce::Point<int> at;
            BoundSlider* control = nullptr;

            for (int i = 1; i < 6 && control == nullptr; ++i)
                for (int j = 1; j < 6 && control == nullptr; ++j)
                {
                    at = bubblePlace.getRelativePoint ((float) j / 6.0f, (float) i / 6.0f);
                    control = sliderAt ((at.toFloat() / desktopFactor()).roundToInt());
                }

            if (control == nullptr)
                return;

            InputCount input;
            control->addMouseListener (&input, false);
            RealPointer::moveTo (at.x, at.y);
            rest (300);
            RealPointer::click (4);
            EXPECT_TRUE (pumpUntil ([&] { return input.wheels > 0; }, 2000)) << what << ": a wheel notch at " << at.toString()
                                                                              << ", where a bubble was, did not reach the slider";
            RealPointer::click (1);
            EXPECT_TRUE (pumpUntil ([&] { return input.presses > 0; }, 2000)) << what << ": a click at " << at.toString()
                                                                               << ", where a bubble was, did not reach the slider";
            control->removeMouseListener (&input);
        }

        /** Opens the first effect slots' windows one at a time and hands visit the first row of
            each kind (knobs, image faders) found, with a point of the window away from every
            slider; the kinds found. */
        std::set<juce::String> visitEffectRows (const std::function<void (const juce::String& kind, const std::vector<BoundSlider*>& row,
                                                                          juce::Point<int> away)>& visit)
        {
            auto& effects = window->getMainContent().getEffectsContext();
            std::set<juce::String> kinds;

            for (int slot = 0; slot < 4 && kinds.size() < 2; ++slot)
            {
                windowFunctions().showEffectWindow (slot, true);

                if (effects.effectWindows[(size_t) slot] == nullptr)
                    continue;

                auto& fxWindow = *effects.effectWindows[(size_t) slot];
                pumpUntil ([&] { return fxWindow.isShowing(); });
                rest (300);
                const auto away = physical (fxWindow.getScreenPosition() + juce::Point<int> (2, 2));

                for (const auto& row : effectRows (fxWindow))
                    if (kinds.insert (row.first).second)
                        visit (row.first, row.second, away);

                windowFunctions().showEffectWindow (slot, false);
                rest (100);
            }

            return kinds;
        }

        /** The slider rows an effect window shows, each of at least two knobs or two image
            faders side by side. */
        static std::vector<std::pair<juce::String, std::vector<BoundSlider*>>> effectRows (juce::Component& fxWindow)
        {
            std::vector<std::pair<juce::String, std::vector<BoundSlider*>>> rows;
            const auto display = physicalDisplay();
            const auto addRows = [&] (const juce::String& what, std::vector<BoundSlider*> layers)
            {
                std::map<int, std::vector<BoundSlider*>> byRow;

                for (auto* layer : layers)
                    if (layer->getHeight() > 0 && display.contains (physicalBounds (*layer)))
                        byRow[layer->getScreenBounds().getCentreY()].push_back (layer);

                for (auto& row : byRow)
                    if (row.second.size() >= 2)
                    {
                        rows.push_back ({ what, row.second });
                        return;
                    }
            };

            std::vector<BoundSlider*> knobs, faders;

            for (auto* k : showing<FxRotary> (fxWindow))
                if (auto layer = showing<xRotary> (*k); ! layer.empty())
                    knobs.push_back (layer.front());

            for (auto* f : showing<FxFader> (fxWindow))
                if (f->getMouseLayer().isShowing())
                    faders.push_back (&f->getMouseLayer());

            addRows ("effect knobs", knobs);
            addRows ("image faders", faders);
            return rows;
        }

        /** A row across the sliders, at their middle, from a little before the first to a
            little after the last of those within a few hundred display pixels of it (two at
            least). */
        static Row rowAcross (const juce::String& what, std::vector<BoundSlider*> sliders)
        {
            std::sort (sliders.begin(), sliders.end(), [] (auto* a, auto* b) { return a->getScreenX() < b->getScreenX(); });
            const auto first = physicalBounds (*sliders.front());
            auto* last = sliders[1];

            for (auto* s : sliders)
                if (physicalBounds (*s).getRight() - first.getX() <= longestRow)
                    last = s;

            return { what + " (y " + juce::String (first.getCentreY()) + ")", first.getCentreY(),
                     first.getX() - 3 * beyondEdge, physicalBounds (*last).getRight() + 3 * beyondEdge, sliders.front(), last };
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

    /** What each thread of a process is doing: the debugger's backtraces where there is one,
        else the kernel's word for where each thread waits. */
    juce::String threadsOf (const juce::String& pid)
    {
        if (juce::File ("/usr/bin/gdb").existsAsFile())
        {
            juce::ChildProcess debugger;

            if (debugger.start (juce::StringArray { "/usr/bin/gdb", "-batch", "-p", pid, "-ex", "thread apply all bt" }))
            {
                auto text = debugger.readAllProcessOutput();

                if (text.contains ("Thread"))
                    return text;
            }
        }

        juce::String text;

        for (const auto& task : juce::File ("/proc/" + pid + "/task").findChildFiles (juce::File::findDirectories, false))
            text << "thread " << task.getFileName() << " (" << task.getChildFile ("comm").loadFileAsString().trim()
                 << "): waits in " << task.getChildFile ("wchan").loadFileAsString().trim() << ", state "
                 << task.getChildFile ("stat").loadFileAsString().fromLastOccurrenceOf (")", false, false).trim().upToFirstOccurrenceOf (" ", false, false)
                 << "\n" << task.getChildFile ("stack").loadFileAsString() << "\n";

        return text;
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

    /** One slider of every strip the main view shows, as the strip names it. */
    std::vector<BoundSlider*> stripRow (juce::Component& content, const std::function<xFader* (MixerStrip&)>& slider)
    {
        std::vector<BoundSlider*> row;

        for (auto* strip : showing<MixerStrip> (content))
            if (auto* s = slider (*strip); s != nullptr && s->isShowing())
                row.push_back (s);

        return row;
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

TEST_P (BubbleWalkWindowTest, APointerPassingFastAlongARowOfSlidersShowsOneBubbleWhereItEndsAndLeavesNoneBehind)
{
    open();
    auto& content = window->getMainContent();

    // The strips' first send bars and their pans, from the first strip on; then the rows of
    // knobs and of image faders of the first effect windows that show them.
    {
        BubbleWindows bubbles (ownWindows());
        const auto away = physical (content.getScreenPosition() + juce::Point<int> (2, 2));

        const auto sendBars = stripRow (content, [] (MixerStrip& s) { return s.sendBars[0].get(); });
        const auto pans = stripRow (content, [] (MixerStrip& s) { return s.panBar.get(); });
        ASSERT_GE (sendBars.size(), 2u);
        ASSERT_GE (pans.size(), 2u);

        for (const auto& row : { rowAcross ("send bars", sendBars), rowAcross ("pans", pans) })
        {
            int bothUp = 0;

            for (const auto& speed : passSpeeds)
                for (const auto leftToRight : { true, false })
                    bothUp += pass (row, speed, leftToRight, away, bubbles) ? 1 : 0;

            EXPECT_GT (bothUp, 0) << row.what << ": no pass ended with both bubbles of a slider up";
        }
    }

    const auto kinds = visitEffectRows ([&] (const juce::String& kind, const std::vector<BoundSlider*>& row, juce::Point<int> away)
    {
        BubbleWindows bubbles (ownWindows());

        for (const auto& speed : passSpeeds)
            for (const auto leftToRight : { true, false })
                pass (rowAcross (kind, row), speed, leftToRight, away, bubbles);
    });

    EXPECT_EQ (kinds.size(), 2u) << "no row of knobs or of image faders in the first slots' windows";
}

TEST_P (BubbleWalkWindowTest, APointerGoingThroughABubbleAndOffItsSliderAtOnceLeavesNoBubbleAndTheControlsTakeInput)
{
    open();
    auto& content = window->getMainContent();
    const auto strip = stripSliders (content);
    ASSERT_GE (strip.size(), 3u);
    const auto away = physical (content.getScreenPosition() + juce::Point<int> (2, 2));
    int tried = 0;

    for (auto* slider : { stripRow (content, [] (MixerStrip& s) { return s.sendBars[0].get(); }).front(), strip.back() })
        tried += throughBubbleAndAway (*slider, "strip slider at y " + juce::String (slider->getScreenY()), away) ? 1 : 0;

    visitEffectRows ([&] (const juce::String& kind, const std::vector<BoundSlider*>& row, juce::Point<int> fxAway)
    {
        tried += throughBubbleAndAway (*row.front(), kind, fxAway) ? 1 : 0;
    });

    EXPECT_GT (tried, 0) << "no bubble ever lay over its slider";
}

// The program at rest, also at scales no walk takes.
class ProgramAtRestWindowTest : public BubbleWalkWindowTest
{
protected:
    /** Starts the program with the pointer resting at a point on the display, waits until its
        bubble has settled there, and watches it rest; then quits it with Ctrl+Q. Set aside where
        windows were made or moved at rest and the program then settled again: one late step of
        a start that a loaded machine held up (the content laid out once more), not a bubble
        going round, which never settles. */
    void restAndQuit (juce::Point<int> at, attempts::Attempt& attempt)
    {
        TemporaryFolder home { "bubble-rest" };
        RealPointer::moveTo (at.x, at.y);
        XWindowEvents events;

        // The pointer rests there as the window appears. The program has a home of its own: it
        // keeps its settings, and the window's place, under it.
        RunningProgram program;
        juce::StringArray command { "/usr/bin/env", "--unset=XDG_CONFIG_HOME", "HOME=" + home.get().getFullPathName(),
                                     juce::String::fromUTF8 (SONDER_EDIT_PROGRAM) };
        command.addArray (scaleArguments());
        ASSERT_TRUE (program.start (command, 0));

        int made = 0;             // windows made before the main window was mapped
        int madeSinceShown = 0;   // and after
        int moves = 0;            // moves of windows other than the main window once it is mapped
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
                else if (e.kind == XWindowEvents::Event::configured && mapped && e.window != mainWindow)
                    ++moves;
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
        // before that is made again; on a loaded machine that may take a few seconds): a whole
        // second with nothing made or moved, within timeoutMs. A bubble going round makes
        // hundreds of windows and one moving back and forth moves thousands of times, and never
        // settles. Each look rests a second: asked once more after a quiet one (as pumpUntil
        // asks), it would judge the next second instead.
        const auto settlesWithin = [&] (juce::uint32 timeoutMs)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + timeoutMs;

            while (juce::Time::getMillisecondCounter() < deadline)
            {
                const auto before = std::make_pair (madeSinceShown, moves);
                rest (1000);
                takeEvents();

                if (std::make_pair (madeSinceShown, moves) == before)
                    return true;
            }

            return false;
        };

        EXPECT_TRUE (settlesWithin (20000)) << "the bubble never settles: " << madeSinceShown << " windows made and "
                                            << moves << " moved since the main window showed";

        // Then resting: nothing more.
        const auto madeAtRest = madeSinceShown;
        const auto movesAtRest = moves;
        rest (3000);
        takeEvents();

        if ((madeSinceShown != madeAtRest || moves != movesAtRest) && settlesWithin (10000))
        {
            attempt.setAside ("a late step of the start: " + std::to_string (madeSinceShown - madeAtRest) + " windows made and "
                              + std::to_string (moves - movesAtRest) + " moved after the bubble had settled, then settled again");
            return;
        }

        EXPECT_EQ (madeSinceShown, madeAtRest) << "windows made at rest";
        EXPECT_EQ (moves, movesAtRest) << "bubble moves at rest";
        EXPECT_FALSE (bubbles.empty()) << "the bubble went while the pointer rests on the slider";
        EXPECT_EQ (RealPointer::windowUnder(), mainWindow) << "a bubble lies under the pointer";

        // Where the key goes and what the program does when it does not end: said before it is
        // killed.
        const auto homeEntry = "HOME=" + home.get().getFullPathName().toStdString();
        const auto underAtPress = RealPointer::windowUnder();
        const auto focusAtPress = RealPointer::focus();
        ASSERT_TRUE (XKeyboard::pressChord ({ "Control_L", "q" }));

        if (! program.waitForProcessToFinish (20000))
        {
            juce::String threads;

            for (const auto& pid : processesWith (homeEntry))
                threads << "process " << pid << ":\n" << threadsOf (pid);

            ADD_FAILURE() << "Ctrl+Q did not end the program. At the press the pointer was over window " << underAtPress
                          << " (the main window is " << mainWindow << "; bubbles mapped: " << bubbles.size()
                          << ") and the focus was on " << focusAtPress << ". Its threads:\n" << threads;
            program.kill();
        }
        else
        {
            EXPECT_EQ (program.getExitCode(), 0u);
        }

        // Nothing it started stays behind (and what did is ended, not left to load the machine).
        if (! pumpUntil ([&] { return processesWith (homeEntry).isEmpty(); }, 5000))
        {
            const auto left = processesWith (homeEntry);
            ADD_FAILURE() << "left running: process " << left.joinIntoString (", ");

            for (const auto& pid : left)
                ::kill (pid.getIntValue(), SIGKILL);
        }
    }
};

TEST_P (ProgramAtRestWindowTest, TheProgramRestingOnASliderGoesQuietAndQuitsOnCtrlQ)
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
        EXPECT_TRUE (attempts::untilUndisturbed (5, [&] (attempts::Attempt& attempt) { restAndQuit (at, attempt); }));
    }
}

namespace
{
    std::string walkScaleName (const ::testing::TestParamInfo<float>& scale)
    {
        return "x" + scaleText (scale.param).replaceCharacter ('.', '_').toStdString();
    }
}

// A scale below the chooser's smallest, the standard one and the chooser's Medium; the program
// rests at 0.75 as well.
INSTANTIATE_TEST_SUITE_P (AtScale, BubbleWalkWindowTest, ::testing::Values (0.6f, 1.0f, 1.351063847541809f), walkScaleName);
INSTANTIATE_TEST_SUITE_P (AtScale, ProgramAtRestWindowTest, ::testing::Values (0.6f, 0.75f, 1.0f, 1.351063847541809f), walkScaleName);
