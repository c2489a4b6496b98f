/*
 * Holds non-owning control pointers with no nulls or duplicates, and passes a change entry on to
 * the controls bound to its data pointer.
 */
#include "BindingSet.h"

#include <algorithm>

BindingSet::BindingSet (std::initializer_list<BoundControl*> initial)
{
    add (initial);
}

void BindingSet::add (BoundControl* control)
{
    if (control != nullptr && std::find (controls.begin(), controls.end(), control) == controls.end())
        controls.push_back (control);
}

void BindingSet::add (std::initializer_list<BoundControl*> more)
{
    for (auto* control : more)
        add (control);
}

void BindingSet::remove (BoundControl* control)
{
    // Erase-remove drops the pointer wherever it occurs; a pointer not in the set leaves it
    // unchanged.
    controls.erase (std::remove (controls.begin(), controls.end(), control), controls.end());
}

bool BindingSet::refreshFor (const ChangeEntry& entry) const
{
    // Only local entries carry a parameter pointer to compare, and a null pointer could match no
    // bound control.
    if (entry.kind != changeLocal || entry.data == nullptr)
        return false;

    bool matched = false;

    for (auto* control : controls)
    {
        if (control->isBoundTo (entry.data))
        {
            control->refresh();
            matched = true;
        }
    }

    return matched;
}

void BindingSet::refreshAll() const
{
    for (auto* control : controls)
        control->refresh();
}
