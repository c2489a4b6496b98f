#include "ValueText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

const char* const UnitSuffixes[9] = { " ", " ms", " s", " Hz", " dB", " %", " ft", " m", " kHz" };

namespace
{
    // No text the editor makes comes anywhere near this; it only bounds a runaway %s or %n.
    constexpr size_t maxTextLength = 999999;

    /** Collects the output and drops everything beyond the room it was given. */
    class TextSink
    {
    public:
        // A zero capacity may come with no buffer at all; nothing is ever written then.
        TextSink (char* destination, size_t capacity)
            : out (destination),
              room (capacity == 0 ? 0 : std::min (capacity - 1, maxTextLength)),
              hasBuffer (capacity > 0)
        {
        }

        bool isFull() const noexcept    { return count >= room; }

        void put (char c) noexcept
        {
            if (! isFull())
                out[count++] = c;
        }

        void repeat (char c, int64_t times) noexcept
        {
            for (int64_t i = 0; i < times && ! isFull(); ++i)
                out[count++] = c;
        }

        int finish() noexcept
        {
            if (hasBuffer)
                out[count] = 0;

            return static_cast<int> (count);
        }

    private:
        char* out;
        size_t room;
        bool hasBuffer;
        size_t count = 0;
    };

    struct Conversion
    {
        char pad = ' ';
        int width = 0;              // 0 means no width was given
        int precision = 0;
        bool precisionMode = false;
        bool showSign = false;
        bool kFlag = false;
    };

    void writeInteger (TextSink& sink, const Conversion& conversion, uint32_t magnitude, uint32_t base, bool negative)
    {
        static constexpr char digitChars[] = "0123456789ABCDEF";

        // The divisor stays within 32 bits because it never exceeds the magnitude.
        uint32_t divisor = 1;
        int digitCount = 1;

        while (static_cast<uint64_t> (divisor) * base <= magnitude)
        {
            divisor *= base;
            ++digitCount;
        }

        const bool writeSign = conversion.showSign || negative;
        const char signChar = negative ? '-' : '+';
        const int padCount = conversion.width - digitCount - (writeSign ? 1 : 0);

        // A '0' pad belongs between the sign and the digits ("-0042"), a blank pad before the sign.
        if (conversion.pad == '0')
        {
            if (writeSign)
                sink.put (signChar);

            sink.repeat ('0', padCount);
        }
        else
        {
            sink.repeat (conversion.pad, padCount);

            if (writeSign)
                sink.put (signChar);
        }

        for (; divisor > 0; divisor /= base)
        {
            sink.put (digitChars[magnitude / divisor]);
            magnitude %= divisor;
        }
    }

    /** Digit character for a truncated digit value; tooBig stands for values above 9.
        Values far outside any parameter's range (or not finite) can leave the digit loops
        with a remainder that is no digit at all; those never reach an integer conversion.
    */
    char digitChar (double digit, char tooBig) noexcept
    {
        if (digit >= -9.0 && digit <= 9.0)
            return static_cast<char> ('0' + static_cast<int> (digit));

        return tooBig;
    }

