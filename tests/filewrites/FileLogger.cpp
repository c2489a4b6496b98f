// Refused for: juce::FileLogger::
#include <juce_core/juce_core.h>

// Constructing the logger opens the file and writes the welcome message "started".
void logToAFile (const juce::File& file)
{
    juce::FileLogger logger (file, "started");
    logger.logMessage ("x");
}
