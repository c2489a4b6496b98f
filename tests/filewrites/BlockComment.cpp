// Refused for: juce::File::replaceWithData\(
#include <juce_core/juce_core.h>

bool writeBehindABlockComment (const juce::File& file)
{
    /* saved */ return file.replaceWithData ("x", 1);
}