    void writeFloat (TextSink& sink, Conversion conversion, double x)
    {
        bool negative = false;

        // x < 0 is false for -0.0, so a negative zero prints without sign.
        if (x < 0.0)
        {
            x = -x;
            negative = true;
            conversion.showSign = true;
        }

        // Rounding up to three decimals; finer precisions truncate.
        static constexpr float roundings[] = { 0.5f, 0.05f, 0.005f, 0.0005f };

        if (conversion.precision >= 0 && conversion.precision < 4)
            x += static_cast<double> (roundings[conversion.precision]);

        // The rounding above used the precision as written; 'k' shows one decimal more.
        if (conversion.kFlag)
        {
            if (x >= 1000.0)
            {
                x /= 1000.0;
                ++conversion.precision;
            }
            else
            {
                conversion.kFlag = false;
            }
        }

        // The scale is held in single precision; the search also stops where it would overflow.
        float scale = 1.0f;
        int digitCount = 1;

        for (;;)
        {
            const float next = scale * 10.0f;

            if (std::isinf (next) || static_cast<double> (next) > x)
                break;

            scale = next;
            ++digitCount;
        }

        const char signChar = negative ? '-' : '+';
        bool signWritten = false;
        int room = conversion.width - digitCount - (conversion.showSign ? 1 : 0)
                   - (conversion.precisionMode ? 1 : 0);

        if (conversion.pad == '0' && conversion.showSign)
        {
            sink.put (signChar);
            signWritten = true;
        }

        // Exactly no room for the fraction: the place of the unwritten point is padded.
        if (room == 0 && conversion.precisionMode && ! conversion.kFlag)
            sink.put (conversion.pad);

        if (room > conversion.precision)
        {
            sink.repeat (conversion.pad, room - conversion.precision);
            room = conversion.precision;
        }

        if (conversion.showSign && ! signWritten)
            sink.put (signChar);

        for (int i = 0; i < digitCount; ++i)
        {
            const double digit = std::trunc (x / static_cast<double> (scale));
            sink.put (digitChar (digit, '#'));
            x -= static_cast<double> (static_cast<float> (digit) * scale);
            scale /= 10.0f;
        }

        // A width is the whole width of the text, so it decides how many decimals fit.
        const int fractionCount = conversion.width > 0 ? room : conversion.precision;

        if (fractionCount > 0)
        {
            sink.put (conversion.kFlag ? 'k' : '.');

            for (int i = 0; i < fractionCount && ! sink.isFull(); ++i)
            {
                x *= 10.0;
                const double digit = std::trunc (x);
                x -= digit;
                sink.put (digitChar (digit, '9'));
            }
        }
    }

    void writeText (TextSink& sink, const Conversion& conversion, const char* text)
    {
        assert (text != nullptr);

        if (conversion.width <= 0)
        {
            while (*text != 0 && ! sink.isFull())
                sink.put (*text++);

            return;
        }

        // An exact width keeps columns of names aligned: cut or padded with blanks.
        for (int i = 0; i < conversion.width && ! sink.isFull(); ++i)
            sink.put (*text != 0 ? *text++ : ' ');
    }
}

int formatText (char* out, size_t capacity, const char* format, ...)
{
    va_list args;
    va_start (args, format);
    const int length = formatTextV (out, capacity, format, args);
    va_end (args);
    return length;
}

