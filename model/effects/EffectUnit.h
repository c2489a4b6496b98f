#pragma once

#include "EffectTable.h"
#include "model/node/Node.h"

#include <array>
#include <atomic>
#include <mutex>

/** Makes the parameter the kind that slot `slot` of the internal type describes: an option
    parameter or a linear or logarithmic value, at index 0 and invalid. */
void typeEffectParam (int type, int slot, Cparam& param);

/** Sets the parameter to the default display value of slot `slot` of the internal type. */
void setEffectParamDefault (int type, int slot, Cparam& param);

/** The 61 texts of a unit's "type" chooser in mixer order (the short names of the internal
    types EffectTypeOrder[0..60]), followed by nullptr; one static array shared by all units. */
const char* const* effectTypeOptionTexts();

//==============================================================================
/** One of the 64 generic parameter slots of an effect unit.

    Its meaning changes with the unit's type, so everything that reads the slot's law takes the
    unit's lock: a reader on another thread never sees a half re-typed slot. Index writes stay
    lock-free like everywhere in the tree; they only clamp against the bounds.
*/
class Cfxpar : public Cparam
{
public:
    Cfxpar (const char* paramName, int32_t paramId, std::recursive_mutex& unitLock);

    // A slot's change is reported through "par" only; the unit never reacts to it.
    void changed() override {}

    int32_t format (char* out, size_t capacity) const override;
    int32_t formatAt (int32_t index, char* out, size_t capacity) const override;
    const char* getString() const override;
    bool parse (const char* text, int32_t length) override;
    float getDisplayValue() const override;
    float oscFraction() const override;

private:
    std::recursive_mutex& typeLock;
};

//==============================================================================
/** An effect unit "/fx/1".."/fx/4": its type, insert switch and 64 parameter slots under "par".

    A change of "type" re-types the slots from the effect table. Offline the used slots take
    their defaults at once; while connected they stay invalid until the mixer's values arrive.
*/
class Cfxunit : public Cnode
{
public:
    static constexpr int slotCount = 64;

    /** unit is 0-3; texts are typeCount option texts of "type", not copied. */
    Cfxunit (int32_t unit, int32_t typeCount, const char* const* texts);

    void childChanged (int32_t childId) override;

    Cparam* type = nullptr;
    Cparam* insert = nullptr;
    Cnode* par = nullptr;
    std::array<Cfxpar*, slotCount> params {};

    /** The A/B link of a dual effect: set by the effect panel, cleared on every type change. */
    std::atomic<bool> abLinked { false };

    /** The mix node of this unit's effect return strip, told when "insert" changes; set by the
        root once that strip exists. */
    Cnode* returnMix = nullptr;

private:
    void retype();

    std::recursive_mutex typeLock;
};
