/*
 * Builds the painters for button-like pictures: captions drawn as filled glyph outlines, square
 * icon buttons, switch keys with a lamp and an optional caption, and coloured discs carrying a
 * mark. Each Style pairs a lambda that paints one Frame with the Shows value for it. The lambdas
 * size everything from frame.area and blend their colours by frame.level, from the off look at 0
 * towards the lit look as level rises. A Mark is a callable that draws into a box with a given
 * ink, so caption and other marks can be passed into iconButton and disc.
 */
#include "resources/generator/Painters.h"

namespace imagegen
{
    // Every caption uses palette::captionFace; only the height and the weight vary.
    juce::Font captionFont (float height, bool bold)
    {
        return juce::Font (palette::captionFace, height, bold ? juce::Font::bold : juce::Font::plain);
    }

    Mark caption (const char* text)
    {
        // The text is copied into a juce::String, so the returned Mark does not depend on the char
        // pointer after caption returns.
        return [text = juce::String (text)] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
        {
            // Fitted by the glyphs' own outline, so digits and capitals fill the box's height
            // and sit in its optical centre rather than on the font's baseline.
            juce::GlyphArrangement glyphs;
            // Laid out at a nominal height of 100, because only the outline's shape matters; the
            // scale-to-fit below sets the final size.
            glyphs.addLineOfText (captionFont (100.0f, true), text, 0.0f, 0.0f);
            juce::Path path;
            glyphs.createPath (path);

            // An empty or all-space text gives no outline, so nothing is drawn.
            if (path.isEmpty())
                return;

            // Keeps the proportions (true), so the outline fills the box in one dimension and is
            // centred in the other.
            path.applyTransform (path.getTransformToScaleToFit (box, true, juce::Justification::centred));
            g.setColour (ink);
            g.fillPath (path);
        };
    }

    Style iconButton (Mark mark, Shows shows, juce::uint32 litColour)
    {
        return { [mark, lit = juce::Colour (litColour)] (juce::Graphics& g, const Frame& frame)
        {
            // Every size is counted in 36ths of the frame's width, so the drawing scales with the
            // frame; at 36 pixels one unit is one pixel, the inset is 1.5 and the corner radius is
            // 5.
            const auto unit = frame.area.getWidth() / 36.0f;
            const auto plate = frame.area.reduced (1.5f * unit);
            const auto corner = 5.0f * unit;
            const auto level = frame.level;

            // Off: a raised dark plate. On: a deeper plate lit from within by the lit colour.
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2c2c).interpolatedWith (palette::deepGround, level),
                                                     plate.getTopLeft(),
                                                     juce::Colour (0xff1a1a1a).interpolatedWith (palette::deepGround, level),
                                                     plate.getBottomLeft(), false));
            g.fillRoundedRectangle (plate, corner);

            // The inner glow is painted only when level is above 0; its centre alpha rises with
            // level, up to 0.22 at full on.
            if (level > 0.0f)
            {
                g.setGradientFill (juce::ColourGradient (lit.withAlpha (0.22f * level), plate.getCentre(),
                                                         lit.withAlpha (0.0f), plate.getTopLeft(), true));
                g.fillRoundedRectangle (plate, corner);
            }

            // The outline moves from black when off to the lit colour at 80% alpha when on.
            g.setColour (palette::black.interpolatedWith (lit.withAlpha (0.8f), level));
            g.drawRoundedRectangle (plate.reduced (0.5f * unit), corner, unit);

            // The mark's box is a centred square, 62% of the plate's width; e.g. a 36-pixel frame
            // gives a 33-pixel plate and a box of about 20.5.
            const auto side = plate.getWidth() * 0.62f;
            mark (g, juce::Rectangle<float> (side, side).withCentre (plate.getCentre()),
                  palette::text.interpolatedWith (lit, level));
        }, shows };
    }

    Style switchPair (const char* text, juce::uint32 litColour, Shows shows)
    {
        return { [label = caption (text), hasText = juce::String (text).isNotEmpty(), lit = juce::Colour (litColour)]
                 (juce::Graphics& g, const Frame& frame)
        {
            const auto level = frame.level;
            // The unit is an 18th of the shorter side, never under one pixel, so small keys keep
            // visible edges; e.g. a 90 x 36 key gives a unit of 2.
            const auto unit = juce::jmax (1.0f, juce::jmin (frame.area.getWidth(), frame.area.getHeight()) / 18.0f);
            auto key = frame.area.reduced (unit * 0.5f);
            const auto corner = 2.0f * unit;

            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4c4c4c).interpolatedWith (juce::Colour (0xff1a1a1a), level),
                                                     key.getTopLeft(),
                                                     juce::Colour (0xff262626).interpolatedWith (juce::Colour (0xff2a2a2a), level),
                                                     key.getBottomLeft(), false));
            g.fillRoundedRectangle (key, corner);
            g.setColour (palette::black);
            g.drawRoundedRectangle (key, corner, unit * 0.5f);

            auto content = key.reduced (1.5f * unit);
            auto lampArea = content;

            // With a caption, the lamp takes a part of the content. On a wide key (at least 1.6
            // times as wide as tall) it sits at the left, half the content's height in width;
            // otherwise it sits on top with 30% of the height, and a unit of space follows. E.g.
            // the 90 x 36 key has content 82 x 28: lamp 14 wide, text 66.
            if (hasText)
            {
                const auto wide = content.getWidth() >= content.getHeight() * 1.6f;
                lampArea = wide ? content.removeFromLeft (content.getHeight() * 0.5f)
                                : content.removeFromTop (content.getHeight() * 0.3f);
                content.removeFromLeft (wide ? unit : 0.0f);
                content.removeFromTop (wide ? 0.0f : unit);
            }

            // The lamp is the largest circle that fits its area; unlit, it is the lit colour at
            // 30% brightness.
            const auto lampSize = juce::jmin (lampArea.getWidth(), lampArea.getHeight());
            const auto dot = juce::Rectangle<float> (lampSize, lampSize).withCentre (lampArea.getCentre());
            g.setColour (lit.withMultipliedBrightness (0.3f).interpolatedWith (lit, level));
            g.fillEllipse (dot);

            if (hasText)
                label (g, content, palette::text.interpolatedWith (lit, level));
        }, shows };
    }

    Style disc (juce::uint32 colour, Mark mark)
    {
        return { [mark, fill = juce::Colour (colour)] (juce::Graphics& g, const Frame& frame)
        {
            // The circle fits the shorter side, inset half a pixel so the 1-pixel outline stays
            // inside the frame.
            const auto size = juce::jmin (frame.area.getWidth(), frame.area.getHeight());
            const auto circle = juce::Rectangle<float> (size, size).withCentre (frame.area.getCentre()).reduced (0.5f);

            g.setColour (fill);
            g.fillEllipse (circle);
            g.setColour (fill.darker (0.6f));
            g.drawEllipse (circle, 1.0f);

            // The mark's ink follows the fill's perceived brightness: dark above 0.58, white
            // otherwise, so the mark stands out from the fill.
            const auto ink = fill.getPerceivedBrightness() > 0.58f ? palette::deepGround : juce::Colours::white;
            // The mark gets the circle's middle, inset by a fifth of the size on each side.
            mark (g, circle.reduced (size * 0.2f), ink);
        }, Shows::off };
    }
}
