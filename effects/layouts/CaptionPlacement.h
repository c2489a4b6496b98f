#pragma once

#include "effects/EffectLayout.h"

#include <functional>
#include <vector>

/** Where the captions of an editor's controls stand on its background picture.

    The background carries the captions, so they are placed from the same rows the editor builds
    its controls from: each caption goes below its control, else above, right or left of it,
    at the first place that stays on the picture and touches no control, no fixed picture the
    editor paints over the background and no other caption.
    A caption that fits nowhere is left out rather than drawn over a control.
*/
namespace CaptionPlacement
{
    /** The whole size of a picture by role (all its frames), or an empty size when unknown. */
    using PictureSize = std::function<juce::Point<int> (const char* role)>;

    struct Caption
    {
        juce::Rectangle<int> box;
        juce::String text;
        int row = -1;   ///< the layout row it belongs to
    };

    /** The height of a caption box and the font its text is measured and drawn in. */
    constexpr int captionHeight = 12;
    juce::Font captionFont();

    /** The area a row's control covers on the editor, or an empty one for a row of another type. */
    juce::Rectangle<int> controlBox (const EffectRow& row, int internalType, const PictureSize& pictureSize);

    /** A row's caption for a type and page: its own text, else the name of the parameter it
        binds on that page (each half of a dual type names its own). */
    juce::String captionText (const EffectLayout& layout, const EffectRow& row, int internalType, int page);

    /** The captions of a type's rows, for one page, on the part of a background the editor shows
        (a picture wider than the editor is cut at its edge). */
    std::vector<Caption> place (const EffectLayout& layout, int internalType, int page, juce::Rectangle<int> background,
                                const PictureSize& pictureSize);

    /** A free corner for the panel's title of the given width: one that touches no control and
        no caption, or an empty box when every corner is taken. */
    juce::Rectangle<int> titleBox (const EffectLayout& layout, int internalType, juce::Rectangle<int> background,
                                   const std::vector<Caption>& captions, const PictureSize& pictureSize, int width);
}
