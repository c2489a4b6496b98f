#include "RecorderControl.h"

#include "controls/StandInView.h"

RecorderControl::RecorderControl (juce::Component*)
{
    setSize (880, 460);
}

RecorderControl::~RecorderControl() = default;

bool RecorderControl::handleMessage (const ChangeEntry&)
{
    return false;
}

void RecorderControl::selectCurrentFile()
{
}

void RecorderControl::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "RecorderControl");
}
