// Refused for each: juce::File::deleteFile\( juce::File::deleteRecursively\( juce::File::setReadOnly\(
//   juce::File::setExecutePermission\(
// The framework's ways to delete a file or a folder with all in it, and to change who may write or
// run a file.
#include <juce_core/juce_core.h>

bool deleteOrChangeMode (const juce::File& file, const juce::File& folder)
{
    return file.setReadOnly (false) && file.setExecutePermission (true) && file.deleteFile()
        && folder.deleteRecursively();
}
