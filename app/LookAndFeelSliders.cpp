/*
 * Draws the look and feel's rotary and linear sliders. drawLinearSlider sends vertical bars to
 * drawLevelBar and horizontal bars to drawHorizontalBar. Any other style gets a track from
 * drawLinearSliderBackground, unless the slider is named "main", "knob" or "lcr", and then a thumb
 * from drawLinearSliderThumb. Colours set on the slider double as switches: a transparent thumb
 * colour hides a rotary or plain linear slider, and the hanging-bar values as thumb colour make a
 * level bar hang from the top. A transparent background turns a horizontal bar into the
 * centre-detent display. Thumb pictures come from Images::get by role name.
 */
#include "DefaultLookAndFeel.h"

#include "controls/sliders/xFader.h"
#include "resources/Images.h"

// Slider drawing: the rotary wedge, the level and centre-detent bars, the track, and the thumbs
// chosen by the slider's name.

using namespace juce;

namespace
{
    const Colour sliderAccent (0xff42f2e8);
    const Colour darkWedge (0xff212121);
    const Colour valueMark (0xffcccbc6);

    /** A thumb colour of transparent black marks a slider that an image control paints itself. */
    bool isInvisible (Slider& slider)
    {
        return slider.findColour (Slider::thumbColourId).getARGB() == 0;
    }

    bool hasThumbName (Slider& slider)
    {
        const auto& name = slider.getName();
        return name == "main" || name == "knob" || name == "lcr";
    }

    /** What the start dot of a horizontal track carries: the slider's name where an owner gave it
        as a caption (the send numbers), nothing for the name a fader is built with. */
    String dotCaption (Slider& slider)
    {
        const auto& name = slider.getName();
        return name == xFader::componentName ? String() : name;
    }

    /** Enabled and under the mouse, dragged or pressed. */
    bool isActive (Slider& slider)
    {
        return slider.isEnabled() && (slider.isMouseOverOrDragging() || slider.isMouseButtonDown());
    }

    void sliderFillTriangle (Graphics& g, Colour colour, Point<float> a, Point<float> b, Point<float> c)
    {
        Path triangle;
        triangle.addTriangle (a, b, c);
        g.setColour (colour);
        g.fillPath (triangle);
    }

    // Opacity is reset to 1 so that an earlier setOpacity on g does not dim the picture. The whole
    // image is stretched into the given box.
    void drawImageInto (Graphics& g, const char* role, int x, int y, int w, int h)
    {
        const auto image = Images::get (role);
        g.setOpacity (1.0f);
        g.drawImage (image, x, y, w, h, 0, 0, image.getWidth(), image.getHeight());
    }
}

void DefaultLookAndFeel::drawRotarySlider (Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float rotaryStartAngle, float rotaryEndAngle, Slider& slider)
{
    // Half the shorter side less 2: a 40 by 30 area gives a radius of 13.
    const auto radius = (float) (jmin (width / 2, height / 2) - 2);
    const auto centreX = (float) (x + width / 2);
    const auto centreY = (float) (y + height / 2);
    // Interpolates linearly between the end angles: sliderPos 0.25 between angles 0 and 4 gives 1.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    // Enabled sliders show the fill colour at full alpha while hovered or dragged, and at 0.7
    // otherwise. Disabled sliders use one fixed colour.
    const auto colour = slider.isEnabled()
                            ? slider.findColour (Slider::rotarySliderFillColourId).withAlpha (slider.isMouseOverOrDragging() ? 1.0f : 0.7f)
                            : Colour (0x80808080);

    if (isInvisible (slider))
        return;

    g.setColour (colour);

    Path wedge;
    // The filled pie runs from the start angle to the value's angle. The outline below strokes the
    // whole range.
    wedge.addPieSegment (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius, rotaryStartAngle, angle, 0.0f);
    g.fillPath (wedge);

    Path outline;
    outline.addPieSegment (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius, rotaryStartAngle, rotaryEndAngle, 0.0f);
    // The stroke width is 0.045 of the shorter side, at most 1.5: 20 pixels give 0.9 and 40 give
    // 1.5.
    g.strokePath (outline, PathStrokeType (jmin (0.45f * (float) jmin (width, height), 15.0f) * 0.1f));
}

