#include "SevenSegment.h"

#include "resources/Images.h"

#include <cmath>

/** What a family looks like: its pictures, where digits, points and unit stand. */
struct SevenSegment::Look
{
    const char* digits;   // twelve frames: 0-9, blank, minus
    const char* points;   // two frames: unlit, lit
    int width, height;
    int pitch;            // from one digit to the next
    int pointX, pointY;   // the first point; the others follow at the pitch
    bool showsUnit;
};

namespace
{
    using Rule = SevenSegment::Rule;
    using Family = SevenSegment::Family;

    // The rule of each mode, by family.
    constexpr Rule greenModes[] = { Rule::pattern, Rule::kilo, Rule::hundredths, Rule::rounded, Rule::magnitude };
    constexpr Rule modDelayModes[] = { Rule::none, Rule::tenths, Rule::hundredths, Rule::rounded };
    // By kind, the parameter the value knob shows: 01 "RevDelay" .. 12 "ERRight".
    constexpr Rule valueKinds[] = { Rule::rounded, Rule::hundredths, Rule::rounded, Rule::rounded,
                                    Rule::rounded, Rule::level, Rule::hundredths, Rule::hundredths,
                                    Rule::rounded, Rule::kilo, Rule::rounded, Rule::rounded };

    // A delay pattern's fraction in hundredths: "1/4" .. "1", then the same for the "X" patterns.
    constexpr int patternHundredths[] = { 25, 33, 38, 50, 67, 75, 100, 25, 33, 38, 50, 67, 75, 100 };
    constexpr int lastStraightPattern = 6;

    constexpr int kiloHertzUnit = 8;   // " kHz" among the unit suffixes
    constexpr int unitPictures = 10;

    template <size_t N>
    Rule pick (const Rule (&rules)[N], int mode) noexcept
    {
        return mode >= 0 && mode < (int) N ? rules[mode] : Rule::none;
    }

    int whole (double v) noexcept
    {
        // Display values are small; the clamp only keeps a stray value from overflowing.
        return (int) std::trunc (juce::jlimit (-1.0e6, 1.0e6, v));
    }
}

SevenSegment::SevenSegment (Family f, int mode)
    : family (f), rule (ruleOf (f, mode))
{
    const auto& l = look();
    setSize (l.width, l.height);

    if (family == Family::value)
    {
        // Dragged like a knob over the digits; the unit picture stays free.
        mouseLayer = std::make_unique<xRotary>();
        mouseLayer->setName ("R");
        mouseLayer->setColour (juce::Slider::thumbColourId, juce::Colour (0x00000000));
        mouseLayer->setAlpha (0.0f);
        mouseLayer->setBounds (0, 0, 100, 22);
        addAndMakeVisible (*mouseLayer);
    }
    else
    {
        setInterceptsMouseClicks (false, false);
    }
}

SevenSegment::Rule SevenSegment::ruleOf (Family f, int mode) noexcept
{
    switch (f)
    {
        case Family::green:    return pick (greenModes, mode);
        case Family::modDelay: return pick (modDelayModes, mode);
        case Family::value:    return pick (valueKinds, mode);
    }

    return Rule::none;
}

const SevenSegment::Look& SevenSegment::look() const noexcept
{
    // By family: green, modDelay, value.
    static const Look table[] = {
        { "fx.digits.green", "fx.point.green", 48, 18, 12, 11, 16, false },
        { "fx.digits.moddel", "fx.point.moddel", 48, 18, 12, 11, 16, false },
        { "fx.digits.large", "fx.point.large", 120, 22, 20, 15, 20, true },
    };
    return table[(int) family];
}

void SevenSegment::setParam (Cparam* p)
{
    if (mouseLayer != nullptr)
        mouseLayer->setParam (p);

    bind (p, showValue);
}

void SevenSegment::refresh()
{
    if (boundParam == nullptr)
        return;

    setValue (boundParam->getDisplayValue(), boundParam->unit);

    if (mouseLayer != nullptr)
        mouseLayer->refresh();
}

void SevenSegment::setValue (float displayValue, int unitShown)
{
    double v = displayValue;
    int value = 0;
    point = 0;
    unit = unitShown;

    auto twoDecimalsBelow100 = [&]
    {
        if (v < 100.0)
        {
            point = 2;
            value = whole (v * 100.0 + 0.5);
        }
        else
        {
            value = whole (v + 0.5);
        }
    };

    switch (rule)
    {
        case Rule::pattern:
        {
            const int i = juce::jlimit (0, (int) std::size (patternHundredths) - 1, whole (v));
            point = 2;
            value = patternHundredths[i];

            // The "X" patterns show the sign.
            if (v > lastStraightPattern)
                v = -v;
            break;
        }

        case Rule::kilo:
            v /= 1000.0;
            unit = kiloHertzUnit;
            twoDecimalsBelow100();
            break;

        case Rule::hundredths:
            twoDecimalsBelow100();
            break;

        case Rule::tenths:
            if (v < 100.0)
            {
                point = 3;
                value = whole (v * 10.0 + 0.5);
            }
            else
            {
                value = whole (v + 0.5);
            }
            break;

        case Rule::rounded:
            value = whole (v + 0.5);
            break;

        case Rule::magnitude:
            value = whole (std::abs (v));
            break;

        case Rule::level:
            point = 3;
            value = whole (std::abs (v > 0.0 ? v * 10.0 + 0.5 : v * 10.0 - 0.5));
            break;

        case Rule::none:
            break;
    }

    shown = juce::jmax (0, value);
    negative = v < 0.0;
    repaint();
}

int SevenSegment::glyphAt (int digit) const noexcept
{
    if (digit < 0 || digit > 3)
        return blank;

    if (digit == 0 && negative)
        return minus;

    if (digit == 3)
        return shown % 10;

    static constexpr int divisors[] = { 1000, 100, 10 };
    const int d = (shown / divisors[digit]) % 10;

    // A leading zero is blank, but never one that stands beside the point (0.38, 1.00, 0.05).
    const bool besidePoint = point != 0 && (point == digit || point == digit + 1);
    const bool leading = shown < divisors[digit] && ! besidePoint;
    return d == 0 && leading ? blank : d;
}

void SevenSegment::paint (juce::Graphics& g)
{
    const auto& l = look();

    for (int j = 0; j < 4; ++j)
        g.drawImageAt (Images::getFrame (l.digits, glyphAt (j)), l.pitch * j, 0);

    for (int j = 1; j <= 3; ++j)
        g.drawImageAt (Images::getFrame (l.points, j == point ? 1 : 0), l.pointX + l.pitch * (j - 1), l.pointY);

    if (l.showsUnit && unit >= 0 && unit < unitPictures)
        g.drawImageAt (Images::getFrame ("fx.units", unit), 80, 10);
}
