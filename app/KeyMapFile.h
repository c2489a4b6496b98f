#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/*  The user's key map: the file "Sonder-Edit/SonderEdit.keys" beside the settings file, holding
    only the key mappings that differ from the commands' defaults, as the framework's key-mapping
    XML. Message thread only.
*/

/** The file name inside the program's application-data folder. */
constexpr const char* keyMapFileName = "SonderEdit.keys";

/** The most keys a key map gives one command: as many as the key editor lets the user give it.
    It bounds what the program holds, so the key map it writes back is far below the limit it
    reads (a larger map, read and written again, would grow past that limit with the
    descriptions the framework writes and be refused at the next start). */
constexpr int maxKeysPerCommand = 3;

/** The key-map file, or a default File when there is no application-data folder (nothing is
    read or written then). */
juce::File getKeyMapFile();

/** Applies the key-map file to the mappings, on top of what they hold: of the keys it gives a
    command, the first maxKeysPerCommand different ones (told apart as the framework reads them,
    however they are spelled), and every key it takes away. Returns the element applied, or
    null when the mappings are left as they were: no file, a folder in its place, an empty file,
    or one that cannot be used. A file that cannot be used (not a regular file, over 1 MB, a read
    error, not of the plain form the program writes, such as one nested deeper than any key map,
    which is never parsed, or one that does not parse as a key map) is set aside as
    "SonderEdit.keys.unreadable" and the user is told once; when it cannot be set aside,
    saveKeyMap leaves it alone in this run. */
std::unique_ptr<juce::XmlElement> loadKeyMap (juce::KeyPressMappingSet& mappings);

/** Writes the mappings that differ from the defaults to the key-map file, creating its folder,
    through the program's checked write. Returns the element it made. When the file cannot be
    written (a full disk) the previous one stays whole and "FILE I/O ERROR!" is shown once.
    Nothing is written without an application-data folder, over a folder in the file's place, or
    over a file that could not be read nor set aside. */
std::unique_ptr<juce::XmlElement> saveKeyMap (const juce::KeyPressMappingSet& mappings);
