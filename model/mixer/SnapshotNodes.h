#pragma once

#include "model/node/Node.h"

/*  "/-snap": the mixer's library of 64 snapshots and the commands that load, save and delete
    them. Every change posts group 33: index 0 from "-snap" itself, the slot number from a slot.
*/

/** One library slot: "01".."64" under "/-snap". */
class Csnapitem : public Cnode
{
public:
    /** index 0-63, which is also the node's id; the node is named "%02d" from index + 1. */
    explicit Csnapitem (int index);

    void childChanged (int32_t childId) override;

    Cparam* slotName;   // "name"
    Cparam* scope;      // the slot's recall scope as text
};

/** "-snap", appended to the mixer root by the root's constructor. */
class Csnapshot : public Cnode
{
public:
    static constexpr int slotCount = 64;

    /** Builds "name", "index" (1..64), the commands "load", "save" and "delete" (0..64, 0 none)
        and the 64 slots. Builds no paths; posts nothing. */
    Csnapshot();

    void childChanged (int32_t childId) override;

    Cparam* saveName;   // "name": the name for the next save
    Cparam* index;      // the selected snapshot
    Cparam* load;
    Cparam* save;
    Cparam* remove;     // "delete"
    Csnapitem* slots[slotCount];
};
