/*
 * Tests the strip nodes of the mixer tree: the input channels, returns, buses, effect sends and
 * the main LR strip. Most tests use a fixture that holds a built MixerTestRoot and a PostedChanges
 * queue, look nodes up by OSC-style path and compare them with tables of expected values. The
 * tables cover child order, value models, display ranges, option texts, ids, shared send pans,
 * posted change groups and the argument counts of node messages. One test builds its own small
 * root to check that group map writes post the solo and mute indicators again. The last test
 * compares a dump of the whole tree with a stored golden file.
 */
#include "tests/support/Golden.h"
#include "tests/support/MixerTestRoot.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/TreeDump.h"

#include "model/node/ParamTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    /** The names of a node's children in ring order, space separated. */
    std::string childNames (const Cnode* node)
    {
        std::string names;

        // Walks from the first child along the sibling links. The separator goes only between
        // names, so a node with no children yields an empty string, which the /lr/grp case below
        // expects.
        for (auto* c = node->getFirstChild(); c != nullptr; c = c->getNextSibling())
            names += (names.empty() ? "" : " ") + std::string (c->name);

        return names;
    }

    /** A root with the strips, and a queue that collects what changes post. */
    class StripNodesTest : public ::testing::Test
    {
    protected:
        MixerTestRoot tree;     // built before the queue is installed, so building posts nothing
        // Tests call take() before acting and again after it, so the second take() holds only the
        // entries that one action posted.
        PostedChanges posted;
    };
}

//==============================================================================
TEST_F (StripNodesTest, EachStripKindHasItsSectionsInRingOrder)
{
    // Both ends of the input range are listed, and the aux return beside a numbered one, because
    // strips of one kind must not differ by their position.
    const struct { const char* path; const char* children; } cases[] =
    {
        { "/ch/01",     "config preamp gate dyn insert eq mix grp automix" },
        { "/ch/16",     "config preamp gate dyn insert eq mix grp automix" },
        { "/rtn/aux",   "config preamp eq mix grp" },
        { "/rtn/1",     "config preamp eq mix grp" },
        { "/bus/1",     "config dyn insert eq geq mix grp" },
        { "/fxsend/2",  "config mix grp" },
        { "/lr",        "config dyn insert eq geq mix grp" }
    };

    for (auto& c : cases)
    {
        auto* strip = tree.node (c.path);
        // ASSERT stops the test at a missing path, so childNames never gets a null node; the
        // streamed path names the failing row.
        ASSERT_NE (strip, nullptr) << c.path;
        EXPECT_EQ (childNames (strip), c.children) << c.path;
    }
}

