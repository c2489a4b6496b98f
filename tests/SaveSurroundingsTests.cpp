// Every kind of file the user saves, saved where it is kept through a link, with a mode of its
// own, protected, or beside temporary files that killed saves left: afterwards the user has
// the file they had with the new content and nothing else changed. Each row of each table on a
// real folder of its own.

#include "tests/support/AccessLists.h"
#include "tests/support/HeldElsewhere.h"
#include "tests/support/HiddenProc.h"
#include "tests/support/SaveElsewhere.h"
#include "tests/support/SaveSteps.h"
#include "tests/support/SaveSurroundingsBench.h"
#include "tests/support/WaitBound.h"
#include "tests/support/WithoutPermissionOverride.h"

#include "model/fileaccess/FileSystemCalls.h"
#include "model/fileaccess/SavePath.h"
#include "model/fileaccess/KernelProc.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

using namespace saveBench;

namespace
{
    class SaveSurroundings : public SaveSurroundingsBench {};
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
            WaitBound bound ("the save", "the lock of a running save's temporary", [held] { (void) ::flock (held, LOCK_UN); });
            const auto titles = saveAt (saver, kept);
            const auto inTime = bound.ended();
            ::close (held);
            ASSERT_TRUE (inTime);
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
    // A file private to its owner and one named user. Its mode reads 0660, as the group bits show
    // the list's mask; the owning group may not open it.
    const auto namedUser = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 0 },
                                         { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    // A folder whose new files the owning group may read and a named user write.
    const auto folderDefault = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 4 },
                                             { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    struct Case
    {
        const char* name;
        int mode;
        bool withList;              // the file has the named user's list
        bool folderHasDefault;      // its folder gives new files a list of their own
        bool listsFail;             // no list can be set on the new file: no save
        int modeAfter;
        bool listAfter;             // the file's list is the one it had
    };

    const Case cases[] =
    {
        { "list and attribute",                  0600, true,  false, false, 0660, true },
        { "list and attribute behind a default", 0600, true,  true,  false, 0660, true },
        { "no list, the folder has a default",   0600, false, true,  false, 0600, false },
        { "group readable, a default",           0640, false, true,  false, 0640, false },
        { "group writable, no list",             0664, false, false, false, 0664, false },
        { "a list that cannot be set",           0600, true,  false, true,  0600, false },
    };

    forEverySaverAndCase (cases, "surround-acl", [&] (const Saver& saver, const auto& c, const juce::File& kept, const std::string& reference)
    {
        ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), (mode_t) c.mode), 0);
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));

        if (c.withList && ! setAttribute (kept, accessListName, namedUser))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";

        if (c.folderHasDefault)
        {
            ASSERT_TRUE (setAttribute (kept.getParentDirectory(), folderDefaultName, folderDefault));
        }

        const auto before = accessOf (kept);
        ASSERT_EQ (before.mode, c.withList ? 0660 : c.mode);
        const auto holdersBefore = holdersOf (kept);
        const auto namesBefore = namesIn (kept.getParentDirectory());
        std::vector<std::string> titles;
        SaveSteps steps;

        if (c.listsFail)
        {
            const FailingAttributes failing;
            titles = saveAt (saver, kept);
        }
        else
        {
            titles = saveAt (saver, kept);
        }

        EXPECT_EQ (namesIn (kept.getParentDirectory()), namesBefore);

        // A file left without its list would keep out whom the list let in: the old one stays.
        if (c.listsFail)
        {
            EXPECT_TRUE (holdsBytes (kept, "old"));
            EXPECT_EQ (titles, failureTitles (saver.saysSo));
            EXPECT_EQ (accessOf (kept), before);
            return;
        }

        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_EQ (accessOf (kept), (Access { c.modeAfter, c.listAfter ? before.accessList : "<none>", "from the desk" }));

        // And at no moment of the save could anyone the file keeps out open the new one.
        expectNoStepGrantsMore (steps.take(), holdersBefore, holdersOf (kept), "from the desk");
    });
}

