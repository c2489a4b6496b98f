#pragma once

#include <juce_graphics/juce_graphics.h>

/** The eleven signal taps an output can take its source from, in index order; an odd tap is
    the one before it with the mute applied. */
extern const char* const SignalTapNames[11];

/** The colour that marks tap t (0-15) in the routing grid, its legend and the tap chooser: one
    colour per pair of taps (red, green, yellow, blue, magenta, cyan, then two light cyans for the
    editor's own taps 12-15), the red and green lifted off the dark background. Transparent for
    any other t. */
juce::Colour signalTapColour (int tap);

/** Draws the marker of tap t with its top left at (x, y): a "+ Mute" tap (odd) as a filled
    circle of the given diameter, every other tap as a ring with a 2.4-pixel line. Taps outside
    0-15 draw nothing. */
void drawSignalTapMarker (juce::Graphics& g, float x, float y, float diameter, int tap);

/** The ring of tap t whatever its mute, as the second column of a stereo pair shows it. */
void drawSignalTapRing (juce::Graphics& g, float x, float y, float diameter, int tap);
