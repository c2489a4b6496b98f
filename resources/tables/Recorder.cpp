/*
 * Paints the USB recorder page's pictures and lists them as rows for the image table registered
 * under "Recorder". Small path builders such as pauseBars, folderShape and fileShape become Marks
 * through filled, or are combined in Mark lambdas of their own. iconButton, wideKey or plainMark
 * then set those marks on a face, while display, scale, reels and transportLamp each paint a whole
 * Style from the frame's area and level. recorderRows gathers these with ids, file names and
 * sizes, and the registration object at the end hands that function over when the program's static
 * objects are built.
 */
#include "resources/generator/Painters.h"

// The pictures of the USB recorder page: the recorder display with its scale, record lamp and
// reel animation, the lamps and key faces of the large transport, the small transport's pause
// and track keys (its other keys are the main section's transport pictures), the folder-up,
// play-folder and compact-view buttons, and the folder and file marks of the listing.
namespace imagegen
{
    namespace
    {
        // Every row in this file uses the vertical layout; the name only shortens the row lines.
        // Being in the anonymous namespace, this and the colours below are private to the file, so
        // Shell.cpp and Views.cpp can define their own under the same names.
        constexpr auto stacked = FrameLayout::vertical;
        // Ink for the record marks and the record lamp. Views.cpp holds its own constant with the
        // same value, and changing one leaves the other as it is.
        constexpr juce::uint32 recordRed = 0xffff4243;
        // The lit colour of transportLamp, which blends into it from its unlit colour as the
        // frame's level rises.
        constexpr juce::uint32 lampOrange = 0xfffc8000;
        // Fill of the listing's folder mark; the file mark's grey is written in its own row.
        constexpr juce::uint32 folderYellow = 0xffe0b040;

        // Turns a path builder into a Mark. The builder is copied into the returned lambda and run
        // on each paint with the box being drawn, so the path is rebuilt for whatever size the
        // mark is drawn at, then filled in the ink the caller passes.
        Mark filled (std::function<juce::Path (juce::Rectangle<float>)> make)
        {
            return [make] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                g.setColour (ink);
                g.fillPath (make (box));
            };
        }

        // Two bars inside a box shrunk by 20% of its width at each side and 12% of its height at
        // top and bottom. Each bar takes 34% of the shrunken width, leaving 32% between them. For
        // a 40 px box the inner width is 24 px, so the bars are about 8.2 px wide with a 7.7 px
        // gap.
        juce::Path pauseBars (juce::Rectangle<float> b)
        {
            const auto r = b.reduced (b.getWidth() * 0.2f, b.getHeight() * 0.12f);
            const auto bar = r.getWidth() * 0.34f;
            juce::Path p;
            p.addRectangle (r.withWidth (bar));
            p.addRectangle (r.withTrimmedLeft (r.getWidth() - bar));
            return p;
        }

        // Filled pause bars, shared by the large transport's pause key and the small transport's
        // lit pause key.
        Mark pauseMark()  { return filled ([] (auto b) { return pauseBars (b); }); }

        // A track step: a triangle against a bar, pointing the way it steps.
        Mark trackMark (bool next)
        {
            return filled ([next] (auto b)
            {
                auto area = b.reduced (b.getWidth() * 0.15f, b.getHeight() * 0.22f);
                const auto barWidth = area.getWidth() * 0.16f;
                // removeFromRight and removeFromLeft return the bar and also shrink area, so the
                // triangle built next fills only what the bar left and the two never overlap. For
                // a 40 px box the area is 28 px wide and the bar 4.48 px.
                const auto bar = next ? area.removeFromRight (barWidth) : area.removeFromLeft (barWidth);
                // The same flag picks the bar's side and is passed to pointingTriangle, so the two
                // parts of the mark turn together.
                juce::Path p = pointingTriangle (area, next);
                p.addRectangle (bar);
                return p;
            });
        }