//==============================================================================
TEST (SaveLinkRule, ALinkInAFolderSharedByAllIsFollowedOnlyWhenTheUserOrTheFolderOwnerMadeIt)
{
    // Ids: 0 the system's owner, 1000 the user saving, 1001 another user; in a user namespace
    // that maps only the user, every other owner shows as 65534.
    constexpr uid_t seen = fileAccess::everyIdSeen, unseen = 65534;

    struct Case
    {
        const char* name;
        uid_t linkOwner;
        uid_t folderOwner;
        mode_t folderMode;
        uid_t user;
        bool followed;
        uid_t unseenOwner = seen;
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
        // Two owners the process cannot see are not known to be one.
        { "unseen owners of link and folder, in a sandbox",  unseen, unseen, 01777, 0, false, unseen },
        { "the user's own link in an unseen owner's folder", 0,    unseen, 01777, 0,    true,  unseen },
        { "an unseen owner's link in a private folder",      unseen, unseen, 00755, 0,  true,  unseen },
        { "the id a sandbox shows, where it is a real user's", 65534, 65534, 01777, 0,  true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (fileAccess::mayFollowLink (c.linkOwner, c.folderOwner, c.folderMode, c.user, c.unseenOwner), c.followed) << c.name;
}

//==============================================================================
TEST_F (SaveSurroundings, ASaveRunningInAnotherProcessNamespaceKeepsItsTemporaryFile)
{
    // A sandboxed copy of the program saves the same file under an id that no process has here,
    // and is held with its temporary file written, before its flush, or written, flushed and
    // closed, before its rename: its lock alone tells it runs.
    struct Hold
    {
        const char* option;
        const char* said;
    };

    for (const auto& hold : { Hold { "flush", "writing" }, Hold { "rename", "renaming" } })
    for (const auto& saver : savers)
    {
        SCOPED_TRACE (std::string (saver.kind) + ", held before its " + hold.option);
        const auto reference = referenceBytes (saver);
        TemporaryFolder home { "surround-elsewhere" };
        const auto kept = freshHome (home, saver);
        ASSERT_TRUE (kept.replaceWithText ("old"));

        const int elsewhere = endedProcess();
        ASSERT_GT (elsewhere, 300);
        SaveElsewhere other ({ "--pid", std::to_string (elsewhere), "--hold", hold.option }, kept, "theirs");
        const auto said = other.readLine();

        if (said.rfind ("no namespace", 0) == 0)
            GTEST_SKIP() << "save-elsewhere: " << said;

        ASSERT_EQ (said, hold.said);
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
        WaitBound bound ("the save", std::string ("the held save's temporary, held before its ") + hold.option, [&] { other.go(); });
        EXPECT_EQ (saveAt (saver, kept), std::vector<std::string>());
        ASSERT_TRUE (bound.ended());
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

//==============================================================================
namespace
{
    /** While it lives, another save's sweep takes each temporary file the checked write makes
        (up to a number of them) in the moment between its making and its lock. */
    class TakenTemporaries
    {
    public:
        explicit TakenTemporaries (int count)
        {
            remaining() = count;
            fileAccess::systemCalls().lock = [] (int fd, int operation)
            {
                // Each lock here is a save's on its new temporary: the folders of these saves
                // hold no stale one for a sweep to lock.
                if (remaining() > 0)
                {
                    --remaining();
                    char path[PATH_MAX] = {};
                    const auto link = "/proc/self/fd/" + std::to_string (fd);

                    if (::readlink (link.c_str(), path, sizeof (path) - 1) > 0)
                        (void) ::unlink (path);
                }

                return ::flock (fd, operation);
            };
        }

        ~TakenTemporaries() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        TakenTemporaries (const TakenTemporaries&) = delete;
        TakenTemporaries& operator= (const TakenTemporaries&) = delete;

        static int& remaining()
        {
            static int count = 0;
            return count;
        }
    };
}

TEST_F (SaveSurroundings, ASaveWhoseTemporaryIsTakenBeforeItsLockMakesAnother)
{
    struct Case
    {
        const char* name;
        int taken;
        bool saved;
    };

    const Case cases[] =
    {
        { "taken once",                 1,   true },
        { "taken three times",          3,   true },
        { "taken every time",           100, false },
    };

    forEverySaverAndCase (cases, "surround-taken", [&] (const Saver& saver, const auto& c, const juce::File& kept, const std::string& reference)
    {
        std::vector<std::string> titles;

        {
            const TakenTemporaries taken (c.taken);
            titles = saveAt (saver, kept);
        }

        EXPECT_TRUE (holdsBytes (kept, c.saved ? reference : std::string ("old")));
        EXPECT_EQ (titles, c.saved ? std::vector<std::string>() : failureTitles (saver.saysSo));
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    });
}

//==============================================================================
namespace
{
    /** While it lives, the folders of the checked write's sweeps read as the given kind of file
        system (a statfs magic number; 0 leaves the real one), and every lock fails as on a file
        system without locks when asked. */
    class SeenFileSystem
    {
    public:
        SeenFileSystem (unsigned long kind, bool locksFail)
        {
            seenKind() = kind;
            fileAccess::systemCalls().fileSystemOf = [] (int folder, struct statfs* status)
            {
                const int result = ::fstatfs (folder, status);

                if (result == 0 && seenKind() != 0)
                    status->f_type = (decltype (status->f_type)) seenKind();

                return result;
            };

            if (locksFail)
                fileAccess::systemCalls().lock = [] (int, int)
                {
                    errno = ENOLCK;
                    return -1;
                };
        }

        ~SeenFileSystem() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        SeenFileSystem (const SeenFileSystem&) = delete;
        SeenFileSystem& operator= (const SeenFileSystem&) = delete;

    private:
        static unsigned long& seenKind()
        {
            static unsigned long kind = 0;
            return kind;
        }
    };
}

TEST (SaveSweep, WhereOtherMachinesMayShareTheFolderOnlyAnOldTemporaryIsTakenForAKilledSave)
{
    // A temporary file of a process that does not run here, unlocked: a killed save's, or where
    // the folder is shared and a lock may stay on the machine that took it, maybe a save running
    // on another machine, which takes milliseconds: then only one older than a save can be is
    // taken for a killed save's.
    struct Case
    {
        const char* name;
        unsigned long kind;
        bool locksFail;
        bool freshOneGoes;
    };

    const Case cases[] =
    {
        { "a local disk",                 0,          false, true },
        { "a local disk without locks",   0,          true,  false },
        // Each kind that other machines may share, as statfs tells it.
        { "NFS",                          0x6969,     false, false },
        { "SMB",                          0x517b,     false, false },
        { "CIFS",                         0xff534d42, false, false },
        { "SMB2",                         0xfe534d42, false, false },
        { "FUSE",                         0x65735546, false, false },
        { "9P",                           0x01021997, false, false },
        { "a virtual machine's host folder (one kind)",   0x786f4256, false, false },
        { "a virtual machine's host folder (another)",    0xbacbacbc, false, false },
        { "a virtual machine's host folder (a third)",    0x7c7c6673, false, false },
        { "Ceph",                         0x00c36400, false, false },
        { "GFS2",                         0x01161970, false, false },
        { "OCFS2",                        0x7461636f, false, false },
        { "AFS",                          0x5346414f, false, false },
        { "kAFS",                         0x6b414653, false, false },
        { "Lustre",                       0x0bd00bd0, false, false },
        { "Coda",                         0x73757245, false, false },
        { "NCP",                          0x564c,     false, false },
        { "BeeGFS",                       0x19830326, false, false },
        { "GPFS",                         0x47504653, false, false },
        { "OrangeFS",                     0x20030528, false, false },
        // Local kinds, for contrast: ext4, tmpfs, Btrfs, XFS.
        { "ext4",                         0xef53,     false, true },
        { "tmpfs",                        0x01021994, false, true },
        { "Btrfs",                        0x9123683e, false, true },
        { "XFS",                          0x58465342, false, true },
    };

    const int ended = endedProcess();
    ASSERT_GT (ended, 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder folder { "surround-shared-sweep" };
        const auto target = folder.get().getChildFile ("show.scn");
        ASSERT_TRUE (target.replaceWithText ("old"));
        const auto fresh = fileAccess::temporaryFileName (target, ended, "1f2e3d");
        const auto old = fileAccess::temporaryFileName (target, ended, "4c5b6a");
        ASSERT_TRUE (folder.get().getChildFile (fresh).replaceWithText ("partial"));
        ASSERT_TRUE (folder.get().getChildFile (old).replaceWithText ("partial"));
        ASSERT_TRUE (folder.get().getChildFile (old).setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::minutes (11)));
        bool saved = false;

        {
            const SeenFileSystem seen (c.kind, c.locksFail);
            saved = fileAccess::replaceFile (target, "new", 3);
        }

        EXPECT_TRUE (saved);
        EXPECT_TRUE (holdsBytes (target, "new"));
        auto expected = std::set<std::string> { "show.scn" };

        if (! c.freshOneGoes)
            expected.insert (fresh.toStdString());

        EXPECT_EQ (namesIn (folder.get()), expected);
    }
}

//==============================================================================
namespace
{
    /** While it lives, the system's small files that the file-access library reads (a user
        namespace's id maps and the ids it shows for the rest) read as given; one not given
        cannot be read. */
    class SeenNamespace
    {
    public:
        explicit SeenNamespace (std::map<std::string, std::string> texts)
        {
            files() = std::move (texts);
            fileAccess::systemCalls().readSystemFile = [] (const char* path, std::string& text)
            {
                const auto found = files().find (path);

                if (found == files().end())
                    return false;

                text = found->second;
                return true;
            };
        }

        ~SeenNamespace()
        {
            fileAccess::systemCalls() = fileAccess::realSystemCalls();
            files().clear();
        }

        SeenNamespace (const SeenNamespace&) = delete;
        SeenNamespace& operator= (const SeenNamespace&) = delete;

    private:
        static std::map<std::string, std::string>& files()
        {
            static std::map<std::string, std::string> texts;
            return texts;
        }
    };
}

TEST (SaveOwners, AnIdShownAsTheOverflowIdIsUnseenUnlessTheNamespaceMapsEveryId)
{
    constexpr auto seen = fileAccess::everyIdSeen;

    struct Case
    {
        const char* name;
        const char* map;        // nullptr: it cannot be read
        const char* overflow;
        uint32_t unseen;
    };

    const Case cases[] =
    {
        { "the machine's own namespace",                "         0          0 4294967295\n",            "65534\n", seen },
        { "every id, in two lines",                     "0 0 1000\n1000 1000 4294966295\n",              "65534\n", seen },
        { "a sandbox that maps its user alone",         "0 1000 1\n",                                    "65534\n", 65534 },
        { "a rootless container, 65534 mapped too",     "0 1000 1\n1 100000 65536\n",                    "65534\n", 65534 },
        { "a container keeping the user's id",          "0 100000 1000\n1000 1000 1\n1001 101000 64536\n", "65534\n", 65534 },
        { "all ids but one",                            "0 0 4294967294\n",                              "65534\n", 65534 },
        { "a machine whose overflow id is another",     "0 1000 1\n",                                    "4242\n",  4242 },
        { "no map to read",                             nullptr,                                         "4242\n",  4242 },
        { "nothing to read",                            nullptr,                                         nullptr,   65534 },
    };

    // Owners are read from the user map, groups from the group map: each kind in turn is the one
    // of the case, while the other maps every id.
    for (const bool owners : { true, false })
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (owners ? "owners, " : "groups, ") + c.name);
        const std::string kind = owners ? "uid" : "gid", other = owners ? "gid" : "uid";
        std::map<std::string, std::string> files { { "/proc/self/" + other + "_map", "0 0 4294967295\n" },
                                                   { "/proc/sys/kernel/overflow" + other, "65534\n" } };

        if (c.map != nullptr)
            files["/proc/self/" + kind + "_map"] = c.map;

        if (c.overflow != nullptr)
            files["/proc/sys/kernel/overflow" + kind] = c.overflow;

        const SeenNamespace seenNamespace (files);
        const auto ids = fileAccess::KernelView::now().unseen;
        EXPECT_EQ (owners ? ids.owner : ids.group, c.unseen);
        EXPECT_EQ (owners ? ids.group : ids.owner, seen);
    }
}

//==============================================================================
TEST_F (SaveSurroundings, WhereTheModeCannotBeSetTheFileIsReplacedOnlyByOneThatGrantsNoMore)
{
    // The new file is made private, and its mode cannot be set here: where the replaced file's
    // mode is another (it grants less, or more), it stays as it was.
    struct Case
    {
        const char* name;
        int mode;
        bool saved;
    };

    const Case cases[] =
    {
        { "read-only to all, the saver may write", 0444, false },
        { "group readable",                        0640, false },
        { "private",                               0600, true },
    };

    struct FailingModes
    {
        FailingModes()
        {
            fileAccess::systemCalls().changeMode = [] (int, mode_t)
            {
                errno = EPERM;
                return -1;
            };
        }

        ~FailingModes() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }
    };

    forEverySaverAndCase (cases, "surround-no-mode", [&] (const Saver& saver, const auto& c, const juce::File& kept, const std::string& reference)
    {
        ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), (mode_t) c.mode), 0);
        std::vector<std::string> titles;

        {
            const FailingModes failing;
            titles = saveAt (saver, kept);
        }

        EXPECT_TRUE (holdsBytes (kept, c.saved ? reference : std::string ("old")));
        EXPECT_EQ (modeOf (kept), c.mode);
        EXPECT_EQ (titles, c.saved ? std::vector<std::string>() : failureTitles (saver.saysSo));
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    });
}

