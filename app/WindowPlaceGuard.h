#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** Keeps a top-level window where it is on the display while the framework paints it. Each time
    the framework makes a new image to paint a window into (at its first paint, and again after
    three seconds without one) it sends the window's whole logical place to the native window,
    which under a desktop factor above 1 can be a display pixel off where the window was put: at
    Medium 283 and 284 show at 382 and 384, never at 383. The guard notes the native window's
    place at each display refresh, just before the framework paints, and puts back a place that
    the paint changed; the window calls afterPaint from its paintOverChildren. Message thread only. */
class WindowPlaceGuard
{
public:
    explicit WindowPlaceGuard (juce::Component& window);

    /** Called at the end of each paint of the window. */
    void afterPaint();

private:
    void notePlace();

    juce::Component& window;
    std::optional<juce::Point<int>> placeBeforePaint;
    juce::VBlankAttachment refreshes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowPlaceGuard)
};
