/*
 * Checks a pick in an insert position box against the strips that already hold that position. The
 * pick is turned into a position 1 to 8, and the first holder is looked up. The user is asked
 * before that holder drops back to its minimum. An effect unit still in side-chain mode is then
 * offered insert mode. runInsertPositionBox is the entry for a box's change and puts the box back
 * after a refusal.
 */
#include "InsertPosition.h"

#include "model/mixer/MixerTree.h"
#include "model/services/Dialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iterator>

namespace
{
    // Item i of halfItems is sel index i; in unitItems item i is unit i.
    const char* const halfItems[] = { "Off", "FX1 A", "FX1 B", "FX2 A", "FX2 B", "FX3 A", "FX3 B", "FX4 A", "FX4 B" };
    const char* const unitItems[] = { "Off", "FX1", "FX2", "FX3", "FX4" };

    // Null without a tree, for a strip out of range, or for a strip without an insert node, so
    // such strips simply never match.
    Cparam* insertSelOf (int strip)
    {
        if (mixerTree == nullptr || strip < 0 || strip >= ChannelIndex::stripCount)
            return nullptr;

        auto* channel = mixerTree->channels[strip];
        return channel != nullptr && channel->insert != nullptr ? channel->insert->sel : nullptr;
    }

    bool holds (int strip, int position)
    {
        auto* sel = insertSelOf (strip);
        return sel != nullptr && sel->getIndex() == position;
    }

    /** The strip whose insert already uses position p: the first input channel, else the first
        bus; the main strip, which takes whole units, wins over both. -1 when none does. */
    int findStripUsing (int position)
    {
        int found = -1;

        for (int s = ChannelIndex::firstInput; s < ChannelIndex::firstInput + ChannelIndex::inputCount && found < 0; ++s)
            if (holds (s, position))
                found = s;

        for (int s = ChannelIndex::firstBus; s < ChannelIndex::firstBus + ChannelIndex::busCount && found < 0; ++s)
            if (holds (s, position))
                found = s;

        // The main strip's sel holds a unit, so the position becomes its unit: position 4 ("FX2
        // B") is unit 2, and a main strip on 2 is found.
        if (holds (ChannelIndex::mainStrip, insertUnitOf (position)))
            found = ChannelIndex::mainStrip;

        return found;
    }

    // Returns the pressed button's index; 0 is the yes button.
    int ask (const char* title, const char* text, const char* yes)
    {
        DialogRequest request;
        request.title = title;
        request.text = text;
        request.buttons = { yes, "Cancel" };
        request.icon = DialogRequest::Icon::question;
        return dialogs().ask (request);
    }
}

const char* const* insertBoxItems (InsertBox box, int& count)
{
    if (box == InsertBox::units)
    {
        count = (int) std::size (unitItems);
        return unitItems;
    }

    count = (int) std::size (halfItems);
    return halfItems;
}

InsertChange changeInsertPosition (int strip, InsertBox box, int item)
{
    // The units box always writes the main strip's sel, whatever strip is passed.
    auto* own = insertSelOf (box == InsertBox::units ? ChannelIndex::mainStrip : strip);

    if (item < 0 || own == nullptr)
        return InsertChange::nothing;

    // Off frees a position, so it is written without any question.
    if (item == 0)
    {
        own->setIndex (0);
        return InsertChange::written;
    }

    // A unit pick stands for its A half: item 3 gives position 5, "FX3 A"; a halves item already
    // is the position.
    const int position = box == InsertBox::units ? 2 * item - 1 : item;
    const int found = findStripUsing (position);

    if (found >= 0)
    {
        // Only an explicit "Overwrite" takes the position; a box closed without a choice keeps it.
        if (ask ("Insert position already in use!", "Do you want to overwrite?", "Overwrite") != 0)
            return InsertChange::cancelled;

        auto* other = insertSelOf (found);
        other->setIndex (other->minIndex);
    }

    own->setIndex (item);

    // fxUnits counts from 0: position 5 is unit 3, fxUnits[2]. An insert index of 0 gets the
    // side-chain question, and a yes sets it to 1.
    auto* unit = mixerTree->fxUnits[insertUnitOf (position) - 1];

    if (unit != nullptr && unit->insert != nullptr && unit->insert->getIndex() == 0
        && ask ("Side-chain Effect!", "Switch to Insert mode?", "Insert on") == 0)
        unit->insert->setIndex (1);

    return InsertChange::written;
}

InsertChange runInsertPositionBox (juce::ComboBox& combo, const Cparam* sel, int strip, InsertBox box)
{
    const auto result = changeInsertPosition (strip, box, combo.getSelectedItemIndex());

    // Without notification the reset doesn't run this function again.
    if (result == InsertChange::cancelled && sel != nullptr)
        combo.setSelectedItemIndex (sel->getIndex(), juce::dontSendNotification);

    return result;
}
