/*
 * Turns one ParamShape row into a Cparam by choosing the Cparam constructor that the row's form
 * maps to, passing in the id the caller chose. It then marks the result as not linked when the row
 * asks for that. The setting is applied after construction, so it can be used with any form.
 */
#include "ParamTable.h"

#include <cassert>

const char* const OnOffTexts[2] = { "OFF", "ON" };

std::unique_ptr<Cparam> makeParam (const ParamShape& shape, int32_t id)
{
    std::unique_ptr<Cparam> param;

    switch (shape.form)
    {
        case ParamForm::onOff:
            param = std::make_unique<Cparam> (shape.name, id, 2, OnOffTexts);
            break;

        case ParamForm::option:
            param = std::make_unique<Cparam> (shape.name, id, shape.count, shape.texts);
            break;

        case ParamForm::integer:
            // Integer bounds travel as floats in the row and are cast back here;
            // ParamRows::integer fills them from int32_t values.
            param = std::make_unique<Cparam> (shape.name, id, (int32_t) shape.low, (int32_t) shape.high);
            break;

        case ParamForm::formattedInteger:
            param = std::make_unique<Cparam> (shape.name, id, shape.count, shape.format);
            break;

        case ParamForm::text:
            param = std::make_unique<Cparam> (shape.name, id, shape.count, Cparam::TextTag{});
            break;

        // The fader and send forms reuse the linear constructor. Only the format and unit that
        // their row helpers set, "#f" or "#l" with unitDb, tell them apart.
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

    // A null result here means the form matched no case.
    assert (param != nullptr);

    if (shape.notLinked)
        param->setNotLinked();

    return param;
}
