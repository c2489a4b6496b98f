// What a page switch of a large table-built effect editor costs: attach rebinds every row (40
// knobs, switches and readouts over both halves), then a change entry is refreshed.

#include "Bench.h"

#include "effects/editors/TableEffectEditor.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"

#include <cstdio>

namespace
{
    void tableEditorBenchmark()
    {
        createTrees();
        const int dualType = 34;
        auto& unit = *mixerTree->fxUnits[0];

        // Looks through the 61 entries of EffectTypeOrder for the dual type and sets the unit's
        // type to its position; if none matched, the type stays as it was.
        for (int v = 0; v < 61; ++v)
            if (EffectTypeOrder[v] == dualType)
                unit.type->setIndex (v);

        EffectLayout layout;
        layout.halfOffset = effectParamCount (dualType) / 2;

        for (int i = 0; i < 40; ++i)
        {
            const int par = 1 + i % layout.halfOffset;
            const int x = 10 + (i % 10) * 70;
            const int y = 10 + (i / 10) * 55;
            layout.rows.push_back (i % 4 == 3 ? fxSwitch (par, x, y, "").halves()
                                 : i % 4 == 2 ? segments (par, x, y, EffectRow::Segments::green, 0).halves()
                                              : knob (par, x, y, "", "Knob").halves());
        }

        TableEffectEditor editor (layout, dualType);
        ChangeEntry entry;
        entry.kind = changeLocal;
        entry.data = unit.params[0];

        const int rounds = 2000;
        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < rounds; ++i)
        {
            // The second argument alternates 0 and 1, so each attach rebinds every row to the
            // other half.
            editor.attach (0, i & 1, dualType);
            editor.handleMessage (entry);
        }

        std::printf ("table effect editor, 40 rows: %.1f us per page switch and refresh\n",
                     secondsSince (start) * 1.0e6 / rounds);
    }

    RegisterBenchmark tableEditor ("effect-editor", tableEditorBenchmark);
}
