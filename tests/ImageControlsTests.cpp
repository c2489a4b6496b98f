/*
 * Tests FxFader and FxRotary on their own, bound to a small Cnode tree built here. Faders are
 * rendered and compared pixel by pixel with a picture drawn by hand from the same track and cap
 * images. Rotaries get a made-up strip of 65 plain-coloured frames, so the frame shown can be read
 * back from one pixel. PostedChanges collects what the parameters post, which tells a write from a
 * read. Gestures drive each control's mouse layer to check that drags and clicks write the
 * parameter only when it is bound and input is enabled.
 */
#include "controls/FxFader.h"
#include "controls/FxRotary.h"
#include "model/node/NodeKinds.h"
#include "resources/Images.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PostedChanges.h"

#include <gtest/gtest.h>

namespace
{
    /** A small tree of its own: a 101-step value, a single-step value. */
    struct Params
    {
        // The member initialisers run first, so both parameters are in the tree before buildPaths
        // runs.
        Params()
        {
            root.buildPaths();
        }

        Cnode root { "/", kindRoot, 0 };
        // 101 steps over 0..100, so indices run 0 to 100.
        Cparam* amount = root.add<Cparam> ("amount", 0, 0.0f, 100.0f, 101, "%.0f");
        Cparam* single = root.add<Cparam> ("single", 1, 0, 0);
    };

    /** The fader's picture drawn by hand: the track at (0, 0), the cap at its place. */
    juce::Image expectedFader (int width, int height, const char* track, const char* cap, int capX, int capY)
    {
        // Cleared to transparent, so uncovered pixels compare as alpha 0.
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);

        // A null track is for types that draw only a cap.
        if (track != nullptr)
            g.drawImageAt (Images::get (track), 0, 0);

        g.drawImageAt (Images::get (cap), capX, capY);
        return image;
    }

    ::testing::AssertionResult imagesMatch (const juce::Image& actual, const juce::Image& expected)
    {
        if (actual.getBounds() != expected.getBounds())
            return ::testing::AssertionFailure() << "sizes differ";

        for (int y = 0; y < actual.getHeight(); ++y)
            for (int x = 0; x < actual.getWidth(); ++x)
                if (auto near = PixelProbe::pixelNear (actual, x, y, expected.getPixelAt (x, y), 2); ! near)
                    return near;

        return ::testing::AssertionSuccess();
    }

    // A left-button event with click count 2 aimed at target, for calling mouseDoubleClick
    // directly.
    juce::MouseEvent imageControlsDoubleClickEvent (juce::Component& target, juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                 juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, position, now, 2, false);
    }

    //==============================================================================
    struct CapCase
    {
        int type;
        // Index set on amount before binding.
        int index;
        const char* track;
        const char* cap;
        int capX;
        int capY;                       // cap offset plus the type's own y
        juce::Rectangle<int> layer;     // where the mouse layer goes
    };

    // Cap y follows the share of travel above the index, rounded to the nearest pixel. Type 3
    // travels 102, so 50 gives 51 and 0 gives 102. Types 5 to 7 travel 96, so 33 gives 64. Type 4
    // draws only a cap, and 100 puts a cap at the top.
    const CapCase capCases[] =
    {
        { 3, 100, "fxFader.3.track", "fxFader.3.cap", 0, 0, { 0, 0, 19, 126 } },
        { 3, 50, "fxFader.3.track", "fxFader.3.cap", 0, 51, { 0, 0, 19, 126 } },
        { 3, 0, "fxFader.3.track", "fxFader.3.cap", 0, 102, { 0, 0, 19, 126 } },
        { 4, 0, nullptr, "fxFader.3.cap", 0, 102, { 0, 0, 19, 126 } },
        { 5, 33, "fxFader.5.track", "fxFader.5.cap", 0, 64, { 0, 0, 47, 114 } },     // 96 x 67 / 100 = 64.3
        { 6, 100, "fxFader.6.track", "fxFader.5.cap", 0, 0, { 0, 0, 47, 114 } },
        { 7, 0, "fxFader.7.track", "fxFader.5.cap", 0, 96, { 0, 0, 47, 114 } },
        { 8, 0, "fxFader.8.track", "fxFader.8.cap", 8, 146, { 0, 10, 41, 180 } },
        { 9, 100, "fxFader.9.track", "fxFader.9.cap", 9, 4, { 0, 10, 41, 154 } },
        { 11, 25, "fxFader.11.track", "fxFader.11.cap", 0, 82, { 0, 8, 20, 146 } },  // 109 x 75 / 100 = 81.75
    };

    // Lets gtest name a failing case by type and index.
    void PrintTo (const CapCase& c, std::ostream* os)
    {
        *os << "type " << c.type << " at index " << c.index;
    }

    class FxFaderCaps : public ::testing::TestWithParam<CapCase> {};
}

