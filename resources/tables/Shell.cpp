/*
 * Lists the application shell's pictures as rows for the image table registered under "Shell".
 * Each setup and In/Out tab, and each In/Out button, gets a normal row and a selected or pressed
 * row. Both are drawn by iconButton from the same glyph and differ only in their Shows value. The
 * three slider thumbs come from faderCap, and the registration object at the end hands shellRows
 * over when the program's static objects are built.
 */
#include "resources/generator/Painters.h"

// The pictures of the application shell: the tab icons of the setup and In/Out modules, the
// In/Out module's two buttons, and the thumbs the look and feel draws on sliders.
namespace imagegen
{
    namespace
    {
        // This file's own copy of the layout shortcut; the anonymous namespace keeps it from
        // clashing with the same name in the other table files.
        constexpr auto stacked = FrameLayout::vertical;

        // Every button picture here is 72 by 72, and each pair shares its glyph so the two states
        // line up exactly.
        std::vector<ImageRow> shellRows()
        {
            // The floppy disk and preset list glyphs used here also draw the main section's save
            // and load buttons in Views.cpp. The knob and hover thumbs pass faderCap the same
            // first two values, and the hover thumb adds a third, true.
            return {
                { "setupTab.connection.normal", "setuptab_connection_normal.png", 72, 72, 1, stacked, iconButton (glyphs::plug, Shows::off) },
                { "setupTab.connection.selected", "setuptab_connection_selected.png", 72, 72, 1, stacked, iconButton (glyphs::plug, Shows::on) },
                { "setupTab.ap.normal", "setuptab_ap_normal.png", 72, 72, 1, stacked, iconButton (glyphs::antenna, Shows::off) },
                { "setupTab.ap.selected", "setuptab_ap_selected.png", 72, 72, 1, stacked, iconButton (glyphs::antenna, Shows::on) },
                { "setupTab.wlan.normal", "setuptab_wlan_normal.png", 72, 72, 1, stacked, iconButton (glyphs::wireless, Shows::off) },
                { "setupTab.wlan.selected", "setuptab_wlan_selected.png", 72, 72, 1, stacked, iconButton (glyphs::wireless, Shows::on) },
                { "setupTab.lan.normal", "setuptab_lan_normal.png", 72, 72, 1, stacked, iconButton (glyphs::networkSocket, Shows::off) },
                { "setupTab.lan.selected", "setuptab_lan_selected.png", 72, 72, 1, stacked, iconButton (glyphs::networkSocket, Shows::on) },
                { "setupTab.audioMidi.normal", "setuptab_audiomidi_normal.png", 72, 72, 1, stacked, iconButton (glyphs::dinSocket, Shows::off) },
                { "setupTab.audioMidi.selected", "setuptab_audiomidi_selected.png", 72, 72, 1, stacked, iconButton (glyphs::dinSocket, Shows::on) },
                { "setupTab.monitor.normal", "setuptab_monitor_normal.png", 72, 72, 1, stacked, iconButton (glyphs::headphones, Shows::off) },
                { "setupTab.monitor.selected", "setuptab_monitor_selected.png", 72, 72, 1, stacked, iconButton (glyphs::headphones, Shows::on) },
                { "setupTab.guiPrefs.normal", "setuptab_guiprefs_normal.png", 72, 72, 1, stacked, iconButton (glyphs::sliders, Shows::off) },
                { "setupTab.guiPrefs.selected", "setuptab_guiprefs_selected.png", 72, 72, 1, stacked, iconButton (glyphs::sliders, Shows::on) },

                { "routingTab.inputs.normal", "routingtab_inputs_normal.png", 72, 72, 1, stacked, iconButton (glyphs::signalIn, Shows::off) },
                { "routingTab.inputs.selected", "routingtab_inputs_selected.png", 72, 72, 1, stacked, iconButton (glyphs::signalIn, Shows::on) },
                { "routingTab.outputs.normal", "routingtab_outputs_normal.png", 72, 72, 1, stacked, iconButton (glyphs::signalOut, Shows::off) },
                { "routingTab.outputs.selected", "routingtab_outputs_selected.png", 72, 72, 1, stacked, iconButton (glyphs::signalOut, Shows::on) },
                { "routingTab.mainOut.normal", "routingtab_mainout_normal.png", 72, 72, 1, stacked, iconButton (glyphs::speaker, Shows::off) },
                { "routingTab.mainOut.selected", "routingtab_mainout_selected.png", 72, 72, 1, stacked, iconButton (glyphs::speaker, Shows::on) },
                { "routing.save.normal", "routing_save_normal.png", 72, 72, 1, stacked, iconButton (glyphs::floppyDisk, Shows::off) },
                { "routing.save.pressed", "routing_save_pressed.png", 72, 72, 1, stacked, iconButton (glyphs::floppyDisk, Shows::on) },
                { "routing.presets.normal", "routing_presets_normal.png", 72, 72, 1, stacked, iconButton (glyphs::presetList, Shows::off) },
                { "routing.presets.pressed", "routing_presets_pressed.png", 72, 72, 1, stacked, iconButton (glyphs::presetList, Shows::on) },

                { "slider.faderCap", "slider_fadercap.png", 46, 80, 1, stacked, faderCap ({ 0xff111111, 3 }) },
                { "slider.knobThumb", "slider_knobthumb.png", 56, 30, 1, stacked, faderCap ({ 0xff42f2e8, 1 }) },
                { "slider.hoverThumb", "slider_hoverthumb.png", 30, 48, 1, stacked, faderCap ({ 0xff42f2e8, 1, true }) },
            };
        }

        // Registers shellRows under its number and name during static initialisation. The rows are
        // only built when that function is called.
        const ImageTableRegistration shell (3, "Shell", shellRows);
    }
}
