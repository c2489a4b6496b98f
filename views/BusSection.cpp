#include "BusSection.h"

#include "controls/StandInView.h"

BusSection::BusSection (juce::Component*)
{
    setName ("Bus Section");
    setSize (351, 467);
}

BusSection::~BusSection() = default;

bool BusSection::handleMessage (const ChangeEntry&)
{
    return false;
}

void BusSection::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "BusSection");
}
