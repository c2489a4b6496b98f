#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/*  The user's key map: the file "Sonder-Edit/SonderEdit.keys" beside the settings file, holding
    only the key mappings that differ from the commands' defaults, as the framework's key-mapping
    XML. Message thread only.
*/

/** The file name inside the program's application-data folder. */
constexpr const char* keyMapFileName = "SonderEdit.keys";

/** The key-map file, or a default File when there is no application-data folder (nothing is
    read or written then). */
juce::File getKeyMapFile();

/** Applies the key-map file to the mappings, on top of what they hold. Returns the element read,
    or null when there is no file (or a folder in its place) or it does not parse: the mappings
    are left as they were then. A file that cannot be used (not a regular file, over 1 MB, a read
    error, or not of the plain form the program writes, such as one nested deeper than any key
    map) is never parsed: it is set aside as "SonderEdit.keys.unreadable" and the user is told;
    when it cannot be set aside, saveKeyMap leaves it alone in this run. */
std::unique_ptr<juce::XmlElement> loadKeyMap (juce::KeyPressMappingSet& mappings);

/** Writes the mappings that differ from the defaults to the key-map file, creating its folder.
    Returns the element it made. A file that cannot be written is ignored, and nothing is written
    without an application-data folder. */
std::unique_ptr<juce::XmlElement> saveKeyMap (const juce::KeyPressMappingSet& mappings);
