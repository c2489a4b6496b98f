/*
 * Lists the pictures of the table numbered 2 and named Controls as rows. Each row gives a role, a
 * PNG file name, a size, a frame count, a layout and a style built by the painters. The
 * registration at the end passes controlsRows, with that number and name, to the generator.
 */
#include "resources/generator/Painters.h"

// The pictures of the parameter-bound controls: the LED lamps of the effect editors, the tracks
// and caps of the image faders, and the EQ graph's band icons.
namespace imagegen
{
    namespace
    {
        // Every row here is stacked, so a two-frame 8x16 lamp holds its off frame in the top 8x8
        // square and its on frame below it.
        constexpr auto stacked = FrameLayout::vertical;

        // Shared by all fourteen amber lamp rows, so those rows differ only in shape and glint.
        constexpr juce::uint32 amberLit = 0xffffb300, amberUnlit = 0xff3f2b09;
        // A light line, two grips a side and no vertical line; three of the caps use it.
        const CapLook effectCap { 0xffededed, 2 };

        // Even variants get a round lens and odd ones a rounded square, and variant / 2 picks the
        // glint. Variants 0 to 13 therefore give each of the 2 x 7 combinations once; variant 5,
        // for example, is a rounded square with glint 2.
        LampLook amberLamp (int variant)
        {
            return { amberLit, amberUnlit, variant % 2 == 0 ? LensShape::round : LensShape::roundedSquare, variant / 2 };
        }

