#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Where a slider's value bubble goes. A bubble is a window of its own on the desktop, and one
    that opens under the pointer takes the pointer from the window below: the slider sees the
    mouse leave, closes the bubble, sees the mouse come back and opens it again, for as long as
    the pointer rests there. The framework places a bubble beside its slider but lets its margin
    overlap the slider's edge, and on a window larger than the display it may put it anywhere
    the display has room; so after every placement a bubble over the pointer moves beside the
    pointer instead. Positions are screen positions. Message thread only.
*/
namespace bubbleplace
{
    /** Whether the bubble's area on the screen holds the pointer. */
    bool covers (const juce::BubbleComponent& bubble, juce::Point<int> pointer);

    /** Points the bubble at its owner as the framework does, then keeps it off the pointer. */
    void besideOwner (juce::BubbleComponent& bubble, juce::Component& owner, juce::Point<int> pointer);

    /** A bubble over the pointer moves beside it, pointing at it; any other stays. */
    void keepOffPointer (juce::BubbleComponent& bubble, juce::Point<int> pointer);
}
