#include "Settings.h"

#include "AppDataFolder.h"
#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"

#include <memory>

namespace
{
    std::unique_ptr<char[]> settingsBuffer;
    int32_t settingsCapacity = 0;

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

    if (file == juce::File())
    {
        setDefaultState();
        return false;
    }

    // A folder, an unreadable file and an empty one all read as no text: start as on a first run.
    const auto text = file.loadFileAsString();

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

    if (file == juce::File() || mixerTree == nullptr)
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

    // Written beside the file and renamed over it, so a crash mid-save keeps the previous file.
    juce::TemporaryFile temporary (file);

    if (! temporary.getFile().replaceWithData (settingsBuffer.get(), (size_t) length))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

void resetSettings()
{
    setDefaultState();
    saveSettings();
}

bool applyTextFile (const juce::File& file)
{
    jassert (mixerTree != nullptr);

    if (! file.existsAsFile())
        return false;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return false;

    return applyLines (stream.readEntireStreamAsString());
}
