// The main window builds the whole program, the link with its UDP connection included: run
// these tests in a loopback-only network namespace under Xvfb.

#include "tests/support/TemporaryFolder.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/XWindowEvents.h"

#include "app/CommandManager.h"
#include "app/GuiScale.h"
#include "app/KeyMapFile.h"
#include "app/MainContentComponent.h"
#include "app/MainWindow.h"
#include "link/OscCom.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/TreeText.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace
{
    using MainWindow = NorvoApplication::MainWindow;

    juce::StringArray mainWindowArgumentsOf (const std::vector<const char*>& list)
    {
        juce::StringArray arguments;

        for (auto* a : list)
            arguments.add (a);

        return arguments;
    }

    /** Runs the message loop until everything posted so far, the window's first-turn update
        included, has been handled. */
    bool finishFirstTurn()
    {
        auto reached = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });
        return pumpUntil ([reached] { return *reached; });
    }

    /** A command of the test's own, registered before the window so that the first turn resets
        it to its default key and then applies the key map to it. */
    class TestCommand : public juce::ApplicationCommandTarget
    {
    public:
        static constexpr juce::CommandID id = 0x3100;

        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.add (id); }

        void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override
        {
            info.setInfo ("Test command", {}, "Test", 0);
            info.addDefaultKeypress (juce::KeyPress::F5Key, {});
        }

        bool perform (const InvocationInfo&) override { return false; }
    };

    const juce::KeyPress f5 (juce::KeyPress::F5Key);
    const juce::KeyPress ctrlK ('k', juce::ModifierKeys::ctrlModifier, 0);

    /** The framework's alert windows that are open (modal) now. */
    std::vector<juce::AlertWindow*> openBoxes()
    {
        std::vector<juce::AlertWindow*> boxes;
        auto& modal = *juce::ModalComponentManager::getInstance();

        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
                boxes.push_back (box);

        return boxes;
    }

    /** Closes every alert window, once what was posted so far has been handled: the program asks
        for its boxes from a message of their own, which may still wait as a test ends. The next
        test then finds no box but those it opens itself. */
    void closeEveryBox()
    {
        ASSERT_TRUE (finishFirstTurn());

        // Collected first: closing a box changes the modal list being walked.
        std::vector<juce::Component::SafePointer<juce::AlertWindow>> open;

        for (auto* box : openBoxes())
            open.emplace_back (box);

        for (auto& box : open)
            if (auto* b = box.getComponent())
                b->exitModalState (0);

        ASSERT_TRUE (pumpUntil ([] { return openBoxes().empty(); })) << "a box stays open";
    }

    /** Each test has its own application-data folder, window functions and dialogs, and sees
        only the boxes it opens. */
    class MainWindowWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (folder, juce::File());
            closeEveryBox();
            AppDataFolder::overrideUserFolder (folder);
            setWindowFunctions (&windows);
        }

        void TearDown() override
        {
            shutDownProgram (window);
            closeEveryBox();
            setWindowFunctions (nullptr);
            AppDataFolder::overrideUserFolder ({});
        }

        MainWindow& open (const std::vector<const char*>& arguments = {})
        {
            window = std::make_unique<MainWindow> (mainWindowArgumentsOf (arguments));
            return *window;
        }

        /** Starts once with a saved main-window state, so the next start reads it from the file. */
        void saveWindowState (const char* state)
        {
            open();
            mixerTree->localPrefs->windows[(int) WindowKey::main]->state->parseText (state);
            EXPECT_EQ (juce::String (mixerTree->localPrefs->windows[(int) WindowKey::main]->state->getString()), juce::String (state));

            // Deleting the window (not shutting down) leaves the state as set here.
            window.reset();
            commandManager.reset();
        }

        static juce::Rectangle<int> centredAt (juce::Rectangle<int> size)
        {
            return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                       .withSizeKeepingCentre (size.getWidth(), size.getHeight());
        }

        TemporaryFolder temporary { "window" };
        const juce::File folder = temporary.get();
        RecordingWindowFunctions windows;
        ScriptedDialogs dialogs;
        std::unique_ptr<MainWindow> window;
    };

    /** The tests whose threads the race checks run as well. */
    class MainWindowConcurrentWindowTest : public MainWindowWindowTest
    {
    };
}

