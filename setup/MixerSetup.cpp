/*
 * Binds the audio and MIDI page's controls to the mixer's preferences, its link configuration, one
 * editor preference and the local MIDI switches, and refreshes them from change entries sorted by
 * group. The MIDI switches mirror the bits of the mixer's midiconfig number in both directions.
 * resized places the controls from a table and enables or disables them by the model class and the
 * pass-through switch.
 */
#include "MixerSetup.h"

#include "SetupPageLook.h"

#include "model/local/LocalSetup.h"
#include "model/local/LocalTree.h"
#include "model/mixer/GlobalNodes.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "model/mixer/PrefsNodes.h"

#include <algorithm>

namespace
{
    const char* const clockRates[] = { "48 kHz", "44.1 kHz" };
    const char* const usbModes[] = { "18/18 ch", "2/2 ch" };

    using setuplook::Text;

    const Text mixerTexts[] = {
        { "Audio and Midi Settings:", { 30, 15, 240, 30 }, true },
        { "Clock Rate", { 50, 48, 160, 30 } },
        { "Safe Levels", { 50, 78, 160, 30 } },
        { "Link Pref.", { 50, 108, 160, 30 } },
        { "Mute System", { 50, 138, 160, 30 } },
        { "USB Interface", { 50, 168, 160, 30 } },
        { "MIDI Config", { 50, 198, 160, 30 } },
    };

    Cprefs& mixerPrefs() { return *mixerTree->prefs; }
}

// Both selectors get two texts each and a width of 80.
MixerSetup::MixerSetup()
    : clockRate (false, clockRates, 2, 80, juce::Colour (setuplook::textColour)),
      usbInterface (false, usbModes, 2, 80, juce::Colour (setuplook::textColour))
{
    auto& prefs = mixerPrefs();
    auto& config = *mixerTree->config;
    auto& setup = *localTree->setup;

    for (juce::Component* c : std::initializer_list<juce::Component*> {
             &clockRate, &safeLevels, &linkBoxes[0], &linkBoxes[1], &linkBoxes[2], &linkBoxes[3],
             &hardMutes, &dcaMutes, &invertMutes, &usbInterface })
        addAndMakeVisible (c);

    for (auto& box : midiBoxes)
        addAndMakeVisible (box);

    // Same order as linkBoxes and their placements: preamp, EQ, dynamics, fader/mute.
    Cparam* const linkParams[] = { config.linkPreamp, config.linkEq, config.linkDyn, config.linkFdrmute };

    for (size_t i = 0; i < linkBoxes.size(); ++i)
    {
        linkBoxes[i].setParam (linkParams[i]);
        linkBindings.add (&linkBoxes[i]);
    }

    clockRate.setParam (prefs.clockrate);
    safeLevels.setParam (prefs.ponmute);
    hardMutes.setParam (prefs.hardmute);
    dcaMutes.setParam (prefs.dcamute);
    usbInterface.setParam (prefs.usbifcmode);
    prefsBindings.add ({ &clockRate, &safeLevels, &hardMutes, &dcaMutes, &usbInterface });

    // The inverted mutes are an editor preference; their entries come with the local preferences.
    invertMutes.setParam (mixerTree->localPrefs->invertmutes);

    for (int i = 0; i < midiBoxCount; ++i)
    {
        // The switch pointers are kept so entries of the local group can be matched to their box.
        midiSwitches[i] = setup.midicfg[i];
        midiBoxes[(size_t) i].setParam (midiSwitches[i]);
        localBindings.add (&midiBoxes[(size_t) i]);
    }

    // Each row is a control and its x, y, width and height; resized applies them.
    placements = {
        { &clockRate, 150, 50, 200, 26 },
        { &safeLevels, 150, 80, 200, 26 },
        { &linkBoxes[0], 150, 110, 80, 26 },
        { &linkBoxes[1], 230, 110, 80, 26 },
        { &linkBoxes[2], 310, 110, 80, 26 },
        { &linkBoxes[3], 390, 110, 160, 26 },
        { &hardMutes, 150, 140, 160, 26 },
        { &dcaMutes, 270, 140, 160, 26 },
        { &invertMutes, 390, 140, 160, 26 },
        { &usbInterface, 150, 170, 160, 26 },
        { &midiBoxes[0], 150, 200, 80, 26 },
        { &midiBoxes[1], 230, 200, 80, 26 },
        { &midiBoxes[2], 310, 200, 100, 26 },
        { &midiBoxes[3], 150, 230, 80, 26 },
        { &midiBoxes[4], 230, 230, 80, 26 },
        { &midiBoxes[5], 310, 230, 80, 26 },
        { &midiBoxes[6], 400, 230, 160, 26 },
    };

    setSize (pageWidth, pageHeight);
}

