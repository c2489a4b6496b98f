// The main window at every scale, on an X server of its own whose one screen is 1600 x 1000 or
// 1920 x 1080 (tests/CMakeLists.txt runs the suite once on each): where it is placed, what size
// it shows at, whether the main view needs a scroll bar, whether a restart keeps its place, and
// how many bubble windows a pointer resting on a fader or a knob makes. The window builds the whole
// program, the link included: run these tests in a loopback-only network namespace.

#include "tests/support/AllHandled.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include "app/CommandManager.h"
#include "app/GuiScale.h"
#include "app/MainContentComponent.h"
#include "app/MainWindow.h"
#include "controls/sliders/xFader.h"
#include "controls/sliders/xRotary.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/settings/AppDataFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
    using MainWindow = NorvoApplication::MainWindow;

    const float scales[] = { 0.5f, 0.75f, 0.9f, 1.0f, 1.1265f, 1.5f, 2.0f, 3.0f };

    /** The display's area in its own pixels. */
    juce::Rectangle<int> displayArea()
    {
        const auto factor = juce::Desktop::getInstance().getGlobalScaleFactor();
        return (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.toFloat() * factor).toNearestInt();
    }

    /** Where a window of this size goes on the display: centred, but wholly on it where it fits
        and with its top left on the display's where it does not. */
    juce::Rectangle<int> placedByRule (juce::Point<int> size)
    {
        const auto area = displayArea();
        const auto along = [] (int side, int start, int length) { return side > length ? start : start + (length - side) / 2; };
        return { along (size.x, area.getX(), area.getWidth()), along (size.y, area.getY(), area.getHeight()), size.x, size.y };
    }

    /** The first slider of a kind in the content that lies wholly on the display. */
    template <typename Slider>
    Slider* sliderOnDisplay (juce::Component& content)
    {
        const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
        std::function<Slider* (juce::Component&)> find = [&] (juce::Component& c) -> Slider*
        {
            if (auto* s = dynamic_cast<Slider*> (&c); s != nullptr && c.isShowing() && area.contains (c.getScreenBounds()))
                return s;

            for (auto* child : c.getChildren())
                if (auto* s = find (*child))
                    return s;

            return nullptr;
        };

        return find (content);
    }

    /** Each bubble window seen on the desktop, by its owner's kind (the slider's own bubble or
        the framework's popup), while the message loop runs for ms. */
    struct BubbleWindows
    {
        std::set<void*> own, framework;
    };

    BubbleWindows watchBubbles (int ms)
    {
        BubbleWindows seen;
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (juce::Time::getMillisecondCounter() < end)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            auto& desktop = juce::Desktop::getInstance();

            for (int i = 0; i < desktop.getNumComponents(); ++i)
            {
                auto* c = desktop.getComponent (i);
                auto* peer = c != nullptr ? c->getPeer() : nullptr;

                if (peer == nullptr || dynamic_cast<juce::BubbleComponent*> (c) == nullptr)
                    continue;

                (dynamic_cast<ValueBubble*> (c) != nullptr ? seen.own : seen.framework).insert (peer->getNativeHandle());
            }
        }

        return seen;
    }

    class ScaledDisplayWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (folder, juce::File());
            AppDataFolder::overrideUserFolder (folder);
            setWindowFunctions (&windows);
        }

        void TearDown() override
        {
            close();
            setWindowFunctions (nullptr);
            AppDataFolder::overrideUserFolder ({});
            juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        }

        MainWindow& open (const std::vector<std::string>& arguments = {})
        {
            juce::StringArray list;

            for (const auto& a : arguments)
                list.add (a);

            window = std::make_unique<MainWindow> (list);
            return *window;
        }

        /** Ends a run as deleting the window does: the settings keep what the run set. */
        void close()
        {
            window.reset();
            commandManager.reset();
            juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        }

        /** A run that leaves this scale in the settings and no saved place. */
        void saveScale (float scale)
        {
            open();
            mixerTree->localPrefs->guiscale->setDisplayValue (scale);
            mixerTree->localPrefs->windows[(int) WindowKey::main]->state->parseText ("");
            close();
        }

        /** The window's place and size in the display's pixels, once the server has it. */
        juce::Rectangle<int> onScreen (juce::Rectangle<int> expected)
        {
            auto* peer = window->getPeer();

            if (peer == nullptr)
                return {};

            pumpUntil ([&] { return peer->getBounds() == expected; }, 2000);
            return peer->getBounds();
        }

        void expectPlacedAndSized (float scale)
        {
            const auto size = guiScale::contentSize (scale);
            const auto shown = onScreen (placedByRule (size));

            // Centring works in logical pixels, which may put the window half a display pixel
            // either way; where no desktop factor shows both sides exactly, the height may be a
            // pixel off.
            EXPECT_NEAR (shown.getX(), placedByRule (size).getX(), 1);
            EXPECT_NEAR (shown.getY(), placedByRule (size).getY(), 1);
            EXPECT_EQ (shown.getWidth(), size.x);
            EXPECT_NEAR (shown.getHeight(), size.y, 1);

            auto& content = window->getMainContent();
            EXPECT_EQ (content.getWidth(), guiScale::standardWidth);
            EXPECT_FALSE (content.getViewport().getHorizontalScrollBar().isVisible());
            EXPECT_FALSE (content.getViewport().getVerticalScrollBar().isVisible());
        }

        TemporaryFolder temporary { "scaled" };
        const juce::File folder = temporary.get();
        RecordingWindowFunctions windows;
        ScriptedDialogs dialogs;
        std::unique_ptr<MainWindow> window;
    };
}

