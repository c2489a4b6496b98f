#include "app/CommandManager.h"
#include "app/GuiScale.h"
#include "app/GuiScaleSelect.h"
#include "app/MainContentComponent.h"
#include "app/MainWindow.h"
#include "app/ToolWindows.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/settings/AppDataFolder.h"
#include "views/MainSection.h"

#include "tests/support/CallOuts.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/AllHandled.h"
#include "tests/support/Attempts.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/XWindowEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
    /** A main window on the desktop with a plain content; the desktop scale goes back to 1.0. */
    class GuiScaleWindowTest : public ::testing::Test
    {
    protected:
        GuiScaleWindowTest()
        {
            window.setUsingNativeTitleBar (false);
            window.setContentNonOwned (&content, true);
            content.setSize (guiScale::standardWidth, guiScale::standardHeight);
            window.setTopLeftPosition (20, 20);
            window.setVisible (true);
        }

        ~GuiScaleWindowTest() override
        {
            juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
            window.clearContentComponent();
        }

        juce::Component content;
        juce::DocumentWindow window { "scale", juce::Colours::black, 0 };
    };
}

TEST (GuiScaleTest, ContentSizesFollowTheScale)
{
    struct Case { float scale; int width, height; };
    const Case cases[] = {
        { 1.0f, 1154, 712 },
        { 1.5f, 1731, 1085 },
        { 0.75f, 865, 534 },
        { 2.0f, 2308, 1458 },
        { 0.5f, 577, 356 },
        { 0.2f, 577, 356 },      // below the range: the smallest scale
        { 3.0f, 3462, 2204 },
    };

    for (const auto& c : cases)
    {
        const auto size = guiScale::contentSize (c.scale);
        EXPECT_EQ (size.x, c.width) << c.scale;
        EXPECT_EQ (size.y, c.height) << c.scale;
    }
}

TEST_F (GuiScaleWindowTest, ThePhysicalContentSizeFollowsTheScale)
{
    // The test display holds the window up to 1.0; larger ones are checked on a content of their own.
    juce::Component large;

    for (float scale : { 0.75f, 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        auto& target = scale > 1.0f ? large : content;
        guiScale::applyGuiScale (target, scale);

        const auto expected = guiScale::contentSize (scale);
        const auto desktopScale = juce::Desktop::getInstance().getGlobalScaleFactor();
        EXPECT_NEAR (desktopScale, scale, 0.002f);
        EXPECT_NEAR ((float) target.getWidth() * desktopScale, (float) expected.x, 1.5f);
        EXPECT_NEAR ((float) target.getHeight() * desktopScale, (float) expected.y, 2.5f);
    }
}

// At every scale the content is the standard width in logical pixels, so the main view needs no
// scroll bar, and shows at the physical width the scale gives: a sweep of the range in steps of
// 0.005 and the scales that once came out a pixel narrow ("Fit current: Window Width" on a
// 1300-pixel window gives 1.1265). Where no factor shows both sides exactly (1.72: 1984 x 1249),
// the height may be a pixel off.
TEST_F (GuiScaleWindowTest, AtEveryScaleTheContentIsTheStandardWidthAndShowsAtTheScalesSize)
{
    juce::Component target;
    std::vector<float> scales { 0.51f, 0.75f, 0.9f, 1.05f, 1.1265f, 1.22f, 1.35f, 1.37f, 1.351063847541809f, 1.7021276950836182f };

    for (int step = 0; step <= 500; ++step)
        scales.push_back (0.5f + 0.005f * (float) step);

    for (float scale : scales)
    {
        SCOPED_TRACE (scale);
        guiScale::applyGuiScale (target, scale);

        const auto expected = guiScale::contentSize (scale);
        const auto factor = juce::Desktop::getInstance().getGlobalScaleFactor();
        ASSERT_EQ (target.getWidth(), guiScale::standardWidth);
        ASSERT_EQ (juce::roundToInt ((float) target.getWidth() * factor), expected.x);
        ASSERT_NEAR (juce::roundToInt ((float) target.getHeight() * factor), expected.y, 1);
    }
}

// The main window has the system's title bar, so its peer is the content's size: at every scale
// the window on screen is exactly the content size the scale gives, odd heights included, also
// once the window has been placed again (the program restores and centres it).
TEST (GuiScaleNativeWindowTest, TheWindowOnScreenIsTheScalesContentSize)
{
    juce::Component content;
    juce::DocumentWindow window { "scale", juce::Colours::black, 0 };
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&content, true);
    content.setSize (guiScale::standardWidth, guiScale::standardHeight);
    window.setTopLeftPosition (20, 20);
    window.setVisible (true);

    for (float scale : { 1.5f, 1.0f, 0.75f, 1.25f, 2.0f, 0.5f, 1.1265f, 0.9f })
    {
        SCOPED_TRACE (scale);
        guiScale::applyGuiScale (content, scale);
        EXPECT_EQ (content.getWidth(), guiScale::standardWidth);

        const auto expected = guiScale::contentSize (scale);
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto onScreen = [peer] { return peer->getBounds().getBottomRight() - peer->getBounds().getPosition(); };

        // The size the window system reports back arrives through the message loop.
        pumpUntil ([&] { return onScreen() == expected; }, 2000);
        EXPECT_EQ (onScreen(), expected);
        EXPECT_NEAR (juce::Desktop::getInstance().getGlobalScaleFactor(), scale, 0.002f);

        window.setTopLeftPosition (window.getX() + 3, window.getY() + 2);
        pumpUntil ([&] { return onScreen() == expected; }, 2000);
        EXPECT_EQ (onScreen(), expected) << "placed again";
        window.setTopLeftPosition (20, 20);
    }

    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    window.clearContentComponent();
}

