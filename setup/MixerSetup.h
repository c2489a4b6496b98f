#pragma once

#include "controls/BindingSet.h"
#include "controls/Placement.h"
#include "controls/rButton.h"
#include "controls/tButton.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class Cparam;

/** The setup tab "Audio/Midi": the mixer's clock rate, the outputs muted at power cycle, the link
    preferences of stereo-linked channels, the mute system, the USB audio interface mode and the
    MIDI configuration.

    Every control is bound straight to its parameter. The MIDI configuration is the exception: the
    mixer keeps it as one 7-bit number (/-prefs/midiconfig), the page shows it as seven tick boxes
    on the seven local "midicfg" switches and keeps number and switches in step both ways.
    Which boxes are usable depends on the pass-through switch and the model class, and is decided
    at every layout. Message thread only. */
class MixerSetup : public juce::Component
{
public:
    static constexpr int pageWidth = 596;
    static constexpr int pageHeight = 376;
    static constexpr int midiBoxCount = 7;
    static constexpr int passThruBit = 6;

    MixerSetup();
    ~MixerSetup() override;

    /** Refreshes the controls of a changed parameter and keeps the MIDI number and switches in
        step; always false. */
    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The controls, by role, for tests and pictures.
    rButton clockRate;
    tButton safeLevels { "Mute outputs at power cycle", 0 };
    std::array<tButton, 4> linkBoxes { { { "Preamp", 0 }, { "EQ", 0 }, { "Dyn", 0 }, { "Fader, Mute", 0 } } };
    tButton hardMutes { "Hard Mutes", 0 };
    tButton dcaMutes { "DCA Groups", 0 };
    tButton invertMutes { "Channel ON buttons", 0 };
    rButton usbInterface;
    std::array<tButton, midiBoxCount> midiBoxes { { { "DIN Rx", 0 }, { "DIN Tx", 0 }, { "DIN X-OSC", 0 }, { "USB Rx", 0 },
                                                    { "USB Tx", 0 }, { "USB/OSC", 0 }, { "USB-DIN Pass Thru", 0 } } };

private:
    void updateEnabledStates();
    int midiSwitchIndex (const void* param) const;

    BindingSet linkBindings, prefsBindings, localBindings;
    PlacementTable placements;
    Cparam* midiSwitches[midiBoxCount] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixerSetup)
};
