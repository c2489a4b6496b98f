#pragma once

#include "UserLayerSlots.h"

class Cuserchannels;

/** The slots and count of a user layer's parameters, as plain values. */
UserLayerSlots readUserLayer (const Cuserchannels& node);

/** Writes the slots, then the count, each through the ordinary set, so only what differs is
    posted (and sent nowhere: the layers are the editor's own preferences). */
void writeUserLayer (Cuserchannels& node, const UserLayerSlots& slots);
