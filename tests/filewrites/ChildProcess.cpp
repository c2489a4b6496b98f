// Refused for: : juce::ChildProcess::start\(
#include <juce_core/juce_core.h>

// Returns whether the shell started, not whether written.txt was written.
bool writeThroughAChildProcess()
{
    juce::ChildProcess child;
    return child.start ("sh -c 'echo x > written.txt'");
}
