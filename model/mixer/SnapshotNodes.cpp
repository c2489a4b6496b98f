/*
 * Builds the snapshot library tree. Csnapshot adds its selection and command parameters from one
 * row table, then 64 Csnapitem slots, each with a name and a scope text from a second table.
 * Neither class does anything when a child changes.
 */
#include "SnapshotNodes.h"

#include "model/node/ParamTable.h"

using namespace ParamRows;

namespace
{
    // The middle column is each parameter's id: "name" takes 999 and the four numeric parameters
    // take 1 to 4.
    const IdParamRow<Csnapshot> snapshotRows[] =
    {
        { text ("name", 31),         999, &Csnapshot::saveName },
        { integer ("index", 1, 64),  1,   &Csnapshot::index },
        { integer ("load", 0, 64),   2,   &Csnapshot::load },
        { integer ("save", 0, 64),   3,   &Csnapshot::save },
        { integer ("delete", 0, 64), 4,   &Csnapshot::remove },
    };

    const IdParamRow<Csnapitem> slotRows[] =
    {
        { text ("name", 31),  1, &Csnapitem::slotName },
        { text ("scope", 59), 2, &Csnapitem::scope },
    };
}

// The name comes from slotIndex + 1 and the id is slotIndex itself, so slot 4 is named "05" and
// has id 4.
Csnapitem::Csnapitem (int slotIndex) : Cnode (slotIndex + 1, "%02d", kindSnapshot, slotIndex)
{
    addParams (*this, *this, slotRows);
}

// The snapshot page follows the library through the change entries alone.
void Csnapitem::childChanged (int32_t) {}

Csnapshot::Csnapshot() : Cnode ("-snap", kindSnapshot, 0)
{
    addParams (*this, *this, snapshotRows);

    for (int i = 0; i < slotCount; ++i)
        slots[i] = add<Csnapitem> (i);
}

void Csnapshot::childChanged (int32_t) {}
