#pragma once

#include "model/mixer/ChannelIndex.h"
#include "model/mixer/GlobalNodes.h"
#include "model/mixer/IoNodes.h"
#include "model/strips/Strip.h"

#include <memory>

/** The strips and global nodes under a root laid out like the mixer tree ("config", "ch",
    "rtn", "bus", "fxsend", "lr", "dca", "routing", "headamp"), built in the mixer tree's order
    (config after the strips, the main strip after config), so paths read /ch/01/mix/fader. */
struct MixerTestRoot
{
    MixerTestRoot()
    {
        using namespace ChannelIndex;

        auto makeGroup = [] (const char* name) { return std::make_unique<Cnode> (name, kindGroup, 0); };
        auto ch = makeGroup ("ch");
        auto rtn = makeGroup ("rtn");
        auto bus = makeGroup ("bus");
        auto fxsend = makeGroup ("fxsend");

        for (int32_t i = 0; i < mainStrip; ++i)
        {
            auto* group = i < firstReturn ? ch.get() : i < firstBus ? rtn.get() : i < firstFxSend ? bus.get() : fxsend.get();
            channels[i] = group->add<Cchannel> (stripNameOf (i), i, stripKindOf (i));
        }

        auto dca = makeGroup ("dca");

        for (int32_t d = 0; d < dcaCount; ++d)
            dcas[d] = dca->add<Cdca> (d);

        config = root.add<Cconfig> (channels);
        root.addChild (std::move (ch));
        root.addChild (std::move (rtn));
        root.addChild (std::move (bus));
        root.addChild (std::move (fxsend));
        channels[mainStrip] = root.add<Cchannel> (stripNameOf (mainStrip), mainStrip, kindMainStrip);
        root.addChild (std::move (dca));

        auto* routing = root.add<Cnode> ("routing", kindGroup, 0);
        const struct { const char* name; int32_t count; } outputGroups[] = { { "main", 2 }, { "aux", 6 }, { "vesta", 16 }, { "usb", 18 } };
        int32_t output = 0;

        for (auto& g : outputGroups)
        {
            auto* group = routing->add<Cnode> (g.name, kindGroup, 0);

            for (int32_t n = 1; n <= g.count; ++n, ++output)
                outputs[output] = group->add<Coutputs> (output, n);
        }

        auto* headamp = root.add<Cnode> ("headamp", kindGroup, 0);

        for (int32_t n = 1; n <= 24; ++n)
            headamps[n - 1] = headamp->add<Cheadamp> (n);

        root.buildPaths();
    }

    /** The node at a path such as "/ch/01/mix" (the leading slash is optional), or null. */
    Cnode* node (const char* path)
    {
        return root.find (path[0] == '/' ? path + 1 : path);
    }

    Cparam* param (const char* path)
    {
        auto* n = node (path);
        return n != nullptr ? n->asParam() : nullptr;
    }


    Cnode root { "/", kindRoot, 0 };
    Cchannel* channels[ChannelIndex::stripCount] = {};
    Cdca* dcas[ChannelIndex::dcaCount] = {};
    Cconfig* config = nullptr;
    Coutputs* outputs[Coutputs::outputCount] = {};
    Cheadamp* headamps[24] = {};
};
