#include "MixerSetup.h"

#include "controls/StandInView.h"

MixerSetup::MixerSetup ()
{
    setSize (596, 376);
}

MixerSetup::~MixerSetup() = default;

bool MixerSetup::handleMessage (const ChangeEntry&)
{
    return false;
}

void MixerSetup::paint (juce::Graphics& g)
{
    paintStandInView (g, *this, "MixerSetup");
}
