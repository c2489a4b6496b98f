#include "SetupModule.h"

#include "controls/StandInView.h"

SetupModule::SetupModule ()
{
    setSize (600, 416);
}

SetupModule::~SetupModule() = default;

void SetupModule::changeListenerCallback (juce::ChangeBroadcaster*)
{
}

void SetupModule::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "SetupModule");
}
