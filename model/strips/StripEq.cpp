#include "StripEq.h"

#include "Strip.h"
#include "StripTexts.h"
#include "model/node/ParamTable.h"

#include <cassert>

using namespace ParamRows;

namespace
{
    const ParamRow<Cpeqband> bandRows[] =
    {
        { option ("type", StripTexts::eqBandTypes),                       presentForAll, &Cpeqband::type },
        { logarithmic ("f", 20.0f, 20000.0f, 201, "%k1f", unitHz),        presentForAll, &Cpeqband::f },
        { linear ("g", -15.0f, 15.0f, 121, "%+5.2f", unitDb),             presentForAll, &Cpeqband::g },
        // Q falls as the index rises: wide at the bottom of the control, narrow at the top.
        { logarithmic ("q", 10.0f, 0.3f, 72, "%3.1f", unitNone),          presentForAll, &Cpeqband::q }
    };

    const ParamRow<Cchpeq> eqRows[] =
    {
        { onOff ("on"),                                                   presentForAll,       &Cchpeq::on },
        { option ("mode", StripTexts::eqModes),                           presentFor (21, 31), &Cchpeq::mode }
    };

    const ParamShape graphicBand = linear (nullptr, -15.0f, 15.0f, 61, "%.1f", unitNone);
}

//==============================================================================
Cpeqband::Cpeqband (int32_t bandNumber, int32_t channelIndex)
    : Cnode (bandNumber + 1, "%d", kindEqBand, channelIndex), band (bandNumber)
{
    addParams (*this, bandRows, channelIndex, channelIndex);
}

//==============================================================================
Cchpeq::Cchpeq (int32_t count, int32_t channelIndex)
    : Cnode ("eq", kindParametricEq, channelIndex), bandCount (count)
{
    assert (bandCount == 4 || bandCount == 6);
    addParams (*this, eqRows, channelIndex, channelIndex);

    for (int32_t b = 0; b < bandCount; ++b)
        bands[b] = add<Cpeqband> (b, channelIndex);
}

//==============================================================================
Cgeq::Cgeq (int32_t index)
    : Cnode ("geq", kindGraphicEq, index), channelIndex (index)
{
    for (int32_t b = 0; b < bandCount; ++b)
    {
        auto shape = graphicBand;
        shape.name = StripTexts::graphicEqBands[b];
        bands[b] = addChild (makeParam (shape, b));
    }
}

void Cgeq::changed()
{
    auto* strip = Cchannel::fromNode (parent);

    if (strip != nullptr && strip->eq != nullptr && strip->eq->mode != nullptr
        && strip->eq->mode->getIndex() != 0)
        strip->eq->changed();
}
