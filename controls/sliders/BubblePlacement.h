#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Where a slider's value bubbles go. A bubble is a window of its own on the desktop, and one
    that appears or moves under the pointer takes the pointer from the window below: the slider
    sees the mouse leave and, were it to close the bubble then, come back and open it again, for
    as long as the pointer rests there. The framework places a bubble beside what it points at but
    lets its margin overlap that by a few pixels; so a bubble for a slider under the pointer points
    at the slider and the square around the pointer together, which puts it beside both in one
    move, and a bubble that still ends up over the pointer points at that square alone.

    A slider shows two bubbles of the same size (its own and the framework's popup): both point
    at the one place the slider decides, so they stand on the same pixels as one.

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

    /** Points the bubble at an area of the screen, as the framework points one at a component. */
    void pointAt (juce::BubbleComponent& bubble, juce::Rectangle<int> screenArea);

    /** Points the bubble at its owner (and the square around the pointer, when that lies on the
        owner) as the framework does, or at that square alone when it would still cover the
        pointer; the area of the screen it points at. */
    juce::Rectangle<int> besideOwner (juce::BubbleComponent& bubble, juce::Component& owner, juce::Point<int> pointer);

    /** Whether the pointer, at a screen position, is over the component itself (or one of its
        children) in the frontmost window there, bubbles left out: an exit with the pointer
        still there was caused by a bubble taking it, not by the pointer leaving. */
    bool pointerIsOver (const juce::Component& component, juce::Point<float> screen);
}
