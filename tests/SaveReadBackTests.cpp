// What a save gives the new file around its content, where the system takes less than it is given
// or tells that it keeps nothing of the kind: a save says "saved" only where the file holds what
// it should, and where a file system keeps no lists or attributes at all it saves as on any other.

#include "tests/support/AccessLists.h"
#include "tests/support/SaveSteps.h"
#include "tests/support/SaveSurroundingsBench.h"
#include "tests/support/SmallFileSystem.h"

#include "model/fileaccess/FileSystemCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <sys/xattr.h>
#include <vector>

using namespace saveBench;

namespace
{
    class SaveReadBack : public SaveSurroundingsBench {};

    /** While it lives, the first call of the checked write that sets or removes an access list
        fails with EIO, as on a failing drive; the calls after it are made (through the calls in
        place before: a step recorder's too). */
    class FirstListCallFailing
    {
    public:
        FirstListCallFailing()
        {
            auto& calls = fileAccess::systemCalls();
            state() = { calls.setAttribute, calls.removeAttribute, false };
            calls.setAttribute = [] (int fd, const char* name, const void* value, size_t size, int flags)
            {
                return failsNow (name) ? -1 : state().set (fd, name, value, size, flags);
            };
            calls.removeAttribute = [] (int fd, const char* name) { return failsNow (name) ? -1 : state().remove (fd, name); };
        }

        ~FirstListCallFailing()
        {
            fileAccess::systemCalls().setAttribute = state().set;
            fileAccess::systemCalls().removeAttribute = state().remove;
        }

        FirstListCallFailing (const FirstListCallFailing&) = delete;
        FirstListCallFailing& operator= (const FirstListCallFailing&) = delete;

    private:
        struct State
        {
            decltype (fileAccess::SystemCalls::setAttribute) set;
            decltype (fileAccess::SystemCalls::removeAttribute) remove;
            bool failed;
        };

        static State& state()
        {
            static State current {};
            return current;
        }

        static bool failsNow (const char* name)
        {
            if (state().failed || std::strcmp (name, accessListName) != 0)
                return false;

            state().failed = true;
            errno = EIO;
            return true;
        }
    };

    /** While it lives, the file-access library's calls on extended attributes say that the file
        system keeps none: the listings alone (as a network file system may answer), or every
        call (reading, setting and removing too). */
    class AttributesNotSupported
    {
    public:
        explicit AttributesNotSupported (bool everyCall)
        {
            auto& calls = fileAccess::systemCalls();
            calls.listNamedAttributes = [] (const char*, char*, size_t) { return unsupported(); };
            calls.listAttributes = [] (int, char*, size_t) { return unsupported(); };

            if (everyCall)
            {
                calls.getNamedAttribute = [] (const char*, const char*, void*, size_t) { return unsupported(); };
                calls.getAttribute = [] (int, const char*, void*, size_t) { return unsupported(); };
                calls.setAttribute = [] (int, const char*, const void*, size_t, int) { return (int) unsupported(); };
                calls.removeAttribute = [] (int, const char*) { return (int) unsupported(); };
            }
        }

        ~AttributesNotSupported() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        AttributesNotSupported (const AttributesNotSupported&) = delete;
        AttributesNotSupported& operator= (const AttributesNotSupported&) = delete;

    private:
        static ssize_t unsupported()
        {
            errno = ENOTSUP;
            return -1;
        }
    };
}

//==============================================================================
TEST_F (SaveReadBack, ASaveWhoseFirstStepOnTheListFailsIsNoSave)
{
    // The new file carries the list its folder's default gives it (a group named in it may write
    // it). The save's first step on the list, which puts the old file's own list in its place or
    // takes it away, fails as on a failing drive: what the file then holds cannot be told, and the
    // old file stays as it was.
    const auto folderDefault = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::owningGroup, 4 }, { AccessEntry::group, 6, 0 },
                                             { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    const auto ownList = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, 0 }, { AccessEntry::owningGroup, 0 },
                                       { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    struct Case
    {
        const char* name;
        bool withList;
    };

    const Case cases[] = { { "a file without a list of its own", false }, { "a file with a list of its own", true } };

    forEverySaverAndCase (cases, "readback-first-list", [&] (const Saver& saver, const Case& c, const juce::File& kept, const std::string&)
    {
        ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), 0644), 0);
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));

        if ((c.withList && ! setAttribute (kept, accessListName, ownList)) || ! setAttribute (kept.getParentDirectory(), folderDefaultName, folderDefault))
            GTEST_SKIP() << "the temporary folder's file system keeps no access lists";

        const auto before = holdersOf (kept);
        const auto namesBefore = namesIn (kept.getParentDirectory());
        std::vector<std::string> titles;
        SaveSteps steps;

        {
            const FirstListCallFailing failing;
            titles = saveAt (saver, kept);
        }

        EXPECT_EQ (titles, failureTitles (saver.saysSo));
        EXPECT_TRUE (holdsBytes (kept, "old"));
        EXPECT_EQ (holdersOf (kept), before);
        EXPECT_EQ (attributeOf (kept, "user.note"), "from the desk");
        EXPECT_EQ (namesIn (kept.getParentDirectory()), namesBefore);

        for (const auto& step : steps.take())
            EXPECT_EQ (grantsMore (step.holders, before, ::geteuid()), "") << step.name << ": " << step.holders;
    });
}

//==============================================================================
TEST_F (SaveReadBack, WhereTheSystemKeepsNoListsOrAttributesTheFileIsSavedWithItsMode)
{
    // A file system without extended attributes (a network file system's listing may say so, or
    // every call): the file has none to keep, and is saved with its mode, as anywhere else.
    struct Case
    {
        const char* name;
        bool everyCall;
    };

    const Case cases[] = { { "the listings say they are not supported", false }, { "every call on attributes says so", true } };

    forEverySaverAndCase (cases, "readback-no-attributes", [&] (const Saver& saver, const Case& c, const juce::File& kept, const std::string& reference)
    {
        ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), 0640), 0);
        std::vector<std::string> titles;

        {
            const AttributesNotSupported unsupported (c.everyCall);
            titles = saveAt (saver, kept);
        }

        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (modeOf (kept), 0640);
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    });
}

TEST_F (SaveReadBack, OnAFileSystemWithoutAttributesEveryFileIsSaved)
{
    // ramfs keeps neither access lists nor user attributes: the system says so to every call.
    for (const auto& saver : savers)
    {
        SCOPED_TRACE (saver.kind);
        const auto reference = referenceBytes (saver);
        TemporaryFolder home { "readback-ramfs" };
        const SmallFileSystem disk (home.get().getChildFile ("home"), 1024, "ramfs");

        if (! disk.isMounted())
            GTEST_SKIP() << "no ramfs to mount here: " << std::strerror (errno);

        const auto kept = freshHome (home, saver);
        ASSERT_TRUE (kept.replaceWithText ("old"));
        ASSERT_EQ (::chmod (kept.getFullPathName().toRawUTF8(), 0604), 0);
        ASSERT_LT (::setxattr (kept.getFullPathName().toRawUTF8(), "user.note", "x", 1, 0), 0) << "ramfs took an attribute";

        EXPECT_EQ (saveAt (saver, kept), std::vector<std::string>());
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (modeOf (kept), 0604);
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    }
}