TEST_F (StripNodesTest, SectionsHoldTheParametersOfTheirStripKind)
{
    // The rows show where strip kinds differ: /lr/dyn has no keysrc, bus and LR eqs add mode and
    // six bands, and among the sends 01 and 05 carry a pan while 02, 07 and 10 do not.
    const struct { const char* path; const char* children; } cases[] =
    {
        { "/ch/01/config",      "name color insrc rtnsrc" },
        { "/rtn/aux/config",    "name color rtnsrc" },
        { "/rtn/4/config",      "name color rtnsrc" },
        { "/bus/6/config",      "name color" },
        { "/lr/config",         "name color" },
        { "/ch/01/preamp",      "rtntrim rtnsw invert hpon hpf" },
        { "/rtn/1/preamp",      "rtntrim rtnsw" },
        { "/ch/01/gate",        "on mode thr range attack hold release keysrc filter" },
        { "/ch/01/gate/filter", "on type f" },
        { "/ch/01/dyn",         "on mode det env thr ratio knee mgain attack hold release mix keysrc auto filter" },
        { "/bus/1/dyn",         "on mode det env thr ratio knee mgain attack hold release mix keysrc auto filter" },
        { "/lr/dyn",            "on mode det env thr ratio knee mgain attack hold release mix auto filter" },
        { "/ch/01/insert",      "on sel" },
        { "/ch/01/eq",          "on 1 2 3 4" },
        { "/rtn/1/eq",          "on 1 2 3 4" },
        { "/bus/1/eq",          "on mode 1 2 3 4 5 6" },
        { "/lr/eq",             "on mode 1 2 3 4 5 6" },
        { "/lr/eq/6",           "type f g q" },
        { "/ch/01/mix",         "on fader lr pan 01 02 03 04 05 06 07 08 09 10" },
        { "/rtn/aux/mix",       "on fader lr pan 01 02 03 04 05 06 07 08 09 10" },
        { "/bus/1/mix",         "on fader lr pan" },
        { "/fxsend/2/mix",      "on fader" },
        { "/lr/mix",            "on fader pan" },
        { "/ch/05/mix/01",      "level grpon tap pan" },
        { "/ch/05/mix/02",      "level grpon tap" },
        { "/ch/05/mix/05",      "level grpon tap pan" },
        { "/ch/05/mix/07",      "level grpon tap" },
        { "/ch/05/mix/10",      "level grpon tap" },
        { "/ch/01/grp",         "dca mute" },
        { "/fxsend/4/grp",      "dca mute" },
        { "/lr/grp",            "" },
        { "/ch/01/automix",     "group weight" },
        { "/lr/geq",            "20 25 31.5 40 50 63 80 100 125 160 200 250 315 400 500 630 800 "
                                "1k 1k25 1k6 2k 2k5 3k15 4k 5k 6k3 8k 10k 12k5 16k 20k" }
    };

    for (auto& c : cases)
    {
        auto* node = tree.node (c.path);
        ASSERT_NE (node, nullptr) << c.path;
        EXPECT_EQ (childNames (node), c.children) << c.path;
    }
}

TEST_F (StripNodesTest, StripMembersPointAtTheirChildren)
{
    // The indices used in this test match the strip ids checked further down: 16 is /rtn/aux, 21
    // is /bus/1 and 31 is /lr.
    for (auto* strip : tree.channels)
    {
        ASSERT_NE (strip, nullptr);
        SCOPED_TRACE (strip->path);

        const struct { const char* name; const Cnode* member; } sections[] =
        {
            { "config", strip->config }, { "preamp", strip->preamp }, { "gate", strip->gate },
            { "dyn", strip->dyn }, { "insert", strip->insert }, { "eq", strip->eq }, { "geq", strip->geq },
            { "mix", strip->mix }, { "grp", strip->grp }, { "automix", strip->automix }
        };

        // For a section the strip kind lacks, findPath returns null, so the typed member must be
        // nullptr too. An example is geq on an input strip.
        for (auto& s : sections)
            EXPECT_EQ (strip->findPath (s.name, (int32_t) std::strlen (s.name)), s.member) << s.name;

        // Only input and return strips have ten sends. The check relies on those kinds being
        // ordered at or below kindReturnStrip.
        EXPECT_EQ (strip->mix->sendCount, strip->kind <= kindReturnStrip ? 10 : 0);

        // Each send pointer must be a child of this strip's mix node, not a node shared with
        // another strip.
        for (int s = 0; s < strip->mix->sendCount; ++s)
            EXPECT_EQ (strip->mix->sends[s]->parent, strip->mix);

        // Effect send strips have no eq section, so their eq member is null. Each band records its
        // own zero-based position.
        if (strip->eq != nullptr)
        {
            for (int b = 0; b < strip->eq->bandCount; ++b)
                EXPECT_EQ (strip->eq->bands[b]->band, b);
        }
    }

    auto* ch = tree.channels[0];
    EXPECT_EQ (ch->gate->filter, tree.node ("/ch/01/gate/filter"));
    EXPECT_EQ (ch->gate->keysrc, tree.param ("/ch/01/gate/keysrc"));
    // The dyn section's child named "auto" is held in the member called automatic.
    EXPECT_EQ (ch->dyn->automatic, tree.param ("/ch/01/dyn/auto"));
    // /lr lacks a dyn keysrc and an lr send, /rtn/aux lacks an insrc, and only the bus eq has a
    // mode. Each absent child leaves its member null.
    EXPECT_EQ (tree.channels[31]->dyn->keysrc, nullptr);
    EXPECT_EQ (tree.channels[31]->mix->lr, nullptr);
    EXPECT_EQ (tree.channels[16]->config->insrc, nullptr);
    EXPECT_EQ (tree.channels[21]->eq->mode, tree.param ("/bus/1/eq/mode"));
    EXPECT_EQ (tree.channels[0]->eq->mode, nullptr);
}