TEST_F (MainWindowWindowTest, AStartPlacesTheWindowByTheSavedStateWhenItIsLongEnough)
{
    const struct { const char* state; bool restored; } cases[] =
    {
        { "",            false },
        { "1 2 500 50",  false },   // 10 characters: placed by the display rule
        { "1 2 500 500", true },    // 11 characters: restored as it is
    };

    for (auto& c : cases)
    {
        saveWindowState (c.state);
        auto& w = open();

        EXPECT_FALSE (w.isFullScreen()) << c.state;

        const auto expected = c.restored ? juce::Rectangle<int> (1, 2, 500, 500) : centredAt ({ 1154, 712 });
        EXPECT_EQ (w.getBounds(), expected) << c.state;

        window.reset();
        commandManager.reset();
    }
}

TEST_F (MainWindowWindowTest, WindowOptionsActOnTheRestoredWindowInTheirOrder)
{
    saveWindowState ("fs 1 2 500 500");

    const struct { std::vector<const char*> arguments; bool fullScreen; } cases[] =
    {
        { {}, true },
        { { "-d" }, false },
        { { "-l", "-d" }, false },
        { { "-d", "-l" }, true },
    };

    for (auto& c : cases)
    {
        auto& w = open (c.arguments);
        EXPECT_EQ (w.isFullScreen(), c.fullScreen) << c.arguments.size();

        if (! c.fullScreen)
        {
            EXPECT_EQ (w.getBounds(), centredAt ({ 1154, 712 }));
        }

        window.reset();
        commandManager.reset();
    }
}

// The scale options act as the window places itself, before it is first shown, through the one
// scale step the program has: the preference, the desktop factor and the content's size in the
// display's pixels are those of the scale chosen last, or of the one in effect (the last run's
// here) where the check refused the option.
TEST_F (MainWindowWindowTest, ScaleOptionsScaleTheWindowBeforeItShows)
{
    const struct { std::vector<const char*> arguments; float scale; } cases[] =
    {
        { { "-z", "0.75" }, 0.75f },
        { { "-t" }, 1.0f },
        { { "-z", "1.5" }, 1.5f },
        { { "--size", "2" }, 2.0f },
        { { "-m" }, 1.351063847541809f },
        { { "-g" }, 1.7021276950836182f },
        { { "-z", "0.4" }, 1.7021276950836182f },   // refused by the check; the scale in effect stays
        { { "-u" }, 2.0f },
        { { "-u", "-t" }, 1.0f },
        { { "-x", "-m", "-d" }, 1.351063847541809f },
    };

    auto& desktop = juce::Desktop::getInstance();

    for (auto& c : cases)
    {
        SCOPED_TRACE (mainWindowArgumentsOf (c.arguments).joinIntoString (" "));
        auto& w = open (c.arguments);

        const auto expected = guiScale::contentSize (c.scale);
        const auto factor = desktop.getGlobalScaleFactor();
        const auto& content = w.getMainContent();
        EXPECT_NEAR (mixerTree->localPrefs->guiscale->getDisplayValue(), c.scale, 0.0002f);
        EXPECT_NEAR (factor, c.scale, 0.002f);
        EXPECT_NEAR ((float) content.getWidth() * factor, (float) expected.x, 1.5f);
        EXPECT_NEAR ((float) content.getHeight() * factor, (float) expected.y, 2.5f);

        window.reset();
        commandManager.reset();
        desktop.setGlobalScaleFactor (1.0f);
    }
}

TEST_F (MainWindowWindowTest, TheAddressOptionPointsTheLinkAtTheMixer)
{
    FakeMixer mixer;
    ASSERT_TRUE (mixer.startOnFreeAddress());
    const auto address = mixer.getAddress().toStdString();

    open ({ "-i", address.c_str(), "-x" });

    EXPECT_EQ (juce::String (mixerTree->localPrefs->ipaddr->getString()), mixer.getAddress());
    EXPECT_EQ (localTree->autoconnsync->getIndex(), 2);
    ASSERT_TRUE (oscCom->sendAddress ("/status"));
    EXPECT_TRUE (mixer.waitForCount ("/status", 1, 5000));
}

