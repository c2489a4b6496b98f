#include "Settings.h"

#include "AppDataFolder.h"
#include "model/emulation/Emulation.h"
#include "model/fileaccess/FileAccess.h"
#include "UnreadableFile.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/TreeText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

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

    /** Applies one line from the mixer root with the running current node. */
    void applyLine (const char* line, Cnode*& current, AppliedLines& result)
    {
        const bool withValues = findTextLineTarget (mixerTree, line, current).form == TextLineTarget::Form::values;
        const bool applied = Cnode::applyTextLine (mixerTree, line, current);

        result.all = result.all && applied;
        result.any = result.any || (applied && withValues);
    }

    bool startsWith (const std::string& bytes, const char* mark)
    {
        return bytes.compare (0, std::strlen (mark), mark) == 0;
    }

    const char* const utf8Mark = "\xEF\xBB\xBF";

    /** Applies every line of the file's bytes from the mixer root with one running current node.
        The lines are split at CR, LF and CR LF in the bytes themselves, so a zero byte costs the
        line that holds it, which does not apply, and never the lines after it. A file behind a
        UTF-16 byte-order mark is read in that encoding. */
    AppliedLines applyLines (const std::string& bytes)
    {
        Cnode* current = mixerTree;
        AppliedLines result;

        if (startsWith (bytes, "\xFF\xFE") || startsWith (bytes, "\xFE\xFF"))
        {
            juce::StringArray lines;
            lines.addLines (juce::String::createStringFromData (bytes.data(), (int) bytes.size()));

            for (auto& line : lines)
                applyLine (line.toRawUTF8(), current, result);

            return result;
        }

        size_t start = startsWith (bytes, utf8Mark) ? std::strlen (utf8Mark) : 0;
        std::string line;

        while (start < bytes.size())
        {
            auto end = bytes.find_first_of ("\r\n", start);

            if (end == std::string::npos)
                end = bytes.size();

            line.assign (bytes, start, end - start);

            if (line.find ('\0') == std::string::npos)
                applyLine (line.c_str(), current, result);
            else
                result.all = false;

            start = end + (bytes.compare (end, 2, "\r\n") == 0 ? 2 : 1);
        }

        return result;
    }

    /** Whether a file holds nothing but white space (after a UTF-8 byte-order mark): a first
        start, not a file of the user's. */
    bool isBlank (const std::string& bytes)
    {
        const auto from = bytes.begin() + (startsWith (bytes, utf8Mark) ? (std::ptrdiff_t) std::strlen (utf8Mark) : 0);
        return std::all_of (from, bytes.end(), [] (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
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

    // A file of which no line applies (not a settings text, or one behind bytes that make it
    // read as another encoding) would be overwritten with the defaults at the next save: it is
    // kept aside as an unreadable one.
    if (! applyLines (content.bytes).any)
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

    // Written beside the file, every write checked, then renamed over it: a full disk or a crash
    // mid-save keeps the previous file. The program's folder is made on the way when it is missing.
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

    return applyLines (content.bytes).all;
}
