/*
 * Paints the look and feel's text buttons, toggle buttons and tick marks. drawButtonBackground
 * reads a button's on and off text colours through styleOf, which compares them with
 * DefaultLookAndFeel's marker values to pick one of four background styles, then fills and frames
 * the button. drawButtonText takes its font from getTextButtonFont at the button's height.
 * drawToggleButton puts a mark from drawTickMark at the left edge, centred vertically, and fits
 * the text to its right; the mark is a circle for a button in a radio group and a square box
 * otherwise.
 */
#include "DefaultLookAndFeel.h"

#include "controls/ColourOf.h"
#include "controls/PixelFrame.h"

// Text buttons, toggle buttons and their tick marks.

using namespace juce;

namespace
{
    const Colour buttonAccent (0xff42f2e8);
    const Colour outlineGrey (0xff8a8a8a);
    const Colour darkOutline (0xff464646);

    enum class ButtonStyle
    {
        plain,
        redFlag,
        greenFlag,
        standard
    };

    /** The background style a button asks for through its text colours. */
    ButtonStyle styleOf (Button& button)
    {
        const auto on = colourOf (button, TextButton::textColourOnId).getARGB();
        const auto off = colourOf (button, TextButton::textColourOffId).getARGB();

        // The checks run in this order, so a plain marker in the on colour wins over a red-flag
        // marker in the off colour. A yellow marker and a green marker both give the green-flag
        // style.
        if (on == DefaultLookAndFeel::plainMarker)
            return ButtonStyle::plain;

        if (off == DefaultLookAndFeel::redFlagMarker)
            return ButtonStyle::redFlag;

        if (on == DefaultLookAndFeel::yellowFlagMarker || on == DefaultLookAndFeel::greenFlagMarker)
            return ButtonStyle::greenFlag;

        return ButtonStyle::standard;
    }

    // Fills with whatever colour is already set on g. In drawButtonBackground that is the
    // background colour set before the switch.
    void fillTriangle (Graphics& g, Point<float> a, Point<float> b, Point<float> c)
    {
        Path triangle;
        triangle.addTriangle (a, b, c);
        g.fillPath (triangle);
    }

    void drawOutline (Graphics& g, Colour colour, int w, int h)
    {
        g.setColour (colour);
        drawPixelFrame (g, { 0, 0, w, h });
    }
}

void DefaultLookAndFeel::drawButtonBackground (Graphics& g, Button& button, const Colour& backgroundColour,
                                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // A focused button turns reddish: the faint red of the base grey is multiplied up.
    auto base = Colour (0xff515050).withMultipliedSaturation (button.hasKeyboardFocus (true) ? 20.0f : 0.9f)
                                   .withMultipliedAlpha (button.getToggleState() || ! button.isEnabled() ? 0.5f : 1.0f);
    // The fill is the base shifted once more by this amount. At rest the shift is 0.05. When
    // highlighted, the base is first shifted by 0.05. When pressed, the base is shifted by 0.2 and
    // the fill by 0.2 more.
    auto amount = 0.05f;

    if (shouldDrawButtonAsDown)
    {
        base = base.contrasting (0.2f);
        amount = 0.2f;
    }
    else if (shouldDrawButtonAsHighlighted)
    {
        base = base.contrasting (0.05f);
    }

    const auto fill = base.contrasting (amount);
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    if (w < 1 || h < 1)
        return;

    const auto on = button.getToggleState();
    const auto fw = (float) w;
    const auto fh = (float) h;
    // Integer half of the height, used as the legs of the flag triangles: a height of 25 gives
    // legs of 12.
    const auto half = (float) (h / 2);
    g.setColour (backgroundColour);

    switch (styleOf (button))
    {
        case ButtonStyle::plain:
            if (! on)
            {
                g.fillRect (1, 1, w - 2, h - 2);
                drawOutline (g, outlineGrey, w, h);
            }
            break;

        case ButtonStyle::redFlag:
            // When off, a triangle fills the top-right corner and the frame is drawn in the
            // red-flag marker's own colour. When on, only the grey frame is drawn.
            if (! on)
                fillTriangle (g, { fw - half, 0.0f }, { fw, 0.0f }, { fw, half });

            drawOutline (g, on ? outlineGrey : Colour (redFlagMarker), w, h);
            break;

        case ButtonStyle::greenFlag:
            // When on, a triangle fills the bottom-left corner and the frame takes the button's on
            // colour.
            if (on)
                fillTriangle (g, { 0.0f, fh - half }, { 0.0f, fh }, { half, fh });

            drawOutline (g, on ? colourOf (button, TextButton::buttonOnColourId) : outlineGrey, w, h);
            break;

        case ButtonStyle::standard:
            // Small buttons (the strips' tiny switches) are only framed, one pixel short of the bottom.
            if (h <= 12)
            {
                // The frame uses the background colour still set on g.
                drawPixelFrame (g, { 0, 0, w, h - 1 });
                break;
            }

            g.setColour (backgroundColour.getARGB() == 0 ? Colours::transparentBlack : fill);
            g.fillRect (1, 1, w - 2, h - 2);
            g.setColour (Colours::white.withAlpha (0.03f));
            // A faint sheen over the top half: at a height of 24 it covers rows 1 to 11.
            g.fillRect (1, 1, w - 2, h / 2 - 1);

            // When on, the frame takes the on text colour. When off, a fully transparent off text
            // colour gives the dark frame.
            if (on)
                drawOutline (g, colourOf (button, TextButton::textColourOnId), w, h);
            else if (colourOf (button, TextButton::textColourOffId).getARGB() == 0)
                drawOutline (g, darkOutline, w, h);
            else
                drawOutline (g, outlineGrey, w, h);
            break;
    }
}

