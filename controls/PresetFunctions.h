#pragma once

namespace juce
{
    class Component;
}

/** The preset menu and the channel clipboard as the main section reaches them: they work on the
    preset store and the scene files, which sit beside the views, so the shell installs the real
    ones at start. Until then every call does nothing, so the main section works without a shell.
    Message thread only. */
class PresetFunctions
{
public:
    virtual ~PresetFunctions() = default;

    /** Shows the preset menu (mode 0 save, 1 load) for the channel area's tab 0-9 in a call-out
        box at the button. */
    virtual void openPresetSelect (juce::Component& button, int mode, int tab) = 0;

    /** Copies the selected strip into the preset store's shared text buffer. */
    virtual void copyChannel() = 0;

    /** Shows the paste panel for the strip copied last (a channel index, or -1) in a call-out box
        at the button. */
    virtual void openPasteSelect (juce::Component& button, int sourceChannel) = 0;
};

/** The preset functions in use: the shell's once installed, until then ones that do nothing. */
PresetFunctions& presetFunctions();

/** Installs the preset functions to use (not owned; null restores the silent default). */
void setPresetFunctions (PresetFunctions* newFunctions);
