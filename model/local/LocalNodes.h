#pragma once

#include "model/node/Node.h"

/*  The editor's own view state, kept in the local tree so that views bind to it and hear its
    changes exactly like mixer parameters. Every node here has kind 36; members point at the
    children in ring order.
*/

/** "chan": the selected channel, EQ band, the EQ gain previews and the paste scope. */
class Cchannode : public Cnode
{
public:
    Cchannode();

    Cparam* selidx = nullptr;          // a ChannelIndex 0-31
    Cparam* eqband = nullptr;
    Cparam* cheqgain[6] = {};
    Cparam* pastescope[6] = {};        // config, input, gate, EQ, compressor, sends and output
};

/** "routing": the taps shown by the routing pages, their recall flags and the default tap. */
class Croutnode : public Cnode
{
public:
    Croutnode();

    Cparam* intap = nullptr;
    Cparam* usbtap = nullptr;
    Cparam* maintap = nullptr;
    Cparam* phontap = nullptr;
    Cparam* recalscope[6] = {};
    Cparam* routtapsel = nullptr;
};

/** "scenes": the main section's snapshot number and the snapshot page's recall-scope flags. */
class Cscenenode : public Cnode
{
public:
    static constexpr int scopeCount = 59;

    Cscenenode();

    Cparam* number = nullptr;
    Cparam* scope[scopeCount] = {};
};

/** "groups": mute-group and automix switches. */
class Cgroupnode : public Cnode
{
public:
    Cgroupnode();

    Cparam* mutegrp[4] = {};
    Cparam* automix[2] = {};
    Cparam* autolgo[2] = {};
};

/** "effects": the editor page state of one effect slot; the slot is the node's id, so its
    changes are posted with index = slot. */
class Cfxnode : public Cnode
{
public:
    explicit Cfxnode (int32_t slot);

    Cparam* fxlayer = nullptr;
    Cparam* fxbtn[8] = {};
    Cparam* fxcombisel = nullptr;
    Cparam* fxfaircompVu = nullptr;
    Cparam* fxulticompVu = nullptr;
    Cparam* fxAB = nullptr;
};

/** "rta": the analyser view settings. */
class Crtasetup : public Cnode
{
public:
    Crtasetup();

    Cparam* visibility = nullptr;
    Cparam* gain = nullptr;
    Cparam* autogain = nullptr;
    Cparam* source = nullptr;
    Cparam* pos = nullptr;
    Cparam* mode = nullptr;
    Cparam* oneq = nullptr;
    Cparam* preeq = nullptr;
    Cparam* modeeq = nullptr;
    Cparam* srceq = nullptr;
    Cparam* soloprio = nullptr;
    Cparam* rtaongeq = nullptr;
    Cparam* modegeq = nullptr;
    Cparam* geqpost = nullptr;
    Cparam* range = nullptr;
    Cparam* gain30 = nullptr;
};
