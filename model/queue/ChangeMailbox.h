#pragma once

#include "ChangeEntry.h"

#include <deque>
#include <mutex>

/** Change entries on their way from the queue thread to the message thread.

    The queue thread adds every entry it delivers; only the entry that finds the mailbox empty
    asks for a message to be posted, and that message takes the entries one by one until none
    is left. A burst of changes (a settings load, a transfer) so costs one message, not one per
    entry, and no entry waits longer than it would have: the message is posted with the first. */
class ChangeMailbox
{
public:
    /** Adds entry; true when the mailbox was empty, so a message must go to fetch it. */
    bool add (const ChangeEntry& entry)
    {
        const std::lock_guard<std::mutex> guard (lock);
        waiting.push_back (entry);
        return waiting.size() == 1;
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
};
