#pragma once

#include "model/node/Node.h"

/*  "-localprefs": the editor's own preferences. They live in the mixer tree so that controls bind
    to them like to mixer parameters, but they are saved only in the settings file and never
    exist on the mixer. Changes post group 37 with the id of the parameter's node: 0, a user
    layer's number, or a window's key index.
*/

/** The 16 entries under /-localprefs/windows, in ring order. */
enum class WindowKey : int
{
    main, setup, rout, snap, rec, rta, buses, dcas, usr1, usr2, fx1, fx2, fx3, fx4, meter, dcaspill
};

constexpr int windowKeyCount = 16;

/** "main", "setup", ... "dcaspill". */
const char* windowKeyName (WindowKey key);

/** One user layer: "user1", "user2" or "dcaspill" under "-localprefs". */
class Cuserchannels : public Cnode
{
public:
    static constexpr int slotCount = 40;

    /** layer 0 "user1", 1 "user2", anything else "dcaspill"; the layer is the node's id. Builds
        "count", "showmix" (set ON here) and 40 "channel" slots. */
    explicit Cuserchannels (int layer);

    Cparam* count;                  // the first count slots are shown
    Cparam* showmix;
    Cparam* channels[slotCount];    // a strip number 0-35, or 36 for an empty slot
};

/** The saved entry of one window: one of the 16 under /-localprefs/windows. */
class Cwindowstate : public Cnode
{
public:
    /** keyIndex is the node's id; name is kept, not copied. "state" is set to an empty text here,
        so it starts valid. */
    Cwindowstate (int keyIndex, const char* windowName);

    Cparam* actpage;   // ON while the window is open
    Cparam* state;     // the window's bounds as text
};

/** "-localprefs", appended to the mixer root (last) by the root's constructor.

    Several parameters share a name ("winontop" 10 times, "autosel" and "confirm" 3 times each,
    "updrate" twice); a path finds only the first, so code reaches them through the members and
    the settings file by position. */
class Clocalprefs : public Cnode
{
public:
    /** Builds all 40 children; leaves "sendslink" and "busnames" ON and "guiscale" at 1.0, each
        set through the ordinary set operation. Builds no paths; posts nothing. */
    Clocalprefs();

    Cparam* xmodel;
    Cparam* guiscale;
    Cparam* autosel[3];   // follow last solo, select on fader move, exclusive solo
    Cparam* confirm[3];   // general, overwrite/delete, snapshot/preset load
    Cparam* ipaddr;
    Cparam* sendslink;
    Cparam* fdrfine;
    Cparam* updrate[2];   // meters, analyser
    Cparam* winrestore;
    Cparam* rtacompact;
    Cparam* snapcompact;
    Cparam* reccompact;
    Cparam* winontop[10]; // effect windows, snapshots, recorder, RTA, buses, DCAs, user 1, user 2, DCA spill, meters
    Cparam* busnames;
    Cparam* invertmutes;
    Cparam* mousewheeloff;
    Cparam* activedca;
    Cparam* newdcacolor;
    Cparam* ipname;
    Cparam* syncdir;
    Cparam* autosync;
    Cparam* autoconnect;
    Cuserchannels* userChannels[3];
    Cwindowstate* windows[windowKeyCount];
};
