// Every kind of file the user saves, saved where it is kept through a link, with a mode of its
// own, protected, or beside temporary files that killed saves left: afterwards the user has
// the file they had with the new content and nothing else changed. Each row of each table on a
// real folder of its own.

#include "tests/support/SaverBench.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WithoutPermissionOverride.h"

#include "app/KeyMapFile.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/FileAccess.h"
#include "model/settings/Settings.h"
#include "setup/files/SceneFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
    /** Whether the file holds exactly these bytes, told briefly: the texts are long. */
    ::testing::AssertionResult holdsBytes (const juce::File& file, const std::string& expected)
    {
        const auto actual = savedBytesOf (file);

        if (actual == expected)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << file.getFileName() << " holds "
                                             << (actual.size() < 16 ? "\"" + actual + "\"" : std::to_string (actual.size()) + " bytes")
                                             << " where " << (expected.size() < 16 ? "\"" + expected + "\"" : std::to_string (expected.size()) + " bytes")
                                             << " were expected";
    }

    /** What a link holds, or "<not a link>". */
    std::string linkTextOf (const juce::File& link)
    {
        char text[PATH_MAX] = {};
        const auto length = ::readlink (link.getFullPathName().toRawUTF8(), text, sizeof (text) - 1);
        return length < 0 ? std::string ("<not a link>") : std::string (text, (size_t) length);
    }

    bool isAPipe (const juce::File& file)
    {
        struct stat status {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO (status.st_mode);
    }

    int modeOf (const juce::File& file)
    {
        struct stat status {};
        return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 ? (int) (status.st_mode & 07777) : -1;
    }

    /** Every name in a folder, hidden ones and links that lead nowhere included. */
    std::set<std::string> namesIn (const juce::File& folder)
    {
        std::set<std::string> names;
        std::error_code error;

        for (const auto& entry : std::filesystem::directory_iterator (folder.getFullPathName().toStdString(), error))
            names.insert (entry.path().filename().string());

        return names;
    }

    int processUmask()
    {
        // Read rather than set: setting it would race with the other threads' files.
        const auto status = juce::File ("/proc/self/status").loadFileAsString();
        const auto line = status.fromFirstOccurrenceOf ("Umask:", false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
        return (int) std::strtol (line.toRawUTF8(), nullptr, 8);
    }

    /** The id of a process that has ended: free (and would have to be taken again within this
        test to be alive). */
    int endedProcess()
    {
        const pid_t ended = ::fork();

        if (ended == 0)
            ::_exit (0);

        return ended > 0 && ::waitpid (ended, nullptr, 0) == ended ? (int) ended : -1;
    }

    /** A way the user saves a file, and whether a failure shows "FILE I/O ERROR!" (the settings,
        saved at exit, fail silently). */
    struct Saver
    {
        const char* kind;
        const char* name;
        std::function<void()> save;
        bool saysSo;
    };

    /** The real trees, an unstarted queue, scripted dialogs, the preset store, and every saver,
        each saving into the program's folder of a temporary home. */
    class SaveSurroundings : public SaverBench
    {
    protected:
        void SetUp() override
        {
            SaverBench::SetUp();
            mixerTree->channels[0]->config->name->parseText ("Surround");
            mixerTree->fxUnits[0]->params[0]->setIndex (7);
            setCommandKey (juce::KeyPress ('k', juce::ModifierKeys::ctrlModifier, 0));
            queue.drain();
        }

        void TearDown() override
        {
            AppDataFolder::overrideUserFolder ({});
        }

        /** A new home of its own; returns the place where saver's file is kept in it. */
        juce::File freshHome (TemporaryFolder& home, const Saver& saver)
        {
            AppDataFolder::overrideUserFolder (home.get().getChildFile ("home"));
            const auto folder = AppDataFolder::getProgramFile ({});
            EXPECT_TRUE (folder.createDirectory());
            return folder.getChildFile (saver.name);
        }

        /** The saver's save with the chooser answered with place, and the titles it showed. */
        std::vector<std::string> saveAt (const Saver& saver, const juce::File& place)
        {
            dialogs.script ({});
            dialogs.scriptFiles ({ place });
            saver.save();

            return titlesShown();
        }

        /** What each saver writes in this state, saved to a plain new file. */
        std::string referenceBytes (const Saver& saver)
        {
            TemporaryFolder home { "surround-ref" };
            const auto place = freshHome (home, saver);
            EXPECT_TRUE (saveAt (saver, place).empty());
            return savedBytesOf (place);
        }

        const std::vector<Saver> savers
        {
            { "scene",                   "show.scn",        [] { saveScene(); },                                   true },
            { "routing scene",           "io.scn",          [] { saveRoutingScene(); },                            true },
            { "complete channel preset", "kick.chn",        [this] { store.saveChannelPreset (1, "t"); },          true },
            { "effect preset",           "hall.efx",        [] { saveEffectPreset (0); },                          true },
            { "key map",                 "SonderEdit.keys", [this] { saveKeyMap (*manager.getKeyMappings()); }, true },
            { "settings",                "SonderEdit.init", [] { (void) saveSettings(); },                         false },
        };
    };
}

//==============================================================================
TEST_F (SaveSurroundings, ALinkStaysALinkAndTheFileItLeadsToGetsTheContent)
{
    // Paths are relative to the home's root; "@" in a link stands for that root, and NAME for the
    // saver's file name. The file is kept at home/Sonder-Edit/NAME.
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> links;   // where -> what it holds
        const char* target;                         // the file the links lead to
        bool targetThere;                           // whether it is there before the save
        bool saved;
        bool toAPipe = false;                       // the target is a named pipe
    };

    const std::string place = "home/Sonder-Edit/NAME";
    const Case cases[] =
    {
        { "relative link",                { { place, "../../shared/NAME" } },                                  "shared/NAME",  true,  true },
        { "absolute link",                { { place, "@/shared/NAME" } },                                      "shared/NAME",  true,  true },
        { "chain of links",               { { place, "../../hops/first" }, { "hops/first", "@/hops/second" },
                                            { "hops/second", "../shared/NAME" } },                             "shared/NAME",  true,  true },
        { "link to no file, folder there", { { place, "../../shared/NAME" } },                                 "shared/NAME",  false, true },
        { "link to a missing folder",     { { place, "../../missing/NAME" } },                                 "missing/NAME", false, false },
        { "loop of links",                { { place, "NAME.other" }, { "home/Sonder-Edit/NAME.other", "NAME" } }, nullptr,    false, false },
        { "link to a named pipe",         { { place, "../../shared/NAME" } },                                  "shared/NAME",  false, false, true },
    };

    for (const auto& saver : savers)
    {
        const auto reference = referenceBytes (saver);
        ASSERT_NE (reference, "<none>") << saver.kind;

        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (saver.kind) + ", " + c.name);
            TemporaryFolder home { "surround-link" };
            const auto root = home.get();
            const auto kept = freshHome (home, saver);
            ASSERT_TRUE (root.getChildFile ("shared").createDirectory());
            ASSERT_TRUE (root.getChildFile ("hops").createDirectory());

            const auto spell = [&] (std::string text)
            {
                for (size_t at; (at = text.find ("NAME")) != std::string::npos;)
                    text.replace (at, 4, saver.name);

                if (text[0] == '@')
                    text = root.getFullPathName().toStdString() + text.substr (1);

                return text;
            };

            std::map<juce::File, std::string> links;

            for (const auto& [where, text] : c.links)
            {
                const auto link = root.getChildFile (spell (where));
                links[link] = spell (text);
                ASSERT_EQ (::symlink (links[link].c_str(), link.getFullPathName().toRawUTF8()), 0) << link.getFullPathName();
            }

            const auto target = c.target != nullptr ? root.getChildFile (spell (c.target)) : juce::File();

            if (c.targetThere)
            {
                ASSERT_TRUE (target.replaceWithText ("old"));
            }

            if (c.toAPipe)
            {
                ASSERT_EQ (::mkfifo (target.getFullPathName().toRawUTF8(), 0644), 0);
            }

            const auto modeBefore = modeOf (target);
            const auto folderBefore = namesIn (kept.getParentDirectory());
            const auto sharedBefore = namesIn (root.getChildFile ("shared"));
            const auto hopsBefore = namesIn (root.getChildFile ("hops"));

            const auto titles = saveAt (saver, kept);

            for (const auto& [link, text] : links)
                EXPECT_EQ (linkTextOf (link), text) << link.getFileName();

            if (c.saved)
            {
                EXPECT_TRUE (holdsBytes (target, reference));
                EXPECT_EQ (modeOf (target), c.targetThere ? modeBefore : 0666 & ~processUmask());
                EXPECT_EQ (titles, std::vector<std::string>());
                auto sharedAfter = sharedBefore;
                sharedAfter.insert (saver.name);
                EXPECT_EQ (namesIn (root.getChildFile ("shared")), sharedAfter);
            }
            else
            {
                EXPECT_EQ (titles, failureTitles (saver.saysSo));
                EXPECT_EQ (namesIn (root.getChildFile ("shared")), sharedBefore);
                EXPECT_TRUE (! c.toAPipe || isAPipe (target));
                EXPECT_FALSE (root.getChildFile ("missing").exists());
            }

            // Nothing new beside the links: no plain file in a link's place, no temporary file.
            EXPECT_EQ (namesIn (kept.getParentDirectory()), folderBefore);
            EXPECT_EQ (namesIn (root.getChildFile ("hops")), hopsBefore);
        }
    }
}

