/*
 * Renders every table's pictures onto one sheet 1500 pixels wide, so they can be checked by eye.
 * makeContactSheet first measures everything. For each row it renders the picture, wraps long film
 * strips into grids, chooses which of the half, own and double sizes fit across, and sizes a cell.
 * layOut then places each table's cells in lines below that table's heading, which yields the
 * sheet's total height. Only after all positions are known is the sheet made and each heading and
 * cell drawn at its stored place, so makeCell and drawCell must agree on the cell's dimensions.
 */
#include "resources/generator/ContactSheet.h"

#include "resources/generator/Painters.h"
#include "resources/generator/Render.h"

namespace imagegen
{
    namespace
    {
        // Sheet geometry in pixels; the scales are tried in this order, and the first one is
        // always kept.
        constexpr int sheetWidth = 1500;
        constexpr int margin = 16;
        constexpr int gap = 10;
        constexpr int labelHeight = 30;
        constexpr int headingHeight = 34;
        constexpr int longestStrip = 560;
        constexpr float scales[] = { 0.5f, 1.0f, 2.0f };

        /** One picture's place on the sheet: the picture as shown (long strips wrapped) and the
            sizes it is shown at, half (as the 72-pixel icons appear), own and double (as at GUI
            scale 2), leaving out the larger ones that would not fit across the sheet. */
        struct Cell
        {
            const ImageRow* row;
            juce::Image shown;
            std::vector<float> sizes;
            int width;
            int height;
        };

        // E.g. a 40 x 80 picture of two frames stacked reads "40 x 80, 2 frames down"; a one-frame
        // picture shows only its size.
        juce::String describe (const ImageRow& row)
        {
            auto text = juce::String (row.width) + " x " + juce::String (row.height);

            if (row.frames > 1)
                text << ", " << row.frames << (row.layout == FrameLayout::horizontal ? " frames across" : " frames down");

            return text;
        }

        /** A film strip longer than the sheet can show is laid out as a grid of its frames,
            in reading order. */
        juce::Image wrapLongStrip (const ImageRow& row, const juce::Image& image)
        {
            const auto across = row.layout == FrameLayout::horizontal;

            // Single frames, and strips no longer than longestStrip along their layout, are
            // returned as rendered.
            if (row.frames < 2 || (across ? row.width : row.height) <= longestStrip)
                return image;

            const auto frame = getFrameBounds (row.width, row.height, row.frames, row.layout, 0);
            // Frames per line is the number of whole frames that fit in longestStrip, at least
            // one. E.g. 61 horizontal frames 30 pixels wide give 18 per line and 4 lines, and the
            // last line holds 7.
            const auto perLine = juce::jmax (1, longestStrip / (across ? frame.getWidth() : frame.getHeight()));
            const auto lines = (row.frames + perLine - 1) / perLine;
            // A horizontal strip wraps into lines across; a vertical strip wraps into columns of
            // perLine frames each.
            const auto columns = across ? perLine : lines;
            const auto rows = across ? lines : perLine;

            // Cleared ARGB, so the unused end of the last line stays transparent.
            juce::Image grid (juce::Image::ARGB, columns * frame.getWidth(), rows * frame.getHeight(), true,
                              juce::SoftwareImageType());
            juce::Graphics g (grid);

            for (int i = 0; i < row.frames; ++i)
            {
                const auto source = getFrameBounds (row.width, row.height, row.frames, row.layout, i);
                const auto column = across ? i % perLine : i / perLine;
                const auto line = across ? i / perLine : i % perLine;
                // Each frame is cut from its place in the strip and drawn into its grid slot,
                // column by column for a vertical strip.
                g.drawImageAt (image.getClippedImage (source), column * frame.getWidth(), line * frame.getHeight());
            }

            return grid;
        }

        Cell makeCell (const ImageRow& row)
        {
            // The row is rendered once; the wrapped image is what every size on the sheet shows.
            Cell cell { &row, wrapLongStrip (row, render (row)), {}, 0, 0 };
            auto used = gap;

            for (const auto scale : scales)
            {
                // Widths round up, e.g. a 45-pixel picture at half scale takes 23.
                const auto width = juce::roundToInt (std::ceil ((float) cell.shown.getWidth() * scale));

                // The first scale is kept even when too wide. A later scale is dropped, together
                // with all after it, once it would pass the inner width of 1468.
                if (! cell.sizes.empty() && used + width + gap > sheetWidth - 2 * margin)
                    break;

                cell.sizes.push_back (scale);
                used += width + gap;
            }

            // The cell is also at least as wide as its two label lines, measured in the fonts
            // drawCell uses, plus 4 pixels on either side.
            const auto label = juce::jmax (captionFont (11.0f, true).getStringWidth (row.role),
                                           captionFont (11.0f, false).getStringWidth (describe (row))) + 8;
            cell.width = juce::jmax (label, used);
            // The height comes from the largest size kept, which is the last in the list, plus a
            // gap above and below the pictures and the label band.
            cell.height = juce::roundToInt ((float) cell.shown.getHeight() * cell.sizes.back()) + labelHeight + 2 * gap;
            return cell;
        }

