/*
 * Builds image table 6, the effect editors' backgrounds, with one row per internal type and a
 * second row for page 1 of the dual types. Each row's picture is sized by
 * EditorLayouts::backgroundOf, and its paint closure sizes the panel from EditorLayouts::forType.
 * That closure fills the frame dark and paints a panel whose labels are the type's printed names
 * plus captions that CaptionPlacement positions from the layout, page and tableSizes. tableSizes
 * reads every registered table once, the first time a background paints. Its answer is fixed from
 * then on, so no table may register after painting starts.
 */
#include "effects/layouts/CaptionPlacement.h"
#include "effects/layouts/EditorLayouts.h"
#include "resources/generator/Painters.h"

#include <map>
#include <string>

// The effect editors' backgrounds, drawn by the image generator: a rack panel at the size the
// editor places it, with the captions of the editor's own layout rows beside their controls.
namespace imagegen
{
    namespace
    {
        /** The whole size of every picture of the tables, by role. Read when the first background
            is drawn, after every table has registered. */
        CaptionPlacement::PictureSize tableSizes()
        {
            // The map is filled once, on the first call, from whatever rows allImageRows returns
            // at that moment. Rows registered later never reach it.
            static const auto sizes = []
            {
                std::map<std::string, juce::Point<int>> bySize;

                // If two rows share a role, the later row's size overwrites the earlier one's.
                for (const auto& row : allImageRows())
                    bySize[row.role] = { row.width, row.height };

                return bySize;
            }();

            // The lambda captures nothing and reads the function-static map directly. It therefore
            // stays usable however long CaptionPlacement keeps it.
            return [] (const char* role) -> juce::Point<int>
            {
                // A role that no table has comes back as (0, 0), so placement sees an empty
                // picture rather than failing.
                const auto found = sizes.find (role);
                return found != sizes.end() ? found->second : juce::Point<int>();
            };
        }

        /** Names printed on a panel apart from its controls' captions. The hall reverb family's
            panel names its five types side by side; the editor lights the loaded one by drawing
            its lit name over the printed one. */
        std::vector<PanelLabel> printedNames (int internalType)
        {
            // Only type 0 has printed names. Every other type starts with an empty label list.
            if (internalType != 0)
                return {};

            std::vector<PanelLabel> names;
            const char* order[] = { "HALL", "AMBIENCE", "RICH PLATE", "ROOM", "CHAMBER" };

            // The names are 131 pixels apart, each 85 x 34 at y 175. For k = 4 the box starts at x
            // 532 and ends at 617.
            for (int k = 0; k < 5; ++k)
                names.push_back ({ { 8 + 131 * k, 175, 85, 34 }, order[k] });

            return names;
        }

        /** The background of an internal type on a page: the panel with the captions of the
            type's layout for that page. A picture wider than the editor is framed at the editor's
            edge, so its right outline and screws stay in sight; what lies beyond is plain. */
        Style background (int internalType, int page, const char* title)
        {
            // The title is copied into a juce::String so the closure does not depend on the
            // caller's pointer after row() returns.
            return { [internalType, page, title = juce::String (title)] (juce::Graphics& g, const Frame& frame)
            {
                // Printed names go first, so the captions placed below come after them in the
                // label list.
                auto labels = printedNames (internalType);
                PanelLabel heading { {}, title };
                // Without a layout for the type, the panel takes the whole frame and no captions
                // are placed.
                const auto* layout = EditorLayouts::forType (internalType);
                const auto whole = frame.area.toNearestInt();
                // withSize keeps the frame's top-left corner, and the intersection clips to the
                // frame. With a 700-wide frame and a 620-wide layout, area is 620 wide. With a
                // 500-wide frame, area stays 500 wide.
                const auto area = layout != nullptr ? whole.getIntersection (whole.withSize (layout->width, layout->height))
                                                    : whole;
                // The title's width in the bold 14-point caption font plus 12 pixels. Both
                // branches below size the heading box from it.
                const auto titleWidth = captionFont (14.0f, true).getStringWidth (title) + 12;

                if (layout != nullptr)
                {
                    // Captions are placed inside area, not the whole frame, so they follow the
                    // clipped panel.
                    const auto captions = CaptionPlacement::place (*layout, internalType, page, area, tableSizes());

                    for (const auto& caption : captions)
                        labels.push_back ({ caption.box, caption.text });

                    // titleBox gets the placed captions and the title width, so it can position
                    // the heading relative to them.
                    heading.box = CaptionPlacement::titleBox (*layout, internalType, area, captions, tableSizes(), titleWidth);
                }
                else
                {
                    // Bottom-right fallback: 6 pixels in from the right edge, 24 up from the
                    // bottom, 18 high. For an area ending at x 620 with a 100-wide title, the box
                    // starts at x 514.
                    heading.box = { area.getRight() - 6 - titleWidth, area.getBottom() - 24, titleWidth, 18 };
                }

                // The fill covers the whole frame, so anything beyond the layout's size is plain
                // dark.
                g.setColour (juce::Colour (0xff17181a));
                g.fillRect (frame.area);
                // The panel paints into area, with the frame's index, count and level passed
                // through unchanged.
                panel (heading, labels).paint (g, { area.toFloat(), frame.index, frame.count, frame.level });
            }, Shows::off };
        }

