/*
 * Draws and drives the routing patch matrix. paint fills the grid, then draws the header captions
 * from headerGroupsOf, the grid lines with the hover highlight, and one marker per row from the
 * parameters the owner's callbacks return. A press is mapped to a cell by cellAt, turned into a
 * source value by sourceForColumn and written with setIndex; columnForSource is the inverse used
 * when painting. A press on a row whose tap has a chooser also starts a one-shot timer on the
 * ControlClock, which drags, releases and destruction stop.
 */
#include "xRouting.h"

#include "SignalTapMarker.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

#include <vector>

namespace
{
    const juce::Colour captionColour (0xffaaaaaa);

    // The output pages (kinds 2-4) group their sources the same way; the monitor-network and
    // aux pages add the USB returns after the main pair.
    struct ColumnGroup
    {
        const char* caption;
        int firstColumn;
        int columnCount;
    };

    // These groups cover columns 0-53 of an output page in order; kind 2 uses the first six
    // (columns 0-37), kinds 3 and 4 use all seven.
    const ColumnGroup outputSourceGroups[] =
    {
        { "Channel", 0, 16 }, { "Aux In", 16, 2 }, { "FX", 18, 8 }, { "Bus", 26, 6 },
        { "Effect", 32, 4 }, { "Main", 36, 2 }, { "USB", 38, 16 }
    };

    /** The first header line of a page: captions over column groups and the separators between them. */
    struct HeaderGroups
    {
        std::vector<ColumnGroup> groups;
        std::vector<int> separators;
    };

    HeaderGroups headerGroupsOf (int kind, int modelClass, int columns)
    {
        HeaderGroups header;

        if (kind == 0)
        {
            // Analog inputs, then a stereo pair ("USB" where the mixer has a USB interface),
            // then "Off", which has no caption of its own.
            const int pair = modelClass == 3 ? 12 : 16;
            // Model class 3 puts the pair at column 12, others at 16; with 15 columns on model
            // class 3, the analog caption spans 12 columns, up to the pair.
            header.groups.push_back ({ "Analog Input", 0, columns - 3 });
            header.groups.push_back ({ modelClass > 1 ? "USB" : "Line", pair, 2 });
            // Lines at the pair's first column and just after it, e.g. 12 and 14, fence the pair
            // off from the analog inputs and from "Off".
            header.separators = { pair, pair + 2 };
        }
        else if (kind == 1)
        {
            header.groups.push_back ({ "USB Input", 0, columns });
        }
        else if (kind >= 2 && kind <= 4)
        {
            const int groupCount = kind == 2 ? 6 : 7;

            for (int i = 0; i < groupCount; ++i)
            {
                header.groups.push_back (outputSourceGroups[i]);

                // A separator starts every group but the first, giving 16, 18, 26, 32, 36 and,
                // where USB is shown, 38.
                if (i > 0)
                    header.separators.push_back (outputSourceGroups[i].firstColumn);
            }
        }

        return header;
    }

    juce::Font arialBold (int height, bool italic = false)
    {
        return juce::Font ("Arial", (float) height, juce::Font::bold | (italic ? juce::Font::italic : 0));
    }
}

//==============================================================================
xRouting::xRouting (int pageKind, int rowCount, int columnCount, ControlClock& clockToUse)
    : kind (pageKind), rows (rowCount), columns (columnCount), clock (clockToUse)
{
}

xRouting::~xRouting()
{
    // A long press may still be pending when the grid goes away, so its timer is stopped first.
    clock.stopTimer (*this);
}

void xRouting::setRowHeight (int newRowHeight)             { rowHeight = newRowHeight; }
void xRouting::setColumnCaptions (const char* const* captions) { columnCaptions = captions; }
void xRouting::setRowSourceCallback (RowParamFunction callback) { rowSourceCallback = std::move (callback); }
void xRouting::setRowTapCallback (RowParamFunction callback)    { rowTapCallback = std::move (callback); }
void xRouting::setTapChooserCallback (TapChooserFunction callback) { tapChooserCallback = std::move (callback); }

