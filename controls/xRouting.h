#pragma once

#include "ControlClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class Cparam;

/** The patch matrix of a routing page: one row per destination, one square cell per source.
    Each row shows its source as a marker in the source's column, coloured and shaped by the
    row's signal tap. A click makes the column the row's source; Ctrl, the right button or a
    750 ms hold opens the tap chooser of a row whose tap has the eleven output taps.

    The grid knows nothing of the tree: its owner gives it the page kind (0 "Input", 1 "USB
    Returns", 2 "USB Sends", 3 monitor network, 4 "Aux Out", 5 "Main Out"), the size, the row
    height, the column captions and callbacks that return a row's source and tap parameters and
    open the tap chooser. It reads those parameters when it paints and writes them with setIndex;
    the owner repaints on the change entry that comes back. Message thread only. */
class xRouting : public juce::Component,
                 private juce::Timer
{
public:
    /** The parameter holding a row's source or tap on a page of the given kind, or null. */
    using RowParamFunction = std::function<Cparam* (int kind, int row)>;

    /** Opens the tap chooser for a row's tap parameter in a call-out pointing at screenArea. */
    using TapChooserFunction = std::function<void (Cparam& tap, juce::Rectangle<int> screenArea)>;

    /** Cells are square, one row height wide; the owner sizes the grid to
        (columns x rowHeight + 1) x ((header lines + rows) x rowHeight + 1). */
    xRouting (int kind, int rows, int columns, ControlClock& clock = ControlClock::framework());
    ~xRouting() override;

    void setRowHeight (int newRowHeight);

    /** One text per column, kept (not copied): the owner's tables live for the program. */
    void setColumnCaptions (const char* const* captions);

    void setRowSourceCallback (RowParamFunction callback);
    void setRowTapCallback (RowParamFunction callback);
    void setTapChooserCallback (TapChooserFunction callback);

    int getKind() const noexcept { return kind; }
    int getRows() const noexcept { return rows; }
    int getColumns() const noexcept { return columns; }
    int getRowHeight() const noexcept { return rowHeight; }

    /** The header above the first row: three lines of rotated captions on the "Main Out" page,
        else a line of group captions over a line of column captions. */
    int getHeaderHeight() const noexcept;

    /** The source value a click in a column stores, and the column whose marker shows a stored
        source (-1 for none): most pages store the column itself, but a model class 3 "Input"
        page skips the sources it lacks, and the five stereo returns take one source per pair. */
    static int sourceForColumn (int kind, int modelClass, int row, int column);
    static int columnForSource (int kind, int modelClass, int row, int source);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** How long a plain press is held before the tap chooser opens, and how far the mouse may
        wander meanwhile (6 pixels cancel). */
    static constexpr int longPressMs = 750;
    static constexpr int longPressSlop = 6;

private:
    struct Cell
    {
        int column = -1;
        int row = -1;
    };

    /** The cell under a point, or row -1 anywhere in the header: a header click patches nothing. */
    Cell cellAt (juce::Point<float> position) const;

    Cparam* rowSource (int row) const;
    Cparam* rowTap (int row) const;
    bool hasTapChooser (const Cparam* tap) const;
    void openTapChooser (int row, juce::Rectangle<int> screenArea);

    void paintHeader (juce::Graphics& g);
    void paintGrid (juce::Graphics& g);
    void paintMarkers (juce::Graphics& g);
    void paintRotatedCaptions (juce::Graphics& g);

    void timerCallback() override;

    const int kind;
    const int rows;
    const int columns;
    int pressedRow = -1;
    int rowHeight = 21;
    const char* const* columnCaptions = nullptr;
    int columnWidth = 1;
    int hoverColumn = -1;
    int hoverRow = -1;
    juce::Rectangle<int> pressArea;
    const juce::Colour gridColour { 0xff808080 };
    RowParamFunction rowSourceCallback;
    RowParamFunction rowTapCallback;
    TapChooserFunction tapChooserCallback;
    ControlClock& clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xRouting)
};
