#pragma once

#include "StripBinding.h"

#include "controls/gButton.h"
#include "controls/sliders/mFader.h"
#include "controls/xButton.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/NameField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The compact fader strip, 47 x 370: name, solo, level box, DCA and automix buttons, the fader
    block with its meters, four mute-group lamps and the mute button, for any strip 0-35.

    Strips 0-20 follow the sends-on-fader layer: under layers 0-9 the fader moves the strip's send
    to that bus or effect send. Binding only reads the tree: showing a strip, or marking it
    selected, never writes a value, so nothing goes to the mixer unless the user acts.
    Message thread only. */
class ChannelStrip : public juce::Component,
                     public juce::Button::Listener
{
public:
    static constexpr int stripWidth = 47;
    static constexpr int stripHeight = 370;
    static constexpr int mainMixLayer = 10;

    ChannelStrip (juce::Component* owner, int channel);
    ~ChannelStrip() override;

    /** Binds every control to strip channel under the current layer and shows its values. */
    void setChannel (int channel);

    /** Strips 0-20: takes the layer from "busmaster" and binds again; others do nothing. */
    void refresh();

    /** Refreshes what an 'N' entry touches; always false. */
    bool handleMessage (const ChangeEntry& entry);

    void setLayer (int newLayer) noexcept { layer = newLayer; }
    int getLayer() const noexcept { return layer; }
    int getChannel() const noexcept { return channel; }
    bool isSelected() const noexcept { return selected; }
    bool isMuteIndicated() const noexcept { return muteShownIndicated; }
    const StripBinding& getBinding() const noexcept { return binding; }
    juce::Component* getOwner() const noexcept { return owner; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The controls, for the channel area, the panels and tests.
    NameField nameField;
    xButton solo;
    gButton dcaButton, automixButton;
    xTextbox levelBox;
    mFader fader { 0 };
    std::array<xButton, 4> lamps;
    xButton mute;

private:
    void clickSolo();
    void clickDca();
    void clickAutomix();
    void clickLamp (int lamp);

    void showLamps();
    void showAutomix();
    void updateDcaLook();
    void updateMuteLook();
    void showSelected (bool isNowSelected);
    void showCapColour();
    bool isSelectedChannel() const;
    int lampMask() const;

    juce::Component* owner;
    int channel;
    int layer = mainMixLayer;
    bool selected = false;
    bool muteShownIndicated = false;
    int shownMuteLook = -1;         // the look the mute button has: inverted * 2 + indicated
    StripBinding binding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelStrip)
};
