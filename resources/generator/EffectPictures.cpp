/*
 * Builds the Style painters for the effect pictures. Each painter is a lambda that draws one Frame
 * into frame.area, picked by frame.index (type, digit, text row or mode) or, for the meter, by
 * frame.level, and each declares Shows::frames. The vectors passed in are copied into the lambdas,
 * while their char pointers still point at the caller's texts. The shared helpers fit text in the
 * caption face, map a group to a family colour and hold the digit segments. The glyphs namespace
 * holds two marks sized from the box they are given.
 */
#include "resources/generator/Painters.h"

#include "model/effects/EffectTable.h"

// The kinds of picture only the effects use: the type tiles, readout digits, text sprites, VU
// needles and the editor backgrounds.
namespace imagegen
{
    namespace
    {
        /** A text drawn in the caption face at the height given, shrunk to fit the box's width. */
        void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> box, float height,
                       bool bold, juce::Colour ink, juce::Justification justification = juce::Justification::centred)
        {
            g.setColour (ink);
            g.setFont (captionFont (height, bold));
            // One line with a minimum horizontal scale of 0.6: a text too wide is squeezed to as
            // little as 60% of its width, and past that it is cut short.
            g.drawFittedText (text, box.toNearestInt(), justification, 1, 0.6f);
        }

        /** Family colours of the tiles, by the group number of the type (1-12). */
        juce::Colour familyColour (int group)
        {
            static const juce::uint32 colours[] = { 0xff42f2e8, 0xff5aa9ff, 0xff8c7bff, 0xffcda4ff, 0xffff8ad8,
                                                    0xffff5252, 0xffff9800, 0xffffc107, 0xffc6e94a, 0xff35e72d,
                                                    0xff26c6a0, 0xff9e9e9e };
            // Groups outside 1-12 are clamped, so group 0 takes the first colour and 13 or more
            // take the last.
            return juce::Colour (colours[juce::jlimit (1, 12, group) - 1]);
        }

