#pragma once

#include "ChannelInputField.h"

#include "controls/BindingSet.h"
#include "controls/Placement.h"
#include "controls/gButton.h"
#include "controls/iButton.h"
#include "controls/meters/FaderScale.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/xFader.h"
#include "controls/xButton.h"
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
class ChannelOutput : public juce::Component,
                      public juce::Button::Listener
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

    /** The automix, DCA and mute buttons. */
    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The DCA mask a click on DCA button dca makes of mask: that DCA alone, or none when the
        channel already belongs to it. */
    static int dcaMaskAfterClick (int mask, int dca) noexcept { return (mask & (1 << dca)) != 0 ? 0 : 1 << dca; }

    /** The mute mask a click on mute button group makes of mask: that bit toggled. */
    static int muteMaskAfterClick (int mask, int group) noexcept { return mask ^ (1 << group); }

    /** The look of a DCA button lit in colour index c (0-15): its on colour and on-text colour. */
    static std::pair<juce::Colour, juce::Colour> dcaOnColours (int colourIndex);

    int getChannel() const noexcept { return channel; }
    juce::Component* getOwner() const noexcept { return owner; }

    // The controls, by role, for the channel area's tests and pictures.
    iButton lrButton;
    xTextbox panBox, weightBox;
    xFader panSlider, weightFader;
    std::array<gButton, 2> automixButtons;
    std::array<gButton, groupCount> dcaButtons;
    std::array<xButton, groupCount> muteButtons;
    gMeter automixMeter { 4 };
    Cfaderscale weightScale { 8 };
    ChannelInputField header;
    ChannelOutputField output;

private:
    bool isInputChannel() const noexcept { return channel >= 0 && channel < ChannelIndex::inputCount; }
    bool isEffectSend() const noexcept { return channel >= ChannelIndex::firstFxSend && channel < ChannelIndex::mainStrip; }
    bool hasGroups() const noexcept { return channel >= 0 && channel < ChannelIndex::mainStrip; }
    Cchannel* strip() const;

    void showAutomixGroup();
    void showDcas();
    void showMutes();
    void showGroups();

    juce::Component* owner;
    int channel = 0;
    BindingSet bindings;
    PlacementTable placements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelOutput)
};
