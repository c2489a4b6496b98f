#pragma once

#include "model/node/Node.h"

/** "filter", the side-chain filter of a gate (section 0) or dynamics (section 1) (kind 11).
    Its node id is 256 x section + channelIndex, so the two filters of a strip differ; its
    parameters carry the channelIndex, and their changes are reported by the gate or dyn node. */
class Cscfilter : public Cnode
{
public:
    Cscfilter (int32_t channelIndex, int32_t section);

    Cparam* on = nullptr;
    Cparam* type = nullptr;
    Cparam* f = nullptr;
};

/** "gate" of the inputs (kind 8; channelIndex 0-15). */
class Cchgate : public Cnode
{
public:
    explicit Cchgate (int32_t channelIndex);

    Cparam* on = nullptr;
    Cparam* mode = nullptr;
    Cparam* thr = nullptr;
    Cparam* range = nullptr;
    Cparam* attack = nullptr;
    Cparam* hold = nullptr;
    Cparam* release = nullptr;
    Cscfilter* filter = nullptr;
    Cparam* keysrc = nullptr;
};

/** "dyn", the compressor of inputs, buses and the main strip (kind 9). The main strip has
    no key source. */
class Cchcomp : public Cnode
{
public:
    explicit Cchcomp (int32_t channelIndex);

    Cparam* on = nullptr;
    Cparam* mode = nullptr;
    Cparam* det = nullptr;
    Cparam* env = nullptr;
    Cparam* thr = nullptr;
    Cparam* ratio = nullptr;
    Cparam* knee = nullptr;
    Cparam* mgain = nullptr;
    Cparam* attack = nullptr;
    Cparam* hold = nullptr;
    Cparam* release = nullptr;
    Cparam* mix = nullptr;
    Cscfilter* filter = nullptr;
    Cparam* keysrc = nullptr;
    Cparam* automatic = nullptr;    // "auto" (a keyword in C++)
};
