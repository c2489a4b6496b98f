// Saves among files of other users: links they planted on the way to the user's files, folders
// whose default access lists name them, and files whose group the user is not in. Giving files
// other owners needs the machine's users, which the test suite's namespace maps away: the test
// script runs this suite outside it as well (it opens no socket and no display), and elsewhere
// each test says it was skipped.

#include "tests/support/AccessLists.h"
#include "tests/support/AsAnotherUser.h"
#include "tests/support/PermissionModel.h"
#include "tests/support/SaveElsewhere.h"
#include "tests/support/SaveCalls.h"
#include "tests/support/SaveSteps.h"
#include "tests/support/SaveSurroundingsBench.h"
#include "tests/support/WaitBound.h"

#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/FileSystemCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace saveBench;

namespace
{
    class SaveWithOtherOwners : public SaveSurroundingsBench
    {
    protected:
        void SetUp() override
        {
            SaveSurroundingsBench::SetUp();

            if (! mayGiveFilesOtherOwners (juce::File::getSpecialLocation (juce::File::tempDirectory)))
                GTEST_SKIP() << "files cannot be given other owners here (run as the machine's administrator, "
                                "outside a user namespace)";
        }

        // Other users of the machine; none needs to exist.
        static constexpr uid_t planter = 4242, folderOwner = 4343, groupMember = 4444;
        static constexpr gid_t otherGroup = 4545;

        // User namespaces as container tools make them for the machine's administrator: its own
        // id and 65536 subordinate ones, 65534 among them (save-elsewhere's --map).
        inline static const std::string rootlessContainer = "0 0 1,1 100000 65536";
        inline static const std::string containerKeepingTheUsersId = "0 100000 1000,1000 0 1,1001 101000 64536";

        // The owner and group of another user's file that a container does not map.
        static constexpr uid_t owner2000 = 2000;
        static constexpr gid_t group3000 = 3000;

        static void own (const juce::File& file, uid_t user, gid_t group = (gid_t) -1)
        {
            ASSERT_EQ (::lchown (file.getFullPathName().toRawUTF8(), user, group), 0) << file.getFullPathName();
        }

        static void setMode (const juce::File& file, mode_t mode)
        {
            ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0) << file.getFullPathName();
        }

        static void link (const juce::File& where, const std::string& text)
        {
            ASSERT_EQ (::symlink (text.c_str(), where.getFullPathName().toRawUTF8()), 0) << where.getFullPathName();
        }

        /** "shows/show.scn" in home, holding "old", of the given owner, group and mode, in a
            folder all may write. */
        static juce::File othersFile (const TemporaryFolder& home, uid_t owner, gid_t group, mode_t mode)
        {
            setMode (home.get(), 0755);
            const auto folder = home.get().getChildFile ("shows");
            const auto file = folder.getChildFile ("show.scn");
            EXPECT_TRUE (folder.createDirectory() && file.replaceWithText ("old"));
            setMode (folder, 0777);

            // A change of owner takes the set-id bits: the mode comes after it.
            own (file, owner, group);
            setMode (file, mode);
            return file;
        }
    };
}

