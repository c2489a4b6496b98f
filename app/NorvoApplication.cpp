#include "NorvoApplication.h"

#include "CommandLine.h"
#include "CommandManager.h"
#include "FontScan.h"
#include "MainWindow.h"
#include "Screenshots.h"
#include "ToolWindows.h"

#include "controls/WindowFunctions.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "views/FaderSection.h"
#include "views/MainSection.h"

#include <iostream>

NorvoApplication::NorvoApplication() = default;
NorvoApplication::~NorvoApplication() = default;

const juce::String NorvoApplication::getApplicationName()     { return "Sonder-Edit"; }
const juce::String NorvoApplication::getApplicationVersion()  { return "1.8.0"; }
bool NorvoApplication::moreThanOneInstanceAllowed()           { return true; }

void NorvoApplication::initialise (const juce::String& commandLine)
{
    const auto arguments = getCommandLineParameterArray();

    // The program's entry has checked already, before any display was opened; this covers a
    // start through the framework alone.
    if (commandLine.isNotEmpty())
    {
        const auto check = checkCommandLine (arguments, std::cout);

        if (check != CommandLineCheck::start)
        {
            setApplicationReturnValue (check == CommandLineCheck::invalid ? 1 : 0);
            quit();
            return;
        }
    }

    // The framework's desktop is made before any thread of the program's own starts: making it
    // forks a helper program, and a child forked while other threads allocate can find the
    // allocator locked for good where the allocator is not fork-safe (the sanitizer builds), and
    // then stays behind spinning once the program has gone.
    juce::Desktop::getInstance();

    // A key pressed and released at once must not wait in the connection's queue.
    eventWake = std::make_unique<QueuedEventWake>();

    // The font families are read while the window is set up; the look and feel waits for them.
    fontScan::startInBackground();

    // So are the large pictures of the main view's first paint.
    auto pictures = FaderSection::picturesOfFirstPaint();
    pictures.addArray (MainSection::picturesOfFirstPaint());
    Images::decodeInBackground (pictures);

    // And the parameter trees, which the content takes once it has made its look and feel and
    // the link.
    startBuildingTrees();

    // The views open the shell's tool windows through the window functions.
    installToolWindowFunctions (true);

    mainWindow.reset();
    mainWindow = std::make_unique<MainWindow> (arguments);
    Screenshots::startIfAsked();
}

void NorvoApplication::shutdown()
{
    fontScan::finishBackground();
    Images::finishBackground();
    shutDownProgram (mainWindow);
    installToolWindowFunctions (false);
    eventWake.reset();
}

void NorvoApplication::anotherInstanceStarted (const juce::String&)
{
}

void NorvoApplication::systemRequestedQuit()
{
    quit();
}

bool NorvoApplication::backButtonPressed()
{
    return false;
}

juce::JUCEApplicationBase* createApplication()
{
    return new NorvoApplication();
}

//==============================================================================
namespace
{
    /** Ends modal states that were given up at once, instead of on the next turn of the message
        loop, which never comes at shut-down: their boxes and the panels they own are deleted. */
    struct ModalStates : juce::ModalComponentManager
    {
        static void endDismissed()
        {
            // The manager's own ending step, reached through this class as the framework allows.
            auto endStep = &ModalStates::handleAsyncUpdate;
            (getInstance()->*endStep)();
        }
    };

    void dismissCallOutBoxes()
    {
        auto& modal = *juce::ModalComponentManager::getInstance();
        juce::Array<juce::Component*> boxes;

        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (modal.getModalComponent (i)))
                boxes.add (box);

        for (auto* box : boxes)
            box->exitModalState (0);

        ModalStates::endDismissed();
    }
}

void shutDownProgram (std::unique_ptr<NorvoApplication::MainWindow>& window)
{
    if (window != nullptr)
    {
        windowFunctions().closeToolWindows (false);
        window->storeWindowState();

        // A call-out box may show a panel that reaches the command manager or a view; it goes
        // before either.
        dismissCallOutBoxes();

        // The content stops the threads, lets the queue finish a text job it was applying, and
        // only then writes the settings file.
        window.reset();
    }

    // Last: the window's key listener and every key editor are gone now.
    commandManager.reset();
}
