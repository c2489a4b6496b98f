#include "tests/support/MixerTestRoot.h"
#include "tests/support/PostedChanges.h"

#include "model/queue/TreeText.h"
#include "model/settings/IoPresetLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
    IoPresetSections sectionsOf (const char* letters)
    {
        // I input, U USB returns, S USB sends, B braidlink, A aux out, M main out.
        const std::string all = "IUSBAM";
        IoPresetSections sections;

        for (const char* l = letters; *l != 0; ++l)
            sections.taken[all.find (*l)] = true;

        return sections;
    }

    /** Whether a routing-scene load keeps the line, read from root as the first line of a file. */
    bool kept (Cnode& root, const IoPresetSections& sections, const char* line, int32_t length)
    {
        return ioPresetLines (root, sections, line, length).length > 0;
    }

    /** The config line of a strip as a scene holds it, without the leading '/'. */
    std::string configLine (Cnode& config)
    {
        char text[600] = {};
        const auto length = config.writeText (text, 0, 1, (int32_t) sizeof (text));
        return std::string (text, (size_t) length - 1);
    }

    class IoPresetLinesTest : public ::testing::Test
    {
    protected:
        MixerTestRoot tree;
        PostedChanges posted;
    };
}

TEST_F (IoPresetLinesTest, WholeConfigLinesGiveOnlyTheirSourcesForTheSectionsTaken)
{
    auto& input = *tree.channels[2]->config;
    auto& aux = *tree.channels[ChannelIndex::auxReturn]->config;

    struct Case
    {
        const char* sections;
        Cchconfig* config;
        bool insrcTaken;
        bool rtnsrcTaken;
    };

    const Case cases[] =
    {
        { "I",   &input, true,  false },
        { "U",   &input, false, true },
        { "IU",  &input, true,  true },
        { "SBAM", &input, false, false },
        { "U",   &aux,   false, true },
        { "I",   &aux,   false, false },
    };

    for (const auto& c : cases)
    {
        auto& config = *c.config;
        config.name->parseText ("Saved");
        config.color->setIndex (3);

        if (config.insrc != nullptr)
            config.insrc->setIndex (5);

        config.rtnsrc->setIndex (4);
        const auto line = configLine (config);

        config.name->parseText ("Now");
        config.color->setIndex (1);

        if (config.insrc != nullptr)
            config.insrc->setIndex (1);

        config.rtnsrc->setIndex (1);
        posted.take();

        EXPECT_FALSE (kept (tree.root, sectionsOf (c.sections), line.c_str(), (int32_t) line.size()))
            << c.sections << ": " << line;

        EXPECT_STREQ (config.name->getTextBuffer(), "Now") << line;
        EXPECT_EQ (config.color->getIndex(), 1) << line;

        if (config.insrc != nullptr)
        {
            EXPECT_EQ (config.insrc->getIndex(), c.insrcTaken ? 5 : 1) << c.sections << ": " << line;
        }

        EXPECT_EQ (config.rtnsrc->getIndex(), c.rtnsrcTaken ? 4 : 1) << c.sections << ": " << line;

        // A copied source is a local change like any edit; the scratch values post nothing.
        const auto entries = posted.take();
        EXPECT_EQ (entries.size(), (size_t) ((c.insrcTaken ? 1 : 0) + (c.rtnsrcTaken ? 1 : 0))) << c.sections;

        for (const auto& e : entries)
            EXPECT_TRUE (e.data == config.insrc || e.data == config.rtnsrc);
    }
}

