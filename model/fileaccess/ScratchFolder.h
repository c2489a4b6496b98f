#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

namespace fileAccess
{
    /** A new folder of the program's own for things it throws away, with a name no other process
        can pick (and open to the user alone), removed with everything in it when this goes: the
        one way the program deletes files (the folders a save made, EmptyFoldersMade, go only
        while empty). Only what this made is removed: the removal starts from the folder made
        here, not from whatever stands at its path by then, never follows a link (a link inside
        goes, what it leads to stays) and never crosses into another file system. */
    class ScratchFolder
    {
    public:
        /** Makes a folder in parent, named prefix and six characters of its own. */
        ScratchFolder (const juce::File& parent, const juce::String& prefix);
        ~ScratchFolder();

        /** The folder; a default File when it could not be made. */
        const juce::File& getFile() const noexcept { return folder; }

    private:
        juce::File folder;
        dev_t device = 0;
        ino_t inode = 0;

        JUCE_DECLARE_NON_COPYABLE (ScratchFolder)
    };
}
