#include "MainWindow.h"

#include "CommandKeyListener.h"
#include "CommandLine.h"
#include "CommandManager.h"
#include "GuiScale.h"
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

    placeWindow (arguments);

    // The native window takes the restored bounds; a full screen chosen off the desktop is
    // passed on to it. It is mapped once, below.
    const bool fullScreen = isFullScreen();
    const auto placed = getBounds();
    addToDesktop();

    // Moving onto the desktop converts the place through the display's pixels, truncating at
    // each step: at a desktop factor other than 1 the window would land a pixel or two up and to
    // the left of where it was put, and move further with every restart.
    if (fullScreen)
        setFullScreen (true);
    else
        setBounds (placed);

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

void NorvoApplication::MainWindow::placeWindow (const juce::StringArray& arguments)
{
    auto& scale = *mixerTree->localPrefs->guiscale;
    const float savedScale = scale.getDisplayValue();

    // A saved place is in the logical pixels of the scale it was saved at, which the settings
    // hold as well: the window takes that scale first, so the place means the same pixels on
    // the screen as when it was saved.
    guiScale::applyGuiScale (*mainContent, savedScale);
    const bool restored = restoreWindowState();
    bool keepOn = ! restored;

    // A scale chosen on the command line overrides the saved one. A saved place stays where it
    // is on the screen; a window that had none is placed by the display rule again at its size.
    if (applyScaleOptions (arguments) && (scale.getDisplayValue() < savedScale || scale.getDisplayValue() > savedScale))
    {
        guiScale::applyGuiScale (*mainContent, scale.getDisplayValue());
        keepOn = true;

        if (! restored && ! isFullScreen())
            placeByDisplayRule();
    }

    applyWindowPlaceOptions (arguments, *this);

    if (keepOn || hasWindowPlaceOption (arguments))
        keepOnDisplay();
}

bool NorvoApplication::MainWindow::restoreWindowState()
{
    const juce::String state (mainWindowState().getString());

    if (state.length() >= shortestState)
    {
        restoreWindowStateFromString (state);
        return true;
    }

    placeByDisplayRule();
    return false;
}

void NorvoApplication::MainWindow::placeByDisplayRule()
{
    // The displays are measured in their own pixels: the rule asks whether they hold the
    // standard window, whatever the scale.
    const auto factor = juce::Desktop::getInstance().getGlobalScaleFactor();
    const auto area = combinedUserArea().toFloat() * factor;

    if (! fitsDisplays (area.toNearestInt()))
        setFullScreen (true);
    else
        centreWithSize (getWidth(), getHeight());
}

void NorvoApplication::MainWindow::keepOnDisplay()
{
    if (isFullScreen())
        return;

    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getBounds());

    if (display == nullptr)
        return;

    const auto area = display->userArea;
    const auto within = [] (int position, int size, int start, int length)
    {
        return size > length ? start : juce::jlimit (start, start + length - size, position);
    };

    setTopLeftPosition (within (getX(), getWidth(), area.getX(), area.getWidth()),
                        within (getY(), getHeight(), area.getY(), area.getHeight()));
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
