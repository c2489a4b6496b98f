#pragma once

#include "ChannelInputField.h"

#include "controls/BindingSet.h"
#include "controls/Placement.h"
#include "controls/iButton.h"
#include "controls/sliders/mFader.h"
#include "controls/sliders/xFader.h"
#include "controls/xTextbox.h"
#include "model/mixer/ChannelIndex.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/ChannelOutputField.h"
#include "views/parts/NameField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cchsend;

/** The "Sends" page of the channel area. For an input or return it shows the channel's ten
    sends side by side: where each is taken (its tap), its level with the destination's meter,
    or, for a bus send taken from the sub group, an on/off group switch; linked bus pairs get
    one pan slider. For a bus or effect send it shows one column per input and return with the
    tap that channel feeds it from. The main strip has no sends: the page hides itself.

    A global switch decides whether a tap click changes the shown send of one channel or of all
    21 inputs and returns. The channel area binds the page with setChannel and hands it the
    sends' changes, the bus and effect-send strips' config changes and the preference changes.
    Message thread only. */
class ChannelSends : public juce::Component,
                     public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 987;      // as wide as the 21 strips under it
    static constexpr int pageHeight = 333;

    static constexpr int sendCount = 10;
    static constexpr int busSendCount = 6;
    static constexpr int columnCount = 21;     // the inputs and returns
    static constexpr int tapCount = 6;         // "Input" .. "Sub Group"
    static constexpr int subGroupTap = 5;
    static constexpr int panCount = 3;

    /** The tap names, in the order of a send's "tap" values. */
    static const char* const tapNames[tapCount];

    explicit ChannelSends (juce::Component* owner);
    ~ChannelSends() override;

    /** Channels 0-20 show their sends, 21-30 the bus view, 31 hides the page. */
    void setChannel (int channel);

    /** Always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** The tap switches: one click sets the tap of one send, or of the same send of every input
        and return while the global switch is on. The switch the radio group turns off reports
        too and is passed over. */
    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getChannel() const noexcept { return channel; }
    int getLastChannelViewChannel() const noexcept { return lastChannelViewChannel; }
    bool isChannelView() const noexcept { return channel >= 0 && channel < ChannelIndex::firstBus; }
    bool isBusView() const noexcept { return channel >= ChannelIndex::firstBus && channel < ChannelIndex::mainStrip; }
    juce::Component* getOwner() const noexcept { return owner; }

    /** Tap switch k of group g: in the channel view group g is send g, in the bus view the
        column of channel g. */
    juce::ToggleButton& tapSwitch (int group, int tap) { return *tapSwitches[(size_t) (group * tapCount + tap)]; }

    /** The send label of bus or effect send i (0-9). */
    NameField& sendLabel (int i) { return *sendLabels[(size_t) i]; }
    mFader& levelFader (int i) { return *levelFaders[(size_t) i]; }

    /** The label text of bus or effect send i: its name when "busnames" is on and it has one. */
    static juce::String sendLabelText (int send);

    // The controls, by role, for the channel area's tests and pictures.
    iButton linkSwitch;
    std::array<iButton, busSendCount> groupButtons;
    std::array<xTextbox, sendCount> levelBoxes;
    std::array<xFader, panCount> panSliders;
    ChannelInputField header;
    ChannelOutputField output;

private:
    void showChannelView();
    void showBusView();
    void bindPan (int pair);
    bool isPairLinked (int pair) const;
    void lightTap (int group, Cparam* tap);
    void setTap (int send, int strip, int tap);
    Cchsend* sendOf (int strip, int send) const;

    juce::Component* owner;
    std::array<std::unique_ptr<juce::ToggleButton>, columnCount * tapCount> tapSwitches;
    std::array<std::unique_ptr<NameField>, sendCount> sendLabels;
    std::array<std::unique_ptr<mFader>, sendCount> levelFaders;
    int channel = 0;
    int lastChannelViewChannel = ChannelIndex::mainStrip;
    BindingSet bindings;
    PlacementTable channelPlacements;
    PlacementTable busPlacements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelSends)
};
