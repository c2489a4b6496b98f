#pragma once

#include "model/node/Node.h"

#include <cstdint>

/** True when a datagram is one complete OSC message: length a positive multiple of four, the
    address and type tags terminated, and every argument inside the datagram. The OSC reader's
    own checks miss some blob sizes and then read far outside the datagram, so anything from
    the network passes through here before the reader sees it. */
bool isWellFormedOscMessage (const char* datagram, int32_t length);

/** Finds the node named by a received message's address below root and stores the message's
    arguments there; false when nothing matched or the datagram is malformed. */
bool applyOscPacket (Cnode& root, const char* datagram, int32_t length);
