#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <type_traits>

/*  The editor prints and reads every value itself, so that value texts, node names and the
    lines of every file it writes look the same on every platform and read back to the same
    indexes. None of these functions depends on the C locale.
*/

/** Writes the text for `format` into out, never more than capacity - 1 characters plus a NUL,
    and returns the number of characters written before the NUL.

    Conversions: %d (signed decimal), %x and %X (upper-case hexadecimal), %b (base 2), %c (low
    byte), %s (text, cut or blank-padded to an exact width), %f (double), %n (repeats the next
    format character width times), %% ('%'). Flags: '+', '0', a width, '.' with a precision and
    'k' (values of 1000 and more are divided by 1000 and written with 'k' in place of the point,
    one decimal more). A width is the whole width of the text and wins over the precision.
    Unknown conversions write '?'. Integer arguments are int32, %s takes a const char*.
*/
int formatText (char* out, size_t capacity, const char* format, ...);

/** The same, reading the arguments from a va_list. */
int formatTextV (char* out, size_t capacity, const char* format, va_list args);

/** Convenience for fixed-size buffers: the capacity is the array's size. */
template <size_t N, typename... Args>
int formatText (char (&out)[N], const char* format, Args... args)
{
    // Anything wider than 32 bits would be read back wrongly by the %d family.
    static_assert (((std::is_same_v<Args, double> || std::is_same_v<Args, float>
                     || std::is_pointer_v<Args> || sizeof (Args) <= sizeof (int32_t)) && ...),
                   "formatText takes int32 values, doubles and text pointers");

    return formatText (static_cast<char*> (out), N, format, args...);
}

struct ParsedInt
{
    int32_t value;
    int32_t consumed;
};

/** Reads an optionally signed decimal number, or a base-2 number after a leading '%', from at
    most length characters. Stops at the first character that does not belong; values beyond the
    int32 range saturate.
*/
ParsedInt parseIntText (const char* text, int32_t length);

struct ParsedFloat
{
    float value;
    int32_t consumed;
};

/** Reads an optionally signed decimal number with an optional fraction after '.' or 'k'
    ("7k2" is 7200) from at most length characters. Stops at the first character that does not
    belong.
*/
ParsedFloat parseFloatText (const char* text, int32_t length);

/** Appends text to a NUL-terminated buffer of at least 256 bytes, keeping it at 255 characters
    at most. A buffer that already holds 255 characters or more is left as it is.
*/
void appendText (char* buffer, const char* text);

/** Unit texts appended to value texts, indexed by a parameter's unit. */
extern const char* const UnitSuffixes[9];
