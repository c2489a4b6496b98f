#pragma once

#include "model/node/Node.h"

/** "-action": one-shot commands to the mixer. Pages write a parameter and the queue sends it like
    any other change; every change posts group 31, index 0. */
class Caction : public Cnode
{
public:
    /** Builds "initall", "savestate", "clearsolo", "updnet", "wlanscan", "setclock", "editname"
        and "pastepreset"; appended to the mixer root by the root's constructor. */
    Caction();

    Cparam* initall;
    Cparam* savestate;
    Cparam* clearsolo;
    Cparam* updnet;
    Cparam* wlanscan;
    Cparam* setclock;     // the local date and time as 14 digits, year to second
    Cparam* editname;
    Cparam* pastepreset;
};
