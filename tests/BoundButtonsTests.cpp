/*
 * Tests the bound button classes: which parameters a click changes, when the change is shown, what
 * binding null or binding twice does, and how each class draws. The ToggleKind list puts xButton,
 * iButton, FxButton and tButton behind one set of functions, so the same checks run on each. Flat
 * one-colour images and PixelProbe renders let a test tell an image button's lit picture from its
 * unlit one by a single pixel. Owner listens to a button's clicks the way an owning component
 * does.
 */
#include "support/ControlHarness.h"
#include "support/Gestures.h"
#include "support/PixelProbe.h"

#include "controls/FxButton.h"
#include "controls/gButton.h"
#include "controls/iButton.h"
#include "controls/jButton.h"
#include "controls/rButton.h"
#include "controls/tButton.h"
#include "controls/xButton.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    // Red for the unlit picture and green for the lit one, far enough apart that a probe with a
    // small tolerance cannot mix them up.
    const juce::Colour offRed (0xffd02020);
    const juce::Colour onGreen (0xff20d020);

    /** A picture of one flat colour, for image buttons whose states a probe must tell apart. */
    juce::Image flat (int width, int height, juce::Colour colour)
    {
        // The image starts out cleared to transparent, then is filled whole with the colour.
        juce::Image image (juce::Image::ARGB, width, height, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    /** Pixels of a line's colour where anti-aliasing covers the line only in part: its colour
        within a tolerance, read back from at least a quarter of full alpha. */
    int countEdgePixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        return PixelProbe::count (image, [colour] (juce::Colour c)
        {
            // Alpha 64 is a quarter of 255; the colour is compared at full alpha within a
            // tolerance of 12, so partly covered edge pixels still count.
            return c.getAlpha() >= 64 && PixelProbe::near (c.withAlpha ((juce::uint8) 255), colour, 12);
        }, area);
    }

    /** Records the clicks an owner gets from a button it listens to, and can act on them. */
    struct Owner : juce::Button::Listener
    {
        void buttonClicked (juce::Button* b) override
        {
            ++clicks;

            // onClick is optional; a test sets it to act on the click as an owner would.
            if (onClick != nullptr)
                onClick (b);
        }

        int clicks = 0;
        std::function<void (juce::Button*)> onClick;
    };

    int countPostedFor (const std::vector<ChangeEntry>& entries, const Cparam* p)
    {
        int n = 0;

        for (const auto& e : entries)
            n += e.kind == changeLocal && e.data == p ? 1 : 0;

        return n;
    }

    /** Each bound toggle class, built and bound the way its owners do, behind one face. */
    struct ToggleKind
    {
        const char* name;
        std::function<juce::Button& (ControlHarness&)> build;
        std::function<void (juce::Button&, Cparam*)> setParam;
        std::function<int (juce::Button&)> imageWidth;   // -1 for buttons without images
    };

    // Fills in setParam and imageWidth from the class type, so each row of toggleKinds only says
    // how to build its button.
    template <class B>
    ToggleKind kind (const char* name, std::function<juce::Button& (ControlHarness&)> build)
    {
        return { name, std::move (build),
                 [] (juce::Button& b, Cparam* p) { dynamic_cast<B&> (b).setParam (p); },
                 [] (juce::Button& b) { if constexpr (std::is_base_of_v<juce::ImageButton, B>) return (int) dynamic_cast<B&> (b).imageWidth; else return -1; } };
    }

    std::vector<ToggleKind> toggleKinds()
    {
        return {
            kind<xButton> ("xButton", [] (ControlHarness& h) -> juce::Button& { return h.add<xButton> ({ 10, 10, 40, 20 }); }),
            kind<iButton> ("iButton", [] (ControlHarness& h) -> juce::Button&
            {
                auto& b = h.add<iButton> ({ 10, 10, 20, 16 });
                b.setImages (flat (20, 16, offRed), flat (20, 16, onGreen));
                return b;
            }),
            kind<FxButton> ("FxButton", [] (ControlHarness& h) -> juce::Button&
            {
                return h.add<FxButton> ({ 10, 10, 20, 16 }, flat (20, 16, offRed), flat (20, 16, onGreen));
            }),
            kind<tButton> ("tButton", [] (ControlHarness& h) -> juce::Button& { return h.add<tButton> ({ 10, 10, 80, 20 }, "Solo", 0); })
        };
    }
}

