// Passes: reads, new folders, a file's times and text in memory are no file writes.
#include <juce_core/juce_core.h>

#include <filesystem>

juce::String describe (const juce::File& file, const juce::XmlElement& xml)
{
    juce::MemoryOutputStream text;
    xml.writeTo (text);
    (void) file.getParentDirectory().createDirectory();
    (void) std::filesystem::create_directories (file.getParentDirectory().getFullPathName().toStdString());
    (void) file.setLastModificationTime (juce::Time::getCurrentTime());
    return file.exists() ? file.loadFileAsString() + text.toString() : text.toString();
}
