/*
 * Builds the "-stat" status tree from row tables. It adds the state's own values, the "solosw"
 * group of switches, the analyser node, ten scanned-network entries, the recorder, and a USB
 * listing with its path, count and 200 entries. Each option table lists texts by index, so an
 * option's value is its position in its table.
 */
#include "StatusNodes.h"

#include "model/node/ParamTable.h"

using namespace ParamRows;

namespace
{
    // Index 0 is "OFF", then 16 G entries, 16 D entries, six DB entries and "DLR", which makes 40
    // in all.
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

    // The order matches TapeState, so index 2 is "PLAY", the same as TapeState::play.
    const char* const tapeStateTexts[7] = { "STOP", "PPAUSE", "PLAY", "RPAUSE", "REC", "FF", "REW" };

    const char* const dirEntryTypeTexts[2] = { "FILE", "DIR" };

    const IdParamRow<Cstate> stateRows[] =
    {
        { onOff ("solo"),                       0, &Cstate::solo },
        { option ("keysolo", keySoloTexts),     0, &Cstate::keysolo },
        { onOff ("autosave"),                   0, &Cstate::autosave },
        { option ("netmode", netModeTexts),     0, &Cstate::netmode },
        { onOff ("usbmounted"),                 1, &Cstate::usbmounted },
    };

    const IdParamRow<Cstate> usbRows[] =
    {
        { text ("path", 256),        0, &Cstate::usbPath },
        { integer ("count", 0, 200), 0, &Cstate::usbCount },
    };

    const IdParamRow<Crta> statusNodesRtaRows[] =
    {
        { option ("source", rtaSourceTexts), 0, &Crta::source },
        { option ("pos", rtaPosTexts),       0, &Crta::pos },
    };

    const IdParamRow<Cnetworks> statusNodesNetworkRows[] =
    {
        { text ("ssid", 32),                         0, &Cnetworks::ssid },
        { integer ("strength", 0, 100),              0, &Cnetworks::strength },
        { formattedInteger ("flags", 7, "%%%03b"),   0, &Cnetworks::flags },
    };

    const IdParamRow<Ctape> tapeRows[] =
    {
        { option ("state", tapeStateTexts),  0, &Ctape::state },
        { text ("file", 256),                1, &Ctape::file },
        { seconds ("etime", 0),              2, &Ctape::etime },
        { seconds ("rtime", -1000),          2, &Ctape::rtime },
    };

    const IdParamRow<Cdirentry> dirEntryRows[] =
    {
        { option ("type", dirEntryTypeTexts), 0, &Cdirentry::type },
        { text ("name", 128),                 0, &Cdirentry::entryName },
    };
}

//==============================================================================
Crta::Crta() : Cnode ("rta", kindStatus, 0)
{
    addParams (*this, *this, statusNodesRtaRows);
}

// The analyser source is only shown; nothing reacts to it inside the tree.
void Crta::changed() {}

// Every network entry gets id 0, so the id does not tell entries apart; only the name does. Index
// 3 is named "04".
Cnetworks::Cnetworks (int index) : Cnode (index + 1, "%02d", kindStatus, 0)
{
    addParams (*this, *this, statusNodesNetworkRows);
}

Ctape::Ctape() : Cnode ("tape", kindTape, 0)
{
    addParams (*this, *this, tapeRows);
}

// Entry 0 is named "001" with id 0. Because the id equals the entry's position, a default change
// entry for this node carries that position as its index.
Cdirentry::Cdirentry (int index) : Cnode (index + 1, "%03d", kindUsbList, index)
{
    addParams (*this, *this, dirEntryRows);
}

//==============================================================================
Cstate::Cstate() : Cnode ("-stat", kindStatus, 0)
{
    addParams (*this, *this, stateRows);

    auto* soloNode = add<Cnode> ("solosw", kindSoloSwitches, 0);

    for (int i = 0; i < soloSwitchCount; ++i)
    {
        // Switch i gets id i and a two-digit name from i + 1, so switch 0 is "01". Setting index 0
        // (OFF) right away gives each switch a value before the mixer reports one.
        soloSwitches[i] = soloNode->addChild (makeParam (onOff (twoDigitName (i + 1)), i));
        soloSwitches[i]->setIndex (0);
    }

    rta = add<Crta>();

    auto* networksNode = add<Cnode> ("networks", kindGroup, 0);

    for (int i = 0; i < networkCount; ++i)
        networks[i] = networksNode->add<Cnetworks> (i);

    tape = add<Ctape>();

    auto* usbNode = add<Cnode> ("usb", kindUsbList, 0);
    // "path" and "count" become children of "usb", but the row table's member pointers belong to
    // Cstate, so their pointers are stored in this object.
    addParams (*usbNode, *this, usbRows);

    // The entries are appended after "path" and "count", so they follow them in the "usb" ring.
    for (int i = 0; i < dirEntryCount; ++i)
        dirEntries[i] = usbNode->add<Cdirentry> (i);
}
