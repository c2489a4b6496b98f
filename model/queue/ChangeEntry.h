#pragma once

#include <cstdint>

/** Letters of the queue's entries. The low byte of a node's custom notify code is one of them. */
enum ChangeKind : uint8_t
{
    changeLocal = 'N',     // a change made in the editor
    changeFromMixer = 'I', // a value received from the mixer
    changeDatagram = 'O',  // a received OSC datagram to apply on the queue thread
    changeTextJob = 'X',   // a TreeText job, applied one line per idle turn
    changeMeter = 'M',     // a meter bank was filled or cleared
    changeTick = 'T',      // the 50 ms tick of the subscription thread
    changeFence = 'F'      // internal to the queue: marks a point that waiters wait for
};

/** One record of the change queue and of the GUI event path.

    Kind, group and index share one 32-bit head, the same layout as a node's custom notify
    code; with a full 64-bit pointer beside it the entry is 16 bytes.
*/
struct ChangeEntry
{
    uint8_t kind = 0;    // a ChangeKind letter
    uint8_t group = 0;   // NodeKind of the notifying node, or a custom group
    uint16_t index = 0;  // ChannelIndex, bank, datagram length, ...
    void* data = nullptr;

    /** Builds an entry from the 32-bit head (letter, group, index) used by custom notify codes. */
    static ChangeEntry fromHead (uint32_t head, void* pointer) noexcept
    {
        ChangeEntry e;
        e.kind = (uint8_t) (head & 0xff);
        e.group = (uint8_t) ((head >> 8) & 0xff);
        e.index = (uint16_t) (head >> 16);
        e.data = pointer;
        return e;
    }

    bool operator== (const ChangeEntry& other) const noexcept
    {
        return kind == other.kind && group == other.group && index == other.index && data == other.data;
    }

    bool operator!= (const ChangeEntry& other) const noexcept { return ! operator== (other); }
};

/** Posts a change notification to the message queue with de-duplication, or drops it when
    no queue exists yet. Defined with the queue. */
void postChangeEntry (const ChangeEntry& entry);
