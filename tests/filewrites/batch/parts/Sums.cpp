/*
 * Adds the sizes of the given files in 64 bits, then narrows to int.
 */
#include <juce_core/juce_core.h>

int sumOfTheSizes (const juce::Array<juce::File>& files)
{
    juce::int64 total = 0;

    for (const auto& file : files)
        total += file.getSize();

    return (int) total;
}
