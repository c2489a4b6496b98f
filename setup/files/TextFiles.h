#pragma once

#include "model/queue/FileLines.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>

class Cnode;

/** Capacity of the scratch text a whole node is written into. */
constexpr int32_t scratchTextCapacity = 100000;

/** Writes node's subtree (path offset as TreeText gives it) to file. False, with the file left
    as it was, when the text did not fit whole; otherwise writeTextFile's result. */
bool saveNodeText (const juce::File& file, Cnode& node, int32_t pathOffset);

/** Replaces file with the bytes through the program's checked write, creating its folders when
    missing. False when any byte did not reach the disk (a full disk, a folder that cannot be
    written): the previous file then stays as it was, and no file is left where there was none. */
bool writeTextFile (const juce::File& file, const char* text, int32_t length);

/** Reads a whole regular file of at most the text file limit (an empty one gives an empty
    text); false when it cannot be read: missing, a folder, not a regular file, larger, or a read
    error. Never blocks on a pipe or a device. */
bool readTextFile (const juce::File& file, LoadedText& out);

/** Loads a whole scene onto the mixer tree: one text job of the file's safe lines. onApplied
    runs on the queue thread after the job's last line. False when the file cannot be read. */
bool loadSceneFile (const juce::File& file, std::function<void()> onApplied = {});

/** loadSceneFile when path names an existing file or folder; else false. */
bool loadSceneFileIfExists (const juce::String& path);

/** Loads the lines of a file that the routing line filter keeps (it takes the sources of whole
    strip config lines itself) onto the mixer tree. False when the file cannot be read; true
    also when no line was kept. */
bool loadFilteredTextFile (const juce::File& file);

/** Loads a file onto base (a strip or an effect unit). False when it cannot be read. */
bool loadTextFileInto (const juce::File& file, Cnode& base);

/** "FILE I/O ERROR!" with the warning icon. */
void showFileIoError();

/** "Sorry, preset has no data!" with the information icon. */
void showPresetEmpty();
