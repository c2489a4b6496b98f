/*
 * Tests the mixer tree's global nodes: the config group with its link, solo, automix and
 * mute-group children, and the DCA, headamp and routing nodes. Each test gets a fresh
 * MixerTestRoot and a PostedChanges queue that gathers what parameter changes post, so entries can
 * be taken and compared. Tests check node layout by walking siblings and looking up paths, along
 * with parameter ids and value ranges and what each change posts. They also check how
 * copyLinkedValuesFrom decides which values a stereo partner takes. wireLinkConfigSwitches sets
 * shared state, which TearDown clears after every test.
 */
#include "tests/support/MixerTestRoot.h"

#include "tests/support/PostedChanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    /** A root with the strips and global nodes, a queue that collects what changes post, and
        the link configuration switches left as they were found. */
    class GlobalNodesTest : public ::testing::Test
    {
    protected:
        // linkConfigSwitches outlives the fixture, so it is reset to its value-initialised state
        // here. Otherwise a test that wired the switches would change copying in the tests that
        // follow.
        void TearDown() override { linkConfigSwitches = {}; }

        MixerTestRoot tree;
        PostedChanges posted;
    };
}

//==============================================================================
TEST_F (GlobalNodesTest, ConfigHoldsItsNodesInRingOrder)
{
    // The expected children of /config, in sibling order. The children count covers only
    // parameters, and amixenable and amixlock share one kind.
    const struct { const char* name; int32_t kind; int32_t id; int children; } cases[] =
    {
        { "chlink",     kindStereoLink,    0, 8 },
        { "buslink",    kindStereoLink,    3, 3 },
        { "linkcfg",    kindLinkConfig,    0, 4 },
        { "solo",       kindSolo,          0, 10 },
        { "amixenable", kindAutomixEnable, 0, 2 },
        { "amixlock",   kindAutomixEnable, 0, 2 },
        { "mute",       kindMuteGroups,    0, 4 }
    };

    // The config group must be the root's first child.
    EXPECT_EQ (tree.root.getFirstChild(), tree.config);
    EXPECT_EQ (tree.config->kind, kindGroup);

    auto* node = tree.config->getFirstChild();

    for (auto& c : cases)
    {
        ASSERT_NE (node, nullptr) << c.name;
        EXPECT_STREQ (node->name, c.name);
        EXPECT_EQ (node->kind, c.kind) << c.name;
        EXPECT_EQ (node->id, c.id) << c.name;

        int children = 0;

        // Every child of these nodes must be a parameter, counted as the walk advances.
        for (auto* p = node->getFirstChild(); p != nullptr; p = p->getNextSibling(), ++children)
            EXPECT_TRUE (p->isParam()) << p->path;

        EXPECT_EQ (children, c.children) << c.name;
        node = node->getNextSibling();
    }

    // After the seven listed nodes the config group must have no further sibling.
    EXPECT_EQ (node, nullptr);
}

TEST_F (GlobalNodesTest, ConfigMembersPointAtTheirSwitches)
{
    // Lookup by path must return the very pointer the config node holds. The ids number the
    // linkcfg switches 0 to 3 and the mute groups from 0, and give both X and Y switches id 1.
    const struct { const char* path; const Cnode* member; int32_t id; } cases[] =
    {
        { "/config/linkcfg/preamp",  tree.config->linkPreamp,    0 },
        { "/config/linkcfg/eq",      tree.config->linkEq,        1 },
        { "/config/linkcfg/dyn",     tree.config->linkDyn,       2 },
        { "/config/linkcfg/fdrmute", tree.config->linkFdrmute,   3 },
        { "/config/solo",            tree.config->solo,          0 },
        { "/config/amixenable/X",    tree.config->amixenableX,   1 },
        { "/config/amixenable/Y",    tree.config->amixenableY,   1 },
        { "/config/amixlock/X",      tree.config->amixlockX,     1 },
        { "/config/amixlock/Y",      tree.config->amixlockY,     1 },
        { "/config/mute/1",          tree.config->muteGroups[0], 0 },
        { "/config/mute/4",          tree.config->muteGroups[3], 3 }
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (tree.node (c.path), c.member) << c.path;
        ASSERT_NE (c.member, nullptr) << c.path;
        EXPECT_EQ (c.member->id, c.id) << c.path;
    }
}

