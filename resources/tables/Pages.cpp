/*
 * Builds the channel pages' picture table, registered as table 4 "Pages". Small path painters
 * (Marks) draw each glyph into whatever box they get, sized as fractions of it. Three Style
 * wrappers then place a Mark or a fill in a frame. pagesRows pairs each picture's key and file
 * name with its size, one frame and a Style. It pairs plain ones with shared helpers such as
 * iconButton and caption, so each switch's two faces differ only in colour or lit state.
 */
#include "resources/generator/Painters.h"

#include <cmath>

// The pictures of the channel pages: the input page's switches (source, phantom power,
// polarity, stereo link, low cut and insert), each a grey and a lit face; the sends page's
// globe and group squares; the main output page's main-bus switch; the EQ page's band switches.
namespace imagegen
{
    namespace
    {
        constexpr auto stacked = FrameLayout::vertical;
        // Opaque ARGB colours (alpha byte ff), used for the lit faces and marks.
        constexpr juce::uint32 green = 0xff35e72d;
        constexpr juce::uint32 cyan = 0xff42f2e8;
        constexpr juce::uint32 red = 0xffff4243;
        constexpr juce::uint32 magenta = 0xffed27ac;
        constexpr juce::uint32 yellow = 0xfffcf300;
        constexpr juce::uint32 orange = 0xfffc8000;

        // Turns a path builder into a Mark that strokes the path in the given ink. The stroke is
        // 9% of the box width, but never under 1.5 px: a 40-px box gives 3.6 px, a 12-px box 1.5
        // px. Curved joints and rounded ends keep small marks from showing sharp corners.
        Mark stroked (std::function<juce::Path (juce::Rectangle<float>)> make)
        {
            return [make] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                g.setColour (ink);
                g.strokePath (make (box), juce::PathStrokeType (juce::jmax (1.5f, box.getWidth() * 0.09f),
                                                                juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            };
        }

        // The polarity sign: a circle crossed by a slanted line.
        Mark polarity()
        {
            return stroked ([] (juce::Rectangle<float> b)
            {
                juce::Path p;
                // Circle inset 20% on every side, so its diameter is 60% of the box. The slash
                // runs between points 12% in from the bottom-left and top-right corners, so it
                // reaches past the circle on both ends.
                p.addEllipse (b.reduced (b.getWidth() * 0.2f));
                p.startNewSubPath (b.getX() + b.getWidth() * 0.12f, b.getBottom() - b.getHeight() * 0.12f);
                p.lineTo (b.getRight() - b.getWidth() * 0.12f, b.getY() + b.getHeight() * 0.12f);
                return p;
            });
        }

        // A high-pass slope: rising from the bottom left, flat to the right.
        Mark highPass()
        {
            return stroked ([] (juce::Rectangle<float> b)
            {
                // Inset 12% across and 25% down. The curve rises from the bottom-left to the top
                // at half width (control point at 30%), then a straight line holds that height to
                // the right edge.
                const auto r = b.reduced (b.getWidth() * 0.12f, b.getHeight() * 0.25f);
                juce::Path p;
                p.startNewSubPath (r.getX(), r.getBottom());
                p.quadraticTo (r.getX() + r.getWidth() * 0.3f, r.getY(), r.getX() + r.getWidth() * 0.5f, r.getY());
                p.lineTo (r.getRight(), r.getY());
                return p;
            });
        }

        // "FX" over an insert loop: a line leaving and coming back.
        Mark insert()
        {
            return [] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                auto area = box;
                // removeFromTop both hands the top 60% to the caption and shrinks area, so the
                // loop below is drawn only in the remaining 40%.
                caption ("FX") (g, area.removeFromTop (area.getHeight() * 0.6f), ink);
                const auto r = area.reduced (area.getWidth() * 0.15f, area.getHeight() * 0.2f);
                juce::Path p;
                // An open U: down the left side, across the bottom, up the right side, leaving the
                // top open toward the caption.
                p.startNewSubPath (r.getX(), r.getY());
                p.lineTo (r.getX(), r.getBottom());
                p.lineTo (r.getRight(), r.getBottom());
                p.lineTo (r.getRight(), r.getY());
                g.setColour (ink);
                // Stroked here rather than through stroked, at 7% of the whole box width (minimum
                // 1.5 px), with the stroke type's default joints and ends.
                g.strokePath (p, juce::PathStrokeType (juce::jmax (1.5f, box.getWidth() * 0.07f)));
            };
        }

        // The compact-view switch: a window frame with a smaller one in its top left corner.
        Mark compactView()
        {
            return stroked ([] (juce::Rectangle<float> b)
            {
                const auto outer = b.reduced (b.getWidth() * 0.16f);
                juce::Path p;
                p.addRectangle (outer);
                // withSize keeps the outer frame's top-left, so the half-size window is anchored
                // in that corner. It is then inset by 10% of the outer width on every side. For a
                // 24-px outer frame it is 12×12 shrunk to 7.2×7.2, sitting 2.4 px in from the
                // corner.
                p.addRectangle (outer.withSize (outer.getWidth() * 0.5f, outer.getHeight() * 0.5f).reduced (outer.getWidth() * 0.1f));
                return p;
            });
        }

