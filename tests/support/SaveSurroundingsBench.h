#pragma once

#include "tests/support/SaverBench.h"
#include "tests/support/TemporaryFolder.h"

#include "app/KeyMapFile.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/FileAccess.h"
#include "model/settings/FileSystemCalls.h"
#include "model/settings/Settings.h"
#include "setup/files/SceneFiles.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <poll.h>
#include <set>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

/** What the tests of the program's saves stand on: the files around a save, who may use them, and
    every saver of the program. */
namespace saveBench
{
    /** Whether the file holds exactly these bytes, told briefly: the texts are long. */
    inline ::testing::AssertionResult holdsBytes (const juce::File& file, const std::string& expected)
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
    inline std::string linkTextOf (const juce::File& link)
    {
        char text[PATH_MAX] = {};
        const auto length = ::readlink (link.getFullPathName().toRawUTF8(), text, sizeof (text) - 1);
        return length < 0 ? std::string ("<not a link>") : std::string (text, (size_t) length);
    }

    inline bool isAPipe (const juce::File& file)
    {
        struct stat status {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO (status.st_mode);
    }

    inline int modeOf (const juce::File& file)
    {
        struct stat status {};
        return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 ? (int) (status.st_mode & 07777) : -1;
    }

    /** Every name in a folder, hidden ones and links that lead nowhere included. */
    inline std::set<std::string> namesIn (const juce::File& folder)
    {
        std::set<std::string> names;
        std::error_code error;

        for (const auto& entry : std::filesystem::directory_iterator (folder.getFullPathName().toStdString(), error))
            names.insert (entry.path().filename().string());

        return names;
    }

    inline int processUmask()
    {
        // Read rather than set: setting it would race with the other threads' files.
        const auto status = juce::File ("/proc/self/status").loadFileAsString();
        const auto line = status.fromFirstOccurrenceOf ("Umask:", false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
        return (int) std::strtol (line.toRawUTF8(), nullptr, 8);
    }

    /** The id of a process that has ended: free (and would have to be taken again within this
        test to be alive). */
    inline int endedProcess()
    {
        const pid_t ended = ::fork();

        if (ended == 0)
            ::_exit (0);

        return ended > 0 && ::waitpid (ended, nullptr, 0) == ended ? (int) ended : -1;
    }

    //==============================================================================
    /** An access list as the system keeps it in a file's "system.posix_acl_access" or a folder's
        "system.posix_acl_default" attribute: a version, then each entry's tag, permissions and
        id, in the order of their tags. */
    struct AccessEntry
    {
        enum Tag : uint16_t { owner = 0x01, user = 0x02, owningGroup = 0x04, group = 0x08, mask = 0x10, others = 0x20 };

        Tag tag;
        uint16_t permissions;   // 4 read, 2 write, 1 execute
        uint32_t id = 0xffffffffu;
    };

    inline std::string accessList (std::initializer_list<AccessEntry> entries)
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

    /** The entries of a list in the system's form. */
    inline std::vector<AccessEntry> entriesOf (const std::string& list)
    {
        std::vector<AccessEntry> entries;

        for (size_t at = 4; at + 8 <= list.size(); at += 8)
        {
            AccessEntry entry { AccessEntry::owner, 0 };
            std::memcpy (&entry.tag, list.data() + at, 2);
            std::memcpy (&entry.permissions, list.data() + at + 2, 2);
            std::memcpy (&entry.id, list.data() + at + 4, 4);
            entries.push_back (entry);
        }

        return entries;
    }

    inline const char* const accessListName = "system.posix_acl_access";
    inline const char* const folderDefaultName = "system.posix_acl_default";

    /** An extended attribute of a file, or "<none>". */
    inline std::string attributeOf (const juce::File& file, const char* name)
    {
        std::string value (4096, '\0');
        const auto size = ::getxattr (file.getFullPathName().toRawUTF8(), name, value.data(), value.size());
        return size < 0 ? std::string ("<none>") : value.substr (0, (size_t) size);
    }

    inline bool setAttribute (const juce::File& file, const char* name, const std::string& value)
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

    inline std::ostream& operator<< (std::ostream& out, const Access& access)
    {
        return out << "mode 0" << std::oct << access.mode << std::dec << ", access list of " << access.accessList.size()
                   << " bytes, note \"" << access.userNote << "\"";
    }

    inline Access accessOf (const juce::File& file)
    {
        return { modeOf (file), attributeOf (file, accessListName), attributeOf (file, "user.note") };
    }

    //==============================================================================
    /** Who may use a file, as the system decides it: owner, group, mode and access list ("" for
        none). */
    struct Holders
    {
        uid_t owner = 0;
        gid_t group = 0;
        int mode = 0;
        std::string accessList;

        bool operator== (const Holders& other) const
        {
            return owner == other.owner && group == other.group && mode == other.mode && accessList == other.accessList;
        }
    };

    inline std::ostream& operator<< (std::ostream& out, const Holders& holders)
    {
        out << holders.owner << ":" << holders.group << " 0" << std::oct << holders.mode << std::dec;

        for (const auto& entry : entriesOf (holders.accessList))
            out << " " << entry.tag << ":" << (entry.id == 0xffffffffu ? std::string() : std::to_string (entry.id)) << ":" << entry.permissions;

        return out;
    }

    inline Holders holdersOf (int fd)
    {
        struct stat status {};
        Holders holders;

        if (::fstat (fd, &status) != 0)
            return holders;

        holders = { status.st_uid, status.st_gid, (int) (status.st_mode & 07777), {} };
        std::string list (4096, '\0');
        const auto size = ::fgetxattr (fd, accessListName, list.data(), list.size());
        holders.accessList = size > 0 ? list.substr (0, (size_t) size) : std::string();
        return holders;
    }

    inline Holders holdersOf (const juce::File& file)
    {
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        const auto holders = holdersOf (fd);
        ::close (fd);
        return holders;
    }

    /** The permissions (4 read, 2 write, 1 execute) a user whose one group is group has on a file
        with these holders, as the system decides them for anyone but its administrator. */
    inline int permissionsOf (const Holders& holders, uid_t user, gid_t group)
    {
        const auto entries = entriesOf (holders.accessList);

        if (entries.empty())
        {
            const int shift = user == holders.owner ? 6 : group == holders.group ? 3 : 0;
            return (holders.mode >> shift) & 7;
        }

        int mask = 7, others = 0, groups = 0;
        bool inAGroup = false;

        for (const auto& e : entries)
        {
            if (e.tag == AccessEntry::owner && user == holders.owner)
                return e.permissions;

            mask = e.tag == AccessEntry::mask ? e.permissions : mask;
            others = e.tag == AccessEntry::others ? e.permissions : others;
        }

        for (const auto& e : entries)
        {
            if (e.tag == AccessEntry::user && e.id == user)
                return e.permissions & mask;

            if ((e.tag == AccessEntry::owningGroup && group == holders.group) || (e.tag == AccessEntry::group && e.id == group))
            {
                inAGroup = true;
                groups |= e.permissions;
            }
        }

        return inAGroup ? groups & mask : others;
    }

    /** The first user (with its one group) to whom wider grants a permission that narrower does
        not, told in words; empty when there is none. Asks for everyone either names, and for one
        whom neither names, but the user saving (saver), who has the content anyway. */
    inline std::string grantsMore (const Holders& wider, const Holders& narrower, uid_t saver = (uid_t) -1)
    {
        constexpr uint32_t stranger = 0x7ffffff0u;
        std::set<uint32_t> users { wider.owner, narrower.owner, stranger }, groups { wider.group, narrower.group, stranger };

        for (const auto* holders : { &wider, &narrower })
            for (const auto& e : entriesOf (holders->accessList))
            {
                if (e.tag == AccessEntry::user)
                    users.insert (e.id);

                if (e.tag == AccessEntry::group)
                    groups.insert (e.id);
            }

        users.erase (saver);

        for (const auto user : users)
            for (const auto group : groups)
                if (const int more = permissionsOf (wider, user, group) & ~permissionsOf (narrower, user, group); more != 0)
                    return "user " + std::to_string (user) + " in group " + std::to_string (group) + " gains permission " + std::to_string (more);

        return {};
    }

    /** One look at the temporary file of a save: what decides who may use it, after or before
        one of the save's steps. */
    struct SaveStep
    {
        std::string name;
        Holders holders;
        std::string userNote;
    };

    namespace stepRecord
    {
        inline std::vector<SaveStep>& recorded()
        {
            static std::vector<SaveStep> all;
            return all;
        }

        /** Records a regular file's holders (not a folder's: the flush of the folder). */
        inline void record (const std::string& name, int fd)
        {
            struct stat status {};

            if (fd < 0 || ::fstat (fd, &status) != 0 || ! S_ISREG (status.st_mode))
                return;

            std::string note (256, '\0');
            const auto size = ::fgetxattr (fd, "user.note", note.data(), note.size());
            recorded().push_back ({ name, holdersOf (fd), size >= 0 ? note.substr (0, (size_t) size) : "<none>" });
        }

        template <typename Call>
        auto around (const char* name, int fd, Call&& call)
        {
            record (std::string ("before ") + name, fd);
            const auto result = call();
            const int error = errno;
            record (std::string ("after ") + name, fd);
            errno = error;
            return result;
        }
    }

    /** The holders of the temporary file of a save, before and after each of its steps that can
        change them, and at its rename, recorded through the file access's system calls while
        this lives. */
    class SaveSteps
    {
    public:
        SaveSteps()
        {
            using stepRecord::around;
            stepRecord::recorded().clear();
            auto& calls = fileAccess::systemCalls();
            calls.write = [] (int fd, const void* data, size_t size) { return around ("write", fd, [&] { return ::write (fd, data, size); }); };
            calls.fsync = [] (int fd) { return around ("flush", fd, [&] { return ::fsync (fd); }); };
            calls.changeOwner = [] (int fd, uid_t u, gid_t g) { return around ("owner", fd, [&] { return ::fchown (fd, u, g); }); };
            calls.changeMode = [] (int fd, mode_t mode) { return around ("mode", fd, [&] { return ::fchmod (fd, mode); }); };
            calls.removeAttribute = [] (int fd, const char* name) { return around ("list removed", fd, [&] { return ::fremovexattr (fd, name); }); };
            calls.setAttribute = [] (int fd, const char* name, const void* value, size_t size, int flags)
            {
                return around ("list set", fd, [&] { return ::fsetxattr (fd, name, value, size, flags); });
            };
            calls.rename = [] (const char* from, const char* to)
            {
                const int fd = ::open (from, O_RDONLY | O_CLOEXEC);
                stepRecord::record ("rename", fd);
                ::close (fd);
                return ::rename (from, to);
            };
        }

        ~SaveSteps() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        /** What was recorded since the last take, taken. */
        std::vector<SaveStep> take() { return std::exchange (stepRecord::recorded(), {}); }

        SaveSteps (const SaveSteps&) = delete;
        SaveSteps& operator= (const SaveSteps&) = delete;
    };

    /** Every recorded step of a save grants nobody more than the replaced file did (before)
        and the new one does (after), and at its rename the temporary file is the new one in all
        that decides who may use it, its user attribute "user.note" (note) included. */
    inline void expectNoStepGrantsMore (const std::vector<SaveStep>& steps, const Holders& before, const Holders& after,
                                        const std::string& note)
    {
        ASSERT_FALSE (steps.empty()) << "no step of the save was seen";
        int renames = 0;

        for (const auto& step : steps)
        {
            EXPECT_EQ (grantsMore (step.holders, before, ::geteuid()), "") << step.name << ": " << step.holders << ", the replaced file " << before;
            EXPECT_EQ (grantsMore (step.holders, after, ::geteuid()), "") << step.name << ": " << step.holders << ", the new file " << after;

            if (step.name == "rename")
            {
                ++renames;
                EXPECT_EQ (step.holders, after) << "the temporary file as it takes the name";
                EXPECT_EQ (step.userNote, note) << "the temporary file as it takes the name";
            }
        }

        EXPECT_EQ (renames, 1);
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

    //==============================================================================
    /** The save-elsewhere program, saving text to target as another copy of the program would:
        options as the program takes them ("--pid", "--sandbox", "--user", "--hold"). */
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

    //==============================================================================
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
}

/** The real trees, an unstarted queue, scripted dialogs, the preset store, and every saver, each
    saving into the program's folder of a temporary home. */
class SaveSurroundingsBench : public SaverBench
{
protected:
    using Saver = saveBench::Saver;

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

    /** Runs check (saver, c, kept, reference) for every saver and every case c (a name and what
        the test needs), each in a home of its own where kept, the saver's file, holds "old";
        reference is what the saver writes. Stops at a fatal failure or a skip. */
    template <typename Cases, typename Check>
    void forEverySaverAndCase (const Cases& cases, const char* tag, Check&& check)
    {
        for (const auto& saver : savers)
        {
            const auto reference = referenceBytes (saver);

            for (const auto& c : cases)
            {
                SCOPED_TRACE (std::string (saver.kind) + ", " + c.name);
                TemporaryFolder home { tag };
                const auto kept = freshHome (home, saver);
                ASSERT_TRUE (kept.replaceWithText ("old"));
                check (saver, c, kept, reference);

                if (HasFatalFailure() || IsSkipped())
                    return;
            }
        }
    }

    /** Whether this process may give files owners other than itself: the machine's administrator
        outside a user namespace that maps only it. */
    static bool mayGiveFilesOtherOwners (const juce::File& folder)
    {
        const auto probe = folder.getChildFile ("owner-probe");
        const bool made = ::symlink ("nowhere", probe.getFullPathName().toRawUTF8()) == 0;
        const bool given = made && ::lchown (probe.getFullPathName().toRawUTF8(), ::geteuid() + 4242, (gid_t) -1) == 0;
        (void) ::unlink (probe.getFullPathName().toRawUTF8());
        return given;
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
