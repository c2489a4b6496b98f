#pragma once

#include "controls/BoundControl.h"
#include "controls/sliders/xRotary.h"

#include <array>
#include <memory>

/** A four-digit seven-segment readout of the effect editors: digits, three decimal points, a
    sign and (in the value family) a unit picture. Three families share it and differ only in
    look and in the rule that turns a display value into digits, chosen by the family's mode:

    - green (48 x 18): the dual effects' readouts, modes 0-4;
    - modDelay (48 x 18): the modulation delay's readouts, modes 1-3;
    - value (120 x 22): the vintage room's value knobs, kinds 0-11 (the parameter it shows),
      with the unit picture and a transparent bound knob (xRotary) over the digits that drags
      the parameter's index, with the value bubble and wheel of every other knob.

    Bound to a parameter it shows the parameter's display value and unit at each refresh;
    showing never writes. Message thread only. */
class SevenSegment : public juce::Component,
                     public BoundControl
{
public:
    enum class Family { green, modDelay, value };

    /** How a display value becomes the shown value, point and sign. */
    enum class Rule
    {
        none,        // shows 0
        pattern,     // a delay pattern index: its fraction with two decimals, the "X" patterns signed
        kilo,        // thousandths, then as hundredths (and the unit becomes kHz)
        hundredths,  // two decimals below 100, else whole
        tenths,      // one decimal below 100, else whole
        rounded,     // whole, rounded
        magnitude,   // whole part of the magnitude
        level        // one decimal, rounded away from zero
    };

    SevenSegment (Family family, int mode);

    /** The rule a family uses for a mode (none for a mode it lacks). */
    static Rule ruleOf (Family family, int mode) noexcept;

    /** Binds p and shows its value; null unbinds and keeps what is shown. */
    void setParam (Cparam* p);

    void refresh() override;

    /** Shows a display value with a unit (a UnitSuffixes index). */
    void setValue (float displayValue, int unit = 0);

    /** What a digit (0-3) shows: 0-9, blank or minus, as the picture's frame index. */
    enum Glyph { blank = 10, minus = 11 };
    int glyphAt (int digit) const noexcept;

    /** The shown value without point and sign, the lit point (1-3 after that digit, 0 none),
        the sign and the unit shown. */
    int getShownValue() const noexcept { return shown; }
    int getPoint() const noexcept { return point; }
    bool isNegative() const noexcept { return negative; }
    int getUnit() const noexcept { return unit; }

    /** The value family's drag layer (null in the others). */
    xRotary* getMouseLayer() noexcept { return mouseLayer.get(); }

    void paint (juce::Graphics& g) override;

private:
    struct Look;
    const Look& look() const noexcept;

    Family family;
    Rule rule;
    int shown = 0;
    int point = 0;
    bool negative = false;
    int unit = 0;
    std::unique_ptr<xRotary> mouseLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SevenSegment)
};
