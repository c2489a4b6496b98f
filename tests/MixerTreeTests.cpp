/*
 * Checks the mixer tree that createTrees builds: the order of the root's children, that each
 * member pointer matches the node found by its path and carries the expected id, model-name
 * parsing, that every transfer address resolves to a node that starts with parameters, the
 * link-config wiring, and a whole-tree golden dump. Every test reaches the tree through
 * mixerTreeTree, which builds the trees at most once per process and then returns the global
 * mixerTree. The at helper resolves a path written with or without a leading slash. leadingParams
 * counts the run of parameters at the head of a node's child list.
 */
#include "link/TransferPaths.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/Golden.h"
#include "tests/support/TreeDump.h"

#include <gtest/gtest.h>

namespace
{
    /** The program builds its trees once; so do the tests. */
    Croot& mixerTreeTree()
    {
        // A function-local static runs its initialiser only once, so later calls skip createTrees
        // and reuse the global trees.
        static const bool built = [] { createTrees(); return true; }();
        (void) built;
        return *mixerTree;
    }

    Cnode* at (const std::string& path)
    {
        // find takes paths without the leading slash, so one leading '/' is skipped by offsetting
        // the pointer; an empty string reads its terminating null at path[0] and passes an empty
        // path.
        return mixerTreeTree().find (path.c_str() + (path[0] == '/' ? 1 : 0));
    }

    int leadingParams (const Cnode& node)
    {
        int count = 0;

        // Only the unbroken run from the first child counts: children param, param, group, param
        // give 2.
        for (auto* c = node.getFirstChild(); c != nullptr && c->isParam(); c = c->getNextSibling())
            ++count;

        return count;
    }
}

TEST (MixerTree, RootChildrenInRingOrder)
{
    const char* const expected[] = { "config", "ch", "rtn", "bus", "fxsend", "lr", "dca", "fx", "routing",
                                     "headamp", "-prefs", "-stat", "-snap", "-action", "-localprefs" };
    int i = 0;

    for (auto* c = mixerTreeTree().getFirstChild(); c != nullptr; c = c->getNextSibling(), ++i)
    {
        // Stops the test before expected[i] is read past its 15 entries if the root has more
        // children.
        ASSERT_LT (i, 15);
        EXPECT_STREQ (c->name, expected[i]);
    }

    // Catches a root with fewer than 15 children, which the loop alone would not notice.
    EXPECT_EQ (i, 15);
    EXPECT_STREQ (mixerTreeTree().path, "/");
    // The local tree is a separate root with its own path.
    EXPECT_STREQ (localTree->path, "local");
}

TEST (MixerTree, MembersPathsAndIds)
{
    auto& root = mixerTreeTree();

    struct Case { const char* path; Cnode* member; int32_t id; };
    // Strips share one id sequence: ch 0 to 15, rtn aux 16, rtn 1 to 4 as 17 to 20, bus 21 to 26,
    // fxsend 27 to 30, lr 31, then DCAs 32 to 35; outputs and fx units use their own index, and
    // /headamp/24 is headamps[23] with id 24.
    const Case cases[] = {
        { "/ch/01", root.channels[0], 0 },
        { "/ch/16", root.channels[15], 15 },
        { "/rtn/aux", root.channels[16], 16 },
        { "/rtn/1", root.returnStrips[1], 17 },
        { "/rtn/4", root.channels[20], 20 },
        { "/bus/1", root.busStrips[0], 21 },
        { "/bus/6", root.channels[26], 26 },
        { "/fxsend/1", root.fxSendStrips[0], 27 },
        { "/fxsend/4", root.channels[30], 30 },
        { "/lr", root.mainStrip, 31 },
        { "/dca/1", root.dcas[0], 32 },
        { "/dca/4", root.dcas[3], 35 },
        { "/routing/main/01", root.outputs[0], 0 },
        { "/routing/aux/01", root.outputs[2], 2 },
        { "/routing/vesta/16", root.outputs[23], 23 },
        { "/routing/usb/18", root.outputs[41], 41 },
        { "/headamp/24", root.headamps[23], 24 },
        { "/fx/4", root.fxUnits[3], 3 },
        { "/config", root.config, 0 },
        { "/-prefs", root.prefs, 0 },
        { "/-stat", root.stat, 0 },
        { "/-snap", root.snap, 0 },
        { "/-action", root.action, 0 },
        { "/-localprefs", root.localPrefs, 0 },
    };

    for (const auto& c : cases)
    {
        ASSERT_NE (c.member, nullptr) << c.path;
        // The member must be the very node that find returns, and its stored path includes the
        // leading slash.
        EXPECT_EQ (at (c.path), c.member) << c.path;
        EXPECT_STREQ (c.member->path, c.path);
        EXPECT_EQ (c.member->id, c.id) << c.path;
    }

    // The main strip is also the last of the 32 entries in channels.
    EXPECT_EQ (root.mainStrip, root.channels[31]);

    // A strip's id reaches every parameter inside it, DCAs included.
    for (const char* path : { "/ch/03/mix/fader", "/rtn/aux/mix/fader", "/dca/2/fader", "/dca/4/config/name" })
    {
        auto* p = at (path);
        ASSERT_NE (p, nullptr) << path;
        const auto* strip = p->parent;

        // Climbs from the parameter's parent and stops at a child of the root, below a parent that
        // is not a group, at a DCA, or at a kind in the range kindInputStrip to kindMainStrip.
        while (strip->parent != &root && strip->parent->kind == kindGroup && strip->kind != kindDca
               && (strip->kind < kindInputStrip || strip->kind > kindMainStrip))
            strip = strip->parent;

        EXPECT_EQ (p->id, strip->id) << path;
    }

    // /dca/2 is dcas[1], so its fader gets 32 + 1 = 33.
    EXPECT_EQ (at ("/dca/2/fader")->id, 33);
}

