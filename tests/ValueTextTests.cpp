/*
 * Table-driven tests for the text helpers in ValueText: formatText, parseIntText, parseFloatText
 * and appendText. Each formatText case is one format string with at most one typed argument and
 * the exact text expected. The cases are run twice: once with ample room, checking the text and
 * the returned length, and once at every small capacity, with a canary byte one past the end.
 * Parsing tests check both the value read and how many characters were consumed. A last test
 * checks that appendText stops the buffer at 255 characters.
 */
#include "model/node/ValueText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    /** One formatText call with at most one argument, and the text it must produce. */
    struct FormatCase
    {
        // Selects which of the integer, real and text fields callFormat passes and
        // valueTextDescribe prints; the other two keep the zero or null values the builders give
        // them.
        enum class Arg { none, integer, real, text };

        const char* format;
        Arg arg;
        int32_t integer;
        double real;
        const char* text;
        std::string expected;
    };

    // Each builder fills only the field its Arg reads, so text stays null unless Arg is text, and
    // valueTextDescribe never appends a null pointer to the message.
    FormatCase noArg (const char* format, std::string expected)
    {
        return { format, FormatCase::Arg::none, 0, 0.0, nullptr, std::move (expected) };
    }

    FormatCase withInt (const char* format, int32_t value, std::string expected)
    {
        return { format, FormatCase::Arg::integer, value, 0.0, nullptr, std::move (expected) };
    }

    FormatCase withReal (const char* format, double value, std::string expected)
    {
        return { format, FormatCase::Arg::real, 0, value, nullptr, std::move (expected) };
    }

    FormatCase withText (const char* format, const char* value, std::string expected)
    {
        return { format, FormatCase::Arg::text, 0, 0.0, value, std::move (expected) };
    }

    // Picks the formatText overload that matches the stored argument's type, so one loop can drive
    // integer, real, text and argument-free cases alike; Arg::none breaks out to the call without
    // an argument.
    int callFormat (const FormatCase& c, char* out, size_t capacity)
    {
        switch (c.arg)
        {
            case FormatCase::Arg::integer: return formatText (out, capacity, c.format, c.integer);
            case FormatCase::Arg::real:    return formatText (out, capacity, c.format, c.real);
            case FormatCase::Arg::text:    return formatText (out, capacity, c.format, c.text);
            case FormatCase::Arg::none:    break;
        }

        return formatText (out, capacity, c.format);
    }

    // Builds the failure message for a case, for example format "%x" of 255, so a failing row in
    // the long table can be found.
    std::string valueTextDescribe (const FormatCase& c)
    {
        std::string s = std::string ("format \"") + c.format + "\"";

        switch (c.arg)
        {
            case FormatCase::Arg::integer: return s + " of " + std::to_string (c.integer);
            case FormatCase::Arg::real:    return s + " of " + std::to_string (c.real);
            case FormatCase::Arg::text:    return s + " of \"" + c.text + "\"";
            case FormatCase::Arg::none:    break;
        }

        return s;
    }

    // Built once on first use and shared by both table-driven tests, which read it only. As an
    // example of the 'k' rule, "%.0kf" of 7200 divides to 7.2, keeps 0+1 decimals and writes the
    // point as 'k', giving "7k2".
    const std::vector<FormatCase>& formatCases()
    {
        static const std::vector<FormatCase> cases =
        {
            // Plain text, '%%' and conversions that end the output or write '?'.
            noArg ("", ""),
            noArg ("abc", "abc"),
            noArg ("a%%b", "a%b"),
            noArg ("100%", "100?"),
            noArg ("%", "?"),
            noArg ("%5", "?"),
            noArg ("%+", "?"),
            noArg ("%-5d", "?5d"),
            noArg ("% d", "?d"),
            noArg ("%ld", "?d"),
            noArg ("%i", "?"),
            noArg ("%u", "?"),
            noArg ("%e", "?"),
            noArg ("%g", "?"),

            // %n repeats the next format character; without a width it writes nothing.
            noArg ("%3n-", "---"),
            noArg ("%n-", "-"),
            noArg ("%0n-", "-"),
            noArg ("ab%3n", "ab"),
            noArg ("%2n%x", "%%x"),
            noArg ("%1000n=", std::string (1000, '=')),

            // Integers.
            withInt ("%d", 0, "0"),
            withInt ("%d", -1, "-1"),
            withInt ("%d", 999999999, "999999999"),
            withInt ("%d", 1000000000, "1000000000"),
            withInt ("%d", INT32_MAX, "2147483647"),
            withInt ("%d", INT32_MIN, "-2147483648"),
            withInt ("%+d", 0, "+0"),
            withInt ("%02d", 7, "07"),
            withInt ("%02d", 1, "01"),
            withInt ("%03d", 12, "012"),
            withInt ("%05d", -42, "-0042"),
            withInt ("%5d", -42, "  -42"),
            withInt ("%+05d", 42, "+0042"),
            withInt ("%+5d", 42, "  +42"),
            withInt ("%10d", 5, "         5"),
            withInt ("%2d", 12345, "12345"),
            withInt ("%5.2d", 42, "   42"),
            withInt ("%.3kd", 1234, "1234"),
            withInt ("%x", 255, "FF"),
            withInt ("%X", 0xabc, "ABC"),
            withInt ("%x", -1, "FFFFFFFF"),
            withInt ("%x", 0x10000000, "10000000"),
            withInt ("%04x", 0x1f, "001F"),
            withInt ("%+x", 255, "+FF"),
            withInt ("%b", 0, "0"),
            withInt ("%b", 5, "101"),
            withInt ("%b", -1, std::string (32, '1')),
            withInt ("%b", INT32_MIN, "1" + std::string (31, '0')),
            withInt ("%%%04b", 5, "%0101"),
            withInt ("%c", 'A', "A"),
            withInt ("%5c", 0x141, "A"),

            // Texts: an exact width cuts or pads; a precision does nothing.
            withText ("%s", "abcdef", "abcdef"),
            withText ("%3s", "abcdef", "abc"),
            withText ("%3s", "a", "a  "),
            withText ("%2s", "", "  "),
            withText ("%s", "", ""),
            withText ("%.2s", "abcdef", "abcdef"),
            withText ("[%s]", "x", "[x]"),

            // Floats: sign, rounding and '0' pad.
            withReal ("%+5.1f", 10.0, "+10.0"),
            withReal ("%+5.1f", 5.0, " +5.0"),
            withReal ("%+5.1f", -5.5, " -5.5"),
            withReal ("%+.1f", 0.0, "+0.0"),
            withReal ("%.1f", -0.0, "0.0"),
            withReal ("%.1f", 0.04, "0.0"),
            withReal ("%.1f", 0.05, "0.1"),
            withReal ("%f", 2.5, "3"),
            withReal ("%f", 2.49, "2"),
            withReal ("%f", 0.0, "0"),
            withReal ("%.0f", -2.5, "-3"),
            withReal ("%.3f", 1.23456, "1.235"),
            withReal ("%.4f", 1.23456, "1.2345"),        // four decimals and more truncate
            withReal ("%.4f", 0.99999, "0.9999"),
            withReal ("%.2f", 0.125, "0.12"),            // the rounding constant is single precision
            withReal ("%.2f", 1234567.891, "1234567.89"),
            withReal ("%6.2f", 3.14159, "  3.14"),
            withReal ("%08.2f", 3.14159, "00003.14"),
            withReal ("%+08.2f", -3.14159, "-0003.14"),
            withReal ("%05.1f", -2.5, "-02.5"),
            withReal ("%5.1f", -2.5, " -2.5"),

            // A width is the whole width and wins over the precision.
            withReal ("%3.1f", 5.46, "5.5"),
            withReal ("%3.1f", 12.34, " 12"),
            withReal ("%4.1f", 500.0, " 500"),
            withReal ("%5.1f", 1234.5, " 1234"),
            withReal ("%5.1f", 12345.6, "12345"),
            withReal ("%5.1f", 123456.7, "123456"),

            // 'k' divides by 1000 and shows one decimal more, after rounding to the written precision.
            withReal ("%.0kf", 7200.0, "7k2"),
            withReal ("%.0kf", 500.0, "500"),
            withReal ("%.0kf", 999.6, "1k0"),
            withReal ("%.1kf", 999.96, "1k00"),
            withReal ("%k1f", 12500.0, "12k50"),
            withReal ("%.1kf", 12500.0, "12k50"),
            withReal ("%k1f", 20.0, "20.0"),
            withReal ("%5.0kf", 7200.0, "  7k2"),
            withReal ("%4.0kf", 12500.0, "12k5"),
            withReal ("%3.0kf", 12500.0, "12"),          // no room for 'k': no pad in its place either
        };

        return cases;
    }
}

