/*
 * Shows the channel effects page as one column per slot. Each column holds a type combo, a Type
 * button, an invisible click area over the type tile, Tap, two level meters, an insert switch, and
 * two position combos that pick which strip feeds each side of the unit. Change entries from the
 * queue are sorted by kind and group into handlers. These refresh the bound controls, rebuild the
 * position combos from the strips' insert selections, feed meters and open editors, and mirror
 * linked halves. The position combos write back into those same selections. A strip's selection v
 * stands for slot (v-1)/2 and side (v-1)%2, while the main mix's selection is slot+1.
 * refreshSwitches keeps each slot's strip switches matching their combos and runs after every
 * reassignment.
 */
#include "ChannelEffect.h"

#include "effects/Cfxinfobox.h"
#include "effects/Cfxrackselect.h"
#include "effects/EffectContent.h"
#include "effects/EffectMakers.h"
#include "effects/EffectWindows.h"
#include "effects/editors/EffectMeterValues.h"
#include "link/MeterBank.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/node/NodeKinds.h"
#include "model/strips/StripSections.h"
#include "resources/Images.h"

namespace
{
    const juce::Colour slotAccent (0xff42f2e8);
    constexpr juce::uint32 pageFill = 0xff3e3e3e;
    constexpr juce::uint32 slotFill = 0xff111111;
    constexpr juce::uint32 slotCaptionColour = 0xffaaaaaa;
    constexpr juce::uint32 comboOutline = 0xff464646;
    constexpr juce::uint32 comboText = 0xffededed;

    constexpr int slotTileWidth = 240;
    constexpr int slotTileHeight = 67;
    constexpr int tickGroup = 3;
    // The main mix's strip index, the strip that item Main LR stands for.
    constexpr int mainIndex = 31;

    using Controls = ChannelEffect::SlotControls;

    /** One control of a slot and its bounds, x relative to the slot's base b = 100 + slot x width / 4. */
    struct SlotRow
    {
        // Picks one control out of a slot's controls. This lets one table serve every slot, both
        // when the controls are added and in resized.
        juce::Component* (*control) (Controls&);
        int dx, y, width, height;
    };

    // A page 1200 wide gives w 300, so slot 1's base is 400 and its type combo lands at x 304, y
    // 32.
    const SlotRow slotRows[] = {
        { [] (Controls& c) -> juce::Component* { return c.typeCombo.get(); },        -96,  32, 202,  24 },
        { [] (Controls& c) -> juce::Component* { return c.typeButton.get(); },       106,  32,  39,  24 },
        { [] (Controls& c) -> juce::Component* { return c.editArea.get(); },         -96,  60, 240,  67 },
        { [] (Controls& c) -> juce::Component* { return c.tapButton.get(); },          0, 140,  48,  24 },
        { [] (Controls& c) -> juce::Component* { return c.meters[0].get(); },        -90, 128,  47, 170 },
        { [] (Controls& c) -> juce::Component* { return c.meters[1].get(); },         94, 128,  47, 170 },
        { [] (Controls& c) -> juce::Component* { return c.insertSwitch.get(); },     -30, 200, 108,  24 },
        { [] (Controls& c) -> juce::Component* { return c.stripSwitches[0].get(); }, -30, 230,  24,  24 },
        { [] (Controls& c) -> juce::Component* { return c.positions[0].get(); },       0, 230,  78,  24 },
        { [] (Controls& c) -> juce::Component* { return c.stripSwitches[1].get(); }, -30, 260,  24,  24 },
        { [] (Controls& c) -> juce::Component* { return c.positions[1].get(); },       0, 260,  78,  24 },
    };

    // Indexed by item number: 0 is OFF, 1-16 the channels, 17-22 the buses, and the last entry is
    // Main LR.
    const char* const positionItems[ChannelEffect::itemCount] = {
        "OFF",
        "Ch 01", "Ch 02", "Ch 03", "Ch 04", "Ch 05", "Ch 06", "Ch 07", "Ch 08",
        "Ch 09", "Ch 10", "Ch 11", "Ch 12", "Ch 13", "Ch 14", "Ch 15", "Ch 16",
        "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6",
        "Main LR",
    };

    Cfxunit* slotUnitOf (int slot)
    {
        // No range check here; every caller passes a slot below slotCount.
        return mixerTree != nullptr ? mixerTree->fxUnits[slot] : nullptr;
    }

