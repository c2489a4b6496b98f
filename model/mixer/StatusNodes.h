#pragma once

#include "model/node/Node.h"

/*  "/-stat": what the mixer reports about itself (solo, network mode, recorder, USB listing,
    scanned networks, analyser source). A few values are also written by the editor to drive the
    mixer: the recorder's "state" and the analyser's "source" and "pos". Changes post group 34 (the node itself, "rta" and the network entries), 26 (tape),
    28 (solo switches) or 35 (the USB listing, with the entry's number as index).
*/

/** The recorder's transport state, the value of /-stat/tape/state. */
enum class TapeState : int32_t
{
    stop = 0,     // "STOP"
    playPause,    // "PPAUSE"
    play,         // "PLAY"
    recordPause,  // "RPAUSE"
    record,       // "REC"
    fastForward,  // "FF"
    rewind        // "REW"
};

/** The analyser source of the mixer: "rta" under "/-stat". */
class Crta : public Cnode
{
public:
    /** Builds "source" (33 sources) and "pos" ("PRE", "POST"). */
    Crta();

    void changed() override;

    Cparam* source;
    Cparam* pos;
};

/** One wireless network found by the mixer's scan: "01".."10" under /-stat/networks. */
class Cnetworks : public Cnode
{
public:
    /** index 0-9; the node is named "%02d" from index + 1. */
    explicit Cnetworks (int index);

    Cparam* ssid;
    Cparam* strength;
    Cparam* flags;
};

/** The USB recorder: "tape" under "/-stat". */
class Ctape : public Cnode
{
public:
    /** Builds "state" (TapeState), "file", "etime" and "rtime"; "rtime" reads -1000 until the
        mixer sends a value. */
    Ctape();

    Cparam* state;
    Cparam* file;
    Cparam* etime;
    Cparam* rtime;   // remaining seconds, or when negative minus one minus a recording's dropouts
};

/** One entry of the USB folder listing: "001".."200" under /-stat/usb. */
class Cdirentry : public Cnode
{
public:
    /** index 0-199, which is also the node's id; the node is named "%03d" from index + 1. */
    explicit Cdirentry (int index);

    Cparam* type;
    Cparam* entryName;   // "name"; Cnode::name is the node's own name
};

/** "-stat", appended to the mixer root by the root's constructor. */
class Cstate : public Cnode
{
public:
    static constexpr int soloSwitchCount = 54;
    static constexpr int networkCount = 10;
    static constexpr int dirEntryCount = 200;

    /** Builds the whole "-stat" subtree: "solo", "keysolo", "autosave", "netmode", "usbmounted",
        "solosw" with its 54 switches (each set OFF here, so they all start valid), "rta",
        "networks" with 10 entries, "tape" and "usb" with "path", "count" and 200 entries.
        Builds no paths; posts nothing while the message queue does not exist. */
    Cstate();

    Cparam* solo;
    Cparam* keysolo;
    Cparam* autosave;
    Cparam* netmode;
    Cparam* usbmounted;
    Cparam* soloSwitches[soloSwitchCount];   // "01".."54", switch i has id i
    Crta* rta;
    Cnetworks* networks[networkCount];
    Ctape* tape;
    Cparam* usbPath;
    Cparam* usbCount;
    Cdirentry* dirEntries[dirEntryCount];
};
