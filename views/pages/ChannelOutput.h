#pragma once

#include "ChannelInputField.h"

#include "controls/BindingSet.h"
#include "controls/Placement.h"
#include "controls/iButton.h"
#include "controls/meters/FaderScale.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/xFader.h"
#include "controls/xTextbox.h"
#include "model/mixer/ChannelIndex.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/ChannelOutputField.h"
#include "views/parts/GroupButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Cchannel;

/** The "Main" page of the channel area: where the selected channel goes besides its sends.
    The main stereo switch and pan (the balance on the main strip), the channel's DCAs and mute
    groups, and for the 16 inputs the automix group, weight and gain reduction. What shows
    depends on the kind of channel.

    Showing a channel reads the automix, DCA and mute state from the tree; it never writes, so
    selecting a channel sends nothing to the mixer. The channel area binds the page with
    setChannel and hands it the mix, group, automix, DCA config and preference changes and meter
    bank 7. Message thread only. */
class ChannelOutput : public juce::Component
{
public:
    static constexpr int pageWidth = 882;
    static constexpr int pageHeight = 333;
    static constexpr int groupCount = GroupButtons::groupCount;

    explicit ChannelOutput (juce::Component* owner);
    ~ChannelOutput() override;

    /** Any ChannelIndex 0-31; 32 and up hide the page. */
    void setChannel (int channel);

    /** Always false. */
    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getChannel() const noexcept { return channel; }
    juce::Component* getOwner() const noexcept { return owner; }

    // The controls, by role, for the channel area's tests and pictures.
    iButton lrButton;
    xTextbox panBox, weightBox;
    xFader panSlider, weightFader;
    GroupButtons groups;
    gMeter automixMeter { 4 };
    Cfaderscale weightScale { 8 };
    ChannelInputField header;
    ChannelOutputField output;

private:
    bool isInputChannel() const noexcept { return channel >= 0 && channel < ChannelIndex::inputCount; }
    bool isEffectSend() const noexcept { return channel >= ChannelIndex::firstFxSend && channel < ChannelIndex::mainStrip; }
    Cchannel* strip() const;

    void showGroups();

    juce::Component* owner;
    int channel = 0;
    BindingSet bindings;
    PlacementTable placements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelOutput)
};
