#pragma once

#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/services/ScopedGlobal.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

/*  Whole mixer states for the link tests and benchmarks: a complete mixer tree whose parameters
    all hold values derived from their path and a salt, so that two states with different salts
    differ almost everywhere, and a state can seed a fake mixer or be compared with the editor's.
*/
namespace mixerstates
{
    inline uint32_t hashOf (const char* text, uint32_t salt)
    {
        uint32_t h = 2166136261u ^ salt;

        for (; *text != 0; ++text)
            h = (h ^ (uint8_t) *text) * 16777619u;

        return h;
    }

    /** Gives every parameter below node a value of its own; the editor's "-localprefs" never
        exist on a mixer and stay as they are. Walks depth-first, so an effect unit's type is
        set (and its slots re-typed) before the slots get their values. */
    inline void fillDistinctValues (Cnode& node, uint32_t salt)
    {
        if (std::strcmp (node.name, "-localprefs") == 0)
            return;

        if (auto* p = node.asParam())
        {
            const auto h = hashOf (p->path, salt);

            if (p->kind == kindText)
                p->setStringFromMixer (("T" + std::to_string (h % 100000)).c_str());
            else
                p->setIndexFromMixer (p->minIndex + (int32_t) (h % (uint32_t) (p->maxIndex - p->minIndex + 1)));

            return;
        }

        for (auto* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
            fillDistinctValues (*child, salt);
    }

    /** A mixer tree with paths and distinct values. Nobody listens to this tree: its changes
        are kept out of the global queue, where they could be sent to a mixer. */
    inline std::unique_ptr<Croot> makeMixerState (uint32_t salt)
    {
        const ScopedGlobal<CmessageQueue> noQueue { messageQueue, nullptr };

        auto state = std::make_unique<Croot>();
        state->buildPaths();
        fillDistinctValues (*state, salt);
        return state;
    }
}
