#include "MainWindow.h"

#include "CommandKeyListener.h"
#include "CommandLine.h"
#include "CommandManager.h"
#include "KeyMapFile.h"
#include "MainContentComponent.h"
#include "ToolWindows.h"

#include "controls/WindowFocus.h"
#include "controls/WindowFunctions.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr int windowBaseWidth = 1154;
    constexpr int windowBaseHeight = 712;

    // Shorter saved states are not a window's place: the window is placed by the display rule.
    constexpr int shortestState = 11;

    Cparam& mainWindowState()
    {
        return *mixerTree->localPrefs->windows[(int) WindowKey::main]->state;
    }

    juce::Rectangle<int> combinedUserArea()
    {
        juce::Rectangle<int> area;

        for (auto& display : juce::Desktop::getInstance().getDisplays().displays)
            area = area.getUnion (display.userArea);

        return area;
    }
}

//==============================================================================
NorvoApplication::MainWindow::MainWindow (const juce::StringArray& arguments)
    : DocumentWindow ("Sonder Edit ", juce::Colour (0xff111111), DocumentWindow::allButtons, false)
{
    setResizable (true, false);
    setResizeLimits (400, 400, 10000, 10000);
    setColour (DocumentWindow::textColourId, juce::Colour (0xff42f2e8));

    const auto parentArea = getParentMonitorArea();
    const auto w = (float) parentArea.getWidth();
    const auto h = (float) parentArea.getHeight();
    setBounds ((int) (0.1f * w), (int) (0.1f * h),
               juce::jmax (900, (int) (0.5f * w)), juce::jmax (500, (int) (0.6f * h)));

    // The native window is made only once the content is built and the place restored. On the
    // desktop, the title-bar choice would make a new native window and bring it to the front,
    // which on X maps it at once: an empty window at the first size, shown until the content is
    // built, that then jumps to its place. Off the desktop the choice only sets a flag.
    setOpaque (true);
    setUsingNativeTitleBar (true);

    mainContent = std::make_unique<MainContentComponent> (this);
    setContentNonOwned (mainContent.get(), true);

    restoreWindowState();

    // The options override what the settings and the saved place gave. Those that place or size
    // the window act before it is shown, so it is shown once, where they put it.
    applyWindowPlaceOptions (arguments, *this);

    // The native window takes the restored bounds; a full screen chosen off the desktop is
    // passed on to it. It is mapped once, below.
    const bool fullScreen = isFullScreen();
    addToDesktop();

    if (fullScreen)
        setFullScreen (true);

    setVisible (true);
    toFront (true);
    setWantsKeyboardFocus (true);

    // Minimising needs the window on screen; the other options do not touch it.
    applyOtherOptions (arguments, *this);

    getCommandManager();
    keyListener = &commandKeyListener();
    addKeyListener (keyListener);

    triggerAsyncUpdate();
}

NorvoApplication::MainWindow::~MainWindow()
{
    cancelPendingUpdate();

    // No key press may reach the mappings once the window starts to go.
    if (keyListener != nullptr)
        removeKeyListener (keyListener);

    keyMapXml.reset();
    clearContentComponent();
    mainContent.reset();
}

bool NorvoApplication::MainWindow::fitsDisplays (juce::Rectangle<int> area)
{
    return area.getWidth() >= windowBaseWidth && area.getHeight() >= windowBaseHeight;
}

void NorvoApplication::MainWindow::restoreWindowState()
{
    const juce::String state (mainWindowState().getString());

    if (state.length() >= shortestState)
        restoreWindowStateFromString (state);
    else if (! fitsDisplays (combinedUserArea()))
        setFullScreen (true);
    else
        centreWithSize (getWidth(), getHeight());
}

void NorvoApplication::MainWindow::storeWindowState()
{
    mainWindowState().parseText (getWindowStateAsString().toRawUTF8());
}

void NorvoApplication::MainWindow::handleAsyncUpdate()
{
    auto* manager = getCommandManager();
    manager->registerAllCommandsForTarget (mainContent.get());

    if (auto* application = juce::JUCEApplication::getInstance())
        manager->registerAllCommandsForTarget (application);

    manager->getKeyMappings()->resetToDefaultMappings();
    manager->setFirstCommandTarget (mainContent.get());

    if (getKeyMapFile().existsAsFile())
        keyMapXml = loadKeyMap (*manager->getKeyMappings());

    reopenToolWindows (*mainContent);
}

std::unique_ptr<juce::ComponentTraverser> NorvoApplication::MainWindow::createKeyboardFocusTraverser()
{
    return WindowFocusTraverser::create();
}

void NorvoApplication::MainWindow::closeButtonPressed()
{
    // The tool windows store their places and stay marked open, so they come back next time.
    windowFunctions().closeToolWindows (false);

    if (auto* manager = commandManager.get())
        keyMapXml = saveKeyMap (*manager->getKeyMappings());

    // The command manager stays until the application's shut-down has taken down the window
    // and every call-out box: until then a key press or a key editor may still reach it.
    if (auto* application = juce::JUCEApplication::getInstance())
        application->systemRequestedQuit();
}
