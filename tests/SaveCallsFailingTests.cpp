// A save whose calls to the system fail, each in turn, as a failing drive or a full disk fails
// them: it ends saved or not, never between. Either way no descriptor stays open, no temporary
// file and no folder it made is left, and the file is the old one or the new one, granting nobody
// more than the old one did, and keeping its user attributes.

#include "tests/support/AccessLists.h"
#include "tests/support/FileFacts.h"
#include "tests/support/OpenDescriptors.h"
#include "tests/support/PermissionModel.h"
#include "tests/support/SaveCalls.h"
#include "tests/support/TemporaryFolder.h"

#include "model/fileaccess/FileAccess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

using namespace saveBench;

namespace
{
    std::set<std::string> pathsBelow (const juce::File& root)
    {
        std::set<std::string> paths;
        std::error_code error;
        const auto top = root.getFullPathName().toStdString();

        for (const auto& entry : std::filesystem::recursive_directory_iterator (top, error))
            paths.insert (entry.path().lexically_relative (top).string());

        return paths;
    }
}

TEST (SaveCallsFailing, EachCallOfASaveFailingInTurnLeavesTheOldFileOrTheNewOneAndNothingElse)
{
    // Each case makes its files in root and says which file is saved, which paths a save that
    // succeeds adds, and which one it may take away (a killed save's temporary).
    struct Case
    {
        const char* name;
        std::function<void (const juce::File& root)> make;
        const char* saved;                      // the path saved, relative to root
        const char* file;                       // the file that gets the content
        std::set<std::string> added;            // paths a successful save adds
        std::string stale;                      // a path the save may remove
        std::string note = "<none>";            // the user attribute "user.note" the file keeps
    };

    const auto listed = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 0 },
                                      { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    const int ended = endedProcess();
    ASSERT_GT (ended, 0);

    const Case cases[] =
    {
        { "a file with a list and an attribute",
          [&] (const juce::File& root)
          {
              const auto file = root.getChildFile ("shows/show.scn");
              ASSERT_TRUE (file.getParentDirectory().createDirectory() && file.replaceWithText ("old"));
              ASSERT_TRUE (setAttribute (file, "user.note", "from the desk"));

              if (! setAttribute (file, accessListName, listed))
                  GTEST_SKIP() << "the temporary folder's file system keeps no access lists";
          },
          "shows/show.scn", "shows/show.scn", {}, "", "from the desk" },
        { "a new file in folders to be made",
          [] (const juce::File&) {},
          "x/y/show.scn", "x/y/show.scn", { "x", "x/y", "x/y/show.scn" }, "" },
        { "a file behind a link, beside a killed save's temporary",
          [&] (const juce::File& root)
          {
              const auto file = root.getChildFile ("real/show.scn");
              ASSERT_TRUE (file.getParentDirectory().createDirectory() && file.replaceWithText ("old"));
              ASSERT_EQ (::symlink ("real/show.scn", root.getChildFile ("link").getFullPathName().toRawUTF8()), 0);
              ASSERT_TRUE (file.getSiblingFile (fileAccess::temporaryFileName (file, ended, "5e4d")).replaceWithText ("part"));
          },
          "link", "real/show.scn", {}, "real/" + fileAccess::temporaryFileName (juce::File ("/show.scn"), ended, "5e4d").toStdString() },
    };

    for (const auto& c : cases)
    {
        // How many calls a save makes when none fails.
        int calls = 0;

        {
            TemporaryFolder root { "save-calls" };
            c.make (root.get());

            if (IsSkipped() || HasFatalFailure())
                return;

            const FailingCall none (0, EIO);
            ASSERT_TRUE (fileAccess::replaceFile (root.get().getChildFile (c.saved), "new", 3)) << c.name;
            calls = none.calls();
        }

        ASSERT_GT (calls, 5) << c.name;

        for (int at = 1; at <= calls; ++at)
        {
            TemporaryFolder root { "save-calls" };
            c.make (root.get());
            const auto file = root.get().getChildFile (c.file);
            const auto before = pathsBelow (root.get());
            const auto holdersBefore = file.existsAsFile() ? holdersOf (file) : Holders {};
            const auto bytesBefore = savedBytesOf (file);
            const auto descriptorsBefore = openDescriptors();
            bool saved = false;
            std::string failed;

            {
                const FailingCall failing (at, EIO);
                saved = fileAccess::replaceFile (root.get().getChildFile (c.saved), "new", 3);
                failed = failing.nameOf (at);
            }

            SCOPED_TRACE (std::string (c.name) + ", call " + std::to_string (at) + " (" + failed + ") failing: "
                          + (saved ? "saved" : "not saved"));
            EXPECT_EQ (openDescriptors(), descriptorsBefore);
            EXPECT_TRUE (holdsBytes (file, saved ? std::string ("new") : bytesBefore));

            // A save done kept the file's attributes: one that could not be read or given fails it.
            EXPECT_EQ (attributeOf (file, "user.note"), c.note);

            auto expected = before;

            if (saved)
                expected.insert (c.added.begin(), c.added.end());

            auto after = pathsBelow (root.get());
            after.insert (c.stale);
            expected.insert (c.stale);
            EXPECT_EQ (after, expected);

            if (! c.added.empty() || ! file.existsAsFile())
                continue;

            // The new file grants nobody more than the old one (a list it could not read makes
            // it its owner's alone); the old one is as it was.
            const auto holdersAfter = holdersOf (file);
            EXPECT_EQ (grantsMore (holdersAfter, holdersBefore), "") << holdersAfter << ", before " << holdersBefore;

            if (! saved)
            {
                EXPECT_EQ (holdersAfter, holdersBefore);
            }

            if (HasFatalFailure())
                return;
        }
    }
}

