#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How the response and envelope graphs draw their curve: its outline, the area under it, or
    the area first and the outline over it. */
enum class CurveFill
{
    strokeOnly = 0,
    fillOnly = 1,
    fillThenStroke = 2
};

/** Draws a curve by the fill mode: area (the closed shape) in the fill colour, outline in the
    line colour with mitered joints and butt ends. */
void drawCurve (juce::Graphics& g, const juce::Path& outline, const juce::Path& area, CurveFill mode,
                juce::Colour lineColour, juce::Colour fillColour, float strokeWidth);