TEST_F (ScaledDisplayWindowTest, AtEveryScaleTheWindowIsPlacedByTheRuleAndARestartKeepsItsPlace)
{
    for (const float scale : scales)
    {
        for (const bool saved : { false, true })
        {
            SCOPED_TRACE (juce::String (scale) + (saved ? " saved" : " by -z"));

            if (saved)
            {
                saveScale (scale);
                open();
            }
            else
            {
                open ({ "-z", juce::String (scale).toStdString() });
            }

            // The settings keep the scale to three decimals (1.1265 comes back as 1.127).
            const float inEffect = mixerTree->localPrefs->guiscale->getDisplayValue();
            EXPECT_NEAR (inEffect, scale, 0.0005f);
            expectPlacedAndSized (inEffect);

            // Quit stores the place; the next start puts the window there again, to the pixel.
            const auto before = onScreen (window->getPeer()->getBounds());
            window->storeWindowState();
            close();

            open();
            const auto after = onScreen (before);
            EXPECT_EQ (after.getPosition(), before.getPosition()) << "after a restart";
            EXPECT_NEAR (after.getWidth(), before.getWidth(), 1);
            EXPECT_NEAR (mixerTree->localPrefs->guiscale->getDisplayValue(), scale, 0.0005f);
            close();

            // The next case starts afresh: no saved place, the standard scale.
            saveScale (1.0f);
        }
    }
}

// A window the user moved comes back on the same pixels of the display after a restart. At a
// desktop factor above 1 no whole logical pixel stands for some of the display's pixels: the
// window goes to each of a run of places in turn, as a window manager would put it.
TEST_F (ScaledDisplayWindowTest, AWindowMovedAtAScaleAboveOneComesBackToThePixelAfterARestart)
{
    for (const float scale : { 1.5f, 1.351063847541809f, 2.0f })
    {
        saveScale (scale);

        for (int step = 0; step < 6; ++step)
        {
            SCOPED_TRACE (juce::String (scale) + ", moved by " + juce::String (step));
            open();
            auto* peer = window->getPeer();
            ASSERT_NE (peer, nullptr);

            const auto area = displayArea();
            const auto moved = peer->getBounds().withPosition (area.getX() + 40 + step, area.getY() + 30 + step);
            peer->setBounds (moved, false);
            ASSERT_EQ (onScreen (moved), moved);

            // Quit stores the place; the next start puts the window there again, to the pixel.
            window->storeWindowState();
            close();

            // Nothing the start does after the window shows moves it either.
            open();
            onScreen (moved);
            waitUntilAllHandled();
            const auto after = window->getPeer()->getBounds();
            EXPECT_EQ (after.getX(), moved.getX()) << "after a restart";
            EXPECT_EQ (after.getY(), moved.getY()) << "after a restart";
            EXPECT_EQ (after.getWidth(), moved.getWidth());
            EXPECT_FALSE (window->getMainContent().getViewport().getHorizontalScrollBar().isVisible());
            close();
        }

        saveScale (1.0f);
    }
}

// A bubble that appeared under the pointer took it from the window, and the slider's closing it
// on the exit and making it again on the return went round for as long as the pointer rested.
// The pointer rests where a bubble placed beside the slider alone would cover it: on a fader of
// the main window, and on a knob (the mouse layer of the effect editors' knobs) in a window of
// its own, at each scale.
TEST_F (ScaledDisplayWindowTest, APointerRestingOnAFaderOrAKnobAsTheWindowAppearsMakesOneBubbleOfEach)
{
    /** Where the pointer rests over a slider: in the part a bubble beside it alone would cover,
        in the display's pixels. */
    const auto restingPlace = [] (juce::Slider& slider)
    {
        FaderPopupDisplayComponent alone (slider);
        alone.updatePosition (slider.getTextFromValue (slider.getValue()), { -10000, -10000 });
        const auto rest = alone.getBounds().getIntersection (slider.getScreenBounds()).getCentre();
        return (rest.toFloat() * juce::Desktop::getInstance().getGlobalScaleFactor()).roundToInt();
    };

    for (const float scale : scales)
    {
        SCOPED_TRACE (scale);
        const std::vector<std::string> arguments { "-z", juce::String (scale).toStdString() };

        // The fader: found in one run, rested on as the next run's window appears.
        open (arguments);
        auto* fader = sliderOnDisplay<xFader> (window->getMainContent());
        ASSERT_NE (fader, nullptr);
        const auto onFader = restingPlace (*fader);
        close();

        juce::Desktop::setMousePosition (onFader);
        open (arguments);
        const auto seenOnFader = watchBubbles (2000);
        EXPECT_LE (seenOnFader.own.size(), 1u) << "fader";
        EXPECT_LE (seenOnFader.framework.size(), 1u) << "fader";
        close();

        // The knob.
        juce::Desktop::getInstance().setGlobalScaleFactor (guiScale::scaledContent (scale).factor);
        juce::Component knobWindow;
        xRotary knob;
        knob.setParam (mixerTree->channels[0]->mix->fader);
        knobWindow.addAndMakeVisible (knob);
        knobWindow.setBounds (40, 40, 300, 200);
        knob.setBounds (130, 80, 40, 40);
        knobWindow.addToDesktop (0);
        juce::Desktop::setMousePosition (restingPlace (knob));
        knobWindow.setVisible (true);
        const auto seenOnKnob = watchBubbles (2000);
        EXPECT_LE (seenOnKnob.own.size(), 1u) << "knob";
        knobWindow.removeFromDesktop();
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
    }
}
