#include "BubbleWatch.h"

#include "BubblePlacement.h"

BubbleWatch::BubbleWatch (juce::Component& bubbleOwner, std::function<juce::Point<int>()> lastPointer)
    : owner (bubbleOwner), pointer (std::move (lastPointer))
{
}

BubbleWatch::~BubbleWatch()
{
    watch (nullptr);
}

void BubbleWatch::watch (juce::BubbleComponent* bubble)
{
    if (bubble == watched.getComponent())
        return;

    if (auto* old = watched.getComponent())
        old->removeComponentListener (this);

    watched = bubble;

    if (bubble != nullptr)
        bubble->addComponentListener (this);
}

void BubbleWatch::componentMovedOrResized (juce::Component&, bool, bool)
{
    // A move of ours comes back here at once, rounded through the display's pixels: placed
    // beside its owner again it would go back to where the rounding took it from, and so on for
    // ever. The placement itself ends clear of the pointer, the rounding included.
    if (placing)
        return;

    if (auto* bubble = watched.getComponent())
    {
        const juce::ScopedValueSetter<bool> busy (placing, true);
        bubbleplace::keepOffPointer (*bubble, owner, pointer());
    }
}
