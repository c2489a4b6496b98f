/*
 * Records, per parameter, the index the emulation gave it through a posted change, so the entry
 * that comes back can be told apart from a later change by someone else. setMirrored and
 * copyMirrored record values, isEcho checks and forgets them, and emulateChange calls forgetAllBut
 * as the queue drains.
 */
#include "EmulationEchoes.h"

#include "model/node/Node.h"
#include "model/queue/MessageQueue.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{
    std::unordered_map<const Cparam*, int32_t> givenValues;

    // True when setIndex would post: the parameter is still invalid, or the clamped index differs
    // from the one it holds.
    bool postsOnSet (const Cparam& target, int32_t index)
    {
        return ! target.isValid() || target.getIndex() != std::clamp (index, target.minIndex, target.maxIndex);
    }

    /** The parameters of target that differ from their counterpart in source, in step. */
    void collectDiffering (Cnode& target, const Cnode& source,
                           std::vector<std::pair<Cparam*, const Cparam*>>& out)
    {
        // Walks both trees in step by sibling order and stops at the shorter list; only parameters
        // with notLinked at 0 are compared.
        if (target.isParam())
        {
            auto* to = target.asParam();
            const auto* from = source.asParam();

            if (from != nullptr && to->notLinked == 0 && postsOnSet (*to, from->getIndex()))
                out.emplace_back (to, from);

            return;
        }

        auto* a = target.getFirstChild();
        auto* b = source.getFirstChild();

        for (; a != nullptr && b != nullptr; a = a->getNextSibling(), b = b->getNextSibling())
            collectDiffering (*a, *b, out);
    }
}

namespace emulationEchoes
{
    void setMirrored (Cparam& target, int32_t index)
    {
        // Decided before setting, since afterwards the held index would already match.
        const bool posts = postsOnSet (target, index);
        target.setIndex (index);

        // Without a queue nothing is posted, so nothing will come back.
        if (posts && messageQueue != nullptr)
            givenValues[&target] = target.getIndex();
    }

    void copyMirrored (Cnode& target, const Cnode& source)
    {
        std::vector<std::pair<Cparam*, const Cparam*>> differing;
        // Collected before copying, because afterwards the copied parameters match and could not
        // be told from those that already did.
        collectDiffering (target, source, differing);

        // The copy itself decides which sections the link configuration lets through.
        target.copyLinkedValuesFrom (source);

        if (messageQueue == nullptr)
            return;

        // A pair that still differs lay in a section the copy skipped, so it posted nothing and is
        // not remembered.
        for (auto& [to, from] : differing)
            if (to->isValid() && to->getIndex() == from->getIndex())
                givenValues[to] = to->getIndex();
    }

    bool isEcho (const Cparam& param)
    {
        const auto found = givenValues.find (&param);

        if (found == givenValues.end())
            return false;

        if (found->second == param.getIndex())
            return true;

        // A parameter holding another index was changed by someone else; its record is dropped so
        // it is mirrored as usual.
        givenValues.erase (found);
        return false;
    }

    void forgetAllBut (const Cparam* keep)
    {
        if (givenValues.empty())
            return;

        const auto found = keep != nullptr ? givenValues.find (keep) : givenValues.end();

        if (found == givenValues.end())
        {
            givenValues.clear();
            return;
        }

        const auto kept = *found;
        givenValues.clear();
        givenValues.insert (kept);
    }
}