TEST (FormatTextTest, WritesTheTextOfEveryCase)
{
    for (const auto& c : formatCases())
    {
        // Sixteen spare bytes of '~' mean a missing terminator makes std::string read on into
        // tildes, so the comparison fails instead of passing by chance.
        std::vector<char> out (c.expected.size() + 16, '~');
        // The returned length counts the characters written without the terminator, so it must
        // equal the expected text's size.
        const int length = callFormat (c, out.data(), out.size());

        EXPECT_EQ (std::string (out.data()), c.expected) << valueTextDescribe (c);
        EXPECT_EQ (length, static_cast<int> (c.expected.size())) << valueTextDescribe (c);
    }
}

TEST (FormatTextTest, NeverWritesBeyondTheCapacity)
{
    // Placed at index capacity, one byte past what formatText may touch, so any overrun changes
    // it.
    constexpr char canary = '\x7f';

    for (const auto& c : formatCases())
    {
        // Covers capacity 0, every too-small size, the exact fit and one spare byte. The cap of 40
        // keeps the 1000-character %n case from running a thousand times.
        for (size_t capacity = 0; capacity <= c.expected.size() + 1 && capacity < 40; ++capacity)
        {
            std::vector<char> out (capacity + 1, '~');
            out[capacity] = canary;

            const int length = callFormat (c, out.data(), capacity);
            // With capacity 0 nothing is kept; otherwise one byte goes to the terminator. For
            // example, "abcdef" at capacity 4 keeps "abc" and returns 3, the count kept, not the
            // count that would fit unbounded.
            const size_t kept = capacity == 0 ? 0 : std::min (capacity - 1, c.expected.size());

            SCOPED_TRACE (valueTextDescribe (c) + ", capacity " + std::to_string (capacity));
            EXPECT_EQ (out[capacity], canary);
            EXPECT_EQ (length, static_cast<int> (kept));

            // At capacity 0 the only byte is the canary, so the check above already proves nothing
            // was written.
            if (capacity > 0)
            {
                EXPECT_EQ (out[kept], '\0');
                EXPECT_EQ (std::string (out.data(), kept), c.expected.substr (0, kept));
            }
        }
    }
}

