// Refused for each: juce::AndroidDocument::fromFile\( juce::AndroidDocument::createOutputStream\(
//   juce::AndroidDocument::deleteDocument\( juce::AndroidDocument::renameTo\(
// A document of the framework's made from a file writes, renames and deletes it on every system,
// not only on the one it is named after.
#include <juce_core/juce_core.h>

bool writeThroughADocument (const juce::File& file)
{
    auto document = juce::AndroidDocument::fromFile (file);
    const auto stream = document.createOutputStream();
    const bool written = stream != nullptr && stream->writeText ("x", false, false, nullptr);
    return written && document.renameTo ("other") && document.deleteDocument();
}
