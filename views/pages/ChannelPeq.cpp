#include "ChannelPeq.h"

#include "controls/StandInView.h"

ChannelPeq::ChannelPeq (juce::Component*)
{
    setName ("ChannelPeq");
}

ChannelPeq::~ChannelPeq() = default;

void ChannelPeq::setChannel (int newChannel)
{
    channel = newChannel;
    repaint();
}

bool ChannelPeq::handleMessage (const ChangeEntry&)
{
    return false;
}

void ChannelPeq::refresh()
{
    repaint();
}

void ChannelPeq::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, getName());
}
