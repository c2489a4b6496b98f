#pragma once

namespace juce
{
    class ComboBox;
}

class Cparam;

/** The two insert position boxes: the channel and bus box ("Off", "FX1 A" .. "FX4 B", item =
    "sel" index) and the main strip's box ("Off", "FX1" .. "FX4", item = whole unit). */
enum class InsertBox
{
    halves,
    units
};

/** What a pick in an insert position box came to. */
enum class InsertChange
{
    nothing,      // no selection
    written,      // the position was written (the side-chain question may have followed)
    cancelled     // the user kept the strip that already used the position; nothing written
};

/** The item texts of a box, in item order. */
const char* const* insertBoxItems (InsertBox box, int& count);

/** The effect unit (1-4) a position 1-8 uses, or 0 for Off. */
constexpr int insertUnitOf (int position) noexcept
{
    return position > 0 ? (position - 1) / 2 + 1 : 0;
}

/** A user's pick of item in a box of strip (ChannelIndex; the units box belongs to the main
    strip): keeps one insert position to one strip, asking before it takes the position from the
    strip that has it ("Insert position already in use!"), and offers to switch a unit that runs
    as a side-chain effect to insert mode ("Side-chain Effect!"). Message thread only. */
InsertChange changeInsertPosition (int strip, InsertBox box, int item);

/** What a page runs from its box's change: the change for the box's selected item; after a
    Cancel the box shows the strip's position again (sel), without notification, so it never
    shows a position that was not written. */
InsertChange runInsertPositionBox (juce::ComboBox& combo, const Cparam* sel, int strip, InsertBox box);