    Cchinsert* insertOf (int channelIndex)
    {
        // Null for an index outside the strips or a strip without an insert.
        if (mixerTree == nullptr || channelIndex < 0 || channelIndex >= ChannelIndex::stripCount)
            return nullptr;

        auto* strip = mixerTree->channels[channelIndex];
        return strip != nullptr ? strip->insert : nullptr;
    }

    /** The strips that take one side of an effect: the inputs and the buses. */
    template <class Visit>
    void forEachSideInsert (Visit&& visit)
    {
        // Covers the items between OFF and Main LR, that is, the channels and the buses.
        for (int item = 1; item < ChannelEffect::itemMain; ++item)
            if (auto* insert = insertOf (ChannelEffect::stripOfItem (item)))
                visit (*insert);
    }

    void setComboColours (juce::ComboBox& box)
    {
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (comboOutline));
        box.setColour (juce::ComboBox::textColourId, juce::Colour (comboText));
        box.setColour (juce::ComboBox::arrowColourId, juce::Colour (comboText));
    }

    void launchTypeChooser (int slot, juce::Rectangle<int> screenArea)
    {
        auto chooser = std::make_unique<Cfxrackselect> (slot);
        chooser->setSize (Cfxrackselect::chooserWidth, Cfxrackselect::chooserHeight);
        // The call-out box takes ownership of the chooser and keeps it until dismissed.
        juce::CallOutBox::launchAsynchronously (std::move (chooser), screenArea, nullptr);
    }
}

//==============================================================================
int ChannelEffect::stripOfItem (int item) noexcept
{
    // Item 5 gives strip 4, and item 17 (Bus 1) gives strip 21. Strips 16-20 have no item, and
    // anything else gives -1.
    if (item >= 1 && item <= 16)  return item - 1;
    if (item >= 17 && item <= 22) return item + 4;
    if (item == itemMain)         return mainIndex;
    return -1;
}

int ChannelEffect::itemOfStrip (int channelIndex) noexcept
{
    // The inverse of stripOfItem: strip 21 gives 17. Strips without an item give itemOff.
    if (channelIndex >= 0 && channelIndex <= 15)  return channelIndex + 1;
    if (channelIndex >= 21 && channelIndex <= 26) return channelIndex - 4;
    if (channelIndex == mainIndex)                return itemMain;
    return itemOff;
}

ChannelEffect::ChannelEffect (juce::Component*, EffectsContext& effectsContext)
    : openTypeChooser (launchTypeChooser),
      context (effectsContext),
      tiles (Images::get ("fx.tiles"))
{
    setName ("ChannelEffect");

    for (int slot = 0; slot < slotCount; ++slot)
    {
        buildSlot (slot);

        // No blinking until the slot's type is looked at.
        context.tapTempo.updateTapParameter (slot);

        // The panels of an earlier page go first.
        context.fxMeterPanels[(size_t) slot].reset();
        context.fxPresetPanels[(size_t) slot].reset();
        context.fxMeterPanels[(size_t) slot] = std::make_unique<Cfxinfobox> (slot, Cfxinfobox::meterMode, context);
        context.fxPresetPanels[(size_t) slot] = std::make_unique<Cfxinfobox> (slot, Cfxinfobox::presetMode, context);
        // Runs again now that the new meter panel has registered its own Tap button.
        context.tapTempo.updateTapParameter (slot);
        // The position combos start at OFF, so this hides both strip switches.
        refreshSwitches (slot);
    }
}

ChannelEffect::~ChannelEffect()
{
    // The windows show the editors and panels, so they go first; the context keeps the order.
    context.deleteAll();

    // Undoes the registration buildSlot made for each slot's Tap button.
    for (int slot = 0; slot < slotCount; ++slot)
        context.tapTempo.removeTapButton (slot, *slots[(size_t) slot].tapButton);
}