// Binds a 60 x 200 fader to amount at the case index. It then checks the layer bounds, the slider
// value, the whole picture, and that nothing was posted.
TEST_P (FxFaderCaps, DrawTheCapAtTheParameterIndex)
{
    const auto& c = GetParam();
    Params params;
    PostedChanges posted;
    params.amount->setIndex (c.index);
    // Drops the entry posted by the setIndex above, so only binding and drawing are measured.
    posted.take();

    FxFader fader (c.type, 0, 4096);
    fader.setSize (60, 200);
    fader.setParam (params.amount);

    EXPECT_TRUE (fader.isBoundTo (params.amount));
    EXPECT_EQ (fader.getMouseLayer().getBounds(), c.layer);
    EXPECT_EQ (fader.getMouseLayer().getValue(), (double) c.index);
    EXPECT_TRUE (imagesMatch (PixelProbe::render (fader), expectedFader (60, 200, c.track, c.cap, c.capX, c.capY)));
    EXPECT_TRUE (posted.take().empty()) << "binding and drawing must not write the parameter";
}

INSTANTIATE_TEST_SUITE_P (Types, FxFaderCaps, ::testing::ValuesIn (capCases));

// Unbound at first, the fader shows index 0 with the cap at 102. Bound at 80, it draws the cap at
// 102 x 20 / 100 = 20.4, rounded to 20, on the next paint without a refresh. Unbound again, it
// keeps 80 though the parameter moves to 10.
TEST (FxFader, FollowsTheParameterAtEveryPaintAndKeepsTheLastIndexWhenUnbound)
{
    Params params;
    FxFader fader (3, 0, 100);
    fader.setSize (19, 126);

    // Unbound from the start, the shown index 0 is the bottom: the cap rests at the full travel.
    EXPECT_TRUE (imagesMatch (PixelProbe::render (fader), expectedFader (19, 126, "fxFader.3.track", "fxFader.3.cap", 0, 102)));

    fader.setParam (params.amount);
    params.amount->setIndex (80);
    EXPECT_TRUE (imagesMatch (PixelProbe::render (fader), expectedFader (19, 126, "fxFader.3.track", "fxFader.3.cap", 0, 20)));

    fader.setParam (nullptr);
    params.amount->setIndex (10);
    EXPECT_EQ (fader.getShownIndex(), 80);
    EXPECT_TRUE (imagesMatch (PixelProbe::render (fader), expectedFader (19, 126, "fxFader.3.track", "fxFader.3.cap", 0, 20)));
}