//==============================================================================
TEST_F (StripNodesTest, ParametersHaveTheirValueModel)
{
    // kind, positions (maxIndex + 1, or the integer maximum), unit and not-linked flag of the
    // parameters where strip kinds differ or a miscount is easy.
    const struct { const char* path; int32_t kind; int32_t positions; int32_t unit; bool notLinked; } cases[] =
    {
        { "/ch/01/config/name",       kindText,        17,   unitNone,    true  },   // 16 characters
        { "/ch/01/config/color",      kindInteger,     16,   unitNone,    false },
        { "/ch/01/config/insrc",      kindOption,      19,   unitNone,    true  },
        { "/ch/01/config/rtnsrc",     kindOption,      18,   unitNone,    true  },
        { "/rtn/aux/config/rtnsrc",   kindOption,      9,    unitNone,    false },
        { "/ch/01/preamp/rtntrim",    kindLinear,      145,  unitDb,      false },
        { "/ch/01/preamp/hpf",        kindLogarithmic, 101,  unitHz,      false },
        { "/ch/01/gate/mode",         kindOption,      5,    unitNone,    false },
        { "/ch/01/gate/thr",          kindLinear,      161,  unitDb,      false },
        { "/ch/01/gate/range",        kindLinear,      58,   unitDb,      false },
        { "/ch/01/gate/hold",         kindLogarithmic, 101,  unitMs,      false },
        { "/ch/01/gate/keysrc",       kindOption,      23,   unitNone,    true  },
        { "/ch/01/gate/filter/type",  kindOption,      9,    unitNone,    false },
        { "/ch/01/gate/filter/f",     kindLogarithmic, 201,  unitHz,      false },
        { "/ch/01/dyn/thr",           kindLinear,      121,  unitDb,      false },
        { "/ch/01/dyn/ratio",         kindOption,      12,   unitNone,    false },
        { "/ch/01/dyn/knee",          kindLinear,      6,    unitNone,    false },
        { "/ch/01/dyn/mgain",         kindLinear,      49,   unitDb,      false },
        { "/ch/01/dyn/mix",           kindLinear,      51,   unitPercent, false },
        { "/bus/1/dyn/keysrc",        kindOption,      23,   unitNone,    true  },
        { "/ch/01/insert/sel",        kindOption,      9,    unitNone,    true  },
        { "/bus/3/insert/sel",        kindOption,      9,    unitNone,    true  },
        { "/lr/insert/sel",           kindOption,      5,    unitNone,    true  },
        { "/bus/1/eq/mode",           kindOption,      3,    unitNone,    false },
        { "/ch/01/eq/1/type",         kindOption,      6,    unitNone,    false },
        { "/ch/01/eq/1/f",            kindLogarithmic, 201,  unitHz,      false },
        { "/ch/01/eq/1/g",            kindLinear,      121,  unitDb,      false },
        { "/ch/01/eq/1/q",            kindLogarithmic, 72,   unitNone,    false },
        { "/bus/1/geq/20k",           kindLinear,      61,   unitNone,    false },
        { "/ch/01/mix/fader",         kindFaderLevel,  1024, unitDb,      false },
        { "/ch/01/mix/pan",           kindLinear,      101,  unitNone,    true  },
        { "/bus/6/mix/pan",           kindLinear,      101,  unitNone,    true  },
        { "/lr/mix/pan",              kindLinear,      101,  unitNone,    false },
        { "/ch/01/mix/01/level",      kindSendLevel,   161,  unitDb,      false },
        { "/ch/01/mix/06/tap",        kindOption,      6,    unitNone,    false },
        { "/ch/01/mix/07/tap",        kindOption,      5,    unitNone,    false },
        { "/ch/01/mix/03/pan",        kindLinear,      101,  unitNone,    true  },
        { "/ch/01/grp/dca",           kindInteger,     16,   unitNone,    false },
        { "/ch/01/automix/group",     kindOption,      3,    unitNone,    false },
        { "/ch/01/automix/weight",    kindLinear,      49,   unitDb,      false }
    };

    // Each row is checked on kind, position count, unit and the notLinked flag.
    for (auto& c : cases)
    {
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr) << c.path;
        EXPECT_EQ (p->kind, c.kind) << c.path;
        // Positions are maxIndex + 1, except for integers, which count from minIndex. For example,
        // the fader's 1024 positions mean a maxIndex of 1023, and a 16-character name needs 17
        // positions.
        EXPECT_EQ (p->maxIndex + (p->kind == kindInteger ? 1 - p->minIndex : 1), c.positions) << c.path;
        EXPECT_EQ (p->unit, c.unit) << c.path;
        // notLinked is compared as non-zero, so any set value reads as true.
        EXPECT_EQ (p->notLinked != 0, c.notLinked) << c.path;
    }
}

