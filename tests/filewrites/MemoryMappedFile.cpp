// Refused for: : juce::MemoryMappedFile::
#include <juce_core/juce_core.h>

bool writeThroughAMapping (const juce::File& file)
{
    juce::MemoryMappedFile mapped (file, juce::MemoryMappedFile::readWrite);

    // An empty or unmappable file leaves nothing to write, so the byte below would be out of
    // range.
    if (mapped.getData() == nullptr || mapped.getSize() == 0)
        return false;

    static_cast<char*> (mapped.getData())[0] = 'x';
    return true;
}