//==============================================================================
TEST_F (SaveSurroundings, TheFileKeepsItsModeAndOneTheUserCannotWriteIsLeftAlone)
{
    struct Case
    {
        const char* name;
        int mode;
        bool behindALink;       // kept through a link, the mode being the target's
        bool asAnOrdinaryUser;  // without root's permission override
        bool saved;
    };

    const Case cases[] =
    {
        { "private",                    0600, false, false, true },
        { "group readable",             0640, false, false, true },
        { "group writable",             0664, false, false, true },
        { "private behind a link",      0600, true,  false, true },
        { "read-only, ordinary user",   0444, false, true,  false },
        { "read-only behind a link",    0444, true,  true,  false },
        { "read-only, root",            0444, false, false, true },
    };

    for (const auto& saver : savers)
    {
        const auto reference = referenceBytes (saver);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (saver.kind) + ", " + c.name);
            TemporaryFolder home { "surround-mode" };
            const auto kept = freshHome (home, saver);
            auto target = kept;

            if (c.behindALink)
            {
                target = home.get().getChildFile (saver.name);
                ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), kept.getFullPathName().toRawUTF8()), 0);
            }

            ASSERT_TRUE (target.replaceWithText ("old"));
            ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), (mode_t) c.mode), 0);
            const auto namesBefore = namesIn (kept.getParentDirectory());
            std::vector<std::string> titles;

            if (c.asAnOrdinaryUser)
            {
                const WithoutPermissionOverride ordinaryUser;
                ASSERT_TRUE (ordinaryUser.isActive() || ::geteuid() != 0);

                // As the save sees it: the file cannot be opened for writing.
                const int fd = ::open (target.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
                ASSERT_LT (fd, 0) << "the permission override is still in effect";
                ASSERT_EQ (errno, EACCES);

                titles = saveAt (saver, kept);
            }
            else
            {
                titles = saveAt (saver, kept);
            }

            EXPECT_TRUE (holdsBytes (target, c.saved ? reference : std::string ("old")));
            EXPECT_EQ (modeOf (target), c.mode);
            EXPECT_EQ (titles, c.saved ? std::vector<std::string>() : failureTitles (saver.saysSo));
            EXPECT_EQ (namesIn (kept.getParentDirectory()), namesBefore);

            if (c.behindALink)
            {
                EXPECT_EQ (linkTextOf (kept), target.getFullPathName().toStdString());
            }
        }
    }
}