//==============================================================================
namespace
{
    /** The program's scale path end to end: the trees, the shell's window functions, a main
        section whose owner is the content of a window off the desktop, and the scale chooser.
        The entries posted by a change reach the section as the main component hands them on. */
    class GuiScalePathsWindowTest : public ::testing::Test
    {
    protected:
        GuiScalePathsWindowTest()
        {
            installToolWindowFunctions (true);
            content.setSize (guiScale::standardWidth, guiScale::standardHeight);
            window.setContentNonOwned (&content, true);
            bench.takePosted();
        }

        ~GuiScalePathsWindowTest() override
        {
            installToolWindowFunctions (false);
            window.clearContentComponent();
            juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        }

        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                section.handleMessage (e);
        }

        /** Starts a case from the standard size, scale 1.0. */
        void reset()
        {
            bench.mixer().localPrefs->guiscale->setDisplayValue (1.0f);
            deliverPosted();
            content.setSize (guiScale::standardWidth, guiScale::standardHeight);
        }

        void clickChooser (int button)
        {
            GuiScaleSelect chooser (&content);
            bench.place (chooser, { 0, 0, 72, 204 });
            auto* b = dynamic_cast<juce::Button*> (chooser.getChildComponent (button));
            ASSERT_NE (b, nullptr);
            gestures::click (*b);
            deliverPosted();
        }

        void expectPhysicalSize (float scale)
        {
            const auto expected = guiScale::contentSize (scale);
            const auto factor = juce::Desktop::getInstance().getGlobalScaleFactor();
            EXPECT_NEAR (bench.mixer().localPrefs->guiscale->getDisplayValue(), scale, 0.0002f);
            EXPECT_NEAR (factor, scale, 0.002f);
            EXPECT_NEAR ((float) content.getWidth() * factor, (float) expected.x, 1.5f);
            EXPECT_NEAR ((float) content.getHeight() * factor, (float) expected.y, 2.5f);
        }

        ControlHarness bench { 400, 720 };
        juce::Component content;
        juce::DocumentWindow window { "scale", juce::Colours::black, 0, false };
        MainSection section { &content };
    };
}