TEST_F (StripNodesTest, RangesReadAsTheMixerShowsThem)
{
    // Display value at the bottom and top index: catches swapped or mistyped range ends.
    const struct { const char* path; float atFirst; float atLast; } cases[] =
    {
        { "/ch/01/preamp/rtntrim",   -18.0f,  18.0f },
        { "/ch/01/preamp/hpf",        20.0f,  400.0f },
        { "/ch/01/gate/range",        3.0f,   60.0f },
        { "/ch/01/gate/hold",         0.02f,  2000.0f },
        { "/ch/01/gate/release",      5.0f,   4000.0f },
        { "/ch/01/dyn/thr",          -60.0f,  0.0f },
        { "/ch/01/eq/1/q",            10.0f,  0.3f },      // falling
        { "/ch/01/eq/2/f",            20.0f,  20000.0f },
        { "/lr/geq/1k",              -15.0f,  15.0f },
        { "/ch/01/mix/fader",        -144.0f, 10.0f },
        { "/ch/01/mix/02/level",     -144.0f, 10.0f },
        { "/ch/01/automix/weight",   -12.0f,  12.0f }
    };

    for (auto& c : cases)
    {
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr) << c.path;
        // The tolerance is relative to the expected value. At /ch/01/dyn/thr the top end is 0.0,
        // so the tolerance is zero and the value must be exact. The eq q row shows that the
        // display value can fall as the index rises.
        p->setIndex (0);
        EXPECT_NEAR (p->getDisplayValue(), c.atFirst, std::abs (c.atFirst) * 1.0e-4f) << c.path;
        p->setIndex (p->maxIndex);
        EXPECT_NEAR (p->getDisplayValue(), c.atLast, std::abs (c.atLast) * 1.0e-4f) << c.path;
    }
}

TEST_F (StripNodesTest, OptionTextsMatchTheMixersOrder)
{
    const struct { const char* path; int32_t index; const char* text; } cases[] =
    {
        { "/ch/03/config/insrc",     15, "In16" },
        { "/ch/03/config/insrc",     16, "L" },
        { "/ch/03/config/insrc",     18, "OFF" },
        { "/ch/03/config/rtnsrc",    17, "U18" },
        { "/rtn/aux/config/rtnsrc",  8,  "U1718" },
        { "/ch/03/gate/keysrc",      16, "Ch16" },
        { "/ch/03/gate/keysrc",      22, "Bus6" },
        { "/ch/03/dyn/ratio",        9,  "10" },
        { "/ch/03/dyn/filter/type",  4,  "1.0" },
        { "/ch/03/insert/sel",       8,  "Fx4B" },
        { "/lr/insert/sel",          4,  "Fx4" },
        { "/ch/03/eq/4/type",        5,  "HCut" },
        { "/ch/03/mix/06/tap",       5,  "GRP" },
        { "/ch/03/mix/10/tap",       4,  "POST" }
    };

    for (auto& c : cases)
    {
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr) << c.path;
        // The index is set before getString is read, so each row reads the text at one position.
        // With 19 insrc positions, index 18 ("OFF") is the last one, and index 22 is the last of
        // the 23 keysrc positions.
        p->setIndex (c.index);
        EXPECT_STREQ (p->getString(), c.text) << c.path << " at " << c.index;
    }
}

