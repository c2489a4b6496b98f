#pragma once

#include "ChangeEntry.h"

/** Without a mixer, reacts to a change as the mixer would (stereo links, link sections, mute
    groups, the solo indicator). The queue thread runs it for every change while offline. */
void emulateChange (const ChangeEntry& entry);

/** While one of these exists the emulation does nothing. Its end waits until the queue has
    handled what was posted meanwhile, so changes made under it are never mirrored later. */
class ScopedEmulationPause
{
public:
    ScopedEmulationPause();
    ~ScopedEmulationPause();

    ScopedEmulationPause (const ScopedEmulationPause&) = delete;
    ScopedEmulationPause& operator= (const ScopedEmulationPause&) = delete;
};

/** True while a ScopedEmulationPause exists. */
bool isEmulationPaused();