//==============================================================================
TEST (SaveOwners, AnOwnerOrGroupShownAsItsKindsUnseenIdIsNotKept)
{
    // Owners and groups are told apart each by their own map: a namespace may map every user and
    // not every group, or the other way round. A file of the user's own, whose group (or owner) is
    // the id this namespace shows for the groups (or users) it does not map: that one is not
    // known to be the file's, so it is not kept, and what it held goes as for any group (or owner)
    // not kept.
    struct Case
    {
        const char* name;
        bool groupsUnseen;      // else the owners are
        int mode;
        int modeAfter;
    };

    const Case cases[] =
    {
        { "every owner seen, the file's group unseen",  true,  0606,  0600 },
        { "every group seen, the file's owner unseen",  false, 04755, 0755 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder folder { "save-unseen-kind" };
        const auto file = folder.get().getChildFile ("show.scn");
        ASSERT_TRUE (file.replaceWithText ("old"));
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), (mode_t) c.mode), 0);

        const std::string unseenKind = c.groupsUnseen ? "gid" : "uid", seenKind = c.groupsUnseen ? "uid" : "gid";
        const auto unseenId = c.groupsUnseen ? ::getegid() : ::geteuid();
        bool saved = false;

        {
            const SeenNamespace seenNamespace ({ { "/proc/self/" + seenKind + "_map", "0 0 4294967295\n" },
                                                 { "/proc/sys/kernel/overflow" + seenKind, "65534\n" },
                                                 { "/proc/self/" + unseenKind + "_map", "0 1000 1\n" },
                                                 { "/proc/sys/kernel/overflow" + unseenKind, std::to_string (unseenId) + "\n" } });
            saved = fileAccess::replaceFile (file, "new", 3);
        }

        EXPECT_TRUE (saved);
        EXPECT_TRUE (holdsBytes (file, "new"));
        EXPECT_EQ (modeOf (file), c.modeAfter);
    }
}

