/*
 * Each Cparam keeps an integer index with a valid flag, and its kind picks the law that maps that
 * index onto what is shown: a plain integer, an option text, a linear or constant-ratio range, or
 * the piecewise fader law in FaderLaw. Text parameters keep a bounded buffer instead. Every setter
 * ends in applyIndex or applyText, which clamp, drop unchanged values, mark the value valid, tell
 * the parent and then notify according to whether the change came from the mixer. parse reads
 * typed or network text through each kind's inverse law, and format writes it back through
 * formatText.
 */
#include "Node.h"

#include "ValueText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace
{
    /** Truncates toward zero and clamps in floating point first, so huge, NaN or infinite
        values from the network or from typed text never reach an undefined int conversion.
        Returns false for NaN and infinity: the caller then leaves the value alone. */
    bool truncToIndex (double value, int32_t minimum, int32_t maximum, int32_t& result)
    {
        if (! std::isfinite (value))
            return false;

        const double t = std::trunc (value);

        if (t < (double) minimum)
            result = minimum;
        else if (t > (double) maximum)
            result = maximum;
        else
            result = (int32_t) t;

        return true;
    }

    // Copies at most capacity - 1 bytes and always terminates, so a long text is cut; returns the
    // bytes copied, or 0 with nothing written when capacity is 0.
    int32_t copyBounded (char* out, size_t capacity, const char* text)
    {
        if (capacity == 0)
            return 0;

        const auto length = std::min (std::strlen (text), capacity - 1);
        std::memcpy (out, text, length);
        out[length] = 0;
        return (int32_t) length;
    }
}

//==============================================================================
float FaderLaw (int32_t i, int32_t m)
{
    // Four linear segments: the top half of the indexes spans -10..+10 dB, the next quarter
    // -30..-10, the next part down to -60, and the rest down to -90. Example m = 1023: i = 1023
    // gives +10, i = 512 about -9.98, i = 1 about -89.53; index 0 gives -144.
    if (i == 0 || m <= 0)
        return -144.0f;

    const auto fi = (float) i;
    const auto fm = (float) m;

    if (i >= (m + 1) / 2)   return (fi * 40.0f) / fm - 30.0f;
    if (i >= (m + 1) / 4)   return (fi * 80.0f) / fm - 50.0f;
    if (i >= (m + 1) / 16)  return (fi * 160.0f) / fm - 70.0f;
    return (fi * 480.0f) / fm - 90.0f;
}

// Inverts FaderLaw band by band and adds 0.5 so the caller's truncation rounds to the nearest
// index. Example m = 1023, x = -10: 1023 * 20 / 40 + 0.5 = 512.0, index 512; -90 or below gives 0.
float faderLawPosition (float x, int32_t maxIndex)
{
    const auto m = (float) maxIndex;

    if (x >= -10.0f)  return (m * (x + 30.0f)) / 40.0f + 0.5f;
    if (x >= -30.0f)  return (m * (x + 50.0f)) / 80.0f + 0.5f;
    if (x >= -60.0f)  return (m * (x + 70.0f)) / 160.0f + 0.5f;
    if (x > -90.0f)   return (m * (x + 90.0f)) / 480.0f + 0.5f;
    return 0.0f;
}

//==============================================================================
Cparam::Cparam (const char* paramName, int32_t paramId, int32_t maxLength, TextTag)
    : Cnode (paramName, kindText, paramId)
{
    maxIndex = maxLength;
    // maxIndex holds the longest text; one more byte keeps the terminator.
    textBuffer = std::make_unique<char[]> ((size_t) maxLength + 1);
}

Cparam::Cparam (const char* paramName, int32_t paramId, int32_t count, const char* const* texts)
    : Cnode (paramName, kindOption, paramId)
{
    makeEnum (count, texts);
}

Cparam::Cparam (const char* paramName, int32_t paramId, int32_t minimum, int32_t maximum)
    : Cnode (paramName, kindInteger, paramId)
{
    minIndex = minimum;
    maxIndex = maximum;
    index.store (minimum, std::memory_order_relaxed);
    formatString = "%d";
}

Cparam::Cparam (const char* paramName, int32_t paramId, int32_t maximum, const char* format)
    : Cnode (paramName, kindInteger, paramId)
{
    maxIndex = maximum;
    formatString = format;
}