        // Four corner arrows, pointing out of the box (outward) or into its centre: the analyser's
        // compact-view switch, off and on.
        Mark cornerArrows (bool outward)
        {
            return stroked ([outward] (juce::Rectangle<float> b)
            {
                const auto r = b.reduced (b.getWidth() * 0.14f);
                const auto centre = r.getCentre();
                const float head = r.getWidth() * 0.16f;
                juce::Path p;

                for (const auto corner : { r.getTopLeft(), r.getTopRight(), r.getBottomLeft(), r.getBottomRight() })
                {
                    // The inner point lies 55% of the way from the corner to the centre. outward
                    // picks whether the corner or the inner point is the tip, so one loop draws
                    // both faces.
                    const auto inner = corner + (centre - corner) * 0.55f;
                    const auto tip = outward ? corner : inner;
                    const auto tail = outward ? inner : corner;
                    // The head's two arms point back toward the tail, each `head` (16% of the
                    // width) long. For an outward top-left arrow, the tip is the corner and the
                    // tail lies right of and below it. That makes dx and dy positive, so the arms
                    // run right and down from the tip.
                    const float dx = tip.x < tail.x ? head : -head;
                    const float dy = tip.y < tail.y ? head : -head;
                    p.startNewSubPath (tail);
                    p.lineTo (tip);
                    p.startNewSubPath (tip.x + dx, tip.y);
                    p.lineTo (tip);
                    p.lineTo (tip.x, tip.y + dy);
                }

                return p;
            });
        }

        // A globe of meridians and parallels: the sends page's "all channels" switch.
        Mark globe()
        {
            return stroked ([] (juce::Rectangle<float> b)
            {
                const auto r = b.reduced (b.getWidth() * 0.08f);
                juce::Path p;
                p.addEllipse (r);
                // Squeezing the outline by 28% of its width on each side leaves a full-height
                // ellipse 44% as wide: the curved meridians.
                p.addEllipse (r.reduced (r.getWidth() * 0.28f, 0.0f));
                p.startNewSubPath (r.getCentreX(), r.getY());
                p.lineTo (r.getCentreX(), r.getBottom());
                p.startNewSubPath (r.getX(), r.getCentreY());
                p.lineTo (r.getRight(), r.getCentreY());

                // Two parallels, at 22% and 78% of the height, symmetric about the equator drawn
                // above.
                for (const float t : { 0.22f, 0.78f })
                {
                    const auto y = r.getY() + r.getHeight() * t;
                    // Half-width of the outline at that height, from the ellipse equation, so each
                    // parallel ends on the outline. For t = 0.22, 2t − 1 = −0.56 and sqrt(1 −
                    // 0.3136) ≈ 0.83, so the line spans about 83% of the width.
                    const auto half = r.getWidth() * 0.5f * std::sqrt (1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f));
                    p.startNewSubPath (r.getCentreX() - half, y);
                    p.lineTo (r.getCentreX() + half, y);
                }

                return p;
            });
        }

        // A bare mark in one colour on a transparent ground.
        Style bareMark (Mark mark, juce::uint32 ink)
        {
            // Paints nothing but the mark, in a box inset 6% of the frame width. There is no
            // button face, so the rest of the frame is left untouched.
            return { [mark, ink] (juce::Graphics& g, const Frame& f) { mark (g, f.area.reduced (f.area.getWidth() * 0.06f), juce::Colour (ink)); },
                     Shows::off };
        }

        // A flat square with a thin darker rim: the sends page's group switches.
        Style square (juce::uint32 fill)
        {
            return { [fill] (juce::Graphics& g, const Frame& f)
            {
                // Inset 12% of the frame, corner radius 10% of the square. The rim is the fill
                // darkened by 0.6, at 4% of the width but at least 1 px. A 36-px frame gives a
                // 27.36-px square with 2.74-px corners and a 1.09-px rim.
                const auto r = f.area.reduced (f.area.getWidth() * 0.12f);
                g.setColour (juce::Colour (fill));
                g.fillRoundedRectangle (r, r.getWidth() * 0.1f);
                g.setColour (juce::Colour (fill).darker (0.6f));
                g.drawRoundedRectangle (r, r.getWidth() * 0.1f, juce::jmax (1.0f, r.getWidth() * 0.04f));
            }, Shows::off };
        }

        // A dark caption on a lit plate (the main-bus switch when on).
        Style litPlate (const char* text, juce::uint32 plateColour)
        {
            // The caption Mark is built once and captured, rather than rebuilt on every paint.
            const auto mark = caption (text);
            return { [mark, plateColour] (juce::Graphics& g, const Frame& f)
            {
                // All sizes are in units of 1/36 of the frame width. For a 48-px frame a unit is
                // 1.33 px, so the plate is inset 2 px (44 × 44) with 6.7-px corners. The caption
                // sits in a centred 27.3-px square (62% of the plate) in the deep ground colour,
                // dark on the lit plate.
                const auto unit = f.area.getWidth() / 36.0f;
                const auto plate = f.area.reduced (1.5f * unit);
                g.setColour (juce::Colour (plateColour));
                g.fillRoundedRectangle (plate, 5.0f * unit);
                const auto side = plate.getWidth() * 0.62f;
                mark (g, juce::Rectangle<float> (side, side).withCentre (plate.getCentre()), palette::deepGround);
            }, Shows::on };
        }