        // Segments a-g of the digits 0-9 (bit 0 = a, the top bar, clockwise, g the middle bar).
        constexpr int segmentsOfDigit[10] = { 0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f };
    }

    Style effectTiles()
    {
        return { [] (juce::Graphics& g, const Frame& frame)
        {
            // The frame index is the effect type, clamped to 0-60 before it indexes both type
            // tables; frames past 60 repeat type 60.
            const auto type = juce::jlimit (0, 60, frame.index);
            const auto area = frame.area;
            const auto colour = familyColour (EffectTypeTable[type].group);

            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2c30), area.getTopLeft(),
                                                     juce::Colour (0xff141517), area.getBottomLeft(), false));
            g.fillRect (area.reduced (1.0f));
            g.setColour (palette::darkEdge);
            g.drawRect (area.reduced (0.5f), 1.0f);

            // The family stripe at the left, the code as a small badge and the display name.
            g.setColour (colour);
            // The stripe is 5 pixels wide, 3 in from the left and 4 in from the top and bottom.
            g.fillRect (area.getX() + 3.0f, area.getY() + 4.0f, 5.0f, area.getHeight() - 8.0f);

            // The tile uses fixed pixel offsets from the frame's corner rather than fractions of
            // its size: the badge spans x 14 to 72, and the name band runs from y 28 to 58.
            const auto badge = juce::Rectangle<float> (area.getX() + 14.0f, area.getY() + 8.0f, 58.0f, 16.0f);
            g.setColour (colour.withAlpha (0.25f));
            g.fillRoundedRectangle (badge, 3.0f);
            drawText (g, EffectTypeTable[type].shortName, badge, 12.0f, true, colour);

            drawText (g, EffectTypeNames[type], { area.getX() + 14.0f, area.getY() + 28.0f, area.getWidth() - 22.0f, 30.0f },
                      17.0f, true, palette::lightText, juce::Justification::centredLeft);

            // Two rows of small screws, as on a rack unit.
            g.setColour (juce::Colour (0xff55585e));
            // Both screws sit 14 pixels in from the right edge, one 8 pixels below the top and one
            // 12 above the bottom.
            for (const auto y : { 8.0f, area.getHeight() - 12.0f })
                g.fillEllipse (area.getRight() - 14.0f, area.getY() + y, 5.0f, 5.0f);
        }, Shows::frames };
    }

    Style sevenSegment (juce::uint32 litColour)
    {
        return { [lit = juce::Colour (litColour)] (juce::Graphics& g, const Frame& frame)
        {
            const auto area = frame.area;
            g.setColour (juce::Colour (0xff0b0c0b));
            g.fillRect (area);

            // Frames 0-9 the digits, 10 the blank (all segments unlit), 11 the minus sign.
            const int segments = frame.index < 10 ? segmentsOfDigit[frame.index] : frame.index == 11 ? 0x40 : 0;
            const auto w = area.getWidth(), h = area.getHeight();
            // Bar thickness is 16% of the width, at least 1.5 pixels; e.g. a 20-pixel-wide digit
            // gets 3.2.
            const auto t = juce::jmax (1.5f, w * 0.16f);
            // The bars span 18% to 82% across and 10% to 90% down, meeting at the middle row.
            const auto left = area.getX() + w * 0.18f, right = area.getX() + w * 0.82f;
            const auto top = area.getY() + h * 0.1f, middle = area.getY() + h * 0.5f, bottom = area.getY() + h * 0.9f;

            // Listed in segment order a to g, so bit s of segments decides bars[s]: a at the top,
            // b and c on the right, d at the bottom, e and f on the left, g in the middle.
            const juce::Line<float> bars[7] = { { left, top, right, top }, { right, top, right, middle },
                                                { right, middle, right, bottom }, { left, bottom, right, bottom },
                                                { left, middle, left, bottom }, { left, top, left, middle },
                                                { left, middle, right, middle } };

            for (int s = 0; s < 7; ++s)
            {
                // Unlit bars are still drawn, as a dim ghost at 22% brightness and 70% alpha.
                g.setColour ((segments >> s) & 1 ? lit : lit.withMultipliedBrightness (0.22f).withAlpha (0.7f));
                g.drawLine (bars[s], t);
            }
        }, Shows::frames };
    }

    Style textRows (std::vector<const char*> texts, juce::uint32 inkColour, juce::uint32 groundColour, bool bold)
    {
        return { [texts, ink = juce::Colour (inkColour), ground = juce::Colour (groundColour), bold] (juce::Graphics& g, const Frame& frame)
        {
            g.setColour (ground);
            g.fillRect (frame.area);

            // A frame past the last text stays plain ground.
            if (frame.index >= (int) texts.size())
                return;

            // A row holds one text, or several spread over equal columns when split by '|'.
            const auto columns = juce::StringArray::fromTokens (texts[(size_t) frame.index], "|", "");
            const auto width = frame.area.getWidth() / (float) juce::jmax (1, columns.size());

            for (int c = 0; c < columns.size(); ++c)
                drawText (g, columns[c], { frame.area.getX() + width * (float) c, frame.area.getY(), width, frame.area.getHeight() },
                          juce::jmin (frame.area.getHeight() * 0.85f, 16.0f), bold, ink);
        }, Shows::frames };
    }

    Style delayModes (std::vector<const char*> names, juce::uint32 litColour)
    {
        return { [names, lit = juce::Colour (litColour)] (juce::Graphics& g, const Frame& frame)
        {
            const auto area = frame.area;
            g.setColour (juce::Colour (0xff101114));
            g.fillRoundedRectangle (area.reduced (0.5f), 4.0f);
            g.setColour (palette::darkEdge);
            g.drawRoundedRectangle (area.reduced (0.5f), 4.0f, 1.0f);

            // The names across the top, the frame's own lit and underlined.
            const auto nameRow = area.withHeight (26.0f).reduced (6.0f, 4.0f);
            // Each name gets an equal column of the top band, 26 high and inset 6 across and 4
            // down; the frame whose index matches a name's position shows that name lit.
            const auto column = nameRow.getWidth() / (float) juce::jmax<size_t> (1, names.size());

            for (size_t k = 0; k < names.size(); ++k)
            {
                const auto box = nameRow.withX (nameRow.getX() + column * (float) k).withWidth (column);
                const bool shown = (int) k == frame.index;
                drawText (g, names[k], box, 15.0f, true, shown ? lit : juce::Colour (0xff5a5d63));

                if (shown)
                    g.fillRect (box.getCentreX() - 10.0f, box.getBottom(), 20.0f, 2.0f);
            }

            // How the echoes run: left and right straight on, crossed over, or merged to one.
            const auto left = area.getX() + 24.0f, right = area.getRight() - 24.0f;
            // join and split sit 30% in from each end; in mode 2 a single merged line runs between
            // them.
            const auto join = left + (right - left) * 0.3f, split = right - (right - left) * 0.3f;
            // The L and R wires run at fixed heights, 52 and 88 pixels below the frame's top.
            const auto upper = area.getY() + 52.0f, lower = area.getY() + 88.0f, centre = (upper + lower) * 0.5f;
            const juce::Colour wire = lit.withAlpha (0.85f);

            for (const auto& [label, y] : { std::pair<const char*, float> { "L", upper }, { "R", lower } })
            {
                drawText (g, label, { area.getX() + 4.0f, y - 8.0f, 16.0f, 16.0f }, 12.0f, true, palette::text);
                drawText (g, label, { area.getRight() - 20.0f, y - 8.0f, 16.0f, 16.0f }, 12.0f, true, palette::text);
            }

            juce::Path wires;
            auto run = [&wires] (float x0, float y0, float x1, float y1) { wires.startNewSubPath (x0, y0); wires.lineTo (x1, y1); };

            // Frame 1 crosses the channels over, frame 2 merges them and splits them again, and
            // frame 0 or any other index runs them straight.
            switch (frame.index)
            {
                case 1:  run (left, upper, right, lower); run (left, lower, right, upper); break;
                case 2:  run (left, upper, join, centre); run (left, lower, join, centre); run (join, centre, split, centre);
                         run (split, centre, right, upper); run (split, centre, right, lower); break;
                default: run (left, upper, right, upper); run (left, lower, right, lower); break;
            }

            g.setColour (wire);
            g.strokePath (wires, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

            // Dots mark where the channels merge and split.
            if (frame.index == 2)
                for (const auto x : { join, split })
                    g.fillEllipse (x - 4.0f, centre - 4.0f, 8.0f, 8.0f);

            // An arrow head at each output.
            for (const auto y : { upper, lower })
            {
                juce::Path head;
                // Each head points right, its tip 2 pixels past the wire's end, 8 long and 10
                // high, in the wire colour still set.
                head.addTriangle (right + 2.0f, y, right - 6.0f, y - 5.0f, right - 6.0f, y + 5.0f);
                g.fillPath (head);
            }
        }, Shows::frames };
    }

    Style namePlate (std::vector<const char*> lines, juce::uint32 colour, juce::uint32 edgeColour, juce::uint32 inkColour)
    {
        return { [lines, fill = juce::Colour (colour), edge = juce::Colour (edgeColour), ink = juce::Colour (inkColour)]
                 (juce::Graphics& g, const Frame& frame)
        {
            const auto area = frame.area;
            g.setColour (fill);
            g.fillRect (area);
            g.setColour (edge);
            g.drawRect (area, 1.0f);

            // The lines between two rules, a fifth of the height in from top and bottom.
            const auto inner = area.reduced (juce::jmin (8.0f, area.getWidth() * 0.1f), area.getHeight() * 0.2f);
            g.setColour (ink.withAlpha (0.5f));
            g.fillRect (inner.getX(), inner.getY() - 2.0f, inner.getWidth(), 1.0f);
            g.fillRect (inner.getX(), inner.getBottom() + 1.0f, inner.getWidth(), 1.0f);

            // The inner height is split evenly among the lines; an empty list divides by one. The
            // text height is 80% of a line's share, at most 18.
            const auto lineHeight = inner.getHeight() / (float) juce::jmax<size_t> (1, lines.size());

            for (size_t k = 0; k < lines.size(); ++k)
                drawText (g, lines[k], inner.withY (inner.getY() + lineHeight * (float) k).withHeight (lineHeight),
                          juce::jmin (lineHeight * 0.8f, 18.0f), true, ink);
        }, Shows::frames };
    }

    Style plate (juce::uint32 colour, juce::uint32 edgeColour)
    {
        return { [fill = juce::Colour (colour), edge = juce::Colour (edgeColour)] (juce::Graphics& g, const Frame& frame)
        {
            g.setColour (fill);
            g.fillRect (frame.area);

            // A transparent edge colour means no outline.
            if (! edge.isTransparent())
            {
                g.setColour (edge);
                g.drawRect (frame.area, 1.0f);
            }
        }, Shows::frames };
    }

    Style needleMeter()
    {
        return { [] (juce::Graphics& g, const Frame& frame)
        {
            const auto area = frame.area.reduced (1.0f);
            g.setColour (juce::Colour (0xfff2e6c4));
            g.fillRoundedRectangle (area, 3.0f);

            // The scale arc and a needle swinging from -50 to +50 degrees as the frame rises.
            const juce::Point<float> pivot (area.getCentreX(), area.getBottom() + area.getHeight() * 0.35f);
            const auto radius = area.getHeight() * 1.05f;
            juce::Path scale;
            // The arc spans -0.85 to 0.85 radians from straight up, clockwise positive, at 85% of
            // the needle's length; the red part covers 0.45 to 0.85 on the right.
            scale.addCentredArc (pivot.x, pivot.y, radius * 0.85f, radius * 0.85f, 0.0f, -0.85f, 0.85f, true);
            g.setColour (juce::Colour (0xff3a3a3a));
            g.strokePath (scale, juce::PathStrokeType (1.0f));
            juce::Path red;
            red.addCentredArc (pivot.x, pivot.y, radius * 0.85f, radius * 0.85f, 0.0f, 0.45f, 0.85f, true);
            g.setColour (juce::Colour (0xffd03030));
            g.strokePath (red, juce::PathStrokeType (2.0f));

            // In radians, from -0.87 at level 0 to +0.87 at level 1 (about 50 degrees either way);
            // level 0.5 points straight up.
            const auto angle = -0.87f + 1.74f * frame.level;
            const juce::Point<float> tip (pivot.x + std::sin (angle) * radius, pivot.y - std::cos (angle) * radius);
            // Clipping to the face hides the part of the needle that lies below it, towards the
            // pivot.
            g.reduceClipRegion (area.toNearestInt());
            g.setColour (juce::Colour (0xff161616));
            g.drawLine ({ pivot, tip }, 1.4f);
        }, Shows::frames };
    }

    Style panel (PanelLabel title, std::vector<PanelLabel> labels)
    {
        return { [title, labels] (juce::Graphics& g, const Frame& frame)
        {
            const auto area = frame.area;
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff26282c), area.getTopLeft(),
                                                     juce::Colour (0xff17181a), area.getBottomLeft(), false));
            g.fillRect (area);
            g.setColour (juce::Colour (0xffaaaaaa));
            g.drawRect (area, 1.0f);
            // A 2-pixel highlight along the top edge, in the outline's colour.
            g.fillRect (area.getX() + 1.0f, area.getY() + 1.0f, area.getWidth() - 2.0f, 2.0f);

            // Rack screws in the four corners.
            g.setColour (juce::Colour (0xff4a4d52));
            // Four 10-pixel screws at fixed offsets: 6 and width-16 across, 8 and height-18 down.
            for (const auto x : { 6.0f, area.getWidth() - 16.0f })
                for (const auto y : { 8.0f, area.getHeight() - 18.0f })
                    g.fillEllipse (area.getX() + x, area.getY() + y, 10.0f, 10.0f);

            // An empty title box means the panel has no title.
            if (! title.box.isEmpty())
                drawText (g, title.text, title.box.toFloat(), 14.0f, true, palette::accent.withAlpha (0.8f));

            for (const auto& label : labels)
                drawText (g, label.text, label.box.toFloat(), 11.0f, true, palette::text);
        }, Shows::frames };
    }

    namespace glyphs
    {
        void folder (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
        {
            // Every point is a fraction of the box's width u, used for both x and y, so the box's
            // height is not used and a square box gives the intended shape.
            const auto u = box.getWidth();
            juce::Path p;
            p.startNewSubPath (box.getX() + 0.1f * u, box.getY() + 0.82f * u);
            p.lineTo (box.getX() + 0.1f * u, box.getY() + 0.2f * u);
            p.lineTo (box.getX() + 0.4f * u, box.getY() + 0.2f * u);
            p.lineTo (box.getX() + 0.48f * u, box.getY() + 0.3f * u);
            p.lineTo (box.getX() + 0.9f * u, box.getY() + 0.3f * u);
            p.lineTo (box.getX() + 0.9f * u, box.getY() + 0.82f * u);
            p.closeSubPath();
            // A second open subpath draws the line across the folder's front.
            p.startNewSubPath (box.getX() + 0.1f * u, box.getY() + 0.42f * u);
            p.lineTo (box.getX() + 0.9f * u, box.getY() + 0.42f * u);
            g.setColour (ink);
            // The stroke is 7% of the width, at least 1.5 pixels, with curved joints and rounded
            // ends.
            g.strokePath (p, juce::PathStrokeType (juce::jmax (1.5f, u * 0.07f), juce::PathStrokeType::curved,
                                                   juce::PathStrokeType::rounded));
        }

        void chain (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
        {
            const auto u = box.getWidth();
            juce::Path p;
            // Two rounded links, half the width long and about a quarter high, overlap at the
            // middle with centres at 33% and 67%, then turn 0.6 radians anticlockwise on screen
            // about the box's centre.
            const auto link = juce::Rectangle<float> (0.5f * u, 0.26f * u);
            p.addRoundedRectangle (link.withCentre ({ box.getX() + 0.33f * u, box.getCentreY() }), 0.13f * u);
            p.addRoundedRectangle (link.withCentre ({ box.getX() + 0.67f * u, box.getCentreY() }), 0.13f * u);
            p.applyTransform (juce::AffineTransform::rotation (-0.6f, box.getCentreX(), box.getCentreY()));
            g.setColour (ink);
            // The stroke is 8% of the width, at least 1.5 pixels.
            g.strokePath (p, juce::PathStrokeType (juce::jmax (1.5f, u * 0.08f)));
        }
    }
}
