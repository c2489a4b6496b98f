#pragma once

#include <initializer_list>
#include <vector>

namespace juce
{
    class Component;
}

/** One row of a panel's layout: where a child sits, in pixels at the base window size. */
struct Placement
{
    juce::Component* component;
    int x, y, width, height;
};

/** A panel's layout as data: its rows, applied by one call in resized().

    Positions are those of the base window size; the GUI scale is one transform of the whole
    window, so no row is ever scaled here. A row whose component is null (a control that a model
    class lacks) is skipped.
*/
class PlacementTable
{
public:
    PlacementTable() = default;
    PlacementTable (std::initializer_list<Placement> rows);

    void add (const Placement& row);
    void add (juce::Component* component, int x, int y, int width, int height);

    /** Sets every row's component to its bounds. */
    void apply() const;

    int size() const noexcept { return (int) rows.size(); }
    const Placement& operator[] (int i) const { return rows[(size_t) i]; }

private:
    std::vector<Placement> rows;
};

/** Sets each row's component to its bounds; rows with a null component are skipped. */
void applyPlacement (std::initializer_list<Placement> rows);
