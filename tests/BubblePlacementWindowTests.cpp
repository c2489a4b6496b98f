#include "support/ControlHarness.h"
#include "support/SteppedClock.h"
#include "support/XWindowEvents.h"

#include "app/GuiScale.h"
#include "controls/sliders/xFader.h"
#include "controls/sliders/xRotary.h"
#include "model/mixer/MixerTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/*  Where a slider's two bubbles (its own, and the framework's popup a fader opens) land on the
    display when they appear, at every interface scale from 0.5 to 3 in fine steps and at the
    scales the scale chooser and the command line name, each under the desktop factor the
    program takes for it. The pointer stands on one display pixel after another along each
    slider's edges, as the window system reports it; the window system's part is played through
    the windows' peers: each bubble's window lands on the display pixels its peer sends, and the
    peer then hands the place it landed on back to the bubble, as the window system's notice of
    a move does, until nothing moves any more. No window may land on the pointer's pixel, and the
    notices must come to an end: a bubble that moves again on each of them keeps the program
    busy for as long as the pointer rests. A fader's two windows (its bubble and the framework's
    popup) stand on the same pixels, as one bubble, and a bubble stands beside its slider: it
    reaches onto the slider no further than the framework's margin, also once the pointer has
    moved up to it along the slider and it has moved away. Where a bubble lies over its slider,
    the pointer moving into it (the window system then tells the slider the pointer left) must
    leave both bubbles open.

    The real pointer is never moved: the suite shares its display with other tests. */

namespace
{
    /** The interface scales 0.5 to 3 in steps of 0.05, then the command line's example and the
        chooser's Medium and High. */
    std::vector<float> interfaceScales()
    {
        std::vector<float> scales;

        for (int hundredths = 50; hundredths <= 300; hundredths += 5)
            scales.push_back ((float) hundredths / 100.0f);

        for (const float named : { 1.1265f, 1.351063847541809f, 1.7021276950836182f })
            scales.push_back (named);

        return scales;
    }

    enum class Kind { horizontalFader, verticalFader, knob };

    /** A slider of the program's shapes at a place in a small window. */
    struct SliderShape
    {
        const char* what;
        Kind kind;
        juce::Rectangle<int> bounds;
    };

    const SliderShape sliderShapes[] = {
        { "send bar", Kind::horizontalFader, { 30, 40, 43, 12 } },
        { "image fader's mouse layer", Kind::verticalFader, { 90, 10, 19, 126 } },
        { "knob", Kind::knob, { 130, 40, 36, 36 } },
    };

    /** The display pixels the pointer stands on over a slider (in the display's pixels): each of
        its first three and last three rows and its middle one, on each of its first three and
        last three columns and its middle one. Its bubbles go beside one of its edges, and a
        bubble reaches no further onto it than its margin. */
    std::vector<juce::Point<int>> pixelsAlongEdges (juce::Rectangle<int> area)
    {
        const auto along = [] (int start, int end)
        {
            return std::vector<int> { start, start + 1, start + 2, (start + end) / 2, end - 3, end - 2, end - 1 };
        };

        std::vector<juce::Point<int>> pixels;

        for (const auto y : along (area.getY(), area.getBottom()))
            for (const auto x : along (area.getX(), area.getRight()))
                pixels.push_back ({ x, y });

        return pixels;
    }

    /** The window system's part for one window: the pointer reported at a display pixel. */
    void pointerAt (juce::ComponentPeer& peer, juce::Point<int> pixel, juce::ModifierKeys buttons = {})
    {
        static juce::int64 time = juce::Time::currentTimeMillis();
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer.globalToLocal (pixel.toFloat()), buttons,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
    }

    /** The display pixels a desktop window's peer sends its place in, as the X peer does. */
    juce::Rectangle<int> displayPixelsOf (const juce::Component& window)
    {
        auto* peer = window.getPeer();
        return peer != nullptr ? juce::Desktop::getInstance().getDisplays().logicalToPhysical (peer->getBounds())
                               : juce::Rectangle<int>();
    }

    /** The windows a slider shows: its bubble and the framework's popup. */
    std::vector<juce::Component*> bubblesOf (BoundSlider& slider)
    {
        std::vector<juce::Component*> shown;

        if (slider.isBubbleShowing())
            shown.push_back (const_cast<ValueBubble*> (&slider.getBubble()));

        if (auto* popup = slider.getCurrentPopupDisplay(); popup != nullptr && popup->isOnDesktop())
            shown.push_back (popup);

        return shown;
    }

