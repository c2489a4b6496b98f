// The running program takes a quick key that one of its own round trips read into its X
// connection's queue, though nothing else comes on the display afterwards. The X server is held
// (grabbed) until the program's message thread waits for a reply; the key is pressed and released
// then, so the program reads it in with that reply and its connection has nothing left to read.
// Run on an X server of its own: holding the server stops every other client on it.
//
// Anything the server sends the program after the key would read it in as well, so the key waits
// until the program is at rest as the server sees it: its title written by the link's first
// status, and then nothing but its timers' reads. The server's record of the program shows the
// round trip that read the key in, that nothing the program sent with it brings it an event, and
// that nothing else reached it after that round trip before it acted. A start where something
// else did, or where the program was not at rest as the key came (a late step of its start on a
// loaded machine), shows nothing about the wake either way: it is set aside and the program
// started again, a few times. A program that does not end fails at once.

#include "support/Attempts.h"
#include "support/RealPointer.h"
#include "support/TemporaryFolder.h"
#include "support/XClientRecord.h"
#include "support/XKeyboard.h"
#include "support/XWindowEvents.h"

#include "TestPaths.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <chrono>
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

    private:
        pid_t pid = -1;
    };

    /** Follows a client's record: for how long it has made only reads (by the test's clock, as
        they are taken), since it last asked for anything that brings it an event, or was sent one. */
    class ReadsSinceAnEvent
    {
    public:
        using Clock = std::chrono::steady_clock;

        explicit ReadsSinceAnEvent (const XClientRecord& recordToJudgeBy) : record (recordToJudgeBy) {}

        void add (const std::vector<XClientRecord::Item>& items, Clock::time_point now)
        {
            for (const auto& item : items)
            {
                // An error right after a read is the read's answer.
                const bool answer = item.kind == XClientRecord::Item::error && lastWasRead;
                lastWasRead = record.onlyReads (item);

                if (lastWasRead)
                {
                    firstRead = reads++ == 0 ? now : firstRead;
                    lastRead = now;
                }
                else if (! answer && ! record.bringsNoEvent (item))
                {
                    reads = 0;
                }
            }
        }

        /** From the first of those reads to the last; zero before two. */
        Clock::duration span() const noexcept { return reads >= 2 ? lastRead - firstRead : Clock::duration(); }

    private:
        const XClientRecord& record;
        int reads = 0;
        bool lastWasRead = false;
        Clock::time_point firstRead, lastRead;
    };

    /** What a client's record shows from a key on. */
    struct AfterTheKey
    {
        bool readIn = false;        // the round trip that read the key in ran: the client's first read after it
        bool settled = false;       // after that read, it asked for an event, was sent one, or ended: nothing later tells more
        std::string busy;           // from the key up to that read, what it asked for that brings it an event, or was sent
        std::string sentAnother;    // after that read, the event or error the server sent it before it asked for one
    };

    AfterTheKey judgeAfterTheKey (const XClientRecord& record, const std::vector<XClientRecord::Item>& items)
    {
        AfterTheKey after;
        bool keyCame = false, lastWasRead = false;

        for (const auto& item : items)
        {
            // An error right after a read is the read's answer.
            const bool answer = item.kind == XClientRecord::Item::error && lastWasRead;
            lastWasRead = record.onlyReads (item);

            if (item.isKey())
                keyCame = true;

            if (! keyCame || item.isKey() || answer)
                continue;

            // Events, errors and the end are never quiet; nor is a request that brings an event.
            const bool quiet = record.bringsNoEvent (item);

            if (! after.readIn)
            {
                after.readIn = lastWasRead;

                if (! quiet && after.busy.empty())
                    after.busy = item.describe();
            }
            else if (! quiet)
            {
                if (item.kind == XClientRecord::Item::event || item.kind == XClientRecord::Item::error)
                    after.sentAnother = item.describe();

                after.settled = true;
                break;
            }
        }

        return after;
    }

    /** One start of the program, brought to rest, and a quick Ctrl+Q held back until a round trip
        of its reads it in. Set aside where something else reached the program with the key, or
        before it acted: an event of its own would hand the key on without the wake. */
    void quickCtrlQ (attempts::Attempt& attempt)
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
        XClientRecord record (mainWindow);
        ASSERT_TRUE (record.isRecording()) << "the X server records no client";
        ASSERT_TRUE (RealPointer::moveTo (centreX, top + 20));

        // A few seconds after start the link's first status names the connection in the title:
        // the program changes its window's properties and draws its title bar, and the events the
        // server sends back for that would read the key in.
        const std::string statusTitle = "[Device: (Not Connected)]";
        bool titled = false;

        for (int waited = 0; waited < 60000 && ! titled; waited += 20)
        {
            titled = XWindowEvents::titleOf (mainWindow).find (statusTitle) != std::string::npos;
            ::usleep (20000);
        }

        ASSERT_TRUE (titled) << "the title never named the link's status: " << XWindowEvents::titleOf (mainWindow);

        // At rest: whatever it does as it starts and after the status (the pictures, the fonts,
        // the trees, what they and the title repaint) is done, however long a loaded machine
        // takes. Its timers' reads (whether the window is shown, where the pointer is) run on the
        // message thread after what waits there: reads over two seconds, with nothing between
        // that brings it an event, say that nothing waits. A drawing's own reads come with it, in
        // the same moment.
        const auto readingAtRest = std::chrono::seconds (2);
        ReadsSinceAnEvent reads (record);

        for (int waited = 0; waited < 60000 && reads.span() < readingAtRest; waited += 20)
        {
            reads.add (record.take(), ReadsSinceAnEvent::Clock::now());
            ::usleep (20000);
        }

        ASSERT_GE (reads.span(), readingAtRest) << "the program never came to rest";

        // Its timers read from the server now and then (whether its window is shown): the hold
        // catches one of them waiting for its reply.
        ASSERT_TRUE (XKeyboard::pressChordOnceHeld ({ "Control_L", "q" }, [&] { return program.waitsForAReply(); }, 20000))
            << "the program waited for no reply in 20 s: nothing read the key in";

        std::vector<XClientRecord::Item> afterTheKey;
        AfterTheKey after;

        const auto takeRecord = [&]
        {
            const auto items = record.take();
            afterTheKey.insert (afterTheKey.end(), items.begin(), items.end());
            after = judgeAfterTheKey (record, afterTheKey);
        };

        for (int waited = 0; waited < 20000 && ! after.readIn; waited += 10)
        {
            takeRecord();
            ::usleep (10000);
        }

        ASSERT_TRUE (after.readIn) << "the server ran no round trip of the program after the key";

        const auto exitStatus = program.exitStatusWithin (20000);

        // The record up to the program's end, or up to now for one that still waits, tells
        // whether anything else came first.
        for (int waited = 0; waited < 20000 && exitStatus >= 0 && ! after.settled; waited += 10)
        {
            takeRecord();
            ::usleep (10000);
        }

        takeRecord();

        // A program that does not end has the fault, whatever else came. One that ends shows the
        // wake at work only where the key alone reached it: what it sent with the round trip that
        // read the key in brings it no event (it was at rest), and nothing else reached it after
        // that round trip before it acted.
        if (exitStatus == 0 && ! after.busy.empty())
            attempt.setAside ("the program was busy as the key came, not at rest: it asked for or was sent " + after.busy);
        else if (exitStatus == 0 && ! after.sentAnother.empty())
            attempt.setAside ("something else than the wake reached the program after the key: " + after.sentAnother);
        else
            EXPECT_EQ (exitStatus, 0) << "Ctrl+Q waits in the program's queue";
    }
}

TEST (ProgramEventWakeWindowTest, AQuickCtrlQThatARoundTripOfTheProgramReadsInEndsIt)
{
    EXPECT_TRUE (attempts::untilUndisturbed (5, quickCtrlQ));
}
