// What the effects tab costs the message thread with all four effect windows open: one entry of
// the effects' meter bank (the tab's meters, each open editor and side panel), and one rebuild
// of an open window (new editor, new content, attach). Needs a display for the windows.

#include "Bench.h"

#include "effects/ChannelEffect.h"
#include "effects/EffectWindows.h"
#include "effects/EffectsContext.h"
#include "link/MeterBank.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"

#include <cstdio>

namespace
{
    void effectWindowsBenchmark()
    {
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        {
            std::printf ("effect windows: no display, skipped\n");
            return;
        }

        createTrees();

        // Four busy types: a reverb, a delay, a dual EQ and a dynamics type.
        const int types[] = { 0, 20, 24, 48 };

        for (int slot = 0; slot < 4; ++slot)
            mixerTree->fxUnits[slot]->type->setIndex (effectMixerValue (types[slot]));

        EffectsContext context;
        ChannelEffect tab (nullptr, context);
        tab.setBounds (0, 0, 989, 306);

        for (int slot = 0; slot < 4; ++slot)
            showEffectWindow (context, slot, true);

        auto* values = meterBankValues (3);
        ChangeEntry entry;
        entry.kind = changeMeter;
        entry.index = 3;

        const int rounds = 5000;
        auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < rounds; ++i)
        {
            for (int v = 0; v < 56; ++v)
                values[v] = (MeterValue) (-((i * 7 + v * 13) % 60) * 256);

            tab.handleMessage (entry);
        }

        std::printf ("effects tab, four windows open: %.2f us per meter bank 3 entry\n",
                     secondsSince (start) * 1.0e6 / rounds);

        const int rebuilds = 200;
        start = std::chrono::steady_clock::now();

        for (int i = 0; i < rebuilds; ++i)
            showEffectWindow (context, i & 3, true);

        std::printf ("effect window rebuild (editor, content, attach): %.1f us each\n",
                     secondsSince (start) * 1.0e6 / rebuilds);

        context.deleteAll();
    }

    RegisterBenchmark effectWindows ("effect-windows", effectWindowsBenchmark);
}