// Type 0 hides itself on binding. Types 1, 2 and 10 stay visible with their own layer bounds (type
// 10 an empty one). None of them draws a pixel.
TEST (FxFader, TypesWithoutPicturesDrawNothingAndTypeZeroHidesItself)
{
    struct Case { int type; bool visibleWhenBound; juce::Rectangle<int> layer; };
    const Case cases[] = {
        { 0, false, {} },
        { 1, true, { 0, 0, 12, 82 } },
        { 2, true, { 0, 0, 17, 182 } },
        { 10, true, { 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        Params params;
        params.amount->setIndex (40);
        FxFader fader (c.type, 0, 100);
        fader.setBounds (0, 0, 60, 200);
        fader.setVisible (true);
        fader.setParam (params.amount);

        EXPECT_EQ (fader.isVisible(), c.visibleWhenBound);
        EXPECT_EQ (fader.getMouseLayer().getBounds(), c.layer);
        EXPECT_EQ (PixelProbe::countDrawn (PixelProbe::render (fader)), 0);
    }
}

// pixelsPerStep is the travel divided by (top - bottom), and 0 when the range is empty or the type
// unknown. Type 3 gives 102 / 51 = 2; type 8 from 100 to 0 gives -1.42. capOffsetFor(bottom) is
// the range times that rate, rounded: 51 x 2 = 102, and -100 x -1.42 = 142.
TEST (FxFader, AnEmptyIndexRangeOrAnUnknownTypeHasNoStepToScale)
{
    struct Case { int type; int bottom; int top; float pixelsPerStep; };
    const Case cases[] = {
        { 3, 5, 5, 0.0f },      // top equals bottom: no division by zero
        { 12, 0, 100, 0.0f },   // outside the table
        { -1, 0, 100, 0.0f },
        { 3, 0, 51, 2.0f },     // 102 pixels over 51 steps
        { 8, 100, 0, -1.42f },  // reversed: the index range runs the other way
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        FxFader fader (c.type, c.bottom, c.top);
        fader.setSize (41, 185);
        EXPECT_FLOAT_EQ (fader.getPixelsPerStep(), c.pixelsPerStep);
        EXPECT_EQ (fader.capOffsetFor (c.bottom), (int) ((float) (c.top - c.bottom) * c.pixelsPerStep + 0.5f));
        // Every case is rendered, including the empty and unknown ones.
        PixelProbe::render (fader);
    }

    // An unknown type ignores a parameter.
    Params params;
    // An unknown type refuses the parameter: getParam stays null.
    FxFader unknown (12, 0, 100);
    unknown.setParam (params.amount);
    EXPECT_EQ (unknown.getParam(), nullptr);
}

// Pressing away from the cap does not jump the value. Dragging up to y 40 raises it, posts changes
// and leaves the parameter equal to the slider. A refresh after an outside change to 70 shows it
// and posts nothing. Unbound, a drag moves only the slider.
TEST (FxFader, ADragWritesTheParameterAndShowingDoesNot)
{
    Params params;
    PostedChanges posted;
    params.amount->setIndex (20);
    posted.take();

    FxFader fader (3, 0, 100);
    fader.setSize (19, 126);
    fader.setParam (params.amount);

    auto& layer = fader.getMouseLayer();
    MouseGesture gesture (layer);
    gesture.press ({ 9.0f, 100.0f });
    EXPECT_EQ (params.amount->getIndex(), 20) << "a press away from the thumb does not jump";
    gesture.drag ({ 9.0f, 40.0f });
    gesture.release ({ 9.0f, 40.0f });

    EXPECT_GT (params.amount->getIndex(), 20);
    EXPECT_EQ (params.amount->getIndex(), (int) layer.getValue());
    EXPECT_FALSE (posted.take().empty());

    // The change coming back: refresh shows it and writes nothing.
    params.amount->setIndex (70);
    posted.take();
    fader.refresh();
    EXPECT_EQ (layer.getValue(), 70.0);
    EXPECT_TRUE (posted.take().empty());

    // Unbound, a drag changes the slider only.
    fader.setParam (nullptr);
    gesture.press ({ 9.0f, 60.0f });
    gesture.drag ({ 9.0f, 120.0f });
    gesture.release ({ 9.0f, 120.0f });
    EXPECT_EQ (params.amount->getIndex(), 70);
    EXPECT_TRUE (posted.take().empty());
}

// amount starts at 90 with a double-click value of 50. A double click or an Alt click sets it to
// 50; a plain click leaves it at 90.
TEST (FxFader, DoubleClickAndAltClickReturnToTheSetValue)
{
    enum class Gesture { doubleClick, altClick, plainClick };
    struct Case { const char* name; Gesture gesture; int index; };
    const Case cases[] = {
        { "double click", Gesture::doubleClick, 50 },
        { "Alt click", Gesture::altClick, 50 },
        { "plain click", Gesture::plainClick, 90 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Params params;
        params.amount->setIndex (90);
        FxFader fader (5, 0, 100);
        fader.setSize (49, 114);
        fader.setParam (params.amount);
        fader.setDoubleClickValue (50.0);

        auto& layer = fader.getMouseLayer();
        MouseGesture gesture (layer);
        const juce::Point<float> where { 20.0f, 30.0f };

        if (c.gesture == Gesture::altClick)
            gesture.click (where, juce::ModifierKeys (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier));
        else if (c.gesture == Gesture::doubleClick)
            layer.mouseDoubleClick (imageControlsDoubleClickEvent (layer, where));
        else
            gesture.click (where);

        EXPECT_EQ (params.amount->getIndex(), c.index);
    }
}

//==============================================================================
namespace
{
    // 65 frames of 4 x 3 pixels make a strip 260 x 3.
    constexpr int frames = 65;
    constexpr int frameW = 4;
    constexpr int frameH = 3;

    // Red rises by 3 per frame and green falls by 3, while blue alternates between 40 for even
    // frames and 200 for odd ones, so neighbouring frames always differ. Frame 64 gives (192, 63,
    // 40).
    juce::Colour frameColour (int frame)
    {
        return juce::Colour::fromRGB ((juce::uint8) (frame * 3), (juce::uint8) (255 - frame * 3), (juce::uint8) (frame % 2 == 0 ? 40 : 200));
    }

    /** A strip whose frames are plain colours, one per frame, side by side. */
    juce::Image colourStrip()
    {
        juce::Image strip (juce::Image::ARGB, frames * frameW, frameH, true);
        juce::Graphics g (strip);

        for (int f = 0; f < frames; ++f)
        {
            g.setColour (frameColour (f));
            g.fillRect (f * frameW, 0, frameW, frameH);
        }

        return strip;
    }

    /** The frame a rendered knob shows, found by its colour; -1 when none matches. */
    int shownFrame (FxRotary& knob)
    {
        // Only the centre pixel (2, 1) is matched, within 1, against each frame colour in turn.
        const auto image = PixelProbe::render (knob);

        for (int f = 0; f < frames; ++f)
            if (PixelProbe::near (image.getPixelAt (frameW / 2, frameH / 2), frameColour (f), 1))
                return f;

        return -1;
    }

    struct FrameCase
    {
        int direction;
        int startFrame;
        int index;
        int frame;
    };

    // With no start frame, the frame is 65 x index / 100, truncated and held within 0..64: 100
    // gives 65, held at 64. With a start frame, each index step moves one frame from it in the
    // direction given, held within 0..64: 32 + 40 gives 72, held at 64.
    const FrameCase frameCases[] =
    {
        { 1, 0, 0, 0 },
        { 1, 0, 50, 32 },       // 65 x 50 / 100 = 32.5, truncated
        { 1, 0, 100, 64 },
        { 1, 0, 99, 64 },       // 64.35
        { -1, 0, 50, 0 },       // reversed without a start frame runs below frame 0
        { -1, 32, 1, 31 },      // with a start frame, one frame per index step
        { -1, 32, 32, 0 },
        { -1, 32, 40, 0 },      // clamped at the first frame
        { 1, 32, 10, 42 },
        { 1, 32, 40, 64 },      // clamped at the last frame
    };

    // Lets gtest name a failing case by direction, start frame and index.
    void PrintTo (const FrameCase& c, std::ostream* os)
    {
        *os << "direction " << c.direction << ", start " << c.startFrame << ", index " << c.index;
    }

    class FxRotaryFrames : public ::testing::TestWithParam<FrameCase> {};
}

// Binds at index 0, then sets the case index and refreshes. Both getCurrentFrame and the rendered
// colour must give the case's frame.
TEST_P (FxRotaryFrames, ShowTheFrameOfTheIndex)
{
    const auto& c = GetParam();
    Params params;
    params.amount->setIndex (0);

    FxRotary knob (colourStrip(), frames, c.direction, c.startFrame);
    knob.setSize (frameW, frameH);
    knob.setParam (params.amount);

    params.amount->setIndex (c.index);
    // The knob reads the new index only when refreshed.
    knob.refresh();

    EXPECT_EQ (knob.getCurrentFrame(), c.frame);
    EXPECT_EQ (shownFrame (knob), c.frame);
}

INSTANTIATE_TEST_SUITE_P (Strips, FxRotaryFrames, ::testing::ValuesIn (frameCases));

// A single-step parameter shows frame 0 and disables the mouse layer. frameFor gives 0 both for a
// single step and for a strip of no frames.
TEST (FxRotary, ASingleStepParameterShowsFrameZero)
{
    Params params;
    FxRotary knob (colourStrip(), frames);
    knob.setSize (frameW, frameH);
    knob.setParam (params.single);

    EXPECT_EQ (knob.getCurrentFrame(), 0);
    EXPECT_EQ (shownFrame (knob), 0);
    EXPECT_FALSE (knob.getMouseLayer().isEnabled());
    EXPECT_EQ (FxRotary::frameFor (0, 1, frames, 1, 0), 0);
    EXPECT_EQ (FxRotary::frameFor (5, 101, 0, 1, 0), 0) << "a strip without frames";
}

// The knob keeps its own copy of the strip, so whitening the caller's image still leaves frame 64
// shown for index 100. The frame size comes from the strip: 260 / 65 = 4 wide, 3 high. A null
// image gives width 0 and draws nothing.
TEST (FxRotary, SizesItsFramesFromItsOwnCopyOfTheStrip)
{
    Params params;
    params.amount->setIndex (100);
    auto strip = colourStrip();
    FxRotary knob (strip, frames);
    knob.setSize (frameW, frameH);

    // Changing the caller's image afterwards changes nothing shown.
    strip.clear (strip.getBounds(), juce::Colours::white);

    knob.setParam (params.amount);
    EXPECT_EQ (knob.getFrameWidth(), frameW);
    EXPECT_EQ (knob.getFrameHeight(), frameH);
    EXPECT_EQ (knob.getMouseLayer().getBounds(), juce::Rectangle<int> (0, 0, frameW, frameH));
    EXPECT_EQ (shownFrame (knob), 64);

    // A knob without a valid strip has no frame to show.
    FxRotary empty (juce::Image(), frames);
    empty.setSize (10, 10);
    empty.setParam (params.amount);
    EXPECT_EQ (empty.getFrameWidth(), 0);
    EXPECT_EQ (PixelProbe::countDrawn (PixelProbe::render (empty)), 0);
}

// Drags from (2, 2) up to (2, -60). With input enabled, amount rises above 50. With input
// disabled, the layer is hidden, and amount and the posted changes stay as they were. Either way
// the frame stays put after setIndex(0) until refresh.
TEST (FxRotary, ADragWritesTheParameterUnlessInputIsDisabled)
{
    for (const bool disabled : { false, true })
    {
        SCOPED_TRACE (disabled ? "disabled" : "enabled");
        Params params;
        params.amount->setIndex (50);
        PostedChanges posted;

        auto knob = makeFxRotary (colourStrip(), frames);
        knob->setSize (40, 40);
        knob->setParam (params.amount);

        if (disabled)
            knob->disableInput();

        auto& layer = knob->getMouseLayer();
        MouseGesture gesture (layer);
        gesture.press ({ 2.0f, 2.0f });
        gesture.drag ({ 2.0f, -60.0f });
        gesture.release ({ 2.0f, -60.0f });

        EXPECT_EQ (layer.isVisible(), ! disabled);

        if (disabled)
        {
            EXPECT_EQ (params.amount->getIndex(), 50);
            EXPECT_TRUE (posted.take().empty());
        }
        else
        {
            EXPECT_GT (params.amount->getIndex(), 50);
        }

        // The frame follows only when the owner refreshes.
        const auto before = knob->getCurrentFrame();
        params.amount->setIndex (0);
        EXPECT_EQ (knob->getCurrentFrame(), before);
        knob->refresh();
        EXPECT_EQ (knob->getCurrentFrame(), 0);
    }
}
