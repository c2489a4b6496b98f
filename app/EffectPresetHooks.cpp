/*
 * Wraps the file layer's per-slot effect preset save and load calls as callbacks.
 */
#include "EffectPresetHooks.h"

#include "setup/files/SceneFiles.h"

EffectPresetFiles shellEffectPresetFiles()
{
    EffectPresetFiles files;
    files.save = [] (int slot) { saveEffectPreset (slot); };
    files.load = [] (int slot) { loadEffectPreset (slot); };
    return files;
}
