#pragma once

#include "LocalNodes.h"
#include "LocalSetup.h"

#include <memory>

/** The editor's own working state, "local": a tree of the same nodes and parameters as the
    mixer's, so views bind to it and hear its changes the same way. Its paths begin with "local"
    rather than '/', so the queue never sends its changes to the mixer; nothing of it is saved.
*/
class Clocal : public Cnode
{
public:
    /** Builds the whole tree; see Csetupnode for the two arguments. Paths are not built yet. */
    Clocal (const Cparam* midiconfig, std::unique_ptr<Cnode> prefsCopy);

    Csetupnode* setup = nullptr;
    Cchannode* chan = nullptr;
    Croutnode* routing = nullptr;
    Cscenenode* scenes = nullptr;
    Cgroupnode* groups = nullptr;
    Cfxnode* effects[4] = {};          // by effect slot; only slot 0 is reachable by path
    Cparam* sendsolo = nullptr;
    Cparam* busmaster = nullptr;       // the sends-on-fader layer: 0-9 sends, 10 main mix, 11-14 DCAs
    Cparam* chntab = nullptr;          // the channel area's tab, -1 until the first tab change
    Crtasetup* rta = nullptr;
    Cparam* actrecpage = nullptr;
    Cparam* autoconnsync = nullptr;    // what to do when a mixer is found
    Cparam* mixersnapshot = nullptr;   // snapshot to load after connecting, 0 none
};

/** The one local tree; null until it has been created. */
extern Clocal* localTree;

/** Builds a local tree with its paths. midiconfig is the mixer tree's /-prefs/midiconfig and
    prefsCopy the "-prefs" node that becomes local/setup/-prefs. Does not set localTree. */
std::unique_ptr<Clocal> createLocalTree (const Cparam* midiconfig, std::unique_ptr<Cnode> prefsCopy);
