#pragma once

#include "Node.h"

#include <climits>
#include <cstdint>
#include <memory>

/*  Rows that describe parameters, so that node classes build their children from static tables
    instead of one hand-written constructor call per parameter.
*/

/** The constructor form of one parameter and its range. */
struct ParamForm
{
    enum class Kind { option, integer, integerFormat, text, seconds, linear, logarithmic };

    Kind kind;
    int32_t minimum = 0;                    // integer, seconds
    int32_t maximum = 0;                    // integer and integerFormat maximum, text length, option count
    const char* const* texts = nullptr;     // option
    const char* format = nullptr;           // integerFormat, linear, logarithmic
    float low = 0.0f;
    float high = 0.0f;
    int32_t positions = 0;                  // linear and logarithmic
    int32_t unit = unitNone;
    bool secret = false;                    // a key or password
};

/** The two texts of every on/off switch. */
extern const char* const offOnTexts[2];

constexpr ParamForm optionForm (int32_t count, const char* const* texts)
{
    return { ParamForm::Kind::option, 0, count, texts };
}

constexpr ParamForm offOnForm()
{
    return optionForm (2, offOnTexts);
}

constexpr ParamForm integerForm (int32_t minimum, int32_t maximum)
{
    return { ParamForm::Kind::integer, minimum, maximum };
}

constexpr ParamForm integerFormatForm (int32_t maximum, const char* format)
{
    return { ParamForm::Kind::integerFormat, 0, maximum, nullptr, format };
}

constexpr ParamForm textForm (int32_t maxLength)
{
    return { ParamForm::Kind::text, 0, maxLength };
}

/** A text that holds a key or password: the text writers replace its value. */
constexpr ParamForm secretTextForm (int32_t maxLength)
{
    return { ParamForm::Kind::text, 0, maxLength, nullptr, nullptr, 0.0f, 0.0f, 0, unitNone, true };
}

constexpr ParamForm secondsForm (int32_t minimum)
{
    return { ParamForm::Kind::seconds, minimum, 35999 };
}

constexpr ParamForm linearForm (float low, float high, int32_t positions, const char* format, int32_t unit)
{
    return { ParamForm::Kind::linear, 0, 0, nullptr, format, low, high, positions, unit };
}

constexpr ParamForm logarithmicForm (float low, float high, int32_t positions, const char* format, int32_t unit)
{
    return { ParamForm::Kind::logarithmic, 0, 0, nullptr, format, low, high, positions, unit };
}

/** Builds one parameter; the seconds form always has id 2, as every elapsed or remaining time does. */
std::unique_ptr<Cparam> makeParam (const char* name, int32_t id, const ParamForm& form);

/** "01".."99": names of parameters numbered from 1, which must outlive the tree. */
const char* twoDigitName (int number);

//==============================================================================
/** Row id meaning "the id of the node the parameter is added to". */
constexpr int32_t parentNodeId = INT32_MIN;

/** One parameter of a node class: its name, id, form and the member that keeps its pointer.
    A row with a repeat count builds that many parameters of the same name in a row; the slot is
    then asked once per copy with the copy's number. */
template <class Owner>
struct ParamRow
{
    const char* name;
    int32_t id;
    ParamForm form;
    Cparam*& (*slot) (Owner&, int);
    int repeat = 1;
};

/** Slot of a single pointer member. */
template <class Owner, Cparam* Owner::* member>
Cparam*& memberSlot (Owner& owner, int)
{
    return owner.*member;
}

/** Slot of element first + copy of a pointer array member. */
template <class Owner, auto member, int first = 0>
Cparam*& elementSlot (Owner& owner, int copy)
{
    return (owner.*member)[first + copy];
}

/** Appends the rows' parameters to parent in row order and stores each in its owner's member. */
template <class Owner, size_t count>
void addParamRows (Cnode& parent, Owner& owner, const ParamRow<Owner> (&rows)[count])
{
    for (const auto& row : rows)
        for (int copy = 0; copy < row.repeat; ++copy)
            row.slot (owner, copy) = parent.addChild (makeParam (row.name, row.id == parentNodeId ? parent.id : row.id,
                                                                 row.form));
}
