#include "support/ControlHarness.h"
#include "support/Gestures.h"
#include "support/Pump.h"
#include "support/SteppedClock.h"

#include "controls/DisplayText.h"
#include "controls/sliders/xFader.h"
#include "controls/sliders/xRotary.h"
#include "model/mixer/MixerTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

/*  The bound fader and knob. Entering a slider puts its bubble on the desktop (and a press opens
    the framework's popup there too), so this suite builds top-level windows. */

namespace
{
    juce::ModifierKeys withButton (int flags)
    {
        return juce::ModifierKeys (flags | juce::ModifierKeys::leftButtonModifier);
    }

    /** Press at from, move by step (pixels, y down) count times, release. */
    void dragBy (juce::Component& c, juce::Point<float> from, float step, int count, juce::ModifierKeys mods)
    {
        c.mouseDown (gestures::mouseEvent (c, from, mods, from));
        auto p = from;

        for (int i = 0; i < count; ++i)
        {
            p.y += step;
            c.mouseDrag (gestures::mouseEvent (c, p, mods, from, 1, true));
        }

        c.mouseUp (gestures::mouseEvent (c, p, mods.withoutMouseButtons(), from, 1, true));
    }

    void hover (juce::Component& c)
    {
        c.mouseEnter (gestures::mouseEvent (c, gestures::centreOf (c), {}, gestures::centreOf (c)));
    }

    void leave (juce::Component& c)
    {
        c.mouseExit (gestures::mouseEvent (c, { -5.0f, -5.0f }, {}, { -5.0f, -5.0f }));
    }

    /** A parameter with a single step: an effect slot that the slot's effect type does not use. */
    Cparam* oneStepParam (ControlHarness& bench)
    {
        for (auto* p : bench.mixer().fxUnits[0]->params)
            if (p->getStepCount() == 1)
                return p;

        ADD_FAILURE() << "no one-step parameter in effect slot 1";
        return nullptr;
    }

    struct SliderBench : ::testing::Test
    {
        ControlHarness bench;
        SteppedClock clock;

        Cparam* fader (int strip) { return bench.mixer().channels[strip]->mix->fader; }
        void setPref (Cparam* pref, int index) { pref->setIndex (index); bench.takePosted(); }
        Clocalprefs& prefs() { return *bench.mixer().localPrefs; }
    };
}

//==============================================================================
struct BoundSliderWindowTest : SliderBench {};

