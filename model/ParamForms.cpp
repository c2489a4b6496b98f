/*
 * Turns a ParamForm into the matching Cparam constructor call, and serves two-digit names from a
 * table filled at compile time.
 */
#include "ParamForms.h"

#include <cassert>

const char* const offOnTexts[2] = { "OFF", "ON" };

std::unique_ptr<Cparam> makeParam (const char* name, int32_t id, const ParamForm& form)
{
    std::unique_ptr<Cparam> param;

    switch (form.kind)
    {
        case ParamForm::Kind::option:
            param = std::make_unique<Cparam> (name, id, form.maximum, form.texts);
            break;

        case ParamForm::Kind::integer:
            param = std::make_unique<Cparam> (name, id, form.minimum, form.maximum);
            break;

        case ParamForm::Kind::integerFormat:
            param = std::make_unique<Cparam> (name, id, form.maximum, form.format);
            break;

        case ParamForm::Kind::text:
            param = std::make_unique<Cparam> (name, id, form.maximum, Cparam::TextTag {});
            break;

        case ParamForm::Kind::seconds:
            // The seconds form passes only the name and minimum; id is not used.
            param = std::make_unique<Cparam> (name, form.minimum);
            break;

        case ParamForm::Kind::linear:
            param = std::make_unique<Cparam> (name, id, form.low, form.high, form.positions, form.format, form.unit);
            break;

        case ParamForm::Kind::logarithmic:
            // Logarithmic uses the linear constructor with the position count negated, so 101
            // positions are passed as -101.
            param = std::make_unique<Cparam> (name, id, form.low, form.high, -form.positions, form.format, form.unit);
            break;
    }

    assert (param != nullptr);
    param->secret = form.secret ? 1 : 0;
    return param;
}

namespace
{
    struct TwoDigitNames
    {
        // text() zero-fills the array before the loop writes it, which a constexpr constructor
        // needs.
        constexpr TwoDigitNames() : text()
        {
            for (int n = 0; n < 100; ++n)
            {
                text[n][0] = (char) ('0' + n / 10);
                text[n][1] = (char) ('0' + n % 10);
                text[n][2] = 0;
            }
        }

        char text[100][3];
    };

    constexpr TwoDigitNames twoDigitNames;
}

// Names are zero-padded: 7 gives "07" and 42 gives "42". The table covers 0 to 99, but only 1 to
// 99 are accepted.
const char* twoDigitName (int number)
{
    assert (number >= 1 && number <= 99);
    return twoDigitNames.text[number];
}