int xRouting::getHeaderHeight() const noexcept
{
    // With the default row height of 21, this is 63 pixels on the "Main Out" page and 42
    // elsewhere.
    return rowHeight * (kind == 5 ? 3 : 2);
}

//==============================================================================
int xRouting::sourceForColumn (int pageKind, int modelClass, int row, int column)
{
    // "01".."12", "L", "R", "Off" stand for the sources 0-11, 16, 17 and 18.
    if (modelClass == 3 && pageKind == 0 && column >= 12)
        return column + 4;

    // The five stereo returns take one source per column pair.
    if (pageKind == 1 && row >= 16)
        return column / 2;

    // Every other case stores the column unchanged, e.g. column 11 on model class 3 stores source
    // 11.
    return column;
}

int xRouting::columnForSource (int pageKind, int modelClass, int row, int source)
{
    if (modelClass == 3 && pageKind == 0)
    {
        if (source >= 12 && source <= 15)
            return 14;    // sources this model lacks show as "Off"

        // This undoes sourceForColumn's shift: source 16 ("L") maps to column 12, and 18 ("Off")
        // maps to 14.
        if (source >= 16)
            return source - 4;
    }

    // A stereo return's source s marks the left column of its pair, so source 2 lands on column 4,
    // and a click on column 4 or 5 stores 2 again.
    if (pageKind == 1 && row >= 16)
        return 2 * source;

    return source;
}

//==============================================================================
xRouting::Cell xRouting::cellAt (juce::Point<float> position) const
{
    const float width = (float) getWidth();
    const float height = (float) getHeight();
    const float header = (float) getHeaderHeight();
    Cell cell;

    // A grid with no width, or with no room below the header, has no cells.
    if (width <= 0.0f || height <= header)
        return cell;

    // The mapping scales by the component's size, not by columnWidth; e.g. x 45 in a 210-wide grid
    // of 10 columns gives column 2.
    cell.column = (int) (position.x / width * (float) columns);

    // Truncating toward zero would fold the header line just above the first row into row 0.
    if (position.y >= header)
        cell.row = (int) ((position.y - header) / (height - header) * (float) rows);

    if (cell.column < 0 || cell.column >= columns)
        cell.column = -1;

    // A point on the bottom edge itself would compute row equal to rows, which is out of range.
    if (cell.row >= rows)
        cell.row = -1;

    return cell;
}

Cparam* xRouting::rowSource (int row) const
{
    return rowSourceCallback != nullptr ? rowSourceCallback (kind, row) : nullptr;
}

Cparam* xRouting::rowTap (int row) const
{
    return rowTapCallback != nullptr ? rowTapCallback (kind, row) : nullptr;
}

bool xRouting::hasTapChooser (const Cparam* tap) const
{
    // Only the outputs' own tap parameters offer the eleven taps; the editor-side taps of the
    // input, return and main pages have sixteen fixed values and no chooser.
    return tap != nullptr && tap->getStepCount() == 11;
}

void xRouting::openTapChooser (int row, juce::Rectangle<int> screenArea)
{
    auto* tap = rowTap (row);

    if (tap != nullptr && tapChooserCallback != nullptr)
        tapChooserCallback (*tap, screenArea);
}

//==============================================================================
void xRouting::mouseMove (const juce::MouseEvent& e)
{
    const auto cell = cellAt (e.position);
    // The row is dropped when the column is out of range, so a point outside the columns
    // highlights neither line.
    const int row = cell.column < 0 ? -1 : cell.row;

    // A move within the cell changes nothing; the whole grid repaints only when the cell does.
    if (cell.column != hoverColumn || row != hoverRow)
    {
        hoverColumn = cell.column;
        hoverRow = row;
        repaint();
    }
}

void xRouting::mouseExit (const juce::MouseEvent&)
{
    hoverColumn = -1;
    hoverRow = -1;
    repaint();
}

