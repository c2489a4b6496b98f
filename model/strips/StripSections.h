#pragma once

#include "model/node/Node.h"

/** "config" of a strip or a DCA (kind 6): name, colour and the input and USB return sources.
    channelIndex 0-35; inputs get "insrc" and an 18-way "rtnsrc", the returns a 9-way "rtnsrc",
    all others (and the DCAs) only "name" and "color". Also built alone as a scratch node. */
class Cchconfig : public Cnode
{
public:
    explicit Cchconfig (int32_t channelIndex);

    // The strip's "name" parameter hides the node's own name (always "config"), which the tree
    // reads through Cnode. The two differ in type, so a use meaning the other does not compile.
#if defined (__clang__)
 #pragma clang diagnostic push
 #pragma clang diagnostic ignored "-Wshadow-field"
#endif
    Cparam* name = nullptr;
#if defined (__clang__)
 #pragma clang diagnostic pop
#endif
    Cparam* color = nullptr;
    Cparam* insrc = nullptr;
    Cparam* rtnsrc = nullptr;
};

/** "preamp" of inputs and returns (kind 7; channelIndex 0-20). The returns have only the
    trim and its switch. */
class Cchpreamp : public Cnode
{
public:
    explicit Cchpreamp (int32_t channelIndex);

    /** Hands the change on to the strip's config node. */
    void changed() override;

    Cparam* rtntrim = nullptr;
    Cparam* rtnsw = nullptr;
    Cparam* invert = nullptr;
    Cparam* hpon = nullptr;
    Cparam* hpf = nullptr;
};

/** "insert" of inputs, buses and the main strip (kind 10). The main strip chooses a whole
    effect unit, the others one side of a unit. */
class Cchinsert : public Cnode
{
public:
    explicit Cchinsert (int32_t channelIndex);

    Cparam* on = nullptr;
    Cparam* sel = nullptr;
};

/** "automix" of the inputs (kind 17). */
class Cchautomix : public Cnode
{
public:
    explicit Cchautomix (int32_t channelIndex);

    Cparam* group = nullptr;
    Cparam* weight = nullptr;
};