        // Each switch: "normal" shows index 0, "down" index 1. The A/D switch is lit while the
        // analog input feeds the channel (index 0), the others while their function is on.
        std::vector<ImageRow> pagesRows()
        {
            // Each row gives key, file name, picture width and height, one frame stacked, and the
            // Style. The group switches and the EQ band switches share the same square faces.
            return {
                { "input.ad.normal", "input_ad_normal.png", 48, 48, 1, stacked, iconButton (caption ("A/D"), Shows::on, green) },
                { "input.ad.down", "input_ad_down.png", 48, 48, 1, stacked, iconButton (caption ("A/D"), Shows::off, green) },
                { "input.usb.normal", "input_usb_normal.png", 48, 48, 1, stacked, iconButton (caption ("USB"), Shows::off, cyan) },
                { "input.usb.down", "input_usb_down.png", 48, 48, 1, stacked, iconButton (caption ("USB"), Shows::on, cyan) },
                { "input.phantom.normal", "input_phantom_normal.png", 48, 48, 1, stacked, iconButton (caption ("48V"), Shows::off, red) },
                { "input.phantom.down", "input_phantom_down.png", 48, 48, 1, stacked, iconButton (caption ("48V"), Shows::on, red) },
                { "input.polarity.normal", "input_polarity_normal.png", 48, 48, 1, stacked, iconButton (polarity(), Shows::off, green) },
                { "input.polarity.down", "input_polarity_down.png", 48, 48, 1, stacked, iconButton (polarity(), Shows::on, green) },
                { "input.lowCut.normal", "input_lowcut_normal.png", 48, 48, 1, stacked, iconButton (highPass(), Shows::off, cyan) },
                { "input.lowCut.down", "input_lowcut_down.png", 48, 48, 1, stacked, iconButton (highPass(), Shows::on, cyan) },
                { "input.insert.normal", "input_insert_normal.png", 48, 48, 1, stacked, iconButton (insert(), Shows::off, magenta) },
                { "input.insert.down", "input_insert_down.png", 48, 48, 1, stacked, iconButton (insert(), Shows::on, magenta) },
                { "input.linkLeft.normal", "input_linkleft_normal.png", 48, 48, 1, stacked, iconButton (caption ("L"), Shows::off, yellow) },
                { "input.linkLeft.down", "input_linkleft_down.png", 48, 48, 1, stacked, iconButton (caption ("L"), Shows::on, yellow) },
                { "input.linkRight.normal", "input_linkright_normal.png", 48, 48, 1, stacked, iconButton (caption ("R"), Shows::off, yellow) },
                { "input.linkRight.down", "input_linkright_down.png", 48, 48, 1, stacked, iconButton (caption ("R"), Shows::on, yellow) },
                { "snapshot.compact.normal", "snapshot_compact_normal.png", 36, 36, 1, stacked, iconButton (compactView(), Shows::off) },
                { "snapshot.compact.down", "snapshot_compact_down.png", 36, 36, 1, stacked, iconButton (compactView(), Shows::on) },
                { "rta.compact.normal", "rta_compact_normal.png", 72, 72, 1, stacked, bareMark (cornerArrows (true), 0xff8a8a8a) },
                { "rta.compact.down", "rta_compact_down.png", 72, 72, 1, stacked, bareMark (cornerArrows (false), cyan) },
                { "sends.link.normal", "sends_link_normal.png", 72, 72, 1, stacked, bareMark (globe(), 0xff8a8a8a) },
                { "sends.link.down", "sends_link_down.png", 72, 72, 1, stacked, bareMark (globe(), cyan) },
                { "sends.group.normal", "sends_group_normal.png", 36, 36, 1, stacked, square (0xff1d4f4c) },
                { "sends.group.down", "sends_group_down.png", 36, 36, 1, stacked, square (cyan) },
                { "output.lr.normal", "output_lr_normal.png", 48, 48, 1, stacked, iconButton (caption ("LR"), Shows::off) },
                { "output.lr.down", "output_lr_down.png", 48, 48, 1, stacked, litPlate ("LR", orange) },
                { "peq.band.normal", "peq_band_normal.png", 36, 36, 1, stacked, square (0xff1d4f4c) },
                { "peq.band.down", "peq_band_down.png", 36, 36, 1, stacked, square (cyan) },
            };
        }

        // Passes pagesRows itself, not its result, so the rows and their captured painters are
        // built only when the registration calls it.
        const ImageTableRegistration pages (4, "Pages", pagesRows);
    }
}
