/*
 * Turns raw parameter bytes into display strings by decoding UTF-8 by hand into UTF-32 code
 * points, so bytes that are not valid UTF-8 still become characters. displayValueTextAt formats a
 * value into a buffer sized for the parameter. It appends the unit suffix inside that buffer and
 * then passes the bytes through the decoder.
 */
#include "DisplayText.h"

#include "model/node/Node.h"
#include "model/node/ValueText.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
    bool isContinuation (unsigned char b) { return (b & 0xc0) == 0x80; }

    /** The number of bytes after a lead byte, or -1 when b cannot begin a character. */
    int trailCount (unsigned char b)
    {
        if (b < 0x80)            return 0;
        // 0xc0 and 0xc1 can only begin overlong forms, and leads from 0xf5 up would exceed
        // U+10FFFF, so these bytes get -1.
        if (b >= 0xc2 && b < 0xe0) return 1;
        if (b >= 0xe0 && b < 0xf0) return 2;
        if (b >= 0xf0 && b < 0xf5) return 3;
        return -1;
    }
}

juce::String displayTextFromBytes (const char* bytes, size_t length)
{
    const auto* data = reinterpret_cast<const unsigned char*> (bytes);
    std::vector<juce::juce_wchar> chars;
    chars.reserve (length + 1);

    // Decoding stops at the first zero byte as well as at the length.
    for (size_t i = 0; i < length && data[i] != 0;)
    {
        const auto lead = data[i];
        const auto trail = trailCount (lead);

        if (trail > 0)
        {
            size_t n = 1;

            // n counts the lead byte plus the continuation bytes after it, up to trail; it reaches
            // trail + 1 only when the character is complete.
            while (n <= (size_t) trail && i + n < length && isContinuation (data[i + n]))
                ++n;

            if (n == (size_t) trail + 1)
            {
                // The lead keeps 5, 4 or 3 payload bits for 1, 2 or 3 trail bytes. For example, C3
                // A9 gives (0x03 << 6) | 0x29 = 0xE9.
                auto c = (juce::juce_wchar) (lead & (0x7f >> (trail + 1)));

                for (size_t k = 1; k < n; ++k)
                    c = (c << 6) | (juce::juce_wchar) (data[i + k] & 0x3f);

                // Overlong forms, surrogates and values past Unicode are no characters.
                static const juce::juce_wchar least[] = { 0, 0x80, 0x800, 0x10000 };

                if (c >= least[trail] && c <= 0x10ffff && ! (c >= 0xd800 && c <= 0xdfff))
                {
                    chars.push_back (c);
                    i += n;
                    continue;
                }
            }
            else if (i + n == length || data[i + n] == 0)
            {
                // A character cut short by the end or a NUL is dropped. One cut short by another
                // byte falls through, so its lead is taken as Latin-1.
                break;   // cut off at the end
            }
        }

        // Only the lead byte is consumed here, so the bytes after it are decoded on their own.
        chars.push_back ((juce::juce_wchar) lead);   // ASCII, or a stray byte as Latin-1
        ++i;
    }

    chars.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (chars.data()));
}

juce::String displayValueText (const Cparam& p, bool withUnit)
{
    return displayValueTextAt (p, p.getIndex(), withUnit);
}

juce::String displayValueTextAt (const Cparam& p, int index, bool withUnit)
{
    // A text parameter's buffer holds its step count plus one byte; every other value gets 32
    // bytes.
    const auto capacity = p.kind == kindText ? (size_t) p.getStepCount() + 1 : (size_t) 32;
    std::vector<char> buffer (capacity, 0);
    auto length = (size_t) std::max (0, p.formatAt (index, buffer.data(), capacity));

    if (withUnit && p.unit > 0 && p.unit < (int32_t) std::size (UnitSuffixes))
    {
        // The suffix is copied while one byte stays free, so a suffix that does not fit is cut
        // off.
        for (const auto* suffix = UnitSuffixes[p.unit]; *suffix != 0 && length + 1 < capacity; ++suffix)
            buffer[length++] = *suffix;
    }

    return displayTextFromBytes (buffer.data(), length);
}