TEST_F (GlobalNodesTest, SoloParametersCarryTheirOwnIds)
{
    // Ids jump from 4 to 9 and from 11 to 15, so a parameter's id cannot be inferred from its
    // position among the solo children. positions is maxIndex + 1, e.g. 161 steps for level.
    const struct { const char* name; int32_t id; int32_t kind; int32_t positions; } cases[] =
    {
        { "level",      0,  kindSendLevel, 161 },
        { "source",     1,  kindOption,    15 },
        { "sourcetrim", 2,  kindLinear,    73 },
        { "chmode",     3,  kindOption,    2 },
        { "busmode",    4,  kindOption,    2 },
        { "dimatt",     9,  kindLinear,    41 },
        { "dim",        10, kindOption,    2 },
        { "mono",       11, kindOption,    2 },
        { "mute",       15, kindOption,    2 },
        { "dimpfl",     16, kindOption,    2 }
    };

    auto* p = tree.config->solo->getFirstChild();

    for (auto& c : cases)
    {
        ASSERT_NE (p, nullptr) << c.name;
        EXPECT_STREQ (p->name, c.name);
        EXPECT_EQ (p->id, c.id) << c.name;
        EXPECT_EQ (p->kind, c.kind) << c.name;
        // maxIndex is the last valid index, hence the + 1 to get the number of positions.
        EXPECT_EQ (p->asParam()->maxIndex + 1, c.positions) << c.name;
        p = p->getNextSibling();
    }

    // Index 14 is the last of the 15 source positions.
    tree.config->solo->source->setIndex (14);
    EXPECT_STREQ (tree.config->solo->source->getString(), "Bus56");
}

//==============================================================================
TEST_F (GlobalNodesTest, PairedStripsShareOneLinkSwitch)
{
    for (int32_t i = 0; i < ChannelIndex::stripCount; ++i)
    {
        SCOPED_TRACE (tree.channels[i]->path);
        const char* expected = nullptr;
        std::string path;

        if (i < ChannelIndex::firstReturn)
        {
            // Clearing the low bit pairs strips 2k and 2k+1. For example, i = 5 gives left = 4 and
            // the path /config/chlink/5-6, the same path as for i = 4.
            const int left = i & ~1;
            path = "/config/chlink/" + std::to_string (left + 1) + "-" + std::to_string (left + 2);
        }
        else if (i >= ChannelIndex::firstBus && i < ChannelIndex::firstFxSend)
        {
            // Buses count from firstBus, so the first two buses share /config/buslink/1-2. Strips
            // from firstReturn up to firstBus, and from firstFxSend on, take neither branch.
            const int left = (i - ChannelIndex::firstBus) & ~1;
            path = "/config/buslink/" + std::to_string (left + 1) + "-" + std::to_string (left + 2);
        }

        if (! path.empty())
            expected = path.c_str();

        // An empty path leaves expected null, meaning the strip must have no link switch at all.
        if (expected == nullptr)
        {
            EXPECT_EQ (tree.channels[i]->link, nullptr);
        }
        else
        {
            ASSERT_NE (tree.param (expected), nullptr) << expected;
            EXPECT_EQ (tree.channels[i]->link, tree.param (expected));
        }
    }
}

TEST_F (GlobalNodesTest, LinkAndMuteGroupSwitchesPostTheirOwnHeads)
{
    // Link and mute-group switches post their own kind with an index. For chlink the index is the
    // zero-based left strip (15-16 gives 14), buslink adds 21 to its zero-based left bus (5-6
    // gives 25), and mute groups count from 0. Every other parameter reports the kind and id of
    // the node it sits in.
    const struct { const char* path; uint8_t group; uint16_t index; } cases[] =
    {
        { "/config/chlink/1-2",   kindStereoLink, 0 },
        { "/config/chlink/3-4",   kindStereoLink, 2 },
        { "/config/chlink/15-16", kindStereoLink, 14 },
        { "/config/buslink/1-2",  kindStereoLink, 21 },
        { "/config/buslink/5-6",  kindStereoLink, 25 },
        { "/config/mute/1",       kindMuteGroups, 0 },
        { "/config/mute/4",       kindMuteGroups, 3 },
        // The others report as their node.
        { "/config/linkcfg/dyn",  kindLinkConfig, 0 },
        { "/config/solo/dimpfl",  kindSolo,       0 },
        { "/config/amixlock/Y",   kindAutomixEnable, 0 },
        { "/dca/2/fader",         kindDca,        33 },
        { "/dca/2/config/name",   kindStripConfig, 33 },
        { "/headamp/17/gain",     kindHeadamp,    17 },
        { "/routing/aux/01/src",  kindOutput,     2 },
        { "/routing/usb/18/pos",  kindOutput,     41 }
    };

    for (auto& c : cases)
    {
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr) << c.path;
        // Drops whatever earlier steps posted, so the comparison below sees only the change just
        // made.
        posted.take();

        // Each parameter is changed once locally and once as if from the mixer. Each change must
        // post exactly one entry tagged with its source.
        for (const bool fromMixer : { false, true })
        {
            if (fromMixer)
                p->setIndexFromMixer (0);
            else
                p->setIndex (1);

            EXPECT_EQ (posted.take(), oneEntry (fromMixer ? changeFromMixer : changeLocal, c.group, c.index, p)) << c.path;
        }
    }
}

