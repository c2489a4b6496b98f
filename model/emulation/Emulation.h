#pragma once

#include "model/queue/ChangeEntry.h"

#include <cstdint>

class Cparam;

/** Without a mixer, reacts to a change as the mixer would (stereo links, link sections, mute
    groups, the solo indicator). The queue thread runs it for every change while offline. Only
    'N' entries are looked at; nothing happens while a ScopedEmulationPause exists. */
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

//==============================================================================
// The parts of emulateChange. They run on the queue thread only, on the mixer tree.

/** The solo part of emulateChange: recomputes "-stat" "solo" when the entry can change it. */
void emulateSoloChange (const ChangeEntry& entry);

/** Sets "-stat" "solo" ON when the solo switch of any strip 0-31 is on, else OFF. */
void updateSoloStatus();

/** A pair's link switch changed; left is an input 0-15 or a bus 21-26 (normally the pair's
    left strip). Linking copies the left strip to the right one and joins their solo switches. */
void emulateLinkSwitch (int32_t left);

/** Copies the left strip of a linked pair to the right one, within the linked sections, and
    pans the pair hard left and right. */
void emulateLinkPair (int32_t left);

/** A "/config/linkcfg" switch changed: section 0 preamp, 1 eq, 2 dyn, 3 fdrmute. Switching a
    section on copies it from left to right on every linked pair; switching it off copies nothing. */
void emulateLinkSection (int32_t section, bool on);

/** Mirrors one change (group and index of its entry) to the linked partner: strip parameters,
    bus-pair sends, solo switches and the headamps feeding linked inputs. */
void emulateLinkedChange (int32_t group, int32_t index, Cparam& param);

/** The headamp (0-23) that feeds input source index source ("insrc" of an input) on a mixer of
    class modelClass, or -1 when none does. */
int32_t mapHeadampIndex (int32_t source, int32_t modelClass);
