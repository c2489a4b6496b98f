#pragma once

#include "MeterBank.h"

#include <cstdint>

/** A "meters/N" datagram from the mixer, read and checked. */
struct MeterDatagram
{
    bool hasOneBlob = false;    // exactly one blob argument: it counts as a received meter packet
    bool accepted = false;      // the count fits the blob and is the bank's size
    int bank = -1;
    int count = 0;
    MeterValue values[100] = {};
};

/** Reads a meter datagram: the bank from the address ("meters/" and one or two digits), then
    one blob holding a 32-bit little-endian count and that many 16-bit little-endian levels.
    Anything malformed, of another shape or with a blob too short for its count reads as
    neither a packet nor accepted values. */
MeterDatagram readMeterDatagram (const char* datagram, int32_t length);
