/*
 * Builds the root local node with its children in ring order; createLocalTree then calls
 * buildPaths once the whole tree is in place.
 */
#include "LocalTree.h"

#include "LocalRows.h"

#include <cassert>

Clocal* localTree = nullptr;

namespace
{
    // busmaster has id 1 and starts at 10; chntab ranges -1 to 9 and starts at -1.
    const LocalParamRow rowsBeforeRta[] = {
        integerRow ("sendsolo", 0, 1),
        integerRow ("busmaster", 0, 14).withId (1).startAt (10),
        integerRow ("chntab", -1, 9).startAt (-1)
    };

    const LocalParamRow rowsAfterRta[] = {
        integerRow ("actrecpage", 0, 1),
        integerRow ("autoconnsync", 0, 3),
        integerRow ("mixersnapshot", 0, 64)
    };
}

Clocal::Clocal (const Cparam* midiconfig, std::unique_ptr<Cnode> prefsCopy)
    : Cnode ("local", kindLocal, 0)
{
    setup = add<Csetupnode> (midiconfig, std::move (prefsCopy));
    chan = add<Cchannode>();
    routing = add<Croutnode>();
    scenes = add<Cscenenode>();
    groups = add<Cgroupnode>();

    // Slots 0 to 3 become the effect nodes' ids.
    for (int32_t slot = 0; slot < 4; ++slot)
        effects[slot] = add<Cfxnode> (slot);

    {
        // Scoped so that built and cursor can be reused for the rows after rta, which must be
        // added after the rta node.
        const auto built = addParamRows (*this, rowsBeforeRta);
        ParamCursor cursor (built);
        sendsolo = cursor.take();
        busmaster = cursor.take();
        chntab = cursor.take();
    }

    rta = add<Crtasetup>();

    const auto built = addParamRows (*this, rowsAfterRta);
    ParamCursor cursor (built);
    actrecpage = cursor.take();
    autoconnsync = cursor.take();
    mixersnapshot = cursor.take();
    assert (cursor.atEnd());
}

std::unique_ptr<Clocal> createLocalTree (const Cparam* midiconfig, std::unique_ptr<Cnode> prefsCopy)
{
    auto tree = std::make_unique<Clocal> (midiconfig, std::move (prefsCopy));
    tree->buildPaths();
    return tree;
}
