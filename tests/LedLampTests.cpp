#include "controls/meters/LedLamp.h"
#include "resources/Images.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RepaintRecorder.h"

#include <gtest/gtest.h>

namespace
{
    /** The lamp drawn in one state, at the size given. */
    juce::Image drawLamp (int type, bool on, int width, int height)
    {
        gui_meter_led lamp (type, 3);
        lamp.setBounds (0, 0, width, height);
        lamp.setOn (on);
        return lamp.createComponentSnapshot (lamp.getLocalBounds());
    }

    /** How many pixels of a drawing differ from the expected picture. */
    int pixelsDiffering (const juce::Image& drawn, const juce::Image& expected)
    {
        int differing = 0;

        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                if (! PixelProbe::near (drawn.getPixelAt (x, y), expected.getPixelAt (x, y), 2))
                    ++differing;

        return differing;
    }

    bool isBlank (const juce::Image& image)
    {
        return PixelProbe::countDrawn (image) == 0;
    }
}

// Lamps of pictures draw the off or the on picture of their type: for types 5-9 one picture
// each, for 10-24 the upper (off) or lower (on) half of one.
TEST (LedLamp, DrawsTheOffOrOnPictureOfItsType)
{
    struct Case
    {
        int type;
        const char* offRole;
        int offFrame;
        const char* onRole;
        int onFrame;
    };

    const Case cases[] = {
        { 5, "led.5.off", -1, "led.5.on", -1 },
        { 7, "led.7.off", -1, "led.7.on", -1 },
        { 9, "led.9.off", -1, "led.9.on", -1 },
        { 10, "led.10", 0, "led.10", 1 },
        { 17, "led.17", 0, "led.17", 1 },
        { 23, "led.23", 0, "led.23", 1 },
        { 24, "led.24", 0, "led.24", 1 },
    };

    const auto picture = [] (const char* role, int frame)
    {
        return frame < 0 ? Images::get (role) : Images::getFrame (role, frame);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        const auto off = picture (c.offRole, c.offFrame);
        const auto on = picture (c.onRole, c.onFrame);
        ASSERT_TRUE (off.isValid() && on.isValid());
        ASSERT_GT (pixelsDiffering (on, off), 0);   // the two states look different

        const auto drawnOff = drawLamp (c.type, false, off.getWidth(), off.getHeight());
        const auto drawnOn = drawLamp (c.type, true, on.getWidth(), on.getHeight());

        EXPECT_EQ (pixelsDiffering (drawnOff, off), 0);
        EXPECT_EQ (pixelsDiffering (drawnOn, on), 0);
    }
}

TEST (LedLamp, PlainLampsFillRedAndOutOfRangeTypesDrawNothing)
{
    for (const int type : { 0, 2, 4 })
    {
        SCOPED_TRACE (type);
        const auto off = drawLamp (type, false, 15, 7);
        const auto on = drawLamp (type, true, 15, 7);

        for (const auto& [x, y] : { std::pair { 0, 0 }, { 14, 6 }, { 7, 3 } })
        {
            EXPECT_TRUE (PixelProbe::pixelNear (off, x, y, juce::Colour (0xff4d0000), 2));
            EXPECT_TRUE (PixelProbe::pixelNear (on, x, y, juce::Colour (0xffff0000), 2));
        }
    }

    for (const int type : { 25, 60, -1 })
    {
        SCOPED_TRACE (type);
        EXPECT_TRUE (isBlank (drawLamp (type, true, 13, 12)));
        EXPECT_TRUE (isBlank (drawLamp (type, false, 13, 12)));
    }
}

// A lamp asks to be drawn when its state changes, not when it is told the state it has.
TEST (LedLampWindowTest, RepaintsOnlyWhenItsStateChanges)
{
    RecordedDesktopWindow window (100, 100);
    gui_meter_led lamp (5, 12);
    window.top.addAndMakeVisible (lamp);
    lamp.setBounds (20, 30, 13, 5);
    EXPECT_EQ (lamp.getTag(), 12);

    struct Step
    {
        bool on;
        bool draws;
    };

    for (const auto& step : { Step { false, false }, Step { true, true }, Step { true, false }, Step { false, true } })
    {
        window.recorder.clear();
        lamp.setOn (step.on);

        EXPECT_EQ (lamp.isLit(), step.on);
        EXPECT_EQ (window.recorder.getRequestCount() > 0, step.draws);

        if (step.draws)
        {
            EXPECT_EQ (window.recorder.getRegion().getBounds(), lamp.getBounds());
        }
    }
}