TEST_F (StripNodesTest, IdsAreTheStripNumberExceptGraphicBandsAndFilterNodes)
{
    // Sections and parameters take their strip's id; for example, /rtn/aux/eq/4/q is 16. Graphic
    // eq bands use their band position: 20 Hz is 0, 1k is 17 and 20k is 30. A dyn filter node is
    // 256 plus the strip id, so /ch/03 gives 258 and /lr gives 287. The gate filter and the
    // parameters under any filter keep the plain strip id.
    const struct { const char* path; int32_t id; } cases[] =
    {
        { "/ch/01",               0 },
        { "/ch/16/mix/10/level",  15 },
        { "/rtn/aux",             16 },
        { "/rtn/aux/eq/4/q",      16 },
        { "/rtn/4/mix/fader",     20 },
        { "/bus/1",               21 },
        { "/bus/1/geq",           21 },
        { "/bus/1/geq/20",        0 },
        { "/bus/1/geq/1k",        17 },
        { "/lr/geq/20k",          30 },
        { "/fxsend/4/grp/mute",   30 },
        { "/lr",                  31 },
        { "/lr/eq/6",             31 },
        { "/ch/03/gate/filter",   2 },
        { "/ch/03/dyn/filter",    258 },
        { "/lr/dyn/filter",       287 },
        { "/ch/03/dyn/filter/f",  2 }
    };

    for (auto& c : cases)
    {
        auto* node = tree.node (c.path);
        ASSERT_NE (node, nullptr) << c.path;
        EXPECT_EQ (node->id, c.id) << c.path;
    }
}

TEST_F (StripNodesTest, StripPansStartCentredAndSendPansAtTheLeft)
{
    // Strip pans start valid at index 50, the middle of their 101 positions, which displays 0.
    for (auto* path : { "/ch/01/mix/pan", "/rtn/aux/mix/pan", "/bus/6/mix/pan", "/lr/mix/pan" })
    {
        auto* pan = tree.param (path);
        ASSERT_NE (pan, nullptr) << path;
        EXPECT_TRUE (pan->isValid()) << path;
        EXPECT_EQ (pan->getIndex(), 50) << path;
        EXPECT_FLOAT_EQ (pan->getDisplayValue(), 0.0f) << path;
    }

    // Send pans and faders start without a valid value.
    EXPECT_FALSE (tree.param ("/ch/01/mix/01/pan")->isValid());
    EXPECT_FALSE (tree.param ("/ch/01/mix/fader")->isValid());
}

