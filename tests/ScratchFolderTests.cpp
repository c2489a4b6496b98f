// The program's own folders: private and of a name no other process picks, and removed with all
// that is in them, but never anything a link inside leads to, nor a folder put in their place.

#include "tests/support/TemporaryFolder.h"

#include "model/fileaccess/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Makes any missing parent folders, nested ones included, before writing, so a path such as
    // deep/er/still.scn can be written into a fresh folder. A failed ASSERT here returns from this
    // helper only, and the calling test goes on.
    void scratchWrite (const juce::File& file, const char* text)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk()) << file.getFullPathName();
        ASSERT_TRUE (file.replaceWithText (text)) << file.getFullPathName();
    }

    void scratchLink (const juce::File& link, const juce::File& target)
    {
        // symlink takes the target first and the link's path second; the target need not exist,
        // which the dangling "nowhere" link below relies on.
        ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0)
            << link.getFullPathName();
    }

    /** Whether anything stands at the path, a link that leads nowhere included. */
    bool scratchAnythingAt (const juce::File& file)
    {
        struct stat status {};
        // lstat looks at the link itself rather than following it, so a dangling link counts as
        // present where stat or File::exists would report nothing.
        return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0;
    }
}

TEST (ScratchFolder, IsPrivateOfItsOwnNameAndGoesWithAllInIt)
{
    const TemporaryFolder parent ("scratch-folder");
    juce::File made;

    {
        // Two folders with the same prefix live in the same parent at once, so the test checks
        // that each gets a name of its own.
        const fileAccess::ScratchFolder folder (parent.get(), "scenes");
        const fileAccess::ScratchFolder other (parent.get(), "scenes");
        // The path is copied out so it can still be checked once the folder objects go out of
        // scope.
        made = folder.getFile();

        ASSERT_TRUE (made.isDirectory());
        EXPECT_EQ (made.getParentDirectory(), parent.get());
        EXPECT_TRUE (made.getFileName().startsWith ("scenes-")) << made.getFileName();
        EXPECT_NE (made, other.getFile());

        struct stat status {};
        ASSERT_EQ (::stat (made.getFullPathName().toRawUTF8(), &status), 0);
        // Masking with 07777 keeps the setuid, setgid and sticky bits as well as the permissions,
        // so the folder must be exactly owner read, write and search and nothing more.
        EXPECT_EQ (status.st_mode & 07777, 0700u);

        // Files at the top, two levels down and with a leading dot show that removal is recursive
        // and takes hidden entries too.
        scratchWrite (made.getChildFile ("show.scn"), "scene");
        scratchWrite (made.getChildFile ("deep/er/still.scn"), "scene");
        scratchWrite (made.getChildFile (".hidden"), "hidden");
    }

    EXPECT_FALSE (scratchAnythingAt (made));
    // Both folders must be gone from the parent, not just the one whose path was kept.
    EXPECT_EQ (parent.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 0);
}

TEST (ScratchFolder, ALinkInsideGoesAndWhatItLeadsToStays)
{
    const TemporaryFolder parent ("scratch-folder-links");
    const auto userFile = parent.get().getChildFile ("user/kept.scn");
    const auto userFolder = parent.get().getChildFile ("user/folder");
    scratchWrite (userFile, "the user's");
    scratchWrite (userFolder.getChildFile ("inside.scn"), "the user's too");
    juce::File made;

    {
        const fileAccess::ScratchFolder folder (parent.get(), "links");
        made = folder.getFile();
        ASSERT_TRUE (made.isDirectory());
        scratchLink (made.getChildFile ("to-file"), userFile);
        scratchLink (made.getChildFile ("to-folder"), userFolder);
        // A link back to the parent, which holds the scratch folder itself, would lead removal
        // into everything in the parent if it were followed.
        scratchLink (made.getChildFile ("to-parent"), parent.get());
        scratchLink (made.getChildFile ("nowhere"), parent.get().getChildFile ("missing"));
    }

    EXPECT_FALSE (scratchAnythingAt (made));
    EXPECT_EQ (userFile.loadFileAsString(), "the user's");
    EXPECT_EQ (userFolder.getChildFile ("inside.scn").loadFileAsString(), "the user's too");
}

// What stands at the folder's name when it goes is not the folder made (it was moved away, and a
// folder or a link put there): nothing there is touched, nor in the folder moved away.
TEST (ScratchFolder, WhatWasPutInItsPlaceStays)
{
    const TemporaryFolder parent ("scratch-folder-replaced");
    const auto userFolder = parent.get().getChildFile ("user");
    scratchWrite (userFolder.getChildFile ("kept.scn"), "the user's");

    for (const bool putLink : { false, true })
    {
        SCOPED_TRACE (putLink ? "a link put in its place" : "a folder put in its place");
        // Each pass moves its folder to its own name, so the second pass does not land on the
        // first one's moved folder.
        const auto movedAway = parent.get().getChildFile (putLink ? "moved-1" : "moved-2");
        juce::File made;

        {
            const fileAccess::ScratchFolder folder (parent.get(), "replaced");
            made = folder.getFile();
            ASSERT_TRUE (made.isDirectory());
            scratchWrite (made.getChildFile ("mine.scn"), "made here");
            // The folder is moved away while the object still holds its path, so the destructor
            // later finds something else at that name.
            ASSERT_EQ (::rename (made.getFullPathName().toRawUTF8(), movedAway.getFullPathName().toRawUTF8()), 0);

            if (putLink)
                scratchLink (made, userFolder);
            else
                scratchWrite (made.getChildFile ("theirs.scn"), "another's");
        }

        EXPECT_EQ (userFolder.getChildFile ("kept.scn").loadFileAsString(), "the user's");
        EXPECT_EQ (movedAway.getChildFile ("mine.scn").loadFileAsString(), "made here");

        if (! putLink)
        {
            EXPECT_EQ (made.getChildFile ("theirs.scn").loadFileAsString(), "another's");
        }

        // Whatever was put at the name, folder or link, must still stand after the object has
        // gone.
        EXPECT_TRUE (scratchAnythingAt (made));
    }
}

TEST (ScratchFolder, NoneMadeInAMissingFolderAndNothingRemoved)
{
    const TemporaryFolder parent ("scratch-folder-missing");
    const fileAccess::ScratchFolder folder (parent.get().getChildFile ("missing"), "scenes");

    // A missing parent yields a default File, and the parent is not created on the way.
    EXPECT_EQ (folder.getFile(), juce::File());
    EXPECT_FALSE (parent.get().getChildFile ("missing").exists());
}
