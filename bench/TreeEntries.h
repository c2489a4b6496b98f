#pragma once

#include "model/node/Node.h"
#include "tests/support/PostedChanges.h"

#include <vector>

/** Notifies every parameter below node once and collects what is posted, a slice at a time so
    the queue's ring never fills: the entries a full synchronisation would hand the views. */
inline void collectEntries (Cnode& node, PostedChanges& posted, std::vector<ChangeEntry>& entries, int& pending)
{
    for (auto* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
    {
        if (auto* p = child->asParam())
        {
            p->notifyChanged();

            if (++pending >= 1000)
            {
                for (const auto& e : posted.take())
                    entries.push_back (e);

                pending = 0;
            }
        }
        else
        {
            collectEntries (*child, posted, entries, pending);
        }
    }
}
