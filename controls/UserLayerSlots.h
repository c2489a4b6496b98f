#pragma once

#include <array>
#include <cstdint>

/** The strips of one user layer as the layer selector edits them: the first count of 40 slots
    are used, each a strip position 0-35 or emptySlot. Pure values, so the rules are easy to
    check; the selector writes the result back into the layer's parameters. */
struct UserLayerSlots
{
    static constexpr int32_t slotCount = 40;
    static constexpr int32_t emptySlot = 36;

    std::array<int32_t, slotCount> slots {};
    int32_t count = 0;

    bool operator== (const UserLayerSlots& other) const noexcept
    {
        return count == other.count && slots == other.slots;
    }
};

/** A strip position p (0-35), or emptySlot for "Blank", switched on. Nothing on a full layer;
    nothing for an empty slot on an empty layer or right after another empty slot, so a layer
    never begins with one or holds two in a row. Returns whether the layer changed. */
bool addToUserLayer (UserLayerSlots& layer, int32_t position);

/** A strip position switched off: its first used slot is removed and the rest move down; then
    empty slots left at the start or the end go too, so a layer never begins or ends with one.
    Nothing when no used slot holds it. Returns whether the layer changed. */
bool removeFromUserLayer (UserLayerSlots& layer, int32_t position);

/** Moves the strip of used slot from to used slot to, shifting the slots between one place
    towards from. Nothing when either slot lies outside the used ones (a negative target too)
    or they are the same. Returns whether the layer changed. */
bool moveInUserLayer (UserLayerSlots& layer, int32_t from, int32_t to);
