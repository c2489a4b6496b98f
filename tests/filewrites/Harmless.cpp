// Passes: reads, folders and text in memory are no file writes.
#include <juce_core/juce_core.h>

juce::String describe (const juce::File& file, const juce::XmlElement& xml)
{
    juce::MemoryOutputStream text;
    xml.writeTo (text);
    (void) file.getParentDirectory().createDirectory();
    return file.exists() ? file.loadFileAsString() + text.toString() : text.toString();
}