TEST_F (IoPresetLinesTest, LinesPassOnlyForTheirSectionAndAnExistingNode)
{
    struct Case
    {
        const char* sections;
        const char* line;
        bool accepted;
    };

    const Case cases[] =
    {
        { "I",      "ch/03/config/insrc 4",          true },
        { "U",      "ch/03/config/insrc 4",          false },
        { "U",      "ch/03/config/rtnsrc 2",         true },
        { "IU",     "ch/03/config/name \"x\"",       false },
        { "IU",     "ch/03/mix/fader -10",           false },
        { "IU",     "ch/99/config \"x\" 1 RD 1 1",   false },   // no such strip
        { "IU",     "ch/99/config/insrc 4",          false },
        { "U",      "rtn/aux/config/rtnsrc 2",       true },
        { "U",      "rtn/4/config/rtnsrc 2",         true },
        { "U",      "rtn/5/config/rtnsrc 2",         false },
        { "U",      "rtn/aux/mix/on ON",             false },
        { "I",      "rtn/aux/config/rtnsrc 2",       false },
        { "M",      "routing/main/01 1 2",           true },
        { "M",      "routing/main/99 1 2",           false },   // no such output
        { "IUSBA",  "routing/main/01 1 2",           false },
        { "S",      "routing/usb/18 1",              true },
        { "B",      "routing/vesta/01 1",            true },
        { "A",      "routing/aux/06 1",              true },
        { "A",      "routing/usb/01 1",              false },
        { "IUSBAM", "headamp/01 1",                  false },
        { "IUSBAM", "-prefs/name \"x\"",             false },
        { "IUSBAM", "",                              false },

        // The node reached decides, however the path is spelled.
        { "S",      "/routing/usb/01 1",             true },    // a leading slash starts at the root too
        { "S",      "  routing/usb/01 1",            true },
        { "S",      "routing/usb/02/.01 1",          true },    // a dot steps up to the group
        { "M",      "routing/usb/.main/01 1",        true },    // ... and to another group
        { "S",      "routing/usb/.main/01 1",        false },
        { "I",      "routing/usb/..ch/03/config/insrc 4", true },
        { "SBAM",   "routing/usb/..ch/03/config/insrc 4", false },
        { "IUSBAM", "routing/usb/..ch/05/mix/on ON", false },
        { "IUSBAM", "routing/main/01/...ch/06/mix/fader -10", false },
        { "IUSBAM", "routing/vesta/..ch/07/config/name \"ROUTED\"", false },
        { "IUSBAM", "routing/aux/..dca/1/config/name \"RDCA\"", false },
        { "IUSBAM", "ch/03/config/insrc/.name \"x\"", false },
        { "IUSBAM", "ch/03/config/.mix/on ON",      false },
        { "IUSBAM", "routing/usb 1 2 3",             false },   // a group's values reach no single output
        { "IUSBAM", "routing 1 2 3",                 false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (kept (tree.root, sectionsOf (c.sections), c.line, (int32_t) std::strlen (c.line)), c.accepted)
            << c.sections << ": " << c.line;
}

TEST_F (IoPresetLinesTest, NothingPastTheLineEndIsRead)
{
    // The routing prefix would match only by reading past the line's end.
    const char text[] = "routing/mai" "n/01 1 2\n";
    EXPECT_FALSE (kept (tree.root, sectionsOf ("M"), text, 11));

    // A whole config line cut before its values takes nothing.
    auto& config = *tree.channels[0]->config;
    config.insrc->setIndex (7);
    const auto line = configLine (config);
    config.insrc->setIndex (2);

    EXPECT_FALSE (kept (tree.root, sectionsOf ("I"), line.c_str(), 12));
    EXPECT_EQ (config.insrc->getIndex(), 2);
}

TEST_F (IoPresetLinesTest, MalformedAndCutLinesFromAFileAreRejected)
{
    struct Case
    {
        const char* line;
        int32_t length;     // -1: the whole text
    };

    const Case cases[] =
    {
        { "ch", -1 },                           // no path below the prefix
        { "ch/", -1 },
        { "ch/01/conf", -1 },                   // shorter than a config path
        { "ch/01/configX 1", -1 },              // not the config node
        { "chx/01/config/insrc 1", -1 },
        { "ch/1/config/insrc 1", -1 },          // a strip number of one digit names no strip
        { "ch/01/config/insrc 1", 11 },         // cut inside the path
        { "ch/01/config/insrc 1", 12 },         // cut after "config": no values to take
        { "ch/17/config/insrc 1", -1 },         // no such input
        { "rt", -1 },
        { "rtn/", -1 },
        { "rtn/9/config/rtnsrc 1", -1 },
        { "rtn/aux/config/rtnsrc 1", 10 },
        { "rtn/aux/config", -1 },               // a whole aux config line without values
        { "routing", -1 },
        { "routing/usb", -1 },
        { "routing/main/01 1 2", 7 },
        { "routing/vesta/17 1", -1 },           // no such output
        { "\x01\x02", -1 },
    };

    auto& insrc = *tree.channels[0]->config->insrc;
    insrc.setIndex (3);
    posted.take();

    for (const auto& c : cases)
    {
        const auto length = c.length < 0 ? (int32_t) std::strlen (c.line) : c.length;
        EXPECT_FALSE (kept (tree.root, sectionsOf ("IUSBAM"), c.line, length)) << c.line << " / " << length;
    }

    EXPECT_EQ (insrc.getIndex(), 3);
    EXPECT_TRUE (posted.take().empty());

    // Nothing at all, and a line longer than any the tree reads, are refused without harm; the
    // filter refuses a missing line whatever it was said to reach.
    EXPECT_FALSE (kept (tree.root, sectionsOf ("IUSBAM"), "routing/usb/01 1", -5));
    Cnode* next = nullptr;
    TextLineTarget reached;
    ASSERT_TRUE (mayApplyFileLine (tree.root, tree.root, "routing/usb/01 1", 16, next, &reached));
    EXPECT_FALSE (acceptIoPresetLine (sectionsOf ("IUSBAM"), nullptr, 10, reached));
    EXPECT_FALSE (acceptIoPresetLine (sectionsOf ("IUSBAM"), "routing/usb/01 1", -5, reached));

    std::string longLine = "routing/usb/01";
    longLine.append ((size_t) maxTextLineLength * 2, 'x');
    EXPECT_FALSE (kept (tree.root, sectionsOf ("IUSBAM"), longLine.c_str(), (int32_t) longLine.size()));
}

TEST_F (IoPresetLinesTest, AConfigLineCutShortOrWithAnUnreadableSourceTakesOnlyTheSourcesItGivesReadably)
{
    auto& input = *tree.channels[8]->config;
    auto& aux = *tree.channels[ChannelIndex::auxReturn]->config;

    // "=" where the source stays as it was: In04 and U07 on the input, U1516 on the aux return.
    struct Case
    {
        const char* sections;
        const char* line;
        const char* insrc;
        const char* rtnsrc;
    };

    const Case cases[] =
    {
        { "I",  "/ch/09/config \"NAMEONLY\"",                 "=",    "=" },
        { "IU", "/ch/09/config \"NAMEONLY\"",                 "=",    "=" },
        { "IU", "ch/09/config \"X\" 3",                       "=",    "=" },
        { "IU", "ch/09/config \"X\" 3   ",                    "=",    "=" },
        { "IU", "ch/09/config \"X\" 3 In11",                  "In11", "=" },
        { "IU", "/ch/09/config \"X\" 3 BOGUS U05",            "=",    "U05" },
        { "U",  "ch/09/config \"X\" 3 BOGUS U05",             "=",    "U05" },
        { "I",  "ch/09/config \"X\" 3 BOGUS U05",             "=",    "=" },
        { "IU", "ch/09/config \"X\" 3 In11 BOGUS",            "In11", "=" },
        { "IU", "ch/09/config \"X\" 3 In11 \"U05\"",          "In11", "U05" },
        { "IU", "ch/09/config \"X\" WHITE In11 U05",          "In11", "U05" },   // a bad colour costs only itself
        { "IU", "ch/09/config \"X\" 3 In11 U05 EXTRA",        "In11", "U05" },
        { "IU", "ch/09/config \"unclosed 3 In11 U05",         "=",    "=" },     // the name takes the rest
        { "U",  "rtn/aux/config \"X\" 2",                     nullptr, "=" },
        { "U",  "rtn/aux/config \"X\" 2 BOGUS",               nullptr, "=" },
        { "U",  "rtn/aux/config \"X\" 2 U0506",               nullptr, "U0506" },
        { "U",  "/rtn/aux/config \"X\"",                      nullptr, "=" },
    };

    const auto textOf = [] (Cparam& p)
    {
        char text[64] = {};
        p.format (text, sizeof (text));
        return juce::String (text).trim().toStdString();
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.sections) + ": " + c.line);
        auto& config = c.insrc != nullptr ? input : aux;
        const std::string insrcBefore = "In04";
        const std::string rtnsrcBefore = c.insrc != nullptr ? "U07" : "U1516";

        if (config.insrc != nullptr)
        {
            ASSERT_TRUE (config.insrc->parseText (insrcBefore.c_str()));
        }

        ASSERT_TRUE (config.rtnsrc->parseText (rtnsrcBefore.c_str()));
        posted.take();

        EXPECT_FALSE (kept (tree.root, sectionsOf (c.sections), c.line, (int32_t) std::strlen (c.line)));

        const bool insrcTaken = c.insrc != nullptr && std::strcmp (c.insrc, "=") != 0;
        const bool rtnsrcTaken = std::strcmp (c.rtnsrc, "=") != 0;

        if (config.insrc != nullptr)
        {
            EXPECT_EQ (textOf (*config.insrc), insrcTaken ? std::string (c.insrc) : insrcBefore);
        }

        EXPECT_EQ (textOf (*config.rtnsrc), rtnsrcTaken ? std::string (c.rtnsrc) : rtnsrcBefore);

        // Only a source taken is changed, and so sent.
        const auto entries = posted.take();
        EXPECT_EQ (entries.size(), (size_t) ((insrcTaken ? 1 : 0) + (rtnsrcTaken ? 1 : 0)));

        for (const auto& e : entries)
            EXPECT_TRUE ((insrcTaken && e.data == config.insrc) || (rtnsrcTaken && e.data == config.rtnsrc));
    }
}
