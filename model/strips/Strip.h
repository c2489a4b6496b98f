#pragma once

#include "StripDynamics.h"
#include "StripEq.h"
#include "StripMix.h"
#include "StripSections.h"
#include "model/node/Node.h"

/** One strip: an input (kind 1), return (2), bus (3), effect send (4) or the main strip (5).

    Cchannel (name, channelIndex, stripKind) builds the whole strip with the sections its kind
    has; the name is stored, not copied (stripNameOf gives the fixed names). The node and every
    node and parameter in it carry channelIndex as id (graphic EQ bands and side-chain filter
    nodes excepted). Sections the kind lacks stay null.

    The root appends strips 0-15 under "ch", 16-20 under "rtn", 21-26 under "bus", 27-30 under
    "fxsend" and strip 31 directly as "lr"; Cconfig then fills the link pointers.
*/
class Cchannel : public Cnode
{
public:
    Cchannel (const char* stripName, int32_t channelIndex, int32_t stripKind);

    /** The strip when node is one (kinds 1-5), else null. */
    static Cchannel* fromNode (Cnode* node) noexcept;

    Cchconfig* config = nullptr;
    Cchpreamp* preamp = nullptr;
    Cchgate* gate = nullptr;
    Cchcomp* dyn = nullptr;
    Cchinsert* insert = nullptr;
    Cchpeq* eq = nullptr;
    Cgeq* geq = nullptr;
    Cchmix* mix = nullptr;
    Cgrpmap* grp = nullptr;
    Cchautomix* automix = nullptr;
    Cparam* link = nullptr;     // the stereo-link switch of the strip's pair, shared by both strips
};

/** The node name of strip channelIndex 0-31: "01".."16", "aux", "1".."4", "1".."6", "1".."4", "lr". */
const char* stripNameOf (int32_t channelIndex);

/** The strip kind (NodeKind 1-5) of channelIndex 0-31. */
int32_t stripKindOf (int32_t channelIndex);