        std::vector<ImageRow> controlsRows()
        {
            // Each on/off pair of bar lamps is two one-frame pictures in the same colours, fixed
            // at level 1 or 0 by Shows::on and Shows::off. The two-frame lamps take the default
            // Shows::frames and so show off and then on. A track's numbers are the slot's x and
            // the cap centre's top and bottom; fxFader.3, for example, has its slot at x 9, with
            // the cap running from 13 to 115 in a 126-pixel picture.
            return {
                { "led.5.on", "led5_on.png", 13, 5, 1, stacked, ledBar (0xffff5252, 0xff4a1010, Shows::on) },
                { "led.5.off", "led5_off.png", 13, 5, 1, stacked, ledBar (0xffff5252, 0xff4a1010, Shows::off) },
                { "led.6.on", "led6_on.png", 13, 5, 1, stacked, ledBar (0xffff9800, 0xff3d2612, Shows::on) },
                { "led.6.off", "led6_off.png", 13, 5, 1, stacked, ledBar (0xffff9800, 0xff3d2612, Shows::off) },
                { "led.7.on", "led7_on.png", 13, 5, 1, stacked, ledBar (0xffcda4ff, 0xff2f1a4b, Shows::on) },
                { "led.7.off", "led7_off.png", 13, 5, 1, stacked, ledBar (0xffcda4ff, 0xff2f1a4b, Shows::off) },
                { "led.8.on", "led8_on.png", 13, 5, 1, stacked, ledBar (0xff8ccaff, 0xff2a3440, Shows::on) },
                { "led.8.off", "led8_off.png", 13, 5, 1, stacked, ledBar (0xff8ccaff, 0xff2a3440, Shows::off) },
                { "led.9.on", "led9_on.png", 13, 5, 1, stacked, ledBar (0xff42f2e8, 0xff0e3c39, Shows::on) },
                { "led.9.off", "led9_off.png", 13, 5, 1, stacked, ledBar (0xff42f2e8, 0xff0e3c39, Shows::off) },

                { "led.10", "led10.png", 8, 16, 2, stacked, lamp (amberLamp (0)) },
                { "led.11", "led11.png", 8, 16, 2, stacked, lamp (amberLamp (1)) },
                { "led.12", "led12.png", 8, 16, 2, stacked, lamp (amberLamp (2)) },
                { "led.13", "led13.png", 8, 16, 2, stacked, lamp (amberLamp (3)) },
                { "led.14", "led14.png", 8, 16, 2, stacked, lamp (amberLamp (4)) },
                { "led.15", "led15.png", 8, 16, 2, stacked, lamp (amberLamp (5)) },
                { "led.16", "led16.png", 8, 16, 2, stacked, lamp (amberLamp (6)) },
                { "led.17", "led17.png", 8, 16, 2, stacked, lamp (amberLamp (7)) },
                { "led.18", "led18.png", 8, 16, 2, stacked, lamp (amberLamp (8)) },
                { "led.19", "led19.png", 8, 16, 2, stacked, lamp (amberLamp (9)) },
                { "led.20", "led20.png", 8, 16, 2, stacked, lamp (amberLamp (10)) },
                { "led.21", "led21.png", 8, 16, 2, stacked, lamp (amberLamp (11)) },
                { "led.22", "led22.png", 8, 16, 2, stacked, lamp (amberLamp (12)) },
                { "led.23", "led23.png", 8, 16, 2, stacked, lamp (amberLamp (13)) },
                { "led.24", "led24.png", 11, 12, 2, stacked, lamp ({ 0xffffe83a, 0xff3a3c12, LensShape::pill, 2 }) },

                { "fxFader.3.track", "fxfader3_track.png", 19, 126, 1, stacked, faderTrack ({ 9.0f, 13.0f, 115.0f }) },
                { "fxFader.3.cap", "fxfader3_cap.png", 18, 26, 1, stacked, faderCap (effectCap) },
                { "fxFader.5.track", "fxfader5_track.png", 49, 114, 1, stacked, faderTrack ({ 23.5f, 9.0f, 105.0f }) },
                { "fxFader.6.track", "fxfader6_track.png", 49, 114, 1, stacked, faderTrack ({ 23.5f, 9.0f, 105.0f, 11, TrackMark::centre }) },
                { "fxFader.7.track", "fxfader7_track.png", 49, 114, 1, stacked, faderTrack ({ 23.5f, 9.0f, 105.0f, 11, TrackMark::unity }) },
                { "fxFader.5.cap", "fxfader5_cap.png", 47, 18, 1, stacked, faderCap ({ 0xffededed, 1 }) },
                { "fxFader.8.track", "fxfader8_track.png", 41, 185, 1, stacked, faderTrack ({ 19.5f, 20.0f, 162.0f }) },
                { "fxFader.8.cap", "fxfader8_cap.png", 23, 32, 1, stacked, faderCap (effectCap) },
                { "fxFader.9.track", "fxfader9_track.png", 41, 157, 1, stacked, faderTrack ({ 20.5f, 20.0f, 136.0f }) },
                { "fxFader.9.cap", "fxfader9_cap.png", 23, 32, 1, stacked, faderCap (effectCap) },
                { "fxFader.11.track", "fxfader11_track.png", 20, 145, 1, stacked, faderTrack ({ 10.0f, 18.0f, 127.0f }) },
                { "fxFader.11.cap", "fxfader11_cap.png", 20, 36, 1, stacked, faderCap ({ 0xffededed, 3 }) },

                { "eqIcon.lowCut", "eqicon_lowcut.png", 16, 16, 1, stacked, disc (0xff9ef6f2, glyphs::lowCut) },
                { "eqIcon.band1", "eqicon_band1.png", 16, 16, 1, stacked, disc (0xff00ccc9, caption ("1")) },
                { "eqIcon.band2", "eqicon_band2.png", 16, 16, 1, stacked, disc (0xff23727f, caption ("2")) },
                { "eqIcon.band3", "eqicon_band3.png", 16, 16, 1, stacked, disc (0xffec008c, caption ("3")) },
                { "eqIcon.band4", "eqicon_band4.png", 16, 16, 1, stacked, disc (0xffffa800, caption ("4")) },
                { "eqIcon.band5", "eqicon_band5.png", 16, 16, 1, stacked, disc (0xff39b54a, caption ("5")) },
                { "eqIcon.band6", "eqicon_band6.png", 16, 16, 1, stacked, disc (0xffed1c24, caption ("6")) },
            };
        }

        // As a namespace-scope object it is built during static initialisation, before main asks
        // for the tables.
        const ImageTableRegistration controls (2, "Controls", controlsRows);
    }
}
