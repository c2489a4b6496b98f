#include "tests/support/TemporaryFolder.h"
#include "app/KeyMapFile.h"
#include "model/settings/AppDataFolder.h"

#include <gtest/gtest.h>


namespace
{
    /** Three commands with one default key each, as a command target registers them. */
    class Commands : public juce::ApplicationCommandTarget
    {
    public:
        enum { first = 0x3000, second, third };

        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }

        void getAllCommands (juce::Array<juce::CommandID>& ids) override
        {
            ids.addArray ({ first, second, third });
        }

        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
        {
            const struct { juce::CommandID id; const char* name; juce::KeyPress key; } rows[] =
            {
                { first,  "First",  juce::KeyPress (juce::KeyPress::F1Key) },
                { second, "Second", juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0) },
                { third,  "Third",  juce::KeyPress (juce::KeyPress::homeKey, juce::ModifierKeys::shiftModifier, 0) },
            };

            for (auto& row : rows)
                if (row.id == id)
                {
                    info.setInfo (row.name, {}, "Test", 0);
                    info.addDefaultKeypress (row.key.getKeyCode(), row.key.getModifiers());
                }
        }

        bool perform (const InvocationInfo&) override { return false; }
    };

    /** A command manager with the three commands at their defaults. */
    struct Manager
    {
        Manager()
        {
            manager.registerAllCommandsForTarget (&commands);
            manager.getKeyMappings()->resetToDefaultMappings();
        }

        juce::KeyPressMappingSet& mappings() { return *manager.getKeyMappings(); }

        Commands commands;
        juce::ApplicationCommandManager manager;
    };

    class KeyMapFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (folder, juce::File());
            AppDataFolder::overrideUserFolder (folder);
        }

        void TearDown() override
        {
            AppDataFolder::overrideUserFolder ({});
        }

        TemporaryFolder temporary { "keys" };
        const juce::File folder = temporary.get();
    };

    const juce::KeyPress ctrlJ ('j', juce::ModifierKeys::ctrlModifier, 0);
    const juce::KeyPress f1 (juce::KeyPress::F1Key);
}

TEST_F (KeyMapFileTest, TheFileSitsBesideTheSettingsInTheProgramsFolder)
{
    EXPECT_EQ (getKeyMapFile(), folder.getChildFile ("Sonder-Edit").getChildFile ("SonderEdit.keys"));
}

TEST_F (KeyMapFileTest, AChangedMappingIsTheOnlyOneWrittenAndComesBackOnTheDefaults)
{
    {
        Manager before;
        before.mappings().removeKeyPress (Commands::first, 0);
        before.mappings().addKeyPress (Commands::first, ctrlJ);
        ASSERT_NE (saveKeyMap (before.mappings()), nullptr);
    }

    const auto written = getKeyMapFile().loadFileAsString();
    EXPECT_TRUE (written.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << written;
    EXPECT_FALSE (written.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";

    // Only the first command's change: its new key, and its default taken away.
    auto xml = juce::parseXML (written);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 2);

    for (auto* entry : xml->getChildIterator())
        EXPECT_EQ (entry->getStringAttribute ("commandId").getHexValue32(), Commands::first) << entry->toString();

    Manager after;
    const auto read = loadKeyMap (after.mappings());

    ASSERT_NE (read, nullptr);
    EXPECT_EQ (after.mappings().findCommandForKeyPress (ctrlJ), Commands::first);
    EXPECT_EQ (after.mappings().findCommandForKeyPress (f1), 0);
    EXPECT_EQ (after.mappings().findCommandForKeyPress (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0)), Commands::second);
}

TEST_F (KeyMapFileTest, AFileThatIsNotAKeyMapLeavesTheDefaults)
{
    const struct { const char* what; std::function<void (const juce::File&)> make; } cases[] =
    {
        { "no file",        [] (const juce::File&) {} },
        { "not XML",        [] (const juce::File& f) { f.replaceWithText ("<KEYMAPPINGS basedOnDefaults=\"0\"><MAPPING"); } },
        { "empty",          [] (const juce::File& f) { f.replaceWithText (""); } },
        { "another tree",   [] (const juce::File& f) { f.replaceWithText ("<SETTINGS basedOnDefaults=\"0\"/>"); } },
        { "a folder",       [] (const juce::File& f) { f.createDirectory(); } },
    };

    for (auto& c : cases)
    {
        const auto file = getKeyMapFile();
        file.getParentDirectory().deleteRecursively();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        c.make (file);

        Manager manager;
        loadKeyMap (manager.mappings());

        EXPECT_EQ (manager.mappings().findCommandForKeyPress (f1), Commands::first) << c.what;
        EXPECT_EQ (manager.mappings().findCommandForKeyPress (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0)), Commands::second) << c.what;
        EXPECT_EQ (manager.mappings().getKeyPressesAssignedToCommand (Commands::third).size(), 1) << c.what;
    }
}

TEST_F (KeyMapFileTest, WithoutAnApplicationDataFolderNothingIsWrittenAnywhere)
{
    // The root of the file system is no application-data folder: the file has no place.
    AppDataFolder::overrideUserFolder (juce::File ("/"));
    EXPECT_EQ (getKeyMapFile(), juce::File());

    Manager manager;
    manager.mappings().addKeyPress (Commands::third, ctrlJ);
    saveKeyMap (manager.mappings());

    EXPECT_FALSE (juce::File ("/Sonder-Edit").exists());
    EXPECT_FALSE (juce::File ("/SonderEdit.keys").exists());
}

TEST_F (KeyMapFileTest, AFolderInTheFilesPlaceIsLeftAlone)
{
    ASSERT_TRUE (getKeyMapFile().createDirectory());

    Manager manager;
    manager.mappings().addKeyPress (Commands::third, ctrlJ);
    saveKeyMap (manager.mappings());

    EXPECT_TRUE (getKeyMapFile().isDirectory());
}
