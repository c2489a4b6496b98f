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

    /** A coordinate of a saved place: to a hundredth, without trailing zeros. */
    juce::String placeText (float value)
    {
        const juce::String text (value, 2);
        return text.containsChar ('.') ? text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".") : text;
    }

    /** The top left a saved state names, to the fraction it was written with, for a window that
        the framework restored from it at whole pixels to restored; nothing where it names whole
        pixels or full screen. The framework reads whole numbers and may shift the place (the
        frame of a window manager): the fractions go on top of where it put the window. */
    std::optional<juce::Point<float>> exactTopLeftOf (const juce::String& state, juce::Point<int> restored)
    {
        const auto tokens = juce::StringArray::fromTokens (state, false);

        if (tokens.size() < 4 || tokens[0].startsWithIgnoreCase ("fs"))
            return {};

        const juce::Point<float> fraction (tokens[0].getFloatValue() - (float) tokens[0].getIntValue(),
                                           tokens[1].getFloatValue() - (float) tokens[1].getIntValue());

        if (fraction.isOrigin())
            return {};

        return restored.toFloat() + fraction;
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
    // the left of where it was put, and move further with every restart. A place restored to a
    // fraction goes to the display's pixels it names, which no whole logical place may reach.
    const auto onDisplay = placeOnDisplay();

    if (fullScreen)
    {
        setFullScreen (true);
    }
    else if (auto* peer = getPeer(); peer != nullptr && onDisplay.has_value())
    {
        // The framework's first paint sends the whole logical place to the native window again
        // (once it has made its image): that paint comes here, before the window is shown, and
        // the place in the display's pixels after it.
        peer->repaint (peer->getBounds().withZeroOrigin());
        peer->performAnyPendingRepaintsNow();
        peer->setBounds (*onDisplay, false);
    }
    else
    {
        setBounds (placed);
    }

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
    const auto restoredBounds = getBounds();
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

    // A new scale, an option or the display moved the window: its place is no longer the saved one.
    if (keepOn || isFullScreen() || getBounds() != restoredBounds)
        exactTopLeft.reset();
}

bool NorvoApplication::MainWindow::restoreWindowState()
{
    const juce::String state (mainWindowState().getString());
    exactTopLeft.reset();

    if (state.length() >= shortestState)
    {
        restoreWindowStateFromString (state);
        exactTopLeft = exactTopLeftOf (state, getPosition());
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

std::optional<juce::Rectangle<int>> NorvoApplication::MainWindow::placeOnDisplay() const
{
    if (! exactTopLeft.has_value())
        return {};

    const auto factor = getDesktopScaleFactor();
    const auto size = (getBounds().toFloat() * factor).toNearestInt();
    return size.withPosition ((*exactTopLeft * factor).roundToInt());
}

void NorvoApplication::MainWindow::storeWindowState()
{
    auto state = getWindowStateAsString();

    // The framework keeps the place in whole logical pixels, which at a desktop factor above 1
    // cannot name every pixel of the display: the window the user moved to one of the others
    // would come back a pixel off. The top left is written from the display's pixels, to a
    // hundredth (whole numbers at a factor of 1, as the framework writes them). The size stays
    // whole: the framework reads whole numbers, and a width cut below the content's standard
    // width would refit the content at the next start, moving the window back.
    if (auto* peer = getPeer(); peer != nullptr && ! isFullScreen() && ! isMinimised())
    {
        auto tokens = juce::StringArray::fromTokens (state, false);
        const auto topLeft = peer->getBounds().getPosition().toFloat() / getDesktopScaleFactor();

        if (tokens.size() >= 4 && topLeft.roundToInt() == getPosition())
        {
            tokens.set (0, placeText (topLeft.getX()));
            tokens.set (1, placeText (topLeft.getY()));
            state = tokens.joinIntoString (" ");
        }
    }

    mainWindowState().parseText (state.toRawUTF8());
}

void NorvoApplication::MainWindow::handleAsyncUpdate()
{
    auto* manager = getCommandManager();
    manager->registerAllCommandsForTarget (mainContent.get());

    if (auto* application = juce::JUCEApplication::getInstance())
        manager->registerAllCommandsForTarget (application);

    manager->getKeyMappings()->resetToDefaultMappings();
    manager->setFirstCommandTarget (mainContent.get());

    // Read whatever stands at its place: one that cannot be read (a link whose text ends in "/"
    // is no file to the system, though it leads to one) is set aside and the user told now, not
    // found out at the close.
    keyMapXml = loadKeyMap (*manager->getKeyMappings());

    reopenToolWindows (*mainContent);
}

void NorvoApplication::MainWindow::paintOverChildren (juce::Graphics& g)
{
    DocumentWindow::paintOverChildren (g);
    placeGuard.afterPaint();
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
