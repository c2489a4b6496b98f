/*
 * Tests Cparam's text handling in both directions: parsing text into an index, and formatting an
 * index as text. Each table case starts from a set index and checks the outcome. Parse cases check
 * whether the text is accepted and which index it leaves. Format cases compare formatAt on an
 * index the parameter does not hold with format after moving the parameter to that index. Both
 * must give the same text.
 */
#include "model/node/Node.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    const char* const paramTextOffOn[] = { "OFF", "ON" };

    // Formats the current index into a 32-byte buffer and copies it up to the first NUL, so format
    // must leave the buffer terminated.
    std::string formatted (const Cparam& p)
    {
        char text[32];
        p.format (text, sizeof (text));
        return text;
    }
}

TEST (ParamText, ParseTable)
{
    Cparam fader ("fader", 0, 0.0f, 0.0f, 1024, "#f");
    Cparam option ("on", 0, 2, paramTextOffOn);
    Cparam integer ("count", 0, -5, 200);
    Cparam text ("name", 0, 4, Cparam::TextTag {});
    Cparam linear ("gain", 0, -12.0f, 12.0f, 49, "%.1f");

    // Every rejected case expects after to equal before, so a failed parse must leave the index
    // where setIndex put it.
    struct Case { Cparam* param; int32_t before; const char* input; bool accepted; int32_t after; };
    const Case cases[] = {
        { &fader, 500, "-oo", true, 0 },
        { &fader, 500, "-oops", true, 0 },
        { &fader, 500, "-90", true, 0 },
        { &fader, 500, "+10", true, 1023 },
        { &fader, 500, "abc", false, 500 },
        { &fader, 500, "\\", true, 500 },      // a backslash leaves the value alone
        { &option, 0, "ON", true, 1 },
        { &option, 0, "on", false, 0 },
        { &option, 0, "ONE", false, 0 },
        { &option, 0, "#1", true, 1 },
        { &option, 0, "#", false, 0 },
        { &option, 0, "#x", false, 0 },
        { &option, 0, "#7", true, 1 },         // clamped to the last option
        { &integer, 0, "%101", true, 5 },
        { &integer, 0, "-12", true, -5 },      // clamped to the minimum
        { &integer, 7, "+", true, 0 },         // the sign alone reads 0
        { &integer, 7, "x", false, 7 },
        { &integer, 7, "999", true, 200 },
        { &linear, 0, "0", true, 24 },
        { &linear, 0, "7k2", true, 48 },
        { &linear, 0, "", false, 0 },
    };

    for (const auto& c : cases)
    {
        // The cases share parameters, so the index is reset each time; otherwise one case's result
        // would become the next case's starting point.
        c.param->setIndex (c.before);
        EXPECT_EQ (c.param->parseText (c.input), c.accepted) << c.param->name << " '" << c.input << "'";
        EXPECT_EQ (c.param->getIndex(), c.after) << c.param->name << " '" << c.input << "'";
    }

    // A text parameter built with 4 keeps only the first four characters of longer input and still
    // reports success.
    EXPECT_TRUE (text.parseText ("abcdefg"));
    EXPECT_STREQ (text.getString(), "abcd");
}

TEST (ParamText, FormatTable)
{
    Cparam fader ("fader", 0, 0.0f, 0.0f, 1024, "#f");
    Cparam send ("level", 0, 0.0f, 0.0f, 161, "#l");
    Cparam option ("on", 0, 2, paramTextOffOn);
    Cparam binary ("mask", 0, 15, "%%%04b");
    Cparam frequency ("f", 0, 20.0f, 20000.0f, -201, "%.0kf");

    struct Case { Cparam* param; int32_t index; const char* expected; };
    const Case cases[] = {
        { &fader, 0, "  -oo" },
        { &fader, 767, "  0.0" },
        { &fader, 1023, "+10.0" },
        { &fader, 1, "-89.5" },
        { &send, 0, "  -oo" },
        { &option, 1, "ON" },
        { &binary, 5, "%0101" },
        { &frequency, 0, "20" },
        { &frequency, 200, "20k0" },
    };

    for (const auto& c : cases)
    {
        // The text of an index the parameter does not hold, without moving it there.
        const int32_t other = c.index == 0 ? 1 : 0;
        c.param->setIndex (other);
        char at[32];
        c.param->formatAt (c.index, at, sizeof (at));
        EXPECT_EQ (std::string (at), c.expected) << c.param->name << " formatted at " << c.index;
        // formatAt must not move the parameter: its index is still the one set just before.
        EXPECT_EQ (c.param->getIndex(), other);

        c.param->setIndex (c.index);
        EXPECT_EQ (formatted (*c.param), c.expected) << c.param->name << " at " << c.index;
    }

    // A text parameter's text does not depend on an index.
    Cparam name ("name", 0, 12, Cparam::TextTag {});
    name.parseText ("Kick");
    char text[32];
    name.formatAt (3, text, sizeof (text));
    EXPECT_EQ (std::string (text), "Kick");

    // Index 1 of a fader prints a number just above -90.
    fader.setIndex (1);
    EXPECT_GT (fader.getDisplayValue(), -90.0f);

    // A small buffer is never overrun.
    char small[4] = { 'x', 'x', 'x', 'x' };
    fader.setIndex (1023);
    // The return is checked against 2, not 3, when the buffer size is 3. The untouched small[3]
    // shows nothing is written past the given size.
    EXPECT_EQ (fader.format (small, 3), 2);
    EXPECT_EQ (small[3], 'x');
}
