#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Where a slider's value bubble goes. A bubble is a window of its own on the desktop, and one
    that appears or moves under the pointer takes the pointer from the window below: the slider
    sees the mouse leave and, were it to close the bubble then, come back and open it again, for
    as long as the pointer rests there. The framework places a bubble beside what it points at but
    lets its margin overlap that by a few pixels; so a bubble for a slider under the pointer points
    at the slider and the square around the pointer together, which puts it beside both in one
    move, and a bubble that still ends up over the pointer moves beside the pointer.

    Positions are screen positions in the desktop's logical pixels, but the window system places
    a window in the display's own: at a desktop factor other than 1 a window lands up to a few
    logical pixels from where it was put. A bubble therefore keeps a margin clear of the pointer
    that survives that rounding at the factor in effect. Message thread only.
*/
namespace bubbleplace
{
    /** How far, in logical pixels, a desktop window can land from where it was put at the
        current desktop factor. */
    int roundingMargin();

    /** Whether the bubble's area on the screen, widened by the rounding margin, holds the
        pointer: whether the window system may show it under the pointer. */
    bool covers (const juce::BubbleComponent& bubble, juce::Point<int> pointer);

    /** Points the bubble at its owner (and the square around the pointer, when that lies on the
        owner) as the framework does, then keeps it off the pointer. */
    void besideOwner (juce::BubbleComponent& bubble, juce::Component& owner, juce::Point<int> pointer);

    /** A bubble that covers the pointer moves beside it, pointing at it; any other stays. */
    void keepOffPointer (juce::BubbleComponent& bubble, juce::Point<int> pointer);

    /** A bubble that covers the pointer goes beside its owner again (besideOwner), so it leaves
        the pointer across the owner's length rather than along it, where a pointer moving on
        the owner or its row would run into it; any other stays. */
    void keepOffPointer (juce::BubbleComponent& bubble, juce::Component& owner, juce::Point<int> pointer);

    /** Whether the pointer, at a screen position, is over the component itself (or one of its
        children) in the frontmost window there, bubbles left out: an exit with the pointer
        still there was caused by a bubble taking it, not by the pointer leaving. */
    bool pointerIsOver (const juce::Component& component, juce::Point<float> screen);
}
