#pragma once

#include "controls/BindingSet.h"
#include "controls/Cdyngraph.h"
#include "controls/CeqCurve.h"
#include "controls/iButton.h"
#include "controls/meters/Meter.h"
#include "controls/sliders/xFader.h"
#include "controls/xButton.h"
#include "controls/xTextbox.h"
#include "model/queue/ChangeEntry.h"
#include "views/parts/GeqGraph.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The overview strip of the "Mixer" tab and of the user layers, 47 pixels wide: gain or return
    trim, polarity, phantom and link, ten send levels (or subgroup switches and pair pans), the
    gate, EQ and compressor thumbnails with their gain-reduction meters, and the pan. Controls a
    strip kind lacks are not built. A plain click on a section selects the channel and opens its
    channel tab; with Ctrl or the right button it switches that section on or off instead.
    The channel is fixed at construction. Message thread only. */
class MixerStrip : public juce::Component,
                   public juce::Button::Listener
{
public:
    static constexpr int stripWidth = 47;
    static constexpr int stripHeight = 310;

    /** The channel tabs a click opens. */
    enum Tab { inputTab = 2, gateTab = 3, eqTab = 4, compressorTab = 5 };

    MixerStrip (juce::Component* owner, int channel);
    ~MixerStrip() override;

    /** Rebinds every control to the tree as it is now and shows it. */
    void refresh();

    /** Feeds the EQ thumbnail from the tree and repaints it. */
    void refreshEqThumbnail();

    /** Refreshes what an 'N' entry touches and feeds the meters from 'M' entries; always false. */
    bool handleMessage (const ChangeEntry& entry);

    int getChannel() const noexcept { return channel; }
    bool isSelected() const noexcept { return selected; }

    void buttonClicked (juce::Button* button) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The controls, for the panels and tests; null where the strip kind has none.
    std::unique_ptr<xTextbox> gainBox;
    std::unique_ptr<xFader> gainBar;
    std::array<std::unique_ptr<xFader>, 10> sendBars;
    std::array<std::unique_ptr<xButton>, 6> subgroupSwitches;
    std::array<std::unique_ptr<xFader>, 3> pairPans;
    std::unique_ptr<iButton> polaritySwitch, phantomSwitch, linkSwitch;
    std::unique_ptr<xButton> gateArea, compressorArea, eqArea;
    std::unique_ptr<xFader> panBar;
    std::unique_ptr<CeqCurve> eqThumbnail;
    std::unique_ptr<GeqGraph> geqThumbnail;
    std::unique_ptr<Cdyngraph> gateThumbnail, compressorThumbnail;
    std::unique_ptr<gMeter> gateMeter, compressorMeter;

private:
    void bindGainSource();
    void refreshSends();
    /** Shows the sends firstSend to lastSend anew, with the bus pairs they feed. */
    void refreshSendsTo (int firstSend, int lastSend);
    void showSend (int k);
    void showPair (int q);
    void showDynamicsLook (Cdyngraph& graph, const Cparam* on);
    void showGeqColour();
    void showEqMode();
    void updateEqFlags();
    int eqFlags() const;
    bool isGraphicEqShown() const;
    void openTab (int tab);

    juce::Component* owner;
    const int channel;
    bool selected = false;
    BindingSet bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerStrip)
};
