/*
 * A panel of strip-position buttons that edits a user layer's slot list or, for layer 2, DCA
 * membership. The constructor makes one button per position, and resized both places the buttons
 * and lights them from the stored slots. buttonClicked passes the new toggle state to
 * editUserLayer or editDcaSpill. A user layer's slots are read and written back whole on the local
 * preferences node.
 */
#include "Cuserchnselect.h"

#include "SelectorPanel.h"
#include "UserLayerParams.h"
#include "model/mixer/MixerTree.h"

namespace
{
    // Mapping: 0-15 are channels, 16 is aux, 17-20 are effect returns, 21-26 are buses, 27-30 are
    // effect sends, 31 is main and 32-35 are DCAs. Anything from 36 up is Blank; for example, p 22
    // gives "Bus 02".
    juce::String positionText (int32_t p)
    {
        if (p < 16)  return "Chan " + juce::String (p + 1).paddedLeft ('0', 2);
        if (p == 16) return "Aux";
        if (p < 21)  return "FX " + juce::String (p - 16) + " Return";
        if (p < 27)  return "Bus " + juce::String (p - 20).paddedLeft ('0', 2);
        if (p < 31)  return "FX " + juce::String (p - 26) + " Send";
        if (p == 31) return "Main LR";
        if (p < 36)  return "DCA " + juce::String (p - 31);
        return "Blank";
    }

    /** The top-left corner of strip position p: rows of eight inputs, then aux and returns,
        buses, effect sends and main, DCAs. */
    juce::Point<int> positionOrigin (int32_t p)
    {
        struct Row { int32_t first; int y; };
        // The last row whose first position is at most p wins. For example, p 10 falls in row {8,
        // 38} at x 2 + 45 x 2 = 92.
        static constexpr Row rows[] = { { 0, 3 }, { 8, 38 }, { 16, 73 }, { 21, 108 }, { 27, 143 }, { 32, 178 } };

        auto row = rows[0];

        for (const auto& r : rows)
            if (p >= r.first)
                row = r;

        return { 2 + 45 * (p - row.first), row.y };
    }

    Cuserchannels& layerNode (int32_t layer)
    {
        // Clamping the layer to 0-2 keeps the index inside the three nodes.
        return *mixerTree->localPrefs->userChannels[juce::jlimit (0, 2, (int) layer)];
    }
}

Cuserchnselect::Cuserchnselect (int32_t, int32_t layerToEdit)
    : layer (juce::jlimit (0, 2, (int) layerToEdit))
{
    // Layer 2 stops before the effect sends, so it has no send, main, DCA or Blank buttons.
    const int32_t positions = layer == 2 ? ChannelIndex::firstFxSend : blankPosition + 1;

    for (int32_t p = 0; p < positions; ++p)
    {
        auto& b = selectorPanel::addButton (*this, *this, buttons, positionText (p));

        // Blank never toggles on a click, so it stays lit and every click on it arrives as a
        // request to add an empty slot.
        if (p == blankPosition)
        {
            b.setToggleState (true, juce::dontSendNotification);
            b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffededed));
        }
        else
        {
            b.setClickingTogglesState (true);
        }
    }

    setSize (362, layer == 2 ? 142 : 212);
}

Cuserchnselect::~Cuserchnselect() = default;

xButton* Cuserchnselect::buttonAt (int32_t position) const
{
    return position >= 0 && position < (int32_t) buttons.size() ? buttons[(size_t) position].get() : nullptr;
}

void Cuserchnselect::paint (juce::Graphics& g)
{
    g.fillAll (selectorPanel::fill);
}

void Cuserchnselect::resized()
{
    const auto slots = readUserLayer (layerNode (layer));
    // The count is clamped so the search below never reads past the slot array.
    const auto used = juce::jlimit (0, UserLayerSlots::slotCount, (int) slots.count);

    // The loop stops before Blank, which keeps its lit state and gets its own bounds below. Every
    // resize re-syncs the lights with the stored layer.
    for (int32_t p = 0; p < (int32_t) buttons.size() && p < blankPosition; ++p)
    {
        buttons[(size_t) p]->setBounds (juce::Rectangle<int> (43, 32).withPosition (positionOrigin (p)));
        const bool inLayer = std::find (slots.slots.begin(), slots.slots.begin() + used, p) != slots.slots.begin() + used;
        buttons[(size_t) p]->setToggleState (inLayer, juce::dontSendNotification);
    }

    if (auto* blank = buttonAt (blankPosition))
        blank->setBounds (272, 178, 88, 32);
}

void Cuserchnselect::buttonClicked (juce::Button* button)
{
    for (int32_t p = 0; p < (int32_t) buttons.size(); ++p)
    {
        if (buttons[(size_t) p].get() != button)
            continue;

        // The click has already toggled the button, so this is the new state.
        const bool nowLit = button->getToggleState();

        if (layer == 2)
            editDcaSpill (p, nowLit);
        else
            editUserLayer (p, nowLit);

        return;
    }
}

void Cuserchnselect::editUserLayer (int32_t position, bool nowLit)
{
    auto& node = layerNode (layer);
    auto slots = readUserLayer (node);

    if (nowLit)
    {
        // When the layer is full, the click is undone by unlighting the button; Blank stays lit.
        if (slots.count >= UserLayerSlots::slotCount)
        {
            if (position != blankPosition)
                buttons[(size_t) position]->setToggleState (false, juce::dontSendNotification);

            return;
        }

        // The layer is written back only when the add or remove reports a change.
        if (addToUserLayer (slots, position))
            writeUserLayer (node, slots);
    }
    else if (removeFromUserLayer (slots, position))
    {
        writeUserLayer (node, slots);
    }
}

void Cuserchnselect::editDcaSpill (int32_t position, bool nowLit)
{
    auto* activedca = mixerTree->localPrefs->activedca;
    auto* strip = mixerTree->channels[position];

    // The DCA parameter takes one bit for the active DCA, so index 2 gives 4. This replaces any
    // other bits, and unlit clears them all.
    strip->grp->dca->setIndex (nowLit ? 1 << activedca->getIndex() : 0);

    // Only input channels and buses are checked for a stereo link.
    const bool pairable = position < ChannelIndex::firstReturn
                       || (position >= ChannelIndex::firstBus && position < ChannelIndex::firstFxSend);

    if (pairable && strip->link != nullptr && strip->link->getIndex() != 0)
    {
        // Pairs run even-odd within each group, with buses counted from firstBus. For example,
        // firstBus + 3 is the right-hand strip and its partner is firstBus + 2.
        const bool leftOfPair = position < ChannelIndex::firstReturn ? position % 2 == 0
                                                                     : (position - ChannelIndex::firstBus) % 2 == 0;
        const auto partner = leftOfPair ? position + 1 : position - 1;
        buttons[(size_t) partner]->setToggleState (nowLit, juce::dontSendNotification);
    }

    Cnode::postChange (activedca, activedca);
}
