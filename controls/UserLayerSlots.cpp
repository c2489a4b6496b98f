/*
 * Edits a slot list in place. Adding appends after the used slots, removing deletes the first
 * match and trims blanks at both ends, and moving rotates the slots between two positions. Each
 * returns false before writing when it cannot act.
 */
#include "UserLayerSlots.h"

#include <algorithm>

bool addToUserLayer (UserLayerSlots& layer, int32_t position)
{
    const auto n = layer.count;

    if (n >= UserLayerSlots::slotCount || n < 0)
        return false;

    // A blank is refused on an empty layer or straight after another blank, e.g. slots {3, 36}
    // with count 2 reject another 36.
    if (position == UserLayerSlots::emptySlot
         && (n == 0 || layer.slots[(size_t) (n - 1)] == UserLayerSlots::emptySlot))
        return false;

    layer.slots[(size_t) n] = position;
    layer.count = n + 1;
    return true;
}

namespace
{
    /** Removes used slot j, moving the later ones down and clearing the freed last one. */
    void removeSlot (UserLayerSlots& layer, int32_t j)
    {
        const auto n = layer.count;

        for (auto k = j; k < n - 1; ++k)
            layer.slots[(size_t) k] = layer.slots[(size_t) (k + 1)];

        layer.slots[(size_t) (n - 1)] = 0;
        layer.count = n - 1;
    }
}

bool removeFromUserLayer (UserLayerSlots& layer, int32_t position)
{
    // Clamping the count keeps the search inside the array even if a stored count exceeds 40.
    const auto n = std::min (layer.count, UserLayerSlots::slotCount);

    if (n <= 0)
        return false;

    const auto first = std::find (layer.slots.begin(), layer.slots.begin() + n, position);

    if (first == layer.slots.begin() + n)
        return false;

    layer.count = n;
    removeSlot (layer, (int32_t) (first - layer.slots.begin()));

    // Removal can leave a blank at an edge, e.g. removing 5 from {5, 36, 7} leaves {36, 7}, and
    // this loop then leaves {7}.
    while (layer.count > 0 && layer.slots[0] == UserLayerSlots::emptySlot)
        removeSlot (layer, 0);

    while (layer.count > 0 && layer.slots[(size_t) (layer.count - 1)] == UserLayerSlots::emptySlot)
    {
        layer.slots[(size_t) (layer.count - 1)] = 0;
        --layer.count;
    }

    return true;
}

bool moveInUserLayer (UserLayerSlots& layer, int32_t from, int32_t to)
{
    const auto n = std::min (layer.count, UserLayerSlots::slotCount);

    if (from < 0 || to < 0 || from >= n || to >= n || from == to)
        return false;

    const auto moved = layer.slots[(size_t) from];

    // Only one of the two loops runs: moving from 1 to 3 in {a, b, c, d} shifts c and d down,
    // giving {a, c, d, b}.
    for (auto k = from; k < to; ++k)
        layer.slots[(size_t) k] = layer.slots[(size_t) (k + 1)];

    for (auto k = from; k > to; --k)
        layer.slots[(size_t) k] = layer.slots[(size_t) (k - 1)];

    layer.slots[(size_t) to] = moved;
    return true;
}