TEST_F (GuiScalePathsWindowTest, TheChangeHandlerScalesTheWindow)
{
    for (float scale : { 0.75f, 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        reset();
        bench.mixer().localPrefs->guiscale->setDisplayValue (scale);
        bench.mixer().localPrefs->guiscale->notifyChanged();   // also when the step was there already
        deliverPosted();
        expectPhysicalSize (scale);
        EXPECT_EQ (section.resizeButton.getToggleState(), scale != 1.0f);
    }
}

TEST_F (GuiScalePathsWindowTest, TheChooserScalesTheWindowThroughTheChangeHandler)
{
    // "Standard" and "Ultra" choose their factors; "Window Width" fits to the content's width.
    const struct { int button; int width; float scale; } cases[] = {
        { 0, 0, 1.0f }, { 3, 0, 2.0f }, { 4, 866, 866.0f / 1154.0f }, { 4, 1731, 1.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        reset();

        if (c.width > 0)
            content.setSize (c.width, guiScale::standardHeight);

        clickChooser (c.button);
        expectPhysicalSize (c.scale);
    }

    // Choosing the factor in use applies it again: a window resized by hand gets its size back.
    content.setSize (900, 600);
    clickChooser (3);
    expectPhysicalSize (2.0f);
}

//==============================================================================
namespace
{
    /** The whole program in its main window, active on an X server of its own (a call-out box
        closes itself while its process is not the active one), with the shell's window
        functions: a scale is chosen as the user chooses it, from the side strip's scale button
        through the call-out's chooser, and applied by the main section's change handler. */
    class GuiScalePlaceWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (temporary.get(), juce::File());
            AppDataFolder::overrideUserFolder (temporary.get());
            installToolWindowFunctions (true);
        }

        void TearDown() override
        {
            close();
            installToolWindowFunctions (false);
            AppDataFolder::overrideUserFolder ({});
        }

        /** Opens the program's window with options; each case names its first scale on the
            command line, since the one the case before left in the settings would stay. */
        void open (const std::vector<const char*>& arguments)
        {
            juce::StringArray list;

            for (auto* a : arguments)
                list.add (a);

            window = std::make_unique<NorvoApplication::MainWindow> (list);
            waitUntilAllHandled();
            window->grabKeyboardFocus();
            ASSERT_TRUE (pumpUntil ([this] { return window->isActiveWindow(); }));
            handle = (unsigned long) (juce::pointer_sized_uint) window->getPeer()->getNativeHandle();
        }

        void close()
        {
            callouts::dismissAll();
            window.reset();
            commandManager.reset();
            juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        }

        /** The window's top left as the X server shows it. */
        juce::Point<int> shownAt() const
        {
            juce::Point<int> at { -1, -1 };
            XWindowEvents::topLeftOf (handle, at.x, at.y);
            return at;
        }

        /** Moves the window to a place in the display's pixels, as a window manager would. */
        void moveTo (juce::Point<int> place)
        {
            auto* peer = window->getPeer();
            peer->setBounds (peer->getBounds().withPosition (place), false);
            EXPECT_TRUE (pumpUntil ([&] { return shownAt() == place; }));
        }

        /** Presses the side strip's scale button and, in the chooser it opens, the button of the
            text; returns once the scale is applied and the window shows at its size. */
        void choose (const juce::String& text)
        {
            gestures::click (window->getMainContent().getMainSection().resizeButton);
            ASSERT_TRUE (pumpUntil ([] { return callouts::findOpen<GuiScaleSelect>() != nullptr; }));

            juce::Button* button = nullptr;

            for (auto* child : callouts::findOpen<GuiScaleSelect>()->getChildren())
                if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
                    button = b;

            ASSERT_NE (button, nullptr) << text;
            gestures::click (*button);
            ASSERT_TRUE (pumpUntil ([] { return callouts::findOpen<GuiScaleSelect>() == nullptr; }));
            waitUntilAllHandled();

            const auto scale = mixerTree->localPrefs->guiscale->getDisplayValue();
            const auto size = guiScale::contentSize (scale);
            const auto physical = [this] { return window->getPeer()->getBounds(); };
            EXPECT_TRUE (pumpUntil ([&] { return physical().getWidth() == size.x && shownAt() == physical().getPosition(); }))
                << text << " " << scale;
        }

        /** Chooses a scale and expects the window on the display's pixels where it was. */
        void expectChoiceKeepsPlace (const juce::String& text, const juce::String& what)
        {
            SCOPED_TRACE (what + ", " + text);
            const auto place = shownAt();
            choose (text);
            EXPECT_EQ (shownAt().toString(), place.toString());
        }

        /** Sets the content up for a case: the window at a place in the display's pixels (where it
            opened, when none), the content at a width. */
        void prepare (std::optional<juce::Point<int>> place, int width)
        {
            if (place.has_value())
                moveTo (*place);

            window->getMainContent().setSize (width, guiScale::standardHeight);
            waitUntilAllHandled();
        }

        TemporaryFolder temporary { "scale-place" };
        ScriptedDialogs dialogs;
        std::unique_ptr<NorvoApplication::MainWindow> window;
        unsigned long handle = 0;
    };
}