void xRouting::mouseDown (const juce::MouseEvent& e)
{
    const auto cell = cellAt (e.position);
    // pressedRow is stored before any check, so a header press leaves -1 and the timer cannot open
    // the chooser for a row pressed earlier.
    pressedRow = cell.row;

    if (cell.row < 0 || cell.column < 0)
        return;

    auto* tap = rowTap (cell.row);
    const bool tapChooser = hasTapChooser (tap);
    const auto screenPoint = e.getScreenPosition();

    // Ctrl or the right button opens the chooser at once and patches nothing.
    if (tapChooser && (e.mods.isCtrlDown() || e.mods.isRightButtonDown()))
    {
        openTapChooser (cell.row, { screenPoint.x, screenPoint.y, 0, 0 });
        return;
    }

    // A plain press patches the clicked column, using the model class current at that moment.
    if (auto* source = rowSource (cell.row))
        source->setIndex (sourceForColumn (kind, currentModelClass.load(), cell.row, cell.column));

    // "routtapsel" 0 keeps the row's tap; 1-11 patch with that tap.
    if (tapChooser && localTree != nullptr)
    {
        // For example, a "routtapsel" index of 3 stores tap index 2; this happens only on rows
        // that have a chooser.
        const int defaultTap = localTree->routing->routtapsel->getIndex();

        if (defaultTap > 0)
            tap->setIndex (defaultTap - 1);
    }

    // Shows the press at once instead of waiting for the owner's repaint on the change.
    repaint();

    if (tapChooser)
    {
        // When the hold completes, the chooser points at the press point, given as a zero-size
        // area.
        pressArea = { screenPoint.x, screenPoint.y, 0, 0 };
        clock.startTimer (*this, longPressMs);
    }
}

void xRouting::mouseDrag (const juce::MouseEvent& e)
{
    // Moving 6 pixels or more from the press cancels the hold, so a drag never opens the chooser;
    // a smaller wobble keeps it.
    if (e.getDistanceFromDragStart() >= longPressSlop)
        clock.stopTimer (*this);
}

void xRouting::mouseUp (const juce::MouseEvent&)
{
    // Releasing before 750 ms leaves only the patch made on the press.
    clock.stopTimer (*this);
}

void xRouting::timerCallback()
{
    // The timer is stopped first so that the hold fires once.
    clock.stopTimer (*this);

    if (pressedRow >= 0)
        openTapChooser (pressedRow, pressArea);
}

// Nothing to place here: cellAt and paint read the current size each time.
void xRouting::resized()
{
}

//==============================================================================
void xRouting::paint (juce::Graphics& g)
{
    // Cells are square, so the column width follows the row height on every paint; the paint
    // helpers below read columnWidth and must run after this.
    columnWidth = rowHeight;
    const int h = rowHeight;
    const int width = getWidth();
    const int height = getHeight();
    const int header = getHeaderHeight();

    g.setColour (juce::Colours::black);
    // With the owner's size of (header lines + rows) x rowHeight + 1, this fills exactly rows x
    // rowHeight pixels below the header.
    g.fillRect (0, header, width, height - header - 1);

    g.setColour (gridColour);

    // This line separates the group captions from the column captions; the "Main Out" page has
    // only rotated captions and no such line.
    if (kind <= 4)
        g.drawHorizontalLine (h, 0.0f, (float) width);

    g.drawVerticalLine (0, 0.0f, (float) (2 * h));
    g.drawVerticalLine (width - 1, 0.0f, (float) header);

    // Markers come after the grid, so its lines and hover highlight lie beneath them.
    paintHeader (g);
    paintGrid (g);
    paintMarkers (g);

    if (kind == 5)
        paintRotatedCaptions (g);
}

