/*
 * Holds the one preset store and saves channel presets of the strip selected in the channel area.
 * saveChannelPreset looks up the kind's row and proposes a file named after the strip. It then
 * writes either one whole node through a scratch text or the row's items assembled in the store's
 * shared buffer, which overwrites any copied strip.
 */
#include "PresetStore.h"

#include "ChannelPresetKinds.h"
#include "FileChoice.h"
#include "TextFiles.h"
#include "model/mixer/MixerTree.h"

Cpreset* presetStore = nullptr;

namespace
{
    const FileKind channelPresetFile { "", "*.chn", "chn" };

    /** The folder's path, a separator, the strip's name (or its default one), "_" and the label. */
    juce::File defaultPresetFile (const Cchannel& strip, int32_t channelIndex, const ChannelPresetKind& kind)
    {
        auto folder = currentFolder();

        // The current folder may name a file or a missing path; its parent is then used instead.
        if (! folder.isDirectory())
            folder = folder.getParentDirectory();

        const char* ownName = strip.config != nullptr && strip.config->name != nullptr
                                  ? strip.config->name->getTextBuffer() : nullptr;
        // A strip with no name of its own falls back to its default one, so strip 0 gives "01",
        // then "_" and the kind's label.
        const auto name = fileNameFromStripName (ownName, defaultStripName (channelIndex));

        return folder.getChildFile (name + "_" + kind.label);
    }
}

Cchannel* selectedStrip()
{
    if (mixerTree == nullptr || localTree == nullptr || localTree->chan == nullptr)
        return nullptr;

    const auto index = localTree->chan->selidx->getIndex();
    // Any index outside the strips, such as -1, gives null and the saver does nothing.
    return index >= 0 && index < ChannelIndex::stripCount ? mixerTree->channels[index] : nullptr;
}

Cpreset::Cpreset()
    : text (std::make_unique<char[]> ((size_t) capacity)),
      currentFolder (juce::File::getSpecialLocation (juce::File::userHomeDirectory))
{
}

void Cpreset::startAssembly()
{
    length = 0;

    if (onCopyOverwritten != nullptr)
        onCopyOverwritten();
}

void Cpreset::saveChannelPreset (int kind, const juce::String& title)
{
    const auto* row = ChannelPresetKind::find (kind);
    auto* strip = selectedStrip();

    if (row == nullptr || strip == nullptr)
        return;

    const auto channelIndex = strip->id;
    const auto chosen = chooseFileToSave (channelPresetFile, title, defaultPresetFile (*strip, channelIndex, *row));

    if (! chosen.has_value())
        return;

    // Checked after the dialog, so for a strip without this section the user picks a file, is then
    // told the preset is empty, and nothing is written.
    if (! row->hasStrip (channelIndex))
    {
        showPresetEmpty();
        return;
    }

    // The strip's path length is the offset, so the written paths leave out the strip's own
    // prefix.
    const auto pathOffset = strip->pathLength;
    bool written = false;

    if (row->ownScratchText)
    {
        auto* node = strip->find (row->items[0]);
        // A node that is not found also ends in the I/O error box.
        written = node != nullptr && saveNodeText (*chosen, *node, pathOffset);
    }
    else
    {
        startAssembly();
        bool truncated = false;

        // Each writeText returns the new length, so the items follow one another in the row's
        // order; items that are null or not found are skipped.
        for (const auto* item : row->items)
            if (item != nullptr)
                if (auto* node = strip->find (item))
                    length = node->writeText (text.get(), length, pathOffset, capacity, &truncated);

        // A text that overflowed the 4096-byte buffer is not written; the error box follows.
        written = ! truncated && writeTextFile (*chosen, text.get(), length);
    }

    if (! written)
        showFileIoError();
}
