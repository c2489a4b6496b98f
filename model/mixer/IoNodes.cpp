/*
 * Builds the headamp nodes and the output routing nodes from row tables whose presentFor ranges
 * pick rows by the node's id, so one table serves every headamp or every output.
 */
#include "IoNodes.h"

#include "model/node/ParamTable.h"

#include <cassert>

using namespace ParamRows;

const char* const OutputSources[56] =
{
    "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
    "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
    "AuxL", "AuxR", "Fx1L", "Fx1R", "Fx2L", "Fx2R", "Fx3L", "Fx3R", "Fx4L", "Fx4R",
    "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6",
    "Send1", "Send2", "Send3", "Send4",
    "L", "R",
    "U01", "U02", "U03", "U04", "U05", "U06", "U07", "U08", "U09",
    "U10", "U11", "U12", "U13", "U14", "U15", "U16", "U17", "U18"
};

namespace
{
    // The two "gain" rows have disjoint ranges, so each headamp gets exactly one; 145 values over
    // -12 to +60 dB and 65 values over -12 to +20 dB both give 0.5 dB steps.
    const ParamRow<Cheadamp> headampRows[] =
    {
        { linear ("gain", -12.0f, 60.0f, 145, "%+.1f", unitDb),   presentFor (1, 16),  &Cheadamp::gain },
        { linear ("gain", -12.0f, 20.0f, 65, "%+.1f", unitDb),    presentFor (17, 24), &Cheadamp::gain },
        { onOff ("phantom"),                                      presentFor (1, 16),  &Cheadamp::phantom }
    };

    const char* const mainOutputSources[11] =
    {
        "LR", "MON", "U0102", "U0304", "U0506", "U0708", "U0910", "U1112", "U1314", "U1516", "U1718"
    };

    const char* const outputPositions[11] =
    {
        "AIN", "AIN+M", "IN", "IN+M", "PREEQ", "PREEQ+M", "POSTEQ", "POSTEQ+M", "PRE", "PRE+M", "POST"
    };

    // 16 inputs, 10 aux and effect returns, 6 buses, 4 sends, then L and R: 38 entries.
    constexpr int32_t usbOutputSourceCount = 38;    // OutputSources up to "R": no USB loop-back

    // Ids 0-1 take the short main list, 2-23 (aux and vesta) the full list, and 24-41 the first 38
    // entries; "pos" starts at 2, which leaves the main outputs without it.
    const ParamRow<Coutputs> outputRows[] =
    {
        { option ("src", mainOutputSources),                           presentFor (0, 1),   &Coutputs::src },
        { option ("src", OutputSources),                               presentFor (2, 23),  &Coutputs::src },
        { option ("src", OutputSources, usbOutputSourceCount),         presentFor (24, 41), &Coutputs::src },
        { option ("pos", outputPositions),                             presentFor (2, 41),  &Coutputs::pos }
    };
}

//==============================================================================
Cheadamp::Cheadamp (int32_t n)
    : Cnode (n, "%02d", kindHeadamp, n)
{
    assert (n >= 1 && n <= 24);
    addParams (*this, headampRows, n, n);
}

//==============================================================================
Coutputs::Coutputs (int32_t outputIndex, int32_t numberInGroup)
    : Cnode (numberInGroup, "%02d", kindOutput, outputIndex)
{
    assert (outputIndex >= 0 && outputIndex < outputCount);
    addParams (*this, outputRows, outputIndex, outputIndex);
}
