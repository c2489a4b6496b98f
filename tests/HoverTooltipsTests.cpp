#include "controls/HoverTooltips.h"
#include "tests/support/ProgramLookAndFeel.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

namespace
{
    /** The tooltip window on the desktop showing a tip, or null. */
    juce::TooltipWindow* shownTooltipWindow()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = dynamic_cast<juce::TooltipWindow*> (desktop.getComponent (i)); window != nullptr && window->isVisible())
                return window;

        return nullptr;
    }

    /** A window with a field that has a tip and a panel that has none, its pointer moved by the
        window's peer as the display moves it. Needs the focus: the framework shows tips only
        in the application in front. */
    class HoverTooltipsWindowTest : public ::testing::Test
    {
    protected:
        HoverTooltipsWindowTest()
        {
            window.setBounds (100, 100, 300, 200);
            tipped.setTooltip ("\"xxx.xxx.xxx.xxx\"");
            tipped.setBounds (10, 10, 200, 24);
            plain.setBounds (10, 100, 200, 60);
            window.addAndMakeVisible (tipped);
            window.addAndMakeVisible (plain);
            window.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            window.setVisible (true);
            window.toFront (true);
        }

        ~HoverTooltipsWindowTest() override
        {
            window.removeFromDesktop();
        }

        void pointerAt (juce::Component& c)
        {
            auto* peer = window.getPeer();
            ASSERT_NE (peer, nullptr);
            const auto at = window.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {},
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    ++time);
        }

        ProgramLookAndFeel lookAndFeel;
        juce::Component window;
        juce::TextEditor tipped;
        juce::Component plain;
        HoverTooltips::Watch watch { window };
        juce::SharedResourcePointer<HoverTooltips> tooltips;
        juce::int64 time = juce::Time::currentTimeMillis();
    };
}

// Over components without a tip there is no tooltip window (which would poll the pointer's
// place many times a second); over the field the tip shows after the usual delay, and some
// time after the pointer has left it the window goes again.
TEST_F (HoverTooltipsWindowTest, TheTooltipWindowLivesOnlyWhereATipCanShow)
{
    ASSERT_TRUE (pumpUntil ([] { return juce::Process::isForegroundProcess(); }));

    pointerAt (plain);
    pumpUntil ([] { return false; }, 200);
    EXPECT_FALSE (tooltips->hasTooltipWindow());

    pointerAt (tipped);
    EXPECT_TRUE (tooltips->hasTooltipWindow());
    ASSERT_TRUE (pumpUntil ([] { return shownTooltipWindow() != nullptr; }, 3000));
    EXPECT_EQ (shownTooltipWindow()->getTipFor (tipped), "\"xxx.xxx.xxx.xxx\"");

    pointerAt (plain);
    EXPECT_TRUE (pumpUntil ([] { return shownTooltipWindow() == nullptr; }, 3000));
    EXPECT_TRUE (pumpUntil ([this] { return ! tooltips->hasTooltipWindow(); }, 3 * HoverTooltips::lingerMs));
}
