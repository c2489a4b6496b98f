/*
 * Builds the -stat status subtree from row tables. It holds the top-level state rows, a solosw
 * node of numbered on/off switches, rta, a networks group of Cnetworks, tape, and a usb node with
 * path, count and Cdirentry children. addParamRows appends each table's parameters in row order
 * and stores the pointers in the owner's members; only the solo switches are built one by one.
 */
#include "StatusNodes.h"

#include "ParamForms.h"

namespace
{
    // 1 + 16 + 16 + 6 + 1 = 40 texts, the count the keysolo row passes; index 0 is OFF.
    const char* const keySoloTexts[40] =
    {
        "OFF",
        "G01", "G02", "G03", "G04", "G05", "G06", "G07", "G08",
        "G09", "G10", "G11", "G12", "G13", "G14", "G15", "G16",
        "D01", "D02", "D03", "D04", "D05", "D06", "D07", "D08",
        "D09", "D10", "D11", "D12", "D13", "D14", "D15", "D16",
        "DB1", "DB2", "DB3", "DB4", "DB5", "DB6",
        "DLR"
    };

    const char* const netModeTexts[3] = { "LAN", "IS", "AP" };

    // 16 + 1 + 4 + 6 + 4 + 2 = 33 texts, matching the count in the source row.
    const char* const rtaSourceTexts[33] =
    {
        "Ch01", "Ch02", "Ch03", "Ch04", "Ch05", "Ch06", "Ch07", "Ch08",
        "Ch09", "Ch10", "Ch11", "Ch12", "Ch13", "Ch14", "Ch15", "Ch16",
        "Aux",
        "Fx1", "Fx2", "Fx3", "Fx4",
        "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6",
        "Send1", "Send2", "Send3", "Send4",
        "LR", "MON"
    };

    const char* const rtaPosTexts[2] = { "PRE", "POST" };

    const char* const tapeStateTexts[7] = { "STOP", "PPAUSE", "PLAY", "RPAUSE", "REC", "FF", "REW" };

    const char* const dirEntryTypeTexts[2] = { "FILE", "DIR" };

    // Only usbmounted has an id of its own, 1; the other rows take id 0.
    const ParamRow<Cstate> stateRows[] =
    {
        { "solo",       0, offOnForm(),                       memberSlot<Cstate, &Cstate::solo> },
        { "keysolo",    0, optionForm (40, keySoloTexts),     memberSlot<Cstate, &Cstate::keysolo> },
        { "autosave",   0, offOnForm(),                       memberSlot<Cstate, &Cstate::autosave> },
        { "netmode",    0, optionForm (3, netModeTexts),      memberSlot<Cstate, &Cstate::netmode> },
        { "usbmounted", 1, offOnForm(),                       memberSlot<Cstate, &Cstate::usbmounted> },
    };

    // These rows are added under usb but stored in Cstate's members, and they come before the
    // directory entries.
    const ParamRow<Cstate> usbRows[] =
    {
        { "path",  0, textForm (256),       memberSlot<Cstate, &Cstate::usbPath> },
        { "count", 0, integerForm (0, 200), memberSlot<Cstate, &Cstate::usbCount> },
    };

    const ParamRow<Crta> rtaRows[] =
    {
        { "source", 0, optionForm (33, rtaSourceTexts), memberSlot<Crta, &Crta::source> },
        { "pos",    0, optionForm (2, rtaPosTexts),     memberSlot<Crta, &Crta::pos> },
    };

    const ParamRow<Cnetworks> networkRows[] =
    {
        { "ssid",     0, textForm (32),                     memberSlot<Cnetworks, &Cnetworks::ssid> },
        { "strength", 0, integerForm (0, 100),              memberSlot<Cnetworks, &Cnetworks::strength> },
        { "flags",    0, integerFormatForm (7, "%%%03b"),   memberSlot<Cnetworks, &Cnetworks::flags> },
    };

    // etime and rtime both carry id 2 and share the seconds maximum; rtime's minimum of -1000 lets
    // it go below zero.
    const ParamRow<Ctape> tapeRows[] =
    {
        { "state", 0, optionForm (7, tapeStateTexts), memberSlot<Ctape, &Ctape::state> },
        { "file",  1, textForm (256),                 memberSlot<Ctape, &Ctape::file> },
        { "etime", 2, secondsForm (0),                memberSlot<Ctape, &Ctape::etime> },
        { "rtime", 2, secondsForm (-1000),            memberSlot<Ctape, &Ctape::rtime> },
    };

    const ParamRow<Cdirentry> dirEntryRows[] =
    {
        { "type", 0, optionForm (2, dirEntryTypeTexts), memberSlot<Cdirentry, &Cdirentry::type> },
        { "name", 0, textForm (128),                    memberSlot<Cdirentry, &Cdirentry::entryName> },
    };
}

//==============================================================================
Crta::Crta() : Cnode ("rta", kindStatus, 0)
{
    addParamRows (*this, *this, rtaRows);
}

// The analyser source is only shown; nothing reacts to it inside the tree.
void Crta::changed() {}

// Numbered index + 1 with "%02d", but the last argument is 0 for every network, whereas Cdirentry
// passes its index.
Cnetworks::Cnetworks (int index) : Cnode (index + 1, "%02d", kindStatus, 0)
{
    addParamRows (*this, *this, networkRows);
}

Ctape::Ctape() : Cnode ("tape", kindTape, 0)
{
    addParamRows (*this, *this, tapeRows);
}

Cdirentry::Cdirentry (int index) : Cnode (index + 1, "%03d", kindUsbList, index)
{
    addParamRows (*this, *this, dirEntryRows);
}

//==============================================================================
Cstate::Cstate() : Cnode ("-stat", kindStatus, 0)
{
    addParamRows (*this, *this, stateRows);

    auto* soloNode = add<Cnode> ("solosw", kindSoloSwitches, 0);

    // Switch i is named from i + 1 by twoDigitName but takes id i, so the first switch is "01"
    // with id 0. twoDigitName covers only 1..99.
    for (int i = 0; i < soloSwitchCount; ++i)
    {
        soloSwitches[i] = soloNode->addChild (makeParam (twoDigitName (i + 1), i, offOnForm()));
        // Index 0 is the first of the off/on texts, so every switch starts OFF.
        soloSwitches[i]->setIndex (0);
    }

    rta = add<Crta>();

    auto* networksNode = add<Cnode> ("networks", kindGroup, 0);

    for (int i = 0; i < networkCount; ++i)
        networks[i] = networksNode->add<Cnetworks> (i);

    tape = add<Ctape>();

    auto* usbNode = add<Cnode> ("usb", kindUsbList, 0);
    addParamRows (*usbNode, *this, usbRows);

    // Entries are numbered from 1 with "%03d" and follow path and count under usb.
    for (int i = 0; i < dirEntryCount; ++i)
        dirEntries[i] = usbNode->add<Cdirentry> (i);
}
