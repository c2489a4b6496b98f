#pragma once

#include <juce_events/juce_events.h>

#include <array>

/** Keeps the window system's events from waiting unseen in the program's X connection.

    The framework handles the X server's events when its connection has something to read. A
    round trip or a flush made anywhere else (the pointer's place asked for by a tooltip's or a
    bubble's timer, a window being destroyed, a repaint sent) reads whatever events have come
    meanwhile into the connection's queue, and the connection then has nothing to read: those
    events wait until the server sends another one. A key pressed and released at once, as a
    quick Ctrl+Q is, can then wait for as long as nothing else happens on the display.

    The X library turns the events it reads in, whichever call reads them, into their queued
    form through a function per event type. While this lives, its own function stands in front of
    each: an event taken in asks the message thread to look at the queue once its current
    message is done, and to hand what waits there to the framework's own X handler. Nothing
    runs while no event comes. Made and ended on the message thread; does nothing where no X
    display is open. One at a time.

    Two kinds of event pass it by: generic events (those of the input and presentation
    extensions), which the library converts through a function per extension, not per type; and
    those of an extension first set up after the wake, whose library then puts its own function
    in the wake's place. */
class QueuedEventWake : private juce::AsyncUpdater
{
public:
    QueuedEventWake();
    ~QueuedEventWake() override;

    /** Whether the wake stands in front of the X library's event conversion: false where no X
        display is open. */
    bool isWatching() const noexcept { return watching; }

private:
    void handleAsyncUpdate() override;

    bool watching = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QueuedEventWake)
};
