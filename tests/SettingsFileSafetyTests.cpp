// The settings file is the user's only copy of the editor's state: a full disk, a failing drive,
// a file that cannot be read or a save killed midway must never cost the last good file.

#include "tests/support/OddFiles.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TemporaryFolder.h"

#include "model/settings/AppDataFolder.h"
#include "model/emulation/Emulation.h"
#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/FileSystemCalls.h"
#include "model/queue/LinkState.h"
#include "model/queue/MessageQueue.h"
#include "model/mixer/MixerTree.h"
#include "model/settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    Cparam& settingsFileSafetyParam (const char* path)
    {
        auto* node = mixerTree->find (path);
        EXPECT_NE (node, nullptr) << path;
        return *node->asParam();
    }

    std::string valueAt (const char* path)
    {
        char text[128] = {};
        settingsFileSafetyParam (path).format (text, sizeof (text));
        return juce::String (text).trim().toStdString();
    }

    void setValue (const char* path, const char* text)
    {
        ASSERT_TRUE (settingsFileSafetyParam (path).parseText (text)) << path << " " << text;
    }

    std::string settingsFileSafetyBytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block.toString().toStdString();
    }

    /** Whether the file holds exactly these bytes, told briefly: the texts are long. */
    ::testing::AssertionResult holds (const juce::File& file, const std::string& expected)
    {
        const auto actual = settingsFileSafetyBytesOf (file);

        if (actual == expected)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << file.getFileName() << " holds " << actual.size()
                                             << " bytes that differ from the " << expected.size() << " expected";
    }

    /** File-system faults, as the calls under the file layer see them. */
    namespace faults
    {
        std::atomic<size_t> bytesLeftOnDisk { 0 };

        ssize_t writeUntilTheDiskIsFull (int fd, const void* data, size_t size)
        {
            if (bytesLeftOnDisk == 0)
            {
                errno = ENOSPC;
                return -1;
            }

            const auto taken = std::min (size, bytesLeftOnDisk.load());
            bytesLeftOnDisk -= taken;
            return ::write (fd, data, taken);
        }

        // What a file gains while it is read: handed out once the reading reaches its first end.
        std::string grownBytes;
        size_t grownBytesRead = 0;

        void growWhileRead (std::string bytes)
        {
            grownBytes = std::move (bytes);
            grownBytesRead = 0;
        }

        ssize_t readAGrowingFile (int fd, void* buffer, size_t size)
        {
            const auto got = ::read (fd, buffer, size);

            if (got != 0 || grownBytesRead == grownBytes.size())
                return got;

            const auto taken = std::min (size, grownBytes.size() - grownBytesRead);
            std::memcpy (buffer, grownBytes.data() + grownBytesRead, taken);
            grownBytesRead += taken;
            return (ssize_t) taken;
        }

        ssize_t failRead (int, void*, size_t)              { errno = EIO; return -1; }
        ssize_t failWrite (int, const void*, size_t)       { errno = EIO; return -1; }
        int failFsync (int)                                { errno = EIO; return -1; }
        int failRename (int, const char*, int, const char*, unsigned int) { errno = EXDEV; return -1; }
    }

    //==============================================================================
    class SettingsFileSafety : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (mixerTree == nullptr)
                createTrees();

            messageQueue = &queue;
            currentModelClass = 0;
            allocSettingsBuffer();
            useFolder (temporary.get());
        }

        void TearDown() override
        {
            fileAccess::systemCalls() = fileAccess::realSystemCalls();
            queue.drain();
            messageQueue = nullptr;
            AppDataFolder::overrideUserFolder ({});
        }

        void useFolder (const juce::File& folder)
        {
            AppDataFolder::overrideUserFolder (folder);
            settingsFile = folder.getChildFile ("Sonder-Edit/SonderEdit.init");
            aside = settingsFile.getSiblingFile ("SonderEdit.init.unreadable");
        }

        /** Saves the tree with a marker of its own; returns the bytes saved. */
        std::string saveMarked (const char* marker)
        {
            setValue ("ch/01/config/name", marker);
            EXPECT_TRUE (saveSettings());
            return settingsFileSafetyBytesOf (settingsFile);
        }

        bool load()
        {
            const bool loaded = loadSettings();
            queue.drain();
            return loaded;
        }

        /** Every file in the settings folder, hidden ones too. */
        juce::StringArray folderContents() const
        {
            juce::StringArray names;

            for (const auto& f : settingsFile.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false))
                names.add (f.getFileName());

            names.sort (false);
            return names;
        }

        CmessageQueue queue { nullptr };
        ScriptedDialogs dialogs;
        TemporaryFolder temporary { "settings-safety" };
        juce::File settingsFile, aside;
    };
}

