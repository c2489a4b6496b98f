/*
 * Moves node texts between files and the tree. Saving writes a node's subtree into a scratch text
 * and replaces the file only if the whole text fit. Loading reads a whole file into a
 * null-terminated buffer and filters its lines through safeLines or the routing line filter. It
 * then posts them as one text job to the message queue, which applies them later. The shared boxes
 * for I/O errors and empty presets live here as well.
 */
#include "TextFiles.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/TreeText.h"
#include "model/services/Dialogs.h"
#include "model/fileaccess/FileAccess.h"
#include "model/settings/IoPresetLines.h"

#include <cstring>
#include <vector>

namespace
{
    /** A box of a title alone and the button "Ok". */
    void showTitleOnlyBox (const char* title, DialogRequest::Icon icon)
    {
        DialogRequest box;
        box.title = title;
        box.buttons = { "Ok" };
        box.icon = icon;
        box.modal = true;
        dialogs().tell (box);
    }

    bool postLoaded (LoadedText loaded, Cnode& base, std::function<void()> onApplied)
    {
        // Without a queue the loaded text is dropped and the load reports failure.
        if (messageQueue == nullptr)
            return false;

        postTextJob (&base, std::move (loaded.text), loaded.length, std::move (onApplied));
        return true;
    }
}

bool saveNodeText (const juce::File& file, Cnode& node, int32_t pathOffset)
{
    // The 100000-byte scratch is on the heap, not the stack.
    std::vector<char> scratch ((size_t) scratchTextCapacity);
    bool truncated = false;
    const auto length = node.writeText (scratch.data(), 0, pathOffset, scratchTextCapacity, &truncated);

    // A text cut short is never written, so a partial scene cannot replace a whole one.
    if (truncated)
        return false;

    return writeTextFile (file, scratch.data(), length);
}

bool writeTextFile (const juce::File& file, const char* text, int32_t length)
{
    // Nothing is created before the text is written whole: a failed save leaves no empty file
    // where there was none, and the previous file as it was. Missing folders are made on the way.
    if (file == juce::File())
        return false;

    // A negative length writes an empty file.
    return fileAccess::replaceFile (file, text, length > 0 ? (size_t) length : 0);
}

bool readTextFile (const juce::File& file, LoadedText& out)
{
    const auto content = fileAccess::readRegularFile (file, fileAccess::textFileSizeLimit);

    if (content.outcome != fileAccess::ReadOutcome::read)
        return false;

    // The buffer is one byte longer than the text: 10 bytes read give an 11-byte buffer with a 0
    // at index 10, and a length of 10.
    out.length = (int32_t) content.bytes.size();
    out.text = std::make_unique<char[]> (content.bytes.size() + 1);
    std::memcpy (out.text.get(), content.bytes.data(), content.bytes.size());
    out.text[content.bytes.size()] = 0;
    return true;
}

bool loadSceneFile (const juce::File& file, std::function<void()> onApplied)
{
    LoadedText loaded;

    if (mixerTree == nullptr || ! readTextFile (file, loaded))
        return false;

    return postLoaded (safeLines (*mixerTree, loaded.text.get(), loaded.length), *mixerTree, std::move (onApplied));
}

bool loadSceneFileIfExists (const juce::String& path)
{
    if (path.isEmpty())
        return false;

    // A relative path is taken from the working directory, and an absolute one stands as it is.
    // exists() also holds for a folder, which readTextFile then refuses, so the result is false.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    return file.exists() && loadSceneFile (file);
}

bool loadFilteredTextFile (const juce::File& file)
{
    LoadedText loaded;

    if (mixerTree == nullptr || ! readTextFile (file, loaded))
        return false;

    // The ticked sections are read from the local tree at the time of the load.
    const auto sections = IoPresetSections::fromLocalTree();
    auto filtered = ioPresetLines (*mixerTree, sections, loaded.text.get(), loaded.length);

    return postLoaded (std::move (filtered), *mixerTree, {});
}

bool loadTextFileInto (const juce::File& file, Cnode& base)
{
    LoadedText loaded;

    if (! readTextFile (file, loaded))
        return false;

    // Lines are checked against base, so the same file can land on whichever strip or unit is
    // passed.
    return postLoaded (safeLines (base, loaded.text.get(), loaded.length), base, {});
}

void showFileIoError()
{
    showTitleOnlyBox ("FILE I/O ERROR!", DialogRequest::Icon::warning);
}

void showPresetEmpty()
{
    showTitleOnlyBox ("Sorry, preset has no data!", DialogRequest::Icon::info);
}
