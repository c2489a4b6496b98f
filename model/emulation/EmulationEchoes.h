#pragma once

#include <cstdint>

class Cnode;
class Cparam;

/*  What the emulation itself set on a linked partner, kept until the change comes back.

    Every value the emulation sets is posted and comes back through the queue as an entry of
    its own. Mirroring that entry again would write the partner's value back onto the parameter
    the change started from, which may have moved on meanwhile: a dragged linked fader would
    jump back to a stale position. So the emulation sets each partner, and the partner's own
    linked relatives, in one go, remembers the (parameter, index) it gave each of them, and does
    not mirror an entry whose parameter still holds that index. A parameter that holds another
    index was changed by someone else since, and is mirrored as usual.

    A remembered value is only good while its entry can still be on its way. Every entry the
    emulation posts is in the queue when the emulation returns, so once the queue has nothing
    waiting behind the entry being handled, every value but that entry's own is forgotten.
    Queue thread only.
*/
namespace emulationEchoes
{
    /** Sets target through setIndex and remembers the value when that posts a change. */
    void setMirrored (Cparam& target, int32_t index);

    /** target copies source with the stereo-link copy (not-linked parameters and unlinked
        sections skipped), remembering each value that changed. */
    void copyMirrored (Cnode& target, const Cnode& source);

    /** True when param still holds the index the emulation gave it: its entry is the echo of
        the emulation's own change. A parameter that holds another index is forgotten. */
    bool isEcho (const Cparam& param);

    /** Forgets every remembered value except keep's (which may be null). */
    void forgetAllBut (const Cparam* keep);
}
