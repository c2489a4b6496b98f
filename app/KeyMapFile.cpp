#include "KeyMapFile.h"

#include "model/settings/AppDataFolder.h"

juce::File getKeyMapFile()
{
    return AppDataFolder::getProgramFile (keyMapFileName);
}

std::unique_ptr<juce::XmlElement> loadKeyMap (juce::KeyPressMappingSet& mappings)
{
    const auto file = getKeyMapFile();

    if (file == juce::File() || ! file.existsAsFile())
        return {};

    auto xml = juce::parseXML (file);

    // A file that is not XML leaves the mappings as they are, so the defaults stay in force.
    if (xml != nullptr)
        mappings.restoreFromXml (*xml);

    return xml;
}

std::unique_ptr<juce::XmlElement> saveKeyMap (const juce::KeyPressMappingSet& mappings)
{
    auto xml = mappings.createXml (true);
    const auto file = getKeyMapFile();

    // A folder in the file's place is the user's: it stays.
    if (xml == nullptr || file == juce::File() || file.isDirectory())
        return xml;

    const auto folder = file.getParentDirectory();

    if (! folder.isDirectory() && ! folder.createDirectory())
        return xml;

    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";

    // Written beside the file and moved over it, so that a failed write never leaves half a map.
    juce::TemporaryFile temporary (file);

    if (xml->writeTo (temporary.getFile(), format))
        temporary.overwriteTargetFileWithTemporary();

    return xml;
}
