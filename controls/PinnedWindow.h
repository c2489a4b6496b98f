#pragma once

#include "HoverTooltips.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Cparam;

/** What the program's floating windows share: a document window whose maximise button is a pin,
    keeping the window on top of the others by a local flag, and that lets the application's
    command keys work while it is in front. Message thread only. */
class PinnedWindow : public juce::DocumentWindow
{
public:
    PinnedWindow (const juce::String& title, juce::Colour background, int buttonSet);
    ~PinnedWindow() override;

    /** Lets the application's command keys work while the window is in front (once). */
    void listenToCommandKeys (juce::KeyListener* listener);

    /** Focus requests inside the window end at the window, never in the first text box. */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

protected:
    /** Toggles the pin flag: the window is on top exactly while it is set, and the maximise
        button shows it. */
    void togglePin (Cparam& flag);

    /** Shows the pin flag on the maximise button (unlit for none) and puts the window on top
        when it is set; a clear flag does not take the window off the top. */
    void showPin (const Cparam* flag);

private:
    juce::KeyListener* commandKeys = nullptr;
    HoverTooltips::Watch tooltips { *this };

    JUCE_DECLARE_NON_COPYABLE (PinnedWindow)
};
