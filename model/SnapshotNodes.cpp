/*
 * Builds the snapshot library subtree. -snap holds the name, index, load, save and delete
 * controls, then slotCount Csnapitem children, each with a name and a scope text. Neither node
 * type reacts to changes in its children.
 */
#include "SnapshotNodes.h"

#include "ParamForms.h"

namespace
{
    const ParamRow<Csnapshot> snapshotRows[] =
    {
        { "name",   999, textForm (31),       memberSlot<Csnapshot, &Csnapshot::saveName> },
        { "index",  1,   integerForm (1, 64), memberSlot<Csnapshot, &Csnapshot::index> },
        { "load",   2,   integerForm (0, 64), memberSlot<Csnapshot, &Csnapshot::load> },
        { "save",   3,   integerForm (0, 64), memberSlot<Csnapshot, &Csnapshot::save> },
        { "delete", 4,   integerForm (0, 64), memberSlot<Csnapshot, &Csnapshot::remove> },
    };

    const ParamRow<Csnapitem> slotRows[] =
    {
        { "name",  1, textForm (31), memberSlot<Csnapitem, &Csnapitem::slotName> },
        { "scope", 2, textForm (59), memberSlot<Csnapitem, &Csnapitem::scope> },
    };
}

// Passes slotIndex + 1 with "%02d", so the first slot is numbered 1, while the last argument keeps
// the 0-based index.
Csnapitem::Csnapitem (int slotIndex) : Cnode (slotIndex + 1, "%02d", kindSnapshot, slotIndex)
{
    addParamRows (*this, *this, slotRows);
}

// The snapshot page follows the library through the change entries alone.
void Csnapitem::childChanged (int32_t) {}

Csnapshot::Csnapshot() : Cnode ("-snap", kindSnapshot, 0)
{
    addParamRows (*this, *this, snapshotRows);

    for (int i = 0; i < slotCount; ++i)
        slots[i] = add<Csnapitem> (i);
}

void Csnapshot::childChanged (int32_t) {}
