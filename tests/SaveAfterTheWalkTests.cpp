// Once a save (or the setting aside of an unreadable file) has walked its path, every later step
// goes to the folder the walk holds, never to the path again: the user's own two folders swapped
// right before any one call changes nothing of what the steps after the walk decide or do. These
// need no other owner, so they run wherever the suite runs.

#include "tests/support/AccessLists.h"
#include "tests/support/FileFacts.h"
#include "tests/support/HiddenProc.h"
#include "tests/support/SaveCalls.h"
#include "tests/support/WaitBound.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WithoutPermissionOverride.h"

#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/SavePath.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace saveBench;

namespace
{
    bool swapNames (const juce::File& a, const juce::File& b)
    {
        return ::renameat2 (AT_FDCWD, a.getFullPathName().toRawUTF8(), AT_FDCWD, b.getFullPathName().toRawUTF8(), RENAME_EXCHANGE) == 0;
    }

    ino_t inodeOf (const juce::File& file)
    {
        struct stat status {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 ? status.st_ino : 0;
    }

    /** Two folders of the user's own, "a" and "b", each holding a file of the same name, and
        the inodes of both as they are made: "a" is the one the steps after the walk go to. */
    struct TwoFolders
    {
        TwoFolders (const char* tag, const char* name, const char* inA, const char* inB) : root (tag)
        {
            EXPECT_TRUE (a.createDirectory() && b.createDirectory());
            EXPECT_TRUE (a.getChildFile (name).replaceWithText (inA) && b.getChildFile (name).replaceWithText (inB));
            aInode = inodeOf (a);
        }

        /** Whichever of the two the folder first named "a" (or "b") is now. */
        juce::File firstA() const { return inodeOf (a) == aInode ? a : b; }
        juce::File firstB() const { return inodeOf (a) == aInode ? b : a; }

        TemporaryFolder root;
        const juce::File a = root.get().getChildFile ("a"), b = root.get().getChildFile ("b");
        ino_t aInode = 0;
    };

    /** Runs act (folders) on two new folders each holding a file called name ("a"'s holding
        inA, "b"'s inB): once as it is, and then once for each call it makes, "a" and "b" swapping
        names right before that call. After each, check (folders, afterTheWalk) says what must
        hold: afterTheWalk when the swap came after the walk of "a/name" (or never came), where
        the steps after the walk must have gone to the folder first named "a". */
    template <typename Act, typename Check>
    void swappedBeforeEachCall (const char* tag, const char* name, const char* inA, const char* inB,
                                fileAccess::MissingFolders missing, fileAccess::LastName last, Act&& act, Check&& check)
    {
        int calls = 0;

        for (int at = 0; at == 0 || at <= calls; ++at)
        {
            SCOPED_TRACE (at == 0 ? std::string ("not swapped") : "swapped before call " + std::to_string (at));
            const TwoFolders folders (tag, name, inA, inB);
            int walk = 0;

            {
                const AtCall counting (0, {});
                (void) fileAccess::walkPath (folders.a.getChildFile (name).getFullPathName().toStdString(), fileAccess::KernelView::now(), missing, last);
                walk = counting.calls();
            }

            {
                const BeforeCall swapping (at, [&] { ASSERT_TRUE (swapNames (folders.a, folders.b)); });
                act (folders);
                calls = at == 0 ? swapping.calls() : calls;
            }

            check (folders, at == 0 || at > walk);

            if (::testing::Test::HasFailure())
                return;
        }

        EXPECT_GT (calls, 3) << "the calls were not seen";
    }
}

//==============================================================================
TEST (SaveAfterTheWalk, AFileTheUserProtectedIsNeverReplacedWhateverFolderTakesItsName)
{
    // "a" holds a file its user made read-only, "b" one they may write. Saving "a/show.scn", the
    // user must be refused; the two folders swap names right before one call of the save, each
    // call in turn. Before the walk reaches "a", the save goes into the folder named "a" then (the
    // writable one); after, it goes to the folder walked, whose file is protected: refused.
    const WithoutPermissionOverride ordinaryUser;
    ASSERT_TRUE (ordinaryUser.isActive() || ::geteuid() != 0);
    bool saved = false;

    swappedBeforeEachCall ("after-walk-write", "show.scn", "protected", "writable",
                           fileAccess::MissingFolders::made, fileAccess::LastName::followed,
                           [&] (const TwoFolders& folders)
                           {
                               ASSERT_EQ (::chmod (folders.a.getChildFile ("show.scn").getFullPathName().toRawUTF8(), 0444), 0);
                               saved = fileAccess::replaceFile (folders.a.getChildFile ("show.scn"), "new", 3);
                           },
                           [&] (const TwoFolders& folders, bool afterTheWalk)
                           {
                               EXPECT_TRUE (holdsBytes (folders.firstA().getChildFile ("show.scn"), "protected"));
                               EXPECT_EQ (modeOf (folders.firstA().getChildFile ("show.scn")), 0444);
                               EXPECT_TRUE (holdsBytes (folders.firstB().getChildFile ("show.scn"), saved ? "new" : "writable"));
                               EXPECT_EQ (namesIn (folders.a), std::set<std::string> { "show.scn" });
                               EXPECT_EQ (namesIn (folders.b), std::set<std::string> { "show.scn" });
                               EXPECT_TRUE (! afterTheWalk || ! saved);
                           });
}

//==============================================================================
TEST (SaveAfterTheWalk, AFileIsSetAsideInTheFolderWalkedWhateverFolderTakesItsName)
{
    // Setting "a/SonderEdit.init" aside while "a" and "b" swap names right before one call: the
    // file renamed is the one in the folder the walk reached, beside its old name, and no other.
    juce::File aside;

    swappedBeforeEachCall ("after-walk-aside", "SonderEdit.init", "a", "b",
                           fileAccess::MissingFolders::refused, fileAccess::LastName::kept,
                           [&] (const TwoFolders& folders) { aside = fileAccess::setAside (folders.a.getChildFile ("SonderEdit.init")); },
                           [&] (const TwoFolders& folders, bool afterTheWalk)
                           {
                               ASSERT_NE (aside, juce::File());
                               EXPECT_EQ (aside.getFileName(), "SonderEdit.init.unreadable");

                               // One folder holds the file set aside, the other its file as it was.
                               const std::set<std::string> setAsideThere { "SonderEdit.init.unreadable" }, untouched { "SonderEdit.init" };
                               const bool inA = namesIn (folders.a) == setAsideThere;
                               EXPECT_EQ (namesIn (inA ? folders.a : folders.b), setAsideThere);
                               EXPECT_EQ (namesIn (inA ? folders.b : folders.a), untouched);

                               if (afterTheWalk)
                               {
                                   EXPECT_EQ (namesIn (folders.firstA()), setAsideThere);
                                   EXPECT_TRUE (holdsBytes (folders.firstA().getChildFile ("SonderEdit.init.unreadable"), "a"));
                               }
                           });
}

//==============================================================================
namespace
{
    /** While it lives, a file is made at a path right before the first step that could give a
        file that name (a rename or a link), once; where refused is set, a rename asked not to
        replace a name fails as on a file system that cannot be asked so (NFS, some FUSE ones). */
    class NameTakenFirst
    {
    public:
        NameTakenFirst (const juce::File& taken, bool refused)
        {
            state() = { taken, refused, false };
            auto& calls = fileAccess::systemCalls();
            calls.renameAt = [] (int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
            {
                if (flags != 0 && state().refused)
                {
                    errno = EINVAL;
                    return -1;
                }

                takeOnce();
                return ::renameat2 (fromFolder, from, toFolder, to, flags);
            };
            calls.linkAt = [] (int fromFolder, const char* from, int toFolder, const char* to, int flags)
            {
                takeOnce();
                return ::linkat (fromFolder, from, toFolder, to, flags);
            };
        }

        ~NameTakenFirst() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        NameTakenFirst (const NameTakenFirst&) = delete;
        NameTakenFirst& operator= (const NameTakenFirst&) = delete;

    private:
        struct State
        {
            juce::File taken;
            bool refused = false, done = false;
        };

        static State& state()
        {
            static State current;
            return current;
        }

        static void takeOnce()
        {
            if (! std::exchange (state().done, true))
            {
                EXPECT_TRUE (state().taken.replaceWithText ("another's"));
            }
        }
    };
}

TEST (SaveAfterTheWalk, ANameTakenWhileAFileIsSetAsideIsNeverRenamedOver)
{
    // Something takes the name "SonderEdit.init.unreadable" right before the step that gives it to
    // the file set aside: it stays, and the file goes to the next name. Where the file system
    // cannot be asked not to rename over a name, a link made under the new name (which never
    // replaces one) and the old name removed stand for the rename.
    for (const bool refused : { false, true })
    {
        SCOPED_TRACE (refused ? "a file system that cannot be asked not to replace" : "a local disk");
        TemporaryFolder folder { "aside-taken" };
        const auto file = folder.get().getChildFile ("SonderEdit.init");
        ASSERT_TRUE (file.replaceWithText ("unreadable"));
        juce::File aside;

        {
            const NameTakenFirst taking (file.getSiblingFile ("SonderEdit.init.unreadable"), refused);
            aside = fileAccess::setAside (file);
        }

        EXPECT_EQ (aside.getFileName(), "SonderEdit.init (2).unreadable");
        EXPECT_TRUE (holdsBytes (file.getSiblingFile ("SonderEdit.init.unreadable"), "another's"));
        EXPECT_TRUE (holdsBytes (file.getSiblingFile ("SonderEdit.init (2).unreadable"), "unreadable"));
        EXPECT_EQ (namesIn (folder.get()), (std::set<std::string> { "SonderEdit.init.unreadable", "SonderEdit.init (2).unreadable" }));
    }
}

//==============================================================================
TEST (SaveAfterTheWalk, APipePutInTheFilesPlaceAtAnyStepNeverHoldsTheSave)
{
    // Somebody who may write the folder puts a named pipe in the file's place right before one
    // call of the save, each call in turn. Nothing of the save waits on it (an open of a pipe
    // waits for its other end): it ends, saved or not, and leaves the pipe or its own file.
    int calls = 0;

    for (int at = 0; at == 0 || at <= calls; ++at)
    {
        SCOPED_TRACE (at == 0 ? std::string ("no pipe") : "a pipe before call " + std::to_string (at));
        TemporaryFolder root { "after-walk-pipe" };
        const auto file = root.get().getChildFile ("show.scn");
        const auto pipe = root.get().getChildFile ("pipe");
        ASSERT_TRUE (file.replaceWithText ("old"));
        ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
        std::atomic<bool> ended { false };
        bool saved = false;

        {
            const BeforeCall piping (at, [&] { ASSERT_EQ (std::rename (pipe.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0); });

            // A save that waits on the pipe is let go: its other end opened, and closed, until it
            // has ended.
            WaitBound bound ("the save", "the pipe put in the file's place", [&]
            {
                while (! ended)
                {
                    for (const auto& end : { file, pipe })
                        if (const int other = ::open (end.getFullPathName().toRawUTF8(), O_RDWR | O_NONBLOCK | O_CLOEXEC); other >= 0)
                            ::close (other);

                    std::this_thread::sleep_for (std::chrono::milliseconds (10));
                }
            });

            saved = fileAccess::replaceFile (file, "new", 3);
            ended = true;
            ASSERT_TRUE (bound.ended());
            calls = at == 0 ? piping.calls() : calls;
        }

        // The pipe took the name before the save's rename, or after it (the file saved).
        const bool piped = at != 0 && at <= calls;
        EXPECT_TRUE ((piped && isAPipe (file)) || holdsBytes (file, saved ? "new" : "old"));
        const std::set<std::string> names { "pipe", "show.scn" }, pipeMoved { "show.scn" };
        EXPECT_EQ (namesIn (root.get()), piped ? pipeMoved : names);

        if (HasFailure())
            return;
    }

    EXPECT_GT (calls, 5) << "the save's calls were not seen";
}

//==============================================================================
TEST (SaveAfterTheWalk, WithoutProcAFilePutInTheFilesPlaceLendsTheNewOneNothing)
{
    // Without /proc the replaced file's list and attributes are read from it opened again by its
    // name. Somebody who may write the folder puts a file in its place right before one call of
    // the save, each call in turn: the new file has what the file it replaced had (the one put
    // there, where that came before the save held the file), or is its owner's alone, and never a
    // mix of the two.
    const auto kept = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 4 },
                                    { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    const auto planted = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 4, 0 }, { AccessEntry::owningGroup, 6 },
                                       { AccessEntry::mask, 6 }, { AccessEntry::others, 6 } });
    int calls = 0;