//==============================================================================
TEST (BoundButtons, XButtonClicksToggleOnlyParametersOfTwoSteps)
{
    // start is the index before the press, afterClick the index expected after it, and posts the
    // entries expected for the parameter.
    struct Case { const char* path; int start; int afterClick; int posts; };
    const Case cases[] = {
        { "/ch/01/mix/on", 0, 1, 1 },
        { "/ch/01/mix/on", 1, 0, 1 },
        { "/ch/01/automix/group", 0, 0, 0 },   // three steps: the owner handles such buttons
        { "/ch/01/automix/group", 2, 2, 0 },
        { "/ch/01/gate/mode", 1, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.path) + " from " + juce::String (c.start));
        ControlHarness bench;
        auto& button = bench.add<xButton> ({ 10, 10, 40, 20 });
        BindingSet bindings { &button };
        auto* p = bench.param (c.path);
        p->setIndex (c.start);
        button.setParam (p);
        bench.takePosted();

        gestures::press (button, gestures::centreOf (button));   // fires on mouse-down
        // Read before delivery, so it shows whether the button lit itself before the change came
        // back.
        const auto lit = button.getToggleState();
        // deliverPosted hands the entries to the bindings, which refresh the button, and returns
        // them for counting.
        const auto posted = bench.deliverPosted (bindings);
        gestures::release (button, gestures::centreOf (button));

        EXPECT_EQ (p->getIndex(), c.afterClick);
        EXPECT_EQ (countPostedFor (posted, p), c.posts);
        EXPECT_EQ (lit, c.start == 1) << "a click shows nothing until the change comes back";
        EXPECT_EQ (button.getToggleState(), c.afterClick == 1) << "the returning entry lights it";
        EXPECT_TRUE (bench.takePosted().empty()) << "the release does nothing more";
    }
}

TEST (BoundButtons, XButtonToggleParamTurnsAnyIndexButZeroToZero)
{
    ControlHarness bench;
    auto& button = bench.add<xButton> ({ 10, 10, 40, 20 });
    auto* group = bench.param ("/ch/01/automix/group");
    button.attachParam (group);
    bench.takePosted();

    struct Step { int from; int to; bool lit; };
    // Any nonzero index goes to 0 and 0 goes to 1; only index 1 lights the button.
    const Step steps[] = { { 0, 1, true }, { 2, 0, false }, { 1, 0, false } };

    for (const auto& s : steps)
    {
        group->setIndex (s.from);
        bench.takePosted();

        button.toggleParam();

        EXPECT_EQ (group->getIndex(), s.to) << "from " << s.from;
        EXPECT_EQ (button.getToggleState(), s.lit) << "shown at once, without waiting for the entry";
        EXPECT_EQ (bench.takePosted(), oneEntry ('N', kindAutomix, 0, group));
    }
}

TEST (BoundButtons, BindingTwiceListensOnceSoOneClickChangesOnce)
{
    for (const auto& k : toggleKinds())
    {
        SCOPED_TRACE (k.name);
        ControlHarness bench;
        auto& button = k.build (bench);
        auto* on = bench.param ("/ch/01/mix/on");
        // Binding the same parameter twice must not add a second listener, or one click would
        // toggle twice.
        k.setParam (button, on);
        k.setParam (button, on);
        bench.takePosted();

        gestures::click (button);

        EXPECT_EQ (on->getIndex(), 1);
        EXPECT_EQ (bench.takePosted(), oneEntry ('N', kindMix, 0, on));
    }
}