void DefaultLookAndFeel::drawLinearSlider (Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float minSliderPos, float maxSliderPos, Slider::SliderStyle style, Slider& slider)
{
    if (style == Slider::LinearBarVertical)
    {
        drawLevelBar (g, x, width, height, sliderPos, slider);
        return;
    }

    if (style == Slider::LinearBar)
    {
        drawHorizontalBar (g, x, y, width, height, sliderPos, slider);
        return;
    }

    if (isInvisible (slider))
        return;

    // The named sliders (fader caps, knob thumbs, pan lines) have no track.
    if (! hasThumbName (slider))
        drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);

    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void DefaultLookAndFeel::drawLevelBar (Graphics& g, int x, int width, int height, float sliderPos, Slider& slider)
{
    // sliderPos is the value's pixel row. Both kinds of bar are fh + 1 - sliderPos tall. A level
    // bar starts at sliderPos, while a hanging bar starts at the top. At a height of 100 and
    // sliderPos 80, both are 21 pixels tall.
    const auto thumb = slider.findColour (Slider::thumbColourId);
    const auto fx = (float) x;
    const auto fw = (float) width;
    const auto fh = (float) height;

    // Gain-reduction style bars hang from the top.
    if (thumb.getARGB() == redHangingBar || thumb.getARGB() == blueHangingBar)
    {
        // The red gradient runs from transparent at -fh to the thumb colour at fh. On the top row
        // it is therefore already halfway to the thumb colour.
        if (thumb.getARGB() == redHangingBar)
            g.setGradientFill ({ Colours::transparentBlack, 0.0f, -fh, thumb, 0.0f, fh, false });
        else
            g.setGradientFill ({ thumb, 0.0f, 0.0f, sliderAccent, 0.0f, fh, false });

        g.fillRect (fx, 0.0f, fw, fh + 1.0f - sliderPos);
        return;
    }

    // A level bar: the thumb colour fading to yellow towards the top, and a yellow-to-red zone in
    // the top tenth that shows only when the level reaches it.
    const ColourGradient body (thumb, 0.0f, 0.9f * fh, Colours::yellow, 0.0f, 0.1f, false);
    // At a height of 200, top is 20. With sliderPos 10, the yellow-to-red zone fills rows 10 to 20
    // and the body starts at row 20.
    const auto top = 0.1f * fh;

    if (sliderPos < top)
    {
        g.setGradientFill ({ Colours::yellow, 0.0f, top, Colours::red, 0.0f, 0.0f, false });
        g.fillRect (fx, sliderPos, fw, top - sliderPos);
        g.setGradientFill (body);
        g.fillRect (fx, top, fw, 0.9f * fh + 1.0f);
    }
    else
    {
        g.setGradientFill (body);
        g.fillRect (fx, sliderPos, fw, fh + 1.0f - sliderPos);
    }
}

void DefaultLookAndFeel::drawHorizontalBar (Graphics& g, int x, int y, int width, int height, float sliderPos, Slider& slider)
{
    // The background colour picks the mode. An opaque background gives a plain bar from x to the
    // value; ARGB 0 gives the centre-detent display.
    const auto background = slider.findColour (Slider::backgroundColourId);
    const auto outline = slider.findColour (Slider::rotarySliderOutlineColourId);
    const auto bar = slider.findColour (Slider::rotarySliderFillColourId).withMultipliedSaturation (slider.isEnabled() ? 1.0f : 0.5f);

    g.fillAll (background);

    if (background.getARGB() != 0)
    {
        // The bar is drawn only when the value lies right of x, and it is inset one pixel at the
        // top and bottom.
        if (sliderPos > (float) x)
        {
            g.setColour (bar);
            g.fillRect ((float) x, (float) y + 1.0f, sliderPos - (float) x, (float) height - 2.0f);
        }
    }
    else
    {
        // The centre-detent display: two dark triangles pointing at the centre, the one on the
        // value's side lit, and a wedge from the centre out to the value.
        const auto fw = (float) width;
        const auto fh = (float) height;
        // The centre sits half a pixel past the middle: a 60 by 20 slider gives (30.5, 10.5).
        const auto cx = fw * 0.5f + 0.5f;
        const auto cy = fh * 0.5f + 0.5f;
        const Point<float> centre (cx, cy);
        const auto pos = sliderPos;
        const auto column = (int) sliderPos;

        auto leftColour = darkWedge;
        auto rightColour = darkWedge;
        Path wedge;

        if (pos < cx)
        {
            // The wedge's half-height grows with the distance from the centre. With that centre,
            // sliderPos 15.25 gives (30.5 - 15.25) / 30.5 * 10.5 = 5.25.
            const auto gap = (cx - pos) / cx * cy;
            wedge.addTriangle ({ pos, cy - gap + 0.5f }, { pos, cy + gap }, centre);
            leftColour = outline;
        }
        else if (pos > cx + 1.0f)
        {
            // The right side needs the value to be more than one pixel past the centre. Values
            // from cx to cx + 1 therefore light neither triangle and draw no wedge.
            const auto gap = (pos - cx) / cx * cy;
            wedge.addTriangle ({ pos, cy - gap + 0.5f }, { pos, cy + gap }, centre);
            rightColour = outline;
        }

        sliderFillTriangle (g, leftColour, { 1.0f, 1.0f }, { 1.0f, fh + 1.0f }, centre);
        sliderFillTriangle (g, rightColour, { fw + 1.0f, 1.0f }, { fw + 1.0f, fh + 1.0f }, centre);

        g.setColour (bar);
        g.fillPath (wedge);

        // The value mark is the column at the truncated sliderPos, over the slider's full height.
        // Away from the centre it is one column wider on the value's side.
        g.setColour (valueMark);
        g.fillRect (column, 0, 1, slider.getHeight());

        if (pos < cx)
            g.fillRect (column - 1, 0, 1, slider.getHeight());
        else if (pos > cx + 1.0f)
            g.fillRect (column + 1, 0, 1, slider.getHeight());
    }

    g.setColour (outline);
    g.drawRect (slider.getLocalBounds());
}