int formatTextV (char* out, size_t capacity, const char* format, va_list args)
{
    assert (format != nullptr);

    TextSink sink (out, capacity);
    const char* p = format;

    while (*p != 0 && ! sink.isFull())
    {
        const char c = *p++;

        if (c != '%')
        {
            sink.put (c);
            continue;
        }

        Conversion conversion;
        bool ended = false;

        while (! ended)
        {
            const char f = *p;

            // A format that ends inside a conversion (a trailing '%') marks it and stops.
            if (f == 0)
            {
                sink.put ('?');
                return sink.finish();
            }

            ++p;
            ended = true;

            switch (f)
            {
                case '+':
                    conversion.showSign = true;
                    ended = false;
                    break;

                case '.':
                    conversion.precisionMode = true;
                    ended = false;
                    break;

                case '0': case '1': case '2': case '3': case '4':
                case '5': case '6': case '7': case '8': case '9':
                    if (f == '0' && conversion.width == 0)
                        conversion.pad = '0';

                    if (conversion.precisionMode)
                        conversion.precision = conversion.precision * 10 + (f - '0');
                    else
                        conversion.width = conversion.width * 10 + (f - '0');

                    ended = false;
                    break;

                case 'k':
                    conversion.kFlag = true;
                    conversion.precisionMode = true;
                    ended = false;
                    break;

                case '%':
                    sink.put ('%');
                    break;

                case 'd':
                {
                    const int32_t v = va_arg (args, int32_t);
                    const bool negative = v < 0;
                    // Negating in 64 bits keeps INT32_MIN representable.
                    const auto magnitude = static_cast<uint32_t> (negative ? -static_cast<int64_t> (v) : v);
                    writeInteger (sink, conversion, magnitude, 10, negative);
                    break;
                }

                case 'x':
                case 'X':
                    writeInteger (sink, conversion, static_cast<uint32_t> (va_arg (args, int32_t)), 16, false);
                    break;

                case 'b':
                    writeInteger (sink, conversion, static_cast<uint32_t> (va_arg (args, int32_t)), 2, false);
                    break;

                case 'c':
                    sink.put (static_cast<char> (static_cast<uint32_t> (va_arg (args, int32_t)) & 0xffu));
                    break;

                case 's':
                    writeText (sink, conversion, va_arg (args, const char*));
                    break;

                case 'f':
                    writeFloat (sink, conversion, va_arg (args, double));
                    break;

                case 'n':
                    // Without a width the next character is read as ordinary format text.
                    if (conversion.width > 0)
                    {
                        if (*p == 0)
                            return sink.finish();

                        sink.repeat (*p++, conversion.width);
                    }
                    break;

                default:
                    sink.put ('?');
                    break;
            }
        }
    }

    return sink.finish();
}

ParsedInt parseIntText (const char* text, int32_t length)
{
    if (length < 1)
        return { 0, 0 };

    int32_t pos = 0;
    bool negative = false;
    int64_t base = 10;

    if (text[0] == '-' || text[0] == '+')
    {
        negative = text[0] == '-';
        ++pos;
    }
    else if (text[0] == '%')
    {
        base = 2;
        ++pos;
    }

    // Saturating at one past INT32_MAX keeps the accumulator small and still reaches INT32_MIN.
    constexpr int64_t limit = static_cast<int64_t> (INT32_MAX) + 1;
    const char highestDigit = base == 2 ? '1' : '9';
    int64_t magnitude = 0;

    for (; pos < length && text[pos] >= '0' && text[pos] <= highestDigit; ++pos)
        magnitude = std::min (magnitude * base + (text[pos] - '0'), limit);

    const int64_t value = negative ? -magnitude : std::min (magnitude, static_cast<int64_t> (INT32_MAX));
    return { static_cast<int32_t> (value), pos };
}

ParsedFloat parseFloatText (const char* text, int32_t length)
{
    if (length < 1)
        return { 0.0f, 0 };

    int32_t pos = 0;
    bool negative = false;

    if (text[0] == '-' || text[0] == '+')
    {
        negative = text[0] == '-';
        ++pos;
    }

    double value = 0.0;
    double scale = 0.0;
    bool inFraction = false;

    for (; pos < length; ++pos)
    {
        const char c = text[pos];

        if (c >= '0' && c <= '9')
        {
            if (inFraction)
            {
                value += (c - '0') * scale;
                scale /= 10.0;
            }
            else
            {
                value = value * 10.0 + (c - '0');
            }
        }
        else if (c == '.' && ! inFraction)
        {
            inFraction = true;
            scale = 0.1;
        }
        else if (c == 'k' && ! inFraction)
        {
            // "7k2": the digits after 'k' are hundreds, tens, units, ...
            value *= 1000.0;
            inFraction = true;
            scale = 100.0;
        }
        else
        {
            break;
        }
    }

    return { static_cast<float> (negative ? -value : value), pos };
}

void appendText (char* buffer, const char* text)
{
    constexpr size_t maxLength = 255;
    const size_t length = std::strlen (buffer);

    if (length >= maxLength)
        return;

    size_t added = 0;

    while (added < maxLength - length && text[added] != 0)
    {
        buffer[length + added] = text[added];
        ++added;
    }

    buffer[length + added] = 0;
}
