#include "app/DefaultLookAndFeel.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ProgramLookAndFeel.h"

#include <gtest/gtest.h>

using namespace PixelProbe;

namespace
{
    const auto sliderDrawingAccent = ProgramLookAndFeel::accent;
    const auto sliderDrawingTransparent = juce::Colours::transparentBlack;

    /** A slider as the controls build one: no text box, range 0 to 1, at a proportion of it. */
    std::unique_ptr<juce::Slider> makeSlider (juce::Slider::SliderStyle style, int width, int height, double value,
                                              const juce::String& name = {})
    {
        auto slider = std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox);
        slider->setName (name);
        slider->setRange (0.0, 1.0);

        if (style == juce::Slider::ThreeValueVertical || style == juce::Slider::TwoValueHorizontal)
            slider->setMinAndMaxValues (0.0, 1.0, juce::dontSendNotification);

        slider->setValue (value, juce::dontSendNotification);
        slider->setBounds (0, 0, width, height);
        return slider;
    }

    bool reddish (juce::Colour c)
    {
        return c.getAlpha() == 255 && c.getRed() > 220 && c.getGreen() < 200 && c.getBlue() < 60;
    }
}

// The image controls lay a slider with a transparent thumb over their picture as mouse layer:
// it must leave the picture untouched, whatever its style and name. The same sliders with a
// visible thumb do draw.
TEST (SliderDrawing, TransparentThumbDrawsNothingAtAll)
{
    ProgramLookAndFeel scope;

    const struct { juce::Slider::SliderStyle style; const char* name; int width, height; } cases[] {
        { juce::Slider::RotaryHorizontalVerticalDrag, "xRotary", 60, 60 },
        { juce::Slider::Rotary, "", 40, 40 },
        { juce::Slider::LinearVertical, "xFader", 30, 200 },
        { juce::Slider::LinearVertical, "main", 30, 200 },
        { juce::Slider::LinearVertical, "knob", 30, 200 },
        { juce::Slider::LinearVertical, "lcr", 30, 200 },
        { juce::Slider::LinearHorizontal, "xFader", 200, 20 },
        { juce::Slider::ThreeValueVertical, "auto", 20, 200 },
        { juce::Slider::TwoValueHorizontal, "", 200, 20 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " style " + juce::String ((int) c.style));
        auto slider = makeSlider (c.style, c.width, c.height, 0.5, c.name);
        EXPECT_GT (countDrawn (render (*slider)), 0);

        slider->setColour (juce::Slider::thumbColourId, sliderDrawingTransparent);
        EXPECT_EQ (countDrawn (render (*slider)), 0);
        EXPECT_EQ (countDrawn (render (*slider, 1.5f)), 0);
    }
}

// A level bar 198 pixels tall inside its 1-pixel border: the top tenth (20 pixels) is a
// red-to-yellow zone that shows only where the level reaches into it.
TEST (SliderDrawing, LevelBarShowsItsTopZoneOnlyWhenTheLevelReachesIt)
{
    ProgramLookAndFeel scope;

    const struct { double level; int probeY; bool zone; } cases[] {
        { 0.97, 9, true },   // the bar starts at y 6.9, inside the zone
        { 0.95, 12, true },  // starts at 10.9
        { 0.85, 15, false }, // starts at 30.7, below the zone
        { 0.5, 9, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.level);
        auto bar = makeSlider (juce::Slider::LinearBarVertical, 12, 200, c.level);
        bar->setColour (juce::Slider::thumbColourId, juce::Colour (0xff00ec27));
        const auto image = render (*bar);

        if (c.zone)
        {
            EXPECT_TRUE (reddish (image.getPixelAt (5, c.probeY))) << image.getPixelAt (5, c.probeY).toDisplayString (true);
        }
        else
        {
            EXPECT_TRUE (pixelNear (image, 5, c.probeY, sliderDrawingTransparent));
        }

        // Below the zone the bar shows the level colour fading towards yellow, never red.
        EXPECT_FALSE (reddish (image.getPixelAt (5, 195)));
        EXPECT_GT (image.getPixelAt (5, 195).getGreen(), 200);
    }
}

