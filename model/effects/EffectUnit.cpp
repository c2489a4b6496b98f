#include "EffectUnit.h"

#include "model/node/ParamTable.h"
#include "model/queue/LinkState.h"

#include <cassert>

namespace
{
    const EffectParamInfo& effectRecord (int type, int slot)
    {
        assert (type >= 0 && type < effectTypeCount());
        assert (slot >= 0 && slot < effectParamCount (type));
        return EffectTypeTable[type].params[slot];
    }

    /** A slot the current type does not use: nothing to show, and sent as 0. */
    void makeEmptySlot (Cparam& param)
    {
        param.initFloat (0.0f, 0.0f, 1, "0", unitNone);
    }
}

//==============================================================================
void typeEffectParam (int type, int slot, Cparam& param)
{
    const auto& r = effectRecord (type, slot);

    if (r.format[0] == 0)
        param.makeEnum (r.steps, effectOptionTexts (type, slot));
    else
        param.initFloat (r.low, r.high, r.steps, r.format, r.unit);
}

void setEffectParamDefault (int type, int slot, Cparam& param)
{
    param.setDisplayValue (effectRecord (type, slot).defaultValue);
}

const char* const* effectTypeOptionTexts()
{
    static const auto texts = []
    {
        std::array<const char*, 62> result {};

        for (int v = 0; v < effectTypeCount(); ++v)
            result[(size_t) v] = effectShortName (effectInternalType (v));

        return result;
    }();

    return texts.data();
}

//==============================================================================
Cfxpar::Cfxpar (const char* paramName, int32_t paramId, std::recursive_mutex& unitLock)
    : Cparam (paramName, paramId, 0, 0), typeLock (unitLock)
{
}

// The lock is recursive because Cparam::format reads the value through the virtual
// getDisplayValue and getString, which take it again.
int32_t Cfxpar::format (char* out, size_t capacity) const
{
    std::lock_guard<std::recursive_mutex> hold (typeLock);
    return Cparam::format (out, capacity);
}

int32_t Cfxpar::formatAt (int32_t target, char* out, size_t capacity) const
{
    std::lock_guard<std::recursive_mutex> hold (typeLock);
    return Cparam::formatAt (target, out, capacity);
}

const char* Cfxpar::getString() const
{
    std::lock_guard<std::recursive_mutex> hold (typeLock);
    return Cparam::getString();
}

float Cfxpar::getDisplayValue() const
{
    std::lock_guard<std::recursive_mutex> hold (typeLock);
    return Cparam::getDisplayValue();
}

float Cfxpar::oscFraction() const
{
    std::lock_guard<std::recursive_mutex> hold (typeLock);
    return Cparam::oscFraction();
}

bool Cfxpar::parse (const char* text, int32_t length)
{
    // Parse against a private copy of the law, then store outside the lock: storing posts to
    // the queue, which can wait for the queue thread, and that thread formats these slots.
    Cparam law (name, id, 0, 0);

    {
        std::lock_guard<std::recursive_mutex> hold (typeLock);
        copyLawTo (law);
    }

    if (! law.parse (text, length))
        return false;

    // The copy has no parent, so its own set notified nothing; it is valid only when the text
    // named a value ("\" and an unusable number leave it alone).
    if (law.isValid())
        setIndex (law.getIndex());

    return true;
}

//==============================================================================
Cfxunit::Cfxunit (int32_t unit, int32_t typeCount, const char* const* texts)
    : Cnode (unit + 1, "%1d", kindFxUnit, unit)
{
    type = add<Cparam> ("type", 100 + unit, typeCount, texts);
    insert = addChild (makeParam (ParamRows::onOff ("insert"), unit));
    par = add<Cnode> ("par", kindFxParams, unit);

    for (int k = 0; k < slotCount; ++k)
        params[(size_t) k] = par->add<Cfxpar> (twoDigitName (k + 1), 256 * k + unit, typeLock);
}

void Cfxunit::childChanged (int32_t childId)
{
    // "insert" has the unit's number as id, "type" 100 + unit.
    if (childId < 100)
    {
        if (returnMix != nullptr)
            returnMix->changed();

        return;
    }

    retype();
}

void Cfxunit::retype()
{
    const int t = effectInternalType (type->getIndex());
    const int n = effectParamCount (t);

    {
        std::lock_guard<std::recursive_mutex> hold (typeLock);

        for (int k = 0; k < slotCount; ++k)
        {
            if (k < n)
                typeEffectParam (t, k, *params[(size_t) k]);
            else
                makeEmptySlot (*params[(size_t) k]);
        }
    }

    // Re-typing left the slots invalid, so each default below posts a change. Online the
    // mixer's own values fill them instead. Posting happens outside the lock (see parse).
    if (! osc::LinkState::isConnected())
        for (int k = 0; k < n; ++k)
            setEffectParamDefault (t, k, *params[(size_t) k]);

    abLinked = false;
}