//==============================================================================
namespace
{
    /** While it lives, right before a save's first call to lock a file (the lock on its new
        temporary), another process opens that file and takes a lock of each kind on it (the
        whole file's, and a record lock over all of it), as anyone who may open the new file can.
        It holds them until the save has ended and said so, or until a bound on the save lets
        them go: a save that waits on them ends only once they go. */
    class LockTakenFirst
    {
    public:
        LockTakenFirst()
        {
            forget();
            fileAccess::systemCalls().lock = [] (int fd, int operation)
            {
                if (holder() == nullptr)
                    takeLocks (fd);

                return ::flock (fd, operation);
            };
        }

        ~LockTakenFirst()
        {
            forget();
            fileAccess::systemCalls() = fileAccess::realSystemCalls();
        }

        /** The save has returned: the other process lets its locks go. Whether it held them
            until now (false when they were never taken, or went on their own first). */
        bool saveEnded() { return holder() != nullptr && holder()->letGo(); }

        /** Tells the other process to let its locks go, from another thread while the save
            waits on them (a WaitBound's). */
        static void letGoNow()
        {
            const std::lock_guard<std::mutex> lock (holding());

            if (holder() != nullptr)
                holder()->letGoNow();
        }

        LockTakenFirst (const LockTakenFirst&) = delete;
        LockTakenFirst& operator= (const LockTakenFirst&) = delete;

