/*
 * Declares the icon glyph drawing functions. Each takes the same three arguments: a graphics
 * context, the box to draw in and the single colour to draw with. Because they share that shape,
 * any of them can stand wherever a function of that shape is expected.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

/** Icon glyphs: clean single-colour vector drawings that fill a square box. They are Marks for
    the button and disc helpers of Painters.h. */
namespace imagegen::glyphs
{
    /* The glyph is scaled to the box's width and height, so only a square box keeps its
       proportions. */
    void plug (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void antenna (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void wireless (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void networkSocket (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void dinSocket (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void headphones (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void sliders (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void signalIn (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void signalOut (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void speaker (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void floppyDisk (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void presetList (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void lowCut (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void folder (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
    void chain (juce::Graphics&, juce::Rectangle<float> box, juce::Colour ink);
}
