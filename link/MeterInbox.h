#pragma once

#include "MeterBank.h"
#include "MeterDatagram.h"

#include <cstdint>
#include <mutex>

/** Meter values on their way from the receive thread to the message thread, which owns the
    banks.

    The receive thread puts each meter datagram here, the latest values of a bank replacing what
    still waits of it. While the main window is on the screen, the message thread takes them at
    each of the window's display frames, so a stream of packets costs it no message of its own.
    Otherwise a packet that finds no message asked for asks for one, which takes everything
    waiting when it is handled. */
class MeterInbox
{
public:
    /** The banks whose values came, with those values at the banks' places. */
    struct Taken
    {
        uint32_t banks = 0;     // bit n: bank n
        MeterValue values[1000];
    };

    /** Receive thread: keeps what the packet brings; true when a message must be posted for
        the message thread to take it. */
    bool put (const MeterDatagram& meters);

    /** Message thread: moves everything waiting into taken; false when no packet with one blob
        (accepted or not) came since the last take. */
    bool take (Taken& taken);

    /** Whether display frames take the values from now on (no packet asks for a message);
        true when frames stop taking them while values wait and no message is asked for, so
        that one must be posted. */
    bool setTakenAtFrames (bool taken);

    /** Forgets the packets waiting (the link they came from went down). Any thread. */
    void discard();

private:
    std::mutex lock;
    bool takenAtFrames = false;
    bool messageAsked = false;
    bool packetArrived = false;     // a packet came since the last take
    uint32_t banks = 0;
    MeterValue values[1000] = {};
};