//==============================================================================
TEST_F (SettingsFileSafety, AFullFileSystemKeepsThePreviousFileAndTheSaveFails)
{
    // A real file system that runs full in the middle of the new file.
    const auto mountPoint = temporary.get().getChildFile ("disk");
    SmallFileSystem disk (mountPoint, 64);
    ASSERT_TRUE (disk.isMounted()) << "no mount namespace for a small file system: " << std::strerror (errno);
    useFolder (mountPoint);

    const auto previous = saveMarked ("Previous");
    ASSERT_GT (previous.size(), 8192u);
    ASSERT_TRUE (disk.fillLeaving (8192));

    setValue ("ch/01/config/name", "Newer");
    EXPECT_FALSE (saveSettings());

    EXPECT_TRUE (holds (settingsFile, previous));
    EXPECT_EQ (folderContents(), juce::StringArray ("SonderEdit.init"));
}

TEST_F (SettingsFileSafety, EveryFailingStepOfASaveKeepsThePreviousFile)
{
    struct Case { const char* name; std::function<void (fileAccess::SystemCalls&)> inject; };
    const Case cases[] =
    {
        { "the disk fills after a few bytes", [] (auto& calls) { faults::bytesLeftOnDisk = 1000; calls.write = faults::writeUntilTheDiskIsFull; } },
        { "the disk is full at once",         [] (auto& calls) { faults::bytesLeftOnDisk = 0; calls.write = faults::writeUntilTheDiskIsFull; } },
        { "every write fails",                [] (auto& calls) { calls.write = faults::failWrite; } },
        { "the flush to the disk fails",      [] (auto& calls) { calls.fsync = faults::failFsync; } },
        { "the rename fails",                 [] (auto& calls) { calls.renameAt = faults::failRename; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fileAccess::systemCalls() = fileAccess::realSystemCalls();
        const auto previous = saveMarked ("Previous");

        c.inject (fileAccess::systemCalls());
        setValue ("ch/01/config/name", "Newer");
        EXPECT_FALSE (saveSettings());

        EXPECT_TRUE (holds (settingsFile, previous));
        EXPECT_EQ (folderContents(), juce::StringArray ("SonderEdit.init"));
    }
}

//==============================================================================
TEST_F (SettingsFileSafety, AFileThatCannotBeReadIsKeptAsideAndTheUserToldOnce)
{
    const auto oversized = []
    {
        std::string lines;

        while (lines.size() <= settingsFileSizeLimit)
            lines += "ch/01/mix ON -10.0\n";

        return lines;
    };

    // The settings kept elsewhere, behind a link whose text ends in "/": the system reads that
    // as a folder's name and refuses it ("Not a directory"), which is not a missing file.
    const auto elsewhere = temporary.get().getChildFile ("keep/real.init");

    // What stands at the settings' place, kept under another name: a file, a pipe or a link.
    struct Case { const char* name; std::function<void()> make; mode_t kind; };
    const Case cases[] =
    {
        { "a read error", [this] { saveMarked ("Precious"); fileAccess::systemCalls().read = faults::failRead; }, S_IFREG },
        { "a file over the size limit", [&] { ASSERT_TRUE (settingsFile.replaceWithText (oversized())); }, S_IFREG },
        { "a file that grew over the size limit while it was read", [&]
          {
              saveMarked ("Precious");
              faults::growWhileRead (oversized());
              fileAccess::systemCalls().read = faults::readAGrowingFile;
          }, S_IFREG },
        { "a named pipe", [this] { ASSERT_EQ (::mkfifo (settingsFile.getFullPathName().toRawUTF8(), 0600), 0); }, S_IFIFO },
        { "a link to the settings elsewhere, its text ending in '/'", [&]
          {
              saveMarked ("Precious");
              ASSERT_TRUE (elsewhere.getParentDirectory().createDirectory());
              ASSERT_TRUE (settingsFile.moveFileTo (elsewhere));
              ASSERT_EQ (::symlink ((elsewhere.getFullPathName() + "/").toRawUTF8(), settingsFile.getFullPathName().toRawUTF8()), 0);
          }, S_IFLNK },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fileAccess::systemCalls() = fileAccess::realSystemCalls();
        settingsFile.getParentDirectory().deleteRecursively();
        ASSERT_TRUE (settingsFile.getParentDirectory().createDirectory());
        c.make();
        const auto kept = c.kind == S_IFLNK ? elsewhere : aside;
        const auto original = c.kind == S_IFIFO ? std::string() : settingsFileSafetyBytesOf (c.kind == S_IFLNK ? elsewhere : settingsFile);
        dialogs.script ({});

        // A pipe at the path must not stop the start: the load returns with the defaults.
        setValue ("ch/01/mix/fader", "0");
        const auto bound = oddfiles::boundReadOf (settingsFile, "the settings' load");
        EXPECT_FALSE (load());
        ASSERT_TRUE (oddfiles::endedInTime (bound));
        EXPECT_EQ (valueAt ("ch/01/mix/fader"), "-oo");

        // The file is kept as it was under another name, before the defaults were saved; a link
        // is kept as a link, and what it leads to as it was.
        struct stat status {};
        ASSERT_EQ (::lstat (aside.getFullPathName().toRawUTF8(), &status), 0);
        EXPECT_EQ (status.st_mode & S_IFMT, c.kind);

        if (c.kind != S_IFIFO)
        {
            EXPECT_TRUE (holds (kept, original));
        }

        const auto shown = dialogs.getShown();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_FALSE (shown[0].asked);
        EXPECT_EQ (shown[0].request.title, "Settings not loaded");
        EXPECT_EQ (shown[0].request.text, "The settings file could not be read. It was kept as \"SonderEdit.init.unreadable\", "
                                          "and the default settings are used.");

        // The defaults took the file's place, and they read back.
        fileAccess::systemCalls() = fileAccess::realSystemCalls();
        setValue ("ch/01/mix/fader", "0");
        EXPECT_TRUE (load());
        EXPECT_EQ (valueAt ("ch/01/mix/fader"), "-oo");
        EXPECT_EQ (dialogs.getShown().size(), 1u);
    }
}

TEST_F (SettingsFileSafety, AFileOfExactlyTheSizeLimitIsRead)
{
    ASSERT_TRUE (settingsFile.getParentDirectory().createDirectory());
    std::string lines;

    while (lines.size() < settingsFileSizeLimit)
        lines += "ch/01/mix ON -10.0\n";

    lines.resize (settingsFileSizeLimit - 1);
    lines += '\n';
    ASSERT_TRUE (settingsFile.replaceWithData (lines.data(), lines.size()));

    setValue ("ch/01/mix/fader", "0");
    EXPECT_TRUE (load());
    EXPECT_EQ (valueAt ("ch/01/mix/fader"), "-10.0");
    EXPECT_FALSE (aside.exists());
    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (SettingsFileSafety, AFileThatGrowsWhileItIsReadIsReadToItsEnd)
{
    setValue ("ch/01/mix/fader", "0");
    saveMarked ("Precious");

    // Far more than the file held when it was opened, within the size limit.
    std::string lines;

    while (lines.size() < settingsFileSizeLimit / 2)
        lines += "ch/01/mix ON -10.0\n";

    faults::growWhileRead (lines);
    fileAccess::systemCalls().read = faults::readAGrowingFile;

    EXPECT_TRUE (load());
    EXPECT_EQ (faults::grownBytesRead, lines.size());
    EXPECT_EQ (valueAt ("ch/01/config/name"), "Precious");
    EXPECT_EQ (valueAt ("ch/01/mix/fader"), "-10.0");
    EXPECT_FALSE (aside.exists());
}

TEST_F (SettingsFileSafety, AnUnreadableFileThatCannotBeSetAsideIsNeverOverwritten)
{
    const auto original = saveMarked ("Precious");
    fileAccess::systemCalls().read = faults::failRead;
    fileAccess::systemCalls().renameAt = faults::failRename;

    EXPECT_FALSE (load());
    EXPECT_TRUE (holds (settingsFile, original));

    // Not at exit either, though the file system works again.
    fileAccess::systemCalls() = fileAccess::realSystemCalls();
    EXPECT_FALSE (saveSettings());
    EXPECT_TRUE (holds (settingsFile, original));
    EXPECT_EQ (folderContents(), juce::StringArray ("SonderEdit.init"));

    const auto shown = dialogs.getShown();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].request.text, "The settings file could not be read, nor set aside. The default settings are used "
                                      "and will not be saved, so the file stays as it is.");

    // Once the file reads again, saving works again.
    EXPECT_TRUE (load());
    EXPECT_TRUE (saveSettings());
}

//==============================================================================
TEST_F (SettingsFileSafety, TemporaryFilesOfKilledSavesAreRemovedAtStartAndNothingElse)
{
    // A process that has ended: its id is free (and would have to be taken again within this
    // test to be alive).
    const pid_t ended = ::fork();

    if (ended == 0)
        ::_exit (0);

    ASSERT_GT (ended, 0);
    ASSERT_EQ (::waitpid (ended, nullptr, 0), ended);

    ASSERT_TRUE (saveMarked ("Kept").size() > 0);
    const auto folder = settingsFile.getParentDirectory();
    const auto stale = fileAccess::temporaryFileName (settingsFile, (int) ended, "1f2e3d");
    const auto running = fileAccess::temporaryFileName (settingsFile, (int) ::getpid(), "4c5b6a");

    // The user's own files stay, whatever they are called, even like temporary files of a kind
    // this program never makes.
    const juce::String kept[] = { running, ".SonderEdit.init.abc.tmp", "notes.tmp", "SonderEdit_template.init",
                                  "SonderEdit_temp-before-the-gig.init", "SonderEdit_temp1a2b3c4d.init",
                                  ".SonderEdit_temp1a2b3c4d_temp5e6f.init", "SonderEdit.init.unreadable" };

    ASSERT_TRUE (folder.getChildFile (stale).replaceWithText ("partial"));

    for (const auto& name : kept)
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("partial"));

    EXPECT_TRUE (load());
    EXPECT_EQ (valueAt ("ch/01/config/name"), "Kept");

    auto expected = juce::StringArray (kept, (int) std::size (kept));
    expected.add ("SonderEdit.init");
    expected.sort (false);
    EXPECT_EQ (folderContents(), expected);
}