TEST (FormatTextTest, StopsJustBelowAMillionCharacters)
{
    // The buffer holds both 1,500,000-character runs, so the cut tested here comes from formatText
    // itself and not from the capacity.
    std::vector<char> out (2000002, '~');
    const int length = formatText (out.data(), out.size(), "%1500000n-%1500000n+");

    // The first run is cut at 999,999 dashes with the terminator right after it, and the '+' run
    // is never started.
    EXPECT_EQ (length, 999999);
    EXPECT_EQ (out[999998], '-');
    EXPECT_EQ (out[999999], '\0');
    EXPECT_EQ (out[1000000], '~');
}

TEST (FormatTextTest, TakesArgumentsInOrderAndSkipsNoneForUnknownConversions)
{
    char out[64];

    // The array form takes 64 as the capacity. Traced: "ch" + "/" + "03" + ":" + "-2.3" (-2.25
    // rounded away from zero) + "x" gives 2+1+2+1+4+1 = 11.
    EXPECT_EQ (formatText (out, "%s/%02d:%+.1f%c", "ch", 3, -2.25, 'x'), 11);
    EXPECT_STREQ (out, "ch/03:-2.3x");

    // '-' is no flag: it writes '?' and leaves the argument for the next conversion.
    formatText (out, "%s=%-d%d", "a", 7);
    EXPECT_STREQ (out, "a=?d7");
}

TEST (FormatTextTest, ArrayFormTakesTheCapacityFromTheArray)
{
    // Four bytes leave room for three digits and the terminator, so 12345 is cut to "123" and the
    // kept count 3 is returned.
    char out[4];
    EXPECT_EQ (formatText (out, "%d", 12345), 3);
    EXPECT_STREQ (out, "123");
}

