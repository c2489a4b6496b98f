#include "Csnapshotcontrol.h"

#include "controls/StandInView.h"

Csnapshotcontrol::Csnapshotcontrol (juce::Component*)
{
    setSize (720, 564);
}

Csnapshotcontrol::~Csnapshotcontrol() = default;

bool Csnapshotcontrol::handleMessage (const ChangeEntry&)
{
    return false;
}

void Csnapshotcontrol::loadScope()
{
}

void Csnapshotcontrol::storeScope()
{
}

void Csnapshotcontrol::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "Csnapshotcontrol");
}
