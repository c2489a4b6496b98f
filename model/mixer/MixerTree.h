#pragma once

#include "ActionNode.h"
#include "ChannelIndex.h"
#include "GlobalNodes.h"
#include "IoNodes.h"
#include "LocalPrefs.h"
#include "PrefsNodes.h"
#include "SnapshotNodes.h"
#include "StatusNodes.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalTree.h"
#include "model/strips/Strip.h"

#include <atomic>
#include <memory>

/** The mirror of the whole mixer state, "/". Every node is named like the mixer's OSC address
    segment for it, so a node's path is at once its address, its TreeText key and its handle. */
class Croot : public Cnode
{
public:
    Croot();

    Cchannel* channels[ChannelIndex::stripCount] = {};
    Cchannel** returnStrips = channels + ChannelIndex::firstReturn;
    Cchannel** busStrips = channels + ChannelIndex::firstBus;
    Cchannel** fxSendStrips = channels + ChannelIndex::firstFxSend;
    Cchannel* mainStrip = nullptr;
    Cdca* dcas[ChannelIndex::dcaCount] = {};
    Cfxunit* fxUnits[4] = {};
    Cheadamp* headamps[24] = {};
    Cconfig* config = nullptr;
    Coutputs* outputs[Coutputs::outputCount] = {};
    Cprefs* prefs = nullptr;
    Cstate* stat = nullptr;
    Caction* action = nullptr;
    Csnapshot* snap = nullptr;
    Clocalprefs* localPrefs = nullptr;
};

/** The mixer family classes: 0 Kestrel, 1 Kite and Hawk, 2 Lark, 3 Wren and Finch. */
struct ModelName
{
    const char* text;
    int modelClass;
};

extern const ModelName ModelNameTable[6];

/** The class of the mixer being edited; decides grid sizes, captions and transfer lists. */
extern std::atomic<int> currentModelClass;

/** The class a model text gives: 0 for a text shorter than 2 characters, the class of an equal
    table entry, else the class in use. */
int modelClassFromText (const char* modelText, int classInUse);

/** The two trees; set once by createTrees and never cleared. */
extern Croot* mixerTree;

/** Builds the mixer tree and the local tree with their paths, sets mixerTree and localTree,
    and points the stereo-link copy at "/config/linkcfg". The trees live until the process ends. */
void createTrees();

/** Starts building the two trees on a thread of their own, for the next createTrees to take
    instead of building them then. The program starts it before its window, while the display
    opens (tens of milliseconds in which the message thread mostly waits). */
void startBuildingTrees();
