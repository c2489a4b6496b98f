#include "SignalTapMarker.h"

const char* const SignalTapNames[11] =
{
    "Analog", "Analog + Mute", "Input", "Input + Mute", "Pre EQ", "Pre EQ + Mute",
    "Post EQ", "Post EQ + Mute", "Pre Fader", "Pre Fader + Mute", "Post Fader"
};

namespace
{
    // By tap / 2. The first two are strip colours that would sit too close to the grid's
    // black, so they are drawn 20% towards contrast.
    const juce::uint32 tapPairColours[8] =
    {
        0xffe72d2e, 0xff35e72d, 0xfffcf300, 0xff0060ff, 0xffed27ac, 0xff2de0e7, 0xff42f2e8, 0xffa6f3f7
    };

    void drawMarker (juce::Graphics& g, float x, float y, float diameter, int tap, bool filled)
    {
        if (tap < 0 || tap > 15)
            return;

        // The software renderer sizes a shape's edge table by the whole clip area; clipped to the
        // marker, a grid full of markers costs a fraction as much.
        juce::Graphics::ScopedSaveState state (g);

        if (! g.reduceClipRegion (juce::Rectangle<float> (x, y, diameter, diameter).expanded (2.0f).getSmallestIntegerContainer()))
            return;

        g.setColour (signalTapColour (tap));

        if (filled)
            g.fillEllipse (x, y, diameter, diameter);
        else
            g.drawEllipse (x, y, diameter, diameter, 2.4f);
    }
}

juce::Colour signalTapColour (int tap)
{
    if (tap < 0 || tap > 15)
        return juce::Colours::transparentBlack;

    const juce::Colour colour (tapPairColours[tap / 2]);
    return tap < 4 ? colour.contrasting (0.2f) : colour;
}

void drawSignalTapMarker (juce::Graphics& g, float x, float y, float diameter, int tap)
{
    drawMarker (g, x, y, diameter, tap, (tap & 1) != 0);
}

void drawSignalTapRing (juce::Graphics& g, float x, float y, float diameter, int tap)
{
    drawMarker (g, x, y, diameter, tap, false);
}