    private:
        static std::unique_ptr<HeldElsewhere>& holder()
        {
            static std::unique_ptr<HeldElsewhere> current;
            return current;
        }

        static void forget()
        {
            const std::lock_guard<std::mutex> lock (holding());
            holder().reset();
        }

        /** Held while the holder is made or gone, which a thread freeing the save reads. */
        static std::mutex& holding()
        {
            static std::mutex mutex;
            return mutex;
        }

        /** Starts the other process on the file open at fd, and waits until it holds the locks. */
        static void takeLocks (int fd)
        {
            char path[PATH_MAX] = {};

            if (::readlink (("/proc/self/fd/" + std::to_string (fd)).c_str(), path, sizeof (path) - 1) <= 0)
                return;

            auto taken = std::make_unique<HeldElsewhere> (path, [] (const char* file)
            {
                const int opened = ::open (file, O_RDWR | O_CLOEXEC);
                struct flock whole {};
                whole.l_type = F_WRLCK;
                whole.l_whence = SEEK_SET;
                return opened >= 0 && ::flock (opened, LOCK_EX | LOCK_NB) == 0 && ::fcntl (opened, F_SETLK, &whole) == 0;
            });

            const std::lock_guard<std::mutex> lock (holding());
            holder() = std::move (taken);
        }
    };
}

