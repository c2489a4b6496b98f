/*
 * Builds the knob film-strip painter. Every frame draws a dark ring track, a coloured arc for the
 * frame's level, a shaded body and a pointer at the level's angle. Shows::frames makes the level
 * run from 0 in the first frame to 1 in the last.
 */
#include "resources/generator/Painters.h"

namespace imagegen
{
    Style knobStrip (KnobLook look)
    {
        return { [look] (juce::Graphics& g, const Frame& frame)
        {
            constexpr auto start = -0.75f * juce::MathConstants<float>::pi;
            constexpr auto end = 0.75f * juce::MathConstants<float>::pi;

            const auto size = juce::jmin (frame.area.getWidth(), frame.area.getHeight());
            const auto centre = frame.area.getCentre();
            const auto ringThickness = juce::jmax (1.5f, size * 0.08f);
            // Size 40 gives a thickness of 3.2 and a radius of 17.9, keeping the stroke's outer
            // edge half a pixel inside the frame.
            const auto ringRadius = size * 0.5f - ringThickness * 0.5f - 0.5f;
            // The sweep covers 270 degrees clockwise, from -0.75 pi at the lower left to 0.75 pi
            // at the lower right, so level 0.5 points straight up.
            const auto angle = start + frame.level * (end - start);

            auto arc = [&] (float from, float to, juce::Colour colour)
            {
                juce::Path path;
                path.addCentredArc (centre.x, centre.y, ringRadius, ringRadius, 0.0f, from, to, true);
                g.setColour (colour);
                g.strokePath (path, juce::PathStrokeType (ringThickness, juce::PathStrokeType::curved,
                                                          juce::PathStrokeType::butt));
            };

            arc (start, end, juce::Colour (0xff2a2a2a));

            // A bipolar arc runs from the top to the pointer, so level 0.25 gives -0.375 pi to 0
            // once jmin and jmax order the ends. Arcs shorter than 0.01 radians are skipped.
            const auto from = look.bipolar ? 0.0f : start;

            if (std::abs (angle - from) > 0.01f)
                arc (juce::jmin (from, angle), juce::jmax (from, angle), juce::Colour (look.arcColour));

            const auto bodyRadius = ringRadius - ringThickness * 1.2f;
            const auto body = juce::Rectangle<float> (bodyRadius * 2.0f, bodyRadius * 2.0f).withCentre (centre);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff626262), body.getTopLeft(),
                                                     juce::Colour (0xff181818), body.getBottomRight(), false));
            g.fillEllipse (body);
            g.setColour (juce::Colour (0xff0a0a0a));
            g.drawEllipse (body, juce::jmax (1.0f, size * 0.03f));

            // (sin, -cos) follows the arc's angle convention, pointing up at angle 0.
            const juce::Point<float> direction (std::sin (angle), -std::cos (angle));
            g.setColour (juce::Colour (look.pointerColour));
            g.drawLine ({ centre + direction * bodyRadius * 0.3f, centre + direction * bodyRadius * 0.88f },
                        juce::jmax (1.5f, size * 0.07f));
        }, Shows::frames };
    }
}
