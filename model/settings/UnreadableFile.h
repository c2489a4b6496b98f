#pragma once

#include <juce_core/juce_core.h>

/** What the user is told about a file read at start that is there but cannot be used. */
struct UnreadableFileTexts
{
    const char* title;      // the box's title, e.g. "Settings not loaded"
    const char* file;       // what the file is, e.g. "settings file"
    const char* defaults;   // what is used instead, e.g. "default settings"
};

/** A file read at start that is there but cannot be used (a read error, not a regular file,
    over its size limit, not in the form the program writes) may still hold the user's work: it
    is renamed out of the way before anything writes the file again, and the user is told once.
    Returns false when it could not be renamed: the caller then writes nothing over it in this
    run, so the file stays as it is. */
bool keepUnreadableFileAside (const juce::File& file, const UnreadableFileTexts& texts);