TEST (BoundButtons, AnOwnerThatHandlesTheClickBindsWithAttachParam)
{
    // The owner toggles through the button, as strips do for their switches. Bound with
    // setParam as well, the button toggles too and the click cancels itself out.
    for (const bool attached : { true, false })
    {
        SCOPED_TRACE (attached ? "attachParam" : "setParam");
        ControlHarness bench;
        auto& button = bench.add<xButton> ({ 10, 10, 40, 20 });
        Owner owner;
        // The owner toggles through the button on every click it hears.
        owner.onClick = [&button] (juce::Button*) { button.toggleParam(); };
        button.addListener (&owner);
        auto* on = bench.param ("/ch/01/mix/on");

        if (attached)
            button.attachParam (on);
        else
            button.setParam (on);

        bench.takePosted();
        gestures::click (button);

        EXPECT_EQ (owner.clicks, 1);
        EXPECT_EQ (on->getIndex(), attached ? 1 : 0);
        EXPECT_EQ (button.getToggleState(), attached) << "toggleParam shows at once";
        EXPECT_EQ (bench.takePosted(), oneEntry ('N', kindMix, 0, on)) << "the second change, if any, is the same entry";
        button.removeListener (&owner);
    }
}

TEST (BoundButtons, EachClassLightsForItsOwnIndexes)
{
    // xButton, iButton and tButton are lit at index 1 only; FxButton at every index above 0.
    const bool litAt[][3] = { { false, true, false }, { false, true, false }, { false, true, true }, { false, true, false } };
    int k = 0;

    for (const auto& kindOf : toggleKinds())
    {
        for (int index = 0; index < 3; ++index)
        {
            SCOPED_TRACE (juce::String (kindOf.name) + " at " + juce::String (index));
            ControlHarness bench;
            auto& button = kindOf.build (bench);
            // The automix group has three steps, so index 2 is valid.
            auto* group = bench.param ("/ch/01/automix/group");
            group->setIndex (index);
            kindOf.setParam (button, group);

            EXPECT_EQ (button.getToggleState(), litAt[k][index]);
            // Binding must post nothing; the one entry comes from setIndex.
            EXPECT_TRUE (bench.takePosted().size() == 1) << "only the setIndex above posted";

            if (kindOf.imageWidth (button) > 0)
            {
                // The framework draws the down image while the button is lit.
                const auto image = PixelProbe::render (button);
                // (10, 8) is the middle of the 20 x 16 picture.
                EXPECT_TRUE (PixelProbe::pixelNear (image, 10, 8, litAt[k][index] ? onGreen : offRed, 6));
            }
        }

        ++k;
    }
}

TEST (BoundButtons, FxButtonAtIndexTwoShowsOnAndAClickGoesToZero)
{
    ControlHarness bench;
    auto* mode = bench.param ("/ch/01/gate/mode");
    mode->setIndex (2);

    // The three ways an effect editor hands over its pictures, each 20 x 16 per state.
    auto sideBySide = juce::Image (juce::Image::ARGB, 40, 16, true);
    // Two 20-pixel states side by side; passing 2 below makes FxButton split the 40-pixel strip
    // across into two states.
    sideBySide.clear ({ 0, 0, 20, 16 }, offRed);
    sideBySide.clear ({ 20, 0, 20, 16 }, onGreen);
    // Without a count, the 32-pixel-high image is split into two 16-pixel states stacked one above
    // the other.
    auto stacked = juce::Image (juce::Image::ARGB, 20, 32, true);
    stacked.clear ({ 0, 0, 20, 16 }, offRed);
    stacked.clear ({ 0, 16, 20, 16 }, onGreen);

    FxButton fromStrip (sideBySide, 2);
    FxButton fromStack (stacked);
    FxButton fromPair (flat (20, 16, offRed), flat (20, 16, onGreen));

    for (auto* b : { &fromStrip, &fromStack, &fromPair })
    {
        EXPECT_EQ (b->imageWidth, 20);
        EXPECT_EQ (b->imageHeight, 16);
        EXPECT_EQ (b->getName(), "");
        // Sized to one state picture, so the render shows just that state.
        bench.place (*b, { 0, 0, b->imageWidth, b->imageHeight });
        b->setParam (mode);

        // Index 2 lights an FxButton, unlike the other classes.
        EXPECT_TRUE (b->getToggleState());
        EXPECT_TRUE (PixelProbe::pixelNear (PixelProbe::render (*b), 10, 8, onGreen, 6));
    }

    bench.takePosted();
    // One click writes 0 to the shared parameter; the other buttons pick it up when refreshed.
    gestures::click (fromStack);

    EXPECT_EQ (mode->getIndex(), 0);
    EXPECT_EQ (bench.takePosted(), oneEntry ('N', kindGate, 0, mode));

    for (auto* b : { &fromStrip, &fromStack, &fromPair })
    {
        b->refresh();
        EXPECT_TRUE (PixelProbe::pixelNear (PixelProbe::render (*b), 10, 8, offRed, 6));
    }

    // A value without a parameter.
    fromPair.showState (5);
    EXPECT_TRUE (fromPair.getToggleState());
    EXPECT_TRUE (bench.takePosted().empty());
}

