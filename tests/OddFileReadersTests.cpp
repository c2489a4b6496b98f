// Every file the program reads, pointed at the odd files a careless user or a hostile one may
// give it (empty, a named pipe, a link to /dev/zero, a folder, a file whose reads fail, one over
// the size limit): each reader returns at once with its message or its defaults, never blocks on
// the file, never reads it without end, and (for a firmware image) sends nothing to the mixer.
// The firmware rows open sockets: run them in a loopback-only network namespace.

#include "tests/support/FirmwareReceiver.h"
#include "tests/support/OddFiles.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include "app/CommandLine.h"
#include "app/KeyMapFile.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/Settings.h"
#include "setup/FirmwareUpdateWindow.h"
#include "setup/FirmwareUpload.h"
#include "setup/files/PresetStore.h"
#include "setup/files/SceneFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
    using oddfiles::Kind;

    const std::string goodScene = "/ch/01/mix/fader -12\n";

    /** Makes the row's file at path and, for the unreadable row, makes reads fail while held. */
    std::unique_ptr<oddfiles::FailingReads> makeOdd (const oddfiles::Row& row, const juce::File& path, const std::string& good)
    {
        EXPECT_TRUE (oddfiles::make (row.kind, path, good)) << row.name;
        return row.kind == Kind::unreadable ? std::make_unique<oddfiles::FailingReads>() : nullptr;
    }

    std::vector<std::string> titlesOf (const ScriptedDialogs& dialogs)
    {
        std::vector<std::string> titles;

        for (const auto& s : dialogs.getShown())
            titles.push_back (s.request.title.toStdString());

        return titles;
    }

    /** The bytes of a regular file (not through a link), or nothing for anything else. */
    std::optional<std::string> regularFileBytes (const juce::File& path)
    {
        struct stat status {};

        if (::lstat (path.getFullPathName().toRawUTF8(), &status) != 0 || ! S_ISREG (status.st_mode))
            return std::nullopt;

        juce::MemoryBlock bytes;
        path.loadFileAsData (bytes);
        return std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
    }

    /** Whether something of the file's kind (not a link) is still at path. */
    bool stillThere (const juce::File& path)
    {
        struct stat status {};
        return ::lstat (path.getFullPathName().toRawUTF8(), &status) == 0;
    }
}

//==============================================================================
TEST (OddFileReadersTest, EveryLoaderRefusesWithItsBoxOrLoadsAnEmptyFileAsNothing)
{
    if (mixerTree == nullptr)
        createTrees();

    ScriptedDialogs dialogs;
    CmessageQueue queue { nullptr };
    queue.setMixerRoot (mixerTree);
    ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
    Cpreset store;
    ScopedGlobal<Cpreset> installedStore { presetStore, &store };
    TemporaryFolder folder ("oddloaders");

    const struct { const char* name; const char* extension; std::function<void()> load; } loaders[] = {
        { "scene",          "scn", [] { loadScene(); } },
        { "routing scene",  "scn", [] { loadRoutingScene(); } },
        { "channel preset", "chn", [] { loadChannelPreset(); } },
        { "effect preset",  "efx", [] { loadEffectPreset (1); } },
    };

    localTree->chan->selidx->setIndex (0);
    auto* fader = mixerTree->channels[0]->mix->fader;
    int round = 0;

    for (const auto& loader : loaders)
    {
        for (const auto& row : oddfiles::rows())
        {
            SCOPED_TRACE (std::string (loader.name) + ", " + row.name);
            fader->setIndex (0);
            queue.drain();
            dialogs.script ({});

            const auto file = folder.get().getChildFile ("odd" + juce::String (++round)).withFileExtension (loader.extension);
            const auto failing = makeOdd (row, file, goodScene);
            dialogs.scriptFiles ({ file });
            const auto bound = oddfiles::boundReadOf (file, std::string ("the ") + loader.name + " loader");
            loader.load();
            ASSERT_TRUE (oddfiles::endedInTime (bound));
            queue.drain();

            // An empty file holds nothing to apply; a folder picked is passed over; the rest
            // cannot be read.
            const bool silent = row.kind == Kind::empty || row.kind == Kind::folder;
            EXPECT_EQ (titlesOf (dialogs), silent ? std::vector<std::string>() : std::vector<std::string> { "FILE I/O ERROR!" });
            EXPECT_EQ (fader->getIndex(), 0);
        }
    }
}

