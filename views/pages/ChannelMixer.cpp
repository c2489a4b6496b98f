#include "ChannelMixer.h"

#include "model/mixer/ChannelIndex.h"
#include "model/node/NodeKinds.h"

namespace
{
    constexpr int channelMixerReductionBank = 6;
    constexpr int overviewStripHeight = 370;    // as tall as a channel strip; the tab shows the top
}

ChannelMixer::ChannelMixer (juce::Component* ownerComponent)
    : owner (ownerComponent)
{
    setName ("Mixer");

    // It fills all of itself: a repaint of a meter in a strip then stops here instead of
    // searching the tab, the section and all their children for what covers it.
    setOpaque (true);

    for (int i = 0; i < stripCount; ++i)
    {
        auto& strip = strips[(size_t) i];
        strip = std::make_unique<MixerStrip> (owner, i);
        strip->refreshEqThumbnail();
        addAndMakeVisible (*strip);
    }
}

ChannelMixer::~ChannelMixer() = default;

bool ChannelMixer::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind == changeMeter)
    {
        if (entry.index == channelMixerReductionBank)
            for (int i = 0; i < ChannelIndex::inputCount; ++i)
                strips[(size_t) i]->handleMessage (entry);

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    if (entry.group == kindStripConfig || entry.group == kindStereoLink || entry.group == kindHeadamp)
    {
        for (auto& strip : strips)
            strip->handleMessage (entry);
    }
    else if (entry.index < stripCount)
    {
        strips[entry.index]->handleMessage (entry);
    }

    return false;
}

void ChannelMixer::refresh()
{
    for (auto& strip : strips)
    {
        strip->refresh();
        strip->refreshEqThumbnail();
    }
}

void ChannelMixer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void ChannelMixer::resized()
{
    for (int i = 0; i < stripCount; ++i)
        strips[(size_t) i]->setBounds (MixerStrip::stripWidth * i, 0, MixerStrip::stripWidth, overviewStripHeight);
}
