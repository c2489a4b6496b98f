// Refused for: juce::File::replaceWithText\(
#include <juce_core/juce_core.h>

int writeOnALineStartingWithAStar (const juce::File& file, int count)
{
    // The call sits on a line that begins with the multiplication sign.
    return count
        * (int) file.replaceWithText ("x");
}
