/*
 * A document window with a pin on its maximise button and an optional key listener for command
 * keys; togglePin and showPin keep the on-top state and the button's lit state in step.
 */
#include "PinnedWindow.h"

#include "WindowFocus.h"
#include "model/node/Node.h"

PinnedWindow::PinnedWindow (const juce::String& title, juce::Colour background, int buttonSet)
    : DocumentWindow (title, background, buttonSet, true)
{
}

PinnedWindow::~PinnedWindow()
{
    if (commandKeys != nullptr)
        removeKeyListener (commandKeys);
}

void PinnedWindow::listenToCommandKeys (juce::KeyListener* listener)
{
    // Passing the listener already held does nothing, so it is never added twice.
    if (listener == commandKeys)
        return;

    if (commandKeys != nullptr)
        removeKeyListener (commandKeys);

    commandKeys = listener;

    if (commandKeys != nullptr)
        addKeyListener (commandKeys);
}

std::unique_ptr<juce::ComponentTraverser> PinnedWindow::createKeyboardFocusTraverser()
{
    return WindowFocusTraverser::create();
}

void PinnedWindow::togglePin (Cparam& flag)
{
    flag.toggle();
    const bool pinned = flag.getIndex() != 0;
    setAlwaysOnTop (pinned);

    // With no maximise button in the button set this is null, and only the on-top state changes.
    if (auto* button = getMaximiseButton())
        button->setToggleState (pinned, juce::dontSendNotification);
}

void PinnedWindow::showPin (const Cparam* flag)
{
    const bool pinned = flag != nullptr && flag->getIndex() != 0;

    if (pinned)
        setAlwaysOnTop (true);

    if (auto* button = getMaximiseButton())
        button->setToggleState (pinned, juce::dontSendNotification);
}
