/*
 * Draws the icon glyphs from paths in the unit square through two private helpers, which map a
 * path onto the box and then stroke or fill it in one ink. Each public glyph builds its outline
 * strokes and solid parts as separate paths. Several filled parts are often gathered into one path
 * and filled in a single call. Arcs follow JUCE's angle convention of radians clockwise from
 * twelve o'clock, so 0 points up and 0.5 pi points right.
 */
#include "resources/generator/Glyphs.h"

// Each glyph is drawn on a unit square (0..1 both ways, y downwards) and mapped onto its box, so
// one drawing serves every icon size. Strokes scale with the box but never get thinner than a
// pixel and a bit, which keeps the small icons readable.
namespace imagegen::glyphs
{
    namespace
    {
        constexpr auto pi = juce::MathConstants<float>::pi;

        float strokeWidth (juce::Rectangle<float> box)
        {
            // The width is 8.5% of the box width with a floor of 1.2, so a 16-pixel box gives 1.36
            // and a 10-pixel one 1.2. Only the width counts, so a tall box gets no thicker lines.
            return juce::jmax (1.2f, box.getWidth() * 0.085f);
        }

        // The path arrives by value, so mapping it leaves the caller's path untouched. The weight
        // multiplies after the floor, so weight 0.7 in a small box gives 0.84.
        void stroke (juce::Graphics& g, juce::Path path, juce::Rectangle<float> box, juce::Colour ink,
                     float weight = 1.0f)
        {
            // Scaling before translating maps the unit square exactly onto the box; a box that is
            // not square stretches the drawing.
            path.applyTransform (juce::AffineTransform::scale (box.getWidth(), box.getHeight())
                                     .translated (box.getX(), box.getY()));
            g.setColour (ink);
            // Curved joints and rounded caps keep corners and line ends soft.
            g.strokePath (path, juce::PathStrokeType (strokeWidth (box) * weight, juce::PathStrokeType::curved,
                                                      juce::PathStrokeType::rounded));
        }

        void fill (juce::Graphics& g, juce::Path path, juce::Rectangle<float> box, juce::Colour ink)
        {
            path.applyTransform (juce::AffineTransform::scale (box.getWidth(), box.getHeight())
                                     .translated (box.getX(), box.getY()));
            g.setColour (ink);
            g.fillPath (path);
        }

        juce::Path arc (float cx, float cy, float radius, float from, float to)
        {
            juce::Path path;
            // The radius is the same both ways, so the arc is circular in the unit square.
            path.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
            return path;
        }

        // The first point starts the sub-path and the rest join it in order. An empty list gives
        // an empty path, and closing adds the line back to the first point.
        juce::Path polyline (std::initializer_list<juce::Point<float>> points, bool closed)
        {
            juce::Path path;
            auto first = true;

            for (const auto& p : points)
            {
                if (first)
                    path.startNewSubPath (p);
                else
                    path.lineTo (p);

                first = false;
            }

            if (closed)
                path.closeSubPath();

            return path;
        }

        void arrow (juce::Graphics& g, float fromX, float toX, juce::Rectangle<float> box, juce::Colour ink)
        {
            // The sign lets the same offsets serve an arrow pointing right (+1) or left (-1).
            const auto direction = toX > fromX ? 1.0f : -1.0f;
            // The shaft stops 0.08 short of the tip, inside the head, so the stroke's round cap
            // does not poke past the point.
            stroke (g, polyline ({ { fromX, 0.5f }, { toX - direction * 0.08f, 0.5f } }, false), box, ink);
            // The head is a filled triangle 0.22 long and 0.34 high, with its tip at toX on the
            // mid-line.
            fill (g, polyline ({ { toX, 0.5f }, { toX - direction * 0.22f, 0.33f }, { toX - direction * 0.22f, 0.67f } }, true),
                  box, ink);
        }
    }

