#pragma once

#include "controls/PresetFunctions.h"

#include <juce_core/juce_core.h>

/** The preset menu and the channel clipboard of the file layer, in the form the main section
    calls them: each panel opens in a call-out box pointing at the button that asked for it.
    The composition root installs one for the whole run. Message thread only. */
class ShellPresetFunctions : public PresetFunctions
{
public:
    ShellPresetFunctions() = default;

    void openPresetSelect (juce::Component& button, int mode, int tab) override;
    void copyChannel() override;
    void openPasteSelect (juce::Component& button, int sourceChannel) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShellPresetFunctions)
};
