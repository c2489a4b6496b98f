/*
 * Hosts the parametric and graphic EQ pages in a tabbed component with its tabs on the right, and
 * keeps the sub-tabs in step with the shown strip's kind and EQ mode. setChannel rebuilds the
 * tabs: buses and the main strip get three tabs ("PEQ", "GEQ", "FEQ", the last two sharing the
 * graphic page), other strips with an eq node get one, and strips without one get none. Picking a
 * tab runs changeListenerCallback, which writes the tab index into the strip's mode parameter. A
 * change of that parameter coming back through handleMessage moves the tab to match.
 */
#include "ChannelEq.h"

#include "model/mixer/MixerTree.h"

namespace
{
    const juce::Colour tabColour (0xff3e3e3e);

    bool isBusOrMain (int c) noexcept
    {
        // Buses, and every index above 30 (the main strip is 31), count as having EQ modes.
        return (c >= ChannelIndex::firstBus && c < ChannelIndex::firstBus + ChannelIndex::busCount) || c > 30;
    }
}

ChannelEq::ChannelEq (juce::Component* ownerComponent)
    : owner (ownerComponent),
      parametric (std::make_unique<ChannelPeq> (owner)),
      graphic (std::make_unique<ChannelGeq> (owner)),
      tabs (std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtRight))
{
    setName ("ChannelEq");
    // The listener sits on the tab bar itself, so each tab choice reaches changeListenerCallback.
    tabs->getTabbedButtonBar().addChangeListener (this);
    addAndMakeVisible (*tabs);
}

ChannelEq::~ChannelEq()
{
    tabs->getTabbedButtonBar().removeChangeListener (this);
    // The tabs go first: they refer to both pages without owning them, so the pages must outlive
    // them.
    tabs.reset();
    graphic.reset();
    parametric.reset();
}

bool ChannelEq::hasModes() const noexcept
{
    return isBusOrMain (channel);
}

Cparam* ChannelEq::modeParam() const
{
    // A missing tree or an out-of-range channel gives null, so callers skip reading and writing
    // the mode.
    if (mixerTree == nullptr || channel < 0 || channel >= ChannelIndex::stripCount)
        return nullptr;

    auto* eq = mixerTree->channels[channel]->eq;
    return eq != nullptr ? eq->mode : nullptr;
}

void ChannelEq::addPage (const char* name, juce::Component& page)
{
    // false: the tabbed component must not delete the page, because this class owns it and "GEQ"
    // and "FEQ" share one page.
    tabs->addTab (name, tabColour, &page, false);
}

void ChannelEq::setChannel (int newChannel)
{
    channel = newChannel;
    parametric->setChannel (channel);
    parametric->refresh();

    if (hasModes())
    {
        graphic->setChannel (channel);

        // Tabs are added only when the count is 0 or 1, so moving between buses keeps the three
        // existing tabs; coming from an input with just "PEQ", only "GEQ" and "FEQ" are appended.
        if (tabs->getNumTabs() == 0)
            addPage ("PEQ", *parametric);

        if (tabs->getNumTabs() == 1)
        {
            // "FEQ" is the same graphic page in the strip's other graphic mode.
            addPage ("GEQ", *graphic);
            addPage ("FEQ", *graphic);
        }

        if (auto* mode = modeParam())
            tabs->setCurrentTabIndex ((int) mode->getIndex());

        return;
    }

    // Leaving a bus or the main strip removes the tabs from the end, so index 0 stays "PEQ".
    if (tabs->getNumTabs() == 3)
    {
        tabs->removeTab (2);
        tabs->removeTab (1);
    }

    const bool hasEq = mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount
                       && mixerTree->channels[channel]->eq != nullptr;

    if (! hasEq)
    {
        // A strip without an eq node (the effect sends) loses its last tab as well.
        if (tabs->getNumTabs() > 0)
            tabs->removeTab (0);

        return;
    }

    if (tabs->getNumTabs() == 0)
        addPage ("PEQ", *parametric);

    tabs->setCurrentTabIndex (0);
}

bool ChannelEq::handleMessage (const ChangeEntry& entry)
{
    parametric->handleMessage (entry);

    if (hasModes())
    {
        // Only when all three tabs exist, so a mode of 1 or 2 always names a real tab.
        if (auto* mode = modeParam(); mode != nullptr && entry.data == mode && tabs->getNumTabs() == 3)
            tabs->setCurrentTabIndex ((int) mode->getIndex());

        graphic->handleMessage (entry);
    }

    return false;
}

void ChannelEq::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (! hasModes())
        return;

    const int tab = tabs->getCurrentTabIndex();

    if (tab < 0)
        return;

    // The tab index is the mode: 0 "PEQ", 1 "GEQ", 2 "FEQ".
    if (auto* mode = modeParam())
        mode->setIndex (tab);

    // "GEQ" and "FEQ" both rebind the graphic page; tab 0 rebinds and refreshes the parametric
    // page.
    if (tab != 0)
    {
        graphic->setChannel (channel);
    }
    else
    {
        parametric->setChannel (channel);
        parametric->refresh();
    }
}

void ChannelEq::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff212121));
}

void ChannelEq::resized()
{
    tabs->setBounds (getLocalBounds());
}
