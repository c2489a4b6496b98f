/*
 * Reads a file's text, or gives an empty string when no such file exists.
 */
#include <juce_core/juce_core.h>

juce::String readTheSettings (const juce::File& file)
{
    return file.existsAsFile() ? file.loadFileAsString() : juce::String();
}
