/*
 * Checks the keyboard-mapping file: where it lives under the application-data folder, that a save
 * writes only the mappings that differ from the defaults, and that a load keeps the defaults when
 * the file is missing or is not a key map. A small command target registers three commands with
 * one default key each. Manager wraps a command manager reset to those defaults, so every test
 * starts from the same mapping set. The fixture points the application-data folder at a temporary
 * folder before each test and clears that override afterwards, so getKeyMapFile, saveKeyMap and
 * loadKeyMap all work inside it.
 */
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"
#include "app/KeyMapFile.h"
#include "model/settings/AppDataFolder.h"
#include "model/fileaccess/FileAccess.h"

#include <gtest/gtest.h>

#include <map>


namespace
{
    /** Three commands with one default key each, as a command target registers them. */
    class Commands : public juce::ApplicationCommandTarget
    {
    public:
        // The ids run on from 0x3000, so second and third are 0x3001 and 0x3002; the save test
        // reads each commandId attribute back as hex and compares it with these values.
        enum { first = 0x3000, second, third };

        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }

        void getAllCommands (juce::Array<juce::CommandID>& ids) override
        {
            ids.addArray ({ first, second, third });
        }

        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
        {
            // Holds each command's name and default key. getCommandInfo is asked once per id and
            // fills info only for the row whose id matches, so an unknown id leaves info
            // untouched.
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
                    // One default key per command is what resetToDefaultMappings installs later;
                    // the tests count on third having exactly one key.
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
            // Registering first lets the manager ask the target for each command's info; the reset
            // then gives each command its default key.
            manager.registerAllCommandsForTarget (&commands);
            manager.getKeyMappings()->resetToDefaultMappings();
        }

        juce::KeyPressMappingSet& mappings() { return *manager.getKeyMappings(); }

        Commands commands;
        // Declared after commands, so the manager is built after the target it registers and
        // destroyed before it.
        juce::ApplicationCommandManager manager;
    };

    class KeyMapFileTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // An empty folder would make the override meaningless, so the test stops here.
            ASSERT_NE (folder, juce::File());
            AppDataFolder::overrideUserFolder (folder);
        }

        void TearDown() override
        {
            // Clears the override so that later tests use the normal folder again.
            AppDataFolder::overrideUserFolder ({});
        }

        TemporaryFolder temporary { "keys" };
        // Declared after temporary, so it is initialised once the temporary folder exists.
        const juce::File folder = temporary.get();
    };

    // By default ctrl+J belongs to no command, so finding it mapped shows that a loaded change
    // took effect; f1 is first's default key.
    const juce::KeyPress ctrlJ ('j', juce::ModifierKeys::ctrlModifier, 0);
    const juce::KeyPress f1 (juce::KeyPress::F1Key);
}

TEST_F (KeyMapFileTest, TheFileSitsBesideTheSettingsInTheProgramsFolder)
{
    // The file sits in a program subfolder of the overridden user folder and has a fixed name.
    EXPECT_EQ (getKeyMapFile(), folder.getChildFile ("Sonder-Edit").getChildFile ("SonderEdit.keys"));
}

TEST_F (KeyMapFileTest, AChangedMappingIsTheOnlyOneWrittenAndComesBackOnTheDefaults)
{
    {
        // The inner scope destroys this manager before the file is read, so only the file carries
        // the change.
        Manager before;
        // Removing index 0 drops first's only default key, F1, before ctrl+J is added.
        before.mappings().removeKeyPress (Commands::first, 0);
        before.mappings().addKeyPress (Commands::first, ctrlJ);
        // A null result stops the test, since every check below reads the file this save writes.
        ASSERT_NE (saveKeyMap (before.mappings()), nullptr);
    }

    const auto written = getKeyMapFile().loadFileAsString();
    EXPECT_TRUE (written.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << written;
    // After every CR LF pair is removed, no LF is left, so no line ends in LF alone.
    EXPECT_FALSE (written.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";

    // Only the first command's change: its new key, and its default taken away.
    auto xml = juce::parseXML (written);
    ASSERT_NE (xml, nullptr);
    // Two entries: the added ctrl+J and the removed F1, both for first. Second and third keep
    // their defaults and are not written.
    EXPECT_EQ (xml->getNumChildElements(), 2);

    for (auto* entry : xml->getChildIterator())
        EXPECT_EQ (entry->getStringAttribute ("commandId").getHexValue32(), Commands::first) << entry->toString();

    // The reload starts from the defaults, so F1 mapping to nothing shows that the removal was
    // read back, while second's ctrl+S is untouched.
    Manager after;
    const auto read = loadKeyMap (after.mappings());

    ASSERT_NE (read, nullptr);
    EXPECT_EQ (after.mappings().findCommandForKeyPress (ctrlJ), Commands::first);
    EXPECT_EQ (after.mappings().findCommandForKeyPress (f1), 0);
    EXPECT_EQ (after.mappings().findCommandForKeyPress (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0)), Commands::second);
}

TEST_F (KeyMapFileTest, AFileThatIsNotAKeyMapLeavesTheDefaults)
{
    // Each case builds one kind of unusable file: none at all, broken XML, an empty file, a root
    // with another tag, or a folder in the file's place.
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
        // The parent folder is wiped and made again for each case, so one case's file or folder
        // cannot carry over to the next.
        file.getParentDirectory().deleteRecursively();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        c.make (file);

        Manager manager;
        loadKeyMap (manager.mappings());

        EXPECT_EQ (manager.mappings().findCommandForKeyPress (f1), Commands::first) << c.what;
        EXPECT_EQ (manager.mappings().findCommandForKeyPress (juce::KeyPress ('s', juce::ModifierKeys::ctrlModifier, 0)), Commands::second) << c.what;
        // Third must still hold exactly its one default key.
        EXPECT_EQ (manager.mappings().getKeyPressesAssignedToCommand (Commands::third).size(), 1) << c.what;
    }
}

