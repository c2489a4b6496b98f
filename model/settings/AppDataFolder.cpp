/*
 * Resolves the program's data folder. A test override wins over the system's application-data
 * folder, and a folder with an empty path or at the root becomes a default File, which
 * getProgramFile passes on as a default File.
 */
#include "AppDataFolder.h"

namespace
{
    // A function-local static is built on its first call, so the override exists even when it is
    // used during static initialisation.
    juce::File& overriddenFolder()
    {
        static juce::File folder;
        return folder;
    }

    // A folder with no path would make every child path absolute from the root.
    bool isUsable (const juce::File& folder)
    {
        return folder.getFullPathName().isNotEmpty() && ! folder.isRoot();
    }
}

namespace AppDataFolder
{
    juce::File getUserFolder()
    {
        // A copy, so putting the system folder in its place leaves the stored override as it was.
        auto folder = overriddenFolder();

        if (folder == juce::File())
            folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

        return isUsable (folder) ? folder : juce::File();
    }

    juce::File getProgramFile (const juce::String& fileName)
    {
        const auto folder = getUserFolder();

        if (folder == juce::File())
            return {};

        return folder.getChildFile (programFolderName).getChildFile (fileName);
    }

    void overrideUserFolder (const juce::File& folder)
    {
        overriddenFolder() = folder;
    }
}
