#include "BuiltinPresets.h"

#include "BuiltinPresetTexts.h"
#include "model/node/Node.h"

static bool applyBuiltin (Cnode& base, const BuiltinText& builtin)
{
    return Cnode::applyText (&base, builtin.text, builtin.length);
}

// Pages and presets come from buttons and choosers; anything outside the tables is ignored
// rather than read past an array's end.
static bool isPresetNumber (int preset)
{
    return preset >= 0 && preset <= 3;
}

bool applyBuiltinRoutingPreset (Cnode& mixerRoot, int page, int preset)
{
    if (page < 1 || page > 3 || ! isPresetNumber (preset))
        return false;

    return applyBuiltin (mixerRoot, routingPresetTexts[page - 1][preset]);
}

bool applyDynamicsPreset (Cnode& strip, int section, int preset)
{
    if (! isPresetNumber (preset))
        return false;

    const auto& texts = section == gatePresetSection ? gatePresetTexts : dynamicsPresetTexts;
    return applyBuiltin (strip, texts[preset]);
}

bool applyEqPreset (Cnode& strip, int bandCount)
{
    return applyBuiltin (strip, bandCount == 4 ? eqResetText4Band : eqResetText6Band);
}