        /** Places the cells in rows across the sheet; returns the height used from top. */
        int layOut (const std::vector<Cell>& cells, std::vector<juce::Point<int>>& positions, int top)
        {
            // Positions are appended in cell order, so positions[i] belongs to cells[i].
            int x = margin, y = top, rowHeight = 0;

            for (const auto& cell : cells)
            {
                // Starts a new line when the cell would pass the right margin, but never before a
                // line's first cell, so a cell wider than the sheet still gets a line of its own.
                if (x > margin && x + cell.width > sheetWidth - margin)
                {
                    x = margin;
                    y += rowHeight + gap;
                    rowHeight = 0;
                }

                positions.push_back ({ x, y });
                x += cell.width + gap;
                // Each line is as tall as its tallest cell.
                rowHeight = juce::jmax (rowHeight, cell.height);
            }

            // Returns the y below the last line plus a gap; with no cells that is top + gap.
            return y + rowHeight + gap;
        }

        void drawCell (juce::Graphics& g, const Cell& cell, juce::Point<int> at)
        {
            const auto& row = *cell.row;
            const juce::Rectangle<int> box (at.x, at.y, cell.width, cell.height);

            g.setColour (palette::panelGround);
            g.fillRect (box);
            // High-quality resampling, for the half and double sizes.
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

            // Up to its own size on the tab colour, larger on the deepest ground.
            auto x = (float) (at.x + gap);
            auto bottom = at.y + gap;

            for (const auto scale : cell.sizes)
            {
                const juce::Rectangle<float> area (x, (float) (at.y + gap), (float) cell.shown.getWidth() * scale,
                                                   (float) cell.shown.getHeight() * scale);
                // Each picture sits on a backing 2 pixels larger all round: deepGround for sizes
                // above 1, tabGround otherwise.
                g.setColour (scale > 1.0f ? palette::deepGround : palette::tabGround);
                g.fillRect (area.expanded (2.0f).getSmallestIntegerContainer());
                g.drawImage (cell.shown, area);
                // The next size starts a gap to the right, rounded up to whole pixels like the
                // widths makeCell measured.
                x = std::ceil (area.getRight()) + (float) gap;
                bottom = juce::jmax (bottom, (int) std::ceil (area.getBottom()));
            }

            // The two 14-pixel label lines sit a gap below the tallest picture; a text too long
            // for the cell ends in an ellipsis (true).
            const auto labelTop = bottom + gap;
            g.setFont (captionFont (11.0f, true));
            g.setColour (palette::lightText);
            g.drawText (row.role, box.getX() + 4, labelTop, box.getWidth() - 8, 14, juce::Justification::centredLeft, true);
            g.setFont (captionFont (11.0f, false));
            g.setColour (palette::text);
            g.drawText (describe (row), box.getX() + 4, labelTop + 14, box.getWidth() - 8, 14,
                        juce::Justification::centredLeft, true);
        }
    }

    juce::Image makeContactSheet (const std::vector<ImageTable>& tables)
    {
        struct Section
        {
            const ImageTable* table;
            std::vector<Cell> cells;
            std::vector<juce::Point<int>> positions;
            int top;
        };

        std::vector<Section> sections;
        // height runs down the sheet: a section starts at the current height, its cells start
        // below its heading, and a margin follows it.
        int height = margin;

        for (const auto& table : tables)
        {
            Section section { &table, {}, {}, height };

            for (const auto& row : table.rows)
                section.cells.push_back (makeCell (row));

            height = layOut (section.cells, section.positions, height + headingHeight) + margin;
            sections.push_back (std::move (section));
        }

        // The sheet can be made only now, when every section has been measured and the height is
        // known.
        juce::Image sheet (juce::Image::RGB, sheetWidth, height, true, juce::SoftwareImageType());
        juce::Graphics g (sheet);
        g.fillAll (palette::black);

        for (const auto& section : sections)
        {
            g.setFont (captionFont (18.0f, true));
            g.setColour (palette::accent);
            // The heading is drawn at the bottom of a 26-pixel band, leaving 8 pixels above the
            // section's first line of cells.
            g.drawText ("Subsystem " + juce::String (section.table->subsystem) + ": " + section.table->name
                            + " (" + juce::String ((int) section.table->rows.size()) + " images)",
                        margin, section.top, sheetWidth - 2 * margin, headingHeight - 8, juce::Justification::bottomLeft, true);

            // positions was filled in the same order as cells, so one index pairs them.
            for (size_t i = 0; i < section.cells.size(); ++i)
                drawCell (g, section.cells[i], section.positions[i]);
        }

        return sheet;
    }
}