    /** The window system's notice of where each window landed, handed back until nothing moves
        any more (a bubble may move again on it); false when the bubbles still move after a few
        rounds, which the window system would answer for ever. */
    bool settle (BoundSlider& slider)
    {
        for (int round = 0; round < 8; ++round)
        {
            bool moved = false;

            for (auto* window : bubblesOf (slider))
            {
                const auto before = window->getBounds();
                window->getPeer()->handleMovedOrResized();
                moved = moved || window->getBounds() != before;
            }

            if (! moved)
                return true;
        }

        return false;
    }

    /** A slider of the program's that notes where the framework's popup is each time it is
        shown: the window system maps it there, and a popup mapped on the pointer takes the
        pointer at once, whatever moves it an instant later. The framework asks for the popup's
        text as it makes it, before it places and shows it. */
    template <typename Slider>
    class PopupNoting : public Slider, private juce::ComponentListener
    {
    public:
        using Slider::Slider;

        ~PopupNoting() override
        {
            if (auto* popup = noted.getComponent())
                popup->removeComponentListener (this);
        }

        juce::String getTextFromValue (double value) override
        {
            if (auto* popup = this->getCurrentPopupDisplay(); popup != nullptr && popup != noted.getComponent())
            {
                noted = popup;
                popup->addComponentListener (this);
            }

            return Slider::getTextFromValue (value);
        }

        /** The display pixels of each showing since the last call. */
        std::vector<juce::Rectangle<int>> takeShown() { return std::exchange (shown, {}); }

    private:
        void componentVisibilityChanged (juce::Component& popup) override
        {
            if (popup.isVisible())
                shown.push_back (displayPixelsOf (popup));
        }

        juce::Component::SafePointer<juce::Component> noted;
        std::vector<juce::Rectangle<int>> shown;
    };

    /** Where the slider's popup was each time it was shown since the last call. */
    std::vector<juce::Rectangle<int>> popupsShown (BoundSlider& slider)
    {
        if (auto* fader = dynamic_cast<PopupNoting<xFader>*> (&slider))
            return fader->takeShown();

        if (auto* knob = dynamic_cast<PopupNoting<xRotary>*> (&slider))
            return knob->takeShown();

        return {};
    }

    /** A display pixel on the slider right beside the part of the bubble that lies over it, in
        line with the pointer: the pointer moving there along the slider comes within the
        window system's rounding of the bubble. None when the bubble lies off the slider. */
    std::optional<juce::Point<int>> besideBubbleOnSlider (juce::Rectangle<int> bubble, juce::Rectangle<int> sliderPixels,
                                                         juce::Point<int> pointer)
    {
        const auto inside = sliderPixels.reduced (1);
        const auto over = bubble.getIntersection (inside);

        if (over.isEmpty())
            return {};

        const auto x = juce::jlimit (over.getX(), over.getRight() - 1, pointer.x);
        const auto y = juce::jlimit (over.getY(), over.getBottom() - 1, pointer.y);

        for (const auto beside : { juce::Point<int> (x, over.getY() - 1), juce::Point<int> (x, over.getBottom()),
                                   juce::Point<int> (over.getX() - 1, y), juce::Point<int> (over.getRight(), y) })
            if (inside.contains (beside) && ! bubble.contains (beside))
                return beside;

        return {};
    }

    /** How deep, in display pixels, a bubble reaches onto a slider: the thinner side of the
        part of the slider it covers. */
    int depthOnto (juce::Rectangle<int> bubble, juce::Rectangle<int> sliderPixels)
    {
        const auto over = bubble.getIntersection (sliderPixels);
        return juce::jmin (over.getWidth(), over.getHeight());
    }

    /** Named by the scale: "x1_1265". */
    std::string tableScaleName (const ::testing::TestParamInfo<float>& scale)
    {
        auto text = juce::String (scale.param, 4);

        while (text.endsWithChar ('0'))
            text = text.dropLastCharacters (1);

        return "x" + text.trimCharactersAtEnd (".").replaceCharacter ('.', '_').toStdString();
    }

