/*
 * Holds at most one popup in a SafePointer and listens to it, moving the listener registration to
 * each new popup passed to watch. Move and resize callbacks go to the moved callback, and the
 * placing flag drops the echo of a move that the callback makes itself.
 */
#include "BubbleWatch.h"

BubbleWatch::BubbleWatch (std::function<void (juce::BubbleComponent&)> popupMoved)
    : moved (std::move (popupMoved))
{
}

BubbleWatch::~BubbleWatch()
{
    // Unregisters from a popup that is still alive, so the framework never calls back into a
    // destroyed listener.
    watch (nullptr);
}

void BubbleWatch::watch (juce::BubbleComponent* popup)
{
    // Watching the same popup again returns here, so the listener is never registered twice.
    if (popup == watched.getComponent())
        return;

    if (auto* old = watched.getComponent())
        old->removeComponentListener (this);

    watched = popup;

    if (popup != nullptr)
        popup->addComponentListener (this);
}

void BubbleWatch::componentMovedOrResized (juce::Component&, bool, bool)
{
    // The slider's own move of the popup comes back here at once.
    if (placing)
        return;

    if (auto* popup = watched.getComponent())
    {
        // Placing is restored when the callback returns or throws, so only moves made during the
        // callback are ignored.
        const juce::ScopedValueSetter<bool> busy (placing, true);
        moved (*popup);
    }
}
