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
#include "model/settings/FileSystemCalls.h"
#include "model/settings/SaveSurroundings.h"
#include "model/settings/Settings.h"
#include "setup/files/SceneFiles.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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

    /** An access list as the system keeps it in a file's "system.posix_acl_access" or a folder's
        "system.posix_acl_default" attribute: a version, then each entry's tag, permissions and
        id, in the order of their tags. */
    struct AccessEntry
    {
        enum Tag : uint16_t { owner = 0x01, user = 0x02, owningGroup = 0x04, mask = 0x10, others = 0x20 };

        Tag tag;
        uint16_t permissions;   // 4 read, 2 write, 1 execute
        uint32_t id = 0xffffffffu;
    };

    std::string accessList (std::initializer_list<AccessEntry> entries)
    {
        std::string bytes;
        const auto append = [&bytes] (auto value) { bytes.append (reinterpret_cast<const char*> (&value), sizeof (value)); };
        append (uint32_t { 2 });

        for (const auto& entry : entries)
        {
            append (static_cast<uint16_t> (entry.tag));
            append (entry.permissions);
            append (entry.id);
        }

        return bytes;
    }

    const char* const accessListName = "system.posix_acl_access";
    const char* const folderDefaultName = "system.posix_acl_default";

    /** An extended attribute of a file, or "<none>". */
    std::string attributeOf (const juce::File& file, const char* name)
    {
        std::string value (4096, '\0');
        const auto size = ::getxattr (file.getFullPathName().toRawUTF8(), name, value.data(), value.size());
        return size < 0 ? std::string ("<none>") : value.substr (0, (size_t) size);
    }

    bool setAttribute (const juce::File& file, const char* name, const std::string& value)
    {
        return ::setxattr (file.getFullPathName().toRawUTF8(), name, value.data(), value.size(), 0) == 0;
    }

    /** Every attribute that says who may use a file, and its mode. */
    struct Access
    {
        int mode;
        std::string accessList;
        std::string userNote;

        bool operator== (const Access& other) const
        {
            return mode == other.mode && accessList == other.accessList && userNote == other.userNote;
        }
    };

    std::ostream& operator<< (std::ostream& out, const Access& access)
    {
        return out << "mode 0" << std::oct << access.mode << std::dec << ", access list of " << access.accessList.size()
                   << " bytes, note \"" << access.userNote << "\"";
    }

    Access accessOf (const juce::File& file)
    {
        return { modeOf (file), attributeOf (file, accessListName), attributeOf (file, "user.note") };
    }

    /** The checked write's attribute setting fails while it lives, as on a file system that takes
        no access lists for new files. */
    struct FailingAttributes
    {
        FailingAttributes()
        {
            fileAccess::systemCalls().setAttribute = [] (int, const char*, const void*, size_t, int)
            {
                errno = EOPNOTSUPP;
                return -1;
            };
        }

        ~FailingAttributes() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }
    };

    /** The save-elsewhere program, saving text to target from a process namespace of its own
        under the process id pid there, held before its flush until go. */
    class SaveElsewhere
    {
    public:
        SaveElsewhere (int pid, const juce::File& target, const std::string& text)
        {
            int input[2], output[2];

            if (::pipe2 (input, O_CLOEXEC) != 0 || ::pipe2 (output, O_CLOEXEC) != 0)
                return;

            const auto pidText = std::to_string (pid);
            const auto path = target.getFullPathName().toStdString();
            child = ::fork();

            if (child == 0)
            {
                ::dup2 (input[0], 0);
                ::dup2 (output[1], 1);
                ::execl (SONDER_SAVE_ELSEWHERE_PROGRAM, SONDER_SAVE_ELSEWHERE_PROGRAM, pidText.c_str(), path.c_str(), text.c_str(), nullptr);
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

        /** Lets its save go on past the flush. */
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

    /** A way the user saves a file, whether a failure shows "FILE I/O ERROR!" (the settings,
        saved at exit, fail silently), and whether the user chooses where it goes (the settings
        and the key map have their place in the program's folder). */
    struct Saver
    {
        const char* kind;
        const char* name;
        std::function<void()> save;
        bool saysSo;
        bool chosen;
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
            { "scene",                   "show.scn",        [] { saveScene(); },                                   true,  true },
            { "routing scene",           "io.scn",          [] { saveRoutingScene(); },                            true,  true },
            { "complete channel preset", "kick.chn",        [this] { store.saveChannelPreset (1, "t"); },          true,  true },
            { "effect preset",           "hall.efx",        [] { saveEffectPreset (0); },                          true,  true },
            { "key map",                 "SonderEdit.keys", [this] { saveKeyMap (*manager.getKeyMappings()); }, true,  false },
            { "settings",                "SonderEdit.init", [] { (void) saveSettings(); },                         false, false },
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
        // The system reads ".." in a link against the real folder it lies in, not the way there.
        { "linked folder, relative link", { { "home/Sonder-Edit", "../real/place" }, { place, "../shared/NAME" } }, "real/shared/NAME", true, true },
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

            for (const char* folder : { "shared", "hops", "real/place", "real/shared" })
                ASSERT_TRUE (root.getChildFile (folder).createDirectory());

            // The program's folder itself a link: in place of the one the home was given.
            if (c.links.count ("home/Sonder-Edit") != 0)
            {
                ASSERT_TRUE (kept.getParentDirectory().deleteFile());
            }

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
            const auto shared = c.target != nullptr ? target.getParentDirectory() : root.getChildFile ("shared");
            const auto sharedBefore = namesIn (shared);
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
                EXPECT_EQ (namesIn (shared), sharedAfter);
            }
            else
            {
                EXPECT_EQ (titles, failureTitles (saver.saysSo));
                EXPECT_EQ (namesIn (shared), sharedBefore);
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
        // A name is not a pattern: a ',' or a ';' in it is a letter like any other.
        const auto extension = juce::String (saver.name).fromLastOccurrenceOf (".", true, false);
        const auto names = saver.chosen ? juce::StringArray { saver.name, "Gig, May" + extension, "a;b" + extension }
                                        : juce::StringArray { saver.name };

        for (const auto& name : names)
        for (const bool behindALink : { false, true })
        {
            SCOPED_TRACE (std::string (saver.kind) + ", " + name.toStdString() + (behindALink ? ", behind a link" : ""));
            TemporaryFolder home { "surround-stale" };
            const auto kept = freshHome (home, saver).getSiblingFile (name);
            auto target = kept;

            if (behindALink)
            {
                target = home.get().getChildFile (name);
                ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), kept.getFullPathName().toRawUTF8()), 0);
            }

            ASSERT_TRUE (target.replaceWithText ("old"));

            const auto stem = target.getFileNameWithoutExtension();
            const auto stale = fileAccess::temporaryFileName (target, ended, "1f2e3d");

            // Those of a save still running (here, or where its process id means nothing and only
            // its lock tells), names of another form or of another file, and the user's own
            // files, whatever they are called.
            const auto running = fileAccess::temporaryFileName (target, ended, "9a8b7c");
            const juce::String others[] =
            {
                fileAccess::temporaryFileName (target, (int) ::getpid(), "4c5b6a"),
                running,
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

            for (const auto& other : others)
                ASSERT_TRUE (folder.getChildFile (other).replaceWithText ("mine"));

            const auto before = namesIn (folder);
            const int held = ::open (folder.getChildFile (running).getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE (held, 0);
            ASSERT_EQ (::flock (held, LOCK_EX), 0);
            const auto titles = saveAt (saver, kept);
            ::close (held);
            EXPECT_EQ (titles, std::vector<std::string>());

            auto expected = before;
            expected.erase (stale.toStdString());
            EXPECT_EQ (namesIn (folder), expected);

            for (const auto& other : others)
                EXPECT_TRUE (holdsBytes (folder.getChildFile (other), "mine"));
        }
    }
}

//==============================================================================
TEST_F (SaveSurroundings, TheFileKeepsItsAccessListAndAttributesAndNobodyGainsAccess)
{
    // The issue's kind of file: private to its owner and one named user. Its mode reads 0660, as
    // the group bits show the list's mask; the owning group may not open it.
    const auto namedUser = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 0 },
                                         { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    // A folder whose new files the owning group may read and a named user write.
    const auto folderDefault = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 4 },
                                             { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    struct Case
    {
        const char* name;
        bool withList;              // the file has the named user's list
        bool folderHasDefault;      // its folder gives new files a list of their own
        bool listsFail;             // no list can be set on the new file
        int modeAfter;
        bool listAfter;             // the file's list is the one it had
    };

    const Case cases[] =
    {
        { "list and attribute",                 true,  false, false, 0660, true },
        { "list and attribute behind a default", true, true,  false, 0660, true },
        { "no list, the folder has a default",  false, true,  false, 0600, false },
        { "a list that cannot be set",          true,  false, true,  0600, false },
    };

    for (const auto& saver : savers)
    {
        const auto reference = referenceBytes (saver);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (saver.kind) + ", " + c.name);
            TemporaryFolder home { "surround-acl" };
            const auto kept = freshHome (home, saver);
            ASSERT_TRUE (kept.replaceWithText ("old"));
            ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), 0600), 0);
            ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));

            if (c.withList && ! setAttribute (kept, accessListName, namedUser))
                GTEST_SKIP() << "the temporary folder's file system keeps no access lists";

            if (c.folderHasDefault)
            {
                ASSERT_TRUE (setAttribute (kept.getParentDirectory(), folderDefaultName, folderDefault));
            }

            const auto before = accessOf (kept);
            ASSERT_EQ (before.mode, c.withList ? 0660 : 0600);
            const auto namesBefore = namesIn (kept.getParentDirectory());
            std::vector<std::string> titles;

            if (c.listsFail)
            {
                const FailingAttributes failing;
                titles = saveAt (saver, kept);
            }
            else
            {
                titles = saveAt (saver, kept);
            }

            EXPECT_TRUE (holdsBytes (kept, reference));
            EXPECT_EQ (titles, std::vector<std::string>());
            EXPECT_EQ (accessOf (kept), (Access { c.modeAfter, c.listAfter ? before.accessList : "<none>", "from the desk" }));
            EXPECT_EQ (namesIn (kept.getParentDirectory()), namesBefore);
        }
    }
}

