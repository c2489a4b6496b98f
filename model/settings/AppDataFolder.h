#pragma once

#include <juce_core/juce_core.h>

/** Where the program keeps its own files: the folder "Sonder-Edit" in the user's application-data
    folder (on Linux "~/.config", or the folder "~/.config/user-dirs.dirs" names; the framework
    does not read XDG_CONFIG_HOME from the environment, so only HOME moves it). Shared by the
    settings file and the key-map file. */
namespace AppDataFolder
{
    /** The name of the program's folder inside the user's application-data folder. */
    constexpr const char* programFolderName = "Sonder-Edit";

    /** The user's application-data folder, or a default File when the system gives none (an
        empty path, or the root of the file system, which is never written to). */
    juce::File getUserFolder();

    /** fileName inside the program's folder, or a default File when there is no user folder. */
    juce::File getProgramFile (const juce::String& fileName);

    /** Makes getUserFolder return folder instead of the system's; a default File restores the
        system's. Lets tests work in a temporary folder. */
    void overrideUserFolder (const juce::File& folder);
}
