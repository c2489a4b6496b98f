#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An LED lamp of the effect editors' meters. The type picks the look: 0-4 a plain red
    rectangle, 5-9 a 13 x 5 bar from a pair of pictures (one per state), 10-23 an 8 x 8 amber
    lamp and 24 an 11 x 6 yellow lamp from the halves of one picture (upper half off, lower half
    on); other types draw nothing. The owner switches it; it repaints only when the state
    changes, and only while on screen. */
class gui_meter_led : public juce::Component
{
public:
    /** tag is the owner's number for the lamp (its row, its place in an arc); the lamp keeps it. */
    gui_meter_led (int type, int tag);

    void setOn (bool on);

    bool isLit() const noexcept { return isOn; }
    int getLedType() const noexcept { return ledType; }
    int getTag() const noexcept { return tag; }

    void paint (juce::Graphics& g) override;

private:
    int ledType;
    bool isOn = false;
    int tag;

    // The picture role(s) of the type, looked up at each paint in the table of pictures, which
    // hands out the one picture of a role.
    juce::String onRole, offRole;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (gui_meter_led)
};
