#pragma once

#include <cstdint>

/** The largest datagram the program builds, sends or accepts, in bytes: OSC messages are built
    into buffers of this size, and the receive thread drops anything longer. */
constexpr int32_t maxDatagramSize = 1500;
