#pragma once

#include "ChannelInputField.h"

#include "controls/BindingSet.h"
#include "controls/Placement.h"
#include "controls/iButton.h"
#include "controls/meters/FaderScale.h"
#include "controls/sliders/xFader.h"
#include "controls/xCombobox.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/ChannelOutputField.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Input" page of the channel area: for an input channel its source and USB return, the
    preamp gain with phantom power, polarity, stereo link, low cut and insert (position, on
    switch, the tile and name of the effect in that slot); for the aux and effect returns their
    return source, gain and trim. The channel area binds it with setChannel and hands it change
    entries: besides the strips' own groups it needs the effect type changes (group 20), so the
    insert tile follows the unit's type. Message thread only. */
class ChannelInput : public juce::Component,
                     public juce::ComboBox::Listener
{
public:
    static constexpr int pageWidth = 882;
    static constexpr int pageHeight = 333;

    explicit ChannelInput (juce::Component* owner);
    ~ChannelInput() override;

    /** Shows a channel (any ChannelIndex); hides the page for one without an input stage. */
    void setChannel (int channel);

    /** Always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** The insert position box: the insert position change for the shown channel. */
    void comboBoxChanged (juce::ComboBox* box) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The headamp feeding input source index source on a mixer of class modelClass (-1: none),
        and the gain scale type that source shows. */
    static int headampFor (int source, int modelClass);
    static int gainScaleTypeFor (int source, int modelClass);

    /** The source list of a model class: 19 texts. */
    static const char* const* sourceItems (int modelClass);

    int getChannel() const noexcept { return channel; }
    int getInsertEffect() const noexcept { return insertEffect; }
    juce::Component* getOwner() const noexcept { return owner; }

    // The controls, by role, for the channel area's tests and pictures.
    iButton adSwitch, phantomSwitch, polaritySwitch, linkSwitch, usbSwitch, lowCutSwitch, insertSwitch;
    xFader gainFader, trimFader, lowCutFader;
    xTextbox gainBox, trimBox, lowCutBox;
    Cfaderscale gainScale { 0 }, trimScale { 2 }, lowCutScale { 3 };
    xCombobox sourceBox, usbReturnBox, insertBox, returnSourceBox;
    ChannelInputField header;
    ChannelOutputField output;

private:
    void bindInputChannel();
    void bindReturn();
    void bindGainBySource();
    void findInsertEffect();
    bool isInputChannel() const noexcept { return channel < 16; }
    bool isOldClass() const noexcept;

    juce::Component* owner;
    int channel = 0;
    int insertEffect = -1;
    BindingSet bindings;
    PlacementTable placements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelInput)
};
