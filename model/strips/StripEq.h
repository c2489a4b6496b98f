#pragma once

#include "model/node/Node.h"

/** One band "1".."6" of a parametric EQ (kind 13); band is 0-5. */
class Cpeqband : public Cnode
{
public:
    Cpeqband (int32_t band, int32_t channelIndex);

    int32_t band;
    Cparam* type = nullptr;
    Cparam* f = nullptr;
    Cparam* g = nullptr;
    Cparam* q = nullptr;
};

/** "eq", the parametric EQ (kind 12) with 4 (inputs, returns) or 6 bands (buses, main).
    Only buses and the main strip (channelIndex 21-31) have a "mode". */
class Cchpeq : public Cnode
{
public:
    static constexpr int maxBands = 6;

    Cchpeq (int32_t bandCount, int32_t channelIndex);

    int32_t bandCount;
    Cparam* on = nullptr;
    Cparam* mode = nullptr;
    Cpeqband* bands[maxBands] = {};
};

/** "geq", the 31-band graphic EQ of buses and the main strip (kind 14). Unlike everything
    else in a strip its parameters carry their band number 0-30 as id. */
class Cgeq : public Cnode
{
public:
    static constexpr int bandCount = 31;

    explicit Cgeq (int32_t channelIndex);

    /** Hands the change on to the parametric EQ node while the strip's EQ is not in PEQ mode. */
    void changed() override;

    int32_t channelIndex;
    Cparam* bands[bandCount] = {};
};
