#include "MeterIO.h"

#include "controls/StandInView.h"

MeterIO::MeterIO (juce::Component*)
{
    setName ("MeterIO");
}

MeterIO::~MeterIO() = default;

bool MeterIO::handleMessage (const ChangeEntry&)
{
    return false;
}

void MeterIO::reset()
{
}

void MeterIO::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, getName());
}