Cparam::Cparam (const char* paramName, int32_t minimum)
    : Cnode (paramName, kindInteger, 2)
{
    minIndex = minimum;
    maxIndex = 35999;
    index.store (minimum, std::memory_order_relaxed);
    formatString = "%d";
    unit = unitSeconds;
}

Cparam::Cparam (const char* paramName, int32_t paramId, float lowValue, float highValue, int32_t steps,
                const char* format, int32_t paramUnit)
    : Cnode (paramName, kindLinear, paramId)
{
    initFloat (lowValue, highValue, steps, format, paramUnit);
}

Cparam::~Cparam() = default;

void Cparam::resetValue() noexcept
{
    // makeEnum and initFloat call this, so it also clears notLinked; a flag meant to survive must
    // be set afterwards.
    index.store (0, std::memory_order_relaxed);
    valid.store (0, std::memory_order_relaxed);
    notLinked = 0;
    minIndex = 0;
}

void Cparam::makeEnum (int32_t count, const char* const* texts)
{
    kind = kindOption;
    resetValue();
    maxIndex = count - 1;
    optionTexts = texts;
    formatString = nullptr;
    unit = unitNone;
}

void Cparam::initFloat (float lowValue, float highValue, int32_t steps, const char* format, int32_t paramUnit)
{
    resetValue();
    low = lowValue;
    high = highValue;
    formatString = format;
    optionTexts = nullptr;
    unit = paramUnit;

    // "#f" or "#l" selects the fader law for fader or send levels, always in dB.
    if (format != nullptr && format[0] == '#')
    {
        assert (format[1] == 'f' || format[1] == 'l');
        kind = format[1] == 'l' ? kindSendLevel : kindFaderLevel;
        unit = unitDb;
        maxIndex = steps - 1;
    }
    else if (steps > 0)
    {
        kind = kindLinear;
        maxIndex = steps - 1;
    }
    else
    {
        // Negative steps give -steps positions with a constant ratio per step, and high becomes
        // the log of that ratio. Example low 20, high 20000, steps -201: maxIndex 200, high =
        // ln(1000) / 200 ≈ 0.0345. A single position leaves high at 0.
        kind = kindLogarithmic;
        maxIndex = -steps - 1;
        const auto logOfRatio = (float) std::log ((double) (highValue / lowValue));
        high = maxIndex > 0 ? logOfRatio / (float) maxIndex : 0.0f;
    }
}

//==============================================================================
void Cparam::changed()
{
    // The parent hears first that it changed, then which child id did.
    if (parent != nullptr)
    {
        parent->changed();
        parent->childChanged (id);
    }
}

bool Cparam::applyIndex (int32_t target, bool fromMixer)
{
    // An equal index that is already valid returns false with no notification, so echoed values do
    // nothing; an invalid parameter takes even an equal index so that it becomes valid.
    const int32_t result = target < minIndex ? minIndex : std::min (target, maxIndex);

    if (result == getIndex() && isValid())
        return false;

    index.store (result, std::memory_order_relaxed);
    valid.store (1, std::memory_order_relaxed);
    changed();

    if (fromMixer)
        notifyMixerChange();
    else
        notifyChanged();

    return true;
}

void Cparam::applyText (const char* text, int32_t length, bool fromMixer)
{
    auto* buffer = textBuffer.get();

    if (buffer == nullptr)
        return;

    // Text longer than maxIndex is cut to maxIndex bytes; only n bytes of text are read, so it
    // need not be terminated.
    const auto n = (size_t) std::max (0, std::min (length, maxIndex));

    // A stored text that only starts with the new one still counts as a change, since byte n must
    // be the terminator.
    if (isValid() && std::memcmp (buffer, text, n) == 0 && buffer[n] == 0)
        return;

    std::memcpy (buffer, text, n);
    buffer[n] = 0;
    valid.store (1, std::memory_order_relaxed);
    changed();

    if (fromMixer)
        notifyMixerChange();
    else
        notifyChanged();
}

void Cparam::setIndex (int32_t target)            { applyIndex (target, false); }
void Cparam::setIndexFromMixer (int32_t target)   { applyIndex (target, true); }

int32_t Cparam::toggle()
{
    // Non-zero goes to 0 and 0 goes to 1, then the range clamp applies; the resulting index is
    // returned.
    setIndex (getIndex() == 0 ? 1 : 0);
    return getIndex();
}