TEST_F (MainWindowWindowTest, TheCloseButtonClosesToolWindowsAndWritesOnlyTheChangedKeys)
{
    TestCommand command;

    for (int start = 0; start < 2; ++start)
    {
        getCommandManager()->registerAllCommandsForTarget (&command);
        auto& w = open();
        ASSERT_TRUE (finishFirstTurn());
        auto& mappings = *commandManager->getKeyMappings();

        if (start == 0)
        {
            // At the defaults after the first turn: change the key, then close.
            EXPECT_EQ (mappings.findCommandForKeyPress (f5), TestCommand::id);
            mappings.removeKeyPress (f5);
            mappings.addKeyPress (TestCommand::id, ctrlK);
            windows.calls.clear();

            w.closeButtonPressed();

            EXPECT_EQ (windows.calls, (std::vector<RecordingWindowFunctions::Call> { { "closeToolWindows", nullptr, -1, 0.0f, false } }));
            ASSERT_TRUE (getKeyMapFile().existsAsFile());
            ASSERT_NE (w.getKeyMapXml(), nullptr);
            EXPECT_EQ (w.getKeyMapXml()->getNumChildElements(), 2);   // the new key, the default taken away

            // The command manager outlives the close, while the window can still take keys.
            EXPECT_NE (commandManager, nullptr);
            shutDownProgram (window);
            EXPECT_EQ (commandManager, nullptr);
        }
        else
        {
            EXPECT_EQ (mappings.findCommandForKeyPress (ctrlK), TestCommand::id);
            EXPECT_EQ (mappings.findCommandForKeyPress (f5), 0);
        }
    }
}

TEST_F (MainWindowWindowTest, AKeyMapThatIsNotXmlLeavesTheDefaultKeys)
{
    ASSERT_TRUE (getKeyMapFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (getKeyMapFile().replaceWithText ("<KEYMAPPINGS basedOnDefaults=\"0\"><MAPPING commandId="));

    TestCommand command;
    getCommandManager()->registerAllCommandsForTarget (&command);
    auto& w = open();
    ASSERT_TRUE (finishFirstTurn());

    EXPECT_EQ (w.getKeyMapXml(), nullptr);
    EXPECT_EQ (commandManager->getKeyMappings()->findCommandForKeyPress (f5), TestCommand::id);
}

TEST_F (MainWindowWindowTest, AKeyMapBehindALinkEndingInASlashIsSetAsideAtStart)
{
    // The system reads a link whose text ends in "/" as a folder's name: the file it leads to
    // cannot be read through it. As for the settings, the start says so and keeps the link aside;
    // the file it leads to stays as it was.
    const auto elsewhere = folder.getChildFile ("keep").getChildFile ("real.keys");
    const juce::String kept ("<KEYMAPPINGS basedOnDefaults=\"1\"/>");
    ASSERT_TRUE (elsewhere.getParentDirectory().createDirectory() && elsewhere.replaceWithText (kept));
    ASSERT_TRUE (getKeyMapFile().getParentDirectory().createDirectory());
    ASSERT_EQ (::symlink ((elsewhere.getFullPathName() + "/").toRawUTF8(), getKeyMapFile().getFullPathName().toRawUTF8()), 0);

    open();
    ASSERT_TRUE (finishFirstTurn());

    // The program's own boxes tell it, as the framework's alert windows.
    juce::AlertWindow* box = nullptr;
    const auto boxShown = pumpUntil ([&box]
    {
        const auto boxes = openBoxes();
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
    });

    ASSERT_TRUE (boxShown) << "no box at start";
    EXPECT_EQ (box->getName(), "Key map not loaded");
    box->exitModalState (0);

    EXPECT_TRUE (getKeyMapFile().getSiblingFile ("SonderEdit.keys.unreadable").isSymbolicLink());
    EXPECT_EQ (elsewhere.loadFileAsString(), kept);
}

TEST_F (MainWindowConcurrentWindowTest, TheShutDownFinishesATextStoresThePlaceSavesAndGoesInOrder)
{
    open();
    ASSERT_TRUE (finishFirstTurn());

    // A call-out box showing a key editor, which reaches the command manager until it goes.
    auto editor = std::make_unique<juce::KeyMappingEditorComponent> (*commandManager->getKeyMappings(), true);
    editor->setSize (300, 200);
    juce::CallOutBox::launchAsynchronously (std::move (editor), { 100, 100, 10, 10 }, nullptr);
    ASSERT_TRUE (pumpUntil ([]
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<juce::CallOutBox*> (desktop.getComponent (i)) != nullptr)
                return true;

        return false;
    })) << "the call-out box never showed";

    // A long text the queue applies a line at a time, still running at the quit.
    juce::String text;

    for (int i = 0; i < 3000; ++i)
        text << "/ch/01/config \"n" << i << "\"\n";

    text << "/ch/02/config \"Last\"\n";
    const auto bytes = text.toStdString();
    postTextJob (mixerTree, bytes.c_str(), (int32_t) bytes.size());

    window->setBounds (30, 40, 700, 600);
    const auto place = window->getWindowStateAsString();

    shutDownProgram (window);

    EXPECT_EQ (commandManager, nullptr);

    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        EXPECT_EQ (dynamic_cast<juce::CallOutBox*> (juce::Desktop::getInstance().getComponent (i)), nullptr);

    const auto saved = getSettingsFile().loadFileAsString();
    EXPECT_TRUE (saved.contains ("ch/02/config \"Last\"")) << "the whole text is applied before the save";
    EXPECT_TRUE (saved.contains ("\"" + place + "\"")) << place;
}