    void plug (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        juce::Path body;
        // The body, two prongs above it and a short neck below go into one path; the cable then
        // curves from the neck to the lower left.
        body.addRoundedRectangle (0.27f, 0.3f, 0.46f, 0.3f, 0.07f);
        body.addRectangle (0.35f, 0.08f, 0.08f, 0.24f);
        body.addRectangle (0.57f, 0.08f, 0.08f, 0.24f);
        body.addRectangle (0.42f, 0.58f, 0.16f, 0.1f);
        fill (g, body, box, ink);

        juce::Path cable;
        cable.startNewSubPath (0.5f, 0.66f);
        cable.cubicTo (0.5f, 0.86f, 0.3f, 0.78f, 0.26f, 0.94f);
        stroke (g, cable, box, ink);
    }

    void antenna (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        juce::Path head;
        // The head is centred at (0.5, 0.38), the centre the wave arcs use too.
        head.addEllipse (0.43f, 0.31f, 0.14f, 0.14f);
        fill (g, head, box, ink);

        stroke (g, polyline ({ { 0.5f, 0.48f }, { 0.5f, 0.92f } }, false), box, ink);
        stroke (g, polyline ({ { 0.5f, 0.58f }, { 0.34f, 0.92f } }, false), box, ink);
        stroke (g, polyline ({ { 0.5f, 0.58f }, { 0.66f, 0.92f } }, false), box, ink);

        // Each radius gives an arc of 0.44 pi about three o'clock and a matching one about nine
        // o'clock, waves on both sides of the head.
        for (const auto radius : { 0.2f, 0.36f })
        {
            stroke (g, arc (0.5f, 0.38f, radius, 0.5f * pi - 0.22f * pi, 0.5f * pi + 0.22f * pi), box, ink);
            stroke (g, arc (0.5f, 0.38f, radius, -0.5f * pi - 0.22f * pi, -0.5f * pi + 0.22f * pi), box, ink);
        }
    }

    void wireless (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        juce::Path dot;
        dot.addEllipse (0.42f, 0.74f, 0.16f, 0.16f);
        fill (g, dot, box, ink);

        // The three arcs span a quarter turn about twelve o'clock and fan upward from the dot's
        // centre at (0.5, 0.82); the largest reaches y 0.19.
        for (const auto radius : { 0.25f, 0.44f, 0.63f })
            stroke (g, arc (0.5f, 0.82f, radius, -0.25f * pi, 0.25f * pi), box, ink);
    }

    void networkSocket (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        // The outline steps down into a tab at the bottom middle, and four thinner contact lines
        // sit inside it.
        stroke (g, polyline ({ { 0.14f, 0.2f }, { 0.86f, 0.2f }, { 0.86f, 0.68f }, { 0.68f, 0.68f },
                               { 0.68f, 0.82f }, { 0.32f, 0.82f }, { 0.32f, 0.68f }, { 0.14f, 0.68f } }, true),
                box, ink);

        for (const auto x : { 0.32f, 0.44f, 0.56f, 0.68f })
            stroke (g, polyline ({ { x, 0.32f }, { x, 0.46f } }, false), box, ink, 0.8f);
    }

    void dinSocket (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        juce::Path ring;
        ring.addEllipse (0.11f, 0.11f, 0.78f, 0.78f);
        stroke (g, ring, box, ink);

        juce::Path pins;

        // The five pins lie 0.24 from (0.5, 0.52), a quarter turn apart from nine o'clock over the
        // top to three o'clock. For example, i 0 sits at (0.26, 0.52) and i 2 at (0.5, 0.28).
        for (int i = 0; i < 5; ++i)
        {
            const auto angle = -0.5f * pi + 0.25f * pi * (float) i;
            pins.addEllipse (0.5f + 0.24f * std::sin (angle) - 0.06f, 0.52f - 0.24f * std::cos (angle) - 0.06f, 0.12f, 0.12f);
        }

        // The key notch below the pins joins the same path, so all solid parts fill in one call.
        pins.addRectangle (0.44f, 0.76f, 0.12f, 0.1f);
        fill (g, pins, box, ink);
    }

