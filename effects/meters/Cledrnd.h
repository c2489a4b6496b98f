#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A column of small round lamps of which at most one is lit: a value shown as a position on a
    fixed scale, lamp 0 at the top for the largest values. Styles 0 and 1 set the lamps 11.7
    pixels apart, styles 2 and 3 29 pixels; even styles use the amber lamp pictures, odd styles
    the green ones. */
class Cledrnd : public juce::Component
{
public:
    Cledrnd (int style, int lampCount);

    /** Lights lamp position (none for a position outside the column, -1 included). */
    void setState (int position);

    int getState() const noexcept { return lit; }
    int getLampCount() const noexcept { return count; }

    /** The top edge of lamp i. */
    int lampY (int i) const noexcept;

    void paint (juce::Graphics& g) override;

private:
    int style;
    int count;
    int lit = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cledrnd)
};
