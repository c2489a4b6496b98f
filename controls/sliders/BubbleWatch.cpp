#include "BubbleWatch.h"

BubbleWatch::BubbleWatch (std::function<void (juce::BubbleComponent&)> popupPlaced)
    : placed (std::move (popupPlaced))
{
}

BubbleWatch::~BubbleWatch()
{
    watch (nullptr);
}

void BubbleWatch::watch (juce::BubbleComponent* popup)
{
    if (popup == watched.getComponent())
        return;

    if (auto* old = watched.getComponent())
        old->removeComponentListener (this);

    watched = popup;
    expecting = false;

    if (popup != nullptr)
        popup->addComponentListener (this);
}

void BubbleWatch::componentMovedOrResized (juce::Component&, bool, bool)
{
    // Taken before the call: the slider's own move of the popup comes back here at once, and
    // the window system's answers to it later; neither is passed on.
    if (! std::exchange (expecting, false))
        return;

    if (auto* popup = watched.getComponent())
        placed (*popup);
}