    for (int at = 0; at == 0 || at <= calls; ++at)
    {
        SCOPED_TRACE (at == 0 ? std::string ("nothing put there") : "a file put there before call " + std::to_string (at));
        TemporaryFolder root { "after-walk-no-proc" };
        const auto file = root.get().getChildFile ("show.scn");
        const auto other = root.get().getChildFile ("other");
        ASSERT_TRUE (file.replaceWithText ("old") && other.replaceWithText ("other"));
        ASSERT_TRUE (setAttribute (file, "user.note", "from the desk") && setAttribute (other, "user.note", "put there"));

        if (! setAttribute (file, accessListName, kept) || ! setAttribute (other, accessListName, planted))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";

        const auto fileHad = accessOf (file), otherHad = accessOf (other);

        {
            const HiddenProc hidden;
            ASSERT_TRUE (hidden.isHidden()) << "no mount namespace to hide /proc in: " << std::strerror (errno);
            const BeforeCall putting (at, [&] { ASSERT_EQ (std::rename (other.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0); });
            const bool saved = fileAccess::replaceFile (file, "new", 3);
            calls = at == 0 ? putting.calls() : calls;
            EXPECT_TRUE (saved || at != 0);
        }

        if (at == 0)
        {
            EXPECT_EQ (accessOf (file), fileHad);
        }

        if (holdsBytes (file, "new"))
        {
            const auto now = accessOf (file);
            const Access ownersAlone { 0600, "<none>", "<none>" };
            EXPECT_TRUE (now == fileHad || now == otherHad || now == ownersAlone) << now;
        }

        if (HasFailure())
            return;
    }

    EXPECT_GT (calls, 5) << "the save's calls were not seen";
}