// Under a desktop factor above 1 the framework's whole logical places miss some of the
// display's pixels (at Medium 283 and 284 show at 382 and 384): the window placed on one of
// those kept its place at a second change and after, but the first moved it a pixel. From
// several starting scales, a walk of places (where the window opened, then a run of places it
// was moved to) and a chosen Medium, High and Standard; then six Medium/Standard cycles, and a
// scale fitted to a wider window (Window Width: 1.1265 at 1300 pixels).
TEST_F (GuiScalePlaceWindowTest, AChosenScaleKeepsTheWindowsTopLeftOnItsPixel)
{
    const std::vector<const char*> starts[] = { { "-t" }, { "-z", "0.75" }, { "-z", "1.1265" }, { "-z", "1.5" } };

    for (const auto& start : starts)
    {
        const auto startText = start.size() < 2 ? juce::String ("1") : juce::String (start[1]);
        open (start);

        for (int k = -1; k < 4; ++k)
        {
            const auto what = "from " + startText + (k < 0 ? juce::String (" where it opened") : ", moved by " + juce::String (k));

            if (k >= 0)
                moveTo ({ 40 + k, 30 + k });

            for (const char* text : { "Medium", "High", "Standard" })
                expectChoiceKeepsPlace (text, what);
        }

        for (int cycle = 0; cycle < 6; ++cycle)
            for (const char* text : { "Medium", "Standard" })
                expectChoiceKeepsPlace (text, "from " + startText + ", cycle " + juce::String (cycle));

        close();
    }

    // A place no whole logical one shows at under the fitted factor (49) nor under Medium (40).
    open ({ "-t" });
    prepare (juce::Point<int> (49, 40), 1300);
    expectChoiceKeepsPlace ("Window Width", "fitted");
    EXPECT_NEAR (mixerTree->localPrefs->guiscale->getDisplayValue(), 1300.0f / 1154.0f, 0.0001f);
    expectChoiceKeepsPlace ("Medium", "fitted");
}

namespace
{
    /** Notes when a component was last painted, passing its painting through unchanged. */
    class LastPaintTime : public juce::CachedComponentImage
    {
    public:
        static LastPaintTime& installOn (juce::Component& c)
        {
            auto watch = std::make_unique<LastPaintTime> (c);
            auto& installed = *watch;
            c.setCachedComponentImage (watch.release());
            return installed;
        }

        explicit LastPaintTime (juce::Component& c) : owner (c) {}

        juce::uint32 msSince() const { return juce::Time::getMillisecondCounter() - at; }

        void paint (juce::Graphics& g) override
        {
            owner.paintEntireComponent (g, false);
            at = juce::Time::getMillisecondCounter();
        }

        bool invalidateAll() override                            { return true; }
        bool invalidate (const juce::Rectangle<int>&) override   { return true; }
        void releaseResources() override                         {}

    private:
        juce::Component& owner;
        juce::uint32 at = juce::Time::getMillisecondCounter();
    };
}

// The framework makes a new image for a window it has not painted for three seconds, and sends
// the window's whole logical place to the native window as it does: the first paint after a rest
// moved a window from a pixel that no whole logical place shows at, whatever had put it there.
// Medium chosen where the window opened, and 1.1265 fitted where it was moved to.
TEST_F (GuiScalePlaceWindowTest, ThePaintAfterARestLeavesTheWindowOnItsPixel)
{
    const struct { const char* what; std::optional<juce::Point<int>> place; int width; const char* choice; } cases[] =
    {
        { "Medium where it opened", std::nullopt, guiScale::standardWidth, "Medium" },
        { "fitted at 49, 40", juce::Point<int> (49, 40), 1300, "Window Width" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        open ({ "-t" });
        prepare (c.place, c.width);
        const auto place = shownAt();
        choose (c.choice);
        ASSERT_EQ (shownAt().toString(), place.toString());

        auto& content = window->getMainContent();
        auto& lastPaint = LastPaintTime::installOn (content);

        // A rest past the framework's three seconds without a paint. The framework lets its image
        // go on a timer of its own, after the rest as this test measures it: where that timer
        // ran late (a loaded machine), the repaint still finds the old image and sends no place,
        // and the try shows nothing. It is set aside, and the window rests again.
        EXPECT_TRUE (attempts::untilUndisturbed (5, [&] (attempts::Attempt& attempt)
        {
            ASSERT_TRUE (pumpUntil ([&] { return lastPaint.msSince() > 3300; }, 20000)) << "nothing paints at rest";

            XWindowEvents watch;
            ASSERT_TRUE (watch.isWatching());
            const auto rested = lastPaint.msSince();
            content.repaint();

            bool placeSentAgain = false;

            if (! pumpUntil ([&]
                {
                    for (const auto& e : watch.take())
                        placeSentAgain = placeSentAgain || (e.window == handle && e.kind == XWindowEvents::Event::configured);

                    return placeSentAgain;
                }))
            {
                attempt.setAside ("the repaint after " + std::to_string (rested) + " ms at rest sent no place: "
                                  "the framework still held its image");
                return;
            }

            pumpUntil ([&] { return shownAt() == place; }, 1000);
            EXPECT_EQ (shownAt().toString(), place.toString());
        }));

        content.setCachedComponentImage (nullptr);
        close();
    }
}
