/*
 * Maps a parameter's step count onto the slider's range, value and enabled state.
 */
#include "StepRange.h"

void showStepRange (juce::Slider& slider, const Cparam& p)
{
    // A step count of 0 gives last = -1, which is also treated as no choice.
    const auto last = p.getStepCount() - 1;
    const bool hasChoice = last >= 1;

    slider.setRange (0.0, hasChoice ? (double) last : 1.0, 1.0);
    slider.setValue (hasChoice ? (double) p.getIndex() : 0.0, juce::dontSendNotification);
    slider.setEnabled (hasChoice);
}
