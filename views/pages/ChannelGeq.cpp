#include "ChannelGeq.h"

#include "controls/StandInView.h"

ChannelGeq::ChannelGeq (juce::Component*)
{
    setName ("ChannelGeq");
}

ChannelGeq::~ChannelGeq() = default;

void ChannelGeq::setChannel (int newChannel)
{
    channel = newChannel;
    repaint();
}

bool ChannelGeq::handleMessage (const ChangeEntry&)
{
    return false;
}

void ChannelGeq::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, getName());
}
