#include "AnalyserSource.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr int monitorSource = 32;     // "MON", the last of the mixer's analyser sources
}

void applyAnalyserSourceRule()
{
    if (mixerTree == nullptr || localTree == nullptr)
        return;

    const auto& view = *localTree->rta;
    auto& mixerRta = *mixerTree->stat->rta;
    const bool soloPriority = view.soloprio->getIndex() != 0 && mixerTree->stat->solo->getIndex() != 0;
    const int chosen = view.source->getIndex();

    // The page's list starts with "Selected Ch", so its other items are the mixer's sources + 1.
    const int source = soloPriority ? monitorSource
                     : chosen >= 1  ? chosen - 1
                                    : localTree->chan->selidx->getIndex();

    mixerRta.source->setIndex (source);
    mixerRta.pos->setIndex (view.pos->getIndex());
}
