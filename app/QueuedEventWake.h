#pragma once

#include <juce_events/juce_events.h>

/** Keeps the window system's events from waiting unseen in the program's X connection.

    The framework handles the X server's events when its connection has something to read. A
    round trip made anywhere else (the pointer's place asked for by a tooltip's or a bubble's
    timer, a window being destroyed) reads whatever events have come meanwhile into the
    connection's queue, and the connection then has nothing to read: those events wait until
    the server sends another one. A key pressed and released at once, as a quick Ctrl+Q is, can
    then wait for as long as nothing else happens on the display. While it runs, this looks at
    the queue a few times a second and, when events wait there, sends the program one event that
    nothing acts on, so the connection has something to read and the framework takes them all.
    Message thread only; does nothing where no X display is open. */
class QueuedEventWake : private juce::Timer
{
public:
    QueuedEventWake();
    ~QueuedEventWake() override;

private:
    void timerCallback() override;

    unsigned long wakeType = 0;   // the wake's own message type, made on the first look

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QueuedEventWake)
};