    class BubblePlacementWindowTest : public ::testing::TestWithParam<float>
    {
    protected:
        // The desktop factor the program takes for the scale: near the scale, such that the
        // content's logical size shows at its physical size.
        void SetUp() override { juce::Desktop::getInstance().setGlobalScaleFactor (factor()); }
        void TearDown() override { juce::Desktop::getInstance().setGlobalScaleFactor (1.0f); }

        float factor() const { return guiScale::scaledContent (GetParam()).factor; }

        std::unique_ptr<BoundSlider> makeSlider (Kind kind)
        {
            if (kind == Kind::knob)
            {
                auto knob = std::make_unique<PopupNoting<xRotary>>();
                knob->setParam (bench.param ("/ch/01/eq/2/g"));
                return knob;
            }

            auto fader = std::make_unique<PopupNoting<xFader>> (kind == Kind::horizontalFader ? 1 : 2, clock);
            fader->setParam (bench.param ("/ch/01/mix/fader"));
            return fader;
        }

        /** No bubble the slider shows lands on the pointer's pixel, nor was shown there; the
            framework's popup was shown where the bubble stands, and the two stand on the same
            pixels, beside the slider. */
        void checkPlaces (BoundSlider& slider, juce::Point<int> pixel, juce::Rectangle<int> sliderPixels, const juce::String& where)
        {
            const auto own = displayPixelsOf (slider.getBubble());

            for (const auto& shown : popupsShown (slider))
            {
                if (shown.contains (pixel))
                    fault (where, "the framework's popup is shown on the pointer at " + shown.toString());

                if (slider.isBubbleShowing() && shown != own)
                    fault (where, "the framework's popup is shown at " + shown.toString() + ", its bubble stands at " + own.toString());
            }

            for (auto* window : bubblesOf (slider))
                if (displayPixelsOf (*window).contains (pixel))
                    fault (where, (window == &slider.getBubble() ? "its bubble" : "the framework's popup")
                                  + juce::String (" lands on the pointer at ") + displayPixelsOf (*window).toString());

            auto* popup = slider.getCurrentPopupDisplay();

            if (slider.isBubbleShowing() && popup != nullptr && popup->isOnDesktop() && displayPixelsOf (*popup) != own)
                fault (where, "its bubble at " + own.toString() + " and the framework's popup at "
                              + displayPixelsOf (*popup).toString() + " stand apart");

            // The framework's bubble margin: 15 pixels from its target with a 10-pixel arrow; a
            // display pixel more for the rounding of each of the two areas.
            const auto deepest = (int) std::ceil (5.0f * factor()) + 2;

            if (slider.isBubbleShowing() && depthOnto (own, sliderPixels) > deepest)
                fault (where, "its bubble at " + own.toString() + " reaches " + juce::String (depthOnto (own, sliderPixels))
                              + " pixels onto the slider");
        }

        /** The pointer moves from the slider into the part of its bubble that lies over it: the
            window system reports it to the bubble's window, and the slider sees an exit that the
            bubble caused. The bubble stays open. False when no part of it lies there. */
        bool checkExitIntoBubble (BoundSlider& slider, juce::Rectangle<int> sliderPixels, const juce::String& where)
        {
            auto& bubble = slider.getBubble();
            const auto inBubble = displayPixelsOf (bubble).getIntersection (sliderPixels.reduced (1));

            if (inBubble.isEmpty())
                return false;

            const auto pixel = inBubble.getCentre();
            pointerAt (*bubble.getPeer(), pixel);

            if (! slider.isBubbleShowing())
                fault (where, "the pointer moving into the bubble at " + pixel.toString() + " closed it");

            return true;
        }

        void fault (const juce::String& where, const juce::String& what)
        {
            if (++faults <= 10)
                ADD_FAILURE() << where << ": " << what;
        }

        ControlHarness bench;
        SteppedClock clock;
        int faults = 0;
    };
}