TEST_F (SaveSurroundings, ASaveNeverWaitsOnALockAnotherProcessTakesOnItsTemporary)
{
    // Whoever may open the new temporary file (anyone who may read the folder, for a new file)
    // can lock it before the save does; the save goes on, and ends while the locks are held.
    struct Case
    {
        const char* name;
        bool fileThere;
    };

    const Case cases[] = { { "a new file", false }, { "over the old file", true } };

    forEverySaverAndCase (cases, "surround-lock-held", [&] (const Saver& saver, const auto& c, const juce::File& kept, const std::string& reference)
    {
        if (! c.fileThere)
        {
            ASSERT_TRUE (kept.deleteFile());
        }

        std::vector<std::string> titles;
        bool heldThroughout = false;

        {
            LockTakenFirst locked;
            WaitBound bound ("the save", "the locks another process took on its temporary", [] { LockTakenFirst::letGoNow(); });
            titles = saveAt (saver, kept);
            ASSERT_TRUE (bound.ended());
            heldThroughout = locked.saveEnded();
        }

        ASSERT_TRUE (heldThroughout) << "the save waited for the other process's locks to go, or none were taken";
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    });
}

//==============================================================================
TEST_F (SaveSurroundings, WithoutProcTheFileKeepsItsAccessListAndAttributes)
{
    // A chroot or a minimal container may have no /proc: the replaced file's list and attributes
    // are read from the file itself all the same.
    const auto namedUser = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 4 },
                                         { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    const struct { const char* name; } cases[] = { { "a list and an attribute" } };

    forEverySaverAndCase (cases, "surround-no-proc", [&] (const Saver& saver, const auto&, const juce::File& kept, const std::string& reference)
    {
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));

        if (! setAttribute (kept, accessListName, namedUser))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";

        const auto before = accessOf (kept);
        std::vector<std::string> titles;

        {
            const HiddenProc hidden;
            ASSERT_TRUE (hidden.isHidden()) << "no mount namespace to hide /proc in: " << std::strerror (errno);
            ASSERT_FALSE (juce::File ("/proc/self/fd").exists());
            titles = saveAt (saver, kept);
        }

        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_EQ (accessOf (kept), before);
    });
}

//==============================================================================
TEST_F (SaveSurroundings, ALeaseAnotherProcessHoldsNeverHoldsTheSave)
{
    // A file server sharing the folder, or any process of the file's owner, may hold a lease on
    // the file, or on a temporary file a killed save left: every open that conflicts with it then
    // waits until the lease is given back (or for the system's lease break time, 45 s), or fails
    // at once and breaks it. The save never waits. It reads the file's list and attributes
    // without opening it, and keeps them; without /proc it opens the file again, and where no
    // open may pass the lease the file is left to its owner alone, without its attributes. The
    // sweep leaves a leased temporary alone, as one whose lock it cannot tell.
    const auto namedUser = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 4 },
                                         { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    enum class Leased { file, killedSavesTemporary };

    struct Case
    {
        const char* name;
        Leased leased;
        int lease;
        bool withoutProc;
        bool kept;          // the file keeps its list and attributes (else its owner's alone)
    };

    const Case cases[] =
    {
        { "the file, a lease no open may pass",                             Leased::file, F_WRLCK, false, true },
        { "the file, a lease no writer may pass",                           Leased::file, F_RDLCK, false, true },
        { "the file without /proc, a lease no open may pass",               Leased::file, F_WRLCK, true,  false },
        { "the file without /proc, a lease no writer may pass",             Leased::file, F_RDLCK, true,  true },
        { "a killed save's temporary, a lease no open may pass",            Leased::killedSavesTemporary, F_WRLCK, false, true },
        { "a killed save's temporary, a lease no writer may pass",          Leased::killedSavesTemporary, F_RDLCK, false, true },
    };

    const int ended = endedProcess();
    ASSERT_GT (ended, 0);

    forEverySaverAndCase (cases, "surround-leased", [&] (const Saver& saver, const Case& c, const juce::File& kept, const std::string& reference)
    {
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));

        if (! setAttribute (kept, accessListName, namedUser))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";

        const auto stale = kept.getSiblingFile (fileAccess::temporaryFileName (kept, ended, "1f2e3d"));
        ASSERT_TRUE (stale.replaceWithText ("partial"));
        const auto before = accessOf (kept);
        std::vector<std::string> titles;
        bool heldThroughout = false;

        {
            const auto& leasedFile = c.leased == Leased::file ? kept : stale;
            HeldElsewhere leased (leasedFile.getFullPathName().toStdString(), leaseOfKind (c.lease));

            if (! leased.took())
                GTEST_SKIP() << "this system gives no leases on the temporary folder's files";

            std::unique_ptr<HiddenProc> hidden;

            if (c.withoutProc)
            {
                hidden = std::make_unique<HiddenProc>();
                ASSERT_TRUE (hidden->isHidden()) << "no mount namespace to hide /proc in: " << std::strerror (errno);
            }

            WaitBound bound ("the save", std::string ("the lease on ") + c.name, [&] { leased.letGoNow(); });
            titles = saveAt (saver, kept);
            ASSERT_TRUE (bound.ended());
            heldThroughout = leased.letGo();
        }

        EXPECT_TRUE (heldThroughout) << "the lease went before the save ended";
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_EQ (accessOf (kept), c.kept ? before : (Access { 0600, "<none>", "<none>" }));

        // A killed save's temporary goes, unless it is leased.
        std::set<std::string> names { saver.name };

        if (c.leased == Leased::killedSavesTemporary)
        {
            EXPECT_TRUE (holdsBytes (stale, "partial"));
            names.insert (stale.getFileName().toStdString());
        }

        EXPECT_EQ (namesIn (kept.getParentDirectory()), names);
    });
}

