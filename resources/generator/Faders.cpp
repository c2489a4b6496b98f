/*
 * Builds the two fader painters: a track with a dark slot, scale ticks on both sides and an
 * optional accent mark, and a cap shaded in greys with grip grooves and a coloured centre line.
 * Each helper copies its look into a lambda and returns it as a Style with Shows::off, so the
 * picture shows one fixed state instead of one per frame. The track takes its geometry from the
 * look's slot centre and travel limits and uses the frame only to choose the slot width. The cap
 * scales everything from a unit of one eighteenth of its shorter side.
 */
#include "resources/generator/Painters.h"

namespace imagegen
{
    Style faderTrack (TrackLook look)
    {
        return { [look] (juce::Graphics& g, const Frame& frame)
        {
            // An odd slot width on a half-pixel centre keeps the slot's edges on whole pixels.
            const auto halfPixelCentre = look.slotX - std::floor (look.slotX) > 0.25f;
            // Frames up to 24 wide get a 4-pixel slot and wider ones 6, less one on a half-pixel
            // centre. For example, slotX 10.5 in a 20-wide frame gives width 3, so the slot runs
            // from 9 to 12.
            const auto slotWidth = (frame.area.getWidth() <= 24.0f ? 4.0f : 6.0f) - (halfPixelCentre ? 1.0f : 0.0f);
            // The slot reaches 3 pixels past each end of the travel.
            const juce::Rectangle<float> slot (look.slotX - slotWidth * 0.5f, look.travelTop - 3.0f,
                                               slotWidth, look.travelBottom - look.travelTop + 6.0f);

            g.setColour (juce::Colour (0xff050505));
            g.fillRoundedRectangle (slot, slotWidth * 0.5f);
            g.setColour (palette::tabGround);
            // The rim is inset half a pixel, so the 1-pixel stroke covers the slot's outermost
            // whole pixels.
            g.drawRoundedRectangle (slot.reduced (0.5f), slotWidth * 0.5f - 0.5f, 1.0f);

            // Ticks get the space left of the slot less a 2-pixel gap, never below zero. A slot at
            // x 9 gives room 7, a long tick of 7 and a short one of 3.85. The right-hand ticks
            // reuse these lengths.
            const auto room = juce::jmax (0.0f, slot.getX() - 2.0f);
            const auto longTick = juce::jmin (room, 10.0f);
            const auto shortTick = juce::jmin (room, juce::jmax (2.0f, longTick * 0.55f));
            // Ticks spread evenly from travelTop to travelBottom, so five ticks over 10..90 stand
            // 20 apart. With fewer than two ticks the step is 0.
            const auto step = look.ticks > 1 ? (look.travelBottom - look.travelTop) / (float) (look.ticks - 1) : 0.0f;

            auto tickAt = [&] (float y, float length, float height, juce::Colour colour)
            {
                // The top is rounded to a whole pixel so that 1-pixel ticks stay sharp.
                const auto top = (float) juce::roundToInt (y - height * 0.5f);
                g.setColour (colour);
                g.fillRect (slot.getX() - 2.0f - length, top, length, height);
                g.fillRect (slot.getRight() + 2.0f, top, length, height);
            };

            for (int i = 0; i < look.ticks; ++i)
            {
                // Even-numbered ticks are long and light and odd ones short and dark, so the first
                // tick is always long, and the last one too when the count is odd.
                const auto major = i % 2 == 0;
                tickAt (look.travelTop + step * (float) i, major ? longTick : shortTick, 1.0f,
                        major ? palette::edge : palette::darkEdge);
            }

            // The accent mark uses the whole room and is 2 pixels tall. It sits at mid-travel for
            // a centre mark, or a quarter of the way down from travelTop for unity.
            if (look.mark == TrackMark::centre)
                tickAt ((look.travelTop + look.travelBottom) * 0.5f, room, 2.0f, palette::accent);
            else if (look.mark == TrackMark::unity)
                tickAt (look.travelTop + (look.travelBottom - look.travelTop) * 0.25f, room, 2.0f, palette::accent);
        }, Shows::off };
    }

    Style faderCap (CapLook look)
    {
        return { [look] (juce::Graphics& g, const Frame& frame)
        {
            // Drawn with the line across; a thumb with its line along the height is the same
            // drawing mirrored about the diagonal, so its light still falls from the top left.
            auto area = frame.area;

            if (look.verticalLine)
            {
                // The matrix maps (x, y) to (y, x). The area is rebuilt at the origin with width
                // and height swapped, so the code below still draws the line across.
                g.addTransform (juce::AffineTransform (0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f));
                area = { area.getHeight(), area.getWidth() };
            }

            // A 36 x 18 cap gives unit 1, a body of 35 x 17 and corners of 2.5.
            const auto unit = juce::jmin (area.getWidth(), area.getHeight()) / 18.0f;
            const auto body = area.reduced (0.5f * unit);
            const auto corner = 2.5f * unit;

            // The gradient runs from light at the top to dark at the bottom, and its close stops
            // at 0.45 and 0.55 make a step in shade across the middle.
            juce::ColourGradient shade (juce::Colour (0xff6e6e6e), 0.0f, body.getY(),
                                        juce::Colour (0xff1c1c1c), 0.0f, body.getBottom(), false);
            shade.addColour (0.45, juce::Colour (0xff3c3c3c));
            shade.addColour (0.55, juce::Colour (0xff2c2c2c));
            g.setGradientFill (shade);
            g.fillRoundedRectangle (body, corner);

            g.setColour (juce::Colour (0xff0a0a0a));
            g.drawRoundedRectangle (body, corner, unit);

            const auto inset = 2.5f * unit;
            const auto lineWidth = body.getWidth() - 2.0f * inset;
            const auto centreY = body.getCentreY();
            // The centre line is a whole number of pixels thick and at least one, so unit 1 gives
            // 1.6 rounded to 2.
            const auto thickness = (float) juce::jmax (1, juce::roundToInt (1.6f * unit));
            // A 17-high body with 2.5 corners gives half = 6.
            const auto half = body.getHeight() * 0.5f - corner;

            g.setColour (juce::Colours::white.withAlpha (0.35f));
            g.fillRect (body.getX() + corner, body.getY() + unit, body.getWidth() - 2.0f * corner, unit);

            for (int k = 1; k <= look.grips; ++k)
            {
                // Grooves sit at even fractions of half and are pushed out by half the line
                // thickness so they clear the centre line. With two grips, half 6 and thickness 2,
                // the offsets are 3 and 5.
                const auto offset = half * (float) k / (float) (look.grips + 1) + thickness * 0.5f;

                // Each offset gives a groove above and one below, each a dark line over a light
                // one. The upper groove starts one unit higher, so both dark lines stand the same
                // distance from the centre.
                for (const auto y : { centreY - offset - unit, centreY + offset })
                {
                    const auto top = (float) juce::roundToInt (y);
                    g.setColour (juce::Colour (0xff141414));
                    g.fillRect (body.getX() + inset, top, lineWidth, unit);
                    g.setColour (juce::Colour (0xff5e5e5e));
                    g.fillRect (body.getX() + inset, top + unit, lineWidth, unit);
                }
            }

            // The centre line is drawn last so it lies over the grooves.
            g.setColour (juce::Colour (look.lineColour));
            g.fillRect (body.getX() + inset, (float) juce::roundToInt (centreY - thickness * 0.5f), lineWidth, thickness);
        }, Shows::off };
    }
}