void DefaultLookAndFeel::drawLinearSliderBackground (Graphics& g, int x, int y, int width, int height, float, float, float,
                                                     Slider::SliderStyle style, Slider& slider)
{
    // Reads the value's proportion from the slider itself instead of from the positions passed in:
    // a proportion of 0.4 on a 100-wide track fills 40 pixels.
    const auto proportion = (float) slider.valueToProportionOfLength (slider.getValue());
    const auto fill = slider.findColour (Slider::rotarySliderFillColourId);
    const auto track = slider.findColour (Slider::trackColourId);
    const auto fx = (float) x;
    const auto fy = (float) y;
    const auto fw = (float) width;
    const auto fh = (float) height;

    if (style == Slider::LinearHorizontal || style == Slider::LinearBar
        || style == Slider::TwoValueHorizontal || style == Slider::ThreeValueHorizontal)
    {
        // The track is 70% of the height and centred: a height of 20 gives 14, starting 3 pixels
        // below y.
        const auto th = fh * 0.7f;
        const auto ty = fy + (fh - th) * 0.5f;
        const auto filled = jmin (fw, proportion * fw);
        const Rectangle<float> rest (fx + filled, ty, fw - filled, th);
        // The dot is a circle as tall as the track, centred on the track's left end.
        const Rectangle<float> dot (fx - th / 2.0f, ty, th, th);

        g.setColour (fill);
        g.fillRect (fx, ty, filled, th);
        g.setColour (track);
        g.fillRect (rest);

        // A start dot carrying the slider's caption.
        g.setColour (Colour (0xff111111));
        g.fillEllipse (dot);
        g.setColour (slider.findColour (Slider::backgroundColourId));
        g.drawRect (rest, 1.0f);
        g.drawEllipse (dot, 1.0f);

        g.setColour (fill);
        // The caption is drawn in the fill colour, with a font two pixels smaller than the track's
        // height.
        g.setFont (arial (th - 2.0f));
        g.drawText (dotCaption (slider), Rectangle<float> (dot.getX() + 1.0f, ty + 1.0f, th - 1.0f, th - 1.0f),
                    Justification::centred, false);
        return;
    }

    if (style == Slider::ThreeValueVertical)
        return;

    // Vertical styles get a column 70% of the width, filled upwards from the bottom.
    const auto tw = fw * 0.7f;
    const auto tx = fx + (fw - tw) * 0.5f;
    const auto filled = jmin (fh, proportion * fh);

    g.setColour (fill);
    g.fillRect (tx, fy + fh - filled, tw, filled);
    g.setColour (track);
    g.fillRect (tx, fy, tw, fh - filled);
}

void DefaultLookAndFeel::drawLinearSliderThumb (Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                float minSliderPos, float maxSliderPos, Slider::SliderStyle style, Slider& slider)
{
    const auto active = isActive (slider);
    // The thumb colour is made 1.3 times as saturated when the slider is neither active nor
    // focused, and drops to 0.7 alpha while active.
    const auto thumb = slider.findColour (Slider::thumbColourId)
                             .withMultipliedSaturation (active || slider.hasKeyboardFocus (true) ? 1.0f : 1.3f)
                             .withMultipliedAlpha (active ? 0.7f : 1.0f);
    const auto& name = slider.getName();

    if (style == Slider::LinearHorizontal)
    {
        if (active)
            drawImageInto (g, "slider.hoverThumb", (int) sliderPos - height / 4, y, 15, 24);

        return;
    }

    if (style == Slider::LinearVertical)
    {
        if (name == "main")
        {
            // The cap keeps 9 pixels inside both ends of the travel.
            const auto cx = x + width / 2;
            // Adds 9 to sliderPos scaled into height - 18. At a height of 218, sliderPos 109 gives
            // 109, 0 gives 9 and 218 gives 209.
            const auto cy = (int) (sliderPos / (float) height * (float) (height - 18)) + 9;
            drawImageInto (g, "slider.faderCap", cx - 12, cy - 19, 23, 40);
            g.setColour (thumb);
            g.fillRect (cx - 9, cy, 17, 2);
            return;
        }

        auto py = (int) sliderPos;

        if (sliderPos == maxSliderPos)
            --py;

        // The knob picture shows for any active vertical slider and always for "knob". An inactive
        // "lcr" gets a 3-pixel line. Other inactive sliders draw no thumb.
        if (active || name == "knob")
            drawImageInto (g, "slider.knobThumb", x + 2, py - width / 4 + 1, 28, 15);
        else if (name == "lcr")
        {
            g.setColour (thumb);
            g.fillRect (x, py - 1, width, 3);
        }

        return;
    }

    if (style == Slider::ThreeValueVertical)
    {
        // A glass pointer at the left edge, pointing left at the middle value.
        drawGlassPointer (g, (float) x, (float) (int) (sliderPos - (float) (width / 2)), (float) width, thumb, 1.0f, -1);
        return;
    }

    // Other styles, such as the two-value ones, get the framework's V2 thumb.
    LookAndFeel_V2::drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}