Font DefaultLookAndFeel::getTextButtonFont (TextButton&, int buttonHeight)
{
    // The font is 0.9 of the height, capped at 14, or at 20 when the height is exactly 55: 12
    // gives 10.8, 30 gives 14 and 55 gives 20.
    return arial (jmin (0.9f * (float) buttonHeight, buttonHeight == 55 ? 20.0f : 14.0f), Font::bold);
}

void DefaultLookAndFeel::drawButtonText (Graphics& g, TextButton& button, bool, bool)
{
    // The click areas over the strips' meters have no text and are painted with every meter frame.
    if (button.getButtonText().isEmpty())
        return;

    g.setFont (getTextButtonFont (button, button.getHeight()));
    g.setColour (colourOf (button, button.getToggleState() ? TextButton::textColourOnId : TextButton::textColourOffId)
                       .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const auto yIndent = jmin (3, button.proportionOfHeight (0.3f));
    // cornerSize is a quarter of the shorter side. A side connected to a neighbour is indented by
    // a quarter of it instead of a half, and each indent is capped at 5. At 80 by 24, cornerSize
    // is 6, so a free side gets 5 and a connected side gets 3.
    const auto cornerSize = jmin (button.getWidth(), button.getHeight()) / 4;
    const auto leftIndent = jmin (5, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = jmin (5, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = button.getWidth() - leftIndent - rightIndent;

    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, button.getHeight() - 2 * yIndent,
                          Justification::centred, 2);
}

void DefaultLookAndFeel::drawToggleButton (Graphics& g, ToggleButton& button,
                                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto size = jmin (15.0f, (float) button.getHeight() * 0.75f);

    drawTickMark (g, button, 1.0f, ((float) button.getHeight() - size) * 0.5f, size, size,
                  button.getToggleState(), button.isEnabled(), shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (ToggleButton::textColourId));
    g.setFont (arial (size));

    if (! button.isEnabled())
        g.setOpacity (0.5f);

    const auto textX = (int) size + 5;
    const auto textWidth = button.getWidth() - textX - 2;

    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), textX, 0, textWidth, button.getHeight(), Justification::centredLeft, 10);
}

void DefaultLookAndFeel::drawTickMark (Graphics& g, Button& button, float x, float y, float w, float h, bool ticked,
                                       bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Disabled marks show at 0.3 alpha, hovered or pressed ones at 1, and all others at 0.8.
    const auto alpha = ! isEnabled ? 0.3f : (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown ? 1.0f : 0.8f);
    const auto mark = buttonAccent.withAlpha (alpha);
    const auto untickedOutline = button.findColour (ToggleButton::textColourId).withAlpha (alpha);

    if (button.getRadioGroupId() != 0)
    {
        const Rectangle<float> circle (x, y, w, h);

        if (ticked)
        {
            g.setColour (mark);
            g.drawEllipse (circle, 1.0f);
            g.setColour (buttonAccent.withAlpha (0.3f));
            g.fillEllipse (circle);
            g.setColour (isEnabled ? buttonAccent : buttonAccent.withAlpha (0.3f));
            // The inner dot is inset 3 pixels and takes h for both its width and its height.
            g.fillEllipse (x + 3.0f, y + 3.0f, h - 6.0f, h - 6.0f);
        }
        else
        {
            g.setColour (untickedOutline);
            g.drawEllipse (circle, 1.0f);
        }

        return;
    }

    // The box is a square with the truncated height as its side; w only scales the tick.
    const auto side = std::trunc (h);
    const Rectangle<float> box (x, y, side, side);

    if (! ticked)
    {
        g.setColour (untickedOutline);
        g.drawRect (box, 1.0f);
        return;
    }

    g.setColour (mark);
    g.drawRect (box, 1.0f);
    g.setColour (buttonAccent.withAlpha (0.25f));
    g.fillRect (box);

    Path tick;
    // The tick is laid out in a 9 by 9 space and scaled to the mark. At size 15 the scale is 15/9,
    // so the tick's end point (7, 0) lands at x + 11.7, y.
    tick.startNewSubPath (2.5f, 3.0f);
    tick.lineTo (4.0f, 6.0f);
    tick.lineTo (7.0f, 0.0f);

    g.setColour (isEnabled ? buttonAccent : buttonAccent.withAlpha (0.25f));
    g.strokePath (tick, PathStrokeType (2.5f), AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y));
}
