#pragma once

#include "Node.h"

#include <cassert>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

/*  Parameter tables: node classes build their children from static rows instead of one
    hand-written constructor call per parameter, so each class reads like the table it mirrors.
*/

/** The value forms a table row can describe; each maps onto one Cparam constructor. */
enum class ParamForm
{
    onOff,              // option "OFF", "ON"
    option,             // count texts
    integer,            // low..high, "%d"
    formattedInteger,   // 0..count with its own format
    text,               // at most count characters
    seconds,            // low..35999 seconds; always id 2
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
    bool notLinked = false;     // skipped by the stereo-link copy
    bool secret = false;        // a key or password: the text writers replace its value
    bool hasStart = false;      // the table builders set start once the parameter is in the tree
    int32_t start = 0;
};

/** The two texts of every on/off switch. */
extern const char* const offOnTexts[2];

/** Builds the parameter a row describes, with the given id. The start value is not set here:
    the table builders set it once the parameter has its parent, so the change takes the
    ordinary path through the node. */
std::unique_ptr<Cparam> makeParam (const ParamShape& shape, int32_t id);

/** "01".."99": names of parameters and nodes numbered from 1, which must outlive the tree. */
const char* twoDigitName (int number);

/** Short constructors for table rows, so each row reads like the table it comes from. */
namespace ParamRows
{
    constexpr ParamShape onOff (const char* name)
    {
        return { name, ParamForm::onOff, 2, 0.0f, 0.0f, nullptr, nullptr, unitNone };
    }

    constexpr ParamShape option (const char* name, const char* const* texts, int32_t count)
    {
        return { name, ParamForm::option, count, 0.0f, 0.0f, nullptr, texts, unitNone };
    }

    /** An option over a whole text array; the count comes from the array, so they cannot drift apart. */
    template <size_t count>
    constexpr ParamShape option (const char* name, const char* const (&texts)[count])
    {
        return option (name, texts, (int32_t) count);
    }

    constexpr ParamShape integer (const char* name, int32_t minimum, int32_t maximum)
    {
        return { name, ParamForm::integer, 0, (float) minimum, (float) maximum, "%d", nullptr, unitNone };
    }

    constexpr ParamShape formattedInteger (const char* name, int32_t maximum, const char* format)
    {
        return { name, ParamForm::formattedInteger, maximum, 0.0f, 0.0f, format, nullptr, unitNone };
    }

    constexpr ParamShape text (const char* name, int32_t maxLength)
    {
        return { name, ParamForm::text, maxLength, 0.0f, 0.0f, nullptr, nullptr, unitNone };
    }

    /** A text that holds a key or password. */
    constexpr ParamShape secretText (const char* name, int32_t maxLength)
    {
        auto shape = text (name, maxLength);
        shape.secret = true;
        return shape;
    }

    /** An elapsed or remaining time in whole seconds. */
    constexpr ParamShape seconds (const char* name, int32_t minimum)
    {
        return { name, ParamForm::seconds, 0, (float) minimum, 0.0f, "%d", nullptr, unitSeconds };
    }

    constexpr ParamShape linear (const char* name, float low, float high, int32_t positions,
                                const char* format, int32_t unit)
    {
        return { name, ParamForm::linear, positions, low, high, format, nullptr, unit };
    }

    constexpr ParamShape logarithmic (const char* name, float low, float high, int32_t positions,
                                     const char* format, int32_t unit)
    {
        return { name, ParamForm::logarithmic, positions, low, high, format, nullptr, unit };
    }

    constexpr ParamShape faderLevel (const char* name, int32_t positions)
    {
        return { name, ParamForm::faderLevel, positions, 0.0f, 0.0f, "#f", nullptr, unitDb };
    }

    constexpr ParamShape sendLevel (const char* name, int32_t positions)
    {
        return { name, ParamForm::sendLevel, positions, 0.0f, 0.0f, "#l", nullptr, unitDb };
    }

    /** The same row, skipped by the stereo-link copy. */
    constexpr ParamShape unlinked (ParamShape shape)
    {
        shape.notLinked = true;
        return shape;
    }

    /** The same row, set to index value when it is built, so it starts valid. */
    constexpr ParamShape startAt (ParamShape shape, int32_t value)
    {
        shape.hasStart = true;
        shape.start = value;
        return shape;
    }
}

//==============================================================================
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

/** Appends the rows present for key to owner, in table order, each with the given id, and
    stores each in its member. Several rows may share a member when their keys never overlap. */
template <class Owner, size_t rowCount>
void addParams (Owner& owner, const ParamRow<Owner> (&rows)[rowCount], int32_t key, int32_t id)
{
    for (auto& row : rows)
        if (isPresent (row.present, key))
            owner.*(row.member) = owner.addChild (makeParam (row.shape, id));
}

//==============================================================================
/** Where a row keeps the pointer of each parameter it builds: a single member (&Owner::member),
    or, for a row of several copies, the elements of an array member (elements<&Owner::array>). */
template <class Owner>
struct ParamSlot
{
    constexpr ParamSlot (Cparam* Owner::* single) : member (single) {}
    constexpr ParamSlot (Cparam*& (*elementOf) (Owner&, int)) : element (elementOf) {}

    Cparam*& of (Owner& owner, int copy) const
    {
        return member != nullptr ? owner.*member : element (owner, copy);
    }

    Cparam* Owner::* member = nullptr;
    Cparam*& (*element) (Owner&, int) = nullptr;
};

template <class MemberPointer> struct MemberOwner;
template <class Owner, class Member> struct MemberOwner<Member Owner::*> { using type = Owner; };

/** Slot of element first + copy of a pointer array member. */
template <auto array, int first = 0>
Cparam*& elements (typename MemberOwner<decltype (array)>::type& owner, int copy)
{
    auto& members = owner.*array;
    assert (first + copy < (int) std::extent_v<std::remove_reference_t<decltype (members)>>);
    return members[first + copy];
}

/** Row id meaning "the id of the node the parameter is added to". */
constexpr int32_t parentNodeId = INT32_MIN;

/** Row id step of copies numbered from the row's id. */
constexpr int32_t countingIds = 1;

/** A row with an id of its own. A row with a count builds that many parameters of the same
    shape in a row, the ids rising by idStep, and asks the slot once per copy. */
template <class Owner>
struct IdParamRow
{
    ParamShape shape;
    int32_t id;
    ParamSlot<Owner> slot;
    int32_t count = 1;
    int32_t idStep = 0;
};

/** Appends every row to parent in table order and stores each parameter in its slot of owner
    (which may be parent itself or a node above it). */
template <class Owner, size_t rowCount>
void addParams (Cnode& parent, Owner& owner, const IdParamRow<Owner> (&rows)[rowCount])
{
    for (auto& row : rows)
    {
        const auto firstId = row.id == parentNodeId ? parent.id : row.id;

        for (int32_t copy = 0; copy < row.count; ++copy)
        {
            auto* param = parent.addChild (makeParam (row.shape, firstId + copy * row.idStep));

            if (row.shape.hasStart)
                param->setIndex (row.shape.start);

            row.slot.of (owner, copy) = param;
        }
    }
}