void ChannelEffect::buildSlot (int slot)
{
    auto& c = slots[(size_t) slot];
    auto* unit = slotUnitOf (slot);

    c.typeButton = std::make_unique<xButton>();
    c.typeButton->setButtonText ("Type");

    // An invisible button over the tile.
    c.editArea = makeXButton ("", juce::Colours::transparentBlack);
    c.editArea->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);

    c.insertSwitch = std::make_unique<xButton>();
    c.insertSwitch->setButtonText ("Insert");

    c.tapButton = makeXButton ("Tap", slotAccent.withMultipliedAlpha (0.4f));
    c.tapButton->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);

    c.typeCombo = std::make_unique<xCombobox>();
    setComboColours (*c.typeCombo);

    for (int value = 0; value < effectTypeCount(); ++value)
        c.typeCombo->addItem (EffectTypeNames[effectInternalType (value)], value + 1);

    for (int p = 0; p < 2; ++p)
    {
        auto& box = c.positions[(size_t) p];
        box = std::make_unique<xCombobox>();
        setComboColours (*box);

        for (int item = 0; item < itemCount; ++item)
            box->addItem (positionItems[item], item + 1);

        // Set without a notification, so building a slot never calls assignInsert.
        box->setSelectedItemIndex (itemOff, juce::dontSendNotification);
        // Only the position combos report here; the type combo and insert switch are bound to
        // parameters below.
        box->addListener (this);

        auto& strip = c.stripSwitches[(size_t) p];
        strip = std::make_unique<iButton>();
        strip->setImages (Images::get ("fx.insert.off"), Images::get ("fx.insert.on"));
    }

    for (auto& meter : c.meters)
    {
        meter = std::make_unique<gMeter> (0);
        meter->barCount = 2;
    }

    for (auto* button : { c.typeButton.get(), c.editArea.get(), c.tapButton.get() })
        button->addListener (this);

    for (const auto& row : slotRows)
        addAndMakeVisible (row.control (c));

    // Without a unit, the type combo and insert switch stay unbound.
    if (unit != nullptr)
    {
        c.typeCombo->setParam (unit->type);
        c.insertSwitch->setParam (unit->insert);
    }

    context.tapTempo.addTapButton (slot, *c.tapButton);
}

//==============================================================================
bool ChannelEffect::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind == changeTick)
    {
        // Only tick group 3 concerns this page, and it goes to the tap tempo. Every path of this
        // method returns false.
        if (entry.group == tickGroup)
            context.tapTempo.handleMessage (entry);

        return false;
    }

    if (entry.kind == changeMeter)
    {
        if (entry.index == EffectMeterValues::bank)
            handleMeterEntry (entry);

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    switch (entry.group)
    {
        case kindInsert:    handleInsertEntry (entry); break;
        case kindFxUnit:    handleUnitEntry (entry); break;
        case kindFxParams:  handleParameterEntry (entry); break;
        case kindLocal:     handleLocalEntry (entry); break;
        default:            break;
    }

    return false;
}

bool ChannelEffect::hasOpenEditor (int slot) const
{
    return context.effectWindows[(size_t) slot] != nullptr && context.effectEditors[(size_t) slot] != nullptr;
}

void ChannelEffect::handleInsertEntry (const ChangeEntry& entry)
{
    // For insert entries the index names the strip and data the parameter that changed.
    auto* insert = insertOf ((int) entry.index);

    if (insert == nullptr || entry.data == nullptr)
        return;

    // A strip's on switch changed: refresh each slot whose strip switch is bound to it.
    if (entry.data == insert->on)
    {
        for (int slot = 0; slot < slotCount; ++slot)
        {
            const auto& c = slots[(size_t) slot];

            if (c.stripSwitches[0]->isBoundTo (insert->on) || c.stripSwitches[1]->isBoundTo (insert->on))
                refreshSwitches (slot);
        }

        return;
    }

    if (entry.data != insert->sel)
        return;

    const int v = (int) insert->sel->getIndex();
    const int item = itemOfStrip ((int) entry.index);

    if (item == itemOff)
        return;

    // The strip's item first leaves every combo, so a strip never shows in two places.
    clearItemFromCombos (item, nullptr);

    // A selection below 1 means the strip takes no effect.
    if (v < 1)
        return;

    if (item == itemMain)
    {
        // For the main mix, v is slot + 1.
        if (v <= slotCount)
            showMainOn (v - 1);

        return;
    }

    // v 6 gives slot 2, position 1.
    const int slot = (v - 1) / 2;
    const int position = (v - 1) % 2;

    if (slot >= slotCount)
        return;

    auto& c = slots[(size_t) slot];
    c.positions[(size_t) position]->setSelectedItemIndex (item, juce::dontSendNotification);
    c.stripSwitches[(size_t) position]->setParam (insert->on);
    refreshSwitches (slot);
}

