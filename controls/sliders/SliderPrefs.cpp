/*
 * Reads editor preference parameters through the mixer tree on every call, so nothing is cached. A
 * missing tree, preferences block or parameter reads as index 0.
 */
#include "SliderPrefs.h"

#include "model/mixer/MixerTree.h"

namespace
{
    // Takes a pointer to a Clocalprefs member, so every single-parameter preference shares this
    // null-checked path.
    int prefIndex (Cparam* Clocalprefs::* member)
    {
        if (mixerTree == nullptr || mixerTree->localPrefs == nullptr)
            return 0;

        auto* p = mixerTree->localPrefs->*member;
        return p != nullptr ? p->getIndex() : 0;
    }
}

bool SliderPrefs::wheelSwitchedOff()
{
    return prefIndex (&Clocalprefs::mousewheeloff) != 0;
}

bool SliderPrefs::fineFaders()
{
    // Only index 1 turns fine faders on; any other index reads as off.
    return prefIndex (&Clocalprefs::fdrfine) == 1;
}

bool SliderPrefs::selectOnFaderMove()
{
    // autosel is an array, so it gets its own checks instead of going through prefIndex.
    if (mixerTree == nullptr || mixerTree->localPrefs == nullptr || mixerTree->localPrefs->autosel[1] == nullptr)
        return false;

    return mixerTree->localPrefs->autosel[1]->getIndex() != 0;
}
