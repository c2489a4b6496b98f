/*
 * Hosts the setup pages in an icon tab bar and keeps them in step with the mixer. Whenever the bar
 * reports a change, the local editable preferences are refilled from the mixer's and their address
 * texts are reformatted. The current page is then laid out again and its tab icon lit.
 */
#include "SetupModule.h"

#include "ShellHolders.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

namespace
{
    // The tab order differs from the holder order: AP, WLAN and LAN take lanSetupPages 2, 1 and 0.
    // A holder not yet built gives a null page.
    std::vector<ModuleTabs::Tab> setupTabs()
    {
        return {
            { "Connection", connectPage.get(),      "setupTab.connection.normal", "setupTab.connection.selected" },
            { "AP",         lanSetupPages[2].get(), "setupTab.ap.normal",         "setupTab.ap.selected" },
            { "WLAN",       lanSetupPages[1].get(), "setupTab.wlan.normal",       "setupTab.wlan.selected" },
            { "LAN",        lanSetupPages[0].get(), "setupTab.lan.normal",        "setupTab.lan.selected" },
            { "Audio/Midi", mixerSetupPage.get(),   "setupTab.audioMidi.normal",  "setupTab.audioMidi.selected" },
            { "Monitor",    monitorSetupPage.get(), "setupTab.monitor.normal",    "setupTab.monitor.selected" },
            { "GUI Prefs",  guiSetupPage.get(),     "setupTab.guiPrefs.normal",   "setupTab.guiPrefs.selected" },
        };
    }
}

SetupModule::SetupModule()
    : tabbed (std::make_unique<ModuleTabs> (setupTabs()))
{
    setOpaque (true);
    addAndMakeVisible (*tabbed);
    // Registered once the bar exists; the destructor unregisters before the bar is destroyed.
    tabbed->setTabListener (this);
    setSize (600, 416);
}

SetupModule::~SetupModule()
{
    tabbed->setTabListener (nullptr);
}

void SetupModule::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The copy is skipped while either tree is missing or the local prefs are not a Cprefs; the
    // page refresh below still runs.
    if (mixerTree != nullptr && localTree != nullptr)
    {
        if (auto* copy = dynamic_cast<Cprefs*> (localTree->setup->prefs))
        {
            copy->copyValuesFrom (*mixerTree->prefs);
            Cprefs::formatLanAddresses (*copy, localTree->setup->network->lanip);
            Cprefs::formatIsAddresses (*copy, localTree->setup->network->isip);
        }
    }

    if (auto* page = tabbed->getCurrentContentComponent())
        page->resized();

    tabbed->lightIcon (tabbed->getCurrentTabIndex());
}

void SetupModule::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff212121));
}

void SetupModule::resized()
{
    // Leaves a 2-pixel border of the painted background; jmax keeps the size at zero or above in a
    // tiny window.
    tabbed->setBounds (2, 2, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight() - 4));
}

bool SetupModule::keyPressed (const juce::KeyPress& key)
{
    // Every key goes to the tab bar; a false result lets the key travel on to the parents.
    return tabbed->stepByKey (key);
}