TEST (MixerTree, ModelNames)
{
    // before is the value passed in with the text. The cases show that Finch gives 3 but finch
    // keeps the passed 2, that unlisted texts such as Plover or Kit keep the passed value, and
    // that an empty text or K gives 0.
    struct Case { const char* text; int before; int expected; };
    const Case cases[] = {
        { "Kestrel", 2, 0 }, { "Kite", 0, 1 }, { "Hawk", 0, 1 }, { "Lark", 0, 2 }, { "Wren", 0, 3 },
        { "Finch", 0, 3 }, { "finch", 2, 2 }, { "Plover", 2, 2 }, { "", 3, 0 }, { "K", 3, 0 }, { "Kit", 3, 3 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (modelClassFromText (c.text, c.before), c.expected) << c.text;
}

TEST (MixerTree, EveryTransferAddressResolves)
{
    EXPECT_EQ (MixerStatusPaths().size(), 82u);
    // The status path count depends on the model class: 79 for class 1 and all 82 for class 2.
    EXPECT_EQ (mixerStatusPathCount (1), 79);
    EXPECT_EQ (mixerStatusPathCount (2), 82);
    // Channel entries run from index 15 to 414, so 400 entries for 16 channels, 25 each; return
    // aux follows at 415.
    EXPECT_EQ (FullTransferPaths().size(), 693u);
    EXPECT_EQ (UsbEntryPaths().size(), 200u);
    EXPECT_EQ (FullTransferPaths().front(), "/config/chlink");
    EXPECT_EQ (FullTransferPaths()[15], "/ch/01/config");
    EXPECT_EQ (FullTransferPaths()[414], "/ch/16/automix");
    EXPECT_EQ (FullTransferPaths()[415], "/rtn/aux/config");
    EXPECT_EQ (FullTransferPaths()[509], "/rtn/4/grp");
    EXPECT_EQ (FullTransferPaths()[619], "/routing/main/01");
    EXPECT_EQ (FullTransferPaths().back(), "/fx/4/par");
    EXPECT_EQ (UsbEntryPaths().back(), "/-stat/usb/200");

    for (const auto& path : MixerStatusPaths())
        EXPECT_NE (at (path), nullptr) << path;

    for (const auto& path : UsbEntryPaths())
        EXPECT_NE (at (path), nullptr) << path;

    // Each node of the transfer is sent as one node-values message: it must lead with parameters.
    for (const auto& path : FullTransferPaths())
    {
        auto* node = at (path);
        ASSERT_NE (node, nullptr) << path;
        // Each transfer node must be a container whose children start with at least one parameter.
        EXPECT_FALSE (node->isParam()) << path;
        EXPECT_GT (leadingParams (*node), 0) << path;
    }

    struct Arity { const char* path; int count; };
    const Arity arities[] = {
        { "/ch/01/mix", 4 }, { "/fx/1", 2 }, { "/fx/1/par", 64 }, { "/dca/1", 2 }, { "/config/mute", 4 },
    };

    for (const auto& a : arities)
        EXPECT_EQ (leadingParams (*at (a.path)), a.count) << a.path;
}

TEST (MixerTree, LinkConfigSwitchesAreWired)
{
    mixerTreeTree();
    EXPECT_EQ (linkConfigSwitches.preamp, at ("/config/linkcfg/preamp"));
    EXPECT_EQ (linkConfigSwitches.fdrmute, at ("/config/linkcfg/fdrmute"));
    // The first fx unit's return mix must be the mix node of return 1.
    EXPECT_EQ (mixerTreeTree().fxUnits[0]->returnMix, at ("/rtn/1/mix"));
}

// The whole mixer tree, reviewed once; any moved number shows up here.
TEST (MixerTree, MatchesGoldenDump)
{
    const auto actual = dumpTree (mixerTreeTree());
    // Any change to a name, path, id or order anywhere in the tree changes the dump and fails this
    // comparison.
    expectMatchesGolden (actual, "mixer.golden");
}

TEST (MixerTree, ConcurrentTreesBuiltAheadOnAThreadOfTheirOwnAreTheSame)
{
    // The build is started ahead before createTrees is called; the resulting tree must still equal
    // the golden dump, and the globals must still be wired.
    startBuildingTrees();
    createTrees();

    expectMatchesGolden (dumpTree (*mixerTree), "mixer.golden");
    EXPECT_EQ (linkConfigSwitches.fdrmute, at ("/config/linkcfg/fdrmute"));
    ASSERT_NE (localTree, nullptr);
    EXPECT_NE (localTree->setup, nullptr);
    EXPECT_FALSE (juce::String (localTree->setup->path).isEmpty());
}
