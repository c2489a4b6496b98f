// The framework's X declarations (its display and the X calls it loads) are seen here only, in
// a unit of its own built without the shared precompiled header.
#include "QueuedEventWake.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // Fast enough that a key press never seems slow, and a look costs a field read.
    constexpr int lookIntervalMs = 40;

    /** The program's first window, which the wake is sent to. */
    ::Window anyWindowOfOurs()
    {
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            if (auto* peer = juce::ComponentPeer::getPeer (i))
                if (auto* handle = peer->getNativeHandle())
                    return (::Window) reinterpret_cast<juce::pointer_sized_uint> (handle);

        return 0;
    }
}

QueuedEventWake::QueuedEventWake()
{
    startTimer (lookIntervalMs);
}

QueuedEventWake::~QueuedEventWake()
{
    stopTimer();
}

void QueuedEventWake::timerCallback()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    const auto window = anyWindowOfOurs();

    if (window == 0)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto& x = *juce::X11Symbols::getInstance();

    // A message type of its own, which the framework's handler passes over.
    if (wakeType == 0)
        wakeType = x.xInternAtom (display, "SONDER_EDIT_WAKE", False);

    // Queued and unhandled: read in by a round trip after the framework's handler had finished.
    if (QLength (display) == 0)
        return;

    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = window;
    wake.xclient.message_type = (Atom) wakeType;
    wake.xclient.format = 32;
    x.xSendEvent (display, window, False, NoEventMask, &wake);
    x.xFlush (display);
}
