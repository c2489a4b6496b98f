#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The one place where the interface scale ("guiscale", 0.5 to 3.0) turns into window sizes and
    the desktop's scale factor. The command line, the scale chooser and the reset command only set
    the preference; the main section's change handler calls applyGuiScale. Message thread only. */
namespace guiScale
{
    constexpr int standardWidth = 1154;
    constexpr int standardHeight = 712;

    /** The main content's size in physical pixels at a scale: the width scales; above 1.0 the
        height gains (scale - 1) x 34 pixels, so the taller strips of a large scale fit. */
    juce::Point<int> contentSize (float scale);

    /** Applies a scale to the main content (and its window, when it has one): the content keeps
        its position and takes contentSize(scale) at the desktop scale 1.0, then the desktop
        scale becomes scale, corrected to the width the content really got; full screen is left
        and taken again; the tool windows and the progress window are refitted. */
    void applyGuiScale (juce::Component& content, float scale);

    /** Leaves full screen and gives the content a size, as the close-all-windows request does. */
    void resizeMainWindow (juce::Component& content, int width, int height);
}
