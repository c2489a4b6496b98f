#include "BubblePlacement.h"

#include <cmath>

namespace
{
    // The framework's own bubble geometry: its content stands this far from what it points at,
    // with an arrow this long, so its margin overlaps the target by the difference.
    constexpr int distanceFromTarget = 15;
    constexpr int arrowLength = 10;
    constexpr int overlap = distanceFromTarget - arrowLength;

    /** The half side of the square around the pointer a bubble points at: past the bubble's
        overlap by the rounding margin and two pixels more, so that the bubble does not count as
        covering the pointer: the move itself lands it up to a pixel nearer at once (its place
        goes to the display's pixels and back), and one just a margin off counts as covering. */
    int pointerClearance()
    {
        return overlap + bubbleplace::roundingMargin() + 2;
    }

    /** A screen point in the coordinates the bubble's bounds are given in. */
    juce::Point<int> inBubbleSpace (const juce::BubbleComponent& bubble, juce::Point<int> screen)
    {
        if (auto* parent = bubble.getParentComponent())
            return parent->getLocalPoint (nullptr, screen);

        return screen.toFloat().transformedBy (bubble.getTransform().inverted()).roundToInt();
    }

    /** A screen area in the coordinates the bubble's bounds are given in. */
    juce::Rectangle<int> inBubbleSpace (const juce::BubbleComponent& bubble, juce::Rectangle<int> screen)
    {
        if (auto* parent = bubble.getParentComponent())
            return parent->getLocalArea (nullptr, screen);

        return screen.transformedBy (bubble.getTransform().inverted());
    }

    juce::Rectangle<int> squareAround (juce::Point<int> point)
    {
        return juce::Rectangle<int> (point, point).expanded (pointerClearance());
    }
}

int bubbleplace::roundingMargin()
{
    // Moving onto the desktop and each later move convert the place to the display's pixels and
    // back, each time up to a display pixel off; a logical pixel is 1 / factor display pixels.
    const auto factor = juce::Desktop::getInstance().getGlobalScaleFactor();
    return 1 + (int) std::ceil (2.0f / juce::jmax (factor, 0.1f));
}

bool bubbleplace::covers (const juce::BubbleComponent& bubble, juce::Point<int> pointer)
{
    return bubble.getBounds().expanded (roundingMargin()).contains (inBubbleSpace (bubble, pointer));
}

void bubbleplace::pointAt (juce::BubbleComponent& bubble, juce::Rectangle<int> screenArea)
{
    bubble.setPosition (inBubbleSpace (bubble, screenArea), distanceFromTarget, arrowLength);
}

juce::Rectangle<int> bubbleplace::besideOwner (juce::BubbleComponent& bubble, juce::Component& owner, juce::Point<int> pointer)
{
    auto area = owner.getScreenBounds();

    // Also for a pointer just off the owner: on its edge at a fractional factor the pointer's
    // whole pixel may fall outside it, and beside the pointer alone the bubble lies over it.
    if (area.intersects (squareAround (pointer)))
        area = area.getUnion (squareAround (pointer));

    pointAt (bubble, area);

    if (! covers (bubble, pointer))
        return area;

    // A bubble never overlaps what it points at by more than its margin, so pointing it at a
    // square around the pointer puts it beside the pointer on whichever side has room.
    area = squareAround (pointer);
    pointAt (bubble, area);
    return area;
}

bool bubbleplace::pointerIsOver (const juce::Component& component, juce::Point<float> screen)
{
    // The desktop's windows, frontmost last; bubbles are passed over, whoever owns them. A
    // window's own hit test would not do: it counts the windows in front of it, the bubbles
    // among them, as hiding the point.
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
    {
        auto* window = desktop.getComponent (i);

        if (window == nullptr || ! window->isShowing() || dynamic_cast<juce::BubbleComponent*> (window) != nullptr)
            continue;

        const auto local = window->getLocalPoint (nullptr, screen);

        if (! window->getLocalBounds().toFloat().contains (local))
            continue;

        auto* under = window->getComponentAt (local);
        return under == &component || component.isParentOf (under);
    }

    return false;
}
