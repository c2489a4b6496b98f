#pragma once

#include "model/queue/ChangeEntry.h"
#include "model/queue/MessageQueue.h"
#include "model/services/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

/** Shows an entry in a failed expectation as its letter, group, index and pointer. */
inline void PrintTo (const ChangeEntry& e, std::ostream* os)
{
    *os << "{'" << (char) e.kind << "', group " << (int) e.group << ", index " << e.index << ", " << e.data << "}";
}

/** An entry of a kind letter, group, index and pointer. */
inline ChangeEntry makeEntry (int kind, int group, int index, const void* data = nullptr)
{
    ChangeEntry e;
    e.kind = (uint8_t) kind;
    e.group = (uint8_t) group;
    e.index = (uint16_t) index;
    e.data = const_cast<void*> (data);
    return e;
}

/** What a queue holds after one change notification: the single entry it posted. */
inline std::vector<ChangeEntry> oneEntry (int kind, int group, int index, const void* data)
{
    return { makeEntry (kind, group, index, data) };
}

/** Every entry waiting in a queue that nobody runs, oldest first. */
inline std::vector<ChangeEntry> takeEntries (CmessageQueue& queue)
{
    std::vector<ChangeEntry> entries;
    ChangeEntry e;

    while (queue.pop (e))
        entries.push_back (e);

    return entries;
}

/** Runs the queue and hands what it delivered into `delivered` on, round after round, until nothing
    more comes (a handed-on entry may post more); fails the test when it never settles. */
inline void settleDelivered (CmessageQueue& queue, std::vector<ChangeEntry>& delivered,
                             const std::function<void (const ChangeEntry&)>& handOn)
{
    for (int round = 0; round < 100; ++round)
    {
        queue.drain();

        if (delivered.empty())
            return;

        auto entries = std::move (delivered);
        delivered.clear();

        for (const auto& e : entries)
            handOn (e);
    }

    ADD_FAILURE() << "the entries never settle";
}

/** Installs a real, unstarted queue as the global messageQueue for its lifetime, so a test reads
    back what the code under test posted. Declare it after the tree in a fixture when building
    the tree should post into nothing, as at start. */
struct PostedChanges
{
    /** The entries posted since the last call, oldest first. */
    std::vector<ChangeEntry> take() { return takeEntries (queue); }

    CmessageQueue queue { nullptr };
    ScopedGlobal<CmessageQueue> installed { messageQueue, &queue };
};