//==============================================================================
TEST_F (SettingsFileSafety, ALinkedPairsOwnPansSurviveASaveAndALoadWhileTheEmulationRuns)
{
    // Linking a pair pans it hard left and right; the user may pan it otherwise afterwards. The
    // file holds both strips already: mirroring the link switch while the lines go in would
    // undo the pans.
    queue.setHooks ({ {}, [] (const ChangeEntry& entry) { emulateChange (entry); }, {} });
    osc::LinkState::connected = false;

    struct Case { const char* name; std::function<bool()> load; };
    const Case cases[] =
    {
        { "the settings", [] { return loadSettings(); } },
        { "a text file",  [this] { return applyTextFile (settingsFile); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setDefaultState();
        setValue ("config/chlink/1-2", "ON");
        queue.drain();
        ASSERT_EQ (valueAt ("ch/02/mix/pan"), "+100");

        setValue ("ch/01/mix/pan", "-30");
        setValue ("ch/02/mix/pan", "+40");
        queue.drain();
        ASSERT_EQ (valueAt ("ch/01/mix/pan"), "-30");
        ASSERT_EQ (valueAt ("ch/02/mix/pan"), "+40");
        ASSERT_TRUE (saveSettings());

        setValue ("config/chlink/1-2", "OFF");
        setValue ("ch/01/mix/pan", "+0");
        setValue ("ch/02/mix/pan", "+0");
        queue.drain();

        EXPECT_TRUE (c.load());
        queue.drain();

        EXPECT_EQ (valueAt ("config/chlink/1-2"), "ON");
        EXPECT_EQ (valueAt ("ch/01/mix/pan"), "-30");
        EXPECT_EQ (valueAt ("ch/02/mix/pan"), "+40");
    }
}