        // Record paused: the record dot with the pause bars cut into it.
        Mark recordPauseMark()
        {
            return [] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                // The dot is drawn by recordMark in the caller's ink. The bars are then painted
                // over it in the deep ground colour rather than erased, so the picture has no
                // transparent cut-out.
                recordMark() (g, box, ink);
                g.setColour (palette::deepGround);
                // The bars' box is shrunk by 18% of the width on every side before pauseBars
                // shrinks it again, so these bars are smaller than pauseMark's at the same box
                // size.
                g.fillPath (pauseBars (box.reduced (box.getWidth() * 0.18f)));
            };
        }

        // Tab and body as two rounded rectangles inside a box shrunk by 8% of its width and 18% of
        // its height. The tab is 42% wide and twice tabHeight tall, while the body starts one
        // tabHeight down, so the lower half of the tab overlaps the body. When the path is
        // stroked, as folderUpMark and playFolderMark do, that overlapping edge shows as a line
        // inside the body.
        juce::Path folderShape (juce::Rectangle<float> b)
        {
            const auto r = b.reduced (b.getWidth() * 0.08f, b.getHeight() * 0.18f);
            const auto tabHeight = r.getHeight() * 0.18f;
            juce::Path p;
            p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth() * 0.42f, tabHeight * 2.0f, tabHeight * 0.5f);
            p.addRoundedRectangle (r.withTrimmedTop (tabHeight), r.getWidth() * 0.06f);
            return p;
        }

        // A page outline with its top-right corner cut at 45 degrees, the cut running fold across
        // and fold down. For a 36 px box the page is 21.6 px wide and the cut about 6.9 px each
        // way.
        juce::Path fileShape (juce::Rectangle<float> b)
        {
            const auto r = b.reduced (b.getWidth() * 0.2f, b.getHeight() * 0.08f);
            const auto fold = r.getWidth() * 0.32f;
            juce::Path p;
            p.startNewSubPath (r.getX(), r.getY());
            p.lineTo (r.getRight() - fold, r.getY());
            p.lineTo (r.getRight(), r.getY() + fold);
            p.lineTo (r.getRight(), r.getBottom());
            p.lineTo (r.getX(), r.getBottom());
            p.closeSubPath();
            return p;
        }

        // A folder with an arrow pointing up out of it.
        Mark folderUpMark()
        {
            return [] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                g.setColour (ink);
                // The outline width follows the box height but never drops below 1 px. In the
                // folder-up rows wideKey passes a box 17.1 px tall, so the line is about 1.4 px.
                g.strokePath (folderShape (box), juce::PathStrokeType (juce::jmax (1.0f, box.getHeight() * 0.08f)));
                // The arrow's centre sits 5% of the height below the box centre. The head is a
                // triangle 2h wide with its base on c and its point h above, and the shaft runs
                // 1.1h down from c and is 0.7h wide. With the 17.1 px box, h is about 3.8 px.
                const auto c = box.getCentre().translated (0.0f, box.getHeight() * 0.05f);
                const auto h = box.getHeight() * 0.22f;
                juce::Path arrow;
                arrow.addTriangle (c.x - h, c.y, c.x + h, c.y, c.x, c.y - h);
                arrow.addRectangle (c.x - h * 0.35f, c.y, h * 0.7f, h * 1.1f);
                g.fillPath (arrow);
            };
        }

        // A folder with a play triangle on it.
        Mark playFolderMark()
        {
            return [] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                g.setColour (ink);
                // A slightly thinner outline than folderUpMark's. The triangle's box keeps the
                // middle 28% of each side and is moved down by 5% of the height.
                g.strokePath (folderShape (box), juce::PathStrokeType (juce::jmax (1.0f, box.getHeight() * 0.07f)));
                g.fillPath (pointingTriangle (box.reduced (box.getWidth() * 0.36f, box.getHeight() * 0.36f).translated (0.0f, box.getHeight() * 0.05f), true));
            };
        }

        // Compact view: a large window with a small one drawn inside it.
        Mark compactMark()
        {
            return [] (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour ink)
            {
                g.setColour (ink);
                // outer is shrunk by 8% of the width and 18% of the height, so in a square box the
                // window is wider than it is tall. The filled pane keeps the right half and the
                // top half of outer, which is its top-right quarter. It is then shrunk by 8% of
                // outer's width on each side so it stands clear of the border, whose width is 6%
                // of the box width, at least 1 px.
                const auto outer = box.reduced (box.getWidth() * 0.08f, box.getHeight() * 0.18f);
                g.drawRect (outer, juce::jmax (1.0f, box.getWidth() * 0.06f));
                g.fillRect (outer.withTrimmedLeft (outer.getWidth() * 0.5f).withTrimmedBottom (outer.getHeight() * 0.5f).reduced (outer.getWidth() * 0.08f));
            };
        }

        // A button face drawn small and wide (the folder-up key), so its mark follows the height.
        Style wideKey (Mark mark, Shows shows)
        {
            return { [mark] (juce::Graphics& g, const Frame& frame)
            {
                // The plate fill moves toward deepGround, and the border and mark ink move toward
                // accent, as frame.level rises. The same painter therefore draws both the resting
                // and the pressed look.
                const auto plate = frame.area.reduced (0.5f);
                g.setColour (juce::Colour (0xff2c2c2c).interpolatedWith (palette::deepGround, frame.level));
                g.fillRoundedRectangle (plate, 3.0f);
                g.setColour (palette::black.interpolatedWith (palette::accent, frame.level));
                g.drawRoundedRectangle (plate.reduced (0.5f), 3.0f, 1.0f);
                // The mark's box is 90% of the plate height tall and 1.3 times that wide, centred
                // on the plate, so its size follows the height alone. In the 34 by 20 rows the
                // plate is 33 by 19, which gives a 22.2 by 17.1 box with room to spare at each
                // side.
                const auto side = plate.getHeight() * 0.9f;
                mark (g, juce::Rectangle<float> (side * 1.3f, side).withCentre (plate.getCentre()),
                      palette::text.interpolatedWith (palette::accent, frame.level));
            }, shows };
        }

        // A mark alone on a transparent ground (the listing's folder and file marks).
        Style plainMark (Mark mark, juce::uint32 ink)
        {
            // No face or border is painted and the ink is fixed, so the picture is the mark alone
            // on a transparent image, given in the off state only.
            return { [mark, ink] (juce::Graphics& g, const Frame& frame) { mark (g, frame.area, juce::Colour (ink)); }, Shows::off };
        }

        // The large transport's lamp: a bar lamp along the top of a transparent key area, with
        // a lit frame round the key while on. The key faces are drawn by the page below it.
        Style transportLamp()
        {
            return { [] (juce::Graphics& g, const Frame& frame)
            {
                // The lens is inset 10 px from each side and 4 px from the top and is 7 px tall
                // whatever the row size; in the 53 px wide rows it is 33 px wide. A black rim 1 px
                // larger is filled under it first.
                const auto level = frame.level;
                const auto lens = juce::Rectangle<float> (frame.area.getX() + 10.0f, frame.area.getY() + 4.0f, frame.area.getWidth() - 20.0f, 7.0f);
                const juce::Colour lit (lampOrange), unlit (0xff3a2410);
                g.setColour (palette::black);
                g.fillRoundedRectangle (lens.expanded (1.0f), 3.0f);
                g.setColour (unlit.interpolatedWith (lit, level));
                g.fillRoundedRectangle (lens, 2.5f);

                // At level 0 nothing more is drawn, so the unlit picture has neither the highlight
                // nor the surrounding frame. Above 0 both fade in with the level. The frame starts
                // 14 px down, below the lens and its rim, which end 12 px down.
                if (level > 0.0f)
                {
                    g.setColour (juce::Colours::white.withAlpha (0.35f * level));
                    g.fillRoundedRectangle (lens.reduced (2.0f, 2.5f).translated (0.0f, -1.0f), 1.0f);
                    g.setColour (lit.withAlpha (0.9f * level));
                    g.drawRoundedRectangle (frame.area.withTrimmedTop (14.0f).reduced (1.5f), 5.0f, 1.5f);
                }
            }, Shows::frames };
        }

        // The recorder's display: a dark screen in a bevelled frame with a faint grid.
        Style display()
        {
            return { [] (juce::Graphics& g, const Frame& frame)
            {
                const auto outer = frame.area;
                g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3a3a), outer.getTopLeft(),
                                                         juce::Colour (0xff161616), outer.getBottomLeft(), false));
                g.fillRoundedRectangle (outer, 6.0f);
                // The bevel is a vertical gradient over the whole area. The screen is inset 6 px
                // and shaded diagonally, so a 6 px band of bevel shows round it.
                const auto screen = outer.reduced (6.0f);
                g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0e2224), screen.getTopLeft(),
                                                         juce::Colour (0xff061012), screen.getBottomRight(), false));
                g.fillRoundedRectangle (screen, 4.0f);
                g.setColour (palette::accent.withAlpha (0.06f));

                // Grid lines fall every 8 px, starting 8 px below the screen's top and stopping
                // once they come within 4 px of its bottom; each is cut to a whole pixel row by
                // the int cast and is inset 4 px at both ends. For the 191 px row with its area at
                // y 0, the screen runs from 6 to 185, so lines fall at 14, 22 and so on up to 174,
                // 21 in all.
                for (float y = screen.getY() + 8.0f; y < screen.getBottom() - 4.0f; y += 8.0f)
                    g.drawHorizontalLine ((int) y, screen.getX() + 4.0f, screen.getRight() - 4.0f);

                g.setColour (palette::black);
                g.drawRoundedRectangle (screen, 4.0f, 1.0f);
            }, Shows::off };
        }

        // The scale under the display: 41 ticks, every fifth a long one.
        Style scale()
        {
            return { [] (juce::Graphics& g, const Frame& frame)
            {
                // Shrunk by 1 px at each side so the first and last ticks, which are centred on
                // their x, stay inside the image.
                const auto area = frame.area.reduced (1.0f, 0.0f);
                g.setColour (palette::text);
                g.drawHorizontalLine ((int) area.getY(), area.getX(), area.getRight());

                // i runs from 0 to 40 inclusive, giving 41 ticks and 40 gaps. i % 5 == 0 makes
                // ticks 0, 5, ... 40 full height, nine in all, and the rest 45% of the height. In
                // the 312 px row the area is 310 px wide, so ticks fall 7.75 px apart.
                for (int i = 0; i <= 40; ++i)
                {
                    const auto x = area.getX() + area.getWidth() * (float) i / 40.0f;
                    const auto length = i % 5 == 0 ? area.getHeight() : area.getHeight() * 0.45f;
                    g.fillRect (juce::Rectangle<float> (x - 0.5f, area.getY(), 1.0f, length));
                }
            }, Shows::off };
        }

        // Two tape reels joined by the tape; the phase turns their spokes a third of a spoke's
        // spacing, so three pictures in a row seem to spin.
        Style reels (int phase)
        {
            return { [phase] (juce::Graphics& g, const Frame& frame)
            {
                const auto area = frame.area.reduced (1.0f);
                // Both reels are circles as tall as the area, set 8 px in from its left and right
                // ends. In the 184 by 42 rows the area is 182 by 40, so each reel is 40 px across,
                // the left one spanning x 9 to 49 and the right one 135 to 175.
                const auto d = area.getHeight();
                const juce::Rectangle<float> left (area.getX() + 8.0f, area.getY(), d, d);
                const juce::Rectangle<float> right (area.getRight() - 8.0f - d, area.getY(), d, d);

                g.setColour (palette::accent.withAlpha (0.7f));
                // The tape runs between the reels' centres 1 px above their bottoms. It is drawn
                // before the reels so they paint over its ends.
                g.drawLine (left.getCentreX(), left.getBottom() - 1.0f, right.getCentreX(), right.getBottom() - 1.0f, 1.5f);

                for (const auto& reel : { left, right })
                {
                    g.setColour (juce::Colour (0xff0e2224));
                    g.fillEllipse (reel);
                    g.setColour (palette::accent);
                    g.drawEllipse (reel.reduced (1.0f), 2.0f);
                    g.fillEllipse (reel.withSizeKeepingCentre (d * 0.22f, d * 0.22f));

                    for (int s = 0; s < 3; ++s)
                    {
                        // Spokes sit a third of a turn apart, and each phase step adds a ninth of
                        // a turn, 40 degrees, which is a third of the 120 degree spoke spacing.
                        // Phases 0, 1 and 2 give 0, 40 and 80 degrees, and a phase of 3 would look
                        // the same as 0. The angle is measured from straight up and turns
                        // clockwise, because y grows downward.
                        const auto angle = juce::MathConstants<float>::twoPi * ((float) s / 3.0f + (float) phase / 9.0f);
                        const auto c = reel.getCentre();
                        // Spokes reach 38% of the diameter out from the centre, so they stay
                        // inside the rim ring.
                        const auto r = d * 0.38f;
                        g.drawLine (c.x, c.y, c.x + r * std::sin (angle), c.y - r * std::cos (angle), 2.5f);
                    }
                }
            }, Shows::off };
        }

        std::vector<ImageRow> recorderRows()
        {
            // Each row gives an id, a file name, the picture's width and height, the vertical
            // layout and the Style that paints it. The two lamp rows take only transportLamp's
            // paint function and pair it with Shows::off and Shows::on, so one painter makes both
            // the unlit and the lit picture. The small transport's pause and record-pause keys
            // have lit rows only, and the record keys pass recordRed to iconButton as a third
            // argument.
            return {
                { "recorder.display", "recorder_display.png", 315, 191, 1, stacked, display() },
                { "recorder.scale", "recorder_scale.png", 312, 13, 1, stacked, scale() },
                { "recorder.recIndicator", "recorder_recindicator.png", 12, 12, 1, stacked, lamp ({ recordRed, 0xff4d0000 }, Shows::on) },
                { "recorder.reels.0", "recorder_reels_0.png", 184, 42, 1, stacked, reels (0) },
                { "recorder.reels.1", "recorder_reels_1.png", 184, 42, 1, stacked, reels (1) },
                { "recorder.reels.2", "recorder_reels_2.png", 184, 42, 1, stacked, reels (2) },

                { "recorder.lamp.unlit", "recorder_lamp_unlit.png", 53, 68, 1, stacked, { transportLamp().paint, Shows::off } },
                { "recorder.lamp.lit", "recorder_lamp_lit.png", 53, 68, 1, stacked, { transportLamp().paint, Shows::on } },
                { "recorder.key.stop", "recorder_key_stop.png", 48, 48, 1, stacked, iconButton (stopMark(), Shows::off) },
                { "recorder.key.play", "recorder_key_play.png", 48, 48, 1, stacked, iconButton (playMark(), Shows::off) },
                { "recorder.key.pause", "recorder_key_pause.png", 48, 48, 1, stacked, iconButton (pauseMark(), Shows::off) },
                { "recorder.key.rewind", "recorder_key_rewind.png", 48, 48, 1, stacked, iconButton (windMark (false), Shows::off) },
                { "recorder.key.forward", "recorder_key_forward.png", 48, 48, 1, stacked, iconButton (windMark (true), Shows::off) },
                { "recorder.key.record", "recorder_key_record.png", 48, 48, 1, stacked, iconButton (recordMark(), Shows::off, recordRed) },

                { "recorder.pause.lit", "recorder_pause_lit.png", 40, 40, 1, stacked, iconButton (pauseMark(), Shows::on) },
                { "recorder.recordPause.lit", "recorder_recordpause_lit.png", 40, 40, 1, stacked, iconButton (recordPauseMark(), Shows::on, recordRed) },
                { "recorder.previous.normal", "recorder_previous_normal.png", 40, 40, 1, stacked, iconButton (trackMark (false), Shows::off) },
                { "recorder.previous.pressed", "recorder_previous_pressed.png", 40, 40, 1, stacked, iconButton (trackMark (false), Shows::on) },
                { "recorder.next.normal", "recorder_next_normal.png", 40, 40, 1, stacked, iconButton (trackMark (true), Shows::off) },
                { "recorder.next.pressed", "recorder_next_pressed.png", 40, 40, 1, stacked, iconButton (trackMark (true), Shows::on) },

                { "recorder.folderUp.normal", "recorder_folderup_normal.png", 34, 20, 1, stacked, wideKey (folderUpMark(), Shows::off) },
                { "recorder.folderUp.pressed", "recorder_folderup_pressed.png", 34, 20, 1, stacked, wideKey (folderUpMark(), Shows::on) },
                { "recorder.playFolder.normal", "recorder_playfolder_normal.png", 48, 48, 1, stacked, iconButton (playFolderMark(), Shows::off) },
                { "recorder.playFolder.down", "recorder_playfolder_down.png", 48, 48, 1, stacked, iconButton (playFolderMark(), Shows::on) },
                { "recorder.compact.normal", "recorder_compact_normal.png", 72, 72, 1, stacked, iconButton (compactMark(), Shows::off) },
                { "recorder.compact.down", "recorder_compact_down.png", 72, 72, 1, stacked, iconButton (compactMark(), Shows::on) },

                { "recorder.entry.folder", "recorder_entry_folder.png", 36, 36, 1, stacked, plainMark (filled (folderShape), folderYellow) },
                { "recorder.entry.file", "recorder_entry_file.png", 36, 36, 1, stacked, plainMark (filled (fileShape), 0xffaaaaaa) },
            };
        }

        // Built with the program's static objects, this hands recorderRows, with its number and
        // name, to ImageTableRegistration. No row exists until that function is called, and each
        // call builds every painter afresh.
        const ImageTableRegistration recorder (5, "Recorder", recorderRows);
    }
}
