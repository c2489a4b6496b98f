/*
 * Checks the conversion between a node tree and its line-oriented text form in both directions, on
 * a small mixer tree built fresh for each test. The helpers turn Cnode::writeText into a string of
 * exactly the bytes written, format one parameter's value for comparison, and feed a string to
 * Cnode::applyText. The writer tests set sample values, write from various nodes and path offsets,
 * and compare exact text, truncation flags and round trips. The reader tests apply text to fresh
 * trees and read single values back. The last group calls takeTextLine directly to pin down where
 * lines split.
 */
#include "tests/support/TestTrees.h"

#include "model/queue/TreeText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
    using testtrees::MixerTree;

    // The buffer holds exactly capacity bytes, and the end position that writeText returns sizes
    // the string, so nothing after the written bytes is compared. offset is the count of leading
    // path characters left out of each line: 6 drops "/ch/01" and 1 drops the leading '/'.
    std::string writeNode (Cnode& node, int32_t offset, int32_t capacity = 1 << 16, bool* truncated = nullptr)
    {
        std::vector<char> buffer ((size_t) capacity);
        const auto end = node.writeText (buffer.data(), 0, offset, capacity, truncated);
        return std::string (buffer.data(), (size_t) end);
    }

    // A missing path or a node that is not a parameter gives a marker naming the path, so a failed
    // comparison shows what was asked for instead of dereferencing null.
    std::string treeTextValueAt (Cnode& root, const char* path)
    {
        auto* node = root.find (path);

        if (node == nullptr || ! node->isParam())
            return std::string ("<no parameter ") + path + ">";

        char text[600];
        node->asParam()->format (text, sizeof (text));
        return text;
    }

    // Returns false if any line failed; as the cases below show, the lines after a failing one
    // still apply.
    bool treeTextApply (Cnode& base, const std::string& text)
    {
        return Cnode::applyText (&base, text.data(), (int32_t) text.size());
    }

    /** Values that differ from a fresh tree in every kind of parameter. */
    void setSampleValues (MixerTree& t)
    {
        auto& s1 = t.strip1();
        s1.name->parseText ("Vox");
        s1.icon->setIndex (5);
        s1.color->parseText ("RD");
        s1.on->parseText ("ON");
        s1.fader->parseText ("-10.0");
        s1.pan->parseText ("+20");
        s1.sendLevel->parseText ("-6.0");
        s1.sendTap->parseText ("POST");
        s1.mono->parseText ("ON");
        t.strip2().name->parseText ("a b");
        t.strip2().fader->parseText ("+5.0");
        t.ssid->parseText ("studio");
        // The key is a secret, and the writer puts '\' in its place, so this value never reaches
        // text; the round-trip test relies on that.
        t.key->parseText ("hunter2");
        t.channel->setIndex (11);
        t.fxType->parseText ("DLY");
        t.decay->setIndex (37);
        t.amount->setIndex (42);
        t.style->parseText ("LIGHT");
    }

    class TreeTextTest : public ::testing::Test
    {
    protected:
        // gtest builds a new fixture for each test, so every test starts from the tree's default
        // values.
        MixerTree tree = testtrees::makeMixerTree();
        Cnode& root() { return *tree.root; }
    };
}

//==============================================================================
TEST_F (TreeTextTest, WriterProducesEachLineFormForItsOffset)
{
    setSampleValues (tree);

    struct Case
    {
        const char* what;
        const char* node;     // path below the root; "" is the root itself
        int32_t offset;
        std::string expected;
    };

    const std::vector<Case> cases =
    {
        { "absolute lines, a parameter after an inner child names itself", "ch/01", 0,
          "/ch/01/config \"Vox\" 5 RD\n"
          "/ch/01/mix ON -10.0 +20\n"
          "/ch/01/mix/01  -6.0 POST\n"
          "/ch/01/mix/mono ON\n" },
        { "base-relative lines from a strip's own path", "ch/01", 6,
          "/config \"Vox\" 5 RD\n"
          "/mix ON -10.0 +20\n"
          "/mix/01  -6.0 POST\n"
          "/mix/mono ON\n" },
        { "relative lines from the root", "ch/02/mix", 1,
          "ch/02/mix OFF  +5.0 -100\n"
          "ch/02/mix/01   -oo IN\n"
          "ch/02/mix/mono OFF\n" },
        { "an offset beyond the node's path puts each parameter on a line of its own", "fx/1", 6,
          "type DLY\n"
          "par 0.550 42\n" },
        { "a parameter written on its own", "ch/01/mix/fader", 0, "/ch/01/mix/fader -10.0\n" },
        { "a '-' branch written directly", "-prefs", 0, "/-prefs LIGHT\n" },
        { "a secret is written as '\\' and the values after it keep their places", "config/wifi", 0,
          "/config/wifi \"studio\" \\ 11\n" },
    };

    for (const auto& c : cases)
    {
        // An empty path stands for the root, since find takes paths below it.
        auto* node = c.node[0] == 0 ? &root() : root().find (c.node);
        ASSERT_NE (node, nullptr) << c.node;
        EXPECT_EQ (writeNode (*node, c.offset), c.expected) << c.what;
    }
}

