#include "StripDynamics.h"

#include "StripTexts.h"
#include "model/node/ParamTable.h"

using namespace ParamRows;

namespace
{
    const ParamRow<Cscfilter> filterRows[] =
    {
        { onOff ("on"),                                                   presentForAll, &Cscfilter::on },
        { option ("type", StripTexts::sideChainTypes),                    presentForAll, &Cscfilter::type },
        { logarithmic ("f", 20.0f, 20000.0f, 201, "%k1f", unitHz),        presentForAll, &Cscfilter::f }
    };

    const ParamRow<Cchgate> gateRows[] =
    {
        { onOff ("on"),                                                   presentForAll, &Cchgate::on },
        { option ("mode", StripTexts::gateModes),                         presentForAll, &Cchgate::mode },
        { linear ("thr", -80.0f, 0.0f, 161, "%.1f", unitDb),              presentForAll, &Cchgate::thr },
        { linear ("range", 3.0f, 60.0f, 58, "%.1f", unitDb),              presentForAll, &Cchgate::range },
        { linear ("attack", 0.0f, 120.0f, 121, "%.0f", unitMs),           presentForAll, &Cchgate::attack },
        { logarithmic ("hold", 0.02f, 2000.0f, 101, "%4.2f", unitMs),     presentForAll, &Cchgate::hold },
        { logarithmic ("release", 5.0f, 4000.0f, 101, "%.0f", unitMs),    presentForAll, &Cchgate::release },
        { unlinked (option ("keysrc", StripTexts::keySources)),           presentForAll, &Cchgate::keysrc }
    };

    const ParamRow<Cchcomp> compRows[] =
    {
        { onOff ("on"),                                                   presentForAll,      &Cchcomp::on },
        { option ("mode", StripTexts::dynModes),                          presentForAll,      &Cchcomp::mode },
        { option ("det", StripTexts::dynDetectors),                       presentForAll,      &Cchcomp::det },
        { option ("env", StripTexts::dynEnvelopes),                       presentForAll,      &Cchcomp::env },
        { linear ("thr", -60.0f, 0.0f, 121, "%.1f", unitDb),              presentForAll,      &Cchcomp::thr },
        { option ("ratio", StripTexts::dynRatios),                        presentForAll,      &Cchcomp::ratio },
        { linear ("knee", 0.0f, 5.0f, 6, "%1f", unitNone),                presentForAll,      &Cchcomp::knee },
        { linear ("mgain", 0.0f, 24.0f, 49, "%4.2f", unitDb),             presentForAll,      &Cchcomp::mgain },
        { linear ("attack", 0.0f, 120.0f, 121, "%.0f", unitMs),           presentForAll,      &Cchcomp::attack },
        { logarithmic ("hold", 0.02f, 2000.0f, 101, "%4.2f", unitMs),     presentForAll,      &Cchcomp::hold },
        { logarithmic ("release", 5.0f, 4000.0f, 101, "%.0f", unitMs),    presentForAll,      &Cchcomp::release },
        { linear ("mix", 0.0f, 100.0f, 51, "%.0f", unitPercent),          presentForAll,      &Cchcomp::mix },
        { unlinked (option ("keysrc", StripTexts::keySources)),           presentFor (0, 30), &Cchcomp::keysrc },
        { onOff ("auto"),                                                 presentForAll,      &Cchcomp::automatic }
    };
}

//==============================================================================
Cscfilter::Cscfilter (int32_t channelIndex, int32_t section)
    : Cnode ("filter", kindSideChainFilter, 256 * section + channelIndex)
{
    addParams (*this, filterRows, channelIndex, channelIndex);
    setPassToParent();
}

//==============================================================================
Cchgate::Cchgate (int32_t channelIndex)
    : Cnode ("gate", kindGate, channelIndex)
{
    addParams (*this, gateRows, channelIndex, channelIndex);
    filter = add<Cscfilter> (channelIndex, 0);
}

//==============================================================================
Cchcomp::Cchcomp (int32_t channelIndex)
    : Cnode ("dyn", kindDynamics, channelIndex)
{
    addParams (*this, compRows, channelIndex, channelIndex);
    filter = add<Cscfilter> (channelIndex, 1);
}