//==============================================================================
TEST_F (StripNodesTest, EvenBusSendsShareThePanOfTheOddSendBeforeThem)
{
    // For each send 1-10: the send whose child pan it uses (0 for none).
    const int panOwner[Cchmix::maxSends] = { 1, 1, 3, 3, 5, 5, 0, 0, 0, 0 };

    // These are /ch/05, /rtn/aux and /rtn/4, so both input and return strips are covered.
    for (auto* strip : { tree.channels[4], tree.channels[16], tree.channels[20] })
    {
        SCOPED_TRACE (strip->path);

        for (int s = 0; s < Cchmix::maxSends; ++s)
        {
            auto* send = strip->mix->sends[s];
            // own is the send's own pan child. It is distinct from the send's pan member, which
            // can point at another send's child.
            auto* own = send->findPath ("pan", 3);

            if (panOwner[s] == 0)
            {
                EXPECT_EQ (send->pan, nullptr) << "send " << s + 1;
                EXPECT_EQ (own, nullptr) << "send " << s + 1;
            }
            else
            {
                // An even send among 2, 4 and 6 uses the pan child of the odd send before it. Only
                // the owning send has a pan child of its own, and sends 7 to 10 have neither.
                EXPECT_EQ (send->pan, strip->mix->sends[panOwner[s] - 1]->findPath ("pan", 3)) << "send " << s + 1;
                EXPECT_EQ (own != nullptr, panOwner[s] == s + 1) << "send " << s + 1;
            }
        }
    }

    EXPECT_EQ (tree.node ("/ch/05/mix/02/pan"), nullptr);
    EXPECT_EQ (tree.channels[4]->mix->sends[1]->pan, tree.param ("/ch/05/mix/01/pan"));
}

//==============================================================================
TEST_F (StripNodesTest, ChangesPostTheGroupOfTheirSection)
{
    // group is the kind in the posted entry, which for most rows is the section's own kind. index
    // is the strip id. Note the exceptions: the /bus/1/geq/1k row posts 21, the strip id, not its
    // node id of 17, and effect send grp parameters post kindMix.
    const struct { const char* path; uint8_t group; uint16_t index; } cases[] =
    {
        { "/ch/03/mix/fader",        kindMix,             2 },
        { "/ch/05/mix/01/pan",       kindSend,            4 },
        { "/ch/03/config/name",      kindStripConfig,     2 },
        { "/rtn/2/preamp/rtnsw",     kindPreamp,          18 },
        { "/ch/03/gate/filter/f",    kindGate,            2 },      // side-chain filters report as their section
        { "/ch/01/dyn/filter/type",  kindDynamics,        0 },
        { "/lr/dyn/filter/on",       kindDynamics,        31 },
        { "/bus/2/insert/sel",       kindInsert,          22 },
        { "/ch/01/eq/on",            kindParametricEq,    0 },
        { "/lr/eq/6/g",              kindEqBand,          31 },
        { "/bus/1/geq/1k",           kindGraphicEq,       21 },
        { "/fxsend/1/grp/dca",       kindMix,             27 },
        { "/ch/16/automix/weight",   kindAutomix,         15 }
    };

    for (auto& c : cases)
    {
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr) << c.path;
        // Drops anything queued before, so the comparison sees only what setIndex posts.
        posted.take();
        p->setIndex (1);

        // oneEntry requires exactly one changeLocal entry, with this group, strip index and
        // parameter.
        EXPECT_EQ (posted.take(), oneEntry (changeLocal, c.group, c.index, p)) << c.path;
    }
}

TEST_F (StripNodesTest, NodeMessagesCarryTheLeadingParameters)
{
    // Argument counts of the node messages the full transfer sends: the parameters before the
    // first inner child.
    const struct { const char* path; int args; } cases[] =
    {
        { "/ch/01/config",       4 },
        { "/rtn/aux/config",     3 },
        { "/bus/1/config",       2 },
        { "/ch/01/preamp",       5 },
        { "/rtn/1/preamp",       2 },
        { "/ch/01/gate",         8 },
        { "/ch/01/gate/filter",  3 },
        { "/ch/01/dyn",          14 },
        { "/bus/1/dyn",          14 },
        { "/lr/dyn",             13 },
        { "/lr/dyn/filter",      3 },
        { "/ch/01/insert",       2 },
        { "/ch/01/eq",           1 },
        { "/bus/1/eq",           2 },
        { "/ch/01/eq/1",         4 },
        { "/bus/1/geq",          31 },
        { "/ch/01/mix",          4 },
        { "/rtn/aux/mix",        4 },
        { "/bus/1/mix",          4 },
        { "/fxsend/1/mix",       2 },
        { "/lr/mix",             3 },
        { "/ch/01/mix/01",       4 },
        { "/ch/01/mix/02",       3 },
        { "/ch/01/mix/10",       3 },
        { "/ch/01/grp",          2 },
        { "/ch/01/automix",      2 }
    };

    for (auto& c : cases)
    {
        auto* node = tree.node (c.path);
        ASSERT_NE (node, nullptr) << c.path;

        // leadingParams counts the parameters before the first inner child. /ch/01/gate has 9
        // children ending in filter, which gives 8. /ch/01/mix is "on fader lr pan 01…", which
        // gives 4. /fxsend/1/mix has no inner child, so both of its parameters count.
        EXPECT_EQ (TreeDump::leadingParams (*node), c.args) << c.path;
    }
}

