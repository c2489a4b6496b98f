/*
 * Mirrors one 'N' entry of a linked unit: it finds the changed parameter, drops a pending echo of
 * its own copy, then copies it to the partner and records the partner's new index as an echo.
 */
#include "DualMirror.h"

#include "model/effects/EffectUnit.h"

#include <algorithm>

bool DualMirror::mirrorDualParameter (Cfxunit& unit, const ChangeEntry& entry)
{
    if (entry.kind != changeLocal || entry.data == nullptr)
        return false;

    const auto found = std::find_if (unit.params.begin(), unit.params.end(),
                                     [&] (const Cfxpar* p) { return p == entry.data; });

    if (found == unit.params.end())
        return false;

    Cparam& changed = **found;

    // Our own copy coming back: skip it, whatever the link says now.
    const auto echo = std::find_if (echoes.begin(), echoes.end(),
                                    [&] (const Echo& e) { return e.param == &changed; });

    if (echo != echoes.end())
    {
        // It counts as an echo only while the parameter still holds the index recorded at copy
        // time; a newer value is mirrored as a fresh change.
        const bool ownCopy = echo->index == changed.getIndex();
        echoes.erase (echo);

        if (ownCopy)
            return false;
    }

    if (! unit.abLinked.load())
        return false;

    const int k = (int) (found - unit.params.begin());
    const int n = effectParamCount (effectInternalType (unit.type->getIndex()));

    if (k >= n)
        return false;

    const int h = n / 2;

    if (h == 0)
        return false;

    // For example, n = 8 gives h = 4, so parameter 1 pairs with 5, and parameter 6 pairs with 2.
    Cparam& partner = *unit.params[(size_t) (k < h ? k + h : k - h)];
    const auto before = partner.getIndex();
    partner.copyValuesFrom (changed);

    if (partner.getIndex() == before)
        return false;

    echoes.push_back ({ &partner, partner.getIndex() });
    return true;
}
