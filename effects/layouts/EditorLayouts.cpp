#include "effects/layouts/EditorLayouts.h"

#include <array>
#include <cmath>

namespace EditorLayouts
{
    namespace
    {
        using Split = EffectRow::Split;

        /** A switch on the slot's shown page or half (the local "fxlayer"). */
        EffectRow pageSwitch (int x, int y, const char* role)
        {
            auto r = fxSwitch (0, x, y, role).always();
            r.local = EffectRow::fxlayer;
            return r;
        }

        /** A switch whose picture holds off above on. */
        EffectRow stackedSwitch (int par, int x, int y, const char* role, const char* caption = "")
        {
            return fxSwitch (par, x, y, role, caption).picture (Split::stacked);
        }

        int trunc (double v) { return (int) std::trunc (v); }

        EffectLayout make (std::vector<EffectLayout::Background> backgrounds, std::vector<EffectRow> rows,
                           int halfOffset = 0)
        {
            EffectLayout layout;
            layout.backgrounds = std::move (backgrounds);
            layout.rows = std::move (rows);
            layout.halfOffset = halfOffset;
            return layout;
        }

        //==========================================================================================
        // Delay, modulation and pitch

        EffectLayout threeTapDelay()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.2405x37";

            for (int c = 0; c < 4; ++c)
            {
                const int x0 = 131 + 151 * c;
                rows.push_back (knob (3 * c + 1, x0 + 38, 49, strip));
                rows.push_back (knob (3 * c + 2, x0, 129, strip));
                rows.push_back (knob (3 * c + 3, x0 + 75, 129, strip));
            }

            rows.push_back (fxSwitch (13, 242, 50, "fx.switch.15"));
            rows.push_back (fxSwitch (14, 242, 70, "fx.switch.15"));
            rows.push_back (fxSwitch (15, 56, 140, "fx.switch.15"));
            return make ({ { -1, "fx.bg.21" } }, rows);
        }

        EffectLayout rhythmDelay()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.2405x37";
            const int top[] = { 1, 3, 6, 7, 9, 11 }, bottom[] = { 2, 4, 5, 8, 10, 12 };

            for (int c = 0; c < 6; ++c)
            {
                rows.push_back (knob (top[c], 152 + 100 * c, 49, strip));
                rows.push_back (knob (bottom[c], 152 + 100 * c, 129, strip));
            }

