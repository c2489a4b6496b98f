#include "AnalyserSource.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

bool soloHasAnalyserPriority()
{
    if (mixerTree == nullptr || localTree == nullptr)
        return false;

    return localTree->rta->soloprio->getIndex() != 0 && mixerTree->stat->solo->getIndex() != 0;
}

void pointAnalyserAtSource()
{
    if (mixerTree == nullptr || localTree == nullptr)
        return;

    const auto& view = *localTree->rta;
    auto& analyser = *mixerTree->stat->rta;
    const int chosen = view.source->getIndex();

    if (soloHasAnalyserPriority())
        analyser.source->setIndex (analyserMonitorSource);
    else if (chosen >= 1)
        analyser.source->setIndex (chosen - 1);
    else
        analyser.source->setIndex (localTree->chan->selidx->getIndex());

    analyser.pos->setIndex (view.pos->getIndex());
}
