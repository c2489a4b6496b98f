#pragma once

#include "ChangeEntry.h"

#include <deque>
#include <mutex>
#include <utility>

/** Change entries on their way from the queue thread to the message thread.

    The queue thread adds every entry it delivers; an entry asks for a message to be posted only
    when none is waiting to be handled, and that message takes the entries one by one until none
    is left. A burst of changes (a settings load, a transfer) so costs one message, not one per
    entry, and no entry waits longer than it would have: the message is posted with the first.
    Once a message is being handled, the next entry posts another, so a message loop run from a
    handler (a modal box) still gets the changes that follow, in their order. */
class ChangeMailbox
{
public:
    /** Adds entry; true when no message waits to fetch it, so one must be posted. */
    bool add (const ChangeEntry& entry)
    {
        const std::lock_guard<std::mutex> guard (lock);
        waiting.push_back (entry);
        return ! std::exchange (fetchPosted, true);
    }

    /** Called as a message starts fetching: entries added from now on post a message of their
        own. */
    void startFetching()
    {
        const std::lock_guard<std::mutex> guard (lock);
        fetchPosted = false;
    }

    /** Takes the oldest entry; false when none waits. */
    bool take (ChangeEntry& out)
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (waiting.empty())
            return false;

        out = waiting.front();
        waiting.pop_front();
        return true;
    }

private:
    std::mutex lock;
    std::deque<ChangeEntry> waiting;
    bool fetchPosted = false;
};
