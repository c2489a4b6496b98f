// Refused for: : juce::URL::downloadToFile\(
#include <juce_core/juce_core.h>

// True once a download task exists, not once the file is complete.
bool download (juce::URL source, const juce::File& target)
{
    return source.downloadToFile (target, juce::URL::DownloadTaskOptions{}) != nullptr;
}