TEST (ParseIntTextTest, ReadsSignsBasesAndStopsAtTheFirstOtherCharacter)
{
    struct Case
    {
        const char* text;
        int32_t length;
        int32_t value;
        int32_t consumed;
    };

    // The length bounds the read even when the string is longer, as in "12345" with 3, and a
    // length of zero or below reads nothing. A leading '%' reads binary, as in "%1012", which
    // stops at the '2' after 4 characters. A lone sign or '%' is consumed with value 0, a second
    // sign stops the read, and leading spaces are not skipped.
    const Case cases[] =
    {
        { "123", 3, 123, 3 },
        { "+5", 2, 5, 2 },
        { "-12", 3, -12, 3 },
        { "%101", 4, 5, 4 },
        { "%1012", 5, 5, 4 },
        { "%", 1, 0, 1 },
        { "%2", 2, 0, 1 },
        { "+", 1, 0, 1 },
        { "-", 1, 0, 1 },
        { "--5", 3, 0, 1 },
        { "-%1", 3, 0, 1 },
        { "1-2", 3, 1, 1 },
        { "123abc", 6, 123, 3 },
        { "12345", 3, 123, 3 },
        { " 5", 2, 0, 0 },
        { "abc", 3, 0, 0 },
        { "5", 0, 0, 0 },
        { "5", -1, 0, 0 },

        // Out of range values saturate instead of wrapping.
        { "2147483647", 10, INT32_MAX, 10 },
        { "2147483648", 10, INT32_MAX, 10 },
        { "99999999999999999999", 20, INT32_MAX, 20 },
        { "-2147483648", 11, INT32_MIN, 11 },
        { "-2147483649", 11, INT32_MIN, 11 },
        { "-99999999999999999999", 21, INT32_MIN, 21 },
        { "%11111111111111111111111111111111", 33, INT32_MAX, 33 },
    };

    for (const auto& c : cases)
    {
        const ParsedInt parsed = parseIntText (c.text, c.length);
        EXPECT_EQ (parsed.value, c.value) << '"' << c.text << "\" length " << c.length;
        EXPECT_EQ (parsed.consumed, c.consumed) << '"' << c.text << "\" length " << c.length;
    }
}

TEST (ParseFloatTextTest, ReadsPointAndKFractions)
{
    struct Case
    {
        const char* text;
        int32_t length;
        float value;
        int32_t consumed;
    };

    // 'k' acts as a decimal point that multiplies by 1000, as in "2k25" = 2.25 × 1000 = 2250. Only
    // one point or 'k' is read, so "1.5k" stops before the k and "1k2k" stops after 3 characters.
    // There is no exponent, so "1e3" reads only the 1.
    const Case cases[] =
    {
        { "7k2", 3, 7200.0f, 3 },
        { "2k25", 4, 2250.0f, 4 },
        { "1k", 2, 1000.0f, 2 },
        { "1.5k", 4, 1.5f, 3 },
        { "1k2k", 4, 1200.0f, 3 },
        { "1k2.5", 5, 1200.0f, 3 },
        { "1.2.3", 5, 1.2f, 3 },
        { "-5.5", 4, -5.5f, 4 },
        { "+10", 3, 10.0f, 3 },
        { "-90", 3, -90.0f, 3 },
        { "12.25dB", 7, 12.25f, 5 },
        { "0.04", 4, 0.04f, 4 },
        { ".5", 2, 0.5f, 2 },
        { ".", 1, 0.0f, 1 },
        { "-", 1, 0.0f, 1 },
        { "-oo", 3, 0.0f, 1 },
        { "1e3", 3, 1.0f, 1 },
        { "12345", 2, 12.0f, 2 },
        { "abc", 3, 0.0f, 0 },
        { "5", 0, 0.0f, 0 },
        { "5", -3, 0.0f, 0 },
    };

    for (const auto& c : cases)
    {
        const ParsedFloat parsed = parseFloatText (c.text, c.length);
        // A few units of float rounding are allowed, because values such as 0.04f and 1.2f have no
        // exact binary form.
        EXPECT_FLOAT_EQ (parsed.value, c.value) << '"' << c.text << "\" length " << c.length;
        EXPECT_EQ (parsed.consumed, c.consumed) << '"' << c.text << "\" length " << c.length;
    }
}

TEST (AppendTextTest, KeepsTheBufferAt255Characters)
{
    struct Case
    {
        size_t initialLength;
        const char* text;
        size_t expectedLength;
    };

    // The buffer is treated as 256 bytes: text is appended until the length reaches 255, and a
    // string already longer than that is left unchanged.
    const Case cases[] =
    {
        { 0, "abc", 3 },
        { 10, "", 10 },
        { 250, "bcdefgh", 255 },
        { 254, "xy", 255 },
        { 255, "x", 255 },
        { 260, "x", 260 },      // already too long: left as it is
    };

    for (const auto& c : cases)
    {
        // 300 bytes of '~' leave room past the 260-character case, so a stray write after the
        // terminator stays visible.
        std::vector<char> buffer (300, '~');
        std::fill (buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t> (c.initialLength), 'a');
        buffer[c.initialLength] = 0;

        appendText (buffer.data(), c.text);

        const std::string expected = (std::string (c.initialLength, 'a') + c.text).substr (0, c.expectedLength);
        EXPECT_EQ (std::string (buffer.data()), expected) << c.initialLength << " + \"" << c.text << '"';
        // Nothing past the terminator may change. For 250 + "bcdefgh", the terminator lands at
        // 255, so index 256 must still be '~'.
        EXPECT_EQ (buffer[std::max (c.expectedLength, c.initialLength) + 1], '~');
    }
}
