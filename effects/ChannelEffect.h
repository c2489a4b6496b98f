#pragma once

#include "controls/iButton.h"
#include "controls/meters/Meter.h"
#include "controls/xButton.h"
#include "controls/xCombobox.h"
#include "effects/DualMirror.h"
#include "effects/EffectsContext.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

class Cparam;

/** The "FX" page of the channel area: the mixer's four effect slots side by side.

    Per slot: the type (its picture tile, a combo of the 61 types in the mixer's order and a
    "Type" button that opens the type chooser), the unit's "Insert" switch, two insert positions
    A and B (the channel, bus or main mix the effect is inserted into, each with the switch of
    that strip's insert), a "Tap" button lit by the tap light, and two stereo meters.

    It builds the slots' side panels into the effects context, routes the entries of the effects
    to the open editors, mirrors linked A/B halves and steps the tap lights; at its end it deletes
    the windows, editors and panels. Message thread only.
*/
class ChannelEffect : public juce::Component,
                      public juce::Button::Listener,
                      public juce::ComboBox::Listener
{
public:
    static constexpr int slotCount = EffectsContext::slotCount;

    // The items of an insert position combo.
    static constexpr int itemOff = 0;
    static constexpr int itemMain = 23;
    static constexpr int itemCount = 24;

    /** owner is the main content (not used here); the context must outlive the page. */
    ChannelEffect (juce::Component* owner, EffectsContext& context);
    ~ChannelEffect() override;

    /** The entries of the inserts (10), effect units (20), effect parameters (21), the local
        tree (36), meter bank 3 and the tick; always false. */
    bool handleMessage (const ChangeEntry& entry);

    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** One slot's controls (owned by the page). */
    struct SlotControls
    {
        std::unique_ptr<xButton> typeButton;
        std::unique_ptr<xButton> editArea;
        std::unique_ptr<xButton> insertSwitch;
        std::unique_ptr<xButton> tapButton;
        std::unique_ptr<xCombobox> typeCombo;
        std::array<std::unique_ptr<xCombobox>, 2> positions;   // A, B
        std::array<std::unique_ptr<iButton>, 2> stripSwitches; // A, B
        std::array<std::unique_ptr<gMeter>, 2> meters;         // left pair, right pair
    };

    const SlotControls& getSlot (int slot) const { return slots[(size_t) slot]; }

    /** How the "Type" button opens the type chooser of a slot over a screen area; by default a
        call-out box on the desktop. Tests replace it. */
    std::function<void (int slot, juce::Rectangle<int> screenArea)> openTypeChooser;

    /** The strip an insert position item stands for, as its ChannelIndex; -1 for "OFF". */
    static int stripOfItem (int item) noexcept;

    /** The insert position item of a strip (ChannelIndex), 0 for a strip without one. */
    static int itemOfStrip (int channelIndex) noexcept;

private:
    void buildSlot (int slot);
    void assignInsert (int slot, int position, int item);
    void clearItemFromCombos (int item, const juce::ComboBox* except);
    void showMainOn (int slot);
    void refreshSwitches (int slot);
    void handleInsertEntry (const ChangeEntry& entry);
    void handleUnitEntry (const ChangeEntry& entry);
    void handleParameterEntry (const ChangeEntry& entry);
    void handleLocalEntry (const ChangeEntry& entry);
    void handleMeterEntry (const ChangeEntry& entry);
    bool hasOpenEditor (int slot) const;

    EffectsContext& context;
    std::array<SlotControls, slotCount> slots;
    std::array<DualMirror, slotCount> mirrors;
    juce::Image tiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelEffect)
};
