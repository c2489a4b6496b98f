#include "MainSoloMeter.h"

#include "controls/StandInView.h"

MainSoloMeter::MainSoloMeter ()
{
    setSize (128, 270);
}

MainSoloMeter::~MainSoloMeter() = default;

bool MainSoloMeter::handleMessage (const ChangeEntry&)
{
    return false;
}

void MainSoloMeter::reset()
{
}

void MainSoloMeter::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "MainSoloMeter");
}
