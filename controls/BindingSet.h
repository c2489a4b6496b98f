#pragma once

#include "BoundControl.h"
#include "model/queue/ChangeEntry.h"

#include <initializer_list>
#include <vector>

/** The bound controls of one view, so that the view's handleMessage is one call: refresh the
    controls bound to the entry's parameter, then whatever group-level reaction the view has.

    The set does not own its controls; a view adds members it owns and keeps the set as long as
    them. Two controls may share a parameter (a fader and its value box): both are refreshed.
    Message thread only.
*/
class BindingSet
{
public:
    BindingSet() = default;
    BindingSet (std::initializer_list<BoundControl*> controls);

    /** Adds a control; a control already in the set is not added again. Null is ignored. */
    void add (BoundControl* control);
    void add (std::initializer_list<BoundControl*> controls);

    void remove (BoundControl* control);

    /** Refreshes every control bound to the pointer of a local change entry ('N', the form in
        which every parameter change reaches the GUI) and returns whether any matched. Entries of
        other kinds (meters, ticks) match nothing. */
    bool refreshFor (const ChangeEntry& entry) const;

    /** Refreshes every control of the set, e.g. after the view was bound to another channel. */
    void refreshAll() const;

    int size() const noexcept { return (int) controls.size(); }

private:
    std::vector<BoundControl*> controls;
};
