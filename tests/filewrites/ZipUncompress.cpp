// Refused for: juce::ZipFile::uncompressTo\(
#include <juce_core/juce_core.h>

bool unpack (const juce::File& archive, const juce::File& folder)
{
    juce::ZipFile zip (archive);
    // Converts the extraction's Result to true only when it reports no error.
    return zip.uncompressTo (folder).wasOk();
}