TEST (BoundButtons, BindingNullKeepsTheLookAndIgnoresClicksAndRefreshes)
{
    for (const auto& k : toggleKinds())
    {
        SCOPED_TRACE (k.name);
        ControlHarness bench;
        auto& button = k.build (bench);
        auto* on = bench.param ("/ch/01/mix/on");
        on->setIndex (1);
        k.setParam (button, on);
        // Binding null after a real parameter keeps the state it was showing.
        k.setParam (button, nullptr);
        bench.takePosted();

        on->setIndex (0);
        // Refreshing while unbound must not follow the parameter's new index 0.
        dynamic_cast<BoundControl&> (button).refresh();
        EXPECT_TRUE (button.getToggleState()) << "still shows what it showed";

        bench.takePosted();
        gestures::click (button);
        EXPECT_EQ (on->getIndex(), 0);
        EXPECT_TRUE (bench.takePosted().empty());
    }
}

TEST (BoundButtons, IButtonTakesTheSizeOfItsImageAndFiresOnMouseDownOnceBound)
{
    ControlHarness bench;
    auto& button = bench.add<iButton> ({ 0, 0, 10, 10 });
    // The button takes the 24 x 18 size of its image over the 10 x 10 bounds it was added with.
    button.setImages (flat (24, 18, offRed), flat (24, 18, onGreen));

    EXPECT_EQ (button.getName(), "iButton");
    EXPECT_EQ (button.imageWidth, 24);
    EXPECT_EQ (button.imageHeight, 18);
    EXPECT_EQ (button.getWidth(), 24);
    EXPECT_EQ (button.getHeight(), 18);

    // Unbound it is an icon button whose owner hears the click on release.
    Owner owner;
    button.addListener (&owner);
    // Unbound, the press alone gives the owner no click; the release does.
    gestures::press (button, { 5.0f, 5.0f });
    EXPECT_EQ (owner.clicks, 0);
    gestures::release (button, { 5.0f, 5.0f });
    EXPECT_EQ (owner.clicks, 1);
    button.removeListener (&owner);

    auto* invert = bench.param ("/ch/01/preamp/invert");
    button.setParam (invert);
    bench.takePosted();
    // Bound, the press alone toggles invert to 1 and posts its entry.
    gestures::press (button, { 5.0f, 5.0f });

    EXPECT_EQ (invert->getIndex(), 1);
    EXPECT_EQ (bench.takePosted(), oneEntry ('N', kindPreamp, 0, invert));
    gestures::release (button, { 5.0f, 5.0f });
    EXPECT_TRUE (bench.takePosted().empty());
}

TEST (BoundButtons, TButtonTicksAtOnceAndARadioPairHandsOver)
{
    ControlHarness bench;
    auto& first = bench.add<tButton> ({ 0, 0, 80, 20 }, "Pre", 7);
    auto& second = bench.add<tButton> ({ 0, 20, 80, 20 }, "Post", 7);
    EXPECT_EQ (first.getButtonText(), "Pre");
    EXPECT_EQ (first.findColour (juce::ToggleButton::textColourId), juce::Colour (0xffaaaaaa));

    auto* a = bench.param ("/ch/01/mix/on");
    auto* b = bench.param ("/ch/01/mix/lr");
    a->setIndex (1);
    b->setIndex (0);
    first.setParam (a);
    second.setParam (b);
    bench.takePosted();

    // Clicking the unticked box hands over: the first goes off and toggles a to 0, then the second
    // ticks and toggles b to 1, in that order.
    gestures::click (second);

    EXPECT_TRUE (second.getToggleState()) << "a tick box shows its tick at once";
    EXPECT_FALSE (first.getToggleState());
    EXPECT_EQ (a->getIndex(), 0) << "the box that went off toggled its parameter";
    EXPECT_EQ (b->getIndex(), 1);
    const auto posted = bench.takePosted();
    ASSERT_EQ (posted.size(), 2u);
    EXPECT_EQ (posted[0].data, a) << "the box going off reports first";
    EXPECT_EQ (posted[1].data, b);
}

