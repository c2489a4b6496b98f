#include "GuiScale.h"

#include "ToolWindows.h"

#include "link/OscCom.h"

#include <algorithm>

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

        /** Whether a logical size shows at exactly the physical size under a desktop factor, as
            the framework rounds when it places a window. */
        bool showsAt (juce::Point<int> logical, float factor, juce::Point<int> physical)
        {
            return juce::roundToInt ((float) logical.x * factor) == physical.x
                && juce::roundToInt ((float) logical.y * factor) == physical.y;
        }

        /** The desktop factor under which the content's logical size covers the physical size of
            the scale: the given factor when it does, else one from the range of factors that
            rounds both sides right (1.5 gives 1154 x 723, and 723 x 1.5 falls on 1084.5). When no
            factor serves both, the width decides. */
        float factorShowing (juce::Point<int> logical, juce::Point<int> physical, float scale)
        {
            if (logical.x <= 0 || logical.y <= 0 || showsAt (logical, scale, physical))
                return scale;

            // Side p of logical length l shows right under factors from (p - 0.5) / l to (p + 0.5) / l.
            const auto from = [] (int p, int l) { return ((double) p - 0.5) / (double) l; };
            const auto to = [] (int p, int l) { return ((double) p + 0.5) / (double) l; };
            const auto low = std::max (from (physical.x, logical.x), from (physical.y, logical.y));
            const auto high = std::min (to (physical.x, logical.x), to (physical.y, logical.y));
            const auto middle = (float) ((low + high) / 2.0);

            if (low < high && showsAt (logical, middle, physical))
                return middle;

            return (float) physical.x / (float) logical.x;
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

        // 4. In logical pixels the content is the standard width at every scale, so the main
        // view fits it without a scroll bar: the factor is the physical width over it (rounding
        // the width to the scale's logical size instead left 1153 at many scales). It is then
        // corrected so that the height shows right too, and the physical size holds whenever
        // the window is placed again.
        const float widthFactor = (float) size.x / (float) standardWidth;
        const juce::Point<int> logical (standardWidth, juce::roundToInt ((float) size.y / widthFactor));
        desktop.setGlobalScaleFactor (widthFactor);
        content.setSize (logical.x, logical.y);
        desktop.setGlobalScaleFactor (factorShowing (logical, size, widthFactor));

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
