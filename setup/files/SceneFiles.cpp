/*
 * Saves and loads scenes, routing scenes, channel presets and effect presets. Each entry point
 * picks a file through chooseToSave or chooseToLoad, then either writes a node's text or posts the
 * file's text as one job onto the mixer tree, a strip or an effect unit. A load goes ahead only
 * for an existing file and makes its folder the current one; a cancel stays silent, and every
 * other failure shows a box.
 */
#include "SceneFiles.h"

#include "FileChoice.h"
#include "PresetStore.h"
#include "TextFiles.h"
#include "link/OscCom.h"
#include "model/mixer/MixerTree.h"
#include "model/services/Dialogs.h"

#include <vector>

namespace
{
    const FileKind sceneToSave         { "Save as scene file...",              "*.scn", "scn" };
    const FileKind routingSceneToSave  { "Save as routing (scene) file...",    "*.scn", "scn" };
    const FileKind effectPresetToSave  { "Save as effects preset...",          "*.efx", "efx" };
    const FileKind sceneToLoad         { "Please select scene file...",         "*.scn", "scn" };
    const FileKind routingSceneToLoad  { "Please select routing (scene) file...", "*.scn", "scn" };
    const FileKind channelPresetToLoad { "Please select preset...",             "*.chn", "chn" };
    const FileKind effectPresetToLoad  { "Please select effects preset...",     "*.efx", "efx" };

    /** Path offset of an effect preset: the length of "/fx/1/", so the unit writes by name. */
    constexpr int32_t effectPresetOffset = 6;

    std::optional<juce::File> chooseToSave (const FileKind& kind)
    {
        // The dialog's title is the kind's own, and it starts in the current folder with no
        // default name.
        return chooseFileToSave (kind, kind.title, currentFolder());
    }

    void showInvalidFile (const char* title)
    {
        DialogRequest box;
        box.title = title;
        box.text = "This wasn't a valid file...";
        box.icon = DialogRequest::Icon::warning;
        box.modal = true;
        dialogs().tell (box);
    }

    /** The file to load, or nothing: cancelled, a folder, or a missing file (said in a box). */
    std::optional<juce::File> chooseToLoad (const FileKind& kind, const char* missingTitle)
    {
        const auto file = chooseFileToOpen (kind);

        // A cancel or a picked folder ends here without a box.
        if (! file.has_value())
            return std::nullopt;

        // An empty File from the chooser, and a name that names no file once the extension is
        // added, both count as invalid.
        if (*file == juce::File() || ! file->existsAsFile())
        {
            showInvalidFile (missingTitle);
            return std::nullopt;
        }

        rememberFolderOf (*file);
        return file;
    }

    Cfxunit* effectUnit (int slot)
    {
        // Slots outside 0-3, or a missing tree, give null, and the caller then does nothing.
        return mixerTree != nullptr && slot >= 0 && slot < 4 ? mixerTree->fxUnits[slot] : nullptr;
    }

    /** Asks the mixer for the four effect units' parameters (sent only while connected). */
    void queryEffectParameters()
    {
        // Without the connection object no query is sent.
        if (oscCom == nullptr)
            return;

        for (const char* address : { "/fx/1/par", "/fx/2/par", "/fx/3/par", "/fx/4/par" })
            oscCom->sendQuery (address);
    }

    /** The routing scene: the sixteen inputs' sources, the returns' sources, then the outputs. */
    std::vector<Cnode*> routingSceneNodes()
    {
        // With sixteen inputs the order is sixteen input sources, sixteen return sources, the
        // return strips' sources, then every output node.
        std::vector<Cnode*> nodes;

        for (int c = 0; c < ChannelIndex::inputCount; ++c)
            nodes.push_back (mixerTree->channels[c]->config->insrc);

        for (int c = 0; c < ChannelIndex::inputCount; ++c)
            nodes.push_back (mixerTree->channels[c]->config->rtnsrc);

        for (int r = 0; r < ChannelIndex::returnCount; ++r)
            nodes.push_back (mixerTree->returnStrips[r]->config->rtnsrc);

        for (auto* output : mixerTree->outputs)
            nodes.push_back (output);

        return nodes;
    }
}

void saveScene()
{
    if (mixerTree == nullptr)
        return;

    // The whole mixer tree at path offset 0, so every line keeps its full path.
    if (const auto file = chooseToSave (sceneToSave))
        if (! saveNodeText (*file, *mixerTree, 0))
            showFileIoError();
}

void saveRoutingScene()
{
    if (mixerTree == nullptr)
        return;

    const auto file = chooseToSave (routingSceneToSave);

    if (! file.has_value())
        return;

    // Assembled where the store keeps the last saved text, as a channel preset is.
    std::vector<char> own;

    // Assembly clears the store's buffer and tells onCopyOverwritten, since a copied strip held
    // there is lost.
    if (presetStore != nullptr)
        presetStore->startAssembly();

    // Without a store the text goes into a local buffer of the same 4096 bytes.
    char* text = presetStore != nullptr ? presetStore->text.get() : (own.resize (Cpreset::capacity), own.data());
    int32_t length = 0;
    bool truncated = false;

    for (auto* node : routingSceneNodes())
        if (node != nullptr)
            length = node->writeText (text, length, 0, Cpreset::capacity, &truncated);

    if (presetStore != nullptr)
        presetStore->length = length;

    // An overflowing text is never written, so any previous file stays as it was.
    if (truncated || ! writeTextFile (*file, text, length))
        showFileIoError();
}

void saveEffectPreset (int slot)
{
    auto* unit = effectUnit (slot);

    if (unit == nullptr)
        return;

    // Offset 6 drops "/fx/1/", so the lines name the parameters without the unit's own path.
    if (const auto file = chooseToSave (effectPresetToSave))
        if (! saveNodeText (*file, *unit, effectPresetOffset))
            showFileIoError();
}

void loadScene()
{
    if (const auto file = chooseToLoad (sceneToLoad, "Failed to open scene file..."))
    {
        // The query follows the whole text, so the mixer answers with the effects as loaded.
        const bool posted = loadSceneFile (*file, []
        {
            // onApplied runs on the queue thread, so the queries are handed over to the message
            // thread.
            juce::MessageManager::callAsync ([] { queryEffectParameters(); });
        });

        // False when the tree or the queue is missing or the chosen file cannot be read.
        if (! posted)
            showFileIoError();
    }
}

void loadRoutingScene()
{
    // Only the sections ticked on the routing pages reach the tree; a file with none of them still
    // counts as loaded.
    if (const auto file = chooseToLoad (routingSceneToLoad, "Failed to open scene file..."))
        if (! loadFilteredTextFile (*file))
            showFileIoError();
}

void loadChannelPreset()
{
    // The strip is taken before the dialog, so with no selection no dialog opens.
    auto* strip = selectedStrip();

    if (strip == nullptr)
        return;

    if (const auto file = chooseToLoad (channelPresetToLoad, "Failed to open file..."))
        if (! loadTextFileInto (*file, *strip))
            showFileIoError();
}

void loadEffectPreset (int slot)
{
    auto* unit = effectUnit (slot);

    if (unit == nullptr)
        return;

    if (const auto file = chooseToLoad (effectPresetToLoad, "Failed to open file..."))
        if (! loadTextFileInto (*file, *unit))
            showFileIoError();
}