namespace
{
    /** Runs on a display of 1024 x 600 (see tests/CMakeLists.txt). */
    class SmallDisplayWindowTest : public MainWindowWindowTest
    {
    };
}

TEST_F (SmallDisplayWindowTest, AFirstStartOnADisplaySmallerThanTheWindowOpensFullScreen)
{
    ASSERT_FALSE (MainWindow::fitsDisplays (juce::Desktop::getInstance().getDisplays().getTotalBounds (true)));

    auto& w = open();

    EXPECT_TRUE (w.isFullScreen());
}

// What the X server shows at a start: the main window is mapped once, already at the place and
// size it keeps, with its content built. No window shows first at the size the window is
// created with and then jumps.
TEST_F (MainWindowWindowTest, TheWindowIsMappedOnceAtItsFinalPlaceAndSize)
{
    const juce::Rectangle<int> centred = centredAt ({ 1154, 712 });
    const juce::Rectangle<int> saved (40, 30, 900, 650);

    const struct { const char* what; const char* state; std::vector<const char*> arguments; std::optional<juce::Rectangle<int>> place; } cases[] =
    {
        { "a first start", "", {}, centred },
        { "a saved place", "40 30 900 650", {}, saved },
        { "the default option over a saved place", "40 30 900 650", { "-d" }, centred },
        { "full screen, then the default option", "40 30 900 650", { "-l", "-d" }, centred },
        { "full screen", "40 30 900 650", { "-l" }, std::nullopt },
    };

    using Event = XWindowEvents::Event;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        saveWindowState (c.state);

        XWindowEvents watch;
        ASSERT_TRUE (watch.isWatching());

        auto& w = open (c.arguments);
        ASSERT_TRUE (finishFirstTurn());
        ASSERT_NE (w.getPeer(), nullptr);
        const auto handle = (unsigned long) (juce::pointer_sized_uint) w.getPeer()->getNativeHandle();
        const auto final = w.getPeer()->getBounds();

        std::vector<Event> events;
        ASSERT_TRUE (pumpUntil ([&]
        {
            for (const auto& e : watch.take())
                events.push_back (e);

            return std::any_of (events.begin(), events.end(), [&] (const Event& e) { return e.kind == Event::mapped && e.window == handle; });
        }));

        // The window's geometry when it was mapped, and what the server did after.
        juce::Rectangle<int> atMap;
        int maps = 0;
        int resizesAfterMap = 0;

        // Tests running beside this one share the display: only this window's events count.
        for (const auto& e : events)
        {
            if (e.window != handle)
                continue;

            if (e.kind == Event::mapped)
                ++maps;
            else if ((e.kind == Event::created || e.kind == Event::configured) && maps == 0)
                atMap = { e.x, e.y, e.width, e.height };
            else if (e.kind == Event::configured && (e.width != atMap.getWidth() || e.height != atMap.getHeight()))
                ++resizesAfterMap;
        }

        EXPECT_EQ (maps, 1) << "the main window is mapped once";
        EXPECT_EQ (atMap, final);
        EXPECT_EQ (resizesAfterMap, 0);

        if (c.place.has_value())
        {
            EXPECT_EQ (final, *c.place);
        }

        window.reset();
        commandManager.reset();
    }
}

TEST_F (MainWindowWindowTest, TheOpenWindowHoldsNoFrameworkTextEditor)
{
    // Each one would poll the pointer ten times a second for as long as the window is open.
    open();
    std::function<int (juce::Component&)> editorsIn = [&editorsIn] (juce::Component& c)
    {
        int count = dynamic_cast<juce::TextEditor*> (&c) != nullptr ? 1 : 0;

        for (auto* child : c.getChildren())
            count += editorsIn (*child);

        return count;
    };

    EXPECT_EQ (editorsIn (*window), 0);
}
