// Refused for: : juce::Process::openDocument\(
#include <juce_core/juce_core.h>

bool openWithItsProgram (const juce::String& path)
{
    // Empty parameters: the document opens with only its own path given.
    return juce::Process::openDocument (path, {});
}
