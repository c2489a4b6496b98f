#pragma once

#include "model/ChangeEntry.h"
#include "model/MessageQueue.h"

#include <vector>

/** Every entry waiting in a queue that nobody runs, oldest first. */
inline std::vector<ChangeEntry> takeEntries (CmessageQueue& queue)
{
    std::vector<ChangeEntry> entries;
    ChangeEntry e;

    while (queue.pop (e))
        entries.push_back (e);

    return entries;
}

/** Installs a real, unstarted queue as the global messageQueue for its lifetime, so a test reads
    back what the code under test posted. Declare it after the tree in a fixture when building
    the tree should post into nothing, as at start. */
struct PostedChanges
{
    PostedChanges()  { messageQueue = &queue; }
    ~PostedChanges() { messageQueue = nullptr; }

    PostedChanges (const PostedChanges&) = delete;
    PostedChanges& operator= (const PostedChanges&) = delete;

    /** The entries posted since the last call, oldest first. */
    std::vector<ChangeEntry> take() { return takeEntries (queue); }

    CmessageQueue queue { nullptr };
};