//==============================================================================
TEST_F (SaveWithOtherOwners, ALinkInAFolderSharedByAllLeadsTheSaveOnlyWhenTheUserMadeIt)
{
    for (const auto& saver : savers)
    {
        const auto reference = referenceBytes (saver);

        // The user's own link in a shared folder is followed; one of another user's is not.
        for (const bool planted : { false, true })
        {
            SCOPED_TRACE (std::string (saver.kind) + (planted ? ", planted by another user" : ", the user's own"));
            TemporaryFolder home { "surround-shared" };
            const auto kept = freshHome (home, saver);
            const auto shared = home.get().getChildFile ("tmp");
            ASSERT_TRUE (shared.createDirectory());
            setMode (shared, 01777);

            // The private file the link leads to, and the link where the user saves.
            const auto target = home.get().getChildFile ("private").getChildFile (saver.name);
            ASSERT_TRUE (target.getParentDirectory().createDirectory());
            ASSERT_TRUE (target.replaceWithText ("old"));
            setMode (target, 0600);
            const auto plantedLink = shared.getChildFile (saver.name);
            link (plantedLink, target.getFullPathName().toStdString());

            // The settings and the key map are kept in the program's folder: that is the link.
            auto place = plantedLink;

            if (! saver.chosen)
            {
                ASSERT_TRUE (kept.getParentDirectory().deleteRecursively());
                link (kept.getParentDirectory(), shared.getFullPathName().toStdString());
                place = kept;
            }

            if (planted)
                own (plantedLink, planter);

            const auto titles = saveAt (saver, place);
            EXPECT_EQ (linkTextOf (plantedLink), target.getFullPathName().toStdString());
            EXPECT_TRUE (holdsBytes (target, planted ? std::string ("old") : reference));
            EXPECT_EQ (titles, planted ? failureTitles (saver.saysSo) : std::vector<std::string>());
            EXPECT_EQ (namesIn (shared), std::set<std::string> { saver.name });
        }
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, AFolderLinkPlantedInASharedFolderLeadsNoSaveIntoTheUsersFolder)
{
    // Another user plants "tmp/shows" -> the user's own folder, in a folder all may write to; the
    // user (or a program the planter talks into it) saves to "tmp/shows/...". Every saver saves
    // there: the chosen ones by name, the others because the program's folder lies under it. Where
    // the program's folder is missing, a save makes it: never through the planted link.
    enum class There { file, folder, nothing };

    for (const auto& saver : savers)
    {
        const auto reference = referenceBytes (saver);

        for (const bool planted : { false, true })
        for (const auto there : { There::file, There::folder, There::nothing })
        {
            const bool fileThere = there == There::file;
            SCOPED_TRACE (std::string (saver.kind) + (planted ? ", planted by another user" : ", the user's own")
                          + (fileThere ? ", over the user's file" : there == There::folder ? ", a new file" : ", the folder missing"));
            TemporaryFolder home { "surround-folder-link" };
            const auto realHome = home.get().getChildFile ("home");
            const auto target = realHome.getChildFile ("Sonder-Edit").getChildFile (saver.name);
            ASSERT_TRUE (realHome.createDirectory());

            if (there != There::nothing)
            {
                ASSERT_TRUE (target.getParentDirectory().createDirectory());
            }

            if (fileThere)
            {
                ASSERT_TRUE (target.replaceWithText ("old"));
                setMode (target, 0600);
            }

            const auto shared = home.get().getChildFile ("tmp");
            ASSERT_TRUE (shared.createDirectory());
            setMode (shared, 01777);
            const auto shows = shared.getChildFile ("shows");
            link (shows, realHome.getFullPathName().toStdString());

            if (planted)
                own (shows, planter);

            AppDataFolder::overrideUserFolder (shows);
            const auto titles = saveAt (saver, shows.getChildFile ("Sonder-Edit").getChildFile (saver.name));

            const bool saved = ! planted;
            EXPECT_TRUE (holdsBytes (target, saved ? reference : fileThere ? std::string ("old") : std::string ("<none>")));
            EXPECT_EQ (titles, saved ? std::vector<std::string>() : failureTitles (saver.saysSo));
            EXPECT_EQ (namesIn (target.getParentDirectory()), saved || fileThere ? std::set<std::string> { saver.name } : std::set<std::string>());
            EXPECT_EQ (namesIn (realHome), saved || there != There::nothing ? std::set<std::string> { "Sonder-Edit" } : std::set<std::string>());
            EXPECT_EQ (linkTextOf (shows), realHome.getFullPathName().toStdString());
        }
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, InASandboxOrAContainerOnlyTheUsersOwnLinkInASharedFolderIsFollowed)
{
    // A copy of the program in a user namespace that maps only its user (a sandbox), or its user
    // and a range of ids of its own (a rootless container, 65534 among them), sees every other
    // owner as one id: a link another user planted in a folder of a third looks like the folder
    // owner's own.
    const std::vector<std::vector<std::string>> namespaces
    {
        { "--sandbox" },
        { "--map", rootlessContainer },
        { "--map", containerKeepingTheUsersId },
    };

    struct Case
    {
        const char* name;
        uid_t linkOwner;        // 0: the user's own
        uid_t sharedOwner;
        bool followed;
    };

    const Case cases[] =
    {
        { "another user's link in a third user's shared folder",     planter,     folderOwner, false },
        { "the folder owner's link, who is not seen in the sandbox",  folderOwner, folderOwner, false },
        { "the user's own link in another user's shared folder",     0,           folderOwner, true },
    };

    for (const auto& options : namespaces)
    for (const auto& c : cases)
    {
        SCOPED_TRACE (options.back() + ": " + c.name);
        TemporaryFolder home { "surround-sandbox" };
        setMode (home.get(), 0755);
        const auto target = home.get().getChildFile ("private").getChildFile ("SonderEdit.init");
        ASSERT_TRUE (target.getParentDirectory().createDirectory());
        ASSERT_TRUE (target.replaceWithText ("old"));
        setMode (target, 0600);
        const auto shared = home.get().getChildFile ("tmp");
        ASSERT_TRUE (shared.createDirectory());
        setMode (shared, 01777);
        own (shared, c.sharedOwner);
        const auto planted = shared.getChildFile ("SonderEdit.init");
        link (planted, target.getFullPathName().toStdString());

        if (c.linkOwner != 0)
            own (planted, c.linkOwner);

        SaveElsewhere sandboxed (options, planted, "theirs");
        const auto said = sandboxed.readLine();

        if (said.rfind ("no namespace", 0) == 0)
            GTEST_SKIP() << "save-elsewhere: " << said;

        EXPECT_EQ (said, c.followed ? "saved" : "failed");
        EXPECT_EQ (sandboxed.finish(), c.followed ? 0 : 1);
        EXPECT_TRUE (holdsBytes (target, c.followed ? std::string ("theirs") : std::string ("old")));
        EXPECT_EQ (linkTextOf (planted), target.getFullPathName().toStdString());
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, TheTemporaryIsNeverOpenToAnotherUserTheFileKeepsOut)
{
    // Lists that name other users and groups: the file's own, or its folder's default for new
    // files. At every step of the save the temporary file grants nobody more than the file did
    // and does.
    const auto namesAnotherUser = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, planter }, { AccessEntry::owningGroup, 0 },
                                                { AccessEntry::group, 4, otherGroup }, { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    const auto folderDefault = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, planter }, { AccessEntry::owningGroup, 4 },
                                             { AccessEntry::group, 6, otherGroup }, { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    struct Case
    {
        const char* name;
        mode_t mode;
        bool withList;
        bool folderHasDefault;
        uid_t owner;            // 0: the user's own
        gid_t group;
    };

    const Case cases[] =
    {
        { "group readable, the folder's default names another user", 0640, false, true,  0,           0 },
        { "private, the folder's default names another user",        0600, false, true,  0,           0 },
        { "a list naming another user and group",                    0600, true,  false, 0,           0 },
        { "another user's file with such a list",                    0600, true,  true,  groupMember, otherGroup },
        // Its owner may not read it: the content is not theirs before the file's mode is.
        { "another user's file that only its group may use",         0070, false, false, groupMember, otherGroup },
    };

    forEverySaverAndCase (cases, "surround-other-acl", [&] (const Saver& saver, const auto& c, const juce::File& kept, const std::string& reference)
    {
        setMode (kept, c.mode);
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk"));
        ASSERT_TRUE (! c.withList || setAttribute (kept, accessListName, namesAnotherUser));
        ASSERT_TRUE (! c.folderHasDefault || setAttribute (kept.getParentDirectory(), folderDefaultName, folderDefault));

        if (c.owner != 0)
            own (kept, c.owner, c.group);

        const auto before = holdersOf (kept);
        SaveSteps steps;
        EXPECT_EQ (saveAt (saver, kept), std::vector<std::string>());
        const auto recorded = steps.take();

        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (holdersOf (kept), before);
        expectNoStepGrantsMore (recorded, before, holdersOf (kept), "from the desk");
    });
}

//==============================================================================
TEST_F (SaveWithOtherOwners, AGroupTheUserCannotKeepGainsNothing)
{
    // A user (1000, group 100) saves a file of another user and group (2000:3000) that the user
    // may write, in a folder they may write. The user becomes the owner; the group stays only
    // where the user is in it. Otherwise the group the file gets can do no more than the others
    // could, nor more than any group the file named: a member of the user's group may be in those
    // as well, and was held to them (who matches a group entry never gets the others' rights).
    // And the others can do no more than the old group could: its members are others now. What a
    // group could do is its entry within the list's mask. The set-id bits stay only with the
    // owner and the group they were for.
    constexpr uid_t user = 1000, owner = 2000, namedUser = 4000;
    constexpr gid_t usersGroup = 100, filesGroup = 3000, namedGroup = 5000;

    // A list naming one user (who may read and write), perhaps one group besides, with the owning
    // group's entry, the mask and the others' entry as given.
    const auto listOf = [] (uid_t named, uint16_t group, uint16_t mask, uint16_t others, gid_t namedGroupId = 0)
    {
        using E = AccessEntry;
        return namedGroupId == 0
                   ? accessList ({ { E::owner, 6 }, { E::user, 6, named }, { E::owningGroup, group }, { E::mask, mask }, { E::others, others } })
                   : accessList ({ { E::owner, 6 }, { E::user, 6, named }, { E::owningGroup, group }, { E::group, 0, namedGroupId },
                                   { E::mask, mask }, { E::others, others } });
    };

    const auto list = listOf (user, 6, 6, 0), listAfter = listOf (user, 0, 6, 0);
    const auto readableList = listOf (user, 6, 6, 4), readableListAfter = listOf (user, 4, 6, 4);
    const auto groupShutOut = listOf (user, 0, 6, 4), groupShutOutAfter = listOf (user, 0, 6, 0);
    const auto namedShutOut = listOf (user, 4, 6, 4, namedGroup), namedShutOutAfter = listOf (user, 0, 6, 4, namedGroup);
    const auto usersGroupNamed = listOf (user, 6, 6, 4, usersGroup), usersGroupNamedAfter = listOf (user, 0, 6, 4, usersGroup);
    // The mask holds the group to reading: its members could not write, the others could.
    const auto maskReadOnly = listOf (namedUser, 6, 4, 6), maskReadOnlyAfter = listOf (namedUser, 4, 4, 4);
    // The mask holds the group to writing: its members could not read, the others could.
    const auto maskWriteOnly = listOf (user, 6, 2, 4), maskWriteOnlyAfter = listOf (user, 0, 2, 0);
    // "chmod g=" on a listed file: the mask shuts the group out, the entry still reads rw-.
    const auto groupMasked = listOf (namedUser, 6, 0, 4), groupMaskedAfter = listOf (namedUser, 0, 0, 0);

    struct Case
    {
        const char* name;
        mode_t mode;
        std::string list;
        std::string groups;     // the saving user's groups, the first its own
        gid_t groupAfter;
        int modeAfter;
        std::string listAfter;
        uid_t fileOwner = owner;
    };

    const Case cases[] =
    {
        { "a list naming the user, group not kept",     0660, list,          "100",      usersGroup, 0660, listAfter },
        { "a list, others may read, group not kept",    0664, readableList,  "100",      usersGroup, 0664, readableListAfter },
        { "no list, all write, the group runs too",     0676, "",            "100",      usersGroup, 0666, "" },
        { "no list, others may only write",             0662, "",            "100",      usersGroup, 0622, "" },
        { "the user is in the file's group: kept",      0660, list,          "3000",     filesGroup, 0660, list },
        { "the file's group beside the user's own",     0664, "",            "100,3000", filesGroup, 0664, "" },
        { "a list, the group shut out, others read",    0664, groupShutOut,  "100",      usersGroup, 0660, groupShutOutAfter },
        { "a list, a named group shut out",             0664, namedShutOut,  "100",      usersGroup, 0664, namedShutOutAfter },
        { "a list naming the user's group, shut out",   0664, usersGroupNamed, "100",    usersGroup, 0664, usersGroupNamedAfter },
        { "no list, the group shut out, others write",  0606, "",            "100",      usersGroup, 0600, "" },
        { "a mask letting the group only read",         0646, maskReadOnly,  "100",      usersGroup, 0644, maskReadOnlyAfter },
        { "a mask letting the group only write",        0624, maskWriteOnly, "100",      usersGroup, 0620, maskWriteOnlyAfter },
        { "the user's own file, the group masked out",  0604, groupMasked,   "100",      usersGroup, 0600, groupMaskedAfter, user },
        { "set-id bits, neither owner nor group kept",  06777, "",           "100",      usersGroup, 0777, "" },
        { "set-id bits, the group kept, not the owner", 06770, "",           "3000",     filesGroup, 0770, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder home { "surround-group" };
        const auto file = othersFile (home, c.fileOwner, filesGroup, c.mode);
        const auto folder = file.getParentDirectory();
        ASSERT_TRUE (c.list.empty() || setAttribute (file, accessListName, c.list));
        const auto before = holdersOf (file);
        ASSERT_EQ (before, (Holders { c.fileOwner, filesGroup, (int) c.mode, c.list }));

        SaveElsewhere asTheUser ({ "--user", std::to_string (user) + ":" + c.groups }, file, "theirs");
        EXPECT_EQ (asTheUser.readLine(), "saved");
        EXPECT_EQ (asTheUser.finish(), 0);

        const auto after = holdersOf (file);
        EXPECT_TRUE (holdsBytes (file, "theirs"));
        EXPECT_EQ (after, (Holders { user, c.groupAfter, c.modeAfter, c.listAfter })) << "list " << Holders { 0, 0, 0, c.listAfter };
        EXPECT_EQ (namesIn (folder), std::set<std::string> { "show.scn" });

        // Nobody but the user, its new owner, gets more than before: whoever is in the group the
        // file now has least of all.
        EXPECT_EQ (grantsMore (after, before, user), "");
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, InAContainerAnOwnerOrGroupItCannotSeeIsNeverGivenTheFile)
{
    // Run as the machine's administrator in a rootless container's namespace (root there), a save
    // sees the owner and group of a file of other users as 65534, which is also one of the
    // container's own ids there: it gives the new file neither. The file becomes the saver's, and
    // the group it gets holds no more than the others had.
    struct Case
    {
        const char* name;
        std::string map;
        uid_t fileOwner;
        gid_t fileGroup;
        mode_t mode;
        gid_t groupAfter;
        int modeAfter;
    };

    const Case cases[] =
    {
        { "a rootless container, open to all",           rootlessContainer,          owner2000, group3000, 0666, 0, 0666 },
        { "a rootless container, the group shut out",    rootlessContainer,          owner2000, group3000, 0606, 0, 0600 },
        { "a rootless container, the group seen, kept",  rootlessContainer,          owner2000, 0,         0664, 0, 0664 },
        { "a container keeping the user's id",           containerKeepingTheUsersId, owner2000, group3000, 0666, 0, 0666 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder home { "surround-container" };
        const auto file = othersFile (home, c.fileOwner, c.fileGroup, c.mode);
        const auto folder = file.getParentDirectory();

        SaveElsewhere inTheContainer ({ "--map", c.map }, file, "theirs");
        const auto said = inTheContainer.readLine();

        if (said.rfind ("no namespace", 0) == 0)
            GTEST_SKIP() << "save-elsewhere: " << said;

        EXPECT_EQ (said, "saved");
        EXPECT_EQ (inTheContainer.finish(), 0);
        EXPECT_TRUE (holdsBytes (file, "theirs"));
        EXPECT_EQ (holdersOf (file), (Holders { ::geteuid(), c.groupAfter, c.modeAfter, "" }));
        EXPECT_EQ (namesIn (folder), std::set<std::string> { "show.scn" });
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, InASandboxAListNamingAUserItCannotSeeLeavesTheFileToItsOwner)
{
    // In a sandbox that maps only its user, a list naming another user shows that user as no id
    // at all, and the system takes no such list for the new file: it cannot be kept, as one that
    // cannot be read. The file is saved, left to its owner alone, with its attributes.
    const auto listNaming = [] (uint32_t user)
    {
        return accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, user }, { AccessEntry::owningGroup, 4 },
                             { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    };

    struct Case
    {
        const char* name;
        uint32_t named;
        bool listKept;
    };

    const Case cases[] =
    {
        { "a list naming the sandbox's own user", 0,    true },
        { "a list naming a user it cannot see",   4001, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder home { "surround-sandbox-list" };
        const auto file = othersFile (home, ::geteuid(), ::getegid(), 0660);
        ASSERT_TRUE (setAttribute (file, accessListName, listNaming (c.named)));
        ASSERT_TRUE (setAttribute (file, "user.note", "from the desk"));
        const auto before = holdersOf (file);

        SaveElsewhere inTheSandbox ({ "--sandbox" }, file, "theirs");
        const auto said = inTheSandbox.readLine();

        if (said.rfind ("no namespace", 0) == 0)
            GTEST_SKIP() << "save-elsewhere: " << said;

        EXPECT_EQ (said, "saved");
        EXPECT_EQ (inTheSandbox.finish(), 0);
        EXPECT_TRUE (holdsBytes (file, "theirs"));
        EXPECT_EQ (holdersOf (file), c.listKept ? before : (Holders { before.owner, before.group, 0600, "" }));
        EXPECT_EQ (attributeOf (file, "user.note"), "from the desk");
        EXPECT_EQ (namesIn (file.getParentDirectory()), std::set<std::string> { "show.scn" });
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, AFolderSwappedForALinkAtAnyStepOfASaveLeadsItNowhereElse)
{
    // In a folder all may write, another user keeps a folder "shows" and, beside it, a link
    // "decoy" to the user's own private folder, and swaps the two in one step (the folder takes
    // the link's name and the link the folder's) while the user saves into "shows". The swap
    // comes right before one call of the save to the system: before each one in turn. The save
    // goes into the other user's folder or nowhere; the user's private file and folder stay as
    // they were, and nothing is left in them.
    const auto swap = [] (const juce::File& a, const juce::File& b)
    {
        return ::renameat2 (AT_FDCWD, a.getFullPathName().toRawUTF8(), AT_FDCWD, b.getFullPathName().toRawUTF8(), RENAME_EXCHANGE) == 0;
    };

    for (const auto& saver : savers)
    {
        const auto reference = referenceBytes (saver);
        int steps = 0;

        for (int at = 0; at == 0 || at <= steps; ++at)
        {
            SCOPED_TRACE (std::string (saver.kind) + (at == 0 ? ", not swapped" : ", swapped before call " + std::to_string (at)));
            TemporaryFolder home { "surround-swap" };
            setMode (home.get(), 0755);
            const auto shared = home.get().getChildFile ("tmp");
            const auto shows = shared.getChildFile ("shows");
            const auto theirs = shows.getChildFile ("Sonder-Edit");
            const auto decoy = shared.getChildFile ("decoy");
            const auto usersFolder = home.get().getChildFile ("private").getChildFile ("Sonder-Edit");
            const auto usersFile = usersFolder.getChildFile (saver.name);

            ASSERT_TRUE (theirs.createDirectory() && usersFolder.createDirectory());
            ASSERT_TRUE (usersFile.replaceWithText ("old"));
            setMode (usersFile, 0600);
            setMode (usersFolder.getParentDirectory(), 0700);
            setMode (shared, 01777);

            for (const auto& theirFolder : { shows, theirs })
            {
                own (theirFolder, planter);
                setMode (theirFolder, 0777);
            }

            link (decoy, usersFolder.getParentDirectory().getFullPathName().toStdString());
            own (decoy, planter);
            struct stat before {};
            ASSERT_EQ (::stat (usersFile.getFullPathName().toRawUTF8(), &before), 0);

            AppDataFolder::overrideUserFolder (shows);
            std::vector<std::string> titles;
            bool swapped = false;

            {
                const BeforeCall swapping (at, [&] { swapped = swap (shows, decoy); });
                titles = saveAt (saver, shows.getChildFile ("Sonder-Edit").getChildFile (saver.name));
                steps = at == 0 ? swapping.calls() : steps;
            }

            ASSERT_EQ (swapped, at != 0);
            ASSERT_GT (steps, 10) << "the save's calls were not seen";

            // Where it went: the other user's folder, under either name, or nowhere.
            const auto theirsNow = (at == 0 ? shows : decoy).getChildFile ("Sonder-Edit").getChildFile (saver.name);
            const bool saved = titles.empty() && holdsBytes (theirsNow, reference);
            EXPECT_TRUE (saved || titles == failureTitles (saver.saysSo)) << "shown: " << titles.size() << " boxes";
            EXPECT_TRUE (saved || ! saver.saysSo || savedBytesOf (theirsNow) == "<none>");

            struct stat after {};
            ASSERT_EQ (::stat (usersFile.getFullPathName().toRawUTF8(), &after), 0);
            EXPECT_TRUE (holdsBytes (usersFile, "old"));
            EXPECT_EQ (after.st_ino, before.st_ino);
            EXPECT_EQ (after.st_mode & 07777, 0600u);
            EXPECT_EQ (namesIn (usersFolder), std::set<std::string> { saver.name });
            EXPECT_EQ (namesIn (usersFolder.getParentDirectory()), std::set<std::string> { "Sonder-Edit" });

            if (HasFailure())
                return;
        }
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, ATeammatesSaveKeepsTheFilesUserAttributes)
{
    // A teammate (1000) saves a file of another user (2000) of the team's group (3000) that they
    // may write: as one of the others, as a member of the group beside their own, or with it as
    // their own group; in a plain folder or in the team's folder, whose new files take its group.
    // The user attributes stay with the file, as they do for the file's owner.
    struct Case
    {
        const char* name;
        mode_t mode;
        std::string groups;     // the teammate's groups, the first its own
        mode_t folderMode;
        gid_t groupAfter;
        int modeAfter;
    };

    const Case cases[] =
    {
        { "open to all, saved as one of the others",    0666, "100",      0777,  100,  0666 },
        { "the group's, the group beside their own",    0660, "100,3000", 0777,  3000, 0660 },
        { "the group's, the group their own",           0660, "3000",     0777,  3000, 0660 },
        { "group writable, the group beside their own", 0664, "100,3000", 0777,  3000, 0664 },
        { "group writable, in the team's folder",       0664, "100,3000", 02775, 3000, 0664 },
        // Its owner may not read it: the new file, the teammate's, shuts them out as well.
        { "the group's alone, the group beside their own", 0060, "100,3000", 0777, 3000, 0060 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder home { "surround-teammate" };
        const auto file = othersFile (home, owner2000, group3000, c.mode);
        const auto folder = file.getParentDirectory();
        own (folder, owner2000, group3000);
        setMode (folder, c.folderMode);
        ASSERT_TRUE (setAttribute (file, "user.note", "from the desk") && setAttribute (file, "user.sum", "5e4d"));

        SaveElsewhere asTheTeammate ({ "--user", "1000:" + c.groups }, file, "theirs");
        EXPECT_EQ (asTheTeammate.readLine(), "saved");
        EXPECT_EQ (asTheTeammate.finish(), 0);

        EXPECT_TRUE (holdsBytes (file, "theirs"));
        EXPECT_EQ (attributeOf (file, "user.note"), "from the desk");
        EXPECT_EQ (attributeOf (file, "user.sum"), "5e4d");
        EXPECT_EQ (holdersOf (file), (Holders { 1000, c.groupAfter, c.modeAfter, "" }));
        EXPECT_EQ (namesIn (folder), std::set<std::string> { "show.scn" });
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, ATeammateSavingFromTheProgramKeepsTheFilesUserAttributes)
{
    // The program run by a teammate (1000, with the team's group 3000 beside their own): each of
    // its savers saves over a file of another user (2000) of the team, in the team's folder,
    // whose new files take its group. The file keeps its group, its mode and its attributes.
    for (const auto& saver : savers)
    {
        SCOPED_TRACE (saver.kind);
        const auto reference = referenceBytes (saver);
        TemporaryFolder home { "surround-team" };
        const auto kept = freshHome (home, saver);
        const auto team = kept.getParentDirectory();
        setMode (home.get(), 0755);
        setMode (home.get().getChildFile ("home"), 0755);
        ASSERT_TRUE (kept.replaceWithText ("old"));
        own (team, owner2000, group3000);
        setMode (team, 02775);
        own (kept, owner2000, group3000);
        setMode (kept, 0664);
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk") && setAttribute (kept, "user.sum", "5e4d"));
        std::vector<std::string> titles;

        {
            const AsAnotherUser teammate (1000, { 100, group3000 });
            ASSERT_TRUE (teammate.isActive());
            titles = saveAt (saver, kept);
        }

        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (attributeOf (kept, "user.note"), "from the desk");
        EXPECT_EQ (attributeOf (kept, "user.sum"), "5e4d");
        EXPECT_EQ (holdersOf (kept), (Holders { 1000, group3000, 0664, "" }));
        EXPECT_EQ (namesIn (team), std::set<std::string> { saver.name });
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, ASaveKilledAtAnyStepLeavesNothingTheNextSaveOfItsUserCannotRemove)
{
    // A save killed right before one of its calls to the system, each in turn, as a power cut
    // or a kill ends it. The same user then saves again: the file is saved, and nothing the
    // killed save made is left, though its temporary may have had a mode that keeps its own user
    // out (a group's file saved by a teammate) or become another user's (root saving a user's).
    // What a killed save leaves a teammate can open, as long as the file's mode lets its owner
    // in: a teammate's temporary never becomes anyone else's, so it never needs to be closed to
    // its own user on the way.
    struct Case
    {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        std::vector<std::string> saver;     // save-elsewhere's options: who saves
        bool teammateMayOpenWhatIsLeft;
    };

    const Case cases[] =
    {
        { "a teammate saving the group's file",                     owner2000, group3000, 0660, { "--user", "1000:100,3000" }, true },
        { "a teammate saving a file only the group may use",        owner2000, group3000, 0060, { "--user", "1000:100,3000" }, false },
        { "the administrator saving a file only its group may use", groupMember, otherGroup, 0070, {}, false },
    };

    for (const auto& c : cases)
    {
        int killedAt = 1;

        for (;; ++killedAt)
        {
            SCOPED_TRACE (std::string (c.name) + ", killed before call " + std::to_string (killedAt));
            ASSERT_LT (killedAt, 400) << "the save never got through";
            TemporaryFolder home { "surround-killed" };
            const auto file = othersFile (home, c.owner, c.group, c.mode);

            auto options = c.saver;
            options.insert (options.end(), { "--kill-before", std::to_string (killedAt) });
            SaveElsewhere killed (options, file, "lost");
            const auto said = killed.readLine();

            // Past the save's last call: it was never killed.
            if (said == "saved")
                break;

            // Its process gone for good (a process not yet waited for still counts as running).
            ASSERT_EQ (said, "") << "the save ended before it was killed";
            ASSERT_EQ (killed.finish(), -1) << "the save ended before it was killed";

            // Killed once its file took the name (before the folder's flush), it was saved, and
            // left nothing else.
            if (savedBytesOf (file) == "lost")
            {
                EXPECT_EQ (namesIn (file.getParentDirectory()), std::set<std::string> { "show.scn" });
                continue;
            }

            EXPECT_TRUE (holdsBytes (file, "old"));

            for (const auto& name : namesIn (file.getParentDirectory()))
                if (c.teammateMayOpenWhatIsLeft && name != "show.scn")
                {
                    EXPECT_NE (permissionsOf (holdersOf (file.getSiblingFile (name)), 1000, { 100, group3000 }) & 2, 0)
                        << name << ": " << holdersOf (file.getSiblingFile (name));
                }

            SaveElsewhere again (c.saver, file, "kept");
            EXPECT_EQ (again.readLine(), "saved");
            EXPECT_EQ (again.finish(), 0);
            EXPECT_TRUE (holdsBytes (file, "kept"));
            EXPECT_EQ (namesIn (file.getParentDirectory()), std::set<std::string> { "show.scn" });

            if (HasFailure())
                return;
        }

        EXPECT_GT (killedAt, 10) << c.name << ": the save's calls were not seen";
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, ASaverThatMayGiveAFileAwayButNotFinishItSavesAsATeammateDoes)
{
    // Giving a file away needs one right (CAP_CHOWN), and setting the list and the mode of a
    // file that is no longer the saver's another (CAP_FOWNER). A saver with the first alone (the
    // administrator with the other dropped, a service or container that keeps one of the two, a
    // user given the first as an ambient capability) that gave the file away would leave it shut
    // to everybody. It saves as a teammate does: the file becomes its own, with the group, mode,
    // list and attributes the file had, so its group and named users use it as before.
    constexpr uid_t namedUser = 4000;
    const auto list = accessList ({ { AccessEntry::owner, 6 }, { AccessEntry::user, 6, namedUser }, { AccessEntry::owningGroup, 6 },
                                    { AccessEntry::mask, 6 }, { AccessEntry::others, 0 } });
    struct Case
    {
        const char* name;
        std::vector<std::string> saver;     // save-elsewhere's options
        mode_t mode;
        std::string list;
        Holders after;
    };

    const Case cases[] =
    {
        { "the administrator without the right to act as owner, a list",
          { "--without-capability", "fowner" }, 0660, list, { 0, group3000, 0660, list } },
        { "the administrator without the right to act as owner, no list",
          { "--without-capability", "fowner" }, 0664, "", { 0, group3000, 0664, "" } },
        { "a user given the right to give files away",
          { "--user", "1000:100", "--with-capability", "chown" }, 0666, "", { 1000, group3000, 0666, "" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder home { "surround-chown-only" };
        const auto file = othersFile (home, owner2000, group3000, c.mode);
        ASSERT_TRUE (c.list.empty() || setAttribute (file, accessListName, c.list));
        ASSERT_TRUE (setAttribute (file, "user.note", "from the desk"));
        const auto before = holdersOf (file);

        SaveElsewhere saver (c.saver, file, "theirs");
        const auto said = saver.readLine();

        if (said.rfind ("no capability", 0) == 0)
            GTEST_SKIP() << "save-elsewhere: " << said;

        EXPECT_EQ (said, "saved");
        EXPECT_EQ (saver.finish(), 0);
        EXPECT_TRUE (holdsBytes (file, "theirs"));
        EXPECT_EQ (holdersOf (file), c.after) << "before " << before;
        EXPECT_EQ (attributeOf (file, "user.note"), "from the desk");
        EXPECT_EQ (namesIn (file.getParentDirectory()), std::set<std::string> { "show.scn" });

        // Its group and the user the list names use it as before; nobody gains.
        EXPECT_EQ (permissionsOf (holdersOf (file), namedUser, { 100 }), permissionsOf (before, namedUser, { 100 }));
        EXPECT_EQ (permissionsOf (holdersOf (file), 4444, { group3000 }), permissionsOf (before, 4444, { group3000 }));
        EXPECT_EQ (grantsMore (holdersOf (file), before, c.after.owner), "");
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, AFilesListAndAttributesKeepTheirRoomThroughASave)
{
    // The user's own file holds a note and a large attribute, as much as its file system's
    // attribute space takes beside the note and the file's access list, if it has one (one block
    // on ext4). A new file in a folder with a default list carries that list, in the same space.
    // A save keeps the file's list and attributes: the new file's inherited list gives way to the
    // file's own before the attributes are copied. Named users are real ids: the lists of a user
    // namespace that maps one user name no others.
    const auto listNaming = [] (uint32_t users)
    {
        std::string entries = accessList ({ { AccessEntry::owner, 6 } });

        for (uint32_t user = 0; user < users; ++user)
            entries += accessList ({ { AccessEntry::user, 6, 5000 + user } }).substr (4);

        return entries + accessList ({ { AccessEntry::owningGroup, 4 }, { AccessEntry::mask, 6 }, { AccessEntry::others, 4 } }).substr (4);
    };

    /** The largest value of "user.big" a new file in folder holds beside "user.note", once
        prepare gave it what it holds first. */
    const auto largestBeside = [] (const juce::File& folder, const std::function<bool (const juce::File&)>& prepare)
    {
        const auto probe = folder.getChildFile ("probe");
        size_t fits = 0, fails = 65536;

        while (fails - fits > 1)
        {
            const auto size = (fits + fails) / 2;
            const bool held = probe.replaceWithText ("") && prepare (probe) && setAttribute (probe, "user.note", "from the desk")
                              && setAttribute (probe, "user.big", std::string (size, 'b'));
            (held ? fits : fails) = size;
            EXPECT_TRUE (probe.deleteFile());
        }

        return fits;
    };

    struct Row
    {
        const char* name;
        uint32_t listed;        // users the file's own list names (none: 0)
        uint32_t inherited;     // users the folder's default names when the file is made
        uint32_t putAfter;      // users the folder's default names, put on it after the file's attributes
    };

    const Row rows[] =
    {
        { "a default of 4 users put on its folder afterwards",          0, 0, 4 },
        { "a default of 8 users put on its folder afterwards",          0, 0, 8 },
        { "a default of 32 users put on its folder afterwards",         0, 0, 32 },
        { "made in a folder whose default names 4 users",               0, 4, 0 },
        { "made in a folder whose default names 5 users",               0, 5, 0 },
        { "made in a folder whose default names 6 users",               0, 6, 0 },
        { "its own list of 4 users, set before its attributes",         4, 0, 0 },
        { "its own list of 5 users, set before its attributes",         5, 0, 0 },
        { "its own list of 6 users, set before its attributes",         6, 0, 0 },
        { "its own list of 4 users, then a default of 8 on its folder", 4, 0, 8 },
        { "its own list of 6 users, then a default of 8 on its folder", 6, 0, 8 },
    };

    forEverySaverAndCase (rows, "surround-room", [&] (const Saver& saver, const Row& row, const juce::File& kept, const std::string& reference)
    {
        const auto folder = kept.getParentDirectory();
        const auto nothing = [] (const juce::File&) { return true; };
        const auto ownList = [&] (const juce::File& file) { return row.listed == 0 || setAttribute (file, accessListName, listNaming (row.listed)); };
        const auto roomAlone = largestBeside (folder, nothing);
        ASSERT_GT (roomAlone, 0u) << "the temporary folder's file system keeps no user attributes";

        if (row.inherited != 0)
        {
            ASSERT_TRUE (setAttribute (folder, folderDefaultName, listNaming (row.inherited)));
            ASSERT_TRUE (kept.deleteFile() && kept.replaceWithText ("old"));
            ASSERT_NE (attributeOf (kept, accessListName), "<none>") << "the file does not carry its folder's default";
        }

        ASSERT_TRUE (ownList (kept));
        const auto big = std::string (largestBeside (folder, ownList), 'b');
        ASSERT_TRUE (setAttribute (kept, "user.note", "from the desk") && setAttribute (kept, "user.big", big));

        if (row.putAfter != 0)
        {
            ASSERT_TRUE (setAttribute (folder, folderDefaultName, listNaming (row.putAfter)));
        }

        if (largestBeside (folder, ownList) >= big.size() && big.size() >= roomAlone)
            GTEST_SKIP() << "the temporary folder's file system keeps a file's access list apart from its attributes";

        const auto before = holdersOf (kept);
        EXPECT_EQ (saveAt (saver, kept), std::vector<std::string>());
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (attributeOf (kept, "user.note"), "from the desk");
        EXPECT_EQ (::getxattr (kept.getFullPathName().toRawUTF8(), "user.big", nullptr, 0), (ssize_t) big.size());
        EXPECT_EQ (holdersOf (kept), before);
        EXPECT_EQ (namesIn (folder), std::set<std::string> { saver.name });
    });
}

//==============================================================================
TEST_F (SaveWithOtherOwners, ASetIdBitTheSystemTakesAwayFailsTheSave)
{
    // The system clears a file's setgid bit, without an error, when a saver that is not in the
    // file's group and may not keep the bit anyway (CAP_FSETID) sets the mode: the administrator
    // who dropped that right. A file that lost it would no longer run as its group: no save.
    struct Case
    {
        const char* name;
        std::vector<std::string> saver;     // save-elsewhere's options
        mode_t mode;
        bool saved;
    };

    const Case cases[] =
    {
        { "setgid, by the administrator",                       {},                                   02750, true },
        { "setgid, by the administrator without CAP_FSETID",    { "--without-capability", "fsetid" }, 02750, false },
        { "setuid, by the administrator without CAP_FSETID",    { "--without-capability", "fsetid" }, 04750, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder home { "surround-set-id" };
        const auto file = othersFile (home, owner2000, group3000, c.mode);
        ASSERT_TRUE (setAttribute (file, "user.note", "from the desk"));
        const auto before = holdersOf (file);
        ASSERT_EQ (before.mode, (int) c.mode);

        SaveElsewhere saver (c.saver, file, "theirs");
        const auto said = saver.readLine();

        if (said.rfind ("no capability", 0) == 0)
            GTEST_SKIP() << "save-elsewhere: " << said;

        EXPECT_EQ (said, c.saved ? "saved" : "failed");
        EXPECT_EQ (saver.finish(), c.saved ? 0 : 1);
        EXPECT_TRUE (holdsBytes (file, c.saved ? "theirs" : "old"));
        EXPECT_EQ (holdersOf (file), before);
        EXPECT_EQ (attributeOf (file, "user.note"), "from the desk");
        EXPECT_EQ (namesIn (file.getParentDirectory()), std::set<std::string> { "show.scn" });
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, ARunningTeammatesSaveKeepsATemporaryItsUserCannotOpen)
{
    // A teammate (1000, with the team's group 3000 beside their own) saves a file of another user
    // (2000) that only the group may use (0060). The save's temporary has that mode before it is
    // flushed and renamed: then its own user cannot open it, and no sweep of that user can tell
    // its lock. Held there, it runs here, in the same process namespace, while the same user
    // saves the file again: that save leaves the running one's temporary alone. Both are saved,
    // the held one last.
    const std::vector<std::string> teammate { "--user", "1000:100," + std::to_string (group3000) };

    struct Hold
    {
        const char* option;
        const char* said;
    };

    for (const auto& hold : { Hold { "flush", "writing" }, Hold { "rename", "renaming" } })
    {
        SCOPED_TRACE (std::string ("held before its ") + hold.option);
        TemporaryFolder home { "surround-teammates" };
        const auto file = othersFile (home, owner2000, group3000, 0060);
        const auto folder = file.getParentDirectory();

        auto holding = teammate;
        holding.insert (holding.end(), { "--hold", hold.option });
        SaveElsewhere held (holding, file, "held");
        ASSERT_EQ (held.readLine(), hold.said);

        auto temporaries = namesIn (folder);
        temporaries.erase ("show.scn");
        ASSERT_EQ (temporaries.size(), 1u);
        const auto itsTemporary = folder.getChildFile (*temporaries.begin());
        ASSERT_EQ (holdersOf (itsTemporary), (Holders { 1000, group3000, 0060, "" })) << "a temporary its own user can open";

        {
            SaveElsewhere meanwhile (teammate, file, "meanwhile");
            WaitBound bound ("the teammate's save", std::string ("the save held before its ") + hold.option, [&] { held.go(); });
            EXPECT_EQ (meanwhile.readLine(), "saved");
            EXPECT_EQ (meanwhile.finish(), 0);
            ASSERT_TRUE (bound.ended());
        }

        EXPECT_TRUE (holdsBytes (file, "meanwhile"));
        EXPECT_EQ (namesIn (folder), (std::set<std::string> { "show.scn", itsTemporary.getFileName().toStdString() }));

        held.go();
        EXPECT_EQ (held.readLine(), "saved");
        EXPECT_EQ (held.finish(), 0);
        EXPECT_TRUE (holdsBytes (file, "held"));
        EXPECT_EQ (namesIn (folder), std::set<std::string> { "show.scn" });
    }
}

//==============================================================================
TEST_F (SaveWithOtherOwners, AnotherUsersTemporaryTheSaverCannotOpenIsNeverTakenForAKilledSaves)
{
    // In a folder all may write, beside the file a user (1000) saves, a file named as a temporary
    // of it, of a process that does not run here and unlocked. Where it is another user's and
    // the saver may not open it, its lock cannot be told: it may be a save of that user's running
    // in another process namespace, and it stays. Only a file of the saver's own may go unopened
    // (a killed save that had given its temporary a mode that keeps its owner out).
    constexpr uid_t user = 1000;
    constexpr gid_t usersGroup = 100;

    struct Case
    {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool goes;
    };

    const Case cases[] =
    {
        { "another user's, private to them",            owner2000, group3000,  0600, false },
        { "another user's, that the others may read",   owner2000, group3000,  0644, false },
        { "another user's, that only its group may use", owner2000, group3000,  0060, false },
        { "the saver's own, that keeps its owner out",  user,      usersGroup, 0060, true },
    };

    const int ended = endedProcess();
    ASSERT_GT (ended, 0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder home { "surround-others-temporary" };
        const auto file = othersFile (home, user, usersGroup, 0644);
        const auto folder = file.getParentDirectory();
        const auto temporary = file.getSiblingFile (fileAccess::temporaryFileName (file, ended, "1f2e3d"));
        ASSERT_TRUE (temporary.replaceWithText ("partial"));
        own (temporary, c.owner, c.group);
        setMode (temporary, c.mode);

        SaveElsewhere asTheUser ({ "--user", std::to_string (user) + ":" + std::to_string (usersGroup) }, file, "theirs");
        EXPECT_EQ (asTheUser.readLine(), "saved");
        EXPECT_EQ (asTheUser.finish(), 0);

        EXPECT_TRUE (holdsBytes (file, "theirs"));
        auto expected = std::set<std::string> { "show.scn" };

        if (! c.goes)
            expected.insert (temporary.getFileName().toStdString());

        EXPECT_EQ (namesIn (folder), expected);

        if (! c.goes)
        {
            EXPECT_TRUE (holdsBytes (temporary, "partial"));
            EXPECT_EQ (holdersOf (temporary), (Holders { c.owner, c.group, (int) c.mode, "" }));
        }
    }
}

//==============================================================================
namespace
{
    /** While it lives, the system refuses every file the checked write would give a new owner,
        as where the owner's quota is full (EDQUOT), and still lets it change a file's group. */
    class OwnerRefused
    {
    public:
        OwnerRefused()
        {
            fileAccess::systemCalls().changeOwner = [] (int fd, uid_t owner, gid_t group)
            {
                if (owner != (uid_t) -1)
                {
                    errno = EDQUOT;
                    return -1;
                }

                return ::fchown (fd, owner, group);
            };
        }

        ~OwnerRefused() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        OwnerRefused (const OwnerRefused&) = delete;
        OwnerRefused& operator= (const OwnerRefused&) = delete;
    };
}

TEST_F (SaveWithOtherOwners, WhereTheOwnerIsRefusedTheAdministratorsSaveStillKeepsTheGroup)
{
    // The machine's administrator saves a user's file (4444, of the group 4545). The system may
    // refuse the file to its owner and still take its group (the owner's quota is full). The new
    // file is then the administrator's, and keeps the group: its members keep what they could do.
    // The set-group-id bit was for both together, and goes.
    struct Case
    {
        const char* name;
        mode_t mode;
        int modeAfter;
    };

    const Case cases[] =
    {
        { "the group may write",                          0664,  0664 },
        { "the group may read, the others nothing",       0640,  0640 },
        { "a program the group runs as that group",       02750, 0750 },
    };

    forEverySaverAndCase (cases, "surround-owner-refused", [&] (const Saver& saver, const Case& c, const juce::File& kept, const std::string& reference)
    {
        own (kept, groupMember, otherGroup);
        setMode (kept, c.mode);
        std::vector<std::string> titles;

        {
            const OwnerRefused refused;
            titles = saveAt (saver, kept);
        }

        EXPECT_EQ (titles, std::vector<std::string>());
        EXPECT_TRUE (holdsBytes (kept, reference));
        EXPECT_EQ (holdersOf (kept), (Holders { ::geteuid(), otherGroup, c.modeAfter, "" }));
        EXPECT_EQ (namesIn (kept.getParentDirectory()), std::set<std::string> { saver.name });
    });
}