TEST_F (TreeTextTest, WritingAParentSkipsItsDashBranches)
{
    // Offset 0 gives absolute lines, so the searches below match whole paths.
    const auto text = writeNode (root(), 0);

    EXPECT_NE (text.find ("/fx/1/par "), std::string::npos);
    EXPECT_EQ (text.find ("-prefs"), std::string::npos);
}

TEST_F (TreeTextTest, WriterNeedsRoomForAWholeLine)
{
    // Filled with '*' so that any byte the writer touches would show.
    std::vector<char> buffer (1000, '*');
    bool truncated = false;

    // 100 bytes of room: nothing is written and the position comes back unchanged.
    EXPECT_EQ (tree.strip1().mix->writeText (buffer.data(), 300, 0, 400, &truncated), 300);
    // The flag reports the refusal even though nothing was written.
    EXPECT_TRUE (truncated);
    EXPECT_EQ (buffer[300], '*');

    // A one-line buffer holds a node's own values; the send is left out and reported, and the
    // parameter after it still names itself.
    setSampleValues (tree);
    truncated = false;
    EXPECT_EQ (writeNode (*tree.strip1().mix, 0, 512, &truncated), "/ch/01/mix ON -10.0 +20\n/ch/01/mix/mono ON\n");
    EXPECT_TRUE (truncated);
}

TEST_F (TreeTextTest, WriterReportsEveryCut)
{
    setSampleValues (tree);
    // The 64 KiB case is the uncut reference; it must hold the whole sample tree.
    bool wholeCut = false;
    const auto whole = writeNode (root(), 0, 1 << 16, &wholeCut);
    ASSERT_FALSE (wholeCut);

    struct Case
    {
        int32_t capacity;
        bool truncated;
    };

    // Only the first capacity fits the whole text; each smaller one must set the flag.
    const Case cases[] = { { 1 << 16, false }, { 700, true }, { 512, true }, { 511, true } };

    for (const auto& c : cases)
    {
        // Reset for each case, so a true left over from an earlier case cannot pass.
        bool truncated = false;
        const auto text = writeNode (root(), 0, c.capacity, &truncated);

        EXPECT_EQ (truncated, c.truncated) << "capacity " << c.capacity;

        // A cut text is still made of whole lines of the full text.
        if (! text.empty())
        {
            EXPECT_EQ (text.back(), '\n') << "capacity " << c.capacity;
        }
    }
}

TEST_F (TreeTextTest, QuotedTextsReadBackWithoutLosingTheValuesAfterThem)
{
    struct Case
    {
        const char* stored;
        const char* written;   // the name as it stands between the quotes
        const char* readBack;
    };

    // Each character that cannot stand between quotes is replaced, so the value count stays
    // intact. A double quote becomes a single quote, and each tab, control byte or non-ASCII byte
    // becomes '?', while DEL (0x7f) passes through. For example, the two bytes after "caf" give
    // two '?'.
    const Case cases[] =
    {
        { "a b", "a b", "a b" },
        { "", "", "" },
        { "say \"hi\"", "say 'hi'", "say 'hi'" },
        { "tab\there", "tab?here", "tab?here" },
        { "caf\xc3\xa9", "caf??", "caf??" },
        { "bell\x07\x7f", "bell?\x7f", "bell?\x7f" },
    };

    for (const auto& c : cases)
    {
        // A fresh tree for each case keeps one case's name from leaking into the next.
        auto source = testtrees::makeMixerTree();
        source.strip1().name->parseText (c.stored);
        source.strip1().icon->setIndex (9);
        source.strip1().color->parseText ("YE");

        const auto text = writeNode (*source.strip1().config, 0);
        EXPECT_EQ (text, std::string ("/ch/01/config \"") + c.written + "\" 9 YE\n") << c.stored;

        auto target = testtrees::makeMixerTree();
        // Reading the text back shows that the icon and color after the quoted name still land in
        // their own parameters.
        EXPECT_TRUE (treeTextApply (*target.root, text)) << c.stored;
        EXPECT_STREQ (target.strip1().name->getString(), c.readBack);
        EXPECT_EQ (target.strip1().icon->getIndex(), 9) << c.stored;
        EXPECT_EQ (treeTextValueAt (*target.root, "ch/01/config/color"), "YE") << c.stored;
    }
}

