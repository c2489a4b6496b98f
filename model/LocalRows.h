#pragma once

#include "Node.h"

#include <cassert>
#include <cstddef>
#include <vector>

/** One row of a local node's parameter table: `count` parameters of one name and form, added in
    ring order. The local nodes are plain lists of such rows, so each class is its table plus the
    members that point into it.
*/
struct LocalParamRow
{
    enum Form { integer, option, linear, text };

    const char* name = nullptr;
    Form form = integer;
    int32_t minimum = 0;                  // integer: lowest index
    int32_t maximum = 0;                  // integer: highest index; option: text count; text: length; linear: positions
    const char* const* texts = nullptr;   // option texts
    float low = 0.0f;                     // linear display range
    float high = 0.0f;
    const char* format = nullptr;         // linear value format
    int32_t unit = unitNone;
    int32_t count = 1;
    int32_t firstId = 0;
    int32_t idStep = 0;                   // 1: the ids run firstId, firstId + 1, ...
    bool setAtStart = false;              // set `start` through setIndex, so the value is valid
    int32_t start = 0;

    constexpr LocalParamRow times (int32_t n) const             { auto r = *this; r.count = n; return r; }
    constexpr LocalParamRow withId (int32_t id) const           { auto r = *this; r.firstId = id; return r; }
    constexpr LocalParamRow countingIds (int32_t first) const   { auto r = *this; r.firstId = first; r.idStep = 1; return r; }
    constexpr LocalParamRow startAt (int32_t value) const       { auto r = *this; r.setAtStart = true; r.start = value; return r; }
};

constexpr LocalParamRow integerRow (const char* name, int32_t minimum, int32_t maximum)
{
    LocalParamRow r;
    r.name = name;
    r.form = LocalParamRow::integer;
    r.minimum = minimum;
    r.maximum = maximum;
    return r;
}

constexpr LocalParamRow optionRow (const char* name, int32_t count, const char* const* texts)
{
    LocalParamRow r;
    r.name = name;
    r.form = LocalParamRow::option;
    r.maximum = count;
    r.texts = texts;
    return r;
}

constexpr LocalParamRow linearRow (const char* name, float low, float high, int32_t positions,
                                   const char* format, int32_t unit)
{
    LocalParamRow r;
    r.name = name;
    r.form = LocalParamRow::linear;
    r.low = low;
    r.high = high;
    r.maximum = positions;
    r.format = format;
    r.unit = unit;
    return r;
}

constexpr LocalParamRow textRow (const char* name, int32_t length)
{
    LocalParamRow r;
    r.name = name;
    r.form = LocalParamRow::text;
    r.maximum = length;
    return r;
}

/** The two texts of every OFF/ON switch of the local tree. */
extern const char* const localOffOn[2];

/** Adds the parameters of the rows to parent in order and returns them in ring order. */
std::vector<Cparam*> addParamRows (Cnode& parent, const LocalParamRow* rows, size_t rowCount);

template <size_t N>
std::vector<Cparam*> addParamRows (Cnode& parent, const LocalParamRow (&rows)[N])
{
    return addParamRows (parent, rows, N);
}

/** Hands out the parameters of addParamRows in order, for filling a node's members. */
class ParamCursor
{
public:
    explicit ParamCursor (const std::vector<Cparam*>& builtParams) : params (builtParams) {}

    Cparam* take()
    {
        assert (position < params.size());
        return params[position++];
    }

    template <size_t N>
    void take (Cparam* (&out)[N])
    {
        for (auto& p : out)
            p = take();
    }

    bool atEnd() const noexcept { return position == params.size(); }

private:
    const std::vector<Cparam*>& params;
    size_t position = 0;
};
