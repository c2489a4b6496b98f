// Refused for: : juce::URL::DownloadTask::
#include <juce_core/juce_core.h>

// A download of one's own, on the framework's task.
class OwnDownload : public juce::URL::DownloadTask
{
public:
    explicit OwnDownload (const juce::File& target) { targetLocation = target; }
};

std::unique_ptr<juce::URL::DownloadTask> startOwnDownload (const juce::File& target)
{
    return std::make_unique<OwnDownload> (target);
}
