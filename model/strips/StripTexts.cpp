#include "StripTexts.h"

namespace StripTexts
{
    const char* const inputSources[19] =
    {
        "In01", "In02", "In03", "In04", "In05", "In06", "In07", "In08",
        "In09", "In10", "In11", "In12", "In13", "In14", "In15", "In16",
        "L", "R", "OFF"
    };

    const char* const usbReturns[18] =
    {
        "U01", "U02", "U03", "U04", "U05", "U06", "U07", "U08", "U09",
        "U10", "U11", "U12", "U13", "U14", "U15", "U16", "U17", "U18"
    };

    const char* const usbReturnPairs[9] =
    {
        "U0102", "U0304", "U0506", "U0708", "U0910", "U1112", "U1314", "U1516", "U1718"
    };

    const char* const gateModes[5] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };

    const char* const keySources[23] =
    {
        "SELF",
        "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
        "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6"
    };

    const char* const dynModes[2] = { "COMP", "EXP" };
    const char* const dynDetectors[2] = { "PEAK", "RMS" };
    const char* const dynEnvelopes[2] = { "LIN", "LOG" };

    const char* const dynRatios[12] =
    {
        "1.1", "1.3", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "7.0", "10", "20", "100"
    };

    const char* const sideChainTypes[9] =
    {
        "LC6", "LC12", "HC6", "HC12", "1.0", "2.0", "3.0", "5.0", "10.0"
    };

    const char* const insertSlots[9] =
    {
        "OFF", "Fx1A", "Fx1B", "Fx2A", "Fx2B", "Fx3A", "Fx3B", "Fx4A", "Fx4B"
    };

    const char* const mainInsertSlots[5] = { "OFF", "Fx1", "Fx2", "Fx3", "Fx4" };

    const char* const eqModes[3] = { "PEQ", "GEQ", "FEQ" };

    const char* const eqBandTypes[6] = { "LCut", "LShv", "PEQ", "VEQ", "HShv", "HCut" };

    const char* const graphicEqBands[31] =
    {
        "20", "25", "31.5", "40", "50", "63", "80", "100", "125", "160", "200",
        "250", "315", "400", "500", "630", "800", "1k", "1k25", "1k6", "2k", "2k5",
        "3k15", "4k", "5k", "6k3", "8k", "10k", "12k5", "16k", "20k"
    };

    const char* const sendTaps[6] = { "IN", "PREEQ", "POSTEQ", "PRE", "POST", "GRP" };

    const char* const automixGroups[3] = { "OFF", "X", "Y" };
}
