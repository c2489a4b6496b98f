// The framework's X declarations (its display and lock) and the X library's own event conversion
// hooks are seen here only, in a unit of its own built without the shared precompiled header.
#include "QueuedEventWake.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's call that runs the handler it registered for a descriptor, as its loop does
// when the descriptor can be read.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <X11/Xlibint.h>

#include <atomic>

namespace
{
    // Types 0 and 1 on the wire are errors and replies; events are 2 (a key press) onwards, core
    // and extension ones sharing the numbers up to 127. The top bit of a type on the wire says
    // the event was sent by a client.
    constexpr int firstEventType = 2;
    constexpr int eventTypes = 128;

    using Conversion = Bool (*) (Display*, XEvent*, xEvent*);

    std::array<Conversion, eventTypes> libraryConversions {};
    std::atomic<juce::AsyncUpdater*> wakeInUse { nullptr };

    /** Stands in front of the library's conversion of one event type: the event is queued as
        before, and the message thread asked to look. Runs on whichever thread reads the
        connection, with the display locked. */
    Bool convertAndWake (Display* display, XEvent* event, xEvent* wire)
    {
        const auto conversion = libraryConversions[(size_t) (wire->u.u.type & 0x7f)];
        const auto queued = conversion != nullptr ? conversion (display, event, wire) : False;

        if (auto* wake = wakeInUse.load())
            wake->triggerAsyncUpdate();

        return queued;
    }

    ::Display* framesDisplay()
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    }
}

QueuedEventWake::QueuedEventWake()
{
    auto* display = framesDisplay();

    if (display == nullptr)
        return;

    jassert (wakeInUse.load() == nullptr);
    wakeInUse = this;

    const juce::XWindowSystemUtilities::ScopedXLock lock;

    for (int type = firstEventType; type < eventTypes; ++type)
        libraryConversions[(size_t) type] = XESetWireToEvent (display, type, convertAndWake);

    watching = true;
}

QueuedEventWake::~QueuedEventWake()
{
    if (! watching)
        return;

    {
        // Under the display's lock, which a conversion holds: one running on another thread has
        // asked its update before the wake goes, and none asks after.
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        wakeInUse = nullptr;

        // The library's own conversions back, unless something has put its own in front meanwhile.
        if (auto* display = framesDisplay())
            for (int type = firstEventType; type < eventTypes; ++type)
                if (const auto current = XESetWireToEvent (display, type, libraryConversions[(size_t) type]); current != convertAndWake)
                    XESetWireToEvent (display, type, current);
    }

    cancelPendingUpdate();
}

void QueuedEventWake::handleAsyncUpdate()
{
    auto* display = framesDisplay();

    if (display == nullptr)
        return;

    int connection = -1;

    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;

        // Mostly the framework's handler read the event itself and has taken it already.
        if (QLength (display) == 0)
            return;

        connection = ConnectionNumber (display);
    }

    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
}