//==============================================================================
TEST (OddFileReadersTest, TheCommandLinesSceneFileIsToldAsUnopenedUnlessEmpty)
{
    createTrees();
    PostedChanges posted;
    ScriptedDialogs dialogs;
    TemporaryFolder folder ("oddcmdline");
    juce::DocumentWindow window { "test", juce::Colours::black, 0, false };
    int round = 0;

    for (const auto& row : oddfiles::rows())
    {
        SCOPED_TRACE (row.name);
        dialogs.script ({});
        localTree->autoconnsync->setIndex (0);

        const auto file = folder.get().getChildFile ("odd" + juce::String (++round) + ".scn");
        const auto failing = makeOdd (row, file, goodScene);
        juce::StringArray arguments;
        arguments.add ("-f");
        arguments.add (file.getFullPathName());
        const auto bound = oddfiles::boundReadOf (file, "the command line's scene read");
        applyOtherOptions (arguments, window);
        ASSERT_TRUE (oddfiles::endedInTime (bound));
        posted.queue.drain();

        if (row.kind == Kind::empty)
        {
            // Read, with nothing in it: the start goes on as for any scene.
            EXPECT_TRUE (dialogs.getShown().empty());
            EXPECT_EQ (localTree->autoconnsync->getIndex(), 3);
            continue;
        }

        const auto shown = dialogs.getShown();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].request.title, "Can't open scene file:");
        EXPECT_EQ (shown[0].request.text, file.getFullPathName());
        EXPECT_EQ (localTree->autoconnsync->getIndex(), 0);
    }
}

//==============================================================================
namespace
{
    /** Two commands with a default key each, as a command target registers them. */
    class TwoCommands : public juce::ApplicationCommandTarget
    {
    public:
        enum { first = 0x3100, second };

        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.addArray ({ first, second }); }
        bool perform (const InvocationInfo&) override { return false; }

        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
        {
            info.setInfo (id == first ? "First" : "Second", {}, "Test", 0);
            info.addDefaultKeypress (id == first ? juce::KeyPress::F1Key : juce::KeyPress::F2Key, {});
        }
    };

    /** A key map with count mappings of the second command, as the program writes them. */
    std::string keyMapWithMappings (int count)
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<KEYMAPPINGS basedOnDefaults=\"1\">\r\n";

        for (int i = 0; i < count; ++i)
            text += "  <MAPPING commandId=\"3101\" description=\"Second\" key=\"ctrl + " + std::to_string (i % 10) + "\"/>\r\n";

        return text + "</KEYMAPPINGS>\r\n";
    }

    std::string nested (int levels)
    {
        std::string text;

        for (int i = 0; i < levels; ++i)
            text += "<a>";

        for (int i = 0; i < levels; ++i)
            text += "</a>";

        return text;
    }
}