TEST_F (BoundSliderWindowTest, HoverShowsTheParametersTextAndUnitAndWritesNothing)
{
    struct Case { const char* what; const char* path; int index; bool rotary; const char* expected; };
    const Case cases[] = {
        { "fader level at its lowest", "/ch/01/mix/fader", 0, false, "  -oo dB" },
        { "fader level at 0 dB", "/ch/02/mix/fader", 767, false, "  0.0 dB" },
        { "knob with a unit", "/ch/03/eq/1/g", 60, true, "+0.00 dB" },
        { "knob without a unit", "/ch/04/mix/pan", 50, true, "+0" },
        { "unbound fader", nullptr, 0, false, "0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto* p = c.path != nullptr ? bench.param (c.path) : nullptr;

        if (p != nullptr)
        {
            p->setIndex (c.index);
            bench.takePosted();
        }

        std::unique_ptr<BoundSlider> slider;

        if (c.rotary)
        {
            auto knob = std::make_unique<xRotary>();
            knob->setParam (p);
            slider = std::move (knob);
        }
        else
        {
            auto f = std::make_unique<xFader> (0, clock);
            f->setParam (p);
            slider = std::move (f);
        }

        bench.place (*slider, { 10, 10, 30, 150 });
        hover (*slider);
        EXPECT_TRUE (slider->isBubbleShowing());
        EXPECT_EQ (slider->getBubble().getText(), juce::String (c.expected));

        leave (*slider);
        EXPECT_FALSE (slider->isBubbleShowing());
        EXPECT_TRUE (bench.takePosted().empty());

        if (p != nullptr)
        {
            EXPECT_EQ (p->getIndex(), c.index);
        }
    }
}

TEST_F (BoundSliderWindowTest, RebindingWhileHoveredOrHeldWritesNeitherParameter)
{
    struct Case { const char* what; bool pressed; };
    const Case cases[] = { { "hovered", false }, { "held", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto* first = fader (0);
        auto* second = fader (1);
        first->setIndex (300);
        second->setIndex (700);
        bench.takePosted();

        xFader f (0, clock);
        bench.place (f, { 10, 10, 30, 150 });
        f.setParam (first);
        hover (f);
        const auto at = gestures::centreOf (f);

        if (c.pressed)
        {
            f.mouseDown (gestures::mouseEvent (f, at, gestures::leftButton(), at));
            EXPECT_NE (f.getCurrentPopupDisplay(), nullptr);
        }

        f.setParam (second);

        if (c.pressed)
            f.mouseUp (gestures::mouseEvent (f, at, {}, at));

        EXPECT_EQ (first->getIndex(), 300);
        EXPECT_EQ (second->getIndex(), 700);
        EXPECT_EQ (f.getValue(), 700.0);
        EXPECT_EQ (f.getBubble().getText(), displayValueText (*second, true));
        EXPECT_TRUE (bench.takePosted().empty());
        leave (f);
    }
}

TEST_F (BoundSliderWindowTest, DragsAreRelativeAndCtrlOrAltSlowsThemToVelocitySteps)
{
    // A vertical fader of 1024 steps needs the framework's 250 pixels for its whole range when
    // dragged plainly. In velocity mode each drag event of d pixels moves by
    // 0.2 x sensitivity x (1 + sin (pi x (1.5 + (d - threshold) / 200))) of the range, with
    // sensitivity 0.2 and threshold 1: ten events of 20 pixels move 18 steps instead of 818.
    const auto velocityStep = 0.2 * 0.2 * (1.0 + std::sin (juce::MathConstants<double>::pi * (1.5 + 19.0 / 200.0)));
    const auto velocityTotal = (int) std::lround (10.0 * velocityStep * 1023.0);
    ASSERT_EQ (velocityTotal, 18);

    struct Case { const char* what; int mods; bool enabled; int expectedDelta; };
    const Case cases[] = {
        { "plain drag, pressed away from the thumb", 0, true, 818 },
        { "Ctrl held", juce::ModifierKeys::ctrlModifier, true, velocityTotal },
        { "Alt held", juce::ModifierKeys::altModifier, true, velocityTotal },
        { "Shift is no velocity key", juce::ModifierKeys::shiftModifier, true, 818 },
        { "disabled fader", 0, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto* p = fader (2);
        p->setIndex (100);
        bench.takePosted();

        xFader f (0, clock);
        bench.place (f, { 10, 10, 30, 150 });
        f.setParam (p);
        f.setEnabled (c.enabled);

        // The press lands near the top, far from the thumb at 100 of 1023: no jump.
        dragBy (f, { 15.0f, 20.0f }, -20.0f, 10, withButton (c.mods));

        EXPECT_EQ (p->getIndex(), 100 + c.expectedDelta);
        EXPECT_EQ (f.getValue(), (double) (100 + c.expectedDelta));
        EXPECT_EQ (bench.takePosted().empty(), c.expectedDelta == 0);
    }
}

TEST_F (BoundSliderWindowTest, WheelSwitchedOffLeavesValueAndSurroundingViewAlone)
{
    struct Case { const char* what; int wheelOff; bool onFader; bool valueMoves; bool viewScrolls; };
    const Case cases[] = {
        { "wheel on: the fader takes it", 0, true, true, false },
        { "wheel off: nothing moves", 1, true, false, false },
        { "beside the fader the view scrolls", 1, false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setPref (prefs().mousewheeloff, c.wheelOff);
        auto* p = fader (3);
        p->setIndex (500);
        bench.takePosted();

        juce::Component content;
        content.setSize (200, 2000);
        juce::Component plain;
        xFader f (0, clock);
        content.addAndMakeVisible (f);
        content.addAndMakeVisible (plain);
        f.setBounds (10, 300, 30, 150);
        plain.setBounds (60, 300, 30, 150);
        f.setParam (p);

        juce::Viewport view;
        view.setViewedComponent (&content, false);
        bench.place (view, { 0, 0, 200, 200 });
        view.setViewPosition (0, 250);

        auto& target = c.onFader ? static_cast<juce::Component&> (f) : plain;
        gestures::wheel (target, gestures::centreOf (target), 1.0f);

        EXPECT_EQ (p->getIndex() != 500, c.valueMoves);
        EXPECT_EQ (view.getViewPositionY() != 250, c.viewScrolls);
        EXPECT_EQ (bench.takePosted().empty(), ! c.valueMoves);
        view.setViewedComponent (nullptr, false);
    }
}

TEST_F (BoundSliderWindowTest, OneStepParameterKeepsAFiniteDisabledRange)
{
    auto* single = oneStepParam (bench);
    ASSERT_NE (single, nullptr);

    xFader f (0, clock);
    xRotary knob;
    bench.place (f, { 10, 10, 30, 150 });
    bench.place (knob, { 50, 10, 40, 40 });

    for (BoundSlider* s : { static_cast<BoundSlider*> (&f), static_cast<BoundSlider*> (&knob) })
    {
        SCOPED_TRACE (s->getName());

        if (s == &f)
            f.setParam (single);
        else
            knob.setParam (single);

        EXPECT_LT (s->getMinimum(), s->getMaximum());
        EXPECT_TRUE (std::isfinite (s->valueToProportionOfLength (s->getValue())));
        EXPECT_FALSE (s->isEnabled());

        dragBy (*s, { 10.0f, 30.0f }, -20.0f, 5, gestures::leftButton());
        gestures::wheel (*s, { 10.0f, 10.0f }, 1.0f);
        EXPECT_EQ (s->getValue(), 0.0);
        EXPECT_EQ (single->getIndex(), 0);
        EXPECT_TRUE (bench.takePosted().empty());

        // A parameter with a choice makes it usable again.
        if (s == &f)
            f.setParam (fader (4));
        else
            knob.setParam (fader (4));

        EXPECT_TRUE (s->isEnabled());
        EXPECT_EQ (s->getMaximum(), 1023.0);
    }
}

TEST_F (BoundSliderWindowTest, FrameworkPopupClosesAfterTwoSecondsOnTheControlClock)
{
    xFader f (0, clock);
    bench.place (f, { 10, 10, 30, 150 });
    f.setParam (fader (5));

    // A press opens the framework's popup; a pointer resting on the fader restarts the time-out.
    const auto at = gestures::centreOf (f);
    f.mouseDown (gestures::mouseEvent (f, at, gestures::leftButton(), at));
    ASSERT_NE (f.getCurrentPopupDisplay(), nullptr);
    f.mouseMove (gestures::mouseEvent (f, at, {}, at));

    clock.advance (xFader::hoverTimeoutMs - 1);
    EXPECT_NE (f.getCurrentPopupDisplay(), nullptr);
    clock.advance (1);
    EXPECT_EQ (f.getCurrentPopupDisplay(), nullptr);

    f.mouseUp (gestures::mouseEvent (f, at, {}, at));
    leave (f);
}

TEST_F (BoundSliderWindowTest, RotaryDragWritesAndTheBubbleFollows)
{
    auto* gain = bench.param ("/ch/01/eq/2/g");
    ASSERT_NE (gain, nullptr);
    gain->setIndex (60);
    bench.takePosted();

    xRotary knob;
    bench.place (knob, { 10, 10, 40, 40 });
    knob.setParam (gain);
    EXPECT_EQ (knob.findColour (juce::Slider::thumbColourId), juce::Colour (0x00000000));

    hover (knob);
    dragBy (knob, { 20.0f, 20.0f }, -5.0f, 4, gestures::leftButton());

    EXPECT_GT (gain->getIndex(), 60);
    EXPECT_EQ (knob.getBubble().getText(), displayValueText (*gain, true));
    EXPECT_FALSE (bench.takePosted().empty());
    leave (knob);
}

//==============================================================================
namespace
{
    /** Counts the enter and exit calls a component gets. */
    struct CrossingCount : juce::MouseListener
    {
        void mouseEnter (const juce::MouseEvent&) override { ++enters; }
        void mouseExit (const juce::MouseEvent&) override { ++exits; }
        int enters = 0;
        int exits = 0;
    };

    /** The desktop scale for as long as it lives; 1 again afterwards. */
    struct ScopedDesktopScale
    {
        explicit ScopedDesktopScale (float scale) { juce::Desktop::getInstance().setGlobalScaleFactor (scale); }
        ~ScopedDesktopScale() { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }
    };

    /** Whether a window on the desktop (a bubble, the framework's popup) lies over a screen point. */
    bool coveredByBubble (const juce::Component& window, juce::Point<int> at)
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != &window && c->isVisible() && c->getScreenBounds().contains (at))
                return true;

        return false;
    }
}

TEST_F (BoundSliderWindowTest, ABubbleThatWouldFallUnderThePointerOpensOnceAndStaysQuiet)
{
    // The window system tells a window the pointer left it when another window appears under
    // the pointer, and that it came back when that window goes. The test plays that part
    // through the window's own peer: after every change it hands the peer the resting pointer
    // again, and the framework works out from the windows on the desktop which component the
    // pointer is over. The pointer rests where the bubble would go when placed beside the
    // slider alone: the part of the slider its margin overlaps, or on a window larger than the
    // display whatever part of the slider it lands on.
    enum class Kind { horizontalFader, verticalFader, knob };
    struct Case { const char* what; Kind kind; float scale; juce::Rectangle<int> window; juce::Rectangle<int> slider; };
    const Case cases[] = {
        { "horizontal fader", Kind::horizontalFader, 1.0f, { 100, 200, 400, 300 }, { 100, 100, 200, 20 } },
        { "vertical fader", Kind::verticalFader, 1.0f, { 100, 200, 400, 300 }, { 100, 40, 30, 200 } },
        { "knob", Kind::knob, 1.0f, { 100, 200, 400, 300 }, { 100, 100, 40, 40 } },
        { "fader at scale 2 in a window larger than the display", Kind::verticalFader, 2.0f,
          { 0, 0, 900, 700 }, { 300, 380, 30, 300 } },
        { "knob at scale 2 in a window larger than the display", Kind::knob, 2.0f,
          { 0, 0, 900, 700 }, { 620, 480, 60, 60 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const ScopedDesktopScale scale (c.scale);
        auto* p = fader (6);
        p->setIndex (400);
        bench.takePosted();

        juce::Component window;
        window.setBounds (c.window);
        window.addToDesktop (0);
        window.setVisible (true);
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);

        std::unique_ptr<BoundSlider> slider;

        if (c.kind == Kind::knob)
        {
            auto knob = std::make_unique<xRotary>();
            knob->setParam (p);
            slider = std::move (knob);
        }
        else
        {
            auto f = std::make_unique<xFader> (c.kind == Kind::horizontalFader ? 1 : 0, clock);
            f->setParam (p);
            slider = std::move (f);
        }

        window.addAndMakeVisible (*slider);
        slider->setBounds (c.slider);

        // Where a bubble of this text goes beside the slider while the pointer is far off.
        FaderPopupDisplayComponent alone (*slider);
        alone.updatePosition (displayValueText (*p, true), { -10000, -10000 });
        const auto overlap = alone.getBounds().getIntersection (slider->getScreenBounds());
        ASSERT_FALSE (overlap.isEmpty()) << "the bubble beside the slider covers no part of it";
        const auto rest = overlap.getCentre();

        CrossingCount crossings;
        slider->addMouseListener (&crossings, false);
        juce::int64 time = juce::Time::currentTimeMillis();

        // The peer counts in the display's pixels, the components in the desktop's scaled ones.
        const auto pointerAt = [&] (juce::Point<int> at)
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (at.toFloat() * c.scale),
                                    {}, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    ++time);
        };

        for (int change = 0; change < 10; ++change)
            pointerAt (rest);

        EXPECT_EQ (crossings.enters, 1);
        EXPECT_EQ (crossings.exits, 0);
        EXPECT_TRUE (slider->isBubbleShowing());
        EXPECT_EQ (slider->getBubble().getText(), displayValueText (*p, true));
        EXPECT_FALSE (coveredByBubble (window, rest));

        // Leaving for real closes it.
        const auto away = window.getScreenBounds().getTopLeft() + juce::Point<int> (2, 2);
        pointerAt (away);
        EXPECT_EQ (crossings.exits, 1);
        EXPECT_FALSE (slider->isBubbleShowing());
        slider->removeMouseListener (&crossings);
        EXPECT_TRUE (bench.takePosted().empty());
    }
}

// A bubble's window reaches a few pixels onto its slider, and the window system can show it
// there under the pointer (at a fractional desktop factor it used to land a pixel or two from
// where it was put). The pointer is then in the bubble: the slider sees an exit though the
// pointer is still over it, and must keep its bubble, moved off the pointer, so the pointer comes
// back to the slider without a new one. The test plays the window system's part through the
// peers: the pointer comes into the part of the bubble that lies on the slider, back onto the
// slider once the bubble has moved, then to the window's corner.
TEST_F (BoundSliderWindowTest, AnExitABubbleCausedKeepsTheBubbleUntilThePointerLeavesTheSlider)
{
    auto* p = fader (6);
    p->setIndex (400);
    bench.takePosted();

    juce::Component window;
    window.setBounds (100, 200, 400, 300);
    window.addToDesktop (0);
    window.setVisible (true);
    xFader slider (1, clock);
    slider.setParam (p);
    window.addAndMakeVisible (slider);
    slider.setBounds (100, 100, 200, 20);
    pumpUntil ([&] { return window.isShowing(); });

    juce::int64 time = juce::Time::currentTimeMillis();
    const auto pointerAt = [&] (juce::ComponentPeer& peer, juce::Point<int> at)
    {
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer.globalToLocal (at.toFloat()), {},
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
    };

    CrossingCount crossings;
    slider.addMouseListener (&crossings, false);
    pointerAt (*window.getPeer(), slider.getScreenBounds().getCentre());
    ASSERT_TRUE (slider.isBubbleShowing());
    auto* bubblePeer = slider.getBubble().getPeer();
    ASSERT_NE (bubblePeer, nullptr);

    // Into the part of the bubble's window that lies on the slider.
    const auto onSliderInBubble = slider.getBubble().getScreenBounds().getIntersection (slider.getScreenBounds());
    ASSERT_FALSE (onSliderInBubble.isEmpty());
    const auto inBubble = onSliderInBubble.getCentre();
    pointerAt (*bubblePeer, inBubble);
    EXPECT_EQ (crossings.exits, 1);
    EXPECT_TRUE (slider.isBubbleShowing()) << "closed on an exit the bubble caused";
    EXPECT_FALSE (coveredByBubble (window, inBubble));

    // Back on the slider where the bubble was: the same bubble, no new window.
    const auto* shownBefore = bubblePeer;
    pointerAt (*window.getPeer(), inBubble);
    EXPECT_EQ (crossings.enters, 2);
    EXPECT_TRUE (slider.isBubbleShowing());
    EXPECT_EQ (slider.getBubble().getPeer(), shownBefore);

    // Off the slider: it closes.
    pointerAt (*window.getPeer(), window.getScreenBounds().getTopLeft() + juce::Point<int> (2, 2));
    EXPECT_EQ (crossings.exits, 2);
    EXPECT_FALSE (slider.isBubbleShowing());

    slider.removeMouseListener (&crossings);
    EXPECT_TRUE (bench.takePosted().empty());
}
