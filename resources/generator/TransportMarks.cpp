/*
 * Makes the transport marks. Each mark is a function that turns a box into a path, and filled
 * wraps that function in a Mark that fills the path in the given ink.
 */
#include "Painters.h"

namespace imagegen
{
    namespace
    {
        Mark filled (std::function<juce::Path (juce::Rectangle<float>)> make)
        {
            return [make] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                g.setColour (ink);
                g.fillPath (make (box));
            };
        }
    }

    // The flat side lies on one vertical edge of the box and the tip at the middle of the opposite
    // edge.
    juce::Path pointingTriangle (juce::Rectangle<float> b, bool pointsRight)
    {
        juce::Path p;

        if (pointsRight)
            p.addTriangle (b.getTopLeft(), b.getBottomLeft(), { b.getRight(), b.getCentreY() });
        else
            p.addTriangle (b.getTopRight(), b.getBottomRight(), { b.getX(), b.getCentreY() });

        return p;
    }

    Mark stopMark()   { return filled ([] (auto b) { juce::Path p; p.addRectangle (b.reduced (b.getWidth() * 0.15f)); return p; }); }
    Mark playMark()   { return filled ([] (auto b) { return pointingTriangle (b.reduced (b.getWidth() * 0.1f), true); }); }
    Mark recordMark() { return filled ([] (auto b) { juce::Path p; p.addEllipse (b.reduced (b.getWidth() * 0.12f)); return p; }); }

    Mark windMark (bool forward)
    {
        return filled ([forward] (auto b)
        {
            // A 20x20 box becomes a 16x12 area, split into two 8x12 halves that each hold a
            // triangle pointing the same way.
            auto area = b.reduced (b.getWidth() * 0.1f, b.getHeight() * 0.2f);
            auto first = area.removeFromLeft (area.getWidth() / 2);
            juce::Path p = pointingTriangle (first, forward);
            p.addPath (pointingTriangle (area, forward));
            return p;
        });
    }
}
