#pragma once

#include "ChannelInputField.h"

#include "controls/CeqCurve.h"
#include "controls/CrtaCurve.h"
#include "controls/iButton.h"
#include "controls/rButton.h"
#include "controls/sliders/xFader.h"
#include "controls/tButton.h"
#include "controls/xButton.h"
#include "controls/xCombobox.h"
#include "controls/xTextbox.h"
#include "link/MeterBank.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/ChannelOutputField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Cchannel;

/** The analyser block the parametric EQ page draws under its curve: the latest 100 values of
    meter bank 4, or -32768 (no reading yet) after each refresh. */
extern MeterValue peqRtaBuffer[CrtaCurve::bandCount];

/** The parametric EQ page of the channel area: the response curve with its band handles over
    an optional analyser overlay, one column per band (select button, band switch, type, gain,
    frequency and Q), sliders for the selected band, the EQ switch, "RESET", an input's low cut
    and the EQ mode of buses and the main strip. Effect sends have no EQ: the page hides itself.

    The band switches park a band's gain in the local tree and bring it back; a refresh or a
    change of the selected channel forgets what was parked. Message thread only. */
class ChannelPeq : public juce::Component,
                   public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 880;
    static constexpr int pageHeight = 332;
    static constexpr int maxBands = 6;

    explicit ChannelPeq (juce::Component* owner);
    ~ChannelPeq() override;

    /** Binds the page to a channel (0-31); hides it when the strip has no EQ. */
    void setChannel (int channel);

    /** Shows every value of the bound channel again, restarts the overlay and unparks the bands. */
    void refresh();

    /** Refreshes what a change touches and takes meter banks 0 and 4; always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** Points the mixer's analyser at the selected channel while this page shows its overlay,
        else at what the analyser page asks for. */
    void updateRtaSource();

    /** "RESET", the band buttons and the band switches. */
    void buttonClicked (juce::Button* button) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getChannel() const noexcept { return channel; }
    int getBandCount() const noexcept { return bandCount; }
    int getSelectedBand() const noexcept { return selectedBand; }

    // The controls, for the channel area's tests and pictures. Value boxes 0-5 are the gains,
    // 6-11 the frequencies, 12-17 the Q values of bands 0-5.
    std::array<std::unique_ptr<xCombobox>, maxBands> typeLists;
    std::array<std::unique_ptr<xTextbox>, 3 * maxBands> valueBoxes;
    std::array<std::unique_ptr<xButton>, maxBands> bandButtons;
    std::array<std::unique_ptr<iButton>, maxBands> bandSwitches;
    xTextbox lowCutBox;
    iButton lowCutSwitch;
    xButton rtaSwitch;
    tButton preBox { "Pre", 0 };
    tButton specBox { "Spec", 0 };
    xButton eqSwitch;
    xButton resetButton;
    rButton modeSelector;
    CeqCurve response { 0, this };
    CrtaCurve analyser;
    std::array<std::unique_ptr<xFader>, 3> sliders;     // gain, frequency, Q of the selected band
    ChannelInputField header;
    ChannelOutputField output;

private:
    Cchannel* strip() const;
    bool hasEq() const;
    bool isInput() const noexcept { return channel < 16; }

    xTextbox& gainBox (int band)      { return *valueBoxes[(size_t) band]; }
    xTextbox& frequencyBox (int band) { return *valueBoxes[(size_t) (maxBands + band)]; }
    xTextbox& qBox (int band)         { return *valueBoxes[(size_t) (2 * maxBands + band)]; }

    /** The band (0 to band count - 1) whose type, f, g or q p is, or -1. */
    int bandOf (const void* p) const;

    void showBandOnCurve (int band);
    void applyCurveFlags();
    void selectBand (int band);
    void startOverlay();
    void switchBand (int band);
    void resetEq();

    [[maybe_unused]] juce::Component* owner;    // the owner it was made for, kept; nothing here reads it yet
    int bandCount = 4;
    int channel = 0;
    int selectedBand = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelPeq)
};
