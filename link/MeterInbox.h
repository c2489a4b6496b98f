#pragma once

#include "MeterBank.h"
#include "MeterDatagram.h"

#include <atomic>
#include <cstdint>
#include <mutex>

/** Meter values on their way from the receive thread to the message thread, which owns the
    banks.

    The receive thread puts each meter datagram here, the latest values of a bank replacing what
    still waits of it. While the main window is on the screen, the message thread takes them at
    each of the window's display frames, so a stream of packets costs it no message of its own.
    Otherwise a packet that finds no message asked for asks for one, which takes everything
    waiting when it is handled.

    The inbox follows the link's connected flag: a packet is kept only while the link is up,
    judged under the lock that discard takes. The link lowers the flag before it discards, so a
    packet the receive thread read while still connected never lands after the discard. */
class MeterInbox
{
public:
    /** linkUp is the flag the inbox follows; it must outlive the inbox. */
    explicit MeterInbox (const std::atomic<bool>& linkUp) noexcept : linkIsUp (linkUp) {}

    /** The banks whose values came, with those values at the banks' places. */
    struct Taken
    {
        uint32_t banks = 0;     // bit n: bank n
        MeterValue values[1000];
    };

    /** Receive thread: keeps what the packet brings (nothing while the link is down); true when
        a message must be posted for the message thread to take it. */
    bool put (const MeterDatagram& meters);

    /** Message thread: moves everything waiting into taken; false when no packet with one blob
        (accepted or not) came since the last take. */
    bool take (Taken& taken);

    /** Whether display frames take the values from now on (no packet asks for a message);
        true when frames stop taking them while values wait and no message is asked for, so
        that one must be posted. */
    bool setTakenAtFrames (bool taken);

    /** Whether a packet with one blob (accepted or not) came since the last call: the lost-link
        watch asks on its own thread, so a busy message thread never makes a live link look lost.
        Any thread. */
    bool takeArrival();

    /** Forgets the packets waiting and their arrival (the link they came from went down). Any
        thread. */
    void discard();

    /** Tests only: called as a discard ends, on the thread that discards, so that a test can
        keep the link at that moment while the receive thread reads packets. */
    static std::atomic<void (*)()> whenDiscarded;

private:
    const std::atomic<bool>& linkIsUp;
    std::mutex lock;
    bool takenAtFrames = false;
    bool messageAsked = false;
    bool packetArrived = false;     // a packet came since the last take
    bool arrivalToNote = false;     // a packet came since the lost-link watch last asked
    uint32_t banks = 0;
    MeterValue values[1000] = {};
};
