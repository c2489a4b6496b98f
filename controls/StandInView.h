#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws a view whose controls are not built yet: a dark panel with a frame and the view's name,
    so the program's frame shows where each view sits and how large it is. */
inline void paintStandInView (juce::Graphics& g, const juce::Component& view, const juce::String& name)
{
    g.fillAll (juce::Colour (0xff1a1a1a));
    g.setColour (juce::Colour (0xff3e3e3e));
    g.drawRect (view.getLocalBounds(), 1);
    g.setColour (juce::Colour (0xff8a8a8a));
    g.setFont (14.0f);
    g.drawText (name, view.getLocalBounds().reduced (4), juce::Justification::centred, true);
}
