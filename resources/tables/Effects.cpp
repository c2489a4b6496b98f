#include "model/effects/EffectTable.h"
#include "resources/generator/Painters.h"

// The effects' pictures that no editor layout places a caption on: the type tiles, the slot
// icons, the knob strips, switch and lamp pictures, readout digits and the editors' sprites.
// Sizes are those the editors place them at; a picture that holds several states or rows keeps
// them as equal frames (side by side or stacked), so each frame has the stated size.
namespace imagegen
{
    namespace
    {
        constexpr auto stacked = FrameLayout::vertical;
        constexpr auto sideBySide = FrameLayout::horizontal;

        constexpr juce::uint32 cyan = 0xff42f2e8, amber = 0xffffb300, green = 0xff35e72d, red = 0xffff4243;
        constexpr juce::uint32 ground = 0xff17181a, ink = 0xffaaaaaa;
        constexpr int graphicEqType = 23, graphicEqBands = 31, stereoDelayType = 20, stereoDelayModeSlot = 2;

        // The band faders stand 21 pixels apart, and the centre of each one's cap 5 pixels into
        // the legend under it, on the effect editor (faders from x 35, legend at 39) and on the
        // graphic EQ page (faders from 106, legend at 110) alike; the level fader likewise.
        constexpr float legendFirstCentre = 5.0f, faderPitch = 21.0f;

        // The combinator's band meters: 21 lamps 6 pixels apart, row 0 centred 5.5 pixels into
        // its scale. Level mode lights row r above the level of the row's threshold; the gain
        // modes count one row per dB from row 10 at 0 dB.
        const LampRows combinatorRows { 5.5f, 6.0f, 21 };
        const std::vector<ScaleMark> combinatorLevelMarks { { 1, "0" }, { 4, "-6" }, { 7, "-12" }, { 9, "-18" },
                                                            { 13, "-30" }, { 17, "-42" }, { 20, "-51" } };
        const std::vector<ScaleMark> combinatorGainMarks { { 0, "+10" }, { 5, "+5" }, { 10, "0" }, { 15, "-5" }, { 20, "-10" } };

        // The vintage room's level meters: 20 lamps 7 pixels apart, lamp k lit above its
        // threshold; the scale stands left of the first pair, in a box a pixel below the meter
        // panel's top edge, row 0 centred 37.5 pixels down the panel.
        const LampRows vintageRoomRows { 36.5f, 7.0f, 20 };
        const std::vector<ScaleMark> vintageRoomMarks { { 0, "0" }, { 4, "-6" }, { 7, "-12" }, { 10, "-18" },
                                                        { 13, "-30" }, { 16, "-42" }, { 19, "-60" } };

        const KnobLook plainKnob {};
        const KnobLook centredKnob { 0xff42f2e8, 0xffededed, true };
        const KnobLook amberKnob { amber, 0xffededed, false };

        /** One caption row per page of a hall-family type: the names of the six parameters the
            faders show on that page, each centred over its fader (the strip starts 9 pixels into
            the panel, the 47-pixel faders at 26 + 261 i / 2). */
        Style hallCaptions (int internalType)
        {
            return { [internalType] (juce::Graphics& g, const Frame& frame)
            {
                g.setColour (juce::Colour (ground));
                g.fillRect (frame.area);
                g.setColour (juce::Colour (ink));
                g.setFont (captionFont (11.0f, true));
                const auto& type = EffectTypeTable[internalType];

                for (int i = 0; i < 6; ++i)
                {
                    const int k = frame.index * 6 + i;

                    if (k >= type.paramCount)
                        break;

                    const float centre = (float) (26 + (261 * i) / 2) + 23.5f - 9.0f;
                    g.drawFittedText (type.params[k].name,
                                      juce::Rectangle<float> (frame.area.getX() + centre - 60.0f, frame.area.getY(),
                                                              120.0f, frame.area.getHeight()).toNearestInt(),
                                      juce::Justification::centred, 1, 0.7f);
                }
            }, Shows::frames };
        }

