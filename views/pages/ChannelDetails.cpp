#include "ChannelDetails.h"

#include "controls/StandInView.h"

ChannelDetails::ChannelDetails (juce::Component*)
{
    setName ("ChannelDetails");
}

ChannelDetails::~ChannelDetails() = default;

void ChannelDetails::setChannel (int newChannel)
{
    channel = newChannel;
    repaint();
}

bool ChannelDetails::handleMessage (const ChangeEntry&)
{
    return false;
}

void ChannelDetails::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, getName());
}
