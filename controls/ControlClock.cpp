#include "ControlClock.h"

namespace
{
    class FrameworkClock : public ControlClock
    {
    public:
        void startTimer (juce::Timer& timer, int intervalMs) override { timer.startTimer (intervalMs); }
        void stopTimer (juce::Timer& timer) override { timer.stopTimer(); }
        bool isTimerRunning (const juce::Timer& timer) const override { return timer.isTimerRunning(); }
    };
}

ControlClock& ControlClock::framework()
{
    static FrameworkClock clock;
    return clock;
}
