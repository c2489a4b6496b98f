#include "MonitorSetup.h"

#include "controls/StandInView.h"

MonitorSetup::MonitorSetup ()
{
    setSize (596, 376);
}

MonitorSetup::~MonitorSetup() = default;

bool MonitorSetup::handleMessage (const ChangeEntry&)
{
    return false;
}

void MonitorSetup::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "MonitorSetup");
}