TEST_F (TreeTextTest, WholeTreeRoundTripsThroughText)
{
    setSampleValues (tree);

    for (const int32_t offset : { 0, 1 })
    {
        // Offset 0 writes absolute lines and offset 1 writes lines relative to the root; both
        // forms must apply to the root.
        const auto text = writeNode (root(), offset);

        auto copy = testtrees::makeMixerTree();
        // Set first, so the '\' written in the key's place must leave this value untouched.
        copy.key->parseText ("kept");
        EXPECT_TRUE (treeTextApply (*copy.root, text)) << "offset " << offset;
        // Writing the copy must give identical text, which shows that every written value was
        // applied.
        EXPECT_EQ (writeNode (*copy.root, offset), text) << "offset " << offset;

        // The key never travelled.
        EXPECT_STREQ (copy.key->getString(), "kept");
    }
}

//==============================================================================
TEST_F (TreeTextTest, LinesApplyByPathAndValues)
{
    struct Check
    {
        const char* path;
        const char* value;
    };

    struct Case
    {
        const char* what;
        std::string text;
        bool base2;      // apply with /ch/02 as the base instead of the root
        bool result;
        std::vector<Check> checks;
    };

    // On a failing line applyText returns false but goes on with the next line. Within a line,
    // values apply in order up to the first bad one, so the values before it stay: "ON" sticks
    // before "junk" and pan keeps -100.
    const std::vector<Case> cases =
    {
        { "absolute line", "/ch/01/mix ON -10.0 +20", false, true,
          { { "ch/01/mix/on", "ON" }, { "ch/01/mix/fader", "-10.0" }, { "ch/01/mix/pan", "+20" } } },
        { "a path alone selects the node for the relative lines after it", "ch/01/mix\nfader -10.0\non ON", false, true,
          { { "ch/01/mix/fader", "-10.0" }, { "ch/01/mix/on", "ON" } } },
        { "base-relative line", "/mix ON", true, true,
          { { "ch/02/mix/on", "ON" }, { "ch/01/mix/on", "OFF" } } },
        { "comments, empty and blank lines apply", "# title\n\n   \n/ch/01/mix ON", false, true,
          { { "ch/01/mix/on", "ON" } } },
        { "a path that matches nothing fails, the rest still applies", "/ch/09/mix ON\n/ch/01/mix ON", false, false,
          { { "ch/01/mix/on", "ON" } } },
        { "'\\' leaves its parameter unchanged", "/ch/01/mix \\ -10.0", false, true,
          { { "ch/01/mix/on", "OFF" }, { "ch/01/mix/fader", "-10.0" } } },
        { "fewer values than parameters change only the first ones", "/ch/01/mix ON", false, true,
          { { "ch/01/mix/on", "ON" }, { "ch/01/mix/fader", "  -oo" }, { "ch/01/mix/pan", "-100" } } },
        { "a value that does not parse changes nothing after it", "/ch/01/mix MAYBE -10.0", false, false,
          { { "ch/01/mix/on", "OFF" }, { "ch/01/mix/fader", "  -oo" } } },
        { "a bad value stops the line where it stands", "/ch/01/mix ON junk +20", false, false,
          { { "ch/01/mix/on", "ON" }, { "ch/01/mix/pan", "-100" } } },
        { "values fill the whole subtree depth-first, extra values are ignored",
          "/ch/01 \"Vox\" 5 RD ON -10.0 +20 -6.0 PRE ON extra", false, true,
          { { "ch/01/config/name", "Vox" }, { "ch/01/config/color", "RD" }, { "ch/01/mix/pan", "+20" },
            { "ch/01/mix/01/tap", "PRE" }, { "ch/01/mix/mono", "ON" }, { "ch/02/config/name", "" } } },
        { "a quoted value keeps its blanks", "/ch/01/config \"a b\" 7", false, true,
          { { "ch/01/config/name", "a b" }, { "ch/01/config/icon", "7" } } },
        { "empty quotes clear a text", "/ch/01/config \"x\"\n/ch/01/config \"\" 7", false, true,
          { { "ch/01/config/name", "" }, { "ch/01/config/icon", "7" } } },
        { "an unclosed quote runs to the end of the line", "/ch/01/config \"ab c", false, true,
          { { "ch/01/config/name", "ab c" } } },
        { "blanks at the end of a line are no value", "/ch/01/config \"Vox\"  \n/ch/01/mix ON   ", false, true,
          { { "ch/01/config/name", "Vox" }, { "ch/01/mix/on", "ON" } } },
        { "CR LF line ends", "/ch/01/mix ON\r\n/ch/02/mix ON\r\n", false, true,
          { { "ch/01/mix/on", "ON" }, { "ch/02/mix/on", "ON" } } },
        { "a parameter named alone takes one value", "/fx/1\npar/amount 42 17", false, true,
          { { "fx/1/par/amount", "42" } } },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own tree, so the checks see only that case's text.
        auto t = testtrees::makeMixerTree();
        // In the base-relative case the base is /ch/02, so "/mix ON" reaches ch/02/mix/on and
        // ch/01 stays OFF.
        auto* base = c.base2 ? t.strip2().node : t.root.get();

        EXPECT_EQ (treeTextApply (*base, c.text), c.result) << c.what;

        for (const auto& check : c.checks)
            EXPECT_EQ (treeTextValueAt (*t.root, check.path), check.value) << c.what << ": " << check.path;
    }
}