    void headphones (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        // A half circle from nine o'clock over the top to three o'clock forms the band. Its ends
        // at (0.16, 0.56) and (0.84, 0.56) fall inside the cups.
        stroke (g, arc (0.5f, 0.56f, 0.34f, -0.5f * pi, 0.5f * pi), box, ink);

        juce::Path cups;
        cups.addRoundedRectangle (0.1f, 0.5f, 0.18f, 0.34f, 0.06f);
        cups.addRoundedRectangle (0.72f, 0.5f, 0.18f, 0.34f, 0.06f);
        fill (g, cups, box, ink);
    }

    void sliders (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        const float rows[] = { 0.24f, 0.5f, 0.76f };
        const float knobs[] = { 0.34f, 0.66f, 0.46f };

        juce::Path handles;

        // The handles are gathered and filled after all three tracks, so they lie over them.
        for (int i = 0; i < 3; ++i)
        {
            stroke (g, polyline ({ { 0.12f, rows[i] }, { 0.88f, rows[i] } }, false), box, ink, 0.7f);
            handles.addRoundedRectangle (knobs[i] - 0.07f, rows[i] - 0.1f, 0.14f, 0.2f, 0.04f);
        }

        fill (g, handles, box, ink);
    }

    void signalIn (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        // The bracket is open to the left at the right edge, and the arrow points right into it
        // with its tip at 0.7.
        stroke (g, polyline ({ { 0.62f, 0.18f }, { 0.86f, 0.18f }, { 0.86f, 0.82f }, { 0.62f, 0.82f } }, false), box, ink);
        arrow (g, 0.1f, 0.7f, box, ink);
    }

    void signalOut (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        // In the mirror case the bracket is open to the right at the left edge, and the arrow
        // leaves it with its tip at 0.9.
        stroke (g, polyline ({ { 0.38f, 0.18f }, { 0.14f, 0.18f }, { 0.14f, 0.82f }, { 0.38f, 0.82f } }, false), box, ink);
        arrow (g, 0.3f, 0.9f, box, ink);
    }

    void speaker (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        // A filled cone with two arcs about three o'clock as sound waves to its right.
        fill (g, polyline ({ { 0.08f, 0.37f }, { 0.26f, 0.37f }, { 0.5f, 0.16f }, { 0.5f, 0.84f },
                             { 0.26f, 0.63f }, { 0.08f, 0.63f } }, true),
              box, ink);

        for (const auto radius : { 0.17f, 0.32f })
            stroke (g, arc (0.55f, 0.5f, radius, 0.5f * pi - 0.27f * pi, 0.5f * pi + 0.27f * pi), box, ink);
    }

    void floppyDisk (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        // The outline has its top right corner cut off. A shutter is filled at the top edge and a
        // thinner label outline drawn at the bottom.
        stroke (g, polyline ({ { 0.14f, 0.14f }, { 0.72f, 0.14f }, { 0.86f, 0.28f }, { 0.86f, 0.86f }, { 0.14f, 0.86f } }, true),
                box, ink);

        juce::Path parts;
        parts.addRectangle (0.3f, 0.14f, 0.36f, 0.22f);
        fill (g, parts, box, ink);

        juce::Path label;
        label.addRectangle (0.28f, 0.54f, 0.44f, 0.32f);
        stroke (g, label, box, ink, 0.8f);
    }

    void presetList (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        juce::Path bullets;

        // Each row is a square bullet and a line; the bullets fill together at the end.
        for (const auto y : { 0.24f, 0.5f, 0.76f })
        {
            bullets.addRectangle (0.12f, y - 0.07f, 0.14f, 0.14f);
            stroke (g, polyline ({ { 0.38f, y }, { 0.88f, y } }, false), box, ink);
        }

        fill (g, bullets, box, ink);
    }

    void lowCut (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
    {
        juce::Path curve;
        // The curve climbs steeply from the lower left and flattens into a level line at y 0.22
        // out to the right.
        curve.startNewSubPath (0.1f, 0.9f);
        curve.cubicTo (0.28f, 0.5f, 0.34f, 0.24f, 0.58f, 0.22f);
        curve.lineTo (0.92f, 0.22f);
        stroke (g, curve, box, ink);
    }
}
