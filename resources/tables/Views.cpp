/*
 * Builds the painters for the mixer views' pictures and lists them as rows for the image table
 * registered under "Views". The path-based marks made here, namely the arrows, the link, the
 * polarity sign and the half-lit link, go through shape. shape fills or strokes the path in the
 * caller's ink at whatever box iconButton gives it. Most rows set a glyph, a caption or one of
 * these marks on iconButton in two states, while the logo, the link mark and the effect tiles
 * paint their own faces. effectTiles reads the effect table by frame index, behind a bound of 61.
 */
#include "resources/generator/Painters.h"

#include "model/effects/EffectTable.h"

// The pictures of the mixer views: the main section's window, file, snapshot and transport
// buttons, its logo, link mark and effect-type tiles; the channel area's tab icons; the strips'
// polarity, phantom and link switches; the user layer panel's three buttons.
namespace imagegen
{
    namespace
    {
        // File-private, like the shortcuts of the same name in Recorder.cpp and Shell.cpp.
        constexpr auto stacked = FrameLayout::vertical;
        // The same value as Recorder.cpp's recordRed but a separate constant, so the record inks
        // of the two files match only while both are kept alike.
        constexpr juce::uint32 recordRed = 0xffff4243;

        // Marks drawn from simple shapes, for pictures no glyph or caption shows well.
        Mark shape (std::function<juce::Path (juce::Rectangle<float>)> make, bool stroked = false)
        {
            // The builder is copied into the lambda and run on each paint with the box. Stroked
            // paths use a width of 10% of the box width, at least 1 px, so a 20 px box gets a 2 px
            // line.
            return [make, stroked] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                g.setColour (ink);
                const auto path = make (box);

                if (stroked)
                    g.strokePath (path, juce::PathStrokeType (juce::jmax (1.0f, box.getWidth() * 0.1f)));
                else
                    g.fillPath (path);
            };
        }


        Mark arrowMark (bool forward)
        {
            // The triangle's box keeps the middle 60% of the width and 50% of the height. forward
            // goes straight to pointingTriangle, as trackMark's flag does in Recorder.cpp.
            return shape ([forward] (auto b) { return pointingTriangle (b.reduced (b.getWidth() * 0.2f, b.getHeight() * 0.25f), forward); });
        }

        // Two chain links, the mark of a linked pair.
        Mark linkMark (float slant = 0.0f)
        {
            return shape ([slant] (auto b)
            {
                // Each link is 55% of the box wide and 32% high, with a corner radius of half its
                // height so its ends are round. One starts at the left edge and the other ends at
                // the right, so they overlap by 10% of the width in the middle. In a 20 px box
                // each link is 11 by 6.4 px.
                const auto w = b.getWidth() * 0.55f, h = b.getHeight() * 0.32f;
                juce::Path p;
                p.addRoundedRectangle (b.getX(), b.getCentreY() - h / 2, w, h, h / 2);
                p.addRoundedRectangle (b.getRight() - w, b.getCentreY() - h / 2, w, h, h / 2);
                // slant is in radians and turns both links about the box centre. Every caller here
                // uses the default of 0, which leaves the path unturned.
                p.applyTransform (juce::AffineTransform::rotation (slant, b.getCentreX(), b.getCentreY()));
                return p;
            }, true);
        }

        // The polarity sign: a circle crossed by a slanted line.
        Mark polarityMark()
        {
            return shape ([] (auto b)
            {
                // A circle filling the middle 64% of the box, crossed by a line from near the
                // bottom-left corner to near the top-right, each end 10% in from both edges. Those
                // ends lie outside the circle, so the line pokes past it on both sides; shape
                // strokes both.
                const auto c = b.reduced (b.getWidth() * 0.18f);
                juce::Path p;
                p.addEllipse (c);
                p.startNewSubPath (b.getBottomLeft().translated (b.getWidth() * 0.1f, -b.getHeight() * 0.1f));
                p.lineTo (b.getTopRight().translated (-b.getWidth() * 0.1f, b.getHeight() * 0.1f));
                return p;
            }, true);
        }