//==============================================================================
TEST (SaveLinkRule, ALinkInAFolderSharedByAllIsFollowedOnlyWhenTheUserOrTheFolderOwnerMadeIt)
{
    // Ids: 0 the system's owner, 1000 the user saving, 1001 another user.
    struct Case
    {
        const char* name;
        uid_t linkOwner;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t user;
        bool followed;
    };

    const Case cases[] =
    {
        { "another user's link in the temporary folder",     1001, 0,    01777, 1000, false },
        { "the same, saved by the system's owner",           1001, 0,    01777, 0,    false },
        { "the user's own link there",                       1000, 0,    01777, 1000, true },
        { "the folder owner's link there",                   0,    0,    01777, 1000, true },
        { "in another user's shared folder, theirs",         1001, 1001, 01777, 1000, true },
        { "another user's link, folder writable, not sticky", 1001, 0,   00777, 1000, true },
        { "another user's link, sticky group folder",        1001, 0,    01775, 1000, true },
        { "another user's link in a private folder",         1001, 1001, 00755, 1000, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (fileAccess::mayFollowLink (c.linkOwner, c.folderOwner, c.folderMode, c.user), c.followed) << c.name;
}

// Giving a link another owner needs the machine's users, which the test suite's namespace maps
// away: the test script runs this suite outside it as well (it opens no socket and no display).
class SaveWithOtherOwners : public SaveSurroundings {};

TEST_F (SaveWithOtherOwners, ALinkInAFolderSharedByAllLeadsTheSaveOnlyWhenTheUserMadeIt)
{
    for (const auto& saver : savers)
    {
        const auto reference = referenceBytes (saver);

        // The user's own link in a shared folder is followed; one of another user's, where this
        // process may give a link another owner, is not.
        for (const bool planted : { false, true })
        {
            SCOPED_TRACE (std::string (saver.kind) + (planted ? ", planted by another user" : ", the user's own"));
            TemporaryFolder home { "surround-shared" };
            const auto kept = freshHome (home, saver);
            const auto shared = home.get().getChildFile ("tmp");
            ASSERT_TRUE (shared.createDirectory());
            ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 01777), 0);

            // The private file the link leads to, and the link where the user saves.
            const auto target = home.get().getChildFile ("private").getChildFile (saver.name);
            ASSERT_TRUE (target.getParentDirectory().createDirectory());
            ASSERT_TRUE (target.replaceWithText ("old"));
            ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0600), 0);
            const auto link = shared.getChildFile (saver.name);
            ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

            // The settings and the key map are kept in the program's folder: that is the link.
            auto place = link;

            if (! saver.chosen)
            {
                ASSERT_TRUE (kept.getParentDirectory().deleteRecursively());
                ASSERT_EQ (::symlink (shared.getFullPathName().toRawUTF8(), kept.getParentDirectory().getFullPathName().toRawUTF8()), 0);
                place = kept;
            }

            if (planted && ::lchown (link.getFullPathName().toRawUTF8(), ::geteuid() + 4242, (gid_t) -1) != 0)
            {
                std::cout << "[ NOTE     ] " << saver.kind << ": a link cannot be given another owner here ("
                          << std::strerror (errno) << "); the rule's table holds that case\n";
                continue;
            }

            const auto titles = saveAt (saver, place);
            EXPECT_EQ (linkTextOf (link), target.getFullPathName().toStdString());
            EXPECT_TRUE (holdsBytes (target, planted ? std::string ("old") : reference));
            EXPECT_EQ (titles, planted ? failureTitles (saver.saysSo) : std::vector<std::string>());
            EXPECT_EQ (namesIn (shared), std::set<std::string> { saver.name });
        }
    }
}

