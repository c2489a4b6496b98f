#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <iterator>

class Cparam;

/** What the six routing pages show, by RoutingPageKind (0 "Input", 1 "USB Returns", 2 "USB
    Sends", 3 "Braidlink", 4 "Aux Out", 5 "Main Out") and by the mixer's model class: the grid
    sizes, the captions and the parameters behind each row. */
namespace routingTables
{
    constexpr int pageKindCount = 6;

    struct PageShape
    {
        int rows;
        int columns;
    };

    /** Rows and columns of a page's grid; {0, 0} for a kind outside 0-5. Model classes 0 and 1
        share their sizes. */
    PageShape shapeOf (int kind, int modelClass);

    /** One caption per column of that page's grid (at least shapeOf().columns texts, kept for the
        program's life); null for a kind outside 0-5. */
    const char* const* columnCaptionsOf (int kind, int modelClass);

    /** The caption beside a row: "Channel 3", "USB 18", "FX2 L/R", "Phones", ... Empty outside
        the page's rows. */
    juce::String rowCaption (int kind, int row);

    /** The four built-in preset buttons of kinds 1-3; null elsewhere. */
    const std::array<const char*, 4>* presetCaptionsOf (int kind);

    /** Kinds with the default-tap chooser and the legend: the pages of the outputs' own taps. */
    bool hasTapChooser (int kind);

    /** The parameter holding a row's source or its signal tap on the mixer and local trees in
        use; null for a row or kind outside the page tables or before the trees exist. */
    Cparam* routingRowSource (int kind, int row);
    Cparam* routingRowTap (int kind, int row);
}
