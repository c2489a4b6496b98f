#include "Strip.h"

#include "model/mixer/ChannelIndex.h"

#include <cassert>

namespace
{
    /** The sections each strip kind has, in ring order. */
    struct StripShape
    {
        bool preamp, gate, dyn, insert;
        int32_t eqBands;    // 0: no parametric EQ
        bool geq;
        int32_t sends;
        bool automix;
    };

    const StripShape shapes[] =
    {
        //  preamp gate   dyn    insert eq  geq    sends automix
        {}, // kind 0 is the root, never a strip
        { true,  true,  true,  true,  4, false, 10, true  },     // 1 input
        { true,  false, false, false, 4, false, 10, false },     // 2 return
        { false, false, true,  true,  6, true,  0,  false },     // 3 bus
        { false, false, false, false, 0, false, 0,  false },     // 4 effect send
        { false, false, true,  true,  6, true,  0,  false }      // 5 main
    };

    const char* const stripNames[ChannelIndex::stripCount] =
    {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
        "aux", "1", "2", "3", "4",
        "1", "2", "3", "4", "5", "6",
        "1", "2", "3", "4",
        "lr"
    };
}

//==============================================================================
Cchannel::Cchannel (const char* stripName, int32_t channelIndex, int32_t stripKind)
    : Cnode (stripName, stripKind, channelIndex)
{
    assert (stripKind >= kindInputStrip && stripKind <= kindMainStrip);
    const auto& shape = shapes[stripKind];

    config = add<Cchconfig> (channelIndex);

    if (shape.preamp)       preamp = add<Cchpreamp> (channelIndex);
    if (shape.gate)         gate = add<Cchgate> (channelIndex);
    if (shape.dyn)          dyn = add<Cchcomp> (channelIndex);
    if (shape.insert)       insert = add<Cchinsert> (channelIndex);
    if (shape.eqBands > 0)  eq = add<Cchpeq> (shape.eqBands, channelIndex);
    if (shape.geq)          geq = add<Cgeq> (channelIndex);

    mix = add<Cchmix> (channelIndex, shape.sends);
    grp = add<Cgrpmap> (channelIndex);

    if (shape.automix)      automix = add<Cchautomix> (channelIndex);
}

Cchannel* Cchannel::fromNode (Cnode* node) noexcept
{
    if (node != nullptr && node->kind >= kindInputStrip && node->kind <= kindMainStrip)
        return static_cast<Cchannel*> (node);

    return nullptr;
}

//==============================================================================
const char* stripNameOf (int32_t channelIndex)
{
    assert (channelIndex >= 0 && channelIndex < ChannelIndex::stripCount);
    return stripNames[channelIndex];
}

int32_t stripKindOf (int32_t channelIndex)
{
    using namespace ChannelIndex;

    if (channelIndex < firstReturn)  return kindInputStrip;
    if (channelIndex < firstBus)     return kindReturnStrip;
    if (channelIndex < firstFxSend)  return kindBusStrip;
    if (channelIndex < mainStrip)    return kindFxSendStrip;
    return kindMainStrip;
}
