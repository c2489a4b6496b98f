// Refused for: : juce::ChildProcessCoordinator::
#include <juce_events/juce_events.h>

// Launches program as a worker; returns whether launching succeeded.
bool launchAWorker (const juce::File& program)
{
    juce::ChildProcessCoordinator coordinator;
    return coordinator.launchWorkerProcess (program, "worker");
}
