/*
 * Builds the precision limiter editor and installs a limiter meter on each meter row of the layout
 * whose argument is 0 or 1. The meters are kept in a two-entry array. metersChanged feeds the
 * shown slot's meter values into them, and getMeter returns one after a range check.
 */
#include "Cfxlimiter.h"

#include "effects/EffectMakers.h"
#include "effects/editors/DynamicsEditors.h"
#include "effects/editors/EffectMeterValues.h"
#include "effects/layouts/EditorLayouts.h"
#include "effects/meters/Climitmtr.h"

namespace
{
    constexpr int limiterType = 30;
}

Cfxlimiter::Cfxlimiter (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
    for (size_t i = 0; i < layout.rows.size(); ++i)
    {
        const auto& row = layout.rows[i];

        // Rows with any other argument are left as the base built them; a failed cast leaves a
        // null entry, which metersChanged skips.
        if (row.kind == EffectRow::Kind::meter && row.meterArgument >= 0 && row.meterArgument < 2)
            meters[(size_t) row.meterArgument] = dynamic_cast<Climitmtr*> (installMeter ((int) i, makeLimiterMeter (row.meterArgument)));
    }
}

Climitmtr* Cfxlimiter::getMeter (int index) const
{
    return index >= 0 && index < 2 ? meters[(size_t) index] : nullptr;
}

bool Cfxlimiter::metersChanged (const ChangeEntry&)
{
    const int shownSlot = getSlot();

    // With no slot from 0 to 3 attached there is nothing to read, so the entry goes unhandled.
    if (shownSlot < 0 || shownSlot > 3)
        return false;

    for (int i = 0; i < 2; ++i)
        if (meters[(size_t) i] != nullptr)
            meters[(size_t) i]->setLevel (EffectMeterValues::of (shownSlot, 2 + i));

    return true;
}

std::unique_ptr<EffectContent> makeLimiterEditor (int internalType)
{
    // Only type 30 gets an editor.
    if (internalType != limiterType)
        return nullptr;

    return std::make_unique<Cfxlimiter> (internalType);
}
