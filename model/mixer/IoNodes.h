#pragma once

#include "model/node/Node.h"

/** The sources an output can be patched to, in option order. USB outputs offer only the first
    38 (up to "R"); the main outputs have their own short list. */
extern const char* const OutputSources[56];

/** "/headamp/01".."/headamp/24" (kind 25); n is 1-24 and is the id of the node and its
    parameters. Headamps 17-24 have a smaller gain range and no phantom power switch. */
class Cheadamp : public Cnode
{
public:
    explicit Cheadamp (int32_t n);

    Cparam* gain = nullptr;
    Cparam* phantom = nullptr;
};

/** One output under "/routing/<group>" (kind 24). outputIndex 0-41 is the position in the
    root's output list and the id of the node and its parameters; numberInGroup (from 1) gives
    the name "01".. within "main" (0-1), "aux" (2-7), "vesta" (8-23) or "usb" (24-41).
    The main outputs have a source only, no tap position. */
class Coutputs : public Cnode
{
public:
    static constexpr int32_t outputCount = 42;

    Coutputs (int32_t outputIndex, int32_t numberInGroup);

    Cparam* src = nullptr;
    Cparam* pos = nullptr;
};
