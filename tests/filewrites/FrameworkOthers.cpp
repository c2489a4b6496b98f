// Refused for each: juce::File::revealToUser\( juce::File::moveToTrash\(
//   juce::InterprocessConnection::createPipe\( juce::InterprocessConnection::connectToPipe\(
//   juce::PerformanceCounter::
// The framework's other ways: a file manager started on a file, a file moved to the trash, a pipe
// file made for another process, and a counter that appends its figures to a file.
#include <juce_events/juce_events.h>

bool otherFrameworkWays (const juce::File& file, juce::InterprocessConnection& connection)
{
    file.revealToUser();
    juce::PerformanceCounter counter ("figures", 1, file);
    counter.start();
    counter.stop();
    return file.moveToTrash() && connection.createPipe ("written", 0) && connection.connectToPipe ("written", 0);
}
