// Every kind of file the program saves, saved again over an earlier one on a file system that
// runs full: the earlier file stays byte for byte, nothing is left beside it, and the user sees
// "FILE I/O ERROR!" once (the settings, saved at exit, and the screenshots say nothing). A real
// small tmpfs in a mount namespace of the test's own thread, so the write fails where the disk
// does, not where a test says.

#include "tests/support/SaverBench.h"
#include "tests/support/SmallFileSystem.h"
#include "tests/support/TemporaryFolder.h"

#include "app/KeyMapFile.h"
#include "app/Screenshots.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/Settings.h"
#include "setup/files/SceneFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
    /** A window to take a picture of, in a colour of the round, so each picture differs. */
    class FullDiskPicture : public juce::Component
    {
    public:
        FullDiskPicture() { setSize (48, 32); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff102030u + (juce::uint32) round * 0x0a0b0cu)); }
        int round = 0;
    };

    /** The savers' bench with a 64 KB file system in a folder of the test's own. */
    class FullDiskSaves : public SaverBench
    {
    protected:
        void SetUp() override
        {
            SaverBench::SetUp();
            ASSERT_TRUE (disk.isMounted()) << "no mount namespace for a small file system: " << std::strerror (errno);
            AppDataFolder::overrideUserFolder (mountPoint);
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
            setCommandKey (juce::KeyPress ('a' + round % 26, juce::ModifierKeys::ctrlModifier, 0));
            picture.round = round;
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

        TemporaryFolder temporary { "fulldisk" };
        const juce::File mountPoint = temporary.get().getChildFile ("disk");
        SmallFileSystem disk { mountPoint, 64 };
        FullDiskPicture picture;
    };
}

//==============================================================================
TEST_F (FullDiskSaves, EveryKindOfFileSavedOverAnEarlierOneKeepsItWhole)
{
    struct Row
    {
        const char* kind;
        juce::File file;                // where it is saved
        std::function<void (const juce::File&)> save;  // the user's save, the chooser answered with the file
        size_t free;                    // what the disk has left for the second save
        bool saysSo;                    // whether a failure shows "FILE I/O ERROR!"
        bool fixedPlace;                // saved where the program keeps it, not where the chooser says
    };

    const auto chosen = [this] (std::function<void()> save)
    {
        return [this, save] (const juce::File& file)
        {
            dialogs.scriptFiles ({ file });
            save();
        };
    };

    const Row rows[] =
    {
        // The disk takes the first 8 KB of the new scene, then is full.
        { "scene",                   mountPoint.getChildFile ("show.scn"), chosen ([] { saveScene(); }),                          8192, true, false },
        { "routing scene",           mountPoint.getChildFile ("io.scn"),   chosen ([] { saveRoutingScene(); }),                   0, true, false },
        { "complete channel preset", mountPoint.getChildFile ("kick.chn"), chosen ([this] { store.saveChannelPreset (1, "t"); }), 0, true, false },
        { "gate preset",             mountPoint.getChildFile ("gate.chn"), chosen ([this] { store.saveChannelPreset (3, "t"); }), 0, true, false },
        { "effect preset",           mountPoint.getChildFile ("hall.efx"), chosen ([] { saveEffectPreset (0); }),                 0, true, false },
        { "key map",                 getKeyMapFile(),                      [this] (const juce::File&) { saveKeyMap (*manager.getKeyMappings()); }, 0, true, true },
        // Saved at exit: a failure keeps the file without a word.
        { "settings",                getSettingsFile(),                    [] (const juce::File&) { (void) saveSettings(); },  4096, false, true },
        // The pictures of the program's windows, at two scales: named after the page.
        { "screenshot",              mountPoint.getChildFile ("page@1x.png"),
          [this] (const juce::File& file) { Screenshots::saveWindows ({ &picture }, file.getParentDirectory(), file.getFileName().upToFirstOccurrenceOf ("@", false, false)); },
          0, false, false },
    };

    int round = 0;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.kind);

        // The earlier rows' files go: the small disk holds one kind at a time.
        for (const auto& file : mountPoint.findChildFiles (juce::File::findFiles, true))
            ASSERT_TRUE (file.deleteFile());

        changeState (++round);
        dialogs.script ({});
        row.save (row.file);
        const auto earlier = savedBytesOf (row.file);
        ASSERT_GT (earlier.size(), row.free);
        ASSERT_TRUE (dialogs.getShown().empty());

        ASSERT_TRUE (disk.fillLeaving (row.free));
        changeState (++round);
        dialogs.script ({});
        row.save (row.file);

        const auto now = savedBytesOf (row.file);
        EXPECT_TRUE (now == earlier) << now.size() << " bytes where " << earlier.size() << " were";
        EXPECT_EQ (titlesShown(), failureTitles (row.saysSo));
        EXPECT_EQ (leftovers(), juce::StringArray());
    }

    // A new file on the full disk: none is left, not even an empty one.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (std::string ("new ") + row.kind);
        const auto fresh = row.fixedPlace ? row.file : row.file.getSiblingFile ("new-" + row.file.getFileName());

        if (row.fixedPlace)
        {
            ASSERT_TRUE (row.file.deleteFile());
        }

        ASSERT_TRUE (disk.fillLeaving (0));
        dialogs.script ({});
        row.save (fresh);

        EXPECT_FALSE (fresh.exists());
        EXPECT_EQ (titlesShown(), failureTitles (row.saysSo));
        EXPECT_EQ (leftovers(), juce::StringArray());
    }
}
