// The program itself, started as a user starts it to work with one mixer: "-i <address> -x"
// against a fake mixer. It must find the mixer, connect, take the mixer's state and keep it in
// its settings file. Runs the program on the test's display with a home folder of its own;
// opens sockets: run it in a loopback-only network namespace.

#include "TestPaths.h"
#include "model/mixer/MixerTree.h"
#include "model/strips/Strip.h"
#include "model/strips/StripSections.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
    /** A program started in the background with its output in a file; killed if still running
        when this goes. */
    class BackgroundProgram
    {
    public:
        BackgroundProgram (const std::vector<std::string>& words, const juce::File& output)
        {
            std::vector<char*> argv;

            for (auto& w : words)
                argv.push_back (const_cast<char*> (w.c_str()));

            argv.push_back (nullptr);
            const auto outputPath = output.getFullPathName().toStdString();

            child = fork();

            if (child == 0)
            {
                const int fd = open (outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

                if (fd >= 0)
                {
                    dup2 (fd, 1);
                    dup2 (fd, 2);
                    close (fd);
                }

                execv (argv[0], argv.data());
                _exit (127);
            }
        }

        ~BackgroundProgram()
        {
            if (child > 0 && ! ended)
            {
                kill (child, SIGKILL);
                waitpid (child, nullptr, 0);
            }
        }

        bool started() const { return child > 0; }

        /** Asks it to quit as the system would (SIGINT) and waits up to timeoutMs for it to
            end; true when it ended by itself with status 0. */
        bool interruptAndWait (int timeoutMs)
        {
            kill (child, SIGINT);
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            while (juce::Time::getMillisecondCounter() < deadline)
            {
                int state = 0;

                if (waitpid (child, &state, WNOHANG) == child)
                {
                    ended = true;
                    return WIFEXITED (state) && WEXITSTATUS (state) == 0;
                }

                juce::Thread::sleep (20);
            }

            return false;
        }

        bool isRunning()
        {
            int state = 0;

            if (ended || waitpid (child, &state, WNOHANG) == child)
            {
                ended = true;
                return false;
            }

            return true;
        }

    private:
        pid_t child = -1;
        bool ended = false;
    };
}

TEST (ProgramConnectTest, StartedWithAnAddressAndMixerToPcItConnectsAndTakesTheMixersState)
{
    // The mixer's state carries a name the editor does not have.
    Croot state;
    state.buildPaths();
    state.channels[0]->config->name->parseText ("FromMixer");

    FakeMixer mixer;
    mixer.seedFromTree (state);
    ASSERT_TRUE (mixer.startOnFreeAddress());

    TemporaryFolder temporary { "program-connect" };
    const auto home = temporary.get();
    const auto output = home.getChildFile ("program.log");

    BackgroundProgram program ({ "/usr/bin/env", "--unset=XDG_CONFIG_HOME", "HOME=" + home.getFullPathName().toStdString(),
                                 "ASAN_OPTIONS=detect_leaks=0", SONDER_EDIT_PROGRAM,
                                 "-i", mixer.getAddress().toStdString(), "-x" },
                               output);
    ASSERT_TRUE (program.started());

    // Connected and synchronised: the mixer was asked for its "/status", then for the channel's
    // values, and the transfer ended by subscribing the meters.
    const auto deadline = juce::Time::getMillisecondCounter() + 120000u;

    while (! (mixer.isSubscribed (1) && mixer.isSubscribed (6)) && program.isRunning()
           && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (50);

    const bool transferred = mixer.isSubscribed (1) && mixer.isSubscribed (6);

    ASSERT_TRUE (transferred) << output.loadFileAsString();
    EXPECT_GE (mixer.countReceived ("/status"), 1);
    EXPECT_GE (mixer.countReceived ("/ch/01/config"), 1);

    ASSERT_TRUE (program.interruptAndWait (30000)) << output.loadFileAsString();

    // The settings file holds the mixer's state and the mixer as the remembered one.
    const auto settings = home.getChildFile (".config").getChildFile ("Sonder-Edit").getChildFile ("SonderEdit.init").loadFileAsString();
    EXPECT_TRUE (settings.contains ("\"FromMixer\"")) << settings.substring (0, 2000);
    EXPECT_TRUE (settings.contains (mixer.getAddress()));
    EXPECT_TRUE (settings.contains ("\"FakeMixer\""));
}
