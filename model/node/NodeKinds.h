#pragma once

#include <cstdint>

/** Kind codes of inner nodes. Views filter change entries by these numbers, so they are fixed. */
enum NodeKind : int32_t
{
    kindRoot = 0,
    kindInputStrip = 1,     // "ch"
    kindReturnStrip = 2,    // "rtn"
    kindBusStrip = 3,
    kindFxSendStrip = 4,    // "fxsend"
    kindMainStrip = 5,      // "lr"
    kindStripConfig = 6,
    kindPreamp = 7,
    kindGate = 8,
    kindDynamics = 9,       // "dyn"
    kindInsert = 10,
    kindSideChainFilter = 11,
    kindParametricEq = 12,
    kindEqBand = 13,
    kindGraphicEq = 14,
    kindSend = 15,
    kindMix = 16,           // "mix" and "grp"
    kindAutomix = 17,
    kindDca = 18,
    kindMuteGroups = 19,    // "/config/mute"
    kindFxUnit = 20,
    kindFxParams = 21,
    kindStereoLink = 22,    // "chlink", "buslink"
    kindLinkConfig = 23,    // "linkcfg"
    kindOutput = 24,
    kindHeadamp = 25,
    kindTape = 26,
    kindSolo = 27,
    kindSoloSwitches = 28,
    kindPrefs = 29,         // "-prefs" and its sub-nodes
    kindAutomixEnable = 30,
    kindAction = 31,        // "-action"
    kindSnapshot = 33,      // "-snap" and its items
    kindStatus = 34,        // "-stat", its analyser node and network entries
    kindUsbList = 35,
    kindLocal = 36,         // nodes of the local tree
    kindLocalPrefs = 37,    // "-localprefs" and its sub-nodes
    kindGroup = 38          // plain grouping nodes
};

/** Value kinds of parameters; a node is a parameter exactly when its kind is 192 or more. */
enum ParamKind : int32_t
{
    kindFirstParam = 192,
    kindInteger = 193,
    kindOption = 194,
    kindLinear = 195,
    kindLogarithmic = 196,
    kindText = 197,
    kindFaderLevel = 198,
    kindSendLevel = 199
};

/** Indexes into UnitSuffixes. */
enum Unit : int32_t
{
    unitNone = 0,
    unitMs = 1,
    unitSeconds = 2,
    unitHz = 3,
    unitDb = 4,
    unitPercent = 5,
    unitFeet = 6,
    unitMetres = 7,
    unitKHz = 8
};
