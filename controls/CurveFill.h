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

/** The colours and stroke of a response or envelope graph; owners may replace line and fill. */
struct CurveStyle
{
    juce::Colour background { 0xff000000 };
    juce::Colour secondColour { 0xff555555 };    // kept for owners, not drawn
    juce::Colour lineColour;
    juce::Colour fillColour;
    CurveFill fillMode = CurveFill::fillThenStroke;
    float strokeWidth = 1.8f;
};

/** Draws a curve by the style's fill mode: area (the closed shape) in the fill colour, outline
    in the line colour with mitered joints and butt ends. */
void drawCurve (juce::Graphics& g, const juce::Path& outline, const juce::Path& area, const CurveStyle& style);
