#include "CurveFill.h"

void drawCurve (juce::Graphics& g, const juce::Path& outline, const juce::Path& area, CurveFill mode,
                juce::Colour lineColour, juce::Colour fillColour, float strokeWidth)
{
    if (mode != CurveFill::strokeOnly)
    {
        g.setColour (fillColour);
        g.fillPath (area);
    }

    if (mode != CurveFill::fillOnly)
    {
        g.setColour (lineColour);
        g.strokePath (outline, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}
