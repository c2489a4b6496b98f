#pragma once

#include <juce_core/juce_core.h>

#include "TestPaths.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace saveBench
{
    /** The save-elsewhere program, saving text to target as another copy of the program would:
        options as the program takes them ("--pid", "--sandbox", "--map", "--user", "--hold"). */
    class SaveElsewhere
    {
    public:
        SaveElsewhere (std::vector<std::string> options, const juce::File& target, const std::string& text)
        {
            int input[2], output[2];

            if (::pipe2 (input, O_CLOEXEC) != 0 || ::pipe2 (output, O_CLOEXEC) != 0)
                return;

            options.insert (options.begin(), SONDER_SAVE_ELSEWHERE_PROGRAM);
            options.push_back (target.getFullPathName().toStdString());
            options.push_back (text);
            std::vector<char*> arguments;

            for (auto& option : options)
                arguments.push_back (option.data());

            arguments.push_back (nullptr);
            child = ::fork();

            if (child == 0)
            {
                ::dup2 (input[0], 0);
                ::dup2 (output[1], 1);
                ::execv (SONDER_SAVE_ELSEWHERE_PROGRAM, arguments.data());
                ::_exit (127);
            }

            ::close (input[0]);
            ::close (output[1]);
            toIt = input[1];
            fromIt = output[0];
        }

        ~SaveElsewhere()
        {
            ::close (toIt);
            ::close (fromIt);

            if (child > 0)
            {
                ::kill (child, SIGKILL);
                ::waitpid (child, nullptr, 0);
            }
        }

        /** The next line it prints, without its end; empty when none comes in time. */
        std::string readLine (int timeoutMs = 20000)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            for (;;)
            {
                if (const auto end = pending.find ('\n'); end != std::string::npos)
                {
                    auto line = pending.substr (0, end);
                    pending.erase (0, end + 1);
                    return line;
                }

                pollfd readable { fromIt, POLLIN, 0 };
                const auto left = (int) deadline - (int) juce::Time::getMillisecondCounter();
                char bytes[256];

                if (left <= 0 || ::poll (&readable, 1, left) <= 0)
                    return {};

                const auto got = ::read (fromIt, bytes, sizeof (bytes));

                if (got <= 0)
                    return {};

                pending.append (bytes, (size_t) got);
            }
        }

        /** Lets its save go on from where it holds. */
        void go() { (void) ::write (toIt, "go\n", 3); }

        /** Its exit status once it has ended (its input closed, so nothing keeps it waiting). */
        int finish()
        {
            ::close (std::exchange (toIt, -1));
            int status = 0;
            const bool ended = ::waitpid (std::exchange (child, -1), &status, 0) > 0;
            return ended && WIFEXITED (status) ? WEXITSTATUS (status) : -1;
        }

    private:
        pid_t child = -1;
        int toIt = -1;
        int fromIt = -1;
        std::string pending;
    };
}