TEST (OddFileReadersTest, AKeyMapThatCannotBeUsedKeepsTheDefaultsAndIsSetAsideOnce)
{
    TemporaryFolder folder ("oddkeys");
    AppDataFolder::overrideUserFolder (folder.get());
    ScriptedDialogs dialogs;

    struct Row { std::string name; std::function<bool (const juce::File&)> make; bool refused; bool applied; };
    std::vector<Row> rows;

    for (const auto& row : oddfiles::rows())
    {
        const auto kind = row.kind;
        const bool silent = kind == Kind::empty || kind == Kind::folder;
        rows.push_back ({ row.name, [kind] (const juce::File& f) { return oddfiles::make (kind, f, keyMapWithMappings (1)); }, ! silent, false });
    }

    const auto text = [] (std::string t) { return [t] (const juce::File& f) { return f.replaceWithData (t.data(), t.size()); }; };
    const auto twoMappings = keyMapWithMappings (2);
    rows.push_back ({ "a key map nested 100,000 deep",       text (nested (100000)),            true,  false });
    rows.push_back ({ "a key map nested 1,000,000 deep",     text (nested (1000000)),           true,  false });
    rows.push_back ({ "150,000 mappings (9 MB)",             text (keyMapWithMappings (150000)), true,  false });
    rows.push_back ({ "a key map nested 20 deep",            text ("<KEYMAPPINGS>" + nested (20) + "</KEYMAPPINGS>"), false, false });
    rows.push_back ({ "a key map of one mapping",            text (keyMapWithMappings (1)),     false, true });
    rows.push_back ({ "a key map cut between two mappings",  text (twoMappings.substr (0, twoMappings.find ("  <MAPPING", twoMappings.find ("<MAPPING") + 1))), true, false });
    rows.push_back ({ "a key map cut inside a mapping",      text (twoMappings.substr (0, twoMappings.size() / 2)), true, false });
    rows.push_back ({ "a key map behind the bytes FE FF",    text ("\xFE\xFF" + keyMapWithMappings (1)), true, false });
    rows.push_back ({ "a key map behind a UTF-8 mark",       text ("\xEF\xBB\xBF" + keyMapWithMappings (1)), false, true });
    rows.push_back ({ "plain text",                          text ("F1 = First\nctrl + 0 = Second\n"), true, false });
    rows.push_back ({ "another XML tree",                    text ("<SETTINGS basedOnDefaults=\"0\"/>"), true, false });
    rows.push_back ({ "blank lines",                         text ("\r\n  \r\n"),               false, false });

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto file = getKeyMapFile();
        file.getParentDirectory().deleteRecursively();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (row.make (file));
        const auto original = regularFileBytes (file);
        const auto failing = row.name == "a file that cannot be read" ? std::make_unique<oddfiles::FailingReads>() : nullptr;
        dialogs.script ({});

        TwoCommands commands;
        juce::ApplicationCommandManager manager;
        manager.registerAllCommandsForTarget (&commands);
        manager.getKeyMappings()->resetToDefaultMappings();
        const auto bound = oddfiles::boundReadOf (file, "the key map's read");
        loadKeyMap (*manager.getKeyMappings());
        const auto inTime = oddfiles::endedInTime (bound);
        EXPECT_TRUE (inTime);

        // One wait tells it; the folder's override goes below.
        if (! inTime)
            break;

        // The defaults stay unless a good map changed them.
        const auto& mappings = *manager.getKeyMappings();
        EXPECT_EQ (mappings.findCommandForKeyPress (juce::KeyPress (juce::KeyPress::F1Key)), (int) TwoCommands::first);
        EXPECT_EQ (mappings.findCommandForKeyPress (juce::KeyPress ('0', juce::ModifierKeys::ctrlModifier, 0)),
                   row.applied ? (int) TwoCommands::second : 0);

        const auto aside = file.getSiblingFile ("SonderEdit.keys.unreadable");

        if (row.refused)
        {
            const auto shown = dialogs.getShown();
            EXPECT_EQ (titlesOf (dialogs), std::vector<std::string> { "Key map not loaded" });

            if (shown.size() == 1)
            {
                EXPECT_EQ (shown[0].request.text, "The key map file could not be read. It was kept as \"SonderEdit.keys.unreadable\", "
                                                  "and the default key mappings are used.");
            }
            EXPECT_TRUE (stillThere (aside));
            EXPECT_FALSE (stillThere (file));
        }
        else
        {
            EXPECT_TRUE (dialogs.getShown().empty());
            EXPECT_FALSE (stillThere (aside));
        }

        // The close writes the mappings in force; what was set aside stays as the user had it.
        saveKeyMap (mappings);
        EXPECT_EQ (dialogs.getShown().size(), row.refused ? 1u : 0u);

        if (row.refused && original.has_value())
        {
            const auto kept = regularFileBytes (aside);
            EXPECT_TRUE (kept == original) << (kept.has_value() ? kept->size() : 0) << " bytes where " << original->size() << " were";
        }

    }

    AppDataFolder::overrideUserFolder ({});
}

