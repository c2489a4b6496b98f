/*
 * Expands LocalParamRow tables into parameters under a parent node and returns them in creation
 * order, for a ParamCursor to hand out.
 */
#include "LocalRows.h"

const char* const localOffOn[2] = { "OFF", "ON" };

std::vector<Cparam*> addParamRows (Cnode& parent, const LocalParamRow* rows, size_t rowCount)
{
    std::vector<Cparam*> built;

    for (size_t r = 0; r < rowCount; ++r)
    {
        const auto& row = rows[r];

        for (int32_t i = 0; i < row.count; ++i)
        {
            // With countingIds(0) and times(6) the ids run 0 to 5. Without countingIds, idStep is
            // 0, so every copy shares firstId.
            const auto id = row.firstId + i * row.idStep;
            Cparam* p = nullptr;

            switch (row.form)
            {
                case LocalParamRow::integer:
                    p = parent.add<Cparam> (row.name, id, row.minimum, row.maximum);
                    break;
                case LocalParamRow::option:
                    p = parent.add<Cparam> (row.name, id, row.maximum, row.texts);
                    break;
                case LocalParamRow::linear:
                    p = parent.add<Cparam> (row.name, id, row.low, row.high, row.maximum, row.format, row.unit);
                    break;
                case LocalParamRow::text:
                    p = parent.add<Cparam> (row.name, id, row.maximum, Cparam::TextTag {});
                    break;
            }

            // Only rows built with startAt get an explicit index; the others keep whatever their
            // constructor gives.
            if (row.setAtStart)
                p->setIndex (row.start);

            built.push_back (p);
        }
    }

    return built;
}
