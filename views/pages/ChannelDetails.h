#pragma once

#include "ChannelInputField.h"

#include "controls/BindingSet.h"
#include "controls/Cdyngraph.h"
#include "controls/CeqCurve.h"
#include "controls/Placement.h"
#include "controls/iButton.h"
#include "controls/meters/FaderScale.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/mFader.h"
#include "controls/sliders/xFader.h"
#include "controls/xButton.h"
#include "controls/xCombobox.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/ChannelOutputField.h"
#include "views/parts/GroupButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Cchannel;

/** The "Channel" page of the channel area: the whole signal path of one strip in six columns
    ("Channel Input", "Noise Gate", "Equalizer", "Compressor", "Aux Bus Sends", "Main Out") with
    the most used controls of each, previews of the gate, EQ and compressor curves, the reduction
    meters, and the strip's automix, DCA and mute group assignments. Inputs, returns, buses and the
    main strip show the columns they have; the effect sends and DCAs hide the page.

    Showing a channel writes nothing to the tree, so selecting one sends nothing to the mixer;
    the group buttons read their state from the tree. Message thread only. */
class ChannelDetails : public juce::Component,
                       public juce::ComboBox::Listener
{
public:
    static constexpr int pageWidth = 882;
    static constexpr int pageHeight = 333;
    static constexpr int busSendCount = 6;
    static constexpr int fxSendCount = 4;
    static constexpr int linkPanCount = 3;
    static constexpr int groupCount = GroupButtons::groupCount;

    /** The six column titles, left to right. */
    static const char* const columnTitles[6];

    explicit ChannelDetails (juce::Component* owner);
    ~ChannelDetails() override;

    /** Shows a channel (ChannelIndex 0-31): binds what its kind has, hides the rest; hides the
        page for an effect send or anything above the main strip. */
    void setChannel (int channel);

    /** 'N' entries refresh the matching control; 'M' entries of meter bank 0 feed the meters.
        Always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** The two insert position boxes: the insert position change for the shown strip. */
    void comboBoxChanged (juce::ComboBox* box) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getChannel() const noexcept { return channel; }

    /** Whether a stereo link picture shows the left ("L") of its pair: inputs by their own
        index, buses by their bus number, so bus 1 is the left of buses 1 and 2. */
    static bool isLeftOfPair (int channel) noexcept;

    // The controls, by role, for the channel area's tests and pictures.
    iButton returnSwitch, phantomSwitch, polaritySwitch, linkSwitch, insertSwitch, lowCutSwitch, mainSwitch;
    xCombobox insertBox, mainInsertBox;
    xFader gainFader, trimFader, lowCutFader;
    Cfaderscale gainScale { 0 }, trimScale { 2 }, lowCutScale { 3 };
    Cdyngraph gatePreview { 0, 100 }, compressorPreview { 1, 100 };
    xButton gateOn { "Noise Gate", juce::Colour (0xff42f2e8) };
    xButton eqOn { "Equalizer", juce::Colour (0xff42f2e8) };
    xButton compressorOn { "Compressor", juce::Colour (0xff42f2e8) };
    mFader gateThreshold { 1 }, compressorThreshold { 2 };
    gMeter gateMeter { 2 }, compressorMeter { 3 };
    CeqCurve eqPreview { 0, this };
    std::array<xFader, busSendCount> busSends { xFader (1), xFader (1), xFader (1), xFader (1), xFader (1), xFader (1) };
    std::array<iButton, busSendCount> groupSwitches;
    std::array<xFader, linkPanCount> linkPans { xFader (1), xFader (1), xFader (1) };
    std::array<xFader, fxSendCount> fxSends { xFader (1), xFader (1), xFader (1), xFader (1) };
    xTextbox panBox;
    xFader panBar { 1 };
    GroupButtons groups;
    ChannelInputField header;
    ChannelOutputField output;

private:
    Cchannel* strip() const;
    bool isInputChannel() const noexcept { return channel >= 0 && channel < 16; }
    bool isReturn() const noexcept { return channel >= 16 && channel < 21; }
    bool isBusOrMain() const noexcept { return (channel >= 21 && channel < 27) || channel == 31; }
    bool isOldClass() const noexcept;

    void bindInputColumn();
    void bindGainBySource();
    void bindDynamics();
    void bindSends();
    void showGroupButtons();
    void setEqPreview();
    bool handleLocal (const ChangeEntry& entry);

    [[maybe_unused]] juce::Component* owner;    // the owner it was made for, kept; nothing here reads it yet
    int channel = 0;
    BindingSet bindings;
    PlacementTable placements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelDetails)
};