//==============================================================================
namespace
{
    /** While it lives, the names of the system's small files that the file-access library reads
        are recorded, and so are its looks at /proc itself (whether it is the kernel's); the files
        are read and /proc opened as ever. */
    class SystemFilesRead
    {
    public:
        SystemFilesRead()
        {
            names().clear();
            procLooks() = 0;
            fileAccess::systemCalls().readSystemFile = [] (const char* path, std::string& text)
            {
                names().push_back (path);
                return fileAccess::realSystemCalls().readSystemFile (path, text);
            };
            fileAccess::systemCalls().openAt = [] (int folder, const char* name, int flags, mode_t mode)
            {
                procLooks() += std::strcmp (name, "/proc") == 0 ? 1 : 0;
                return fileAccess::realSystemCalls().openAt (folder, name, flags, mode);
            };
        }

        ~SystemFilesRead() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        static std::vector<std::string>& names()
        {
            static std::vector<std::string> read;
            return read;
        }

        static int& procLooks()
        {
            static int looks = 0;
            return looks;
        }

        SystemFilesRead (const SystemFilesRead&) = delete;
        SystemFilesRead& operator= (const SystemFilesRead&) = delete;
    };
}

TEST_F (SaveSurroundings, ASaveAsksTheSystemAboutItsProcessOnce)
{
    // Whether /proc is the kernel's, and which ids the namespace cannot tell apart, holds for a
    // whole save: it is asked once, for the walk, the reading of the file and what it keeps.
    const auto namedUser = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 0 },
                                         { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    const struct { const char* name; } cases[] = { { "a file with a list and a note" } };

    forEverySaverAndCase (cases, "surround-asked-once", [&] (const Saver& saver, const auto&, const juce::File& kept, const std::string& reference)
    {
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));

        if (! setAttribute (kept, accessListName, namedUser))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";

        const auto before = accessOf (kept);
        std::vector<std::string> titles;

        {
            const SystemFilesRead read;
            titles = saveAt (saver, kept);
            EXPECT_EQ (SystemFilesRead::procLooks(), 1);
            const auto& names = SystemFilesRead::names();
            EXPECT_EQ (std::multiset<std::string> (names.begin(), names.end()),
                       (std::multiset<std::string> { "/proc/self/uid_map", "/proc/sys/kernel/overflowuid",
                                                     "/proc/self/gid_map", "/proc/sys/kernel/overflowgid" }));
        }

        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (accessOf (kept), before);
    });
}

TEST_F (SaveSurroundings, APlainFolderAtProcLendsTheSaveNothing)
{
    // In a chroot or an image without the kernel's /proc, /proc may be a plain folder that another
    // user may write: the links they put at /proc/self/fd/N lead to a file of theirs, and their
    // id maps say what they like. The save takes what the file had from the file itself, as
    // without /proc, and reads no id map there.
    const auto namedUser = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 0 },
                                         { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    const auto theirList = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 4, 0 }, { AccessEntry::owningGroup, 6 },
                                         { AccessEntry::mask, 6 }, { AccessEntry::others, 6 } });
    struct Case
    {
        const char* name;
        bool withList;
    };

    const Case cases[] = { { "a file with a note", false }, { "a file with a note and a list", true } };

    forEverySaverAndCase (cases, "surround-planted-proc", [&] (const Saver& saver, const Case& c, const juce::File& kept, const std::string& reference)
    {
        ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), 0660), 0);
        ASSERT_TRUE (setAttribute (kept, "user.note", "mine"));
        const auto theirs = kept.getParentDirectory().getParentDirectory().getChildFile ("theirs");
        ASSERT_TRUE (theirs.replaceWithText ("planted"));
        ASSERT_EQ (::chmod (theirs.getFullPathName().toRawUTF8(), 0666), 0);
        ASSERT_TRUE (setAttribute (theirs, "user.note", "planted"));

        if (! setAttribute (theirs, accessListName, theirList) || (c.withList && ! setAttribute (kept, accessListName, namedUser)))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";

        const auto before = accessOf (kept);
        std::vector<std::string> titles;

        {
            const PlantedProc planted (theirs);
            ASSERT_TRUE (planted.isPlanted()) << "no mount namespace to plant /proc in: " << std::strerror (errno);
            const SystemFilesRead read;
            titles = saveAt (saver, kept);
            EXPECT_EQ (SystemFilesRead::names(), std::vector<std::string>()) << "id maps read from a plain folder";
        }

        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_EQ (accessOf (kept), before);
        EXPECT_TRUE (holdsBytes (theirs, "planted"));
    });
}

