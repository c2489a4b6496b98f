#include "TextFiles.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/TreeText.h"
#include "model/services/Dialogs.h"
#include "model/settings/IoPresetLines.h"

#include <cstring>
#include <vector>

namespace
{
    bool isBlank (char c) noexcept { return c == ' ' || c == '\t'; }

    /** Whether the path at the start of line (ended by a blank) has a segment beginning '-'. */
    bool reachesDashBranch (const char* line, int32_t length)
    {
        bool segmentStart = true;

        for (int32_t i = 0; i < length && ! isBlank (line[i]); ++i)
        {
            if (segmentStart && line[i] == '-')
                return true;

            segmentStart = line[i] == '/';
        }

        return false;
    }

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
        if (messageQueue == nullptr)
            return false;

        postTextJob (&base, std::move (loaded.text), loaded.length, std::move (onApplied));
        return true;
    }
}

bool saveNodeText (const juce::File& file, Cnode& node, int32_t pathOffset)
{
    std::vector<char> scratch ((size_t) scratchTextCapacity);
    bool truncated = false;
    const auto length = node.writeText (scratch.data(), 0, pathOffset, scratchTextCapacity, &truncated);

    if (truncated)
        return false;

    return writeTextFile (file, scratch.data(), length);
}

bool writeTextFile (const juce::File& file, const char* text, int32_t length)
{
    if (! file.existsAsFile() && ! file.create().wasOk())
        return false;

    // replaceWithData deletes the file for an empty text; an empty file is what was asked.
    if (length <= 0)
        return file.replaceWithText ({});

    return file.replaceWithData (text, (size_t) length);
}

bool readTextFile (const juce::File& file, LoadedText& out)
{
    if (! file.existsAsFile() || file.getSize() > maxTextFileSize)
        return false;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return false;

    // Read one byte past the limit, so a file that grew since its size was taken is refused too.
    juce::MemoryBlock bytes;
    const auto read = stream.readIntoMemoryBlock (bytes, maxTextFileSize + 1);

    if ((int64_t) read > maxTextFileSize || read != bytes.getSize())
        return false;

    out.length = (int32_t) read;
    out.text = std::make_unique<char[]> ((size_t) read + 1);
    std::memcpy (out.text.get(), bytes.getData(), read);
    out.text[(size_t) read] = 0;
    return true;
}

LoadedText safeLines (const char* text, int32_t length, const std::function<bool (const char*, int32_t)>& keep)
{
    std::vector<char> kept;
    kept.reserve ((size_t) length + 1);
    int32_t position = 0;

    // The same split as the queue's, so every line checked here is a line it applies.
    while (position < length)
    {
        const char* line = nullptr;
        auto lineLength = takeTextLine (text, length, position, line);

        while (lineLength > 0 && isBlank (line[0]))
        {
            ++line;
            --lineLength;
        }

        if (lineLength == 0 || reachesDashBranch (line, lineLength))
            continue;

        if (keep != nullptr)
        {
            const auto skip = line[0] == '/' ? 1 : 0;

            if (! keep (line + skip, lineLength - skip))
                continue;
        }

        kept.insert (kept.end(), line, line + lineLength);
        kept.push_back ('\n');
    }

    LoadedText result;
    result.length = (int32_t) kept.size();
    result.text = std::make_unique<char[]> (kept.size() + 1);

    if (! kept.empty())
        std::memcpy (result.text.get(), kept.data(), kept.size());

    result.text[kept.size()] = 0;
    return result;
}

bool loadSceneFile (const juce::File& file, std::function<void()> onApplied)
{
    LoadedText loaded;

    if (mixerTree == nullptr || ! readTextFile (file, loaded))
        return false;

    return postLoaded (safeLines (loaded.text.get(), loaded.length), *mixerTree, std::move (onApplied));
}

bool loadSceneFileIfExists (const juce::String& path)
{
    if (path.isEmpty())
        return false;

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (path);
    return file.exists() && loadSceneFile (file);
}

bool loadFilteredTextFile (const juce::File& file)
{
    LoadedText loaded;

    if (mixerTree == nullptr || ! readTextFile (file, loaded))
        return false;

    auto filtered = safeLines (loaded.text.get(), loaded.length,
                               [] (const char* line, int32_t length) { return acceptIoPresetLine (line, length); });

    return postLoaded (std::move (filtered), *mixerTree, {});
}

bool loadTextFileInto (const juce::File& file, Cnode& base)
{
    LoadedText loaded;

    if (! readTextFile (file, loaded))
        return false;

    return postLoaded (safeLines (loaded.text.get(), loaded.length), base, {});
}

void showFileIoError()
{
    showTitleOnlyBox ("FILE I/O ERROR!", DialogRequest::Icon::warning);
}

void showPresetEmpty()
{
    showTitleOnlyBox ("Sorry, preset has no data!", DialogRequest::Icon::info);
}
