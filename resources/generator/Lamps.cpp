/*
 * Builds the bar lamp and the lens lamp. Each returns a Style whose lambda captures its colours
 * and draws one frame, blending from the unlit to the lit colour by the frame's level; shows is
 * passed through unchanged.
 */
#include "resources/generator/Painters.h"

namespace imagegen
{
    Style ledBar (juce::uint32 litColour, juce::uint32 unlitColour, Shows shows)
    {
        const juce::Colour lit (litColour), unlit (unlitColour);

        return { [lit, unlit] (juce::Graphics& g, const Frame& frame)
        {
            // Level 0 gives the unlit colour, 1 the lit one, and 0.5 a colour halfway between.
            const auto colour = unlit.interpolatedWith (lit, frame.level);
            auto inner = frame.area.reduced (1.0f);

            // A frame 2 pixels or less across leaves no inner area, so the bar then fills the
            // whole frame.
            if (inner.isEmpty())
                inner = frame.area;

            g.setColour (colour.darker (0.8f));
            g.fillRect (frame.area);
            g.setColour (colour);
            g.fillRect (inner);

            // The glass catches light along its top edge, more so when lit.
            g.setColour (colour.interpolatedWith (juce::Colours::white, 0.15f + 0.3f * frame.level));
            g.fillRect (inner.withHeight (1.0f));
        }, shows };
    }

    namespace
    {
        juce::Path lensOutline (LensShape shape, juce::Rectangle<float> area)
        {
            juce::Path path;

            switch (shape)
            {
                case LensShape::round:         path.addEllipse (area); break;
                case LensShape::roundedSquare: path.addRoundedRectangle (area, juce::jmin (area.getWidth(), area.getHeight()) * 0.3f); break;
                case LensShape::pill:          path.addRoundedRectangle (area, juce::jmin (area.getWidth(), area.getHeight()) * 0.5f); break;
            }

            return path;
        }
    }

    Style lamp (LampLook look, Shows shows)
    {
        return { [look] (juce::Graphics& g, const Frame& frame)
        {
            const juce::Colour lit (look.litColour), unlit (look.unlitColour);
            const auto colour = unlit.interpolatedWith (lit, frame.level);
            const auto lens = frame.area.reduced (1.0f);

            // The bezel fills the full outline and the lens, 1 pixel smaller on each side, is
            // drawn over it, leaving a dark ring.
            g.setColour (juce::Colour (0xff0a0a0a));
            g.fillPath (lensOutline (look.shape, frame.area));

            const auto centre = lens.getCentre();
            juce::ColourGradient glass (colour.interpolatedWith (juce::Colours::white, 0.1f + 0.35f * frame.level), centre,
                                        colour.darker (0.6f), { lens.getRight(), centre.y }, true);
            glass.addColour (0.55, colour);
            g.setGradientFill (glass);
            g.fillPath (lensOutline (look.shape, lens));

            // The reflection: one small bright spot in the upper half of the lens.
            const auto angle = juce::degreesToRadians (-75.0f + 25.0f * (float) juce::jlimit (0, 6, look.glint));
            // For an 8x8 frame the lens is 6x6 and the spot 1.8 pixels wide; the 1.2 floor applies
            // only to very small lenses.
            const auto spot = juce::jmax (1.2f, juce::jmin (lens.getWidth(), lens.getHeight()) * 0.3f);
            const juce::Point<float> at (centre.x + std::sin (angle) * lens.getWidth() * 0.22f,
                                         centre.y - std::cos (angle) * lens.getHeight() * 0.22f);
            g.setColour (juce::Colours::white.withAlpha (0.3f + 0.4f * frame.level));
            g.fillEllipse (juce::Rectangle<float> (spot, spot).withCentre (at));
        }, shows };
    }
}