        // Only one half of the link mark lit: the left or right channel of a linked pair.
        Mark sideLinkMark (bool left)
        {
            return [left] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                // The whole link is first drawn in the text colour. The box is then clipped to its
                // left or right half and the link drawn again in ink, so only that half takes the
                // lit colour. saveState and restoreState keep the clip from reaching anything
                // painted after the mark. The half is rounded to whole pixels, so at odd widths
                // the split can land half a pixel off centre.
                linkMark() (g, box, palette::text);
                g.saveState();
                g.reduceClipRegion ((left ? box.withWidth (box.getWidth() / 2) : box.withTrimmedLeft (box.getWidth() / 2)).toNearestInt());
                linkMark() (g, box, ink);
                g.restoreState();
            };
        }

        // The program's name, in the accent and text colours on a transparent ground.
        Style logo()
        {
            return { [] (juce::Graphics& g, const Frame& frame)
            {
                // The area is shrunk by 12% of its height on every side. The first word takes the
                // left 62% of what remains, in the accent colour, and the second word takes the
                // rest, in lightText. In the 212 by 66 row the inset is about 7.9 px, so the two
                // spaces are about 122 and 75 px wide.
                auto area = frame.area.reduced (frame.area.getHeight() * 0.12f);
                auto left = area.removeFromLeft (area.getWidth() * 0.62f);
                caption ("SONDER") (g, left.reduced (2.0f), palette::accent);
                caption ("EDIT") (g, area.reduced (area.getHeight() * 0.12f), palette::lightText);
            }, Shows::off };
        }

        // One tile per effect type, in the effect table's order, each naming its type.
        Style effectTiles()
        {
            return { [] (juce::Graphics& g, const Frame& frame)
            {
                // Each frame is painted separately and frame.index says which one it is. The tile
                // is inset 1 px so its rounded border stays inside the frame.
                const auto tile = frame.area.reduced (1.0f);
                g.setColour (palette::deepGround);
                g.fillRoundedRectangle (tile, 6.0f);
                g.setColour (palette::darkEdge);
                g.drawRoundedRectangle (tile.reduced (0.5f), 6.0f, 1.0f);

                // Indices of 61 or more get an empty caption rather than an entry of
                // EffectTypeTable. The table must therefore hold at least 61 entries, and any
                // entries past the 61st are never shown.
                const auto* type = frame.index < 61 ? EffectTypeTable[frame.index].shortName : "";
                // The caption's box keeps the middle 84% of the tile's width and 56% of its
                // height.
                caption (type) (g, tile.reduced (tile.getWidth() * 0.08f, tile.getHeight() * 0.22f), palette::accent);
            }, Shows::frames };
        }

        std::vector<ImageRow> viewsRows()
        {
            // Most rows pair an off or normal picture with an on or pressed one drawn from the
            // same iconButton mark, and caption draws a short word where no glyph fits. The
            // recorder button, the transport record key and the phantom switch pass recordRed to
            // iconButton as a third argument. The link mark row paints linkMark alone, inset 4 px,
            // in the accent colour. The strip link switch has three pictures: the whole link
            // unlit, the left half lit and the right half lit. The tile row's 4087 px height is 61
            // times 67.
            return {
                { "main.setup.off", "main_setup_off.png", 72, 72, 1, stacked, iconButton (glyphs::sliders, Shows::off) },
                { "main.setup.on", "main_setup_on.png", 72, 72, 1, stacked, iconButton (glyphs::sliders, Shows::on) },
                { "main.inOut.off", "main_inout_off.png", 72, 72, 1, stacked, iconButton (glyphs::signalIn, Shows::off) },
                { "main.inOut.on", "main_inout_on.png", 72, 72, 1, stacked, iconButton (glyphs::signalIn, Shows::on) },
                { "main.utility.off", "main_utility_off.png", 72, 72, 1, stacked, iconButton (caption ("UTIL"), Shows::off) },
                { "main.utility.on", "main_utility_on.png", 72, 72, 1, stacked, iconButton (caption ("UTIL"), Shows::on) },
                { "main.resize.off", "main_resize_off.png", 72, 72, 1, stacked, iconButton (caption ("GUI"), Shows::off) },
                { "main.resize.on", "main_resize_on.png", 72, 72, 1, stacked, iconButton (caption ("GUI"), Shows::on) },
                { "main.snapshots.off", "main_snapshots_off.png", 72, 72, 1, stacked, iconButton (caption ("SNAP"), Shows::off) },
                { "main.snapshots.on", "main_snapshots_on.png", 72, 72, 1, stacked, iconButton (caption ("SNAP"), Shows::on) },
                { "main.recorder.off", "main_recorder_off.png", 72, 72, 1, stacked, iconButton (recordMark(), Shows::off, recordRed) },
                { "main.recorder.on", "main_recorder_on.png", 72, 72, 1, stacked, iconButton (recordMark(), Shows::on, recordRed) },

                { "main.save.normal", "main_save_normal.png", 72, 72, 1, stacked, iconButton (glyphs::floppyDisk, Shows::off) },
                { "main.save.pressed", "main_save_pressed.png", 72, 72, 1, stacked, iconButton (glyphs::floppyDisk, Shows::on) },
                { "main.load.normal", "main_load_normal.png", 72, 72, 1, stacked, iconButton (glyphs::presetList, Shows::off) },
                { "main.load.pressed", "main_load_pressed.png", 72, 72, 1, stacked, iconButton (glyphs::presetList, Shows::on) },
                { "main.copy.normal", "main_copy_normal.png", 72, 72, 1, stacked, iconButton (caption ("COPY"), Shows::off) },
                { "main.copy.pressed", "main_copy_pressed.png", 72, 72, 1, stacked, iconButton (caption ("COPY"), Shows::on) },
                { "main.paste.normal", "main_paste_normal.png", 72, 72, 1, stacked, iconButton (caption ("PASTE"), Shows::off) },
                { "main.paste.pressed", "main_paste_pressed.png", 72, 72, 1, stacked, iconButton (caption ("PASTE"), Shows::on) },

                { "snapshot.previous.normal", "snapshot_previous_normal.png", 40, 40, 1, stacked, iconButton (arrowMark (false), Shows::off) },
                { "snapshot.previous.pressed", "snapshot_previous_pressed.png", 40, 40, 1, stacked, iconButton (arrowMark (false), Shows::on) },
                { "snapshot.next.normal", "snapshot_next_normal.png", 40, 40, 1, stacked, iconButton (arrowMark (true), Shows::off) },
                { "snapshot.next.pressed", "snapshot_next_pressed.png", 40, 40, 1, stacked, iconButton (arrowMark (true), Shows::on) },
                { "snapshot.load.normal", "snapshot_load_normal.png", 70, 40, 1, stacked, iconButton (caption ("LOAD"), Shows::off) },
                { "snapshot.load.pressed", "snapshot_load_pressed.png", 70, 40, 1, stacked, iconButton (caption ("LOAD"), Shows::on) },

                { "transport.stop", "transport_stop.png", 40, 40, 1, stacked, iconButton (stopMark(), Shows::off) },
                { "transport.play.normal", "transport_play_normal.png", 40, 40, 1, stacked, iconButton (playMark(), Shows::off) },
                { "transport.play.pressed", "transport_play_pressed.png", 40, 40, 1, stacked, iconButton (playMark(), Shows::on) },
                { "transport.rewind.normal", "transport_rewind_normal.png", 40, 40, 1, stacked, iconButton (windMark (false), Shows::off) },
                { "transport.rewind.pressed", "transport_rewind_pressed.png", 40, 40, 1, stacked, iconButton (windMark (false), Shows::on) },
                { "transport.forward.normal", "transport_forward_normal.png", 40, 40, 1, stacked, iconButton (windMark (true), Shows::off) },
                { "transport.forward.pressed", "transport_forward_pressed.png", 40, 40, 1, stacked, iconButton (windMark (true), Shows::on) },
                { "transport.record.normal", "transport_record_normal.png", 40, 40, 1, stacked, iconButton (recordMark(), Shows::off, recordRed) },
                { "transport.record.pressed", "transport_record_pressed.png", 40, 40, 1, stacked, iconButton (recordMark(), Shows::on, recordRed) },

                { "main.effectTiles", "main_effecttiles.png", 240, 4087, 61, stacked, effectTiles() },
                { "main.logo", "main_logo.png", 212, 66, 1, stacked, logo() },
                { "main.linkMark", "main_linkmark.png", 48, 48, 1, stacked, { [] (juce::Graphics& g, const Frame& f) { linkMark() (g, f.area.reduced (4.0f), palette::accent); }, Shows::off } },

                { "channelTab.mixer.normal", "channeltab_mixer_normal.png", 72, 72, 1, stacked, iconButton (glyphs::sliders, Shows::off) },
                { "channelTab.mixer.pressed", "channeltab_mixer_pressed.png", 72, 72, 1, stacked, iconButton (glyphs::sliders, Shows::on) },
                { "channelTab.details.normal", "channeltab_details_normal.png", 72, 72, 1, stacked, iconButton (caption ("ALL"), Shows::off) },
                { "channelTab.details.pressed", "channeltab_details_pressed.png", 72, 72, 1, stacked, iconButton (caption ("ALL"), Shows::on) },
                { "channelTab.input.normal", "channeltab_input_normal.png", 72, 72, 1, stacked, iconButton (glyphs::signalIn, Shows::off) },
                { "channelTab.input.pressed", "channeltab_input_pressed.png", 72, 72, 1, stacked, iconButton (glyphs::signalIn, Shows::on) },
                { "channelTab.gate.normal", "channeltab_gate_normal.png", 72, 72, 1, stacked, iconButton (caption ("GATE"), Shows::off) },
                { "channelTab.gate.pressed", "channeltab_gate_pressed.png", 72, 72, 1, stacked, iconButton (caption ("GATE"), Shows::on) },
                { "channelTab.eq.normal", "channeltab_eq_normal.png", 72, 72, 1, stacked, iconButton (caption ("EQ"), Shows::off) },
                { "channelTab.eq.pressed", "channeltab_eq_pressed.png", 72, 72, 1, stacked, iconButton (caption ("EQ"), Shows::on) },
                { "channelTab.compressor.normal", "channeltab_compressor_normal.png", 72, 72, 1, stacked, iconButton (caption ("COMP"), Shows::off) },
                { "channelTab.compressor.pressed", "channeltab_compressor_pressed.png", 72, 72, 1, stacked, iconButton (caption ("COMP"), Shows::on) },
                { "channelTab.sends.normal", "channeltab_sends_normal.png", 72, 72, 1, stacked, iconButton (caption ("SEND"), Shows::off) },
                { "channelTab.sends.pressed", "channeltab_sends_pressed.png", 72, 72, 1, stacked, iconButton (caption ("SEND"), Shows::on) },
                { "channelTab.output.normal", "channeltab_output_normal.png", 72, 72, 1, stacked, iconButton (glyphs::signalOut, Shows::off) },
                { "channelTab.output.pressed", "channeltab_output_pressed.png", 72, 72, 1, stacked, iconButton (glyphs::signalOut, Shows::on) },
                { "channelTab.effect.normal", "channeltab_effect_normal.png", 72, 72, 1, stacked, iconButton (caption ("FX"), Shows::off) },
                { "channelTab.effect.pressed", "channeltab_effect_pressed.png", 72, 72, 1, stacked, iconButton (caption ("FX"), Shows::on) },
                { "channelTab.meter.normal", "channeltab_meter_normal.png", 72, 72, 1, stacked, iconButton (caption ("METER"), Shows::off) },
                { "channelTab.meter.pressed", "channeltab_meter_pressed.png", 72, 72, 1, stacked, iconButton (caption ("METER"), Shows::on) },

                { "strip.polarity.normal", "strip_polarity_normal.png", 28, 28, 1, stacked, iconButton (polarityMark(), Shows::off) },
                { "strip.polarity.pressed", "strip_polarity_pressed.png", 28, 28, 1, stacked, iconButton (polarityMark(), Shows::on) },
                { "strip.phantom.normal", "strip_phantom_normal.png", 30, 28, 1, stacked, iconButton (caption ("48V"), Shows::off, recordRed) },
                { "strip.phantom.pressed", "strip_phantom_pressed.png", 30, 28, 1, stacked, iconButton (caption ("48V"), Shows::on, recordRed) },
                { "strip.link.normal", "strip_link_normal.png", 28, 28, 1, stacked, iconButton (linkMark(), Shows::off) },
                { "strip.link.left", "strip_link_left.png", 28, 28, 1, stacked, iconButton (sideLinkMark (true), Shows::on) },
                { "strip.link.right", "strip_link_right.png", 28, 28, 1, stacked, iconButton (sideLinkMark (false), Shows::on) },

                { "user.select.normal", "user_select_normal.png", 72, 72, 1, stacked, iconButton (caption ("SEL"), Shows::off) },
                { "user.select.pressed", "user_select_pressed.png", 72, 72, 1, stacked, iconButton (caption ("SEL"), Shows::on) },
                { "user.move.normal", "user_move_normal.png", 72, 72, 1, stacked, iconButton (caption ("MOVE"), Shows::off) },
                { "user.move.pressed", "user_move_pressed.png", 72, 72, 1, stacked, iconButton (caption ("MOVE"), Shows::on) },
                { "user.mixerView.normal", "user_mixerview_normal.png", 72, 72, 1, stacked, iconButton (glyphs::sliders, Shows::off) },
                { "user.mixerView.pressed", "user_mixerview_pressed.png", 72, 72, 1, stacked, iconButton (glyphs::sliders, Shows::on) },
            };
        }

        // Registers viewsRows under its number and name during static initialisation. The effect
        // table included above is read only when effectTiles paints.
        const ImageTableRegistration views (4, "Views", viewsRows);
    }
}
