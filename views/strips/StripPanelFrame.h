#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The frame the strip panels share: a grey rim two pixels wide around a black ground. */
inline void paintStripPanelFrame (juce::Graphics& g, const juce::Component& panel)
{
    const int w = panel.getWidth();
    const int h = panel.getHeight();
    g.fillAll (juce::Colour (0xff606060));
    g.setColour (juce::Colour (0xff000000));
    g.fillRect (2, 2, juce::jmax (0, w - 4), juce::jmax (0, h - 4));
}

/** Where a panel places its strip i: one strip width apart, two pixels in. */
constexpr int stripPanelX (int i) noexcept
{
    return 2 + 47 * i;
}
