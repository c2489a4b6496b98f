#pragma once

#include "ChannelInputField.h"

#include "controls/CrtaCurve.h"
#include "controls/FxFader.h"
#include "controls/rButton.h"
#include "controls/xButton.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/ChannelOutputField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The graphic EQ page of the buses and the main mix (the "GEQ" and "FEQ" views of the EQ
    tab): 31 image faders, one per band of the strip's "geq" node (a double click or an Alt
    click returns a band to 0 dB), the strip's EQ switch and mode, "RESET", and the analyser
    behind the faders ("RTA", its post-EQ tap and spectrogram switches). Any other channel is
    ignored. Message thread only. */
class ChannelGeq : public juce::Component,
                   public juce::Button::Listener
{
public:
    static constexpr int pageWidth = 880;
    static constexpr int pageHeight = 332;
    static constexpr int bandCount = 31;

    /** Where fader n's column starts. */
    static constexpr int faderX (int band) { return 106 + 21 * band; }

    explicit ChannelGeq (juce::Component* owner);
    ~ChannelGeq() override;

    /** Binds the page to a bus (21-26) or the main mix (31); any other channel changes nothing. */
    void setChannel (int channel);

    /** Refreshes what a change touches, feeds the columns' meters and the analyser. Always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** "RESET": every band to 0 dB, after asking when the first "confirm" preference is on. */
    void buttonClicked (juce::Button* button) override;

    /** Points the mixer's analyser at what the overlay shows: while this page shows it, the
        selected channel (unless the analyser page's source is to be kept) at the page's tap;
        otherwise as every analyser view does. */
    void updateRtaSource();

    /** The faders above the analyser overlay. */
    void raiseFaders();

    int getChannel() const noexcept { return channel; }
    juce::Component* getOwner() const noexcept { return owner; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The analyser block the overlay draws: the last bank-4 values, -32768 before any came. */
    static std::array<MeterValue, CrtaCurve::bandCount> geqRtaBuffer;

    // The controls, for tests and pictures.
    std::array<std::unique_ptr<FxFader>, bandCount> faders;
    xButton eqSwitch, resetButton, rtaSwitch, postSwitch, specSwitch;
    rButton modeSelector;
    CrtaCurve graph;
    ChannelInputField header;
    ChannelOutputField output;

private:
    juce::Component* owner;
    int channel = 21;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelGeq)
};
