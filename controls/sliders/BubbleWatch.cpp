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
    // Moving it again comes back here once more, by then clear of the pointer.
    if (auto* bubble = watched.getComponent())
        bubbleplace::keepOffPointer (*bubble, owner, pointer());
}
