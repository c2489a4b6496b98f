#include "UnreadableFile.h"

#include "FileSystemCalls.h"
#include "model/services/Dialogs.h"

namespace
{
    /** Renames a file that is there but cannot be read out of the way, to its name with
        ".unreadable" (and a number when that is taken), so the user's file is kept while the
        program goes on without it. Returns the new file, or a default File when the rename
        failed. A rename of the file-access library's own, as the reader's: no other part of the
        program renames a file. */
    juce::File setAside (const juce::File& file)
    {
        const auto aside = file.getSiblingFile (file.getFileName() + ".unreadable").getNonexistentSibling (true);
        const bool moved = fileAccess::systemCalls().rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) == 0;
        return moved ? aside : juce::File();
    }
}

bool keepUnreadableFileAside (const juce::File& file, const UnreadableFileTexts& texts)
{
    const auto aside = setAside (file);
    const bool keptAside = aside != juce::File();

    const auto text = keptAside
        ? juce::String ("The ") + texts.file + " could not be read. It was kept as \"" + aside.getFileName()
              + "\", and the " + texts.defaults + " are used."
        : juce::String ("The ") + texts.file + " could not be read, nor set aside. The " + texts.defaults
              + " are used and will not be saved, so the file stays as it is.";

    dialogs().tell ({ texts.title, text, {}, DialogRequest::Icon::warning });
    return keptAside;
}
