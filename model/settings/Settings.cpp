#include "Settings.h"

#include "AppDataFolder.h"
#include "model/emulation/Emulation.h"
#include "FileAccess.h"
#include "UnreadableFile.h"
#include "model/mixer/MixerTree.h"

#include <memory>

namespace
{
    std::unique_ptr<char[]> settingsBuffer;
    int32_t settingsCapacity = 0;

    /** Set when a file that could not be read could not be set aside either: saving would
        overwrite it, so nothing is saved until a later load reads a file. */
    bool savesRefused = false;

    /** Applies every line from the mixer root with one running current node; true when all applied. */
    bool applyLines (const juce::String& text)
    {
        juce::StringArray lines;
        lines.addLines (text);

        Cnode* current = mixerTree;
        bool allApplied = true;

        for (auto& line : lines)
            allApplied = Cnode::applyTextLine (mixerTree, line.toRawUTF8(), current) && allApplied;

        return allApplied;
    }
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
        savesRefused = ! keepUnreadableFileAside (file, { "Settings not loaded", "settings file", "default settings" });

    // Missing, a folder in its place, set aside, empty: start as on a first run. The text honours
    // a UTF-8 or UTF-16 byte-order mark.
    const auto text = content.outcome == fileAccess::ReadOutcome::read
                          ? juce::String::createStringFromData (content.bytes.data(), (int) content.bytes.size())
                          : juce::String();

    if (text.trim().isEmpty())
    {
        setDefaultState();
        saveSettings();
        return false;
    }

    applyLines (text);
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

    return applyLines (juce::String::createStringFromData (content.bytes.data(), (int) content.bytes.size()));
}