TEST (BoundButtons, GButtonOutlineIsDarkUpTo18PixelsAndLightFrom19)
{
    struct Case { int height; juce::Colour outline; juce::Colour other; };
    // Height 18 takes the dark outline and heights from 19 up the light one; each case also checks
    // that the other colour is absent.
    const Case cases[] = { { 18, juce::Colour (0xff464646), juce::Colour (0xff8a8a8a) },
                           { 19, juce::Colour (0xff8a8a8a), juce::Colour (0xff464646) },
                           { 30, juce::Colour (0xff8a8a8a), juce::Colour (0xff464646) } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        ControlHarness bench;
        auto& button = bench.add<gButton> ({ 0, 0, 40, c.height });
        // A transparent fill and no text leave only the outline to probe.
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button.setButtonText ("");

        // The rim crosses the left edge's middle row; only the outline is drawn there.
        const auto image = PixelProbe::render (button);
        // A 3 x 3 patch at the left edge around the middle row, rows 8 to 10 for height 18.
        const juce::Rectangle<int> leftEdge (0, c.height / 2 - 1, 3, 3);

        EXPECT_GT (countEdgePixels (image, leftEdge, c.outline), 0);
        EXPECT_EQ (countEdgePixels (image, leftEdge, c.other), 0);
        // Everything right of x = height must be empty, since the button draws in an h x h square:
        // columns 18 to 39 for height 18.
        EXPECT_EQ (PixelProbe::countDrawn (image, { c.height, 0, 40 - c.height, c.height }), 0)
            << "drawn in the square of side h only";
    }
}

TEST (BoundButtons, GButtonFillsWithTheColourOfItsState)
{
    ControlHarness bench;
    auto& button = bench.add<gButton> ({ 0, 0, 24, 24 });
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff203040));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xfff0a000));
    button.setButtonText ("");

    // (12, 12) is the middle of the 24-pixel square.
    EXPECT_TRUE (PixelProbe::pixelNear (PixelProbe::render (button), 12, 12, juce::Colour (0xff203040), 6));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (PixelProbe::pixelNear (PixelProbe::render (button), 12, 12, juce::Colour (0xfff0a000), 6));

    // Pressing does not change the picture; it only reaches the owner.
    Owner owner;
    button.addListener (&owner);
    gestures::press (button, { 12.0f, 12.0f });
    EXPECT_EQ (owner.clicks, 1) << "fires on mouse-down";
    // The press leaves the on colour in place.
    EXPECT_TRUE (PixelProbe::pixelNear (PixelProbe::render (button), 12, 12, juce::Colour (0xfff0a000), 6));
    gestures::release (button, { 12.0f, 12.0f });
    button.removeListener (&owner);
}

TEST (BoundButtons, JButtonIsAnInvisibleAreaThatFiresOnMouseDown)
{
    ControlHarness bench;
    auto& area = bench.add<jButton> ({ 0, 0, 30, 30 });
    Owner owner;
    area.addListener (&owner);

    // Its text is "-", yet nothing is drawn.
    EXPECT_EQ (area.getButtonText(), "-");
    EXPECT_EQ (PixelProbe::countDrawn (PixelProbe::render (area)), 0);

    gestures::press (area, { 3.0f, 3.0f });
    EXPECT_EQ (owner.clicks, 1);
    EXPECT_EQ (PixelProbe::countDrawn (PixelProbe::render (area)), 0) << "pressed, it still paints nothing";
    gestures::release (area, { 3.0f, 3.0f });
    // The release adds no second click.
    EXPECT_EQ (owner.clicks, 1);
    area.removeListener (&owner);
}