void Cparam::step (int32_t delta)
{
    // Summed in 64 bits and clamped to int32 first, so a large delta cannot wrap before applyIndex
    // clamps to the range.
    const auto target = (int64_t) getIndex() + delta;
    setIndex ((int32_t) std::clamp<int64_t> (target, INT32_MIN, INT32_MAX));
}

void Cparam::setFloatFromMixer (float fraction)
{
    int32_t target = 0;

    // Scaling by maxIndex + 0.5 lets oscFraction round-trip, because i / m * (m + 0.5) lies
    // between i and i + 0.5. Example m = 1023, i = 511: 0.4995 * 1023.5 ≈ 511.25, which truncates
    // back to 511.
    if (truncToIndex ((double) (((float) maxIndex + 0.5f) * fraction), minIndex, maxIndex, target))
        applyIndex (target, true);
}

void Cparam::setStringFromMixer (const char* text)
{
    if (kind == kindText && text != nullptr)
        applyText (text, (int32_t) std::strlen (text), true);
}

int32_t Cparam::getStepCount() const
{
    switch (kind)
    {
        // Text reports its longest length, not a position count.
        case kindInteger:   return std::abs (maxIndex - minIndex) + 1;
        case kindText:      return maxIndex;
        case kindOption:
        case kindLinear:
        case kindLogarithmic:
        case kindFaderLevel:
        case kindSendLevel: return maxIndex + 1;
        default:            assert (false); return 0;
    }
}

//==============================================================================
float Cparam::getDisplayValue() const
{
    const auto i = getIndex();

    switch (kind)
    {
        case kindInteger:
        case kindOption:
            return (float) i;

        case kindLinear:
            // Example low -18, high 18, maxIndex 144: index 72 shows 0.
            if (maxIndex == 0)
                return low;

            return ((high - low) * (float) i) / (float) maxIndex + low;

        case kindLogarithmic:
            // high holds the per-step log ratio from initFloat.
            return (float) std::exp ((double) ((float) i * high)) * low;

        case kindFaderLevel:
        case kindSendLevel:
            return FaderLaw (i, maxIndex);

        default:
            return 0.0f;
    }
}

float Cparam::oscFraction() const
{
    if (maxIndex == 0)
        return 0.0f;

    return (float) getIndex() / (float) maxIndex;
}

void Cparam::setDisplayValue (float x)
{
    // Each branch adds 0.5 so the truncation in truncToIndex rounds to the nearest index.
    if (! std::isfinite (x))
        return;

    double position = 0.0;

    switch (kind)
    {
        case kindInteger:
        case kindOption:
            position = (double) (x + 0.5f);
            break;

        case kindLinear:
            if (high == low)
                return;

            position = (double) ((((x - low) * (float) maxIndex) / (high - low)) + 0.5f);
            break;

        case kindLogarithmic:
        {
            // high is 0 with a single position. A zero x, or one with the other sign from low,
            // makes the log -infinity or NaN, which truncToIndex rejects, leaving the value
            // unchanged.
            if (high == 0.0f)
                return;

            const auto logOfRatio = (float) std::log ((double) (x / low));
            position = (double) (logOfRatio / high + 0.5f);
            break;
        }

        case kindFaderLevel:
        case kindSendLevel:
            position = (double) faderLawPosition (x, maxIndex);
            break;

        default:
            return;
    }

    int32_t target = 0;

    // The result goes through setIndex, so a parsed or typed value is reported as a local change.
    if (truncToIndex (position, minIndex, maxIndex, target))
        setIndex (target);
}

void Cparam::getRange (float& rangeLow, float& rangeHigh) const
{
    switch (kind)
    {
        case kindInteger:
        case kindOption:
            rangeLow = (float) minIndex;
            rangeHigh = (float) maxIndex;
            return;

        case kindLinear:
            rangeLow = low;
            rangeHigh = high;
            return;

        case kindLogarithmic:
            rangeLow = low;
            // high was replaced by the per-step log ratio, so the top is rebuilt as low *
            // e^(maxIndex * high).
            rangeHigh = low * (float) std::exp ((double) ((float) maxIndex * high));
            return;

        case kindFaderLevel:
        case kindSendLevel:
            rangeLow = -144.0f;
            rangeHigh = 10.0f;
            return;

        default:
            rangeLow = rangeHigh = 0.0f;
            return;
    }
}