//==============================================================================
TEST_F (SaveSurroundings, ASaveRemovesTheTemporaryFilesOfKilledSavesOfItsFileAndNothingElse)
{
    const int ended = endedProcess();
    ASSERT_GT (ended, 0);

    for (const auto& saver : savers)
    {
        for (const bool behindALink : { false, true })
        {
            SCOPED_TRACE (std::string (saver.kind) + (behindALink ? ", behind a link" : ""));
            TemporaryFolder home { "surround-stale" };
            const auto kept = freshHome (home, saver);
            auto target = kept;

            if (behindALink)
            {
                target = home.get().getChildFile (saver.name);
                ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), kept.getFullPathName().toRawUTF8()), 0);
            }

            ASSERT_TRUE (target.replaceWithText ("old"));

            const auto stem = target.getFileNameWithoutExtension();
            const auto extension = target.getFileExtension();
            const auto stale = fileAccess::temporaryFileName (target, ended, "1f2e3d");

            // Those of a save still running, names of another form or of another file, and the
            // user's own files, whatever they are called.
            const juce::String others[] =
            {
                fileAccess::temporaryFileName (target, (int) ::getpid(), "4c5b6a"),
                "." + target.getFileName() + ".abc.tmp",
                "." + target.getFileName() + "." + juce::String (ended) + ".notes.tmp",
                target.getFileName() + "." + juce::String (ended) + ".1f2e3d.tmp",
                ".other" + extension + "." + juce::String (ended) + ".1f2e3d.tmp",
                stem + "_template" + extension,
                stem + "_temp-before-the-gig" + extension,
                stem + "_temp1a2b3c4d" + extension,
                "." + stem + "_temp1a2b3c4d" + extension,
            };

            const auto folder = target.getParentDirectory();
            ASSERT_TRUE (folder.getChildFile (stale).replaceWithText ("partial"));

            for (const auto& name : others)
                ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("mine"));

            const auto before = namesIn (folder);
            EXPECT_EQ (saveAt (saver, kept), std::vector<std::string>());

            auto expected = before;
            expected.erase (stale.toStdString());
            EXPECT_EQ (namesIn (folder), expected);

            for (const auto& name : others)
                EXPECT_TRUE (holdsBytes (folder.getChildFile (name), "mine"));
        }
    }
}
