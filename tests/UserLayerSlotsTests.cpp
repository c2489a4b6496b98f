/*
 * Checks addToUserLayer and removeFromUserLayer against a table of layer edits. Each case copies a
 * starting layer and applies one add or remove of a strip number or emptySlot. It then compares
 * the returned changed flag, the count and every slot, used or not, with the expected layer. The
 * table pins these rules: a blank never starts a layer or follows another blank, a full layer
 * takes nothing, a removal takes only the first match, and a blank left at either end of the row
 * goes with it.
 */
#include "controls/UserLayerSlots.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
    constexpr int32_t E = UserLayerSlots::emptySlot;

    // Writes the given values into the first slots in order and counts them. Later slots keep the
    // values a default UserLayerSlots has, and the expected layer has the same values there, so
    // comparing whole arrays stays fair.
    UserLayerSlots userLayerSlotsLayerOf (std::initializer_list<int32_t> used)
    {
        UserLayerSlots layer;

        for (auto s : used)
            layer.slots[(size_t) layer.count++] = s;

        return layer;
    }

    // Every slot is used, with values 0 to 35 repeating once the index reaches 36.
    UserLayerSlots fullLayer()
    {
        UserLayerSlots layer;

        for (int i = 0; i < UserLayerSlots::slotCount; ++i)
            layer.slots[(size_t) i] = i % 36;

        layer.count = UserLayerSlots::slotCount;
        return layer;
    }

    struct SlotCase
    {
        const char* name;
        UserLayerSlots before;
        bool add;
        // A strip number, or E to add or remove a blank.
        int32_t position;
        UserLayerSlots after;
        bool changed;
    };

    // Lets the test output name each case by its label instead of dumping its bytes.
    void PrintTo (const SlotCase& c, std::ostream* os) { *os << c.name; }

    class UserLayerSlotsTest : public testing::TestWithParam<SlotCase> {};

    TEST_P (UserLayerSlotsTest, EditsTheLayerAsTheSelectorDoes)
    {
        const auto& c = GetParam();
        auto layer = c.before;

        const bool changed = c.add ? addToUserLayer (layer, c.position)
                                   : removeFromUserLayer (layer, c.position);

        EXPECT_EQ (changed, c.changed);
        EXPECT_EQ (layer.count, c.after.count);

        // Compares all slotCount slots, so a stale value left behind the count after a removal
        // also fails.
        for (int i = 0; i < UserLayerSlots::slotCount; ++i)
            EXPECT_EQ (layer.slots[(size_t) i], c.after.slots[(size_t) i]) << "slot " << i;
    }

    INSTANTIATE_TEST_SUITE_P (Table, UserLayerSlotsTest, testing::Values (
        SlotCase { "strip appended",                userLayerSlotsLayerOf ({ 3 }),        true,  7, userLayerSlotsLayerOf ({ 3, 7 }),    true },
        SlotCase { "strip on an empty layer",       userLayerSlotsLayerOf ({}),           true,  0, userLayerSlotsLayerOf ({ 0 }),       true },
        SlotCase { "blank on an empty layer",       userLayerSlotsLayerOf ({}),           true,  E, userLayerSlotsLayerOf ({}),          false },
        SlotCase { "blank after a strip",           userLayerSlotsLayerOf ({ 3 }),        true,  E, userLayerSlotsLayerOf ({ 3, E }),    true },
        SlotCase { "second blank in a row",         userLayerSlotsLayerOf ({ 3, E }),     true,  E, userLayerSlotsLayerOf ({ 3, E }),    false },
        SlotCase { "strip after a blank",           userLayerSlotsLayerOf ({ 3, E }),     true,  5, userLayerSlotsLayerOf ({ 3, E, 5 }), true },
        SlotCase { "full layer refuses a strip",    fullLayer(),            true,  9, fullLayer(),           false },
        SlotCase { "full layer refuses a blank",    fullLayer(),            true,  E, fullLayer(),           false },
        SlotCase { "middle strip removed",          userLayerSlotsLayerOf ({ 3, 4, 5 }),  false, 4, userLayerSlotsLayerOf ({ 3, 5 }),    true },
        SlotCase { "trailing blank goes too",       userLayerSlotsLayerOf ({ 3, E, 5 }),  false, 5, userLayerSlotsLayerOf ({ 3 }),       true },
        SlotCase { "leading blank goes too",        userLayerSlotsLayerOf ({ 3, E, 5 }),  false, 3, userLayerSlotsLayerOf ({ 5 }),       true },
        SlotCase { "only the first occurrence",     userLayerSlotsLayerOf ({ 2, 8, 2 }),  false, 2, userLayerSlotsLayerOf ({ 8, 2 }),    true },
        SlotCase { "strip not in the layer",        userLayerSlotsLayerOf ({ 3, 5 }),     false, 9, userLayerSlotsLayerOf ({ 3, 5 }),    false },
        SlotCase { "removal from an empty layer",   userLayerSlotsLayerOf ({}),           false, 9, userLayerSlotsLayerOf ({}),          false },
        SlotCase { "last strip leaves it empty",    userLayerSlotsLayerOf ({ 12 }),       false, 12, userLayerSlotsLayerOf ({}),         true }
    ));
}