        /** The graphic equaliser's band names, "20" to "20k", and the level fader's name. */
        std::vector<juce::String> bandNames()
        {
            const auto& type = EffectTypeTable[graphicEqType];
            std::vector<juce::String> names;

            for (int i = 0; i < graphicEqBands; ++i)
                names.push_back (type.params[i].name);

            return names;
        }

        juce::String levelName()
        {
            return EffectTypeTable[graphicEqType].params[graphicEqBands].name;
        }

        /** The stereo delay's modes, as its "Mode" parameter names them. */
        std::vector<const char*> delayModeNames()
        {
            const auto* const texts = effectOptionTexts (stereoDelayType, stereoDelayModeSlot);
            return { texts[0], texts[1], texts[2] };
        }

        std::vector<ImageRow> effectsRows()
        {
            return {
                // The type tiles, tile t at y = 67 t.
                { "fx.tiles", "fx_tiles.png", 240, 4087, 61, stacked, effectTiles() },

                // The strip insert switches of the effects tab and the slot panels' icons.
                { "fx.insert.off", "fx_insert_off.png", 48, 48, 1, stacked, iconButton (caption ("FX"), Shows::off, cyan) },
                { "fx.insert.on", "fx_insert_on.png", 48, 48, 1, stacked, iconButton (caption ("FX"), Shows::on, cyan) },
                { "fx.save.normal", "fx_save_normal.png", 72, 72, 1, stacked, iconButton (glyphs::floppyDisk, Shows::off) },
                { "fx.save.lit", "fx_save_lit.png", 72, 72, 1, stacked, iconButton (glyphs::floppyDisk, Shows::on) },
                { "fx.load.normal", "fx_load_normal.png", 72, 72, 1, stacked, iconButton (glyphs::folder, Shows::off) },
                { "fx.load.lit", "fx_load_lit.png", 72, 72, 1, stacked, iconButton (glyphs::folder, Shows::on) },
                { "fx.link.normal", "fx_link_normal.png", 72, 72, 1, stacked, iconButton (glyphs::chain, Shows::off) },
                { "fx.link.lit", "fx_link_lit.png", 72, 72, 1, stacked, iconButton (glyphs::chain, Shows::on) },

                // Knob strips, named by their size; frame i shows step i.
                { "fx.knob.2405x37", "fx_knob_2405x37.png", 2405, 37, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.2275x35", "fx_knob_2275x35.png", 2275, 35, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.2240x35", "fx_knob_2240x35.png", 2240, 35, 64, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.3510x47", "fx_knob_3510x47.png", 3510, 47, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.3510x48", "fx_knob_3510x48.png", 3510, 48, 65, sideBySide, knobStrip (amberKnob) },
                { "fx.knob.2925x45", "fx_knob_2925x45.png", 2925, 45, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.3185x43", "fx_knob_3185x43.png", 3185, 43, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.3770x57", "fx_knob_3770x57.png", 3770, 57, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.2470x34", "fx_knob_2470x34.png", 2470, 34, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.2432x34", "fx_knob_2432x34.png", 2432, 34, 64, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.3200x51", "fx_knob_3200x51.png", 3200, 51, 64, sideBySide, knobStrip (amberKnob) },
                { "fx.knob.2856x56", "fx_knob_2856x56.png", 2856, 56, 51, sideBySide, knobStrip (amberKnob) },
                { "fx.knob.156x55", "fx_knob_156x55.png", 156, 55, 3, sideBySide, knobStrip (amberKnob) },
                { "fx.knob.5824x91", "fx_knob_5824x91.png", 5824, 91, 64, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.534x79", "fx_knob_534x79.png", 534, 79, 6, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.1152x18", "fx_knob_1152x18.png", 1152, 18, 64, sideBySide, knobStrip (centredKnob) },
                { "fx.knob.3136x48", "fx_knob_3136x48.png", 3136, 48, 64, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.3575x50", "fx_knob_3575x50.png", 3575, 50, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.2730x41", "fx_knob_2730x41.png", 2730, 41, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.2730x43", "fx_knob_2730x43.png", 2730, 43, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.3200x50", "fx_knob_3200x50.png", 3200, 50, 64, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.6016x96", "fx_knob_6016x96.png", 6016, 96, 64, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.3392x54", "fx_knob_3392x54.png", 3392, 54, 64, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.2944x46", "fx_knob_2944x46.png", 2944, 46, 64, sideBySide, knobStrip (plainKnob) },
                { "fx.knob.4160x63", "fx_knob_4160x63.png", 4160, 63, 65, sideBySide, knobStrip (plainKnob) },
                { "fx.range", "fx_range.png", 66, 37, 3, sideBySide, knobStrip (amberKnob) },
                { "fx.vu.22", "fx_vu_22.png", 2244, 44, 22, sideBySide, needleMeter() },
                { "fx.vu.32", "fx_vu_32.png", 3264, 44, 32, sideBySide, needleMeter() },

                // Switches: off and on side by side, or stacked (off above) where one picture
                // holds both halves.
                { "fx.switch.15", "fx_switch_15.png", 30, 15, 2, sideBySide, switchPair ("", cyan) },
                { "fx.switch.18x36", "fx_switch_18x36.png", 18, 36, 2, stacked, switchPair ("", red) },
                { "fx.switch.21", "fx_switch_21.png", 42, 21, 2, sideBySide, switchPair ("", cyan) },
                { "fx.switch.25x27", "fx_switch_25x27.png", 50, 27, 2, sideBySide, switchPair ("", amber) },
                { "fx.switch.25x42", "fx_switch_25x42.png", 50, 42, 2, sideBySide, switchPair ("", red) },
                { "fx.switch.7x6", "fx_switch_7x6.png", 14, 6, 2, sideBySide, ledBar (amber, 0xff3f2b09) },
                { "fx.switch.19x13", "fx_switch_19x13.png", 38, 13, 2, sideBySide, switchPair ("", cyan) },
                { "fx.switch.solo", "fx_switch_solo.png", 38, 13, 2, sideBySide, switchPair ("", amber) },
                { "fx.switch.13", "fx_switch_13.png", 26, 13, 2, sideBySide, switchPair ("", green) },
                { "fx.switch.14x33", "fx_switch_14x33.png", 28, 33, 2, sideBySide, switchPair ("", amber) },
                { "fx.switch.22x37", "fx_switch_22x37.png", 44, 37, 2, sideBySide, switchPair ("", red) },
                { "fx.switch.26", "fx_switch_26.png", 52, 26, 2, sideBySide, switchPair ("", red) },
                { "fx.switch.43x19", "fx_switch_43x19.png", 86, 19, 2, sideBySide, switchPair ("", cyan) },
                { "fx.switch.27x54", "fx_switch_27x54.png", 27, 54, 2, stacked, switchPair ("", amber) },
                { "fx.switch.29x60", "fx_switch_29x60.png", 29, 60, 2, stacked, switchPair ("", cyan) },
                { "fx.switch.56x41", "fx_switch_56x41.png", 56, 41, 2, sideBySide, switchPair ("ON", red) },
                { "fx.switch.102x58", "fx_switch_102x58.png", 102, 58, 2, sideBySide, switchPair ("TRANSF", amber) },
                { "fx.switch.dimc.on", "fx_switch_dimc_on.png", 74, 62, 2, sideBySide, switchPair ("ON", cyan) },
                { "fx.switch.dimc", "fx_switch_dimc.png", 60, 23, 2, sideBySide, switchPair ("", cyan) },
                { "fx.switch.dimc.all", "fx_switch_dimc_all.png", 60, 23, 2, sideBySide, switchPair ("", amber) },

                // Page and half switches.
                { "fx.ab.27x25", "fx_ab_27x25.png", 54, 25, 2, sideBySide, switchPair ("A/B", cyan) },
                { "fx.ab.55x36", "fx_ab_55x36.png", 110, 36, 2, sideBySide, switchPair ("A/B", cyan) },
                { "fx.ab.35x32", "fx_ab_35x32.png", 70, 32, 2, sideBySide, switchPair ("A/B", cyan) },
                { "fx.ab.39x39", "fx_ab_39x39.png", 78, 39, 2, sideBySide, switchPair ("A/B", cyan) },
                { "fx.ab.28x29", "fx_ab_28x29.png", 56, 29, 2, sideBySide, switchPair ("A/B", cyan) },
                { "fx.ab.23x20", "fx_ab_23x20.png", 46, 20, 2, sideBySide, switchPair ("A/B", cyan) },
                { "fx.ab.19x20", "fx_ab_19x20.png", 38, 20, 2, sideBySide, switchPair ("A/B", cyan) },
                { "fx.ab.37x40", "fx_ab_37x40.png", 74, 40, 2, sideBySide, switchPair ("A/B", cyan) },
                { "fx.ab.89x29", "fx_ab_89x29.png", 178, 29, 2, sideBySide, switchPair ("A / B", cyan) },
                { "fx.ms.77x20", "fx_ms_77x20.png", 154, 20, 2, sideBySide, switchPair ("M/S", cyan) },
                { "fx.xtec.page", "fx_xtec_page.png", 192, 32, 3, sideBySide, textRows ({ "A", "B", "ST" }, cyan, ground) },

                // Lamps: unlit and lit side by side.
                { "fx.lamp.19x18", "fx_lamp_19x18.png", 38, 18, 2, sideBySide, lamp ({ red, 0xff4a1010 }) },
                { "fx.lamp.9.a", "fx_lamp_9_a.png", 18, 9, 2, sideBySide, lamp ({ amber, 0xff3f2b09 }) },
                { "fx.lamp.9.b", "fx_lamp_9_b.png", 18, 9, 2, sideBySide, lamp ({ green, 0xff0f3a0d }) },
                { "fx.lamp.mood", "fx_lamp_mood.png", 18, 9, 2, sideBySide, lamp ({ red, 0xff4a1010 }) },

                // Readout digits (0-9, blank, minus) and decimal points (unlit, lit).
                { "fx.digits.green", "fx_digits_green.png", 144, 17, 12, sideBySide, sevenSegment (green) },
                { "fx.digits.moddel", "fx_digits_moddel.png", 144, 17, 12, sideBySide, sevenSegment (amber) },
                { "fx.digits.large", "fx_digits_large.png", 144, 22, 12, sideBySide, sevenSegment (red) },
                { "fx.point.green", "fx_point_green.png", 6, 3, 2, sideBySide, ledBar (green, 0xff0f2a0d) },
                { "fx.point.moddel", "fx_point_moddel.png", 6, 3, 2, sideBySide, ledBar (amber, 0xff2a1d06) },
                { "fx.point.large", "fx_point_large.png", 6, 3, 2, sideBySide, ledBar (red, 0xff2a0d0d) },
                // Unit pictures by unit-suffix index (none, ms, s, Hz, dB, %, ft, m, kHz).
                { "fx.units", "fx_units.png", 240, 12, 10, sideBySide,
                  textRows ({ "", "ms", "s", "Hz", "dB", "%", "ft", "m", "kHz", "" }, red, 0xff0b0c0b) },

                // The combinator's band rows, meter captions, scales, marks and plates.
                { "fx.combi.band", "fx_combi_band.png", 143, 13, 11, sideBySide,
                  textRows ({ "1", "2", "3", "4", "5", "L", "L", "L", "L", "L", "" }, 0xff111111, 0xffb0b0b0) },
                { "fx.combi.modes", "fx_combi_modes.png", 176, 33, 3, stacked,
                  textRows ({ "GAIN REDUCTION", "LEVEL", "GAIN POSITION" }, ink, ground) },
                { "fx.combi.scales", "fx_combi_scales.png", 34, 128, 2, sideBySide,
                  lampScale (combinatorRows, TickSide::left, { combinatorLevelMarks, combinatorGainMarks }, ink, 0xff17181a) },
                { "fx.combi.marks", "fx_combi_marks.png", 35, 9, 5, sideBySide, ledBar (0xffffffff, 0xff808080) },
                { "fx.combi.strip", "fx_combi_strip.png", 7, 129, 1, stacked, plate (0xff000000) },
                { "fx.combi.blank", "fx_combi_blank.png", 55, 36, 1, stacked, namePlate ({ "STEREO" }, 0xff202226, 0xff464646, ink) },

                // The graphic EQ's panel parts and titles.
                { "fx.geq.screw", "fx_geq_screw.png", 18, 18, 1, stacked, lamp ({ 0xff9a9a9a, 0xff5a5a5a }, Shows::off) },
                { "fx.geq.freqs", "fx_geq_freqs.png", 640, 29, 1, stacked,
                  verticalLabels (bandNames(), legendFirstCentre, faderPitch, ink, 0xff161718) },
                { "fx.geq.levels", "fx_geq_levels.png", 10, 41, 1, stacked,
                  verticalLabels ({ levelName() }, legendFirstCentre, 0.0f, ink, 0xff161718) },
                { "fx.geq.slot", "fx_geq_slot.png", 2, 160, 1, stacked, plate (0xff050505) },
                { "fx.geq.title.geq", "fx_geq_title_geq.png", 212, 26, 1, stacked, textRows ({ "STEREO GRAPHIC EQ" }, cyan, 0xff161718) },
                { "fx.geq.title.geq2", "fx_geq_title_geq2.png", 177, 26, 1, stacked, textRows ({ "DUAL GRAPHIC EQ" }, cyan, 0xff161718) },
                { "fx.geq.title.feq", "fx_geq_title_feq.png", 221, 29, 1, stacked, textRows ({ "STEREO FLAT EQ" }, cyan, 0xff161718) },
                { "fx.geq.title.feq2", "fx_geq_title_feq2.png", 186, 29, 1, stacked, textRows ({ "DUAL FLAT EQ" }, cyan, 0xff161718) },

                // The de-esser's sprites; the channel labels are six rows of 16 pixels.
                { "fx.deesser.title", "fx_deesser_title.png", 96, 24, 2, stacked, textRows ({ "DE-ESSER", "DUAL DE-ESSER" }, cyan, ground) },
                { "fx.deesser.mode", "fx_deesser_mode.png", 34, 42, 2, stacked, textRows ({ "A|B", "ST" }, ink, ground) },
                { "fx.deesser.labels", "fx_deesser_labels.png", 71, 96, 6, stacked,
                  textRows ({ "CH A", "CH B", "LEFT", "RIGHT", "MID", "SIDE" }, ink, ground) },
                { "fx.deesser.ms", "fx_deesser_ms.png", 49, 9, 1, stacked, textRows ({ "M/S" }, ink, ground) },

                // Type plates of the fair, leisure and ultimo compressors.
                { "fx.fair.plate.stereo", "fx_fair_plate_stereo.png", 80, 41, 1, stacked, textRows ({ "STEREO" }, ink, ground) },
                { "fx.fair.plate.ms", "fx_fair_plate_ms.png", 76, 20, 1, stacked, textRows ({ "M / S" }, ink, ground) },
                { "fx.fair.plate.dual", "fx_fair_plate_dual.png", 76, 20, 1, stacked, textRows ({ "DUAL" }, ink, ground) },
                { "fx.leisure.plate", "fx_leisure_plate.png", 56, 23, 1, stacked, textRows ({ "STEREO" }, ink, ground) },
                { "fx.ulti.plate", "fx_ulti_plate.png", 89, 29, 1, stacked, textRows ({ "STEREO" }, ink, ground) },

                // The Edison's balance markers (left, centre, right) and the suboctaver's marks.
                { "fx.edison.markers", "fx_edison_markers.png", 42, 7, 3, sideBySide, ledBar (green, 0xff0f2a0d) },
                { "fx.suboct.mark.a", "fx_suboct_mark_a.png", 22, 20, 1, stacked, textRows ({ "A" }, amber, ground) },
                { "fx.suboct.mark.b", "fx_suboct_mark_b.png", 22, 20, 1, stacked, textRows ({ "B" }, amber, ground) },

                // The hall reverb family's caption rows (one per page) and lit type names.
                { "fx.hall.captions.0", "fx_hall_captions_0.png", 735, 26, 2, stacked, hallCaptions (0) },
                { "fx.hall.captions.1", "fx_hall_captions_1.png", 735, 39, 3, stacked, hallCaptions (1) },
                { "fx.hall.captions.2", "fx_hall_captions_2.png", 735, 39, 3, stacked, hallCaptions (2) },
                { "fx.hall.captions.3", "fx_hall_captions_3.png", 735, 39, 3, stacked, hallCaptions (3) },
                { "fx.hall.captions.5", "fx_hall_captions_5.png", 735, 26, 2, stacked, hallCaptions (5) },
                { "fx.hall.name.0", "fx_hall_name_0.png", 85, 34, 1, stacked, textRows ({ "HALL" }, cyan, ground) },
                { "fx.hall.name.1", "fx_hall_name_1.png", 85, 34, 1, stacked, textRows ({ "CHAMBER" }, cyan, ground) },
                { "fx.hall.name.2", "fx_hall_name_2.png", 85, 34, 1, stacked, textRows ({ "ROOM" }, cyan, ground) },
                { "fx.hall.name.3", "fx_hall_name_3.png", 85, 34, 1, stacked, textRows ({ "RICH PLATE" }, cyan, ground) },
                { "fx.hall.name.5", "fx_hall_name_5.png", 85, 34, 1, stacked, textRows ({ "AMBIENCE" }, cyan, ground) },

                // The delays' mode pictures: the modulation delay's reverb type rows and the stereo
                // delay's three modes.
                { "fx.moddel.rtype", "fx_moddel_rtype.png", 79, 48, 3, stacked, textRows ({ "AMB", "CLUB", "HALL" }, amber, 0xff0b0c0b) },
                { "fx.stdelay.modes", "fx_stdelay_modes.png", 441, 110, 3, sideBySide, delayModes (delayModeNames(), cyan) },

                // The vintage room: ornaments, panels and the caption row.
                { "fx.vroom.ornament", "fx_vroom_ornament.png", 20, 17, 1, stacked, lamp ({ 0xffc9a44a, 0xff6b5520 }, Shows::on) },
                { "fx.vroom.panel.134", "fx_vroom_panel_134.png", 134, 196, 1, stacked,
                  withInset (plate (0xff2e323b, 0xff5a5f6a), { 3.0f, 1.0f, 21.0f, 194.0f },
                             lampScale (vintageRoomRows, TickSide::right, { vintageRoomMarks }, ink, 0xff2e323b)) },
                { "fx.vroom.panel.143", "fx_vroom_panel_143.png", 143, 196, 1, stacked, plate (0xff2e323b, 0xff5a5f6a) },
                { "fx.vroom.panel.118", "fx_vroom_panel_118.png", 118, 184, 1, stacked,
                  namePlate ({ "VINTAGE", "ROOM" }, 0xff343946, 0xff5a5f6a, 0xffc9a44a) },
                { "fx.vroom.captions", "fx_vroom_captions.png", 672, 7, 12, sideBySide,
                  textRows ({ "REV DELAY", "DECAY", "SIZE", "DENSITY", "ER LEVEL", "LEVEL", "LO MULT", "HI MULT",
                              "LO CUT", "HI CUT", "ER LEFT", "ER RIGHT" }, ink, 0xff23262e) },
            };
        }

        const ImageTableRegistration effects (6, "Effects", effectsRows);
    }
}
