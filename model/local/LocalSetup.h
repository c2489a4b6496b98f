#pragma once

#include "model/node/Node.h"

#include <memory>

/** The value of local/setup/network/status. The link sets disconnected and connected. */
enum ConnectionStatus : int32_t
{
    connectionSearching = 0,
    connectionDisconnected = 1,     // a mixer answered but no connection is made, or the link dropped
    connectionConnected = 2,
    connectionError = 3
};

/** The connection page's texts for each ConnectionStatus. */
extern const char* const connectionStatusTexts[4];

/** "network": the connection page's fields and the found mixer's identity.

    Any change of one of its parameters reads the six dotted address texts back into the
    octets of the editable preferences copy, so typing an address on the page updates the copy.
*/
class Csetnetwork : public Cnode
{
public:
    Csetnetwork();

    void changed() override;

    /** Points the address texts at the octets of the "-prefs" copy: its "lan" and "is" nodes,
        each with "addr", "mask" and "gateway" of four octets "0".."3". Missing nodes are skipped. */
    void setPrefsCopy (Cnode& prefsCopy);

    Cparam* connect = nullptr;
    Cparam* sync = nullptr;
    Cparam* xname = nullptr;
    Cparam* xmodel = nullptr;
    Cparam* version = nullptr;
    Cparam* status = nullptr;
    Cparam* hwvers[2] = {};
    Cparam* ipaddr = nullptr;
    Cparam* lanip[3] = {};     // address, mask, gateway of the wired port
    Cparam* isip[3] = {};      // the same for the wireless client

private:
    static void parseAddress (const Cparam& text, Cparam* const (&octets)[4]);

    Cparam* lanOctets[3][4] = {};
    Cparam* isOctets[3][4] = {};
};

/** "setup": the connection fields, the editable "-prefs" copy and the MIDI switches. */
class Csetupnode : public Cnode
{
public:
    /** midiconfig is the mixer tree's /-prefs/midiconfig (null reads as 0); it seeds the seven
        "midicfg" switches, so the mixer tree must exist first. prefsCopy is the "-prefs" node
        that the setup pages edit before applying; this node owns it. */
    Csetupnode (const Cparam* midiconfig, std::unique_ptr<Cnode> prefsCopy);

    Csetnetwork* network = nullptr;
    Cparam* nodedata = nullptr;
    Cnode* prefs = nullptr;
    Cparam* prefschanged = nullptr;
    Cparam* closewindows = nullptr;
    Cparam* midicfg[7] = {};
};
