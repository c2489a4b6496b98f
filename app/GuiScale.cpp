#include "GuiScale.h"

#include "ToolWindows.h"

#include "link/OscCom.h"

namespace guiScale
{
    namespace
    {
        constexpr float lowest = 0.5f;
        constexpr float highest = 3.0f;
        constexpr int extraHeightPerStep = 34;

        juce::ResizableWindow* windowOf (juce::Component& content)
        {
            return content.findParentComponentOfClass<juce::ResizableWindow>();
        }

        /** The transfer's progress window keeps its own size at every scale. */
        void refitProgressWindow()
        {
            if (oscCom == nullptr)
                return;

            if (auto* box = oscCom->getAlertWindow())
                box->setBounds (box->getX(), box->getY(), 350, 160);
        }
    }

    juce::Point<int> contentSize (float scale)
    {
        const double x = (double) juce::jlimit (lowest, highest, scale);
        const double extra = x > 1.0 ? (x - 1.0) * extraHeightPerStep : 0.0;
        return { (int) (x * standardWidth), (int) (x * standardHeight + extra) };
    }

    void applyGuiScale (juce::Component& content, float scale)
    {
        auto& desktop = juce::Desktop::getInstance();
        const float x = juce::jlimit (lowest, highest, scale);

        // 1-2. Sizes are set in physical pixels, at the desktop scale 1.0 and out of full screen.
        if (desktop.getGlobalScaleFactor() < 1.0f || desktop.getGlobalScaleFactor() > 1.0f)
            desktop.setGlobalScaleFactor (1.0f);

        auto* window = windowOf (content);
        const bool wasFullScreen = window != nullptr && window->isFullScreen();

        if (wasFullScreen)
            window->setFullScreen (false);

        // 3.
        const auto size = contentSize (x);
        content.setSize (size.x, size.y);

        // 4. In logical pixels the content is the standard size again (give or take rounding);
        // the factor is corrected to the width it really has, so the physical size holds.
        desktop.setGlobalScaleFactor (x);
        content.setSize (juce::roundToInt ((float) size.x / x), juce::roundToInt ((float) size.y / x));
        const float corrected = (float) content.getWidth() * desktop.getGlobalScaleFactor() / (float) standardWidth;
        desktop.setGlobalScaleFactor (corrected);

        // 5.
        content.resized();

        if (wasFullScreen)
            window->setFullScreen (true);

        // 6.
        refitToolWindows();
        refitProgressWindow();
    }

    void resizeMainWindow (juce::Component& content, int width, int height)
    {
        if (auto* window = windowOf (content))
            window->setFullScreen (false);

        content.setSize (width, height);
    }
}
