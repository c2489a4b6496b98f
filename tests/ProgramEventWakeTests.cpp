// The running program takes a quick key that one of its own round trips read into its X
// connection's queue, though nothing else comes on the display afterwards. The X server is held
// (grabbed) until the program's message thread waits for a reply; the key is pressed and released
// then, so the program reads it in with that reply and its connection has nothing left to read.
// Run on an X server of its own: holding the server stops every other client on it.

#include "support/RealPointer.h"
#include "support/TemporaryFolder.h"
#include "support/XKeyboard.h"
#include "support/XWindowEvents.h"

#include "TestPaths.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
    /** The program, started with a home of its own; killed if the test ends first. */
    class StartedProgram
    {
    public:
        explicit StartedProgram (const juce::File& home)
        {
            std::vector<std::string> words { "/usr/bin/env", "--unset=XDG_CONFIG_HOME",
                                             "HOME=" + home.getFullPathName().toStdString(), SONDER_EDIT_PROGRAM };
            std::vector<char*> argv;

            for (auto& word : words)
                argv.push_back (word.data());

            argv.push_back (nullptr);
            pid = ::fork();

            // env(1) takes the place of the child and then the program env's: one process id.
            if (pid == 0)
            {
                ::execv (argv[0], argv.data());
                ::_exit (127);
            }
        }

        ~StartedProgram()
        {
            if (pid > 0)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, nullptr, 0);
            }
        }

        /** Whether its message thread (the process's first) waits for a reply from the X server:
            a poll of one descriptor, where the framework's message loop polls several. */
        bool waitsForAReply() const
        {
            const auto call = juce::File ("/proc/" + juce::String (pid) + "/syscall").loadFileAsString();
            const auto words = juce::StringArray::fromTokens (call, " ", "");

            if (words.size() < 3)
                return false;

            const auto number = words[0].getLargeIntValue();
            const auto descriptors = words[2].getHexValue64();
            return descriptors == 1 && (number == SYS_ppoll || number == SYS_poll);
        }

        /** Its exit status once it ends within timeoutMs; -1 when it does not. */
        int exitStatusWithin (int timeoutMs)
        {
            for (int waited = 0; waited < timeoutMs; waited += 10)
            {
                int status = 0;

                if (::waitpid (pid, &status, WNOHANG) == pid)
                {
                    pid = -1;
                    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
                }

                ::usleep (10000);
            }

            return -1;
        }

        bool isStarted() const noexcept { return pid > 0; }

        /** The processor time it has used so far, in clock ticks. */
        long long processorTime() const
        {
            const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
            const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false), " ", "");
            // After the name: state is the first field, user and system time the 12th and 13th.
            return fields.size() > 12 ? fields[11].getLargeIntValue() + fields[12].getLargeIntValue() : -1;
        }

    private:
        pid_t pid = -1;
    };
}

TEST (ProgramEventWakeWindowTest, AQuickCtrlQThatARoundTripOfTheProgramReadsInEndsIt)
{
    TemporaryFolder home { "event-wake" };
    XWindowEvents events;
    ASSERT_TRUE (events.isWatching());
    StartedProgram program (home.get());
    ASSERT_TRUE (program.isStarted());

    // Its main window mapped, and the pointer resting on it (where the keys go).
    unsigned long mainWindow = 0;
    int centreX = 0, top = 0;
    bool mapped = false;

    for (int waited = 0; waited < 30000 && ! mapped; waited += 20)
    {
        for (const auto& e : events.take())
        {
            if (e.kind == XWindowEvents::Event::configured && e.width >= 400)
            {
                mainWindow = e.window;
                centreX = e.x + e.width / 2;
                top = e.y;
            }
            else if (e.kind == XWindowEvents::Event::mapped && e.window == mainWindow)
            {
                mapped = true;
            }
        }

        ::usleep (20000);
    }

    ASSERT_TRUE (mapped) << "the program shows no window";
    ASSERT_TRUE (RealPointer::moveTo (centreX, top + 20));
    // At rest: whatever it does as it starts (the pictures, the fonts, the trees, what they
    // repaint) is done, however long a loaded machine takes; an event any of it brought the
    // program later would read the key in without any wake. Quiet: under a twentieth of a core
    // in each of two seconds in a row.
    const auto ticksPerSecond = ::sysconf (_SC_CLK_TCK);
    int quietSeconds = 0;

    for (int waited = 0; waited < 60 && quietSeconds < 2; ++waited)
    {
        const auto before = program.processorTime();
        ::sleep (1);
        const auto used = program.processorTime() - before;
        quietSeconds = used >= 0 && used * 20 < ticksPerSecond ? quietSeconds + 1 : 0;
    }

    ASSERT_EQ (quietSeconds, 2) << "the program never came to rest";

    // Its timers ask the server for the pointer's place now and then (a tooltip's, a bubble's).
    ASSERT_TRUE (XKeyboard::pressChordOnceHeld ({ "Control_L", "q" }, [&] { return program.waitsForAReply(); }, 20000))
        << "the program waited for no reply in 20 s: nothing read the key in";

    EXPECT_EQ (program.exitStatusWithin (20000), 0) << "Ctrl+Q waits in the program's queue";
}
