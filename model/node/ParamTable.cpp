/*
 * makeParam turns one table row into a Cparam by choosing the constructor that matches its form,
 * then applies the row's notLinked and secret flags; the start value is left to the table
 * builders. twoDigitName hands out number names from a table built at compile time.
 */
#include "ParamTable.h"

#include <cassert>

// Index 0 is OFF and 1 is ON, so toggle on such a switch flips it.
const char* const offOnTexts[2] = { "OFF", "ON" };

std::unique_ptr<Cparam> makeParam (const ParamShape& shape, int32_t id)
{
    std::unique_ptr<Cparam> param;

    switch (shape.form)
    {
        case ParamForm::onOff:
            param = std::make_unique<Cparam> (shape.name, id, 2, offOnTexts);
            break;

        case ParamForm::option:
            param = std::make_unique<Cparam> (shape.name, id, shape.count, shape.texts);
            break;

        case ParamForm::integer:
            param = std::make_unique<Cparam> (shape.name, id, (int32_t) shape.low, (int32_t) shape.high);
            break;

        case ParamForm::formattedInteger:
            param = std::make_unique<Cparam> (shape.name, id, shape.count, shape.format);
            break;

        case ParamForm::text:
            param = std::make_unique<Cparam> (shape.name, id, shape.count, Cparam::TextTag{});
            break;

        case ParamForm::seconds:
            assert (id == 2);   // the seconds constructor always gives id 2
            param = std::make_unique<Cparam> (shape.name, (int32_t) shape.low);
            break;

        case ParamForm::linear:
        case ParamForm::faderLevel:
        case ParamForm::sendLevel:
            param = std::make_unique<Cparam> (shape.name, id, shape.low, shape.high, shape.count,
                                              shape.format, shape.unit);
            break;

        case ParamForm::logarithmic:
            // Negative steps select the logarithmic law in initFloat.
            param = std::make_unique<Cparam> (shape.name, id, shape.low, shape.high, -shape.count,
                                              shape.format, shape.unit);
            break;
    }

    assert (param != nullptr);

    // The flags are applied after construction because makeEnum and initFloat call resetValue,
    // which clears notLinked.
    if (shape.notLinked)
        param->setNotLinked();

    if (shape.secret)
        param->secret = 1;

    return param;
}

namespace
{
    struct TwoDigitNames
    {
        // Filled at compile time; index 0 holds "00", which twoDigitName's assert never hands out.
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

    // Static storage, so the returned pointers stay valid for the whole program, as node and
    // parameter names need.
    constexpr TwoDigitNames twoDigitNames;
}

const char* twoDigitName (int number)
{
    assert (number >= 1 && number <= 99);
    return twoDigitNames.text[number];
}
