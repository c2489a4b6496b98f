#include "app/GuiScale.h"

#include <gtest/gtest.h>

#include <memory>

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
