// Every kind of file the user saves, saved again over an earlier one on a file system that runs
// full: the earlier file stays byte for byte, nothing is left beside it, and the user sees
// "FILE I/O ERROR!" once. A real small tmpfs in a mount namespace of the test's own thread, so
// the write fails where the disk does, not where a test says.

#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TemporaryFolder.h"

#include "app/KeyMapFile.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/services/ScopedGlobal.h"
#include "model/settings/AppDataFolder.h"
#include "setup/files/PresetStore.h"
#include "setup/files/SceneFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
    std::string fullDiskBytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return std::string (static_cast<const char*> (block.getData()), block.getSize());
    }

    /** One command whose key the test changes, so each key map saved differs from the last. */
    class FullDiskCommands : public juce::ApplicationCommandTarget
    {
    public:
        enum { only = 0x3200 };

        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.add (only); }
        bool perform (const InvocationInfo&) override { return false; }

        void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override
        {
            info.setInfo ("Only", {}, "Test", 0);
            info.addDefaultKeypress (juce::KeyPress::F1Key, {});
        }
    };

    /** The real trees, an unstarted queue, scripted dialogs, the preset store, and a 64 KB file
        system in a folder of the test's own. */
    class FullDiskSaves : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (mixerTree == nullptr)
                createTrees();

            queue.setMixerRoot (mixerTree);
            ASSERT_TRUE (disk.isMounted()) << "no mount namespace for a small file system: " << std::strerror (errno);
            AppDataFolder::overrideUserFolder (mountPoint);
            manager.registerAllCommandsForTarget (&commands);
            manager.getKeyMappings()->resetToDefaultMappings();
            localTree->chan->selidx->setIndex (0);
            queue.drain();
        }

        void TearDown() override
        {
            AppDataFolder::overrideUserFolder ({});
        }

        /** Changes what every kind of file holds, so each save writes a text of its own. */
        void changeState (int round)
        {
            auto& strip = *mixerTree->channels[0];
            strip.config->name->parseText (("Take" + std::to_string (round)).c_str());
            strip.config->insrc->setIndex (round % 16);
            strip.gate->getFirstChild()->asParam()->setIndex (round % 2);
            mixerTree->fxUnits[0]->params[0]->setIndex (round);

            auto& keys = *manager.getKeyMappings();
            keys.clearAllKeyPresses (FullDiskCommands::only);
            keys.addKeyPress (FullDiskCommands::only, juce::KeyPress ('a' + round % 26, juce::ModifierKeys::ctrlModifier, 0));
            queue.drain();
        }

        /** The hidden files in the mount: a save's temporary file left behind. */
        juce::StringArray leftovers() const
        {
            juce::StringArray names;

            for (const auto& f : mountPoint.findChildFiles (juce::File::findFiles, true, ".*"))
                names.add (f.getFileName());

            return names;
        }

        std::vector<std::string> titlesShown() const
        {
            std::vector<std::string> titles;

            for (const auto& s : dialogs.getShown())
                titles.push_back (s.request.title.toStdString());

            return titles;
        }

        TemporaryFolder temporary { "fulldisk" };
        const juce::File mountPoint = temporary.get().getChildFile ("disk");
        SmallFileSystem disk { mountPoint, 64 };
        ScriptedDialogs dialogs;
        CmessageQueue queue { nullptr };
        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        Cpreset store;
        ScopedGlobal<Cpreset> installedStore { presetStore, &store };
        FullDiskCommands commands;
        juce::ApplicationCommandManager manager;
    };
}

//==============================================================================
TEST_F (FullDiskSaves, EveryKindOfFileSavedOverAnEarlierOneKeepsItWholeAndSaysSoOnce)
{
    struct Row
    {
        const char* kind;
        juce::File file;                // where it is saved
        std::function<void()> save;     // the user's save, the chooser answered with file
        size_t free;                    // what the disk has left for the second save
    };

    const auto keyMap = getKeyMapFile();

    const Row rows[] =
    {
        // The disk takes the first 8 KB of the new scene, then is full.
        { "scene",                     mountPoint.getChildFile ("show.scn"),  [] { saveScene(); },                        8192 },
        { "routing scene",             mountPoint.getChildFile ("io.scn"),    [] { saveRoutingScene(); },                 0 },
        { "complete channel preset",   mountPoint.getChildFile ("kick.chn"),  [this] { store.saveChannelPreset (1, "t"); }, 0 },
        { "gate preset",               mountPoint.getChildFile ("gate.chn"),  [this] { store.saveChannelPreset (3, "t"); }, 0 },
        { "effect preset",             mountPoint.getChildFile ("hall.efx"),  [] { saveEffectPreset (0); },               0 },
        { "key map",                   keyMap,                                [this] { saveKeyMap (*manager.getKeyMappings()); }, 0 },
    };

    int round = 0;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.kind);
        mountPoint.getChildFile ("filler").deleteFile();

        changeState (++round);
        dialogs.script ({});
        dialogs.scriptFiles ({ row.file });
        row.save();
        const auto earlier = fullDiskBytesOf (row.file);
        ASSERT_GT (earlier.size(), row.free);
        ASSERT_TRUE (dialogs.getShown().empty());

        ASSERT_TRUE (disk.fillLeaving (row.free));
        changeState (++round);
        dialogs.script ({});
        dialogs.scriptFiles ({ row.file });
        row.save();

        const auto now = fullDiskBytesOf (row.file);
        EXPECT_TRUE (now == earlier) << now.size() << " bytes where " << earlier.size() << " were";
        EXPECT_EQ (titlesShown(), std::vector<std::string> { "FILE I/O ERROR!" });
        EXPECT_EQ (leftovers(), juce::StringArray());
    }

    // A new file on the full disk: none is left, not even an empty one.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (std::string ("new ") + row.kind);
        const auto fresh = row.file.getSiblingFile ("new-" + row.file.getFileName());
        ASSERT_TRUE (disk.fillLeaving (0));
        dialogs.script ({});
        dialogs.scriptFiles ({ fresh });

        if (row.file == keyMap)
        {
            ASSERT_TRUE (keyMap.deleteFile());
            ASSERT_TRUE (disk.fillLeaving (0));
            saveKeyMap (*manager.getKeyMappings());
            EXPECT_FALSE (keyMap.exists());
        }
        else
        {
            row.save();
            EXPECT_FALSE (fresh.exists());
        }

        EXPECT_EQ (titlesShown(), std::vector<std::string> { "FILE I/O ERROR!" });
        EXPECT_EQ (leftovers(), juce::StringArray());
    }
}
