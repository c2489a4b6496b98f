#include "FaderSection.h"

#include "controls/StandInView.h"

FaderSection::FaderSection (juce::Component*)
{
    setName ("FaderSection");
    setSize (1154, 712);
}

FaderSection::~FaderSection() = default;

bool FaderSection::handleMessage (const ChangeEntry&)
{
    return false;
}

void FaderSection::setCurrentTab (int tab)
{
    if (tab >= 0 && tab < tabCount)
        currentTab = tab;
}

void FaderSection::changeListenerCallback (juce::ChangeBroadcaster*)
{
}

void FaderSection::refresh()
{
}

void FaderSection::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "FaderSection");
}
