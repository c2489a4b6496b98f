/*
 * Checks the command-line handling in two stages. The first is checkCommandLine, which decides
 * from the arguments alone whether to start, print help or refuse. The second is
 * applyOtherOptions, which writes the accepted options into the shared local and mixer trees once
 * a window exists. The check tests compare both the returned decision and everything printed to
 * the stream, with printUsage's own output standing for "usage". The apply tests rebuild the trees
 * through createTrees, read back preferences and local parameters, and turn the scripted dialogs
 * into title and text pairs; scene files are written into the fixture's temporary folder and only
 * take effect once the posted queue is drained.
 */
#include "tests/support/TemporaryFolder.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/ScriptedDialogs.h"

#include "app/CommandLine.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
    // Copies the C strings into a juce::StringArray in the same order, the form both
    // checkCommandLine and applyOtherOptions take; an empty list gives an empty array, which is
    // the no-arguments case.
    juce::StringArray argumentsOf (const std::vector<const char*>& list)
    {
        juce::StringArray arguments;

        for (auto* a : list)
            arguments.add (a);

        return arguments;
    }

    // Captures printUsage into a string, so cases marked "usage" are compared with the real text
    // rather than with a copy of it.
    std::string usageText()
    {
        std::ostringstream out;
        printUsage (out);
        return out.str();
    }

    TEST (CommandLineCheckTest, DecidesAndPrintsExactlyAndLooksNoFurtherThanItMust)
    {
        using R = CommandLineCheck;
        // A value option takes the next argument whatever it looks like: "-n -h -?" makes "-h" the
        // name, and "-f -s -s 0" makes the first "-s" the file. A missing value reads as empty,
        // "12abc" passes as a snapshot while "x" does not, and the size bounds 0.5 and 3 are
        // inclusive. The first help or error ends the scan, so "--help --bogus" prints only the
        // usage and "-x stray -h" stops at "stray".
        const struct { std::vector<const char*> arguments; CommandLineCheck result; std::string printed; } cases[] =
        {
            { {}, R::start, "" },
            { { "-s", "1" }, R::start, "" },
            { { "--snapshot", "64" }, R::start, "" },
            { { "-s", "0" }, R::invalid, "Invalide snapshot number: 0\n" },
            { { "-s", "65" }, R::invalid, "Invalide snapshot number: 65\n" },
            { { "-s", "x" }, R::invalid, "Invalide snapshot number: x\n" },
            { { "-s", "12abc" }, R::start, "" },
            { { "-s" }, R::invalid, "Invalide snapshot number: \n" },
            { { "-z", "0.4" }, R::invalid, "Invalide size parameter: 0.4\n" },
            { { "--size", "3.1" }, R::invalid, "Invalide size parameter: 3.1\n" },
            { { "-z", "abc" }, R::invalid, "Invalide size parameter: abc\n" },
            { { "-z", "0.5" }, R::start, "" },
            { { "-z", "3" }, R::start, "" },
            { { "-i", "127.0.0.2", "-x", "-h" }, R::help, "usage" },
            { { "-n", "-h", "-?" }, R::help, "usage" },                  // "-h" is -n's value
            { { "-?" }, R::help, "usage" },
            { { "--help", "--bogus" }, R::help, "usage" },
            { { "-f", "-s", "-s", "0" }, R::invalid, "Invalide snapshot number: 0\n" },
            { { "--file" }, R::start, "" },
            { { "-x", "-p", "-e", "-d", "-l", "-t", "-m", "-g", "-u" }, R::start, "" },
            { { "--sync_mixer2pc", "--sync_pc2mixer", "--minimized", "--default", "--full",
                          "--standard", "--medium", "--high", "--ultra" }, R::start, "" },
            { { "-H" }, R::invalid, "Unrecognised command: -H\n" },
            { { "-c" }, R::invalid, "Unrecognised command: -c\n" },
            { { "-x", "stray", "-h" }, R::invalid, "Unrecognised command: stray\n" }
        };

        for (auto& c : cases)
        {
            std::ostringstream out;
            // The joined arguments label any failure, since the loop body is the same for every
            // case.
            SCOPED_TRACE (argumentsOf (c.arguments).joinIntoString (" "));

            EXPECT_EQ (checkCommandLine (argumentsOf (c.arguments), out), c.result);
            // Cases that expect no output check that nothing at all was printed, not merely that
            // no error was.
            EXPECT_EQ (out.str(), c.printed == "usage" ? usageText() : c.printed);
        }
    }

    TEST (CommandLineUsageTest, ListsEveryOfferedOptionWithItsBlankLines)
    {
        // Compared byte for byte, so the blank lines, the column layout and the trailing blanks
        // after "Options:" and after the scene-file line all count.
        const std::string expected =
            "\n"
            "Options: \n"
            " -n, --name      <mixername>  connect to mixer with given name\n"
            " -i, --ipaddress <x.x.x.x>    connect to mixer with given ip address\n"
            " -x, --sync_mixer2pc          connect and synchronize from mixer to pc\n"
            " -p, --sync_pc2mixer          connect and synchronize from pc to mixer\n"
            "\n"
            " -s, --snapshot  <index>      connect and load snapshot with index 1...64\n"
            " -f, --file      <scenefile>  connect and load external scene file \n"
            "\n"
            " -d, --default                start app with default size\n"
            " -l, --full                   start app on full screen\n"
            "\n"
            " -t, --standard               set standard size\n"
            " -m, --medium                 set medium size\n"
            " -g, --high                   set high size\n"
            " -u, --ultra                  set ultra size\n"
            " -z, --size      <factor>     set size to factor between 0.5 and 3.0\n"
            " -h, --help                   print help and exit\n"
            "\n";

        EXPECT_EQ (usageText(), expected);
    }

    //==============================================================================
    /** The options the main window applies once it is on the screen, through the step it runs
        (the scale options and those that place the window act as it places itself: see the
        main window's tests): the real trees, a queue nobody runs, scripted dialogs and a window
        off the desktop; each case gets a fresh set of trees and its own temporary folder. */
    class CommandLineApplyTest : public ::testing::Test
    {
    protected:
        // createTrees replaces the global trees the options write into; the assertion stops the
        // test if the temporary folder could not be made, since folder is taken from it before
        // SetUp runs.
        void SetUp() override
        {
            createTrees();
            ASSERT_NE (folder, juce::File());
        }


        // Runs the option step against a window that is never put on the desktop, so only the
        // effects on the trees and the dialogs are observed.
        void apply (const std::vector<const char*>& arguments)
        {
            applyOtherOptions (argumentsOf (arguments), window);
        }

        // Turns every dialog shown so far into a title and text pair, checking on the way that
        // each was a warning that asked nothing; the shown list is only read here, not cleared.
        std::vector<std::pair<juce::String, juce::String>> told() const
        {
            std::vector<std::pair<juce::String, juce::String>> boxes;

            for (auto& s : dialogs.getShown())
            {
                EXPECT_FALSE (s.asked);
                EXPECT_EQ (s.request.icon, DialogRequest::Icon::warning);
                boxes.emplace_back (s.request.title, s.request.text);
            }

            return boxes;
        }

        static juce::String text (const Cparam* p) { return p->getString(); }

        // Declared before folder, and members are initialised in declaration order, so folder is
        // read from a folder that already exists.
        TemporaryFolder temporary { "cmdline" };
        const juce::File folder = temporary.get();
        PostedChanges posted;
        ScriptedDialogs dialogs;
        juce::DocumentWindow window { "test", juce::Colours::black, 0, false };
    };

    TEST_F (CommandLineApplyTest, LaterOptionsOverrideEarlierOnes)
    {
        const struct
        {
            std::vector<const char*> arguments;
            const char* ipaddr;
            const char* ipname;
            int autoconnsync;
            int syncdir;
            int mixersnapshot;
        } cases[] =
        {
            { {}, "10.0.0.7", "saved", 0, 0, 0 },
            { { "-i", "127.0.0.9", "-n", "Stage" }, "", "Stage", 1, 0, 0 },
            { { "--name", "Stage", "--ipaddress", "127.0.0.9" }, "127.0.0.9", "", 1, 0, 0 },
            { { "-x", "-p" }, "10.0.0.7", "saved", 3, 1, 0 },
            { { "-p", "-x" }, "10.0.0.7", "saved", 2, 0, 0 },
            { { "-p", "-s", "12" }, "10.0.0.7", "saved", 1, 0, 12 },
            { { "--snapshot", "64", "--sync_pc2mixer" }, "10.0.0.7", "saved", 3, 1, 64 },
            { { "-s" }, "10.0.0.7", "saved", 1, 0, 0 },
            { { "-n" }, "", "", 1, 0, 0 }
        };

        for (auto& c : cases)
        {
            SCOPED_TRACE (argumentsOf (c.arguments).joinIntoString (" "));
            // Fresh trees per case, so no option left over from the previous case can show
            // through.
            createTrees();
            auto& prefs = *mixerTree->localPrefs;
            prefs.ipaddr->parseText ("10.0.0.7");
            prefs.ipname->parseText ("saved");

            apply (c.arguments);

            EXPECT_EQ (text (prefs.ipaddr), c.ipaddr);
            EXPECT_EQ (text (prefs.ipname), c.ipname);
            EXPECT_EQ (localTree->autoconnsync->getIndex(), c.autoconnsync);
            EXPECT_EQ (prefs.syncdir->getIndex(), c.syncdir);
            EXPECT_EQ (localTree->mixersnapshot->getIndex(), c.mixersnapshot);
            // None of these arguments may raise a dialog, even when a value is missing.
            EXPECT_TRUE (told().empty());
        }
    }

    TEST_F (CommandLineApplyTest, UnknownArgumentsAndLongFormsStandingLastAreToldAndSkipped)
    {
        // A bad argument is reported in a warning and the rest still apply, so "bogus -x" shows
        // one box and still sets autoconnsync 2. A long form with nothing after it is reported as
        // unknown, while "-f" alone reaches the scene loader and fails with an empty path. In "-c
        // -h" only "-c" is reported and autoconnsync stays 0.
        const struct { std::vector<const char*> arguments; std::vector<std::pair<juce::String, juce::String>> boxes; int autoconnsync; } cases[] =
        {
            { { "bogus", "-x" }, { { "Unknown Command:", "bogus" } }, 2 },
            { { "--file" }, { { "Unknown Command:", "--file" } }, 0 },
            { { "-x", "--ipaddress" }, { { "Unknown Command:", "--ipaddress" } }, 2 },
            { { "--snapshot" }, { { "Unknown Command:", "--snapshot" } }, 0 },
            { { "-c", "-h" }, { { "Unknown Command:", "-c" } }, 0 },
            { { "-f" }, { { "Can't open scene file:", "" } }, 0 },
        };

        for (auto& c : cases)
        {
            // The trees are not rebuilt between these cases, so autoconnsync is reset by hand and
            // the dialogs are scripted afresh.
            localTree->autoconnsync->setIndex (0);
            dialogs.script ({});
            apply (c.arguments);

            // The first argument labels the case, as this loop sets no trace of its own.
            EXPECT_EQ (told(), c.boxes) << c.arguments[0];
            EXPECT_EQ (localTree->autoconnsync->getIndex(), c.autoconnsync) << c.arguments[0];
        }
    }

    TEST_F (CommandLineApplyTest, ASceneFileIsLoadedThroughTheQueueAndSetsEditorToMixer)
    {
        // A two-line scene in the text form the queue applies: a name for /ch/01 and the on switch
        // of /ch/02 set to OFF.
        const auto scene = folder.getChildFile ("stage.scn");
        ASSERT_TRUE (scene.replaceWithText ("/ch/01/config \"Vox\" 5 RD\n/ch/02/mix/on OFF\n"));
        const auto missing = folder.getChildFile ("missing.scn");

        // A readable file loads, while a missing file and a folder both fail.
        const struct { juce::String path; bool loads; } cases[] =
        {
            { scene.getFullPathName(), true },
            { missing.getFullPathName(), false },
            { folder.getFullPathName(), false },      // a folder is no scene
        };

        for (auto& c : cases)
        {
            createTrees();
            // Drops notifications from earlier cases so the queue holds only this case's job.
            posted.take();
            dialogs.script ({});
            // Held in a local so the pointer passed to apply stays valid for the whole call.
            const auto path = c.path.toStdString();
            apply ({ "-x", "-f", path.c_str() });

            if (c.loads)
            {
                EXPECT_TRUE (told().empty());
                // On success -f overrides the earlier -x, giving autoconnsync 3 and syncdir 1, the
                // same as -p.
                EXPECT_EQ (localTree->autoconnsync->getIndex(), 3);
                EXPECT_EQ (mixerTree->localPrefs->syncdir->getIndex(), 1);

                // The text job waits in the queue; applying it sets what the scene says.
                posted.queue.drain();
                // Only after draining does the scene reach the tree: /ch/01 lands in channels[0],
                // and OFF gives index 0 on channels[1].
                EXPECT_STREQ (mixerTree->channels[0]->config->name->getString(), "Vox");
                EXPECT_EQ (mixerTree->channels[1]->mix->on->getIndex(), 0);
            }
            else
            {
                using Box = std::pair<juce::String, juce::String>;
                // On failure the box names the full path, and the earlier -x is left in place with
                // autoconnsync 2 and syncdir 0.
                EXPECT_EQ (told(), (std::vector<Box> { { "Can't open scene file:", c.path } }));
                EXPECT_EQ (localTree->autoconnsync->getIndex(), 2);
                EXPECT_EQ (mixerTree->localPrefs->syncdir->getIndex(), 0);
            }
        }
    }

    TEST_F (CommandLineApplyTest, EveryRunEndsWithOneBusNameNotificationThatChangesNothing)
    {
        // The value before is kept to show the notification only announces busnames and does not
        // change it.
        const auto before = mixerTree->localPrefs->busnames->getIndex();
        posted.take();

        apply ({});

        const auto entries = posted.take();
        // Exactly one entry: even with no arguments the step posts the bus-name parameter once and
        // nothing else.
        ASSERT_EQ (entries.size(), 1u);
        EXPECT_EQ (entries[0].data, mixerTree->localPrefs->busnames);
        EXPECT_EQ (mixerTree->localPrefs->busnames->getIndex(), before);
    }
}
