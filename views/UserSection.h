#pragma once

#include "UserMousePad.h"

#include "controls/iButton.h"
#include "model/queue/ChangeEntry.h"
#include "views/strips/ChannelStrip.h"
#include "views/strips/MixerStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class Cuserchannels;

/** The strip panel of a user layer window (layer 0 "User 1", 1 "User 2") or of the DCA-spill
    window (layer 2): a row of up to 40 fader strips, each optionally under its mixer strip. The
    strips of layers 0 and 1 are the user's choice and can be dragged into another order; the
    DCA-spill row is the chosen DCA followed by its members. The row lives in the layer's
    preferences, so it is saved with the settings. A new panel is built at each opening of its
    window. Message thread only. */
class UserSection : public juce::Component,
                    public juce::Button::Listener
{
public:
    static constexpr int slotCount = 40;
    static constexpr int emptySlot = 36;
    static constexpr int spillLayer = 2;
    static constexpr int mixerStripHeight = 316;

    UserSection (juce::Component* owner, int userLayer);
    ~UserSection() override;

    /** Deletes all strips and builds them again from the layer's preferences; the DCA-spill
        layer first refills its slots from the chosen DCA. */
    void rebuild();

    /** Replaces the two strips of a slot by new ones for a strip (0-35), or by hidden
        placeholders for an empty slot (36). */
    void setSlot (int slot, int channel);

    /** Always false. */
    bool handleMessage (const ChangeEntry& entry);

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    int getLayer() const noexcept { return layer; }
    int getSlotCount() const noexcept { return usedSlots; }
    int getSpillWidth() const noexcept { return spillWidth; }
    bool isMixerView() const noexcept { return mixerView; }

    /** The strips of a slot (null beyond the count) and the strip a slot shows (36 when empty). */
    ChannelStrip* getChannelStrip (int slot) const { return channelStrips[(size_t) slot].get(); }
    MixerStrip* getMixerStrip (int slot) const { return mixerStrips[(size_t) slot].get(); }
    int getSlotChannel (int slot) const noexcept { return slotChannels[(size_t) slot]; }
    mousePad* getMousePad() const noexcept { return pad.get(); }

    /** How many times the row was built again since construction, for tests and benchmarks. */
    int getRebuildCount() const noexcept { return rebuilds; }

    iButton selectButton, mixerViewButton, moveButton;

private:
    Cuserchannels& node() const;
    std::vector<int> spillRow() const;
    void fillSpillLayer();
    bool isRowCurrent() const;
    void computeSpillWidth();
    void clearSlot (int slot);
    void takeCount (int newCount);
    void fitWindow();
    void showOverlay();
    void launchSelector();
    void launchDcaSelector();

    template <class Fn> void forSlotsOf (int channel, Fn&& fn);

    const int layer;
    int usedSlots = 0;
    int spillWidth = 0;
    bool mixerView = false;
    juce::Component* owner;
    std::array<std::unique_ptr<ChannelStrip>, slotCount> channelStrips;
    std::array<std::unique_ptr<MixerStrip>, slotCount> mixerStrips;
    std::array<int, slotCount> slotChannels;
    std::unique_ptr<mousePad> pad;
    int rebuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSection)
};