//==============================================================================
TEST_F (SaveSurroundings, AFileTheUserMayOnlyWriteIsSavedWithoutTheAttributesTheyMayNotRead)
{
    // Reading a user attribute needs the right to read the file: a user who may only write it
    // has none of them to carry, and saves all the same.
    const struct { const char* name; } cases[] = { { "write-only to its owner" } };

    forEverySaverAndCase (cases, "surround-write-only", [&] (const Saver& saver, const auto&, const juce::File& kept, const std::string& reference)
    {
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));
        ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), 0200), 0);
        std::vector<std::string> titles;

        {
            const WithoutPermissionOverride ordinaryUser;
            ASSERT_TRUE (ordinaryUser.isActive() || ::geteuid() != 0);
            ASSERT_LT (::getxattr (kept.getFullPathName().toRawUTF8(), "user.note", nullptr, 0), 0) << "the note can still be read";
            ASSERT_EQ (errno, EACCES);
            titles = saveAt (saver, kept);
        }

        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (modeOf (kept), 0200);
        EXPECT_EQ (attributeOf (kept, "user.note"), "<none>");
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    });
}

//==============================================================================
namespace
{
    /** While it lives, the checked write cannot give a file a user attribute: setting one fails
        with the given error (EIO as a failing drive fails it, ENOSPC as a file whose attribute
        space is full does). An access list is set as before. */
    class RefusedUserAttributes
    {
    public:
        explicit RefusedUserAttributes (int error)
        {
            failure() = error;
            fileAccess::systemCalls().setAttribute = [] (int fd, const char* name, const void* value, size_t size, int flags)
            {
                if (std::strncmp (name, "user.", 5) != 0)
                    return ::fsetxattr (fd, name, value, size, flags);

                errno = failure();
                return -1;
            };
        }

        ~RefusedUserAttributes() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        RefusedUserAttributes (const RefusedUserAttributes&) = delete;
        RefusedUserAttributes& operator= (const RefusedUserAttributes&) = delete;

    private:
        static int& failure()
        {
            static int error = 0;
            return error;
        }
    };
}

TEST_F (SaveSurroundings, ASaveThatCannotGiveTheNewFileAUserAttributeFails)
{
    // The user attributes go with the content (tags, a checksum, where the file came from): a
    // new file without one of them is not the file the user had, so the old one stays, whole,
    // and the user is told where the saver tells anything. Nothing of the save is left.
    struct Case
    {
        const char* name;
        int error;
    };

    const Case cases[] = { { "a failing drive (EIO)", EIO }, { "a full attribute space (ENOSPC)", ENOSPC } };

    forEverySaverAndCase (cases, "surround-attribute-refused", [&] (const Saver& saver, const Case& c, const juce::File& kept, const std::string&)
    {
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));
        const auto before = holdersOf (kept);
        std::vector<std::string> titles;

        {
            const RefusedUserAttributes refused (c.error);
            titles = saveAt (saver, kept);
        }

        EXPECT_TRUE (holdsBytes (kept, "old"));
        EXPECT_EQ (attributeOf (kept, "user.note"), "from the desk");
        EXPECT_EQ (holdersOf (kept), before);
        EXPECT_EQ (titles, failureTitles (saver.saysSo));
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    });
}

//==============================================================================
TEST (SaveOwners, TheSystemsSmallFilesAreReadWithoutWaitingOnAPipe)
{
    // The id maps are read only from the kernel's /proc, where no pipe stands; were one there, the
    // read would not wait for a writer that never comes.
    TemporaryFolder folder { "save-system-pipe" };
    const auto pipe = folder.get().getChildFile ("uid_map");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    std::string text = "before";

    {
        WaitBound bound ("the read of a system file", "a pipe nobody writes to", [&]
        {
            if (const int writer = ::open (pipe.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0)
                ::close (writer);
        });

        (void) fileAccess::realSystemCalls().readSystemFile (pipe.getFullPathName().toRawUTF8(), text);
        ASSERT_TRUE (bound.ended());
    }

    EXPECT_EQ (text, "");
}
