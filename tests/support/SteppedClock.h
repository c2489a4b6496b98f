#pragma once

#include "controls/ControlClock.h"

#include <algorithm>
#include <cstdint>
#include <vector>

/** A control clock that a test moves forward by hand: a started timer calls back when the
    clock has been advanced past its interval, on the test's thread, in the order the timers
    fall due. Nothing happens between calls, so a 750 ms hold costs no real time. */
class SteppedClock : public ControlClock
{
public:
    ~SteppedClock() override
    {
        // A control stops its timer when it dies; one left here would be a control that forgot.
        jassert (running.empty());
    }

    void startTimer (juce::Timer& timer, int intervalMs) override
    {
        stopTimer (timer);
        running.push_back ({ &timer, now + (uint64_t) intervalMs, intervalMs });
    }

    void stopTimer (juce::Timer& timer) override
    {
        running.erase (std::remove_if (running.begin(), running.end(),
                                       [&] (const Entry& e) { return e.timer == &timer; }),
                       running.end());
    }

    /** The stepped time, wrapping at 32 bits as the framework's counter does. */
    uint32_t millisecondCounter() override { return (uint32_t) now; }

    /** Moves the clock on by ms, calling back every timer that falls due on the way. */
    void advance (int ms)
    {
        const uint64_t target = now + (uint64_t) ms;

        for (;;)
        {
            auto due = std::min_element (running.begin(), running.end(),
                                         [] (const Entry& a, const Entry& b) { return a.due < b.due; });

            if (due == running.end() || due->due > target)
                break;

            now = due->due;
            auto* timer = due->timer;
            due->due += (uint64_t) std::max (1, due->interval);
            timer->timerCallback();
        }

        now = target;
    }

private:
    struct Entry
    {
        juce::Timer* timer;
        uint64_t due;
        int interval;
    };

    uint64_t now = 0;
    std::vector<Entry> running;
};
