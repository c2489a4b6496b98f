// Start and idle cost against the framework's own floor, each side in a process of its own started
// the same way: this program starts itself again as a child that opens either an empty framework
// window (a document window with a native title bar whose content only fills itself), the same
// window writing one word, or the program as its application object builds it. The parent times
// each start from the spawn to the moment its window's content is on the display server's screen,
// as a client of the parent's own reads it there (and to the child's report of its first paint,
// which may come before the pixels do), then, in five rounds, lets one child of
// the empty and one of the program kind idle in turn, window open and not connected, and reads its
// CPU and the display server's from /proc over the same span. The program sends discovery probes: run it in a
// loopback-only namespace under a display, e.g.
//   unshare -rn sh -c 'ip link set lo up && xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/sonder-bench start'

#include "Bench.h"
#include "ProcessLoad.h"
#include "ShownWindowWatch.h"

#include "app/MainContentComponent.h"
#include "app/MainWindow.h"
#include "app/NorvoApplication.h"
#include "model/settings/AppDataFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
    constexpr int startRounds = 5;
    constexpr int settleMs = 4000;      // past the subscription thread's first second and the first paints
    constexpr int idleMs = 10000;
    constexpr int idleRounds = 5;

    constexpr const char* childKindVariable = "SONDER_BENCH_CHILD";
    constexpr const char* childFolderVariable = "SONDER_BENCH_FOLDER";
    constexpr const char* paintedLine = "painted";

    //==============================================================================
    // The child: one window, a report of its content's first paint, then the message loop until
    // its standard input closes.

    /** Passes a component's painting through unchanged and reports the first one on the next
        turn of the message loop, when the painted area has gone to the display. */
    class FirstPaintReport : public juce::CachedComponentImage
    {
    public:
        explicit FirstPaintReport (juce::Component& c) : owner (c) {}

        void paint (juce::Graphics& g) override
        {
            owner.paintEntireComponent (g, false);

            if (! reported)
            {
                reported = true;
                juce::MessageManager::callAsync ([] { std::printf ("%s\n", paintedLine); std::fflush (stdout); });
            }
        }

        bool invalidateAll() override                            { return true; }
        bool invalidate (const juce::Rectangle<int>&) override   { return true; }
        void releaseResources() override                         {}

    private:
        juce::Component& owner;
        bool reported = false;
    };

    /** The empty window's content: it fills itself, as every content does; with text, it also
        writes one word in the framework's default face. The fill is the program's window colour,
        not the bare screen's black, so the watch at the display server sees it arrive. */
    struct EmptyContent : juce::Component
    {
        explicit EmptyContent (bool writesText) : withText (writesText) { setOpaque (true); }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff111111));

            if (withText)
            {
                g.setColour (juce::Colours::white);
                g.drawText ("Sonder", 10, 10, 100, 20, juce::Justification::centredLeft);
            }
        }

        const bool withText;
    };

    void watchFirstPaint (juce::Component& content)
    {
        content.setCachedComponentImage (std::make_unique<FirstPaintReport> (content).release());
    }

    void runChild (const juce::String& kind)
    {
        const juce::File folder (juce::SystemStats::getEnvironmentVariable (childFolderVariable, {}));
        AppDataFolder::overrideUserFolder (folder);

        // The parent closes the pipe to end the child; a read that waits costs nothing meanwhile.
        std::thread endWatch ([]
        {
            char c = 0;

            while (::read (0, &c, 1) > 0)
            {
            }

            juce::MessageManager::callAsync ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
        });

        if (kind == "empty" || kind == "text")
        {
            // Built in the program's order: the native window is made and mapped once, with
            // the content in place.
            juce::DocumentWindow window ("Sonder Edit ", juce::Colour (0xff111111), juce::DocumentWindow::allButtons, false);
            window.setUsingNativeTitleBar (true);
            EmptyContent content (kind == "text");
            content.setSize (1154, 712);
            window.setContentNonOwned (&content, true);
            window.centreWithSize (window.getWidth(), window.getHeight());
            window.addToDesktop();
            window.setVisible (true);
            window.toFront (true);
            watchFirstPaint (content);
            juce::MessageManager::getInstance()->runDispatchLoop();
            window.clearContentComponent();
        }
        else
        {
            NorvoApplication application;
            application.initialise ({});

            if (auto* window = application.getMainWindow())
                watchFirstPaint (window->getMainContent());

            juce::MessageManager::getInstance()->runDispatchLoop();

            if (auto* window = application.getMainWindow())
                window->getMainContent().setCachedComponentImage (nullptr);

            application.shutdown();
        }

        endWatch.join();
        AppDataFolder::overrideUserFolder ({});
    }

    //==============================================================================
    // The parent.

    constexpr int childDeadlineMs = 120000;   // a child that has not painted by then has failed

    struct Child
    {
        pid_t pid = -1;
        int output = -1;            // the child's standard output
        int input = -1;             // the child's standard input; closing it ends the child
        std::string pending;        // output read but not yet looked at
    };

    Child spawnChild (const char* kind, const juce::File& folder)
    {
        Child child;
        int toChild[2] = { -1, -1 };
        int fromChild[2] = { -1, -1 };

        if (::pipe2 (toChild, O_CLOEXEC) != 0 || ::pipe2 (fromChild, O_CLOEXEC) != 0)
            return child;

        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init (&actions);
        ::posix_spawn_file_actions_adddup2 (&actions, toChild[0], 0);
        ::posix_spawn_file_actions_adddup2 (&actions, fromChild[1], 1);

        std::vector<std::string> variables;

        for (char** v = environ; *v != nullptr; ++v)
            if (std::strncmp (*v, "SONDER_BENCH_", 13) != 0)
                variables.emplace_back (*v);

        variables.push_back (std::string (childKindVariable) + "=" + kind);
        variables.push_back (std::string (childFolderVariable) + "=" + folder.getFullPathName().toStdString());

        std::vector<char*> environment;

        for (auto& v : variables)
            environment.push_back (v.data());

        environment.push_back (nullptr);

        // Started by its own path, so the child's threads carry the program's name.
        std::string program = juce::File ("/proc/self/exe").getLinkedTarget().getFullPathName().toStdString();
        std::string name = "start";
        char* arguments[] = { program.data(), name.data(), nullptr };

        if (::posix_spawn (&child.pid, program.c_str(), &actions, nullptr, arguments, environment.data()) != 0)
            child.pid = -1;

        ::posix_spawn_file_actions_destroy (&actions);
        ::close (toChild[0]);
        ::close (fromChild[1]);

        if (child.pid < 0)
        {
            ::close (toChild[1]);
            ::close (fromChild[0]);
            return child;
        }

        child.input = toChild[1];
        child.output = fromChild[0];
        return child;
    }

    /** Takes the whole lines the child has written so far; true when one was its first-paint
        report. */
    bool takeFirstPaintReport (Child& child)
    {
        for (auto end = child.pending.find ('\n'); end != std::string::npos; end = child.pending.find ('\n'))
        {
            const auto line = child.pending.substr (0, end);
            child.pending.erase (0, end + 1);

            if (line == paintedLine)
                return true;
        }

        return false;
    }

    /** Reads what the child has written, when it has; false when it has ended. */
    bool readChildOutput (Child& child)
    {
        char bytes[512];
        const auto got = ::read (child.output, bytes, sizeof (bytes));

        if (got <= 0)
            return false;

        child.pending.append (bytes, (size_t) got);
        return true;
    }

    /** Reads the child's output up to its first-paint report; false when it ended, or had not
        painted by the deadline. */
    bool waitForFirstPaint (Child& child)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (childDeadlineMs);

        while (child.output >= 0)
        {
            if (takeFirstPaintReport (child))
                return true;

            const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
            pollfd ready { child.output, POLLIN, 0 };

            if (left <= 0 || ::poll (&ready, 1, (int) left) <= 0 || ! readChildOutput (child))
                return false;
        }

        return false;
    }

    void endChild (Child& child)
    {
        if (child.input >= 0)
            ::close (child.input);

        if (child.output >= 0)
            ::close (child.output);

        if (child.pid > 0)
            ::waitpid (child.pid, nullptr, 0);

        child = {};
    }

    /** Milliseconds from the spawn to two points of one start, each negative when not reached. */
    struct StartTimes
    {
        double shown = -1.0;        // the window's content on the display server's screen
        double reported = -1.0;     // the child's report of its first paint
    };

    /** Times one start of a kind at both points. The watch reads the screen at least once a
        millisecond from the mapping on; both kinds of window are timed by the same reads. */
    StartTimes timeStart (const char* kind, const juce::File& folder, ShownWindowWatch& screen)
    {
        StartTimes times;

        if (! screen.awaitBareScreen (childDeadlineMs))
            return times;

        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::milliseconds (childDeadlineMs);
        auto child = spawnChild (kind, folder);

        while (child.pid > 0 && (times.shown < 0.0 || times.reported < 0.0) && std::chrono::steady_clock::now() < deadline)
        {
            pollfd ready[] = { { child.output, POLLIN, 0 }, { screen.descriptor(), POLLIN, 0 } };
            ::poll (ready, 2, 1);

            if ((ready[0].revents & (POLLIN | POLLHUP)) != 0 && ! readChildOutput (child))
                break;

            if (times.reported < 0.0 && takeFirstPaintReport (child))
                times.reported = secondsSince (start) * 1000.0;

            if (times.shown < 0.0 && screen.contentShown())
                times.shown = secondsSince (start) * 1000.0;
        }

        endChild (child);
        return times;
    }

    /** The display server of this run (the one whose command line names the display), or 0. */
    long findDisplayServer()
    {
        auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).toStdString();

        if (const auto dot = display.find ('.', display.find (':')); dot != std::string::npos)
            display.resize (dot);

        long found = 0;

        if (auto* processes = ::opendir ("/proc"))
        {
            while (auto* entry = ::readdir (processes))
            {
                if (found != 0 || entry->d_name[0] < '1' || entry->d_name[0] > '9')
                    continue;

                std::ifstream in (std::string ("/proc/") + entry->d_name + "/cmdline");
                const std::string commandLine { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
                std::vector<std::string> words;

                for (size_t at = 0; at < commandLine.size();)
                {
                    const auto end = commandLine.find ('\0', at);
                    words.push_back (commandLine.substr (at, end - at));
                    at = end == std::string::npos ? commandLine.size() : end + 1;
                }

                const bool isServer = ! words.empty() && words[0].substr (words[0].rfind ('/') + 1) == "Xvfb";

                if (isServer && std::find (words.begin() + 1, words.end(), display) != words.end())
                    found = std::atol (entry->d_name);
            }

            ::closedir (processes);
        }

        return found;
    }

    struct IdleLoad
    {
        double child = -1.0;    // percent of one core
        double display = -1.0;
        double wakeups = -1.0;  // the child's, a second
    };

    /** One child of the kind, idle with its window open; its load and the display server's. */
    IdleLoad measureIdle (const char* kind, const char* title, const juce::File& folder, long displayServer)
    {
        IdleLoad load;
        auto child = spawnChild (kind, folder);

        if (child.pid > 0 && waitForFirstPaint (child))
        {
            juce::Thread::sleep (settleMs);
            const auto before = sampleThreadLoads (child.pid);
            const auto displayBefore = sampleThreadLoads (displayServer);
            const auto start = std::chrono::steady_clock::now();
            juce::Thread::sleep (idleMs);
            const auto after = sampleThreadLoads (child.pid);
            const auto displayAfter = sampleThreadLoads (displayServer);
            const auto seconds = secondsSince (start);

            printLoad (title, before, after, seconds, 0, "reference");
            load.child = 100.0 * cpuSecondsBetween (before, after, 0) / seconds;
            load.wakeups = (double) wakeupsBetween (before, after, 0) / seconds;
            std::printf ("    all threads      %7.1f wake-ups/s\n", load.wakeups);

            if (displayServer > 0)
            {
                load.display = 100.0 * cpuSecondsBetween (displayBefore, displayAfter, 0) / seconds;
                std::printf ("    display server   %6.2f %% cpu\n", load.display);
            }

            std::fflush (stdout);
        }

        endChild (child);
        return load;
    }

    struct Spread
    {
        double min = 0.0, median = 0.0, max = 0.0;
    };

    Spread spreadOf (std::vector<double> values)
    {
        if (values.empty())
            return {};

        std::sort (values.begin(), values.end());
        return { values.front(), values[values.size() / 2], values.back() };
    }

    double loadAverage()
    {
        double average = -1.0;
        std::ifstream ("/proc/loadavg") >> average;
        return average;
    }

    void runParent()
    {
        char pattern[] = "/tmp/sonder-bench-start-XXXXXX";

        if (::mkdtemp (pattern) == nullptr)
        {
            std::printf ("no temporary folder\n");
            return;
        }

        const juce::File folder (pattern);
        std::printf ("load average at the start: %.2f\n", loadAverage());

        // Held for the whole run: a server with no client left resets itself (unless started
        // with -noreset), and a child that connects meanwhile waits for the reset to end.
        ShownWindowWatch screen;

        if (! screen.isOpen())
        {
            std::printf ("no display to watch: the starts cannot be timed\n");
            return;
        }

        // The first start writes the default settings; the starts timed below read them.
        timeStart ("program", folder, screen);

        std::vector<StartTimes> empty, text, program;

        // Alternating, so a change of the machine's load meets every side alike.
        for (int round = 0; round < startRounds; ++round)
        {
            empty.push_back (timeStart ("empty", folder, screen));
            text.push_back (timeStart ("text", folder, screen));
            program.push_back (timeStart ("program", folder, screen));
        }

        // The content on the screen is the figure, read the same way for every kind of window; a
        // child reports its first paint before the pixels reach the server, and not by the same
        // time for every kind, so the reports are only shown beside it. The window with one word
        // shows what any text costs the framework before its first glyph: it reads every
        // installed font file once, which the empty window never does.
        const auto printStarts = [&] (const char* point, double StartTimes::* figure, const char* goal)
        {
            const auto spread = [figure] (const std::vector<StartTimes>& starts)
            {
                std::vector<double> values;

                for (const auto& s : starts)
                    values.push_back (s.*figure);

                return spreadOf (values);
            };

            const auto e = spread (empty);
            const auto t = spread (text);
            const auto p = spread (program);
            std::printf ("start to %s over %d starts each (min / median / max):\n", point, startRounds);
            std::printf ("  empty framework window  %7.1f / %7.1f / %7.1f ms\n", e.min, e.median, e.max);
            std::printf ("  the same with one word  %7.1f / %7.1f / %7.1f ms\n", t.min, t.median, t.max);
            std::printf ("  program                 %7.1f / %7.1f / %7.1f ms\n", p.min, p.median, p.max);
            std::printf ("  ratio of the medians    %.2f%s\n", e.median > 0.0 ? p.median / e.median : -1.0, goal);
            std::printf ("  ratio to the window with one word  %.2f\n", t.median > 0.0 ? p.median / t.median : -1.0);
        };

        printStarts ("the content on the display server's screen", &StartTimes::shown, " (goal: <= 2)");
        printStarts ("the child's report of its first paint", &StartTimes::reported, "");
        std::fflush (stdout);

        const auto displayServer = findDisplayServer();

        if (displayServer == 0)
            std::printf ("(no display server found for this display: its load is not shown)\n");

        // Alternating as the starts are, each round's program against that round's floor; the
        // figure is the median round.
        std::vector<double> above, displayAbove, programWakeups, floorWakeups, wakeupsAbove;

        for (int round = 0; round < idleRounds; ++round)
        {
            std::printf ("-- idle round %d of %d\n", round + 1, idleRounds);
            const auto floor = measureIdle ("empty", "idle, empty framework window", folder, displayServer);
            const auto idle = measureIdle ("program", "idle, program window open, not connected", folder, displayServer);
            above.push_back (idle.child - floor.child);
            displayAbove.push_back (idle.display - floor.display);
            programWakeups.push_back (idle.wakeups);
            floorWakeups.push_back (floor.wakeups);
            wakeupsAbove.push_back (idle.wakeups - floor.wakeups);
        }

        const auto a = spreadOf (above);
        std::printf ("idle, window open, not connected, program above the empty window's floor over %d rounds:\n", idleRounds);
        std::printf ("  program          %+.2f / %+.2f / %+.2f points (min / median / max; goal: median <= 0.3)\n",
                     a.min, a.median, a.max);

        if (displayServer > 0)
        {
            const auto d = spreadOf (displayAbove);
            std::printf ("  display server   %+.2f / %+.2f / %+.2f points\n", d.min, d.median, d.max);
        }

        const auto w = spreadOf (wakeupsAbove);
        std::printf ("  wake-ups a second: program %.1f, empty window %.1f (medians); program above the window's\n"
                     "  in each round %+.1f / %+.1f / %+.1f\n",
                     spreadOf (programWakeups).median, spreadOf (floorWakeups).median, w.min, w.median, w.max);

        std::printf ("load average at the end: %.2f\n", loadAverage());
        folder.deleteRecursively();
    }

    void startBenchmark()
    {
        const auto kind = juce::SystemStats::getEnvironmentVariable (childKindVariable, {});

        if (kind.isNotEmpty())
            runChild (kind);
        else
            runParent();
    }

    const RegisterBenchmark registration ("start", startBenchmark);
}
