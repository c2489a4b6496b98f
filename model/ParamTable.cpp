#include "ParamTable.h"

#include <cassert>

const char* const OnOffTexts[2] = { "OFF", "ON" };

std::unique_ptr<Cparam> makeParam (const ParamSpec& spec, int32_t id)
{
    std::unique_ptr<Cparam> param;

    switch (spec.form)
    {
        case ParamForm::onOff:
            param = std::make_unique<Cparam> (spec.name, id, 2, OnOffTexts);
            break;

        case ParamForm::option:
            param = std::make_unique<Cparam> (spec.name, id, spec.count, spec.texts);
            break;

        case ParamForm::integer:
            param = std::make_unique<Cparam> (spec.name, id, (int32_t) spec.low, (int32_t) spec.high);
            break;

        case ParamForm::formattedInteger:
            param = std::make_unique<Cparam> (spec.name, id, spec.count, spec.format);
            break;

        case ParamForm::text:
            param = std::make_unique<Cparam> (spec.name, id, spec.count, Cparam::TextTag{});
            break;

        case ParamForm::linear:
        case ParamForm::faderLevel:
        case ParamForm::sendLevel:
            param = std::make_unique<Cparam> (spec.name, id, spec.low, spec.high, spec.count,
                                              spec.format, spec.unit);
            break;

        case ParamForm::logarithmic:
            // Negative steps select the logarithmic law in initFloat.
            param = std::make_unique<Cparam> (spec.name, id, spec.low, spec.high, -spec.count,
                                              spec.format, spec.unit);
            break;
    }

    assert (param != nullptr);

    if (spec.notLinked)
        param->setNotLinked();

    return param;
}
