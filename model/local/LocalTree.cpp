/*
 * Builds the local root from its child nodes and its own parameters in ring order. createLocalTree
 * returns the finished tree with its paths built.
 */
#include "LocalTree.h"

#include "model/node/ParamTable.h"

using namespace ParamRows;

Clocal* localTree = nullptr;

namespace
{
    const IdParamRow<Clocal> rowsBeforeRta[] =
    {
        { integer ("sendsolo", 0, 1),                 0, &Clocal::sendsolo },
        { startAt (integer ("busmaster", 0, 14), 10), 1, &Clocal::busmaster },
        { startAt (integer ("chntab", -1, 9), -1),    0, &Clocal::chntab }
    };

    const IdParamRow<Clocal> rowsAfterRta[] =
    {
        { integer ("actrecpage", 0, 1),     0, &Clocal::actrecpage },
        { integer ("autoconnsync", 0, 3),   0, &Clocal::autoconnsync },
        { integer ("mixersnapshot", 0, 64), 0, &Clocal::mixersnapshot }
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

    // Each Cfxnode gets its slot, 0-3, as its id.
    for (int32_t slot = 0; slot < 4; ++slot)
        effects[slot] = add<Cfxnode> (slot);

    // The root's own rows sit between the effect nodes and rta and after rta, so the table is
    // split in two to keep that order.
    addParams (*this, *this, rowsBeforeRta);
    rta = add<Crtasetup>();
    addParams (*this, *this, rowsAfterRta);
}

std::unique_ptr<Clocal> createLocalTree (const Cparam* midiconfig, std::unique_ptr<Cnode> prefsCopy)
{
    auto tree = std::make_unique<Clocal> (midiconfig, std::move (prefsCopy));
    // Paths are built only after every child has been added.
    tree->buildPaths();
    return tree;
}
