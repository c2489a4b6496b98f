#pragma once

#include <juce_core/juce_core.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

/** A program run to its end: what it wrote to each stream, and how it ended. */
struct ProgramRun
{
    std::string out;
    std::string err;
    bool exited = false;    // ended through exit, not killed by a signal
    int status = -1;        // the exit status, when it exited
    int signal = 0;         // the signal that ended it, when it did not
};

/** Runs a program with the given environment changes (NAME=value sets, a bare NAME removes)
    and arguments, and collects both output streams apart until it ends. */
inline ProgramRun runProgram (const juce::String& program, const juce::StringArray& arguments,
                              const juce::StringArray& environment)
{
    // env(1) applies the changes, so the child needs nothing but exec after the fork.
    std::vector<std::string> words { "/usr/bin/env" };

    // Removals first: env takes everything after the first assignment as the command.
    for (auto& change : environment)
        if (! change.contains ("="))
            words.push_back ("--unset=" + change.toStdString());

    for (auto& change : environment)
        if (change.contains ("="))
            words.push_back (change.toStdString());

    words.push_back (program.toStdString());

    for (auto& a : arguments)
        words.push_back (a.toStdString());

    std::vector<char*> argv;

    for (auto& w : words)
        argv.push_back (w.data());

    argv.push_back (nullptr);

    int outPipe[2], errPipe[2];
    ProgramRun run;

    if (pipe (outPipe) != 0 || pipe (errPipe) != 0)
        return run;

    const auto child = fork();

    if (child == 0)
    {
        dup2 (outPipe[1], 1);
        dup2 (errPipe[1], 2);
        close (outPipe[0]); close (outPipe[1]);
        close (errPipe[0]); close (errPipe[1]);
        execv (argv[0], argv.data());
        _exit (127);
    }

    close (outPipe[1]);
    close (errPipe[1]);

    pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };
    std::string* sinks[2] = { &run.out, &run.err };
    int openStreams = 2;

    while (openStreams > 0 && poll (fds, 2, -1) > 0)
    {
        for (int i = 0; i < 2; ++i)
        {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;

            char buffer[4096];
            const auto n = read (fds[i].fd, buffer, sizeof (buffer));

            if (n > 0)
            {
                sinks[i]->append (buffer, (size_t) n);
            }
            else
            {
                close (fds[i].fd);
                fds[i].fd = -1;
                --openStreams;
            }
        }
    }

    int state = 0;
    waitpid (child, &state, 0);
    run.exited = WIFEXITED (state);
    run.status = run.exited ? WEXITSTATUS (state) : -1;
    run.signal = WIFSIGNALED (state) ? WTERMSIG (state) : 0;
    return run;
}