void ChannelEffect::handleUnitEntry (const ChangeEntry& entry)
{
    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto* unit = slotUnitOf (slot);
        auto& c = slots[(size_t) slot];

        if (unit == nullptr)
            continue;

        // A type change drops the slot's mirror state and reopens its window if one is shown.
        if (entry.data == unit->type)
        {
            c.typeCombo->refresh();
            repaint();
            mirrors[(size_t) slot].clear();

            if (context.effectWindows[(size_t) slot] != nullptr)
                showEffectWindow (context, slot, true);

            // Picks the tempo parameter and shows both Tap buttons exactly when there is one.
            context.tapTempo.updateTapParameter (slot);
        }
        else if (entry.data == unit->insert)
        {
            c.insertSwitch->refresh();
            refreshSwitches (slot);
        }
    }
}

void ChannelEffect::handleParameterEntry (const ChangeEntry& entry)
{
    // For parameter entries the index is the slot.
    const int slot = (int) entry.index;

    if (slot < 0 || slot >= slotCount)
        return;

    context.tapTempo.handleMessage (entry);

    if (hasOpenEditor (slot))
        context.effectEditors[(size_t) slot]->handleMessage (entry);

    // Only a linked unit has its dual parameters mirrored.
    if (auto* unit = slotUnitOf (slot); unit != nullptr && unit->abLinked.load())
        mirrors[(size_t) slot].mirrorDualParameter (*unit, entry);
}

void ChannelEffect::handleLocalEntry (const ChangeEntry& entry)
{
    // An entry for a slot's layer node means its page changed, so that slot's editor is attached
    // again.
    if (localTree != nullptr)
        for (int slot = 0; slot < slotCount; ++slot)
            if (auto* node = localTree->effects[slot]; node != nullptr && entry.data == node->fxlayer)
                attachEffectEditor (context, slot);

    const int slot = (int) entry.index;

    if (slot >= 0 && slot < slotCount && hasOpenEditor (slot))
        context.effectEditors[(size_t) slot]->handleMessage (entry);
}

void ChannelEffect::handleMeterEntry (const ChangeEntry& entry)
{
    const auto* values = meterBankValues (EffectMeterValues::bank);

    for (int slot = 0; slot < slotCount; ++slot)
    {
        // Editors and panel meters take levels only while the slot's window and editor both exist.
        if (hasOpenEditor (slot))
        {
            context.effectEditors[(size_t) slot]->handleMessage (entry);

            if (auto* panel = context.fxMeterPanels[(size_t) slot].get())
                panel->handleMeterMessage (entry);
        }

        // Only the first and last pair of the slot's block are levels of the effect's in- and
        // outputs; the values between belong to the editors.
        const int first = EffectMeterValues::perSlot * slot;
        auto& c = slots[(size_t) slot];
        c.meters[0]->setLevel (0, values[first]);
        c.meters[0]->setLevel (1, values[first + 1]);
        c.meters[1]->setLevel (0, values[first + 12]);
        c.meters[1]->setLevel (1, values[first + 13]);
    }
}

//==============================================================================
void ChannelEffect::buttonClicked (juce::Button* button)
{
    // Tries each slot's buttons in turn; the first match is handled and ends the search.
    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& c = slots[(size_t) slot];

        if (button == c.typeButton.get())
        {
            if (openTypeChooser != nullptr)
                openTypeChooser (slot, c.typeButton->getScreenBounds());
        }
        else if (button == c.editArea.get())
        {
            showEffectWindow (context, slot, true);
        }
        else if (button == c.tapButton.get())
        {
            context.tapTempo.tapTempo (slot);
        }
        else
        {
            continue;
        }

        return;
    }
}

void ChannelEffect::comboBoxChanged (juce::ComboBox* box)
{
    for (int slot = 0; slot < slotCount; ++slot)
        for (int position = 0; position < 2; ++position)
            if (box == slots[(size_t) slot].positions[(size_t) position].get())
            {
                // jmax turns "nothing selected" (-1) into OFF.
                assignInsert (slot, position, juce::jmax (0, box->getSelectedItemIndex()));
                return;
            }
}