//==============================================================================
TEST (OddFileReadersTest, TheSettingsReaderGivesTheDefaultsAndSetsAsideWhatItCannotRead)
{
    if (mixerTree == nullptr)
        createTrees();

    TemporaryFolder folder ("oddsettings");
    AppDataFolder::overrideUserFolder (folder.get());
    PostedChanges posted;
    ScriptedDialogs dialogs;

    // Three lines of the text the program writes: its first, the first input's mix line, and the
    // GUI scale among the preferences at its end.
    auto* firstLine = mixerTree->find ("config/chlink")->getFirstChild()->asParam();
    auto* fader = mixerTree->channels[0]->mix->fader;
    auto* scale = mixerTree->localPrefs->guiscale;

    // The values the files hold, and those the tree has before each load.
    ASSERT_TRUE (fader->parseText ("-12"));
    const auto saved = fader->getIndex();
    const auto before = saved / 2;
    ASSERT_TRUE (scale->parseText ("1.250"));
    const auto savedScale = scale->getIndex();
    ASSERT_TRUE (scale->parseText ("1.000"));
    const auto defaultScale = scale->getIndex();
    const auto scaleBefore = (savedScale + defaultScale) / 3;

    // The settings text the program writes, with bytes in front of it, or a zero byte put into
    // the first input's mix line.
    const auto savedText = [] (std::string front, bool zeroInMixLine = false)
    {
        return [front, zeroInMixLine] (const juce::File& f)
        {
            juce::MemoryBlock written;

            if (! saveSettings() || ! f.loadFileAsData (written))
                return false;

            auto bytes = front + std::string (static_cast<const char*> (written.getData()), written.getSize());

            if (zeroInMixLine)
            {
                const auto line = bytes.find ("\nch/01/mix ");

                if (line == std::string::npos)
                    return false;

                bytes[line + 12] = 0;
            }

            return f.replaceWithData (bytes.data(), bytes.size());
        };
    };

    const auto text = [] (std::string t) { return [t] (const juce::File& f) { return f.replaceWithData (t.data(), t.size()); }; };

    const auto randomBytes = []
    {
        juce::Random random (0x5e771265);
        std::string bytes (500000, 0);

        for (auto& b : bytes)
            b = (char) random.nextInt (256);

        return bytes;
    };

    // Which of the three lines took the file's value: "-" none (the defaults where the load
    // gives them, else the values from before), else one letter each for the first line, the
    // mix line and the scale.
    struct Row { std::string name; std::function<bool (const juce::File&)> make; bool refused; bool loaded; const char* took; };
    std::vector<Row> rows;

    for (const auto& row : oddfiles::rows())
    {
        const auto kind = row.kind;
        rows.push_back ({ row.name, [kind] (const juce::File& f) { return oddfiles::make (kind, f, "ch/01/mix ON -5.0\n"); },
                          kind != Kind::empty && kind != Kind::folder, false, "-" });
    }

    rows.push_back ({ "the settings behind a UTF-8 byte-order mark",  savedText ("\xEF\xBB\xBF"),        false, true,  "FMS" });
    rows.push_back ({ "a UTF-8 byte-order mark alone",                text ("\xEF\xBB\xBF"),             false, false, "-" });
    rows.push_back ({ "a UTF-8 byte-order mark and blank lines",      text ("\xEF\xBB\xBF\r\n \n"),      false, false, "-" });
    rows.push_back ({ "the settings behind the bytes FE FF",          savedText ("\xFE\xFF"),            true,  false, "-" });
    rows.push_back ({ "the settings behind a zero byte",              savedText (std::string (1, 0)),    false, true,  "MS" });
    rows.push_back ({ "the settings with a zero byte in a mix line",  savedText ("", true),              false, true,  "FS" });
    rows.push_back ({ "500 KB of random bytes",                       text (randomBytes()),              true,  false, "-" });
    rows.push_back ({ "lines of which none applies",                  text ("nosuch/node 1\nch/01/mix MAYBE\n# a comment\n"), true, false, "-" });
    rows.push_back ({ "one bad line among good ones",                 text ("config/chlink ON\nch/01/mix ON -12\nnosuch/node 1 2\n"
                                                                            "ch/02/mix ON -12\n-localprefs/guiscale 1.250\n"), false, true, "FMS" });

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto file = getSettingsFile();
        file.getParentDirectory().deleteRecursively();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        dialogs.script ({});
        fader->setIndex (saved);
        firstLine->setIndex (1);
        scale->setIndex (savedScale);

        ASSERT_TRUE (row.make (file));
        const auto original = regularFileBytes (file);
        fader->setIndex (before);
        firstLine->setIndex (0);
        scale->setIndex (scaleBefore);

        auto inTime = ::testing::AssertionSuccess();

        {
            const auto failing = row.name == "a file that cannot be read" ? std::make_unique<oddfiles::FailingReads>() : nullptr;
            const auto bound = oddfiles::boundReadOf (file, "the settings' read");
            EXPECT_EQ (loadSettings(), row.loaded);
            inTime = oddfiles::endedInTime (bound);
            EXPECT_TRUE (inTime);
        }

        // One wait tells it; the scale and the folder's override are set back below.
        if (! inTime)
            break;

        // What the file holds, or else what was there, or the default state (the input faders
        // at minus infinity) where the file gave nothing.
        const std::string took = row.took;
        EXPECT_EQ (firstLine->getIndex(), took.find ('F') != std::string::npos ? 1 : 0);
        EXPECT_EQ (fader->getIndex(), took.find ('M') != std::string::npos ? saved : row.loaded ? before : 0);
        EXPECT_EQ (scale->getIndex(), took.find ('S') != std::string::npos ? savedScale : scaleBefore);   // no default of its own

        // A file that loads stays as it was until the program saves its state; one that is
        // refused is kept whole under another name; one that gives nothing is replaced silently.
        const auto aside = file.getSiblingFile ("SonderEdit.init.unreadable");
        EXPECT_EQ (titlesOf (dialogs), row.refused ? std::vector<std::string> { "Settings not loaded" } : std::vector<std::string>());
        EXPECT_EQ (stillThere (aside), row.refused);

        if (original.has_value() && (row.refused || row.loaded))
        {
            const auto now = regularFileBytes (row.refused ? aside : file);
            EXPECT_TRUE (now == original) << (now.has_value() ? now->size() : 0) << " bytes where " << original->size() << " were";
        }

        posted.take();
    }

    scale->setIndex (defaultScale);
    AppDataFolder::overrideUserFolder ({});
}

