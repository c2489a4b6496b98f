#include "controls/meters/Showing.h"

namespace
{
    /** The last window asked about and its answer. Meters sit in one or two windows, so one
        slot serves; a stale answer costs at most a repaint of a minimised window or a late
        repaint of a restored one, which the restore repaints anyway. */
    struct MinimisedCache
    {
        const juce::ComponentPeer* peer = nullptr;
        bool minimised = false;
        juce::uint32 askedAt = 0;
    };

    constexpr juce::uint32 minimisedAnswerLifeMs = 100;

    bool isMinimised (const juce::ComponentPeer& peer)
    {
        static MinimisedCache cache;
        const auto now = juce::Time::getMillisecondCounter();

        if (cache.peer != &peer || now - cache.askedAt > minimisedAnswerLifeMs)
            cache = { &peer, peer.isMinimised(), now };

        return cache.minimised;
    }
}

bool isShowingOnScreen (const juce::Component& component)
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto* top = &component;

    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;

        top = c;
    }

    if (! top->isOnDesktop())
        return false;

    const auto* peer = top->getPeer();
    return peer != nullptr && ! isMinimised (*peer);
}