void xRouting::paintHeader (juce::Graphics& g)
{
    const int h = rowHeight;
    const int c = columnWidth;
    // The model class is read on each paint, so a change of model class shows on the next repaint.
    const auto header = headerGroupsOf (kind, currentModelClass.load(), columns);

    // Group captions use a font 7 pixels shorter than the line, e.g. 14 for the default 21.
    g.setFont (arialBold (h - 7));

    for (const auto& group : header.groups)
    {
        g.setColour (captionColour);
        // Each caption is centred over its columns; e.g. the "FX" group at column 18, 8 columns
        // wide, spans x 378 to 546 with 21-pixel cells.
        g.drawText (group.caption, group.firstColumn * c, 0, group.columnCount * c, h, juce::Justification::centred, true);
    }

    g.setColour (gridColour);

    for (int column : header.separators)
        g.drawVerticalLine (column * c, 0.0f, (float) h);

    g.setFont (arialBold (c - 8));

    for (int column = 0; column < columns; ++column)
    {
        g.setColour (gridColour);

        // The "Main Out" page draws full-height column lines through its three header lines; its
        // captions are drawn later, rotated.
        if (kind == 5)
        {
            g.drawVerticalLine (column * c, 0.0f, (float) (3 * h));
            continue;
        }

        g.drawVerticalLine (column * c, (float) h, (float) (2 * h));

        if (columnCaptions != nullptr)
        {
            g.setColour (captionColour);
            g.drawText (columnCaptions[column], column * c, h, c, h, juce::Justification::centred, true);
        }
    }
}

void xRouting::paintGrid (juce::Graphics& g)
{
    const int c = columnWidth;
    const int width = getWidth();
    const int height = getHeight();
    const int header = getHeaderHeight();
    // The hover highlight is the grid colour at alpha 76 of 255.
    const auto highlight = gridColour.withAlpha ((juce::uint8) 76);

    g.setColour (gridColour);
    g.drawVerticalLine (0, (float) header, (float) height);

    for (int column = 0; column < columns; ++column)
        g.drawVerticalLine (column * c, (float) header, (float) height);

    // The column highlight covers only the cell area, never the header.
    if (hoverColumn >= 0)
    {
        g.setColour (highlight);
        g.fillRect (hoverColumn * c, header, c, height - header);
    }

    g.setColour (gridColour);
    g.drawVerticalLine (width - 1, (float) header, (float) height);

    for (int row = 0; row < rows; ++row)
        g.drawHorizontalLine (header + row * c, 0.0f, (float) width);

    if (hoverRow >= 0)
    {
        g.setColour (highlight);
        g.fillRect (0, header + hoverRow * c, width, c);
    }
}

void xRouting::paintMarkers (juce::Graphics& g)
{
    const int c = columnWidth;
    const int header = getHeaderHeight();
    // Markers are inset 4 pixels and drawn 7 pixels smaller than the cell, e.g. 14 for 21-pixel
    // cells.
    const float size = (float) (c - 7);
    const int modelClass = currentModelClass.load();

    for (int row = 0; row < rows; ++row)
    {
        const auto* source = rowSource (row);
        const auto* tap = rowTap (row);

        // Rows for which the owner returns no source or no tap get no marker.
        if (source == nullptr || tap == nullptr)
            continue;

        const int column = columnForSource (kind, modelClass, row, source->getIndex());

        if (column < 0)
            continue;

        const int t = tap->getIndex();
        const float y = (float) (header + 4 + row * c);
        drawSignalTapMarker (g, (float) (column * c + 4), y, size, t);

        // A stereo return marks both columns of its pair.
        if (kind == 1 && row >= 16)
            drawSignalTapRing (g, (float) ((column + 1) * c + 4), y, size, t);
    }
}

void xRouting::paintRotatedCaptions (juce::Graphics& g)
{
    if (columnCaptions == nullptr)
        return;

    const int h = rowHeight;
    const int c = columnWidth;
    // Restores the transform when the function returns, so later painting is not rotated.
    juce::Graphics::ScopedSaveState state (g);

    g.setFont (arialBold (c - 8, true));
    g.setColour (captionColour);
    // Rotating by minus a quarter turn maps (x, y) to (y, -x); the translation then moves
    // everything 4 pixels right and the origin 4 pixels below the header's bottom.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                        .translated (4.0f, (float) (getHeaderHeight() + 4)));

    for (int column = 0; column < columns; ++column)
        g.drawFittedText (columnCaptions[column], 6, column * c - 4, 3 * h, h,
                          juce::Justification::centredLeft, 1, 1.0f);
}
