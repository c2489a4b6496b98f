#pragma once

#include "BoundSlider.h"

/** A bound knob: a rotary slider dragged horizontally or vertically, the invisible mouse layer
    of the film-strip knob once bound (binding makes its thumb transparent). Unlike the fader it
    opens no framework popup; until bound it keeps the framework's default range. */
class xRotary : public BoundSlider
{
public:
    xRotary();

    /** Binds: range 0 to step count - 1, no text box, transparent thumb, the index as value (no
        notification). Null only unbinds. */
    void setParam (Cparam* p);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xRotary)
};
