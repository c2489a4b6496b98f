#pragma once

#include "model/node/Node.h"

namespace juce
{
    class Component;
}

/** What every parameter-bound control shares: a plain, non-owning pointer to one Cparam and the
    steps of binding it. A control derives from its framework component and from this, and adds
    only its drawing and its gesture.

    The convention, the same for every control, view and editor:
    - Showing never writes. refresh() reads the parameter's index (or its value text) and shows it
      without any notification, so showing a value can never echo back into the parameter.
    - One user action is one parameter operation (setIndex, toggle or parse). That operation posts
      the change; the view hands the returning 'N' entry to the control's refresh(), which is
      when most controls show the new state.
    - setParam binds and makes the control listen to its own clicks. attachParam binds without
      listening: an owner that handles the click itself (usually by calling toggleParam) must bind
      this way, or one click would change the parameter twice.
    - Binding null stops the control changing anything and leaves what it showed.
    - The parameter outlives every control (nodes are never deleted); nothing here owns it.

    Message thread only.
*/
class BoundControl
{
public:
    virtual ~BoundControl() = default;

    /** The bound parameter, or null. */
    Cparam* getParam() const noexcept { return boundParam; }

    /** True when bound to this pointer: how a view matches a change entry's pointer. */
    bool isBoundTo (const void* pointer) const noexcept
    {
        return boundParam != nullptr && static_cast<const void*> (boundParam) == pointer;
    }

    /** Shows the bound parameter's current value again, without notification; unbound, nothing. */
    virtual void refresh() = 0;

protected:
    /** How a control takes a parameter, beside storing it. */
    enum BindSteps
    {
        storeOnly = 0,
        showValue = 1,      // refresh() at once
        listenToSelf = 2,   // listen to the control's own component (adding twice has no effect)
        makeVisible = 4,    // the framework component this control is

        // The binding convention of setParam; attachParam is usually this without listenToSelf.
        conventionSteps = showValue | listenToSelf | makeVisible
    };

    /** Stores p; for null returns false at once. Otherwise runs the asked steps in the order
        show, listen, make visible, and returns true so the caller adds its own steps. */
    bool bind (Cparam* p, int steps);

    /** Adds the control as a listener of its own framework component; controls that bind with
        listenToSelf override it. */
    virtual void startListeningToSelf();

    Cparam* boundParam = nullptr;
};
