// Refused for: juce::XmlElement::writeTo\(juce::File const&
#include <juce_core/juce_core.h>

bool writeXmlToAFile (const juce::XmlElement& xml, const juce::File& file)
{
    return xml.writeTo (file);
}
