#include "Settings.h"

#include "AppDataFolder.h"
#include "model/emulation/Emulation.h"
#include "FileAccess.h"
#include "UnreadableFile.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/TreeText.h"

#include <algorithm>
#include <memory>

namespace
{
    std::unique_ptr<char[]> settingsBuffer;
    int32_t settingsCapacity = 0;

    /** Set when a file that could not be read could not be set aside either: saving would
        overwrite it, so nothing is saved until a later load reads a file. */
    bool savesRefused = false;

    struct AppliedLines
    {
        bool all = true;        // every line applied (or was blank or a comment)
        bool any = false;       // at least one line with values applied
    };

    /** Applies every line from the mixer root with one running current node. */
    AppliedLines applyLines (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text);

        Cnode* current = mixerTree;
        AppliedLines result;

        for (auto& line : lines)
        {
            const auto* raw = line.toRawUTF8();
            const bool withValues = findTextLineTarget (mixerTree, raw, current).form == TextLineTarget::Form::values;
            const bool applied = Cnode::applyTextLine (mixerTree, raw, current);

            result.all = result.all && applied;
            result.any = result.any || (applied && withValues);
        }

        return result;
    }

    /** Whether a file holds nothing but white space: a first start, not a file of the user's. */
    bool isBlank (const std::string& bytes)
    {
        return std::all_of (bytes.begin(), bytes.end(), [] (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    }

    const UnreadableFileTexts settingsFileTexts { "Settings not loaded", "settings file", "default settings" };
}

//==============================================================================
juce::File getSettingsFile()
{
    return AppDataFolder::getProgramFile (settingsFileName);
}

void allocSettingsBuffer (int32_t capacity)
{
    jassert (capacity > 0);

    if (settingsBuffer != nullptr && settingsCapacity == capacity)
        return;

    settingsBuffer = std::make_unique<char[]> ((size_t) capacity);
    settingsCapacity = capacity;
}

bool startModel()
{
    allocSettingsBuffer();
    const bool loaded = loadSettings();

    for (auto* strip : mixerTree->channels)
    {
        strip->config->name->notifyChanged();
        strip->config->color->notifyChanged();
    }

    return ! loaded;
}

bool loadSettings()
{
    jassert (mixerTree != nullptr);

    // The file holds both sides of every stereo pair, so mirroring one onto the other while the
    // lines go in could only overwrite a value that a later line would set again.
    ScopedEmulationPause pause;
    const auto file = getSettingsFile();
    savesRefused = false;

    if (file == juce::File())
    {
        setDefaultState();
        return false;
    }

    fileAccess::removeStaleTemporaryFiles (file);
    const auto content = fileAccess::readRegularFile (file, settingsFileSizeLimit);

    if (content.outcome == fileAccess::ReadOutcome::unreadable)
        savesRefused = ! keepUnreadableFileAside (file, settingsFileTexts);

    // Missing, a folder in its place, set aside, empty: start as on a first run.
    if (content.outcome != fileAccess::ReadOutcome::read || isBlank (content.bytes))
    {
        setDefaultState();
        saveSettings();
        return false;
    }

    // The text honours a UTF-8 or UTF-16 byte-order mark. A file of which no line applies (not
    // a settings text, or one behind bytes that make it read as another encoding) would be
    // overwritten with the defaults at the next save: it is kept aside as an unreadable one.
    const auto text = juce::String::createStringFromData (content.bytes.data(), (int) content.bytes.size());

    if (! applyLines (text).any)
    {
        savesRefused = ! keepUnreadableFileAside (file, settingsFileTexts);
        setDefaultState();
        saveSettings();
        return false;
    }

    return true;
}

bool saveSettings()
{
    jassert (mixerTree != nullptr);
    const auto file = getSettingsFile();

    if (file == juce::File() || mixerTree == nullptr || savesRefused)
        return false;

    if (settingsBuffer == nullptr)
        allocSettingsBuffer();

    // A cut text would lose whatever did not fit at the next start, so it is never written.
    bool truncated = false;
    auto length = mixerTree->writeText (settingsBuffer.get(), 0, 1, settingsCapacity, &truncated);
    length = mixerTree->localPrefs->writeText (settingsBuffer.get(), length, 1, settingsCapacity, &truncated);

    if (truncated || length <= 0)
        return false;

    if (! file.getParentDirectory().createDirectory())
        return false;

    // Written beside the file, every write checked, then renamed over it: a full disk or a crash
    // mid-save keeps the previous file.
    return fileAccess::replaceFile (file, settingsBuffer.get(), (size_t) length);
}

void resetSettings()
{
    setDefaultState();
    saveSettings();
}

bool applyTextFile (const juce::File& file)
{
    jassert (mixerTree != nullptr);

    // As for the settings: a file holds both sides of every pair already.
    ScopedEmulationPause pause;

    const auto content = fileAccess::readRegularFile (file, fileAccess::textFileSizeLimit);

    if (content.outcome != fileAccess::ReadOutcome::read)
        return false;

    return applyLines (juce::String::createStringFromData (content.bytes.data(), (int) content.bytes.size())).all;
}
