#pragma once

/** Option texts of the strip parameters. They are the mixer's own value texts: the option
    index is what goes on the wire, so order and count must match the mixer exactly. */
namespace StripTexts
{
    extern const char* const inputSources[19];       // config/insrc
    extern const char* const usbReturns[18];         // config/rtnsrc of inputs
    extern const char* const usbReturnPairs[9];      // config/rtnsrc of the aux return
    extern const char* const gateModes[5];
    extern const char* const keySources[23];         // gate and dyn keysrc
    extern const char* const dynModes[2];
    extern const char* const dynDetectors[2];
    extern const char* const dynEnvelopes[2];
    extern const char* const dynRatios[12];
    extern const char* const sideChainTypes[9];
    extern const char* const insertSlots[9];         // channel and bus inserts
    extern const char* const mainInsertSlots[5];     // the main strip's insert
    extern const char* const eqModes[3];
    extern const char* const eqBandTypes[6];
    extern const char* const graphicEqBands[31];     // the band names are the parameter names
    extern const char* const sendTaps[6];            // sends 7-10 use the first five
    extern const char* const automixGroups[3];
}
