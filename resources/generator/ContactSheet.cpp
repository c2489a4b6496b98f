#include "resources/generator/ContactSheet.h"

#include "resources/generator/Painters.h"
#include "resources/generator/Render.h"

namespace imagegen
{
    namespace
    {
        constexpr int sheetWidth = 1500;
        constexpr int margin = 16;
        constexpr int gap = 10;
        constexpr int labelHeight = 30;
        constexpr int headingHeight = 34;

        struct Cell
        {
            const ImageRow* row;
            juce::Image image;
            int width;
            int height;
        };

        juce::String describe (const ImageRow& row)
        {
            auto text = juce::String (row.width) + " x " + juce::String (row.height);

            if (row.frames > 1)
                text << ", " << row.frames << (row.layout == FrameLayout::horizontal ? " frames across" : " frames down");

            return text;
        }

        Cell makeCell (const ImageRow& row)
        {
            Cell cell { &row, render (row), 0, 0 };
            const auto label = juce::jmax (captionFont (11.0f, true).getStringWidth (row.role),
                                           captionFont (11.0f, false).getStringWidth (describe (row))) + 8;
            cell.width = juce::jmax (label, (row.width + 1) / 2 + row.width + row.width * 2 + 4 * gap);
            cell.height = row.height * 2 + labelHeight + 2 * gap;
            return cell;
        }

        /** Places the cells in rows across the sheet; returns the height used from top. */
        int layOut (std::vector<Cell>& cells, std::vector<juce::Point<int>>& positions, int top)
        {
            int x = margin, y = top, rowHeight = 0;

            for (const auto& cell : cells)
            {
                if (x > margin && x + cell.width > sheetWidth - margin)
                {
                    x = margin;
                    y += rowHeight + gap;
                    rowHeight = 0;
                }

                positions.push_back ({ x, y });
                x += cell.width + gap;
                rowHeight = juce::jmax (rowHeight, cell.height);
            }

            return y + rowHeight + gap;
        }

        void drawCell (juce::Graphics& g, const Cell& cell, juce::Point<int> at)
        {
            const auto& row = *cell.row;
            const juce::Rectangle<int> box (at.x, at.y, cell.width, cell.height);

            g.setColour (palette::panelGround);
            g.fillRect (box);

            // Each picture at half size (as the 72-pixel icons are shown) and at its own size on
            // the tab colour, and at twice its size (as at GUI scale 2) on the deepest ground.
            const juce::Rectangle<int> half (at.x + gap, at.y + gap, (row.width + 1) / 2, (row.height + 1) / 2);
            const juce::Rectangle<int> single (half.getRight() + gap, at.y + gap, row.width, row.height);
            const juce::Rectangle<int> twice (single.getRight() + gap, at.y + gap, row.width * 2, row.height * 2);
            g.setColour (palette::tabGround);
            g.fillRect (half.expanded (2));
            g.fillRect (single.expanded (2));
            g.setColour (palette::deepGround);
            g.fillRect (twice.expanded (2));

            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImage (cell.image, half.toFloat().withSize (row.width * 0.5f, row.height * 0.5f));
            g.drawImageAt (cell.image, single.getX(), single.getY());
            g.drawImage (cell.image, twice.toFloat());

            const auto labelTop = at.y + gap + row.height * 2 + gap;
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
        int height = margin;

        for (const auto& table : tables)
        {
            Section section { &table, {}, {}, height };

            for (const auto& row : table.rows)
                section.cells.push_back (makeCell (row));

            height = layOut (section.cells, section.positions, height + headingHeight) + margin;
            sections.push_back (std::move (section));
        }

        juce::Image sheet (juce::Image::RGB, sheetWidth, height, true, juce::SoftwareImageType());
        juce::Graphics g (sheet);
        g.fillAll (palette::black);

        for (const auto& section : sections)
        {
            g.setFont (captionFont (18.0f, true));
            g.setColour (palette::accent);
            g.drawText ("Subsystem " + juce::String (section.table->subsystem) + ": " + section.table->name
                            + " (" + juce::String ((int) section.table->rows.size()) + " images)",
                        margin, section.top, sheetWidth - 2 * margin, headingHeight - 8, juce::Justification::bottomLeft, true);

            for (size_t i = 0; i < section.cells.size(); ++i)
                drawCell (g, section.cells[i], section.positions[i]);
        }

        return sheet;
    }
}
