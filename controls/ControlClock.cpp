/*
 * Supplies the default clock: each start and stop goes straight to the juce::Timer, and
 * framework() returns one shared instance made on first use.
 */
#include "ControlClock.h"

namespace
{
    class FrameworkClock : public ControlClock
    {
    public:
        void startTimer (juce::Timer& timer, int intervalMs) override { timer.startTimer (intervalMs); }
        void stopTimer (juce::Timer& timer) override { timer.stopTimer(); }
    };
}

ControlClock& ControlClock::framework()
{
    static FrameworkClock clock;
    return clock;
}
