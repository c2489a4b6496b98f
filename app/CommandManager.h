#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The one application command manager, with its key-mapping set; null until getCommandManager
    first runs, and again once the application has taken the program down. Message thread only. */
extern std::unique_ptr<juce::ApplicationCommandManager> commandManager;

/** Creates the command manager on first use and returns it. */
juce::ApplicationCommandManager* getCommandManager();