//==============================================================================
namespace
{
    /** Records the upload's reports; nothing here cancels. */
    class QuietProgress : public firmware::Progress
    {
    public:
        void setProgress (double) override {}
        void setStatus (const juce::String& message) override { statuses.add (message); }
        bool shouldExit() override { return false; }
        void uploadEnded() override { ++ended; }

        juce::StringArray statuses;
        int ended = 0;
    };
}

TEST (OddFileReadersTest, AFirmwareImageThatCannotBeSentIsRefusedBeforeTheMixerHearsAnything)
{
    FirmwareReceiver receiver;
    ASSERT_TRUE (receiver.start());
    TemporaryFolder folder ("oddfirmware");

    firmware::Timing quick;
    quick.failureShowMs = 0;
    quick.rebootWaitMs = 0;
    quick.programDelayMs = 0;
    int round = 0;

    for (const auto& row : oddfiles::rows())
    {
        SCOPED_TRACE (row.name);
        const auto file = folder.get().getChildFile ("mixer_" + juce::String (++round) + ".update");
        const auto failing = makeOdd (row, file, std::string (4000, 'f'));

        // An image over the text limit is still an image: the protocol addresses 2 GB.
        if (row.kind == Kind::overLimit)
        {
            EXPECT_EQ (firmware::checkFile (file, false), firmware::FileCheck::ok);
            continue;
        }

        // The page's check: a folder does nothing, a file that cannot be sent is no valid file.
        // A file whose reads fail opens well; only reading it shows the fault.
        const auto expected = row.kind == Kind::folder ? firmware::FileCheck::folder
                            : row.kind == Kind::unreadable ? firmware::FileCheck::ok
                            : firmware::FileCheck::invalid;

        {
            const auto bound = oddfiles::boundReadOf (file, "the firmware page's check");
            EXPECT_EQ (firmware::checkFile (file, false), expected);
            ASSERT_TRUE (oddfiles::endedInTime (bound));
        }

        // The upload itself, had the file changed after the check.
        const auto sentBefore = receiver.getReceived().size();
        firmware::UdpChannel channel (receiver.getAddress());
        ASSERT_TRUE (channel.isOpen());
        QuietProgress progress;

        const auto bound = oddfiles::boundReadOf (file, "the firmware upload");
        EXPECT_EQ (firmware::upload (file, channel, progress, quick), firmware::Outcome::failed);
        ASSERT_TRUE (oddfiles::endedInTime (bound));
        EXPECT_EQ (receiver.getReceived().size(), sentBefore);
        EXPECT_EQ (progress.statuses, juce::StringArray ("Update failed, please try again!"));
        EXPECT_EQ (progress.ended, 1);
    }
}
