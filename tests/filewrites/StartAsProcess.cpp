// Refused for: : juce::File::startAsProcess\(
#include <juce_core/juce_core.h>

bool runAFile (const juce::File& script)
{
    // The string is passed as the process's parameters, not run by itself.
    return script.startAsProcess ("> written.txt");
}