//==============================================================================
TEST_F (GlobalNodesTest, StereoLinkCopyFollowsTheLinkConfigSwitches)
{
    // Attaches this config's link switches to the shared state so the copy below follows them;
    // TearDown undoes it.
    wireLinkConfigSwitches (*tree.config);

    // A parameter of each section; the one copied when only the named switch is on.
    const struct { const char* path; const char* copiedBy; } probes[] =
    {
        { "preamp/rtntrim",  "preamp" },
        { "gate/thr",        "dyn" },
        { "dyn/thr",         "dyn" },
        { "insert/on",       "dyn" },
        { "eq/1/g",          "eq" },
        { "mix/fader",       "fdrmute" },
        { "grp/mute",        "fdrmute" },
        // Sends and side-chain filters sit below nodes of their own kind, which the switches
        // do not cover: they always follow the partner.
        { "mix/01/level",    "always" },
        { "dyn/filter/f",    "always" },
        { "grp/dca",         "fdrmute" },
        { "config/color",    "always" },
        { "automix/weight",  "always" }
    };

    // With none, every switch is off and only the always entries should copy. Each other pass
    // turns on just the named switch.
    for (auto* sw : { "none", "preamp", "eq", "dyn", "fdrmute" })
    {
        SCOPED_TRACE (sw);

        for (auto* name : { "preamp", "eq", "dyn", "fdrmute" })
            tree.param ((std::string ("/config/linkcfg/") + name).c_str())->setIndex (std::string (name) == sw ? 1 : 0);

        // The left strip at the top of each range, the right one at the bottom.
        for (auto& probe : probes)
        {
            // Putting the left value at maxIndex and the right at 0 makes a copy visible as the
            // right value jumping to maxIndex.
            auto* left = tree.param ((std::string ("/ch/01/") + probe.path).c_str());
            left->setIndex (left->maxIndex);
            tree.param ((std::string ("/ch/02/") + probe.path).c_str())->setIndex (0);
        }

        // channels[1] is the /ch/02 strip, taking values from its partner /ch/01.
        tree.channels[1]->copyLinkedValuesFrom (*tree.channels[0]);

        for (auto& probe : probes)
        {
            // For example, with sw = dyn the entries gate/thr, dyn/thr and insert/on are copied
            // along with the always entries, while eq/1/g stays 0.
            const bool copied = std::string (probe.copiedBy) == "always" || std::string (probe.copiedBy) == sw;
            auto* right = tree.param ((std::string ("/ch/02/") + probe.path).c_str());
            EXPECT_EQ (right->getIndex(), copied ? right->maxIndex : 0) << probe.path;
        }
    }
}

TEST_F (GlobalNodesTest, StereoLinkCopySkipsTheSourcesOfInputsButNotOfReturns)
{
    // With all four switches on, source selectors and pans of input channels and buses keep their
    // own values, while a return's rtnsrc still follows its partner.
    const struct { const char* from; const char* to; bool copied; } cases[] =
    {
        { "/ch/01/config/rtnsrc",   "/ch/02/config/rtnsrc",  false },
        { "/ch/01/config/insrc",    "/ch/02/config/insrc",   false },
        { "/ch/01/gate/keysrc",     "/ch/02/gate/keysrc",    false },
        { "/bus/1/insert/sel",      "/bus/2/insert/sel",     false },
        { "/ch/01/mix/pan",         "/ch/02/mix/pan",        false },
        { "/ch/01/mix/01/pan",      "/ch/02/mix/01/pan",     false },
        { "/rtn/aux/config/rtnsrc", "/rtn/1/config/rtnsrc",  true }
    };

    // Every section linked: only the per-strip flags decide.
    wireLinkConfigSwitches (*tree.config);

    for (auto* p : { tree.config->linkPreamp, tree.config->linkEq, tree.config->linkDyn, tree.config->linkFdrmute })
        p->setIndex (1);

    for (auto& c : cases)
    {
        auto* from = tree.param (c.from);
        auto* to = tree.param (c.to);
        ASSERT_NE (from, nullptr) << c.from;
        ASSERT_NE (to, nullptr) << c.to;
        // 7 and 2 differ, so the final index shows whether the copy happened.
        from->setIndex (7);
        to->setIndex (2);
        to->copyLinkedValuesFrom (*from);
        EXPECT_EQ (to->getIndex(), c.copied ? 7 : 2) << c.to;
    }
}

