#pragma once

#include "controls/BindingSet.h"
#include "controls/CrtaCurve.h"
#include "controls/iButton.h"
#include "controls/meters/FaderScale.h"
#include "controls/rButton.h"
#include "controls/sliders/xFader.h"
#include "controls/tButton.h"
#include "controls/xButton.h"
#include "controls/xCombobox.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

/** The analyser page, shown by the RTA window, which never owns it: the mixer's 100-band
    analyser (meter bank 4) as bars or a spectrogram, with its source, tap, detector, decay,
    peak hold, range and gain beside and below it, and the settings the two EQ pages use for
    their overlays. A compact view shows the graph alone.

    It hears every change entry, also while its window is closed, so its controls stay current;
    opening the window refreshes it and subscribes bank 4. While a solo is active under solo
    priority the analyser listens to the monitor bus; when the page switched it there, the
    solo's end puts the chosen source back. Message thread only. */
class RtaPage : public juce::Component,
                public juce::Slider::Listener
{
public:
    static constexpr int fullWidth = 780;
    static constexpr int fullHeight = 424;

    /** The faders, in order. */
    enum Fader { decay, peakHold, gain, opacity };

    explicit RtaPage (juce::Component* owner);
    ~RtaPage() override;

    bool handleMessage (const ChangeEntry& entry);

    /** Restarts the analyser display and subscribes its meter bank. */
    void refresh();

    /** The gain fader: "gain" and "gain30" always share one position. */
    void sliderValueChanged (juce::Slider* slider) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isCompact() const;

    juce::Component* getOwner() const noexcept { return owner; }

    /** A label of the frequency axis: its text and the left edge of its 30 px box. */
    struct AxisLabel
    {
        const char* text;
        int x;
    };

    /** The labels drawn under a graph of the given width; thinned, a narrow axis (below 440 px)
        gets every second label up to 10 kHz, then the last. */
    static std::vector<AxisLabel> frequencyAxis (int width, bool thinned);

    /** The analyser block the graph draws: the last bank-4 values, -32768 before any came. */
    static std::array<MeterValue, CrtaCurve::bandCount> rtaPageBuffer;

    /** Whether the end of a solo puts the chosen analyser source back. */
    static bool rtaSoloRestore;

    // The controls, for tests and pictures.
    xButton displayMode;
    rButton rangeSelector, tapSelector, detectorSelector;
    iButton compactSwitch;
    tButton soloPriority { "Solo Priority", 0 };
    tButton autoGain { "Auto Gain", 0 };
    std::array<tButton, 5> optionBoxes {{ { "Spectrograph", 0 }, { "Pre Eq", 0 }, { "Spectrograph", 0 },
                                          { "Post Geq", 0 }, { "Use RTA Source", 0 } }};
    xCombobox sourceList;
    CrtaCurve graph;
    std::array<xTextbox, 4> valueBoxes;
    std::array<xFader, 4> faders;
    std::array<Cfaderscale, 4> scales {{ Cfaderscale (9), Cfaderscale (9), Cfaderscale (9), Cfaderscale (9) }};

private:
    void applyScaleLabels();
    void applyCurveSetup();
    void refreshOptionBoxes();
    void syncSourceList();
    void bindGainFader();
    void clearAndRepaintGraph();
    void handleSolo();
    void handleCompact();

    juce::Component* owner;
    BindingSet bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RtaPage)
};
