/*
 * Draws a curve by the style's mode: the closed area is filled first, then the open outline is
 * stroked over it.
 */
#include "CurveFill.h"

void drawCurve (juce::Graphics& g, const juce::Path& outline, const juce::Path& area, const CurveStyle& style)
{
    if (style.fillMode != CurveFill::strokeOnly)
    {
        g.setColour (style.fillColour);
        g.fillPath (area);
    }

    if (style.fillMode != CurveFill::fillOnly)
    {
        g.setColour (style.lineColour);
        // Butt ends stop the stroke at the outline's end points.
        g.strokePath (outline, juce::PathStrokeType (style.strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}
