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

        /** A VU needle: a knob that only shows the local value its editor works out from the
            meters, and takes no input. */
        EffectRow vuNeedle (EffectRow::Local local, int x, int y, const char* strip, int frames)
        {
            auto r = knob (0, x, y, strip).strip (frames).noCaption().displayOnly().always();
            r.local = local;
            return r;
        }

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

            // The readouts above the knobs, each in the mode its parameter reads best in; "Mix"
            // has none.
            const int modes[] = { 2, 0, 1, 3, 3, 4, 2, 3, 2, 3, 4 };

            for (int j = 0; j < 11; ++j)
                rows.push_back (segments (j + 1, 35 + trunc (57.273 * j), 70, EffectRow::Segments::green, modes[j]));

            return make ({ { 17, "fx.bg.17" }, { 18, "fx.bg.18" } }, rows);
        }

        EffectLayout dimensionalChorus()
        {
            std::vector<EffectRow> rows {
                fxSwitch (1, 638, 48, "fx.switch.dimc.on").always(),
                fxSwitch (2, 97, 28, "fx.switch.dimc").always(),
                fxSwitch (3, 97, 83, "fx.switch.dimc").always(),
                // Turns the four chorus switches off; it has no parameter (the type has none for it).
                fxSwitch (0, 161, 28, "fx.switch.dimc.all", "Off"),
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
            return make ({ { -1, "fx.bg.32" }, { -1, "fx.bg.32.b", 1 } }, rows, 8);
        }

        EffectLayout exciter()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (i + 1, 174 + 87 * i, 38, "fx.knob.3770x57").halves());

            rows.push_back (fxSwitch (7, 100, 50, "fx.switch.25x27").always().halves());
            rows.push_back (pageSwitch (44, 46, "fx.ab.39x39").onlyFor ({ 34 }));
            return make ({ { 33, "fx.bg.33" }, { 34, "fx.bg.34" }, { 34, "fx.bg.34.b", 1 } }, rows, 7);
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

        /** The hall family's six faders page through the parameters six at a time; a fader whose
            parameter the type lacks on a page is hidden. The caption strip names them, so the
            panel prints no caption of its own beside them. */
        EffectLayout hallReverb()
        {
            std::vector<EffectRow> rows;
            const int faderTypes[] = { 5, 6, 7, 7, 6, 5 };

            for (int i = 0; i < 6; ++i)
                rows.push_back (fader (i + 1, 26 + (261 * i) / 2, 60, faderTypes[i], 0, 160)
                                    .size (47, 114).paged().hide().noCaption());

            auto layout = make ({ { -1, "fx.bg.0" } }, rows);
            layout.pageSize = 6;
            return layout;
        }

        // The knob editors of the other reverbs leave a knob whose parameter is missing as it was:
        // each serves one type, which has every parameter they show.

        EffectLayout plateReverb()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3510x47";

            for (int i = 0; i < 5; ++i)
                rows.push_back (knob (i + 1, 46 + 61 * i, 128, strip).keep());

            rows.push_back (knob (6, 46, 30, strip).keep());

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (i + 7, 351 + 61 * i, 128, strip).keep());

            return make ({ { -1, "fx.bg.4" } }, rows);
        }

        EffectLayout gatedReverb()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3575x50";

            for (int k = 0; k < 5; ++k)
                rows.push_back (knob (k + 1, 81 + trunc (73.5 * k), 130, strip).keep());

            rows.push_back (knob (6, 81, 30, strip).keep());

            for (int k = 6; k < 10; ++k)
                rows.push_back (knob (k + 1, 8 + trunc (73.5 * k), 130, strip).keep());

            return make ({ { -1, "fx.bg.6" } }, rows);
        }

        EffectLayout reverseReverb()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3575x50";

            for (int k = 0; k < 5; ++k)
                rows.push_back (knob (k + 1, 81 + trunc (73.5 * k + 73), 130, strip).keep());

            rows.push_back (knob (6, 81, 30, strip).keep());

            for (int k = 6; k < 9; ++k)
                rows.push_back (knob (k + 1, 81 + trunc (73.5 * k), 130, strip).keep());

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

            // The gain-reduction columns, left and right; the editor puts its meters there.
            rows.push_back (meter (nullptr, 0, 336, 34).size (11, 101));
            rows.push_back (meter (nullptr, 1, 363, 34).size (11, 101));
            return make ({ { -1, "fx.bg.30" } }, rows);
        }

        EffectLayout leisureCompressor()
        {
            return make ({ { -1, "fx.bg.51" }, { 52, "fx.bg.52" }, { 52, "fx.bg.52.b", 1 } }, {
                knob (2, 192, 103, "fx.knob.3200x50").strip (64).halves(),
                knob (3, 520, 103, "fx.knob.3200x50").strip (64).halves(),
                knob (5, 594, 36, "fx.knob.3200x50").strip (64).halves(),
                fxSwitch (1, 99, 128, "fx.switch.22x37").always().halves(),
                fxSwitch (4, 642, 128, "fx.switch.22x37").always().halves(),
                vuNeedle (EffectRow::fxfaircompVu, 334, 72, "fx.vu.22", 22),
                pageSwitch (74, 68, "fx.ab.23x20").onlyFor ({ 52 }),
                fixedPicture (74, 10, "fx.leisure.plate").onlyFor ({ 51 }),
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
            return make ({ { 35, "fx.bg.35" }, { 36, "fx.bg.36" }, { 36, "fx.bg.36.b", 1 } }, rows, 9);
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
            return make ({ { 37, "fx.bg.37" }, { 38, "fx.bg.38" }, { 38, "fx.bg.38.b", 1 } }, rows, 10);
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

                // The marks of the two halves.
                fixedPicture (200, 50, "fx.suboct.mark.a"),
                fixedPicture (200, 136, "fx.suboct.mark.b"),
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
                rows.push_back (knob (i + 1, 167 + 77 * (i % 4), i < 4 ? 43 : 138, "fx.knob.2275x35").hideOnce());

            rows.push_back (knob (9, 475, 138, "fx.knob.2275x35").hideOnce());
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
        // Delays with modes

        /** A switch on one of the slot's local "fxbtn" switches. */
        EffectRow localSwitch (int index, int x, int y, const char* role, const char* caption)
        {
            auto r = fxSwitch (0, x, y, role, caption).always();
            r.local = EffectRow::fxbtn;
            r.localIndex = index;
            return r;
        }

        EffectLayout modulationDelay()
        {
            std::vector<EffectRow> rows;
            const char* strip = "fx.knob.3575x50";
            const int pars[] = { 1, 3, 4, 5, 6, 7, 10, 11, 12, 13 };
            const int xs[] = { 48, 121, 195, 268, 384, 457, 573, 646, 86, 610 };

            for (int i = 0; i < 10; ++i)
                rows.push_back (knob (pars[i], xs[i], i < 8 ? 130 : 30, strip));

            // The factor, serial and reverb-type buttons: radio groups over three option
            // parameters, kept on local switches.
            const char* captions[] = { "1", "1/2", "2/3", "3/2", "Serial", "AMB", "CLUB", "HALL" };

            for (int k = 0; k < 8; ++k)
                rows.push_back (localSwitch (k, 170 + 32 * (k % 4), k < 4 ? 25 : 57, "fx.switch.29x60", captions[k])
                                    .picture (Split::stacked));

            rows.push_back (segments (1, 342, 62, EffectRow::Segments::modDelay, 2));
            rows.push_back (segments (7, 422, 62, EffectRow::Segments::modDelay, 2));
            rows.push_back (segments (10, 496, 62, EffectRow::Segments::modDelay, 1));

            // The reverb type's name, one row of the picture per type.
            rows.push_back (indexPicture (9, 493, 43, "fx.moddel.rtype", 3).picture (Split::stacked).noCaption());
            return make ({ { -1, "fx.bg.19" } }, rows);
        }

        EffectLayout stereoDelay()
        {
            const char* strip = "fx.knob.2730x41";
            std::vector<EffectRow> rows {
                knob (1, 111, 55, strip), knob (2, 185, 55, strip),
                knob (4, 453, 55, strip), knob (5, 547, 55, strip), knob (6, 641, 55, strip),
                knob (7, 111, 123, strip), knob (8, 185, 123, strip),
            };

            for (int i = 0; i < 4; ++i)
                rows.push_back (knob (9 + i, 435 + 74 * i, 123, strip));

            // "Mode" has a picture of its own ("ST", "X", "M") in place of a knob; a click on it
            // steps to the next mode.
            rows.push_back (indexPicture (3, 254, 57, "fx.stdelay.modes", 3));
            rows.push_back (clickArea (3, 254, 57, 150, 110).cycle());
            return make ({ { -1, "fx.bg.20" } }, rows);
        }

        //==========================================================================================
        // Xtec equalisers: both halves share one panel; the dual types switch halves with a click
        // on the type sprite in the corner.

        /** The dual type's click area on the type sprite in the corner, and the sprite (the
            editor shows the half's cell on a dual type, else the stereo cell, 2), which takes no
            clicks of its own. */
        std::vector<EffectRow> xtecCorner (int dualType)
        {
            return { clickArea (EffectRow::fxlayer, 0, 0, 0, 64, 32).onlyFor ({ dualType }),
                     fixedPicture (0, 0, "fx.xtec.page", 3, 2) };
        }

        EffectLayout withRows (EffectLayout layout, std::vector<EffectRow> more)
        {
            layout.rows.insert (layout.rows.end(), more.begin(), more.end());
            return layout;
        }

        /** A stepped frequency selector: each option moves six frames on from its first frame,
            so the pointer lands on the option's mark printed around the knob. */
        EffectRow selectorKnob (int par, int x, int y, int firstFrame)
        {
            return knob (par, x, y, "fx.knob.2856x56").strip (51, 6, firstFrame).halves();
        }

        /** The lamp beside the "On" switch. It is bound like the switch, so a click on it switches
            too; the switch carries the caption. */
        EffectRow onLamp (int x, int y)
        {
            return fxSwitch (1, x, y, "fx.lamp.19x18").always().halves().noCaption();
        }

        EffectLayout xtecEq1()
        {
            const char* gain = "fx.knob.3200x51";
            return withRows (make ({ { -1, "fx.bg.44" }, { 45, "fx.bg.45" }, { 45, "fx.bg.45.b", 1 } }, {
                fxSwitch (1, 164, 137, "fx.switch.56x41").always().halves(),
                onLamp (100, 147),
                knob (2, 84, 25, gain).strip (64).halves(),
                knob (3, 182, 25, gain).strip (64).halves(),
                selectorKnob (4, 230, 122, 16),
                knob (5, 282, 25, gain).strip (64).halves(),
                knob (6, 355, 124, gain).strip (64).halves(),
                knob (7, 428, 25, gain).strip (64).halves(),
                selectorKnob (8, 476, 122, 7),
                knob (9, 528, 25, gain).strip (64).halves(),
                knob (10, 646, 27, "fx.knob.156x55").strip (3).halves(),
                fxSwitch (11, 650, 129, "fx.switch.102x58").always().halves(),
            }, 11), xtecCorner (45));
        }

        EffectLayout xtecEq5()
        {
            const char* gain = "fx.knob.3200x51";
            return withRows (make ({ { -1, "fx.bg.46" }, { 47, "fx.bg.47" }, { 47, "fx.bg.47.b", 1 } }, {
                fxSwitch (1, 157, 138, "fx.switch.56x41").always().halves(),
                onLamp (100, 147),
                knob (2, 91, 26, gain).strip (64).halves(),
                selectorKnob (3, 237, 23, 13),
                knob (4, 240, 125, gain).strip (64).halves(),
                knob (5, 353, 23, "fx.knob.2856x56").strip (51).halves(),
                knob (6, 356, 125, gain).strip (64).halves(),
                selectorKnob (7, 469, 23, 13),
                knob (8, 472, 125, gain).strip (64).halves(),
                fxSwitch (9, 652, 130, "fx.switch.102x58").always().halves(),
            }, 9), xtecCorner (47));
        }

        //==========================================================================================
        // Compressors with a VU needle: the needle is a knob that only shows a value the editor
        // works out from the meters, so no parameter of the slot is bound to it.

        std::vector<EffectRow> fairKnobs()
        {
            return {
                knob (2, 307, 52, "fx.knob.5824x91").strip (64),
                knob (3, 435, 52, "fx.knob.5824x91").strip (64),
                knob (4, 545, 48, "fx.knob.534x79").strip (6),
                knob (5, 408, 160, "fx.knob.1152x18").strip (64),
                knob (6, 651, 56, "fx.knob.3136x48").strip (64),
                knob (7, 537, 160, "fx.knob.1152x18").strip (64),
            };
        }

        /** The stereo and dual fair compressors: side B of the dual type lies 7 parameters on. */
        EffectLayout fairCompressor()
        {
            auto rows = fairKnobs();

            for (auto& r : rows)
                r = r.halves();

            rows.push_back (fxSwitch (1, 62, 80, "fx.switch.25x42").always().halves());
            rows.push_back (vuNeedle (EffectRow::fxfaircompVu, 145, 61, "fx.vu.22", 22));
            rows.push_back (pageSwitch (18, 8, "fx.ab.28x29").onlyFor ({ 50 }));
            rows.push_back (fixedPicture (22, 164, "fx.fair.plate.stereo").onlyFor ({ 48 }));
            rows.push_back (fixedPicture (22, 173, "fx.fair.plate.dual").onlyFor ({ 50 }));
            return make ({ { -1, "fx.bg.48" }, { 50, "fx.bg.50" }, { 50, "fx.bg.50.b", 1 } }, rows, 7);
        }

        /** The M/S fair compressor: one "On" for both sides, the S side 6 parameters on. */
        EffectLayout fairCompressorMs()
        {
            auto rows = fairKnobs();

            for (auto& r : rows)
                r = r.paged();

            rows.push_back (fxSwitch (1, 62, 80, "fx.switch.25x42").always());
            rows.push_back (vuNeedle (EffectRow::fxfaircompVu, 145, 61, "fx.vu.22", 22));
            rows.push_back (pageSwitch (25, 10, "fx.ms.77x20"));
            rows.push_back (fixedPicture (22, 173, "fx.fair.plate.ms"));
            auto layout = make ({ { -1, "fx.bg.49" }, { -1, "fx.bg.49.b", 1 } }, rows);
            layout.pageSize = 6;
            return layout;
        }

        EffectLayout ultimoCompressor()
        {
            std::vector<EffectRow> rows {
                knob (2, 89, 59, "fx.knob.6016x96").strip (64).halves(),
                knob (3, 250, 59, "fx.knob.6016x96").strip (64).halves(),
                knob (4, 402, 36, "fx.knob.3392x54").strip (64).halves(),
                knob (5, 402, 123, "fx.knob.3392x54").strip (64).halves(),
                vuNeedle (EffectRow::fxulticompVu, 549, 76, "fx.vu.32", 32),
            };

            // The ratio buttons on local switches; "Ratio" itself has no control of its own.
            const char* ratios[] = { "4", "8", "12", "20" };

            for (int k = 0; k < 4; ++k)
                rows.push_back (localSwitch (k, 504, 143 - 33 * k, "fx.switch.14x33", ratios[k]));

            rows.push_back (localSwitch (4, 682, 75, "fx.switch.14x33", "ALL"));
            rows.push_back (fxSwitch (1, 682, 108, "fx.switch.14x33").always().halves());
            rows.push_back (localSwitch (5, 682, 141, "fx.switch.14x33", "OFF"));
            rows.push_back (pageSwitch (0, 0, "fx.ab.89x29").onlyFor ({ 54 }));

            // A lit switch picture heads the switch column; the stereo type has a plate where the
            // dual type has its A/B switch.
            rows.push_back (fixedPicture (682, 42, "fx.switch.14x33", 2, 1));
            rows.push_back (fixedPicture (0, 0, "fx.ulti.plate").onlyFor ({ 53 }));
            return make ({ { -1, "fx.bg.53" }, { 54, "fx.bg.54" }, { 54, "fx.bg.54.b", 1 } }, rows, 6);
        }

        //==========================================================================================
        // De-esser and combinator

        EffectLayout deEsser()
        {
            const char* strip = "fx.knob.2275x35";
            const int knobXs[] = { 108, 266, 448, 604 }, lampXs[] = { 167, 221, 507, 561 }, meterXs[] = { 77, 282, 417, 622 };
            std::vector<EffectRow> rows;

            // The arc meters (the editor puts its meters there) come first, so the knobs that
            // overlap them stay on top.
            for (int k = 0; k < 4; ++k)
                rows.push_back (meter (nullptr, k, meterXs[k], 64).size (50, 50));

            // Each band lamp shows its knob's parameter.
            for (int k = 0; k < 4; ++k)
            {
                rows.push_back (knob (k + 1, knobXs[k], 50, strip));
                rows.push_back (lamp (k + 1, lampXs[k], 80, "fx.switch.18x36").picture (Split::stacked).noCaption());
            }

            rows.push_back (stackedSwitch (5, 194, 80, "fx.switch.18x36").always());
            rows.push_back (stackedSwitch (5, 534, 80, "fx.switch.18x36").always().onlyFor ({ 42 }));
            rows.push_back (stackedSwitch (6, 534, 80, "fx.switch.18x36").always().onlyFor ({ 43 }));
            rows.push_back (stackedSwitch (6, 366, 80, "fx.switch.18x36").always().onlyFor ({ 42 }));

            // The title, the mode sprite and the channel labels, by type; the stereo type's
            // labels name left and right, or mid and side (its editor picks by "MS").
            const auto stacked = [] (EffectRow r) { return r.picture (Split::stacked); };
            rows.push_back (stacked (fixedPicture (339, 7, "fx.deesser.title", 2, 0)).onlyFor ({ 42 }));
            rows.push_back (stacked (fixedPicture (339, 7, "fx.deesser.title", 2, 1)).onlyFor ({ 43 }));
            rows.push_back (stacked (fixedPicture (327, 106, "fx.deesser.mode", 2, 1)).onlyFor ({ 42 }));
            rows.push_back (stacked (fixedPicture (327, 106, "fx.deesser.mode", 2, 0)).onlyFor ({ 43 }));
            rows.push_back (stacked (fixedPicture (187, 62, "fx.deesser.labels", 6, 2)).onlyFor ({ 42 }));
            rows.push_back (stacked (fixedPicture (527, 62, "fx.deesser.labels", 6, 3)).onlyFor ({ 42 }));
            rows.push_back (stacked (fixedPicture (187, 62, "fx.deesser.labels", 6, 0)).onlyFor ({ 43 }));
            rows.push_back (stacked (fixedPicture (527, 62, "fx.deesser.labels", 6, 1)).onlyFor ({ 43 }));
            rows.push_back (fixedPicture (350, 67, "fx.deesser.ms").onlyFor ({ 42 }));
            return make ({ { 42, "fx.bg.42" }, { 43, "fx.bg.43" } }, rows);
        }

        EffectLayout combinator()
        {
            const char* strip = "fx.knob.2432x34";
            std::vector<EffectRow> rows;
            const int topPars[] = { 3, 4, 5, 7, 9, 11 };

            for (int i = 0; i < 6; ++i)
                rows.push_back (knob (topPars[i], 80 + 71 * i, 27, strip).strip (64).halves());

            rows.push_back (knob (12, 80, 121, strip).strip (64).halves());
            rows.push_back (knob (13, 151, 121, strip).strip (64).halves());

            // The selected band's threshold, gain and lock; the editor moves them by three
            // parameters per band. Drawn here for the lowest band.
            rows.push_back (knob (14, 364, 121, strip, "Band Thresh").strip (64).halves());
            rows.push_back (knob (15, 435, 121, strip, "Band Gain").strip (64).halves());
            rows.push_back (fxSwitch (16, 411, 164, "fx.switch.7x6", "Lock").always().halves());

            rows.push_back (fxSwitch (6, 268, 68, "fx.switch.7x6").always().halves());
            rows.push_back (fxSwitch (8, 218, 123, "fx.switch.19x13").always().halves());
            rows.push_back (fxSwitch (10, 218, 136, "fx.switch.19x13").always().halves());
            rows.push_back (localSwitch (2, 218, 149, "fx.switch.solo", "Solo"));

            // "On" shows lit while the compressor is off: the editor gives it the solo switch's
            // lit picture for index 0 and the plain one for index 1.
            rows.push_back (fxSwitch (1, 218, 162, "fx.switch.19x13").always().halves());
            rows.push_back (pageSwitch (0, 88, "fx.ab.55x36").onlyFor ({ 60 }));

            // Band select, top row the highest band, and the meter area that steps the meter mode.
            for (int j = 0; j < 5; ++j)
                rows.push_back (clickArea (EffectRow::fxcombisel, 0, 280, 118 + 13 * j, 13, 13, 4 - j));

            rows.push_back (clickArea (29, 506, 12, 190, 190).halves());

            // The five band meters, lowest band on the left; the editor builds them.
            for (int k = 0; k < 5; ++k)
                rows.push_back (meter (nullptr, k, 517 + 39 * k, 36).size (13, 126));

            // The stereo type's plate where the dual type has its A/B switch.
            rows.push_back (fixedPicture (0, 88, "fx.combi.blank").onlyFor ({ 59 }));

            return make ({ { -1, "fx.bg.59" }, { 60, "fx.bg.60" }, { 60, "fx.bg.60.b", 1 } }, rows, 29);
        }

        //==========================================================================================
        // Vintage reverb: four faders that page through eight parameters, each parameter with a
        // lamp column of its own beside its fader, so the panel names the columns.

        EffectRow lampColumn (int par, int x, int y, int height, const char* caption)
        {
            auto r = meter (nullptr, 0, x, y).size (9, height);
            r.par = par;
            r.caption = caption;
            return r;
        }

        EffectLayout vintageReverb()
        {
            std::vector<EffectRow> rows {
                fader (2, 159, 10, 8, 0, 160).column (2, 1).size (41, 180).always().noCaption(),
                fader (9, 289, 36, 9, 0, 160).column (9, 7).size (41, 154).always().noCaption(),
                fader (10, 438, 36, 9, 0, 160).column (10, 8).size (41, 154).always().noCaption(),
                fader (3, 587, 36, 9, 0, 160).column (3, 6).size (41, 154).always().noCaption(),
                lampColumn (2, 143, 10, 190, "Decay"), lampColumn (1, 204, 28, 154, "PreDelay"),
                lampColumn (9, 274, 69, 118, "LoMult"), lampColumn (7, 334, 69, 118, "LoCut"),
                lampColumn (10, 424, 69, 118, "HiMult"), lampColumn (8, 484, 69, 118, "HiCut"),
                lampColumn (3, 574, 69, 118, "Mod"), lampColumn (6, 634, 69, 118, "Level"),

                // The level lamps show the meters; no parameter is bound to them.
                lamp (0, 37, 60, "fx.lamp.9.a", "-1 dB"),
                lamp (0, 37, 72, "fx.lamp.9.b", "-6 dB"),
                lamp (0, 37, 84, "fx.lamp.9.b", "-12 dB"),
                fxSwitch (4, 37, 37, "fx.lamp.9.a").always(),
                fxSwitch (5, 37, 107, "fx.lamp.9.b", "FRONT").always().picture (Split::sideBySide, true),
                fxSwitch (5, 37, 119, "fx.lamp.9.b", "REAR").always(),
            };

            return make ({ { -1, "fx.bg.9" } }, rows);
        }

        //==========================================================================================
        // Vintage room: twelve value knobs in three columns and four level meters, on a panel the
        // editor draws itself (with the captions as pictures).

        EffectLayout vintageRoom()
        {
            std::vector<EffectRow> rows;

            // Column by column, as the panel reads: the parameter of each row of four.
            const int columns[3][4] = { { 1, 2, 3, 4 }, { 7, 8, 11, 12 }, { 9, 10, 5, 6 } };
            const int xs[] = { 181, 463, 605 };

            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 4; ++r)
                {
                    const int par = columns[c][r];
                    rows.push_back (segments (par, xs[c], 20 + 47 * r, EffectRow::Segments::value, par - 1).always());
                }

            // The slot's two level pairs: meter values 0, 1, 12 and 13.
            const int values[] = { 0, 1, 12, 13 }, meterXs[] = { 53, 72, 104, 123 };

            for (int k = 0; k < 4; ++k)
                rows.push_back (meter (nullptr, values[k], meterXs[k], 44).size (15, 140));

            return make ({}, rows);
        }

        //==========================================================================================
        // Graphic equalisers: 31 band faders and the level fader on a panel the editor draws
        // itself; the dual types show one half at a time, the second 32 parameters on.

        EffectLayout graphicEq()
        {
            std::vector<EffectRow> rows;

            for (int i = 0; i < 31; ++i)
                rows.push_back (fader (i + 1, 35 + 21 * i, 40, 3, 0, 60).size (19, 126).always().halves());

            rows.push_back (fader (32, 700, 40, 3, 0, 60).size (19, 126).always().halves());
            rows.push_back (pageSwitch (33, 9, "fx.ab.27x25").onlyFor ({ 24, 26 }));
            return make ({}, rows, 32);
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
                    { { 33, 34 }, exciter }, { { 56 }, edison }, { { 0, 1, 2, 3, 5 }, hallReverb }, { { 4 }, plateReverb }, { { 6 }, gatedReverb },
                    { { 7 }, reverseReverb }, { { 29 }, waveDesigner }, { { 55 }, soundMaxer },
                    { { 30 }, precisionLimiter }, { { 51, 52 }, leisureCompressor }, { { 35, 36 }, guitarAmp },
                    { { 37, 38 }, tubeStage }, { { 39 }, imager }, { { 12 }, stereoPitch }, { { 57 }, suboctaver },
                    { { 41 }, moodFilter }, { { 40 }, tremoloPanner }, { { 28 }, rotarySpeaker },
                    { { 19 }, modulationDelay }, { { 20 }, stereoDelay },
                    { { 44, 45 }, xtecEq1 }, { { 46, 47 }, xtecEq5 }, { { 48, 50 }, fairCompressor },
                    { { 49 }, fairCompressorMs }, { { 53, 54 }, ultimoCompressor },
                    { { 42, 43 }, deEsser }, { { 59, 60 }, combinator }, { { 9 }, vintageReverb },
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

        // Background pictures by internal type, as page 0 shows them: role and size. Types that
        // share one picture name the same role; an empty role marks an editor that draws its own
        // panel. A page with captions of its own has a picture of its own (the layout names it).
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
            { "fx.bg.40", 754, 209 }, { "fx.bg.41", 753, 209 }, { "fx.bg.42", 753, 131 }, { "fx.bg.43", 753, 131 },
            { "fx.bg.44", 761, 212 }, { "fx.bg.45", 761, 212 }, { "fx.bg.46", 761, 212 }, { "fx.bg.47", 761, 212 },
            { "fx.bg.48", 754, 212 }, { "fx.bg.49", 754, 212 }, { "fx.bg.50", 754, 212 }, { "fx.bg.51", 762, 213 },
            { "fx.bg.52", 762, 213 }, { "fx.bg.53", 761, 212 }, { "fx.bg.54", 761, 212 }, { "fx.bg.55", 762, 133 },
            { "fx.bg.56", 759, 133 }, { "fx.bg.57", 754, 210 }, { "fx.bg.58", 759, 132 }, { "fx.bg.59", 761, 212 },
            { "fx.bg.60", 761, 212 },
        };
    }

    const EffectLayout* forType (int internalType)
    {
        if (internalType < 0 || internalType > 60)
            return nullptr;

        return layoutsByType()[(size_t) internalType];
    }

    const EffectLayout* forDrawnPanel (int internalType)
    {
        if (internalType == 8)
        {
            static const EffectLayout room = vintageRoom();
            return &room;
        }

        if (internalType < 23 || internalType > 26)
            return nullptr;

        static const EffectLayout layout = graphicEq();
        return &layout;
    }

    BackgroundPicture backgroundOf (int internalType, int page)
    {
        if (internalType < 0 || internalType > 60)
            return { "", 0, 0 };

        auto picture = backgrounds[internalType];

        if (const auto* layout = forType (internalType); layout != nullptr && page > 0)
            picture.role = layout->backgroundFor (internalType, page);

        return picture;
    }
}
