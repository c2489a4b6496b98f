#include "BubbleWatch.h"

#include "BubblePlacement.h"

BubbleWatch::BubbleWatch (juce::Component& owner, std::function<juce::Point<int>()> lastPointer,
                          std::function<void()> onPointerLeft)
    : slider (owner), pointer (std::move (lastPointer)), pointerLeft (std::move (onPointerLeft))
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
    {
        old->removeComponentListener (this);
        old->removeMouseListener (this);
    }

    watched = bubble;

    if (bubble != nullptr)
    {
        bubble->addComponentListener (this);
        bubble->addMouseListener (this, false);
    }
}

void BubbleWatch::componentMovedOrResized (juce::Component&, bool, bool)
{
    // Moving it again comes back here once more, by then clear of the pointer.
    if (auto* bubble = watched.getComponent())
        bubbleplace::keepOffPointer (*bubble, pointer());
}

void BubbleWatch::mouseExit (const juce::MouseEvent& e)
{
    // Back onto the slider: the slider's own enter takes it from here. A bubble going away or
    // hidden under the pointer tells nothing of where the pointer went.
    auto* bubble = watched.getComponent();

    if (bubble == nullptr || ! bubble->isVisible() || ! bubble->isOnDesktop())
        return;

    if (! bubbleplace::pointerIsOver (slider, e.eventComponent->localPointToGlobal (e.position)))
        pointerLeft();
}
