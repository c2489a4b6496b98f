/*
 * Recognises a plain Escape and closes a tool window with it through the window's close-button
 * handler.
 */
#include "ToolWindowKeys.h"

bool isPlainEscape (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    return key.getKeyCode() == juce::KeyPress::escapeKey
        && ! modifiers.isShiftDown() && ! modifiers.isCtrlDown() && ! modifiers.isAltDown();
}

bool closeOnPlainEscape (juce::DocumentWindow& window, const juce::KeyPress& key)
{
    if (! isPlainEscape (key))
        return false;

    window.closeButtonPressed();
    return true;
}