//==============================================================================
int32_t Cparam::format (char* out, size_t capacity) const
{
    if (capacity == 0)
        return 0;

    switch (kind)
    {
        case kindInteger:
            return formatText (out, capacity, formatString != nullptr ? formatString : "%d", getIndex());

        case kindOption:
            return copyBounded (out, capacity, getString());

        case kindLinear:
        case kindLogarithmic:
            return formatText (out, capacity, formatString != nullptr ? formatString : "%f", (double) getDisplayValue());

        case kindText:
            return copyBounded (out, capacity, getString());

        case kindFaderLevel:
        case kindSendLevel:
        {
            const auto v = getDisplayValue();

            // Values within 0.01 of zero print unsigned; at m = 1023 the index 767 shows about
            // -0.010.
            if (v > -0.01f && v < 0.01f)
                return copyBounded (out, capacity, "  0.0");

            if (v > -90.0f)
                return formatText (out, capacity, "%+5.1f", (double) v);

            // For a positive maxIndex only index 0 gets here, since FaderLaw's lowest segment
            // stays above -90 from index 1 on; parse reads "-oo" back as index 0.
            return copyBounded (out, capacity, "  -oo");
        }

        default:
            out[0] = 0;
            return 0;
    }
}

int32_t Cparam::formatAt (int32_t target, char* out, size_t capacity) const
{
    if (kind == kindText || target == getIndex())
        return format (out, capacity);

    // A copy without a parent notifies nothing when set.
    Cparam law (name, id, 0, 0);
    // The copy gets only the law and range; setIndex then clamps target, so an out-of-range target
    // shows the nearest end.
    copyLawTo (law);
    law.setIndex (target);
    return law.format (out, capacity);
}

void Cparam::copyLawTo (Cparam& law) const
{
    law.kind = kind;
    law.minIndex = minIndex;
    law.maxIndex = maxIndex;
    law.low = low;
    law.high = high;
    law.formatString = formatString;
    law.optionTexts = optionTexts;
    law.unit = unit;
}

const char* Cparam::getString() const
{
    if (kind == kindText && textBuffer != nullptr)
        return textBuffer.get();

    if (kind == kindOption && optionTexts != nullptr)
    {
        const auto i = getIndex();

        if (i >= 0 && i <= maxIndex)
            return optionTexts[i];
    }

    // Integers, numbers and out-of-range options give an empty string, never null.
    return "";
}

bool Cparam::setIndexFromText (const char* text, int32_t length)
{
    const auto parsed = parseIntText (text, length);

    // parseIntText stops at the first non-digit, so "12dB" sets 12; only text it consumes nothing
    // of is rejected.
    if (parsed.consumed < 1)
        return false;

    setIndex (parsed.value);
    return true;
}

bool Cparam::parse (const char* text, int32_t length)
{
    // Text starting with a backslash counts as handled and changes nothing.
    if (length > 0 && text[0] == '\\')
        return true;

    switch (kind)
    {
        case kindInteger:
            return setIndexFromText (text, length);

        case kindOption:
        {
            // "#n" gives the option by its position.
            if (length > 0 && text[0] == '#')
                return length >= 2 && setIndexFromText (text + 1, length - 1);

            // Names match only in full, length and case included.
            for (int32_t i = 0; i <= maxIndex && optionTexts != nullptr; ++i)
            {
                const auto* option = optionTexts[i];

                if ((int32_t) std::strlen (option) == length && std::memcmp (option, text, (size_t) length) == 0)
                {
                    setIndex (i);
                    return true;
                }
            }

            return false;
        }

        case kindText:
            applyText (text, length, false);
            return true;

        case kindFaderLevel:
        case kindSendLevel:
            if (length >= 3 && std::memcmp (text, "-oo", 3) == 0)
            {
                setIndex (0);
                return true;
            }

            [[fallthrough]];

        case kindLinear:
        case kindLogarithmic:
        {
            // parseFloatText also reads "1k5" as 1500. The result is true once a number is read,
            // even if setDisplayValue then leaves the value alone.
            const auto parsed = parseFloatText (text, length);

            if (parsed.consumed < 1)
                return false;

            setDisplayValue (parsed.value);
            return true;
        }

        default:
            return false;
    }
}

bool Cparam::parseText (const char* text)
{
    // text must be terminated.
    return parse (text, (int32_t) std::strlen (text));
}
