#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Escape with none of Shift, Ctrl or Alt held: the key that closes a tool or effect window.
    Escape with a modifier is left to the key mappings and the window's content. */
bool isPlainEscape (const juce::KeyPress& key);

/** The Escape handling every tool and effect window shares: a plain Escape closes the window as
    its close button does. Returns true when it did; the window may be gone then, so the caller
    touches nothing of it afterwards. */
bool closeOnPlainEscape (juce::DocumentWindow& window, const juce::KeyPress& key);