//==============================================================================
TEST (SaveCallsFailing, AFileAnotherProgramPutsInAFolderAFailedSaveMadeStaysWithItsFolders)
{
    // A save of "x/y/show.scn" makes "x" and "x/y". Right before one of its later calls, each in
    // turn, another program puts a file of its own into one of them, and that call fails. A save
    // that then fails takes away only the folders it made that are still empty: the other
    // program's file stays, and so do the folders it lies in.
    for (const std::string where : { "x", "x/y" })
    {
        int calls = 0, lastFolderMade = 0;

        {
            TemporaryFolder root { "save-made-folders" };
            const FailingCall none (0, EIO);
            ASSERT_TRUE (fileAccess::replaceFile (root.get().getChildFile ("x/y/show.scn"), "new", 3));
            calls = none.calls();

            for (int at = 1; at <= calls; ++at)
                if (none.nameOf (at) == "makeFolderAt")
                    lastFolderMade = at;
        }

        ASSERT_GT (lastFolderMade, 0) << "the save made no folder";
        int failedSaves = 0;

        for (int at = lastFolderMade + 1; at <= calls; ++at)
        {
            TemporaryFolder root { "save-made-folders" };
            const auto theirs = root.get().getChildFile (where).getChildFile ("theirs.txt");
            bool saved = false;
            std::string failed;

            {
                const AtCall putting (at, [&] { (void) theirs.replaceWithText ("theirs"); }, EIO);
                saved = fileAccess::replaceFile (root.get().getChildFile ("x/y/show.scn"), "new", 3);
                failed = putting.nameOf (at);
            }

            SCOPED_TRACE (where + "/theirs.txt put in before call " + std::to_string (at) + " (" + failed + "), which failed: "
                          + (saved ? "saved" : "not saved"));
            failedSaves += saved ? 0 : 1;
            EXPECT_TRUE (holdsBytes (theirs, "theirs"));

            std::set<std::string> expected { "x", where + "/theirs.txt" };

            if (saved || where == "x/y")
                expected.insert ("x/y");

            if (saved)
                expected.insert ("x/y/show.scn");

            EXPECT_EQ (pathsBelow (root.get()), expected);

            if (HasFatalFailure())
                return;
        }

        EXPECT_GT (failedSaves, 0) << "no failing call failed the save";
    }
}