TEST_F (TreeTextTest, ApplyTextLineKeepsTheCurrentNodeUntilAPathAlone)
{
    Cnode* current = &root();

    // A path with no values selects that node as current for the relative lines that follow.
    EXPECT_TRUE (Cnode::applyTextLine (&root(), "ch/02/mix", current));
    EXPECT_EQ (current, tree.strip2().mix);

    // An absolute line with values applies by its own path and leaves current as it was.
    EXPECT_TRUE (Cnode::applyTextLine (&root(), "/ch/01/mix ON", current));
    EXPECT_EQ (current, tree.strip2().mix);

    // A relative line is looked up from current, so "on ON" sets /ch/02/mix/on; index 1 is ON.
    EXPECT_TRUE (Cnode::applyTextLine (&root(), "on ON", current));
    EXPECT_EQ (tree.strip2().on->getIndex(), 1);
}

TEST_F (TreeTextTest, ParseValuesAdvancesPastWhatItRead)
{
    int32_t position = 0;
    const char* text = "\"a b\" 3 GN rest";

    // The three values fill the config node's name, icon and color, and position stops right after
    // "GN", before the blank.
    EXPECT_TRUE (Cnode::parseValues (tree.strip1().config, text, position));
    EXPECT_STREQ (tree.strip1().name->getString(), "a b");
    EXPECT_EQ (std::string (text + position), " rest");

    // An unparsable value fails; empty text has nothing to apply and succeeds.
    EXPECT_FALSE (Cnode::parseValuesText (tree.strip1().on, "maybe"));
    EXPECT_TRUE (Cnode::parseValuesText (tree.strip1().on, ""));
}

//==============================================================================
TEST (TreeTextLines, SplitAt512AndAtEveryByteOutsidePrintableAscii)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };

    // takeTextLine sets start, returns the line's length and moves position past the line and any
    // run of line ends and control bytes after it. A run longer than 512 is cut at 512, and the
    // rest becomes the next line. For "\n\nx" the first call gives an empty line and skips both
    // line ends.
    const std::vector<Case> cases =
    {
        { "a 600-character run is two lines", std::string (600, 'a'),
          { std::string (512, 'a'), std::string (88, 'a') } },
        { "exactly 512 characters and a line end", std::string (512, 'b') + "\n",
          { std::string (512, 'b') } },
        { "runs of line ends and control bytes are skipped", std::string ("a\r\n\n\x01z\n"),
          { "a", "z" } },
        { "non-ASCII bytes end a line, DEL does not", std::string ("ab\xc3\xa9" "c\x7f"),
          { "ab", "c\x7f" } },
        { "a NUL ends a line", std::string ("a\0b", 3), { "a", "b" } },
        { "leading line ends give an empty first line", "\n\nx", { "", "x" } },
    };

    for (const auto& c : cases)
    {
        std::vector<std::string> lines;
        int32_t position = 0;

        // The loop relies on each call advancing position, and stops once position reaches the
        // text size.
        while (position < (int32_t) c.text.size())
        {
            const char* start = nullptr;
            const auto length = takeTextLine (c.text.data(), (int32_t) c.text.size(), position, start);
            lines.emplace_back (start, (size_t) length);
        }

        EXPECT_EQ (lines, c.lines) << c.what;
    }
}

TEST (TreeTextLines, SixHundredCharactersApplyAsTwoLines)
{
    auto t = testtrees::makeMixerTree();

    // Trailing blanks are no value, so the padding changes a line's length but not what it sets.
    auto padded = [] (std::string line, size_t width)
    {
        line.resize (width, ' ');
        return line;
    };

    // With no line end, the 600 characters split at 512, and the first line is exactly the padded
    // "/ch/01/mix ON". The remaining 88 must still apply as a line of their own.
    const auto text = padded ("/ch/01/mix ON", 512) + padded ("/ch/02/mix ON", 88);
    ASSERT_EQ (text.size(), 600u);

    EXPECT_TRUE (Cnode::applyText (t.root.get(), text.data(), (int32_t) text.size()));
    EXPECT_EQ (t.strip1().on->getIndex(), 1);
    EXPECT_EQ (t.strip2().on->getIndex(), 1);
}
