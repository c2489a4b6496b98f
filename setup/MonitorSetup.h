#pragma once

#include "controls/BindingSet.h"
#include "controls/Placement.h"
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

/** The setup tab "Monitor": the mixer's monitor and solo section /config/solo, its source, the
    solo modes of channels and buses, the PFL dim switch, dim, mono and mute of the monitor
    output, and faders for the monitor level, the source trim and the dim gain.

    Every control is bound to its parameter, so the page only builds, places and refreshes them;
    it gets the 'N' entries of the solo node (group 27). Message thread only. */
class MonitorSetup : public juce::Component
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 376;

    MonitorSetup();
    ~MonitorSetup() override;

    /** Refreshes the controls bound to a changed solo parameter; always false. */
    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The monitor source list, by the option index of /config/solo/source. */
    static constexpr int sourceCount = 15;
    static const char* const sourceItems[sourceCount];

    // The controls, by role, for tests and pictures.
    xCombobox sourceBox;
    rButton channelSolo, busSolo;
    tButton pflDim { "PFL-Dim", 0 };
    xButton dim { "Dim", juce::Colour (0xff42f2e8) };
    xButton mono { "Mono", juce::Colour (0xff42f2e8) };
    xButton mute { "Mute", juce::Colour (0xffff4242) };
    std::array<xFader, 3> faders;                // level, source trim, dim gain
    std::array<xTextbox, 3> valueBoxes;
    Cfaderscale levelScale { 6 }, trimScale { 7 }, dimScale { 10 };

private:
    BindingSet bindings;
    PlacementTable placements;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonitorSetup)
};
