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

        /** A window's top left in the display's pixels: where its native window is, when it has
            one, since the framework keeps the place only to a whole logical pixel. */
        juce::Point<float> placeOnDisplay (const juce::Component& window)
        {
            if (auto* peer = window.getPeer())
                return peer->getBounds().getPosition().toFloat();

            return window.getPosition().toFloat() * juce::Desktop::getInstance().getGlobalScaleFactor();
        }

        /** Gives the content a logical size, its window growing with it, and leaves the window's
            top left at a place in the display's pixels. The framework puts the window at a whole
            logical place, which under a factor above 1 misses some of the display's pixels (at
            Medium 283 and 284 show at 382 and 384, never at 383): a native window goes back to
            the pixel itself. */
        void sizeContentAt (juce::Component& content, juce::ResizableWindow* window, juce::Point<float> place,
                            juce::Point<int> size)
        {
            content.setSize (size.x, size.y);

            if (window == nullptr)
                return;

            if (auto* peer = window->getPeer())
                peer->setBounds (peer->getBounds().withPosition (place.roundToInt()), false);
            else
                window->setTopLeftPosition ((place / juce::Desktop::getInstance().getGlobalScaleFactor()).roundToInt());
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

    ScaledContent scaledContent (float scale)
    {
        // The content is the standard width in logical pixels at every scale, so the main view
        // fits it without a scroll bar: the factor is the physical width over it, corrected so
        // that the height shows right too where a factor can.
        const auto size = contentSize (scale);
        const float widthFactor = (float) size.x / (float) standardWidth;
        const juce::Point<int> logical (standardWidth, juce::roundToInt ((float) size.y / widthFactor));
        return { logical, factorShowing (logical, size, widthFactor) };
    }

    void applyGuiScale (juce::Component& content, float scale)
    {
        auto& desktop = juce::Desktop::getInstance();
        const auto target = scaledContent (scale);
        const auto before = desktop.getGlobalScaleFactor();
        const bool factorChanges = before < target.factor || before > target.factor;

        if (factorChanges || content.getWidth() != target.logical.x || content.getHeight() != target.logical.y)
        {
            auto* window = windowOf (content);
            const bool wasFullScreen = window != nullptr && window->isFullScreen();

            if (wasFullScreen)
                window->setFullScreen (false);

            // The framework keeps a window's place in logical pixels, which a new factor would
            // move on the screen: the window keeps its place in the display's pixels instead.
            const auto place = window != nullptr ? placeOnDisplay (*window) : juce::Point<float>();

            if (factorChanges)
                desktop.setGlobalScaleFactor (target.factor);

            sizeContentAt (content, window, place, target.logical);

            if (wasFullScreen)
                window->setFullScreen (true);
        }

        content.resized();
        refitToolWindows();
        refitProgressWindow();
    }

    void resizeMainWindow (juce::Component& content, int width, int height)
    {
        auto* window = windowOf (content);

        if (window != nullptr)
            window->setFullScreen (false);

        // The chooser sets the standard size before the scale's change arrives: the window keeps
        // its place through both.
        const auto place = window != nullptr ? placeOnDisplay (*window) : juce::Point<float>();
        sizeContentAt (content, window, place, { width, height });
    }
}
