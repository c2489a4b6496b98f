// Refused for: : juce::ChildProcessWorker::
#include <juce_events/juce_events.h>

// Returns true only if commandLine set this process up as a worker.
bool startAsAWorker (const juce::String& commandLine)
{
    juce::ChildProcessWorker worker;
    return worker.initialiseFromCommandLine (commandLine, "worker");
}
