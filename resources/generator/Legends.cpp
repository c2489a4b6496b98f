#include "resources/generator/Painters.h"

// Legends and scales: the printed names under a row of faders and the marks beside a lamp
// meter. Both are placed by the centres of what they name, so each text stands at its control.
namespace imagegen
{
    namespace
    {
        /** The glyphs of a text, with their ink's bounds (not the font's line box), so that a text
            is centred by what is seen of it. */
        struct Ink
        {
            juce::GlyphArrangement glyphs;
            juce::Rectangle<float> bounds;
        };

        Ink inkOf (const juce::String& text, float height)
        {
            Ink ink;
            ink.glyphs.addLineOfText (captionFont (height, true), text, 0.0f, 0.0f);
            ink.bounds = ink.glyphs.getBoundingBox (0, -1, true);
            return ink;
        }

        /** Draws the text with its ink centred on centre, turned by angle (radians). */
        void drawCentred (juce::Graphics& g, const Ink& ink, juce::Point<float> centre, float angle)
        {
            g.fillPath ([&ink, centre, angle]
            {
                juce::Path path;
                ink.glyphs.createPath (path);
                path.applyTransform (juce::AffineTransform::translation (-ink.bounds.getCentre())
                                         .rotated (angle)
                                         .translated (centre));
                return path;
            }());
        }
    }

    Style verticalLabels (std::vector<juce::String> texts, float firstCentre, float pitch, juce::uint32 inkColour,
                          juce::uint32 groundColour)
    {
        return { [texts, firstCentre, pitch, ink = juce::Colour (inkColour), ground = juce::Colour (groundColour)]
                 (juce::Graphics& g, const Frame& frame)
        {
            g.setColour (ground);
            g.fillRect (frame.area);
            g.setColour (ink);

            // One height for every label, so that they read as one row: the largest at which the
            // longest text fits the frame's height and no text is wider than the pitch allows.
            const auto room = frame.area.getHeight() - 2.0f;
            float height = 10.0f;

            for (const auto& text : texts)
                height = juce::jmin (height, 10.0f * room / juce::jmax (1.0f, inkOf (text, 10.0f).bounds.getWidth()));

            for (size_t i = 0; i < texts.size(); ++i)
                drawCentred (g, inkOf (texts[i], height),
                             { frame.area.getX() + firstCentre + pitch * (float) i, frame.area.getCentreY() },
                             -juce::MathConstants<float>::halfPi);
        }, Shows::frames };
    }

    Style lampScale (LampRows rows, TickSide side, std::vector<std::vector<ScaleMark>> marksPerFrame,
                     juce::uint32 inkColour, juce::uint32 groundColour)
    {
        return { [rows, side, marksPerFrame, ink = juce::Colour (inkColour), ground = juce::Colour (groundColour)]
                 (juce::Graphics& g, const Frame& frame)
        {
            const auto area = frame.area;
            g.setColour (ground);
            g.fillRect (area);

            // Ticks on the meter's side: a short one at every lamp row, a longer one where a mark
            // is named; the names fill the rest of the width.
            const bool left = side == TickSide::left;
            auto centreOf = [&rows, &area] (int row) { return area.getY() + rows.firstCentre + rows.pitch * (float) row; };
            auto tick = [&area, left] (float y, float length)
            {
                return juce::Rectangle<float> (left ? area.getX() : area.getRight() - length, y - 0.5f, length, 1.0f);
            };

            g.setColour (ink.withAlpha (0.45f));

            for (int r = 0; r < rows.count; ++r)
                g.fillRect (tick (centreOf (r), 2.0f));

            if (frame.index >= (int) marksPerFrame.size())
                return;

            const auto& marks = marksPerFrame[(size_t) frame.index];
            const auto textBox = left ? area.withTrimmedLeft (5.0f) : area.withTrimmedRight (5.0f);
            float height = 8.0f;

            for (const auto& mark : marks)
                height = juce::jmin (height, 8.0f * (textBox.getWidth() - 1.0f)
                                                 / juce::jmax (1.0f, inkOf (mark.text, 8.0f).bounds.getWidth()));

            g.setColour (ink);

            for (const auto& mark : marks)
            {
                const auto y = centreOf (mark.row);
                g.fillRect (tick (y, 4.0f));
                drawCentred (g, inkOf (mark.text, height), { textBox.getCentreX(), y }, 0.0f);
            }
        }, Shows::frames };
    }

    Style withInset (Style base, juce::Rectangle<float> box, Style inset)
    {
        return { [base, box, inset] (juce::Graphics& g, const Frame& frame)
        {
            base.paint (g, frame);
            inset.paint (g, { box + frame.area.getPosition(), frame.index, frame.count, frame.level });
        }, base.shows };
    }
}