//==============================================================================
TEST_F (StripNodesTest, GroupMapChangesPostTheSoloAndMuteIndicatorsAgain)
{
    // Sources the indicators are computed from, as the status and preference nodes hold them.
    Cnode root ("/", kindRoot, 0);
    // A separate root holds only what this test needs: one input strip and the solo, hardmute and
    // dcamute parameters under -stat and -prefs.
    auto* ch = root.add<Cnode> ("ch", kindGroup, 0);
    auto* strip = ch->add<Cchannel> ("01", 0, kindInputStrip);
    auto* stat = root.add<Cnode> ("-stat", kindStatus, 0);
    auto* solo = stat->addChild (makeParam (ParamRows::onOff ("solo"), 0));
    auto* prefs = root.add<Cnode> ("-prefs", kindPrefs, 0);
    auto* hardmute = prefs->addChild (makeParam (ParamRows::onOff ("hardmute"), 0));
    auto* dcamute = prefs->addChild (makeParam (ParamRows::onOff ("dcamute"), 0));
    // Paths are built once every node has been added, so each node added before this call gets its
    // path.
    root.buildPaths();

    const struct { int solo, hardmute, dcamute; bool soloAgain, hardmuteAgain; } cases[] =
    {
        { 0, 0, 0, false, false },
        { 1, 0, 0, true,  false },
        { 0, 1, 0, false, true  },
        { 0, 0, 1, false, true  },      // DCA mutes show through the hardmute indicator too
        { 1, 1, 1, true,  true  }
    };

    // Incremented before each write, so the ten writes carry the values 1 to 10 and each one
    // differs from the last.
    int membership = 0;

    for (auto& c : cases)
    {
        solo->setIndex (c.solo);
        hardmute->setIndex (c.hardmute);
        dcamute->setIndex (c.dcamute);
        // Clears the entries posted by setting the three sources, so only the group write's
        // entries are checked.
        posted.take();

        for (auto* p : { strip->grp->dca, strip->grp->mute })
        {
            p->setIndex (++membership % 16);
            bool soloSeen = false, hardmuteSeen = false, ownSeen = false;

            // The write's own entry must come as kindMix with index 0, the strip id.
            for (auto& e : posted.take())
            {
                soloSeen |= e.data == solo;
                hardmuteSeen |= e.data == hardmute;
                ownSeen |= (e.data == p && e.group == kindMix && e.index == 0);
            }

            EXPECT_TRUE (ownSeen) << p->name;
            EXPECT_EQ (soloSeen, c.soloAgain) << p->name << " solo " << c.solo;
            // The hardmute indicator is posted again when either hardmute or dcamute is on, and
            // solo is posted again only when solo is on.
            EXPECT_EQ (hardmuteSeen, c.hardmuteAgain) << p->name << " hardmute " << c.hardmute << " dcamute " << c.dcamute;
        }
    }
}

//==============================================================================
TEST (StripTreeGolden, DumpMatchesTheReviewedGolden)
{
    // A fresh tree is used without the fixture, so the dump sees default values that no other test
    // has changed.
    MixerTestRoot tree;
    const auto actual = TreeDump::dump (tree.root);
    // Any change to the tree's nodes, order or value models changes the dump and fails this test
    // until the golden file is updated.
    expectMatchesGolden (actual, "strips.golden");
}
