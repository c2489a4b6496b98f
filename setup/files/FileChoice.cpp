/*
 * Wraps the dialog service's file chooser for saving and opening, gives every chosen name the
 * kind's extension, and keeps the starting folder in the preset store so later dialogs open where
 * the last file was.
 */
#include "FileChoice.h"

#include "PresetStore.h"
#include "model/services/Dialogs.h"

juce::File currentFolder()
{
    if (presetStore != nullptr)
        return presetStore->currentFolder;

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void rememberFolderOf (const juce::File& file)
{
    if (presetStore != nullptr)
        presetStore->currentFolder = file.getParentDirectory();
}

std::optional<juce::File> chooseFileToSave (const FileKind& kind, const juce::String& title, const juce::File& start)
{
    FileRequest request;
    request.mode = FileRequest::Mode::save;
    request.title = title;
    request.start = start;
    request.pattern = kind.pattern;

    const auto chosen = dialogs().chooseFile (request);

    // An empty File from the chooser is treated like a cancel.
    if (! chosen.has_value() || *chosen == juce::File())
        return std::nullopt;

    // withFileExtension replaces any extension: "mix" and "mix.txt" both become "mix.scn" for a
    // scene kind.
    const auto file = chosen->withFileExtension (kind.extension);

    // The chooser only warned about the name as typed; the extension may name another file.
    if (file != *chosen && file.exists())
    {
        DialogRequest question;
        question.title = "File already exists";
        question.text = file.getFileName() + " already exists. Do you want to replace it?";
        question.buttons = { "Replace", "Cancel" };
        question.icon = DialogRequest::Icon::question;

        // Any answer but button 0, "Replace", cancels the save.
        if (dialogs().ask (question) != 0)
            return std::nullopt;
    }

    // Checked before the caller writes, so only a save that replaces an existing file moves the
    // current folder here.
    if (file.existsAsFile())
        rememberFolderOf (file);

    return file;
}

std::optional<juce::File> chooseFileToOpen (const FileKind& kind)
{
    FileRequest request;
    request.mode = FileRequest::Mode::open;
    request.title = kind.title;
    request.start = currentFolder();
    request.pattern = kind.pattern;

    const auto chosen = dialogs().chooseFile (request);

    // A folder is passed over without a word.
    if (! chosen.has_value() || chosen->isDirectory())
        return std::nullopt;

    // An empty result goes back as an empty File rather than as nothing, so the caller can report
    // it as an invalid file.
    if (*chosen == juce::File())
        return juce::File();

    return chosen->withFileExtension (kind.extension);
}
