#include "RoutingModule.h"

#include "controls/StandInView.h"

RoutingModule::RoutingModule ()
{
    setSize (880, 558);
}

RoutingModule::~RoutingModule() = default;

void RoutingModule::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "RoutingModule");
}
