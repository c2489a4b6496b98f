#pragma once

#include <cstdint>

/** How one used parameter slot of an effect type maps its index to a display value.

    The mixer sends only the slot's position, so everything else about the slot lives here.
*/
struct EffectParamInfo
{
    float low;            // display value at index 0 (0 for an option parameter)
    float high;           // display value at the last index (last option index for an option parameter)
    int32_t steps;        // positions of a linear law, -positions of a logarithmic one, or the option count
    const char* format;   // formatText format of the value; "" marks an option parameter
    int32_t unit;         // UnitSuffixes index
    float defaultValue;   // display value, or option index, taken when the type is chosen offline
    const char* name;     // shown by the effect editors
};

/** One effect type, by internal type (the row of EffectTypeTable). */
struct EffectTypeInfo
{
    const char* shortName;          // the type's code, also its text in a unit's "type" chooser
    int32_t group;                  // family number 1-12, kept for reference only
    int32_t flags;                  // 0x100: the type has A and B halves
    int32_t paramCount;             // used parameter slots, 5 to 64
    const EffectParamInfo* params;  // paramCount records in slot order
};

/** The 61 effect types, indexed by internal type. Static and read-only. */
extern const EffectTypeInfo EffectTypeTable[61];

/** Display names of the effect types, indexed by internal type. */
extern const char* const EffectTypeNames[61];

/** Entry v is the internal type of the mixer's effect type value v: a permutation of 0-60. */
extern const uint8_t EffectTypeOrder[61];

/** The internal type of the mixer's effect type value (0-60). */
int effectInternalType (int mixerValue);

/** The mixer's effect type value (0-60) that selects an internal type; -1 for none. */
int effectMixerValue (int internalType);

/** Number of effect types: 61. */
int effectTypeCount();

const char* effectShortName (int type);

/** True for a dual effect, whose parameters come as an A and a B half. */
bool effectHasHalves (int type);

/** Used parameter slots of the internal type; 0 for a negative type (none chosen). */
int effectParamCount (int type);

/** The option texts of an option parameter, ending with nullptr; null for a value slot of the type
    or a slot past its parameter count. Only types that have option parameters may be asked.
*/
const char* const* effectOptionTexts (int type, int slot);
