/*
 * Sets child bounds from rows of pixel positions at base size, either kept in a PlacementTable for
 * repeated apply calls or passed once to applyPlacement; both go through place, in row order.
 */
#include "Placement.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    void place (const Placement& row)
    {
        if (row.component != nullptr)
            row.component->setBounds (row.x, row.y, row.width, row.height);
    }
}

PlacementTable::PlacementTable (std::initializer_list<Placement> initial)
    : rows (initial)
{
}

void PlacementTable::add (const Placement& row)
{
    rows.push_back (row);
}

void PlacementTable::add (juce::Component* component, int x, int y, int width, int height)
{
    rows.push_back ({ component, x, y, width, height });
}

void PlacementTable::apply() const
{
    for (const auto& row : rows)
        place (row);
}

void applyPlacement (std::initializer_list<Placement> rows)
{
    for (const auto& row : rows)
        place (row);
}