MixerSetup::~MixerSetup() = default;

int MixerSetup::midiSwitchIndex (const void* param) const
{
    // Null switches never match; -1 means the entry is not a MIDI switch.
    for (int i = 0; i < midiBoxCount; ++i)
        if (midiSwitches[i] != nullptr && midiSwitches[i] == param)
            return i;

    return -1;
}

bool MixerSetup::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind != changeLocal)
        return false;

    if (entry.group == kindLinkConfig)
    {
        linkBindings.refreshFor (entry);
    }
    else if (entry.group == kindPrefs)
    {
        prefsBindings.refreshFor (entry);

        // The mixer's number drives the switches; each posts only when its bit really changed.
        auto* midiconfig = mixerPrefs().midiconfig;

        if (entry.data == midiconfig)
        {
            // Bit i drives switch i: bits 5 (binary 101) sets switches 0 and 2 to 1 and the others
            // to 0.
            const auto bits = midiconfig->getIndex();

            for (int i = 0; i < midiBoxCount; ++i)
                if (midiSwitches[i] != nullptr)
                    midiSwitches[i]->setIndex ((bits >> i) & 1);
        }
    }
    else if (entry.group == kindLocalPrefs)
    {
        // Only the inverted-mute box is bound to local preferences, so other entries of this group
        // are ignored.
        if (entry.data == invertMutes.getParam())
            invertMutes.refresh();
    }
    else if (entry.group == kindLocal)
    {
        const auto i = midiSwitchIndex (entry.data);

        if (i >= 0)
        {
            midiBoxes[(size_t) i].refresh();

            // A switch changed by a click (or by the number above) writes its bit back; setting
            // the number to what it already is posts nothing, so the two never chase each other.
            auto* midiconfig = mixerPrefs().midiconfig;
            // For i = 2 with the number at 1: switching on gives 1 | 4 = 5, switching off gives 1
            // & ~4 = 1.
            const auto bit = 1 << i;
            const auto bits = midiSwitches[i]->getIndex() == 1 ? (midiconfig->getIndex() | bit)
                                                               : (midiconfig->getIndex() & ~bit);
            // The clamp keeps the number within seven bits, 0 to 127.
            midiconfig->setIndex (std::clamp (bits, 0, 127));

            // The pass-through switch changes which boxes are enabled, and resized re-runs
            // updateEnabledStates.
            if (i == passThruBit)
                resized();
        }
    }

    return false;
}

void MixerSetup::updateEnabledStates()
{
    const auto modelClass = currentModelClass.load();
    // A missing pass-through switch counts as off.
    const bool passThru = midiSwitches[passThruBit] != nullptr && midiSwitches[passThruBit]->getIndex() == 1;

    usbInterface.setActive (modelClass < 2);

    // The first three boxes are disabled while pass-through is on; the next three also need a
    // model class of at most 1.
    for (int i = 0; i < 3; ++i)
        midiBoxes[(size_t) i].setEnabled (! passThru);

    for (int i = 3; i < 6; ++i)
        midiBoxes[(size_t) i].setEnabled (! passThru && modelClass <= 1);

    // The pass-through box itself depends only on the model class, so it can always be switched
    // back off on those models.
    midiBoxes[passThruBit].setEnabled (modelClass < 2);
}

void MixerSetup::resized()
{
    placements.apply();
    updateEnabledStates();
}

void MixerSetup::paint (juce::Graphics& g)
{
    setuplook::fillWell (g, *this);
    setuplook::drawTexts (g, mixerTexts);
}