            rows.push_back (fxSwitch (13, 49, 78, "fx.switch.15"));
            rows.push_back (fxSwitch (14, 49, 94, "fx.switch.15"));
            rows.push_back (fxSwitch (15, 49, 120, "fx.switch.15"));
            return make ({ { -1, "fx.bg.22" } }, rows);
        }

        EffectLayout chorus()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 12; ++i)
                rows.push_back (knob (i + 1, 167 + 77 * (i % 6), i < 6 ? 43 : 137, "fx.knob.2275x35").hide());

            return make ({ { 10, "fx.bg.10" }, { 11, "fx.bg.11" }, { 27, "fx.bg.27" } }, rows);
        }

        EffectLayout chamber()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3510x47";

            for (int i = 0; i < 5; ++i)
                rows.push_back (knob (i + 1, 44 + 68 * i, 128, strip));

            rows.push_back (knob (6, 44, 28, strip));

            for (int i = 0; i < 4; ++i)
                rows.push_back (knob (i + 7, 452 + 68 * i, 128, strip));

            for (int i = 0; i < 2; ++i)
                rows.push_back (knob (i + 11, 380 + 71 * i, 28, strip));

            return make ({ { 14, "fx.bg.14" }, { 15, "fx.bg.15" }, { 16, "fx.bg.16" } }, rows);
        }

        EffectLayout dualPitch()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.2925x45";

            for (int i = 0; i < 5; ++i)
            {
                rows.push_back (knob (i + 1, 157 + 99 * i, 24, strip));
                rows.push_back (knob (i + 7, 157 + 99 * i, 120, strip));
            }

            rows.push_back (knob (6, 650, 81, strip));
            rows.push_back (knob (12, 57, 81, strip));
            return make ({ { -1, "fx.bg.13" } }, rows);
        }

        EffectLayout dualEffects()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 12; ++i)
                rows.push_back (knob (i + 1, 37 + trunc (57.273 * i), 120, "fx.knob.3185x43"));

            // The numeric readouts above the knobs; "Mix" has none.
            for (int j = 0; j < 11; ++j)
                rows.push_back (readout (j + 1, 35 + trunc (57.273 * j), 70, 48, 18));

            return make ({ { 17, "fx.bg.17" }, { 18, "fx.bg.18" } }, rows);
        }

        EffectLayout dimensionalChorus()
        {
            std::vector<EffectRow> rows {
                fxSwitch (1, 638, 48, "fx.switch.dimc.on").always(),
                fxSwitch (2, 97, 28, "fx.switch.dimc").always(),
                fxSwitch (3, 97, 83, "fx.switch.dimc").always(),
                fxSwitch (8, 161, 28, "fx.switch.dimc.all").always(),
            };

            for (int i = 0; i < 4; ++i)
                rows.push_back (fxSwitch (i + 4, 193 + 32 * i, 28, "fx.switch.dimc").always());

            return make ({ { -1, "fx.bg.58" } }, rows);
        }

        //==========================================================================================
        // Enhancer, exciter and EQ

        EffectLayout enhancer()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 8; ++i)
                rows.push_back (knob (i + 1, 151 + 68 * i, 47, "fx.knob.2405x37"));

            rows.push_back (fxSwitch (9, 99, 55, "fx.switch.21").always());
            return make ({ { -1, "fx.bg.31" } }, rows);
        }

        EffectLayout dualEnhancer()
        {
            std::vector<EffectRow> rows { knob (1, 151, 47, "fx.knob.2405x37").halves() };

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (i + 2, 287 + 68 * i, 47, "fx.knob.2405x37").halves());

            rows.push_back (fxSwitch (8, 99, 55, "fx.switch.21").always().halves());
            rows.push_back (pageSwitch (48, 48, "fx.ab.35x32"));
            return make ({ { -1, "fx.bg.32" } }, rows, 8);
        }

        EffectLayout exciter()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (i + 1, 174 + 87 * i, 38, "fx.knob.3770x57").halves());

            rows.push_back (fxSwitch (7, 100, 50, "fx.switch.25x27").always().halves());
            rows.push_back (pageSwitch (44, 46, "fx.ab.39x39").onlyFor ({ 34 }));
            return make ({ { 33, "fx.bg.33" }, { 34, "fx.bg.34" } }, rows, 7);
        }

        EffectLayout edison()
        {
            std::vector<EffectRow> rows {
                stackedSwitch (1, 106, 23, "fx.switch.18x36").always(),
                stackedSwitch (2, 106, 74, "fx.switch.18x36").always(),
                stackedSwitch (3, 633, 74, "fx.switch.18x36").always(),
            };

            for (int i = 0; i < 5; ++i)
                rows.push_back (knob (i + 4, 186 + 87 * i, 57, "fx.knob.2470x34"));

            return make ({ { -1, "fx.bg.56" } }, rows);
        }

        //==========================================================================================
        // Reverbs

        EffectLayout plateReverb()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3510x47";

            for (int i = 0; i < 5; ++i)
                rows.push_back (knob (i + 1, 46 + 61 * i, 128, strip));

            rows.push_back (knob (6, 46, 30, strip));

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (i + 7, 351 + 61 * i, 128, strip));

            return make ({ { -1, "fx.bg.4" } }, rows);
        }

        EffectLayout gatedReverb()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3575x50";

            for (int k = 0; k < 5; ++k)
                rows.push_back (knob (k + 1, 81 + trunc (73.5 * k), 130, strip));

            rows.push_back (knob (6, 81, 30, strip));

            for (int k = 6; k < 10; ++k)
                rows.push_back (knob (k + 1, 8 + trunc (73.5 * k), 130, strip));

            return make ({ { -1, "fx.bg.6" } }, rows);
        }

        EffectLayout reverseReverb()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3575x50";

            for (int k = 0; k < 5; ++k)
                rows.push_back (knob (k + 1, 81 + trunc (73.5 * k + 73), 130, strip));

            rows.push_back (knob (6, 81, 30, strip));

            for (int k = 6; k < 9; ++k)
                rows.push_back (knob (k + 1, 81 + trunc (73.5 * k), 130, strip));

            return make ({ { -1, "fx.bg.7" } }, rows);
        }

        //==========================================================================================
        // Dynamics

        EffectLayout waveDesigner()
        {
            std::vector<EffectRow> rows;
            const int xs[] = { 140, 220, 300, 466, 546, 626 };

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (i + 1, xs[i], 37, "fx.knob.2275x35"));

            return make ({ { -1, "fx.bg.29" } }, rows);
        }

        EffectLayout soundMaxer()
        {
            std::vector<EffectRow> rows {
                fxSwitch (1, 100, 32, "fx.switch.13").always().size (13, 52),
                fxSwitch (5, 396, 32, "fx.switch.13").always().size (13, 52),
            };
            const int pars[] = { 2, 3, 4, 6, 7, 8 }, xs[] = { 141, 224, 307, 437, 520, 603 };

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (pars[i], xs[i], 44, "fx.knob.2944x46").strip (64));

            return make ({ { -1, "fx.bg.55" } }, rows);
        }

        EffectLayout precisionLimiter()
        {
            std::vector<EffectRow> rows;
            const int xs[] = { 181, 262, 417, 493, 569, 645 };

            for (int i = 0; i < 6; ++i)
                rows.push_back (fader (i + 1, xs[i], 27, 11, 0, 160).size (20, 146).always());

            rows.push_back (stackedSwitch (7, 97, 58, "fx.switch.27x54").always());
            rows.push_back (stackedSwitch (8, 97, 136, "fx.switch.27x54").always());
            return make ({ { -1, "fx.bg.30" } }, rows);
        }

        EffectLayout leisureCompressor()
        {
            return make ({ { -1, "fx.bg.51" } }, {
                knob (2, 192, 103, "fx.knob.3200x50").strip (64).halves(),
                knob (3, 520, 103, "fx.knob.3200x50").strip (64).halves(),
                knob (5, 594, 36, "fx.knob.3200x50").strip (64).halves(),
                fxSwitch (1, 99, 128, "fx.switch.22x37").always().halves(),
                fxSwitch (4, 642, 128, "fx.switch.22x37").always().halves(),
                pageSwitch (74, 68, "fx.ab.23x20").onlyFor ({ 52 }),
            }, 5);
        }

        //==========================================================================================
        // Amp, tube and imager

        EffectLayout guitarAmp()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 8; ++i)
                rows.push_back (knob (i + 1, 83 - trunc (-60.5 * i), 50, "fx.knob.3510x47").halves());

            rows.push_back (fxSwitch (9, 578, 50, "fx.switch.26").always().halves());
            rows.push_back (pageSwitch (658, 20, "fx.ab.19x20").onlyFor ({ 36 }));
            return make ({ { 35, "fx.bg.35" }, { 36, "fx.bg.36" } }, rows, 9);
        }

        EffectLayout tubeStage()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3510x48";

            for (int i = 0; i < 4; ++i)
                rows.push_back (knob (i + 1, 125 + 75 * i, 38, strip).halves());

            rows.push_back (knob (5, 500, 38, strip).halves());
            rows.push_back (knob (6, 575, 38, strip).halves());

            for (int i = 0; i < 4; ++i)
                rows.push_back (knob (i + 7, 350 + 75 * i, 131, strip).halves());

            rows.push_back (pageSwitch (40, 14, "fx.ab.37x40").onlyFor ({ 38 }));
            return make ({ { 37, "fx.bg.37" }, { 38, "fx.bg.38" } }, rows, 10);
        }

        EffectLayout imager()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 7; ++i)
                rows.push_back (knob (i + 1, 103 + 87 * i, 50, "fx.knob.2470x34"));

            return make ({ { -1, "fx.bg.39" } }, rows);
        }

        //==========================================================================================
        // Pitch, suboctaver, filter, tremolo and rotary speaker

        EffectLayout stereoPitch()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 5; ++i)
                rows.push_back (knob (i + 1, 106 + 61 * i, 128, "fx.knob.3510x47"));

            rows.push_back (knob (6, 44, 30, "fx.knob.3510x47"));
            return make ({ { -1, "fx.bg.12" } }, rows);
        }

        EffectLayout suboctaver()
        {
            const char* strip = "fx.knob.2240x35";
            return make ({ { -1, "fx.bg.57" } }, {
                stackedSwitch (1, 166, 52, "fx.switch.18x36").always(),
                knob (2, 343, 43, "fx.range").strip (3).always(),
                knob (3, 254, 44, strip).strip (64),
                knob (4, 394, 44, strip).strip (64),
                knob (5, 464, 44, strip).strip (64),
                stackedSwitch (6, 166, 138, "fx.switch.18x36").always(),
                knob (7, 343, 129, "fx.range").strip (3).always(),
                knob (8, 254, 130, strip).strip (64),
                knob (9, 394, 130, strip).strip (64),
                knob (10, 464, 130, strip).strip (64),
            });
        }

        EffectLayout moodFilter()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 12; ++i)
                rows.push_back (knob (i + 1, 58 + 99 * (i % 6), i < 6 ? 44 : 127, "fx.knob.2730x43"));

            rows.push_back (fxSwitch (13, 642, 110, "fx.switch.43x19").always());
            rows.push_back (fxSwitch (14, 642, 164, "fx.switch.43x19").always());

            // The pole and side-chain lamps show a state the editor works out; no parameter of
            // their own is bound.
            rows.push_back (lamp (0, 688, 114, "fx.lamp.mood", "4POL"));
            rows.push_back (lamp (0, 688, 168, "fx.lamp.mood"));
            rows.push_back (lamp (0, 630, 114, "fx.lamp.mood", "2POL"));
            return make ({ { -1, "fx.bg.41" } }, rows);
        }

        EffectLayout tremoloPanner()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 8; ++i)
                rows.push_back (knob (i + 1, 167 + 77 * (i % 4), i < 4 ? 43 : 138, "fx.knob.2275x35").hide());

            rows.push_back (knob (9, 475, 138, "fx.knob.2275x35").hide());
            return make ({ { -1, "fx.bg.40" } }, rows);
        }

        EffectLayout rotarySpeaker()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (i + 1, 154 + 76 * i, 74, "fx.knob.4160x63"));

            rows.push_back (fxSwitch (8, 176, 165, "fx.switch.21", "Slow").always().picture (Split::sideBySide, true));
            rows.push_back (fxSwitch (8, 252, 165, "fx.switch.21", "Fast").always());
            rows.push_back (fxSwitch (7, 365, 165, "fx.switch.21", "Stop").always());
            return make ({ { -1, "fx.bg.28" } }, rows);
        }

        //==========================================================================================

        struct TypeLayout
        {
            std::initializer_list<int> types;
            EffectLayout (*make)();
        };

        const std::array<const EffectLayout*, 61>& layoutsByType()
        {
            static const auto table = []
            {
                static const TypeLayout makers[] = {
                    { { 21 }, threeTapDelay }, { { 22 }, rhythmDelay }, { { 10, 11, 27 }, chorus },
                    { { 14, 15, 16 }, chamber }, { { 13 }, dualPitch }, { { 17, 18 }, dualEffects },
                    { { 58 }, dimensionalChorus }, { { 31 }, enhancer }, { { 32 }, dualEnhancer },
                    { { 33, 34 }, exciter }, { { 56 }, edison }, { { 4 }, plateReverb }, { { 6 }, gatedReverb },
                    { { 7 }, reverseReverb }, { { 29 }, waveDesigner }, { { 55 }, soundMaxer },
                    { { 30 }, precisionLimiter }, { { 51, 52 }, leisureCompressor }, { { 35, 36 }, guitarAmp },
                    { { 37, 38 }, tubeStage }, { { 39 }, imager }, { { 12 }, stereoPitch }, { { 57 }, suboctaver },
                    { { 41 }, moodFilter }, { { 40 }, tremoloPanner }, { { 28 }, rotarySpeaker },
                };

                // Built once and kept for the program's life: editors hold references to them.
                static std::vector<EffectLayout> layouts;
                layouts.reserve (std::size (makers));
                std::array<const EffectLayout*, 61> byType {};

                for (const auto& maker : makers)
                {
                    layouts.push_back (maker.make());

                    for (const auto type : maker.types)
                        byType[(size_t) type] = &layouts.back();
                }

                return byType;
            }();

            return table;
        }

        // Background pictures by internal type: role and size. Types that share one picture name
        // the same role; an empty role marks an editor that draws its own panel.
        constexpr BackgroundPicture backgrounds[61] = {
            { "fx.bg.0", 753, 209 }, { "fx.bg.0", 753, 209 }, { "fx.bg.0", 753, 209 }, { "fx.bg.0", 753, 209 },
            { "fx.bg.4", 753, 209 }, { "fx.bg.0", 753, 209 }, { "fx.bg.6", 753, 209 }, { "fx.bg.7", 753, 209 },
            { "", 753, 209 }, { "fx.bg.9", 753, 209 }, { "fx.bg.10", 754, 209 }, { "fx.bg.11", 754, 209 },
            { "fx.bg.12", 753, 209 }, { "fx.bg.13", 753, 209 }, { "fx.bg.14", 753, 209 }, { "fx.bg.15", 753, 209 },
            { "fx.bg.16", 753, 209 }, { "fx.bg.17", 753, 209 }, { "fx.bg.18", 753, 209 }, { "fx.bg.19", 753, 209 },
            { "fx.bg.20", 753, 209 }, { "fx.bg.21", 753, 209 }, { "fx.bg.22", 753, 210 }, { "", 753, 209 },
            { "", 753, 209 }, { "", 753, 209 }, { "", 753, 209 }, { "fx.bg.27", 754, 209 },
            { "fx.bg.28", 753, 209 }, { "fx.bg.29", 753, 131 }, { "fx.bg.30", 753, 211 }, { "fx.bg.31", 753, 131 },
            { "fx.bg.32", 753, 131 }, { "fx.bg.33", 753, 131 }, { "fx.bg.34", 753, 131 }, { "fx.bg.35", 753, 131 },
            { "fx.bg.36", 753, 131 }, { "fx.bg.37", 753, 209 }, { "fx.bg.38", 753, 209 }, { "fx.bg.39", 759, 133 },
            { "fx.bg.40", 754, 209 }, { "fx.bg.41", 753, 209 }, { "fx.bg.42", 753, 131 }, { "fx.bg.42", 753, 131 },
            { "fx.bg.44", 761, 212 }, { "fx.bg.44", 761, 212 }, { "fx.bg.46", 761, 212 }, { "fx.bg.46", 761, 212 },
            { "fx.bg.48", 754, 212 }, { "fx.bg.48", 754, 212 }, { "fx.bg.48", 754, 212 }, { "fx.bg.51", 762, 213 },
            { "fx.bg.51", 762, 213 }, { "fx.bg.53", 761, 212 }, { "fx.bg.53", 761, 212 }, { "fx.bg.55", 762, 133 },
            { "fx.bg.56", 759, 133 }, { "fx.bg.57", 754, 210 }, { "fx.bg.58", 759, 132 }, { "fx.bg.59", 761, 212 },
            { "fx.bg.59", 761, 212 },
        };
    }

    const EffectLayout* forType (int internalType)
    {
        if (internalType < 0 || internalType > 60)
            return nullptr;

        return layoutsByType()[(size_t) internalType];
    }

    BackgroundPicture backgroundOf (int internalType)
    {
        if (internalType < 0 || internalType > 60)
            return { "", 0, 0 };

        return backgrounds[internalType];
    }
}
