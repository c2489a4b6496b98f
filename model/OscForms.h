#pragma once

#include "Node.h"

#include <cstdint>

/** Finds the node named by a received message's address below root and stores the message's
    arguments there; false when nothing matched or the datagram is malformed. */
bool applyOscPacket (Cnode& root, const char* datagram, int32_t length);
