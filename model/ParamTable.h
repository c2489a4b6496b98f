#pragma once

#include "Node.h"

#include <cstddef>
#include <cstdint>
#include <memory>

/** The value forms a table row can describe; each maps onto one Cparam constructor. */
enum class ParamForm
{
    onOff,              // option "OFF", "ON"
    option,             // count texts
    integer,            // low..high, "%d"
    formattedInteger,   // 0..count with its own format
    text,               // at most count characters
    linear,             // low..high over count positions
    logarithmic,        // low..high over count positions, constant ratio per step
    faderLevel,         // FaderLaw over count positions, "#f"
    sendLevel           // FaderLaw over count positions, "#l"
};

/** One row of a parameter table: everything needed to build one Cparam but its id. */
struct ParamShape
{
    const char* name;
    ParamForm form;
    int32_t count;              // positions, option count, text length or integer maximum
    float low;
    float high;
    const char* format;
    const char* const* texts;
    int32_t unit;
    bool notLinked;
};

extern const char* const OnOffTexts[2];

/** Builds the parameter a row describes, with the given id. */
std::unique_ptr<Cparam> makeParam (const ParamShape& shape, int32_t id);

/** Short constructors for table rows, so each row reads like the table it comes from. */
namespace ParamRows
{
    constexpr ParamShape onOff (const char* name)
    {
        return { name, ParamForm::onOff, 2, 0.0f, 0.0f, nullptr, nullptr, unitNone, false };
    }

    constexpr ParamShape option (const char* name, const char* const* texts, int32_t count)
    {
        return { name, ParamForm::option, count, 0.0f, 0.0f, nullptr, texts, unitNone, false };
    }

    /** An option over a whole text array; the count comes from the array, so they cannot drift apart. */
    template <size_t count>
    constexpr ParamShape option (const char* name, const char* const (&texts)[count])
    {
        return option (name, texts, (int32_t) count);
    }

    constexpr ParamShape integer (const char* name, int32_t minimum, int32_t maximum)
    {
        return { name, ParamForm::integer, 0, (float) minimum, (float) maximum, "%d", nullptr, unitNone, false };
    }

    constexpr ParamShape formattedInteger (const char* name, int32_t maximum, const char* format)
    {
        return { name, ParamForm::formattedInteger, maximum, 0.0f, 0.0f, format, nullptr, unitNone, false };
    }

    constexpr ParamShape text (const char* name, int32_t maxLength)
    {
        return { name, ParamForm::text, maxLength, 0.0f, 0.0f, nullptr, nullptr, unitNone, false };
    }

    constexpr ParamShape linear (const char* name, float low, float high, int32_t positions,
                                const char* format, int32_t unit)
    {
        return { name, ParamForm::linear, positions, low, high, format, nullptr, unit, false };
    }

    constexpr ParamShape logarithmic (const char* name, float low, float high, int32_t positions,
                                     const char* format, int32_t unit)
    {
        return { name, ParamForm::logarithmic, positions, low, high, format, nullptr, unit, false };
    }

    constexpr ParamShape faderLevel (const char* name, int32_t positions)
    {
        return { name, ParamForm::faderLevel, positions, 0.0f, 0.0f, "#f", nullptr, unitDb, false };
    }

    constexpr ParamShape sendLevel (const char* name, int32_t positions)
    {
        return { name, ParamForm::sendLevel, positions, 0.0f, 0.0f, "#l", nullptr, unitDb, false };
    }

    /** The same row, skipped by the stereo-link copy. */
    constexpr ParamShape unlinked (ParamShape shape)
    {
        shape.notLinked = true;
        return shape;
    }
}

/** A set of small numbers (strip ChannelIndex 0-36, send, headamp or output numbers below 64)
    for which a row exists. */
using Presence = uint64_t;

constexpr Presence presentFor (int first, int last)
{
    Presence mask = 0;

    for (int i = first; i <= last; ++i)
        mask |= (Presence) 1 << i;

    return mask;
}

constexpr Presence presentForAll = ~(Presence) 0;

constexpr bool isPresent (Presence mask, int32_t key)
{
    return key >= 0 && key < 64 && ((mask >> key) & 1) != 0;
}

/** A row that exists for some keys and fills one member of its owner. */
template <class Owner>
struct ParamRow
{
    ParamShape shape;
    Presence present;
    Cparam* Owner::* member;
};

/** A row with a fixed id of its own, filling one member. */
template <class Owner>
struct IdParamRow
{
    ParamShape shape;
    int32_t id;
    Cparam* Owner::* member;
};

/** Appends the rows present for key to owner, in table order, each with the given id, and
    stores each in its member. Several rows may share a member when their keys never overlap. */
template <class Owner, size_t rowCount>
void addParams (Owner& owner, const ParamRow<Owner> (&rows)[rowCount], int32_t key, int32_t id)
{
    for (auto& row : rows)
        if (isPresent (row.present, key))
            owner.*(row.member) = owner.addChild (makeParam (row.shape, id));
}

/** Appends every row to parent, each with its own id, and stores each in its member of owner
    (which may be parent itself or a node above it). */
template <class Owner, size_t rowCount>
void addParams (Cnode& parent, Owner& owner, const IdParamRow<Owner> (&rows)[rowCount])
{
    for (auto& row : rows)
        owner.*(row.member) = parent.addChild (makeParam (row.shape, row.id));
}
