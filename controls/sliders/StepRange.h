#pragma once

#include "model/node/Node.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Gives a slider the step indexes of p: range 0 to step count - 1 with interval 1, and the
    parameter's index as value, without notification.

    A parameter of a single step has nothing to choose. A range of 0..0 would make every
    proportion of the slider 0/0, so such a slider keeps the range 0..1, shows 0 and is disabled;
    binding a parameter with a choice enables it again. */
void showStepRange (juce::Slider& slider, const Cparam& p);
