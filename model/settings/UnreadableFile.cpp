#include "UnreadableFile.h"

#include "model/fileaccess/FileAccess.h"
#include "model/services/Dialogs.h"

bool keepUnreadableFileAside (const juce::File& file, const UnreadableFileTexts& texts)
{
    const auto aside = fileAccess::setAside (file);
    const bool keptAside = aside != juce::File();

    const auto text = keptAside
        ? juce::String ("The ") + texts.file + " could not be read. It was kept as \"" + aside.getFileName()
              + "\", and the " + texts.defaults + " are used."
        : juce::String ("The ") + texts.file + " could not be read, nor set aside. The " + texts.defaults
              + " are used and will not be saved, so the file stays as it is.";

    dialogs().tell ({ texts.title, text, {}, DialogRequest::Icon::warning });
    return keptAside;
}
