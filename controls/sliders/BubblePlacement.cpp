#include "BubblePlacement.h"

namespace
{
    // The framework's own bubble geometry: its content stands this far from what it points at,
    // with an arrow this long, so its margin overlaps the target by the difference.
    constexpr int distanceFromTarget = 15;
    constexpr int arrowLength = 10;

    // The square around the pointer a moved bubble points at: wider than that overlap.
    constexpr int pointerClearance = distanceFromTarget - arrowLength + 2;

    /** A screen point in the coordinates the bubble's bounds are given in. */
    juce::Point<int> inBubbleSpace (const juce::BubbleComponent& bubble, juce::Point<int> screen)
    {
        if (auto* parent = bubble.getParentComponent())
            return parent->getLocalPoint (nullptr, screen);

        return screen.toFloat().transformedBy (bubble.getTransform().inverted()).roundToInt();
    }
}

bool bubbleplace::covers (const juce::BubbleComponent& bubble, juce::Point<int> pointer)
{
    return bubble.getBounds().contains (inBubbleSpace (bubble, pointer));
}

void bubbleplace::besideOwner (juce::BubbleComponent& bubble, juce::Component& owner, juce::Point<int> pointer)
{
    bubble.setPosition (&owner, distanceFromTarget, arrowLength);
    keepOffPointer (bubble, pointer);
}

void bubbleplace::keepOffPointer (juce::BubbleComponent& bubble, juce::Point<int> pointer)
{
    if (! covers (bubble, pointer))
        return;

    // A bubble never overlaps what it points at by more than its margin, so pointing it at a
    // square around the pointer puts it beside the pointer on whichever side has room.
    const auto around = juce::Rectangle<int> (inBubbleSpace (bubble, pointer), inBubbleSpace (bubble, pointer))
                            .expanded (pointerClearance);
    bubble.setPosition (around, distanceFromTarget, arrowLength);
}
