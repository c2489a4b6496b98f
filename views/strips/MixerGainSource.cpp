#include "MixerGainSource.h"

#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"

#include <iterator>

namespace
{
    constexpr int auxChannel = 16;
    constexpr int mixerGainSourceAuxHeadamp = 16;

    bool returnSwitchOn (const Cchannel& strip) noexcept
    {
        return strip.preamp != nullptr && strip.preamp->rtnsw != nullptr && strip.preamp->rtnsw->getIndex() != 0;
    }
}

// Returns the empty source for any channel outside 0-16. Only class 0 and 1 check the USB return
// switch; when it is on, the return trim takes the gain bar and the headamp's gain is never used.
// For example, channel 16 under class 1 with the switch on gets rtntrim as its gain, and headamp
// 16 adds nothing, because the aux gets no phantom. Under class 2 the aux has no headamp, so it
// gets nothing. A headamp index outside the tree's array returns at once, keeping any return trim
// already set.
MixerGainSource mixerGainSource (Croot& mixer, int32_t channel, int32_t modelClass)
{
    MixerGainSource source;

    if (channel < 0 || channel > auxChannel)
        return source;

    auto& strip = *mixer.channels[channel];
    const bool olderModel = modelClass < 2;

    if (olderModel && returnSwitchOn (strip))
    {
        source.gain = strip.preamp->rtntrim;
        source.returnTrim = true;
    }

    int headamp = -1;

    if (channel == auxChannel)
        headamp = olderModel ? mixerGainSourceAuxHeadamp : -1;
    else if (strip.config != nullptr && strip.config->insrc != nullptr)
        headamp = mapHeadampIndex ((int32_t) strip.config->insrc->getIndex(), modelClass);

    if (headamp < 0 || headamp >= (int) std::size (mixer.headamps))
        return source;

    auto* amp = mixer.headamps[headamp];

    if (! source.returnTrim)
        source.gain = amp->gain;

    if (channel != auxChannel)
        source.phantom = amp->phantom;

    return source;
}
