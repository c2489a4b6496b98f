#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** A kind of file the user saves or loads: the chooser's title and pattern and the extension
    every chosen name is given. */
struct FileKind
{
    const char* title;
    const char* pattern;
    const char* extension;
};

/** The folder file dialogs start in: the preset store's, or the home folder without a store. */
juce::File currentFolder();

/** Makes file's folder the one dialogs start in (when a store exists). */
void rememberFolderOf (const juce::File& file);

/** Asks for a file to save, starting at start (a folder or a default file). The name is given
    the kind's extension; when that makes it another, existing file the user is asked again
    before it is overwritten. A chosen file that exists makes its folder the current one.
    Returns nothing when cancelled. */
std::optional<juce::File> chooseFileToSave (const FileKind& kind, const juce::String& title, const juce::File& start);

/** Asks for a file to open from the current folder. Returns nothing when cancelled or when a
    folder was picked; otherwise the file with the kind's extension, which need not exist. */
std::optional<juce::File> chooseFileToOpen (const FileKind& kind);
