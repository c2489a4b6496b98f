#pragma once

#include "model/queue/ChangeEntry.h"

#include <cstdint>
#include <vector>

class Cfxunit;
class Cparam;

/** Copies every change of a linked dual effect's parameter onto its partner in the other half.

    While the unit's A/B link is on, parameter k of a type with n parameters pairs with k + n/2
    (k below n/2) or k - n/2; parameters from n on are not mirrored. The pairing takes the type's
    parameter count only, whatever the type's halves flag says.

    The copy posts a change of the partner, which comes back as an entry of its own. That echo is
    recognised (the partner still holds the copied value) and skipped: copying it back would
    undo a newer change of the first parameter made before the echo returned. A partner that
    changed again meanwhile is a change of its own and is mirrored. Message thread only.
*/
class DualMirror
{
public:
    /** Mirrors the 'N' entry of a parameter of unit; returns true when a partner was written. */
    bool mirrorDualParameter (Cfxunit& unit, const ChangeEntry& entry);

    /** Forgets pending echoes (a slot's editor went, the link was switched). */
    void clear() { echoes.clear(); }

private:
    struct Echo
    {
        const Cparam* param;
        int32_t index;
    };

    std::vector<Echo> echoes;
};
