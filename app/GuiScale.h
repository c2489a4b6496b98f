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

    /** How the content shows at a scale: its size in logical pixels (the standard width, so the
        main view needs no scroll bar) and the desktop factor that shows that size at
        contentSize(scale), the height a pixel off where no factor shows both sides exactly. */
    struct ScaledContent
    {
        juce::Point<int> logical;
        float factor;
    };

    ScaledContent scaledContent (float scale);

    /** Applies a scale to the main content (and its window, when it has one): the desktop factor
        and the content's logical size become scaledContent(scale); a window keeps its top left on
        the display's pixels, and full screen is left and taken again; then the content is laid
        out and the tool windows and the progress window are refitted. */
    void applyGuiScale (juce::Component& content, float scale);

    /** Leaves full screen and gives the content a size, as the close-all-windows request does;
        the window keeps its top left on the display's pixels. */
    void resizeMainWindow (juce::Component& content, int width, int height);
}