TEST_P (BubblePlacementWindowTest, NeitherBubbleLandsOnThePointerAndOneThePointerMovesIntoStaysOpen)
{
    const auto factor = this->factor();
    auto& desktop = juce::Desktop::getInstance();
    const auto display = desktop.getDisplays().getPrimaryDisplay()->userArea;
    int sincePump = 0;
    int exitsTried = 0;

    // One window at the display's top left and one at its bottom right: the bubbles go below
    // and right of the sliders in the first, above and left in the second.
    for (const auto corner : { 0, 1 })
    {
        juce::Component window;
        const auto size = juce::Point<int> (190, 150);
        const auto topLeft = corner == 0 ? display.getTopLeft() + juce::Point<int> (8, 8)
                                         : display.getBottomRight() - size - juce::Point<int> (8, 8);
        window.setBounds (topLeft.x, topLeft.y, size.x, size.y);
        window.addToDesktop (0);
        window.setVisible (true);
        auto& peer = *window.getPeer();
        const auto away = displayPixelsOf (window).getTopLeft() + juce::Point<int> (1, 1);

        for (const auto& shape : sliderShapes)
        {
            auto slider = makeSlider (shape.kind);
            window.addAndMakeVisible (*slider);
            slider->setBounds (shape.bounds);
            const auto where = juce::String (shape.what) + (corner == 0 ? " at the top left" : " at the bottom right");
            const auto area = (slider->getScreenBounds().toFloat() * factor).toNearestInt();
            int pointsOnSlider = 0;
            bool exitTried = false;

            for (const auto pixel : pixelsAlongEdges (area))
            {
                pointerAt (peer, away);

                // Closing a bubble destroys its window, and the framework then takes in every
                // event the server has sent: woken now and then, it handles them, and its
                // queue, which it searches whenever it destroys a window, stays short.
                if (++sincePump == 25)
                {
                    sincePump = 0;
                    XWindowEvents::wake ((unsigned long) reinterpret_cast<juce::pointer_sized_uint> (peer.getNativeHandle()));
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
                }

                popupsShown (*slider);
                pointerAt (peer, pixel);

                if (desktop.getMainMouseSource().getComponentUnderMouse() != slider.get())
                    continue;

                ++pointsOnSlider;
                const auto here = where + ", pointer at " + pixel.toString();

                if (! settle (*slider))
                    fault (here, "entered: the bubbles move on every answer of the window system");

                if (! slider->isBubbleShowing())
                    fault (here, "no bubble");

                checkPlaces (*slider, pixel, area, here + ", entered");

                // Along the slider up to its bubble: the bubbles move away, and stay beside it.
                if (const auto beside = besideBubbleOnSlider (displayPixelsOf (slider->getBubble()), area, pixel))
                {
                    pointerAt (peer, *beside);

                    if (desktop.getMainMouseSource().getComponentUnderMouse() == slider.get())
                    {
                        if (! settle (*slider))
                            fault (here, "moved to " + beside->toString() + ": the bubbles move on every answer of the window system");

                        checkPlaces (*slider, *beside, area, here + ", moved to " + beside->toString());
                    }

                    pointerAt (peer, pixel);
                    settle (*slider);
                }

                // A press opens the fader's framework popup, which the same watch places as
                // the one hovering opens.
                pointerAt (peer, pixel, juce::ModifierKeys::leftButtonModifier);

                if (! settle (*slider))
                    fault (here, "pressed: the bubbles move on every answer of the window system");

                checkPlaces (*slider, pixel, area, here + ", pressed");

                // A value shown while it is held, as a level display shows one: the framework
                // places its popup for the new text, and both bubbles take it together.
                const auto held = (int) slider->getValue();
                slider->showValue (held == 0 ? (int) slider->getMaximum() : 0);

                if (! settle (*slider))
                    fault (here, "a new value: the bubbles move on every answer of the window system");

                checkPlaces (*slider, pixel, area, here + ", pressed, a new value shown");
                slider->showValue (held);
                pointerAt (peer, pixel);
                settle (*slider);

                if (! exitTried && checkExitIntoBubble (*slider, area, here))
                {
                    exitTried = true;
                    ++exitsTried;
                }
            }

            pointerAt (peer, away);
            EXPECT_GT (pointsOnSlider, 0) << where << ": the pointer never stood on it";
            EXPECT_FALSE (slider->isBubbleShowing()) << where;
        }
    }

    EXPECT_GT (exitsTried, 0) << "no bubble lay over its slider for the pointer to move into";
    EXPECT_EQ (faults, 0) << "faults in all (the first ten are shown)";
}

INSTANTIATE_TEST_SUITE_P (AtScale, BubblePlacementWindowTest, ::testing::ValuesIn (interfaceScales()), tableScaleName);
