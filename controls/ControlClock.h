#pragma once

#include <juce_events/juce_events.h>

#include <cstdint>

/** Runs the timers that decide what a gesture means (the routing grid's 750 ms long press).
    The program uses the framework's own timers; a test hands a control a clock it steps by
    hand, so a hold takes no real time and never depends on how busy the machine is.

    A control starts and stops its juce::Timer through the clock it was given, never directly,
    and reads the time of a gesture from it.
    Message thread only. */
class ControlClock
{
public:
    virtual ~ControlClock() = default;

    /** Starts (or restarts) the timer; it calls back every intervalMs until stopped. */
    virtual void startTimer (juce::Timer& timer, int intervalMs) = 0;

    /** Stops the timer; a control also calls this from its destructor. */
    virtual void stopTimer (juce::Timer& timer) = 0;

    /** The millisecond counter that measures intervals between gestures (tap tempo); wraps
        like the framework's. The framework's own counter unless a test steps the time. */
    virtual uint32_t millisecondCounter() { return juce::Time::getMillisecondCounter(); }

    /** The framework's timers: what every control uses unless it is given another clock. */
    static ControlClock& framework();
};
