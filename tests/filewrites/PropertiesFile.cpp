// Refused for: juce::PropertiesFile::
#include <juce_data_structures/juce_data_structures.h>

bool saveProperties (const juce::File& file)
{
    juce::PropertiesFile properties (file, {});
    properties.setValue ("key", 1);
    // Returns whether the properties, including the value just set, were written to file.
    return properties.save();
}
