#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** At start, on the first turn of the message loop: brings back the tool windows that were open
    at the last exit and starts the mixer discovery. The tool windows and the discovery come with
    their own work; until then this does nothing. */
void reopenToolWindows (juce::Component& owner);
