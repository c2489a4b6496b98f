#pragma once

#include "model/node/Node.h"
#include "model/strips/StripSections.h"

class Cchannel;

/** "/config/solo", the solo and monitor bus (kind 27, id 0). Its parameters have ids of their
    own (0-4, 9-11, 15, 16). */
class Csolo : public Cnode
{
public:
    Csolo();

    Cparam* level = nullptr;
    Cparam* source = nullptr;
    Cparam* sourcetrim = nullptr;
    Cparam* chmode = nullptr;
    Cparam* busmode = nullptr;
    Cparam* dimatt = nullptr;
    Cparam* dim = nullptr;
    Cparam* mono = nullptr;
    Cparam* mute = nullptr;
    Cparam* dimpfl = nullptr;
};

/** "/config" (kind 38, id 0): stereo links, link configuration, solo bus, automix groups and
    mute groups.

    channels is the root's array of 32 strips indexed by ChannelIndex; slots 0-15 and 21-26
    must be filled (the others are not read, so the main strip may be built afterwards). Both
    strips of each input pair and bus pair get the pair's switch as their Cchannel::link.

    The stereo-link and mute-group switches report their changes with groups of their own:
    a link switch as (22, the pair's left ChannelIndex), a mute group as (19, group 0-3), each
    with the switch as the pointer.
*/
class Cconfig : public Cnode
{
public:
    explicit Cconfig (Cchannel* const* channels);

    static constexpr int muteGroupCount = 4;

    Cparam* linkPreamp = nullptr;       // "linkcfg/preamp"
    Cparam* linkEq = nullptr;           // "linkcfg/eq"
    Cparam* linkDyn = nullptr;          // "linkcfg/dyn"
    Cparam* linkFdrmute = nullptr;      // "linkcfg/fdrmute"
    Csolo* solo = nullptr;
    Cparam* amixenableX = nullptr;
    Cparam* amixenableY = nullptr;
    Cparam* amixlockX = nullptr;
    Cparam* amixlockY = nullptr;
    Cparam* muteGroups[muteGroupCount] = {};
};

/** Makes config's "linkcfg" switches the ones the stereo-link copy (Cnode::copyLinkedValuesFrom)
    reads. The root calls it once for the mixer tree; config must outlive that use. */
void wireLinkConfigSwitches (Cconfig& config);

/** "/dca/1".."/dca/4" (kind 18); index 0-3. The node and its parameters carry the DCA's
    ChannelIndex 32 + index as id. Its "config" has only "name" and "color". */
class Cdca : public Cnode
{
public:
    explicit Cdca (int32_t index);

    /** Hands the change on to the mix node of every strip assigned to this DCA. */
    void changed() override;

    int32_t index;
    Cparam* on = nullptr;
    Cparam* fader = nullptr;
    Cchconfig* config = nullptr;
};
