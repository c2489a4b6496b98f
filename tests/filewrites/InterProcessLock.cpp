// Refused for: : juce::InterProcessLock::
#include <juce_core/juce_core.h>

bool takeTheLockFile()
{
    juce::InterProcessLock lock ("written");
    // A timeout of 0 tries once and returns at once instead of waiting.
    return lock.enter (0);
}