// Two thumb colours turn the vertical bar into one hanging from the top (gain reduction); any
// other colour is a level bar standing on the bottom.
TEST (SliderDrawing, MarkerColoursMakeTheVerticalBarHangFromTheTop)
{
    ProgramLookAndFeel scope;

    const struct { juce::uint32 thumb; int drawnY, emptyY; } cases[] {
        { 0xffff0000, 40, 100 },
        { 0xff2070ff, 10, 100 },
        { 0xff00ec27, 180, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString (c.thumb));
        auto bar = makeSlider (juce::Slider::LinearBarVertical, 12, 200, 0.25);
        bar->setColour (juce::Slider::thumbColourId, juce::Colour (c.thumb));
        const auto image = render (*bar);

        EXPECT_GT (image.getPixelAt (5, c.drawnY).getAlpha(), 100);
        EXPECT_EQ (image.getPixelAt (5, c.emptyY).getAlpha(), 0);
    }

    auto blue = makeSlider (juce::Slider::LinearBarVertical, 12, 200, 0.25);
    blue->setColour (juce::Slider::thumbColourId, juce::Colour (0xff2070ff));
    EXPECT_TRUE (pixelNear (render (*blue), 5, 0, juce::Colour (0xff2070ff), 4));
}

// A horizontal bar with a transparent background is a centre-detent display 119 pixels wide
// inside its border, centre at x 60: the triangle on the value's side is lit and a wedge in the
// fill colour runs from the centre to the value; at the centre (up to one pixel right of it)
// both triangles stay dark and no wedge shows.
TEST (SliderDrawing, CentreDetentBarHasNoWedgeAtItsCentre)
{
    ProgramLookAndFeel scope;
    const juce::Colour lit (0xff8a8a8a);
    const juce::Colour dark (0xff212121);

    const struct { double value; bool wedge; juce::Colour left, right; } cases[] {
        { 0.5, false, dark, dark },          // position 60.5
        { 0.5 + 0.4 / 119.0, false, dark, dark }, // position 60.9, still within a pixel
        { 0.1, true, lit, dark },
        { 0.9, true, dark, lit },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        auto bar = makeSlider (juce::Slider::LinearBar, 121, 20, c.value);
        bar->setColour (juce::Slider::backgroundColourId, sliderDrawingTransparent);
        const auto image = render (*bar);

        EXPECT_EQ (countNear (image, sliderDrawingAccent, {}, 8) > 0, c.wedge);
        EXPECT_TRUE (pixelNear (image, 3, 10, c.left));
        EXPECT_TRUE (pixelNear (image, 117, 10, c.right));
    }

    // With a background colour of its own it is a plain bar from the left.
    auto plain = makeSlider (juce::Slider::LinearBar, 121, 20, 0.5);
    const auto image = render (*plain);
    EXPECT_TRUE (pixelNear (image, 30, 10, sliderDrawingAccent));
    EXPECT_TRUE (pixelNear (image, 90, 10, juce::Colour (0xff303234)));
}

// The fader cap of a slider named "main" marks the value with a line in the thumb colour and
// stays 9 pixels inside both ends, so the cap never leaves the strip.
TEST (SliderDrawing, MainCapStaysInsideBothEndsOfItsTravel)
{
    ProgramLookAndFeel scope;
    const auto marker = juce::Colour (0xffff00ff);

    for (const auto value : { 0.0, 1.0 })
    {
        SCOPED_TRACE (value);
        auto fader = makeSlider (juce::Slider::LinearVertical, 28, 249, value, "main");
        fader->setColour (juce::Slider::thumbColourId, marker);
        const auto image = render (*fader);

        int first = -1, last = -1;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            if (countNear (image, marker, { 0, y, 28, 1 }, 10) >= 15)
            {
                if (first < 0)
                    first = y;

                last = y;
            }
        }

        ASSERT_GE (first, 0);
        EXPECT_EQ (last - first, 1);
        EXPECT_GE (first, 9);
        EXPECT_LE (last, 249 - 9);
        EXPECT_EQ (first < 124, value > 0.5);

        // The cap picture is drawn around the line, and no track beside it.
        EXPECT_GT (countDrawn (image, { 2, first - 15, 24, 10 }), 100);
        EXPECT_EQ (countNear (image, sliderDrawingAccent, {}, 8), 0);
    }
}

