/*
 * Works out which tree parameters a channel strip's controls bind to for a strip index and fader
 * layer. channelStripBinding rejects indexes without a solo switch, then fills the record from the
 * DCA branch for DCA strips and from the strip's mix otherwise. The fader moves to a send level
 * only when layerMovesSend allows it and that send exists.
 */
#include "StripBinding.h"

#include "model/mixer/MixerTree.h"

int soloSwitchIndex (int32_t channel) noexcept
{
    if (channel < 0 || channel >= ChannelIndex::firstDca + ChannelIndex::dcaCount)
        return -1;

    // Example: channel 35 maps to solo switch 53.
    return channel <= 20 ? channel : channel + 18;
}

int stripBarCount (int32_t channel) noexcept
{
    return (channel >= ChannelIndex::firstReturn && channel <= 20) || channel == ChannelIndex::mainStrip ? 2 : 1;
}

bool layerMovesSend (int32_t channel, int32_t layer) noexcept
{
    return channel >= 0 && channel <= 20 && layer >= 0 && layer < Cchmix::maxSends;
}

StripBinding channelStripBinding (Croot& mixer, int32_t channel, int32_t layer)
{
    StripBinding b;
    const int solo = soloSwitchIndex (channel);

    // Out-of-range channels get an all-null record with one bar.
    if (solo < 0)
        return b;

    b.solo = mixer.stat->soloSwitches[solo];
    b.barCount = stripBarCount (channel);

    // DCA strips stop here, so their automix and group members stay null.
    if (channel >= ChannelIndex::firstDca)
    {
        auto* dca = mixer.dcas[channel - ChannelIndex::firstDca];
        b.fader = dca->fader;
        b.mute = dca->on;
        b.colour = dca->config->color;
        return b;
    }

    auto* strip = mixer.channels[channel];
    auto* mix = strip->mix;
    b.fader = mix->fader;

    // Layers 10 and above, sends beyond sendCount and null send slots keep the strip's own fader.
    if (layerMovesSend (channel, layer) && layer < mix->sendCount && mix->sends[layer] != nullptr)
        b.fader = mix->sends[layer]->level;

    b.mute = mix->on;
    b.colour = strip->config->color;

    if (strip->automix != nullptr)
    {
        b.automixGroup = strip->automix->group;
        b.automixWeight = strip->automix->weight;
    }

    if (channel < ChannelIndex::mainStrip && strip->grp != nullptr)
    {
        b.dca = strip->grp->dca;
        b.muteGroups = strip->grp->mute;
    }

    return b;
}