//==============================================================================
TEST_F (GlobalNodesTest, DcaHeadampAndOutputNodesHaveTheirParameters)
{
    // DCAs stop at 4 and headamps at 24, phantom exists only up to headamp 16, and DCA config
    // lacks the two source parameters.
    const struct { const char* path; bool exists; } cases[] =
    {
        { "/dca/1/on",              true },
        { "/dca/4/fader",           true },
        { "/dca/2/config/name",     true },
        { "/dca/2/config/color",    true },
        { "/dca/2/config/insrc",    false },
        { "/dca/2/config/rtnsrc",   false },
        { "/dca/5",                 false },
        { "/headamp/16/phantom",    true },
        { "/headamp/17/phantom",    false },
        { "/headamp/24/gain",       true },
        { "/headamp/25",            false },
        { "/routing/main/01/src",   true },
        { "/routing/main/02/pos",   false },
        { "/routing/aux/06/pos",    true },
        { "/routing/vesta/16/src",  true },
        { "/routing/usb/18/pos",    true },
        { "/routing/usb/19",        false }
    };

    for (auto& c : cases)
        EXPECT_EQ (tree.node (c.path) != nullptr, c.exists) << c.path;

    // The arrays are zero-based: dcas[1] is /dca/2 and headamps[16] is /headamp/17. Outputs run on
    // across the routing groups, so outputs[41] is /routing/usb/18 and carries id 41.
    EXPECT_EQ (tree.dcas[1]->config, tree.node ("/dca/2/config"));
    EXPECT_EQ (tree.headamps[16]->phantom, nullptr);
    EXPECT_EQ (tree.outputs[0]->pos, nullptr);
    EXPECT_EQ (tree.outputs[41], tree.node ("/routing/usb/18"));
    EXPECT_EQ (tree.outputs[41]->id, 41);
}

TEST_F (GlobalNodesTest, HeadampGainRangesDifferForTheLastEight)
{
    // Both ranges step in half decibels: 72 dB over 144 steps for headamps 1 to 16, and 32 dB over
    // 64 steps for 17 to 24.
    const struct { const char* path; float lowest; float highest; int32_t positions; } cases[] =
    {
        { "/headamp/01/gain", -12.0f, 60.0f, 145 },
        { "/headamp/16/gain", -12.0f, 60.0f, 145 },
        { "/headamp/17/gain", -12.0f, 20.0f, 65 },
        { "/headamp/24/gain", -12.0f, 20.0f, 65 }
    };

    for (auto& c : cases)
    {
        auto* gain = tree.param (c.path);
        ASSERT_NE (gain, nullptr) << c.path;
        EXPECT_EQ (gain->maxIndex + 1, c.positions) << c.path;
        // Both ends are reached by index, so the index-to-dB mapping must land exactly on the
        // lowest and highest values.
        gain->setIndex (0);
        EXPECT_FLOAT_EQ (gain->getDisplayValue(), c.lowest) << c.path;
        gain->setIndex (gain->maxIndex);
        EXPECT_FLOAT_EQ (gain->getDisplayValue(), c.highest) << c.path;
    }
}

TEST_F (GlobalNodesTest, OutputSourcesDependOnTheOutputGroup)
{
    // Typed source names: each output accepts only what its list offers.
    const struct { const char* path; const char* text; bool accepted; int32_t index; } cases[] =
    {
        { "/routing/main/01/src",  "MON",   true,  1 },
        { "/routing/main/02/src",  "U1718", true,  10 },
        { "/routing/main/01/src",  "Ch01",  false, 0 },
        { "/routing/aux/01/src",   "U18",   true,  55 },
        { "/routing/vesta/16/src", "Send4", true,  35 },
        { "/routing/usb/18/src",   "R",     true,  37 },
        { "/routing/usb/18/src",   "U01",   false, 0 },
        { "/routing/usb/01/pos",   "POST",  true,  10 }
    };

    for (auto& c : cases)
    {
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr) << c.path;
        // Resetting to 0 first means a rejected parse shows up as the index staying 0.
        p->setIndex (0);
        // Text is matched only against this output's own source list. Ch01 is not in main's list
        // and U01 is not in usb's, while U18 is found in aux's.
        EXPECT_EQ (p->parseText (c.text), c.accepted) << c.path << " " << c.text;
        EXPECT_EQ (p->getIndex(), c.index) << c.path << " " << c.text;
    }
}