//==============================================================================
TEST_F (SaveSurroundings, ASaveRunningInAnotherProcessNamespaceKeepsItsTemporaryFile)
{
    for (const auto& saver : savers)
    {
        SCOPED_TRACE (saver.kind);
        const auto reference = referenceBytes (saver);
        TemporaryFolder home { "surround-elsewhere" };
        const auto kept = freshHome (home, saver);
        ASSERT_TRUE (kept.replaceWithText ("old"));

        // A sandboxed copy of the program saves the same file under an id that no process has
        // here, and is held between its writes and its flush.
        const int elsewhere = endedProcess();
        ASSERT_GT (elsewhere, 300);
        SaveElsewhere other (elsewhere, kept, "theirs");
        const auto said = other.readLine();

        if (said.rfind ("no namespace", 0) == 0)
            GTEST_SKIP() << "save-elsewhere: " << said;

        ASSERT_EQ (said, "writing");
        const auto theirs = std::string (".") + saver.name + "." + std::to_string (elsewhere) + ".";
        const auto temporaries = [&]
        {
            std::vector<std::string> found;

            for (const auto& name : namesIn (kept.getParentDirectory()))
                if (name.rfind (theirs, 0) == 0)
                    found.push_back (name);

            return found;
        };

        const auto itsTemporary = temporaries();
        ASSERT_EQ (itsTemporary.size(), 1u);
        ASSERT_NE (::kill (elsewhere, 0), 0) << "process " << elsewhere << " runs here";

        // Saved here meanwhile: done, and the other save's temporary is left to it.
        EXPECT_EQ (saveAt (saver, kept), std::vector<std::string>());
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (temporaries(), itsTemporary);

        // And the other save ends as it would have alone: its file is the last.
        other.go();
        EXPECT_EQ (other.readLine(), "saved");
        EXPECT_EQ (other.finish(), 0);
        EXPECT_TRUE (holdsBytes (kept, "theirs"));
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    }
}