void ChannelEffect::assignInsert (int slot, int position, int item)
{
    if (mixerTree == nullptr)
        return;

    auto& c = slots[(size_t) slot];
    // Slot 1 position 0 gives side 3, and its other side is 4.
    const int side = 2 * slot + position + 1;
    const int otherSide = 2 * slot + (1 - position) + 1;

    // The main mix takes the whole unit, so both sides of the slot leave the strips that had them.
    forEachSideInsert ([&] (Cchinsert& insert)
    {
        // Strips holding this side give it up. When the main mix is chosen, strips holding the
        // other side give that up too.
        const int sel = (int) insert.sel->getIndex();

        if (sel == side || (item == itemMain && sel == otherSide))
            insert.sel->setIndex (0);
    });

    auto* mainInsert = insertOf (mainIndex);
    // Main holds this slot when its selection is slot + 1.
    const bool mainHadSlot = mainInsert != nullptr && mainInsert->sel->getIndex() == slot + 1;

    if (mainHadSlot)
        mainInsert->sel->setIndex (0);

    // The main mix left this slot: the other position no longer shows it either.
    if (mainHadSlot && item != itemMain)
    {
        auto& other = *c.positions[(size_t) (1 - position)];

        if (other.getSelectedItemIndex() == itemMain)
            other.setSelectedItemIndex (itemOff, juce::dontSendNotification);
    }

    if (item > itemOff)
        clearItemFromCombos (item, c.positions[(size_t) position].get());

    if (item == itemMain)
    {
        if (mainInsert != nullptr)
        {
            mainInsert->sel->setIndex (slot + 1);
            showMainOn (slot);
        }
    }
    else if (item > itemOff)
    {
        if (auto* insert = insertOf (stripOfItem (item)))
        {
            // The strip takes this side, and the position's switch follows the strip's on
            // parameter.
            insert->sel->setIndex (side);
            c.stripSwitches[(size_t) position]->setParam (insert->on);
        }
    }

    refreshSwitches (slot);
}

void ChannelEffect::clearItemFromCombos (int item, const juce::ComboBox* except)
{
    for (auto& c : slots)
        for (auto& box : c.positions)
            if (box.get() != except && box->getSelectedItemIndex() == item)
                box->setSelectedItemIndex (itemOff, juce::dontSendNotification);

    for (int slot = 0; slot < slotCount; ++slot)
        refreshSwitches (slot);
}

void ChannelEffect::showMainOn (int slot)
{
    auto* mainInsert = insertOf (mainIndex);

    if (mainInsert == nullptr)
        return;

    auto& c = slots[(size_t) slot];

    for (int position = 0; position < 2; ++position)
    {
        c.positions[(size_t) position]->setSelectedItemIndex (itemMain, juce::dontSendNotification);
        c.stripSwitches[(size_t) position]->setParam (mainInsert->on);
    }

    refreshSwitches (slot);
}

void ChannelEffect::refreshSwitches (int slot)
{
    auto& c = slots[(size_t) slot];
    auto* unit = slotUnitOf (slot);
    // Strip switches show only while the unit's insert switch is on and the position's combo is
    // not OFF.
    const bool inserted = unit != nullptr && unit->insert->getIndex() != 0;

    for (int position = 0; position < 2; ++position)
    {
        auto& strip = *c.stripSwitches[(size_t) position];
        const auto* p = strip.getParam();
        // Lit when the bound parameter's index is 1; an unbound switch stays off.
        strip.setToggleState (p != nullptr && p->getIndex() == 1, juce::dontSendNotification);
        strip.setVisible (inserted && c.positions[(size_t) position]->getSelectedItemIndex() > itemOff);
    }
}

//==============================================================================
void ChannelEffect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pageFill));
    // Each slot gets an equal share of the width.
    const int w = getWidth() / slotCount;

    for (int slot = 0; slot < slotCount; ++slot)
    {
        const int x0 = 4 + slot * w;
        g.setColour (juce::Colour (slotFill));
        g.fillRect (x0 - 1, 3, w - 3, getHeight() - 6);

        const int type = slotInternalType (slot);

        if (tiles.isValid() && type >= 0)
            g.drawImage (tiles, x0, 60, slotTileWidth, slotTileHeight, 0, slotTileHeight * type, slotTileWidth, slotTileHeight);
    }

    g.setColour (juce::Colour (slotCaptionColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));

    for (int slot = 0; slot < slotCount; ++slot)
        g.drawText ("FX " + juce::String (slot + 1), 108 + slot * w, 10, 100, 18,
                    juce::Justification::centredLeft, false);
}

void ChannelEffect::resized()
{
    const int w = getWidth() / slotCount;

    for (int slot = 0; slot < slotCount; ++slot)
    {
        // The same base the slotRows offsets are measured from.
        const int b = 100 + slot * w;

        for (const auto& row : slotRows)
            if (auto* control = row.control (slots[(size_t) slot]))
                control->setBounds (b + row.dx, row.y, row.width, row.height);
    }
}
