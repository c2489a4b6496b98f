/*
 * Builds the mixer tree in its fixed child order, maps model texts to classes, and publishes the
 * mixer and local trees. startBuildingTrees may run buildTrees on its own thread. createTrees then
 * takes that result, or builds on the calling thread if no build was started. It keeps both trees
 * in function statics, sets mixerTree and localTree, and wires the link configuration switches.
 */
#include "MixerTree.h"

#include <cassert>
#include <cstring>
#include <future>

Croot* mixerTree = nullptr;
std::atomic<int> currentModelClass { 1 };

// Two names map to class 1 and two to class 3; the lookup needs an exact text match.
const ModelName ModelNameTable[6] = {
    { "Kestrel", 0 },
    { "Kite", 1 },
    { "Lark", 2 },
    { "Wren", 3 },
    { "Hawk", 1 },
    { "Finch", 3 },
};

// For example, "Hawk" gives 1, "K" or nullptr gives 0, and an unknown text of two or more
// characters gives classInUse.
int modelClassFromText (const char* modelText, int classInUse)
{
    if (modelText == nullptr || std::strlen (modelText) < 2)
        return 0;

    for (const auto& entry : ModelNameTable)
        if (std::strcmp (entry.text, modelText) == 0)
            return entry.modelClass;

    return classInUse;
}

//==============================================================================
Croot::Croot() : Cnode ("/", kindRoot, 0)
{
    using namespace ChannelIndex;

    // "/config" needs every strip, yet it is the first child: the strips are built in their
    // grouping nodes first and the groups appended after it.
    auto group = [] (const char* groupName) { return std::make_unique<Cnode> (groupName, kindGroup, 0); };
    auto ch = group ("ch");
    auto rtn = group ("rtn");
    auto bus = group ("bus");
    auto fxsend = group ("fxsend");

    for (int32_t i = 0; i < ChannelIndex::mainStrip; ++i)
    {
        // i = 18 lies in 16-20 and goes to "rtn"; i = 27 lies past 26 and goes to "fxsend".
        auto* owner = i < firstReturn ? ch.get() : i < firstBus ? rtn.get() : i < firstFxSend ? bus.get() : fxsend.get();
        channels[i] = owner->add<Cchannel> (stripNameOf (i), i, stripKindOf (i));
    }

    auto dca = group ("dca");

    for (int32_t d = 0; d < dcaCount; ++d)
        dcas[d] = dca->add<Cdca> (d);

    // Slots 0-30 are filled here and the main strip is still null, a slot Cconfig does not read.
    config = add<Cconfig> (channels);
    addChild (std::move (ch));
    addChild (std::move (rtn));
    addChild (std::move (bus));
    addChild (std::move (fxsend));
    // Built after config, so "/lr" follows "fxsend" and comes before "dca", although the DCAs were
    // built earlier.
    channels[ChannelIndex::mainStrip] = add<Cchannel> (stripNameOf (ChannelIndex::mainStrip), ChannelIndex::mainStrip, kindMainStrip);
    mainStrip = channels[ChannelIndex::mainStrip];
    addChild (std::move (dca));

    auto* fx = add<Cnode> ("fx", kindGroup, 0);

    for (int32_t unit = 0; unit < 4; ++unit)
    {
        fxUnits[unit] = fx->add<Cfxunit> (unit, effectTypeCount(), effectTypeOptionTexts());
        // Unit 0 returns through strip 17 ("/rtn/1"); the aux return at 16 is skipped.
        fxUnits[unit]->returnMix = channels[firstReturn + 1 + unit]->mix;
    }

    auto* routing = add<Cnode> ("routing", kindGroup, 0);
    const struct { const char* name; int32_t count; } outputGroups[] = {
        { "main", 2 }, { "aux", 6 }, { "vesta", 16 }, { "usb", 18 }
    };
    // The root's output index keeps counting across groups while n restarts at 1 in each group:
    // the first USB output is index 24, named "01".
    int32_t output = 0;

    for (const auto& g : outputGroups)
    {
        auto outputGroup = group (g.name);

        for (int32_t n = 1; n <= g.count; ++n, ++output)
            outputs[output] = outputGroup->add<Coutputs> (output, n);

        routing->addChild (std::move (outputGroup));
    }

    // 2 + 6 + 16 + 18 = 42.
    assert (output == Coutputs::outputCount);

    auto* headamp = add<Cnode> ("headamp", kindGroup, 0);

    for (int32_t n = 1; n <= 24; ++n)
        headamps[n - 1] = headamp->add<Cheadamp> (n);

    prefs = add<Cprefs>();
    stat = add<Cstate>();
    snap = add<Csnapshot>();
    action = add<Caction>();
    localPrefs = add<Clocalprefs>();
}

namespace
{
    struct Trees
    {
        std::unique_ptr<Croot> mixer;
        std::unique_ptr<Clocal> local;
    };

    /** Builds both trees with their paths. It reads and writes nothing outside them, so it may
        run on any thread. */
    Trees buildTrees()
    {
        Trees trees;
        trees.mixer = std::make_unique<Croot>();
        // Paths are built once, after every node is in place.
        trees.mixer->buildPaths();
        trees.local = createLocalTree (trees.mixer->prefs->midiconfig, std::make_unique<Cprefs>());
        return trees;
    }

    std::future<Trees>& treesBeingBuilt()
    {
        // Shared by both entry points; it is invalid until a build starts and again once get() has
        // taken its result.
        static std::future<Trees> building;
        return building;
    }
}

void startBuildingTrees()
{
    auto& building = treesBeingBuilt();

    // A pending build is never replaced; std::launch::async forces a new thread.
    if (! building.valid())
        building = std::async (std::launch::async, buildTrees);
}

void createTrees()
{
    // Both trees live for the whole run, like the process-wide pointers that reach them.
    static std::unique_ptr<Croot> mixer;
    static std::unique_ptr<Clocal> local;

    auto& building = treesBeingBuilt();
    // get() waits for the background build and rethrows anything buildTrees threw.
    auto trees = building.valid() ? building.get() : buildTrees();

    mixer = std::move (trees.mixer);
    // Set before wiring, which reads the config through mixerTree.
    mixerTree = mixer.get();
    wireLinkConfigSwitches (*mixerTree->config);

    local = std::move (trees.local);
    localTree = local.get();
}
