#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FaderSection;

/** The channel area a strip or panel opens tabs in: an ancestor of view, else the owner itself
    or the first one among the owner's descendants (the main content holds it in a viewport).
    Null when there is none, e.g. a panel built without the main content. */
FaderSection* findChannelArea (juce::Component& view, juce::Component* owner);
