/*
 * Copies a user layer's count and its 40 slot indexes between its parameters and a UserLayerSlots
 * value, reading with getIndex and writing with setIndex.
 */
#include "UserLayerParams.h"

#include "model/mixer/LocalPrefs.h"

UserLayerSlots readUserLayer (const Cuserchannels& node)
{
    UserLayerSlots slots;
    slots.count = node.count->getIndex();

    for (int i = 0; i < UserLayerSlots::slotCount; ++i)
        slots.slots[(size_t) i] = node.channels[i]->getIndex();

    return slots;
}

void writeUserLayer (Cuserchannels& node, const UserLayerSlots& slots)
{
    for (int i = 0; i < UserLayerSlots::slotCount; ++i)
        node.channels[i]->setIndex (slots.slots[(size_t) i]);

    node.count->setIndex (slots.count);
}