// Vertical sliders: the names "knob" and "lcr" pick the thumb and drop the track; any other name
// shows the track (fill colour below the value, track colour above) and no thumb while the mouse
// is elsewhere. Value at the middle (y 100 of 200).
TEST (SliderDrawing, NamesSelectTheThumbOfVerticalSliders)
{
    ProgramLookAndFeel scope;
    const juce::Colour thumb (0xfffffaf8);
    const juce::Colour track (0xff000000);

    const struct { const char* name; juce::Colour atValue, above, below; } cases[] {
        { "xFader", sliderDrawingAccent, track, sliderDrawingAccent },
        { "knob", juce::Colour(), sliderDrawingTransparent, sliderDrawingTransparent },
        { "lcr", thumb, sliderDrawingTransparent, sliderDrawingTransparent },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto slider = makeSlider (juce::Slider::LinearVertical, 28, 200, 0.5, c.name);
        const auto image = render (*slider);

        if (c.atValue != juce::Colour())
        {
            EXPECT_TRUE (pixelNear (image, 14, 100, c.atValue, 6));
        }
        else
        {
            EXPECT_GT (countDrawn (image, { 2, 93, 28, 15 }), 200);
        }

        EXPECT_TRUE (pixelNear (image, 14, 50, c.above));
        EXPECT_TRUE (pixelNear (image, 14, 150, c.below));
    }
}

// The rotary wedge is a pie from the start angle (lower left) clockwise to the value, in the fill
// colour at 0.7 alpha while the mouse is elsewhere. Probes at the upper left (315 degrees from
// twelve o'clock) and upper right (45 degrees) inside the circle.
TEST (SliderDrawing, RotaryWedgeGrowsClockwiseFromTheStart)
{
    ProgramLookAndFeel scope;
    const auto wedge = sliderDrawingAccent.withAlpha (0.7f);

    const struct { double value; bool upperLeft, upperRight; } cases[] {
        { 0.0, false, false }, { 0.5, true, false }, { 1.0, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        auto knob = makeSlider (juce::Slider::RotaryHorizontalVerticalDrag, 60, 60, c.value);
        const auto image = render (*knob);

        EXPECT_TRUE (pixelNear (image, 16, 16, c.upperLeft ? wedge : sliderDrawingTransparent));
        EXPECT_TRUE (pixelNear (image, 43, 16, c.upperRight ? wedge : sliderDrawingTransparent));
    }
}

// The automix slider (three values) shows one glass pointer at its middle value, pointing left,
// and neither a track nor the two outer thumbs.
TEST (SliderDrawing, ThreeValueSliderShowsOnlyAPointerAtTheMiddleValue)
{
    ProgramLookAndFeel scope;
    auto slider = makeSlider (juce::Slider::ThreeValueVertical, 20, 200, 0.5, "auto");
    const auto image = render (*slider);

    // The value lies at y 100; the pointer fills y 90 to 110, its tip at the left edge.
    EXPECT_EQ (countDrawn (image, { 0, 0, 20, 88 }), 0);
    EXPECT_EQ (countDrawn (image, { 0, 113, 20, 87 }), 0);
    EXPECT_GT (image.getPixelAt (1, 100).getAlpha(), 100);
    EXPECT_GT (image.getPixelAt (16, 91).getAlpha(), 100);
    EXPECT_EQ (image.getPixelAt (1, 91).getAlpha(), 0);
}

// The start dot of a horizontal track shows the slider's name only where it is a caption (the
// send sliders' numbers); the name every fader is built with is none. At value 0 nothing of the
// track is filled, so accent pixels in the dot at the track's start are the caption's.
TEST (SliderDrawing, StartDotShowsACaptionButNotTheFadersOwnName)
{
    ProgramLookAndFeel scope;
    const auto accentish = [] (juce::Colour c) { return c.getGreen() - c.getRed() > 40; };

    const struct { const char* name; bool drawn; } cases[] { { "3", true }, { "6", true }, { "xFader", false }, { "", false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto slider = makeSlider (juce::Slider::LinearHorizontal, 200, 20, 0.0, c.name);
        slider->setColour (juce::Slider::rotarySliderFillColourId, sliderDrawingAccent);
        const auto dot = count (render (*slider), accentish, { 0, 0, 20, 20 });

        if (c.drawn)
            EXPECT_GT (dot, 3);
        else
            EXPECT_EQ (dot, 0);
    }
}