        constexpr auto stacked = FrameLayout::vertical;

        /** One row per background picture, at the size EditorLayouts::backgroundOf gives its types. */
        ImageRow row (const char* role, const char* file, int type, const char* title, int page = 0)
        {
            // Page 1 rows (the ".b" roles) take their size and captions from page 1 of the same
            // type.
            const auto size = EditorLayouts::backgroundOf (type, page);
            return { role, file, size.width, size.height, 1, stacked, background (type, page, title) };
        }

        std::vector<ImageRow> backgroundRows()
        {
            // Role and file names follow the type number, with ".b" and "_b" for page 1. Types
            // that share a title, such as 48 to 50, still get their own layout and size through
            // their type number.
            return {
                row ("fx.bg.0", "fx_bg_0.png", 0, "Reverb"),
                row ("fx.bg.4", "fx_bg_4.png", 4, "Plate Reverb"),
                row ("fx.bg.6", "fx_bg_6.png", 6, "Gated Reverb"),
                row ("fx.bg.7", "fx_bg_7.png", 7, "Reverse Reverb"),
                row ("fx.bg.9", "fx_bg_9.png", 9, "Vintage Reverb"),
                row ("fx.bg.10", "fx_bg_10.png", 10, "Stereo Chorus"),
                row ("fx.bg.11", "fx_bg_11.png", 11, "Stereo Flanger"),
                row ("fx.bg.12", "fx_bg_12.png", 12, "Stereo Pitch Shifter"),
                row ("fx.bg.13", "fx_bg_13.png", 13, "Dual Pitch Shifter"),
                row ("fx.bg.14", "fx_bg_14.png", 14, "Chorus + Chamber"),
                row ("fx.bg.15", "fx_bg_15.png", 15, "Flanger + Chamber"),
                row ("fx.bg.16", "fx_bg_16.png", 16, "Delay + Chamber"),
                row ("fx.bg.17", "fx_bg_17.png", 17, "Delay + Chorus"),
                row ("fx.bg.18", "fx_bg_18.png", 18, "Delay + Flanger"),
                row ("fx.bg.19", "fx_bg_19.png", 19, "Modulation Delay"),
                row ("fx.bg.20", "fx_bg_20.png", 20, "Stereo Delay"),
                row ("fx.bg.21", "fx_bg_21.png", 21, "3-Tap Delay"),
                row ("fx.bg.22", "fx_bg_22.png", 22, "Rhythm Delay"),
                row ("fx.bg.27", "fx_bg_27.png", 27, "Stereo Phaser"),
                row ("fx.bg.28", "fx_bg_28.png", 28, "Rotary Speaker"),
                row ("fx.bg.29", "fx_bg_29.png", 29, "Wave Designer"),
                row ("fx.bg.30", "fx_bg_30.png", 30, "Precision Limiter"),
                row ("fx.bg.31", "fx_bg_31.png", 31, "Stereo Enhancer"),
                row ("fx.bg.32", "fx_bg_32.png", 32, "Dual Enhancer"),
                row ("fx.bg.32.b", "fx_bg_32_b.png", 32, "Dual Enhancer", 1),
                row ("fx.bg.33", "fx_bg_33.png", 33, "Stereo Exciter"),
                row ("fx.bg.34", "fx_bg_34.png", 34, "Dual Exciter"),
                row ("fx.bg.34.b", "fx_bg_34_b.png", 34, "Dual Exciter", 1),
                row ("fx.bg.35", "fx_bg_35.png", 35, "Stereo Guitar Amp"),
                row ("fx.bg.36", "fx_bg_36.png", 36, "Dual Guitar Amp"),
                row ("fx.bg.36.b", "fx_bg_36_b.png", 36, "Dual Guitar Amp", 1),
                row ("fx.bg.37", "fx_bg_37.png", 37, "Stereo Tube Stage"),
                row ("fx.bg.38", "fx_bg_38.png", 38, "Dual Tube Stage"),
                row ("fx.bg.38.b", "fx_bg_38_b.png", 38, "Dual Tube Stage", 1),
                row ("fx.bg.39", "fx_bg_39.png", 39, "Stereo Imager"),
                row ("fx.bg.40", "fx_bg_40.png", 40, "Tremolo / Panner"),
                row ("fx.bg.41", "fx_bg_41.png", 41, "Mood Filter"),
                row ("fx.bg.42", "fx_bg_42.png", 42, "DeEsser"),
                row ("fx.bg.43", "fx_bg_43.png", 43, "Dual DeEsser"),
                row ("fx.bg.44", "fx_bg_44.png", 44, "Xtec EQ1"),
                row ("fx.bg.45", "fx_bg_45.png", 45, "Xtec EQ1"),
                row ("fx.bg.45.b", "fx_bg_45_b.png", 45, "Xtec EQ1", 1),
                row ("fx.bg.46", "fx_bg_46.png", 46, "Xtec EQ5"),
                row ("fx.bg.47", "fx_bg_47.png", 47, "Xtec EQ5"),
                row ("fx.bg.47.b", "fx_bg_47_b.png", 47, "Xtec EQ5", 1),
                row ("fx.bg.48", "fx_bg_48.png", 48, "Fair Compressor"),
                row ("fx.bg.49", "fx_bg_49.png", 49, "Fair Compressor"),
                row ("fx.bg.49.b", "fx_bg_49_b.png", 49, "Fair Compressor", 1),
                row ("fx.bg.50", "fx_bg_50.png", 50, "Fair Compressor"),
                row ("fx.bg.50.b", "fx_bg_50_b.png", 50, "Fair Compressor", 1),
                row ("fx.bg.51", "fx_bg_51.png", 51, "Leisure Compressor"),
                row ("fx.bg.52", "fx_bg_52.png", 52, "Leisure Compressor"),
                row ("fx.bg.52.b", "fx_bg_52_b.png", 52, "Leisure Compressor", 1),
                row ("fx.bg.53", "fx_bg_53.png", 53, "Ultimo Compressor"),
                row ("fx.bg.54", "fx_bg_54.png", 54, "Ultimo Compressor"),
                row ("fx.bg.54.b", "fx_bg_54_b.png", 54, "Ultimo Compressor", 1),
                row ("fx.bg.55", "fx_bg_55.png", 55, "Sound Maxer"),
                row ("fx.bg.56", "fx_bg_56.png", 56, "Edison EX1"),
                row ("fx.bg.57", "fx_bg_57.png", 57, "Suboctaver"),
                row ("fx.bg.58", "fx_bg_58.png", 58, "Dimensional Chorus"),
                row ("fx.bg.59", "fx_bg_59.png", 59, "Combinator"),
                row ("fx.bg.60", "fx_bg_60.png", 60, "Combinator"),
                row ("fx.bg.60.b", "fx_bg_60_b.png", 60, "Combinator", 1),
            };
        }

        // Registered during static initialisation under table 6. The registry calls backgroundRows
        // to get the rows, so they are not built here.
        const ImageTableRegistration backgrounds (6, "Effect backgrounds", backgroundRows);
    }
}