TEST_F (KeyMapFileTest, WithoutAnApplicationDataFolderNothingIsWrittenAnywhere)
{
    // The root of the file system is no application-data folder: the file has no place.
    AppDataFolder::overrideUserFolder (juce::File ("/"));
    // An empty File means the key map has no place.
    EXPECT_EQ (getKeyMapFile(), juce::File());

    Manager manager;
    manager.mappings().addKeyPress (Commands::third, ctrlJ);
    // A save with no place for the file must create nothing at the root: neither the program
    // folder nor the file.
    saveKeyMap (manager.mappings());

    EXPECT_FALSE (juce::File ("/Sonder-Edit").exists());
    EXPECT_FALSE (juce::File ("/SonderEdit.keys").exists());
}

TEST_F (KeyMapFileTest, AFolderInTheFilesPlaceIsLeftAlone)
{
    // Makes a directory at the file's own path.
    ASSERT_TRUE (getKeyMapFile().createDirectory());

    Manager manager;
    manager.mappings().addKeyPress (Commands::third, ctrlJ);
    saveKeyMap (manager.mappings());

    // The save neither deletes the folder nor puts a file in its place.
    EXPECT_TRUE (getKeyMapFile().isDirectory());
}

TEST_F (KeyMapFileTest, AKeyMapJustUnderTheReadLimitIsHeldAsTheEditorHoldsItAndWrittenBackReadable)
{
    // Mappings spelled as tightly as the reader takes them, each command given distinct keys in
    // turn, up to just under the limit; the first command's first key spelled three ways first.
    const juce::CommandID commands[] = { Commands::first, Commands::second, Commands::third };
    // The third spelling also writes the id with a leading zero; all three must load as the single
    // key ctrl+J.
    std::string text = "<KEYMAPPINGS basedOnDefaults=\"1\">\n"
                       "<MAPPING commandId=\"3000\" key=\"ctrl + J\"/>\n"
                       "<MAPPING commandId=\"3000\" key=\"CTRL+j\"/>\n"
                       "<MAPPING commandId=\"03000\" key=\"Ctrl + J\"/>\n";
    const std::string end = "</KEYMAPPINGS>\n";
    std::map<juce::CommandID, juce::Array<juce::KeyPress>> given { { Commands::first, { ctrlJ } } };
    // Counts the three mappings already in the text.
    int mappings = 3;

    // Entries cycle through the three commands. Their key codes count up from 0x10000, written as
    // "#" and hex, so the entries' keys all differ from one another.
    for (int i = 0;; ++i)
    {
        const auto command = commands[i % 3];
        const auto entry = "<MAPPING commandId=\"" + juce::String::toHexString (command).toStdString()
                         + "\" key=\"#" + juce::String::toHexString (0x10000 + i).toStdString() + "\"/>\n";

        // Stops before an entry would push the text past the file-size limit, counting the closing
        // tag, so the file ends just under that limit.
        if (text.size() + entry.size() + end.size() > fileAccess::textFileSizeLimit)
            break;

        text += entry;
        given[command].add (juce::KeyPress (0x10000 + i));
        ++mappings;
    }

    text += end;
    // Makes sure the file really holds tens of thousands of mappings, far more than any command
    // may keep.
    ASSERT_GT (mappings, 25000);
    ASSERT_TRUE (getKeyMapFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (getKeyMapFile().replaceWithData (text.data(), text.size()));

    // Dialogs that the load or save would show are captured instead, so the test can check later
    // that none appeared.
    ScriptedDialogs dialogs;
    Manager first;
    ASSERT_NE (loadKeyMap (first.mappings()), nullptr);

    // Each command keeps its default key and the first keys the file gave it, as many as the key
    // editor lets a command have; the same key spelled again counts once.
    for (const auto command : commands)
    {
        const auto held = first.mappings().getKeyPressesAssignedToCommand (command);
        // given[command] lists the file's keys in file order, so the first maxKeysPerCommand of
        // them are the ones that must be held.
        EXPECT_EQ (held.size(), 1 + maxKeysPerCommand) << command;

        for (int k = 0; k < maxKeysPerCommand; ++k)
            EXPECT_TRUE (held.contains (given[command][k])) << command << " " << given[command][k].getTextDescription();
    }

    // What is written back is read at the next start, without a word, to the same keys.
    saveKeyMap (first.mappings());
    // The written file stays within the limit, so the next start can read it.
    EXPECT_LE (getKeyMapFile().getSize(), (juce::int64) fileAccess::textFileSizeLimit);

    Manager second;
    ASSERT_NE (loadKeyMap (second.mappings()), nullptr);
    EXPECT_TRUE (dialogs.getShown().empty());
    // No sibling file with the .unreadable suffix is made beside the key file.
    EXPECT_FALSE (getKeyMapFile().getSiblingFile ("SonderEdit.keys.unreadable").exists());

    for (const auto command : commands)
        EXPECT_EQ (second.mappings().getKeyPressesAssignedToCommand (command), first.mappings().getKeyPressesAssignedToCommand (command));
}
