/*
 * Tests the status parameter tree: which numbered children exist, starting values and clamping,
 * text length limits, the group and index each change posts, and the tree's overall shape against
 * a golden file. Paths name children 1-based while node ids are 0-based. The fixture builds the
 * tree before the queue that collects posted changes. Setting a parameter to the value its
 * constructor gave it posts nothing.
 */
#include "tests/support/Golden.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/StatusBranches.h"
#include "tests/support/StatusDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    /** Routes notifications into a real queue that the test reads back. */
    class StatusNotifications : public ::testing::Test
    {
    protected:
        StatusBranches tree;      // built before the queue exists, as at start
        // Collects what the tree's parameters post, for each case to take in turn.
        PostedChanges posted;
    };
}

//==============================================================================
TEST (StatusNodes, NumberedChildrenExistExactlyWithinTheirRange)
{
    StatusBranches tree;

    struct Case { const char* path; bool exists; int id; };

    // Ids are 0-based, so "-snap/64" is id 63. Names must match exactly: usb entries use three
    // digits, so "1" finds nothing.
    const Case cases[] =
    {
        { "-stat/solosw/01",      true,  0 },
        { "-stat/solosw/54",      true,  53 },
        { "-stat/solosw/55",      false, 0 },
        { "-stat/networks/10",    true,  0 },
        { "-stat/networks/11",    false, 0 },
        { "-stat/usb/001",        true,  0 },
        { "-stat/usb/200",        true,  199 },
        { "-stat/usb/201",        false, 0 },
        { "-stat/usb/1",          false, 0 },     // the listing is named "%03d"
        { "-snap/64",             true,  63 },
        { "-snap/65",             false, 0 },
        { "-prefs/ap/addr",       false, 0 },     // the access point has no address nodes
        { "-prefs/is/gateway/3",  true,  0 },
        { "-prefs/is/gateway/4",  false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        auto* node = tree.root.find (c.path);
        ASSERT_EQ (node != nullptr, c.exists);

        if (node != nullptr)
        {
            EXPECT_EQ (node->id, c.id);
        }
    }

    // find returns the very node the branch keeps in its array.
    EXPECT_EQ (tree.root.find ("-stat/solosw/54"), tree.stat->soloSwitches[53]);
    EXPECT_EQ (tree.root.find ("-stat/usb/200"), tree.stat->dirEntries[199]);
    EXPECT_EQ (tree.root.find ("-snap/07"), tree.snap->slots[6]);
}

TEST (StatusNodes, StartingValuesAndClamping)
{
    // Out-of-range writes clamp to the nearest end: etime 40000 becomes 35999 and usb count 201
    // becomes 200. Flags read as binary, so 5 shows as "%101".
    const StartingValue cases[] =
    {
        { "-stat/tape/rtime",          noSet,  -1000, false, "-1000" },   // before the mixer sent anything
        { "-stat/tape/rtime",          -5000,  -1000, true,  "-1000" },
        { "-stat/tape/etime",          -1,     0,     true,  "0" },
        { "-stat/tape/etime",          40000,  35999, true,  "35999" },
        { "-stat/tape/state",          4,      4,     true,  "REC" },
        { "-stat/usb/count",           201,    200,   true,  "200" },
        { "-stat/usb/count",           -1,     0,     true,  "0" },
        { "-stat/networks/01/strength", 101,   100,   true,  "100" },
        { "-stat/networks/01/flags",   5,      5,     true,  "%101" },
        { "-stat/networks/01/flags",   8,      7,     true,  "%111" },
        { "-stat/keysolo",             99,     39,    true,  "DLR" },
        { "-stat/rta/source",          32,     32,    true,  "MON" },
        { "-stat/solosw/54",           noSet,  0,     true,  "OFF" },     // set by the constructor
        { "-stat/usb/200/type",        1,      1,     true,  "DIR" },
        { "-snap/index",               noSet,  1,     false, "1" },
        { "-snap/index",               0,      1,     true,  "1" },
        { "-snap/index",               65,     64,    true,  "64" },
        { "-snap/load",                0,      0,     true,  "0" },       // a command may name no snapshot
        { "-snap/delete",              65,     64,    true,  "64" },
        { "-action/updnet",            3,      3,     true,  "AP" },
        { "-action/clearsolo",         2,      1,     true,  "1" },
    };

    expectStartingValues (cases);
}

TEST (StatusNodes, TextsKeepAtMostTheirLength)
{
    StatusBranches tree;

    struct Case { const char* path; size_t length; };

    const Case cases[] =
    {
        { "-stat/usb/200/name", 128 },
        { "-stat/usb/path",     256 },
        { "-stat/tape/file",    256 },
        { "-snap/name",         31 },
        { "-snap/64/scope",     59 },
        { "-action/setclock",   14 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr);

        // A text exactly at its limit is kept whole.
        const std::string exact (c.length, 'a');
        p->parseText (exact.c_str());
        EXPECT_EQ (p->getString(), exact);

        // A longer text is cut to the limit, so "cut" never appears.
        const std::string longer = std::string (c.length, 'b') + "cut";
        p->parseText (longer.c_str());
        EXPECT_EQ (p->getString(), std::string (c.length, 'b'));
    }
}

TEST_F (StatusNotifications, ChangesPostTheGroupAndIndexOfTheirNode)
{
    struct Case { const char* path; const char* value; int group; int index; };

    // Each branch posts its own group number. The index is the 0-based position among numbered
    // children, e.g. usb/200 gives 199 and snap/07 gives 6; nested local preferences carry their
    // own index.
    const Case cases[] =
    {
        { "-stat/solo",               "ON",    34, 0 },
        { "-stat/rta/pos",            "POST",  34, 0 },
        { "-stat/networks/03/ssid",   "home",  34, 0 },
        { "-stat/solosw/05",          "ON",    28, 0 },
        { "-stat/tape/state",         "PLAY",  26, 0 },
        { "-stat/usb/count",          "3",     35, 0 },
        { "-stat/usb/200/name",       "x.wav", 35, 199 },
        { "-snap/index",              "7",     33, 0 },
        { "-snap/07/scope",           "abc",   33, 6 },
        { "-action/setclock",         "1",     31, 0 },
        { "-prefs/hardmute",          "ON",    29, 0 },
        { "-prefs/lan/addr/0",        "10",    29, 0 },
        { "-prefs/rta/det",           "RMS",   38, 0 },
        { "-localprefs/guiscale",     "2.0",   37, 0 },
        { "-localprefs/user2/channel", "5",    37, 1 },
        { "-localprefs/dcaspill/showmix", "OFF", 37, 2 },
        { "-localprefs/windows/rta/actpage", "ON", 37, 5 },
        { "-localprefs/ipaddress/ipaddr", "10.0.0.2", 37, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        auto* p = tree.param (c.path);
        ASSERT_NE (p, nullptr);
        // Each case must post exactly one 'N' entry, with the node's group and index and the
        // parameter itself.
        ASSERT_TRUE (p->parseText (c.value));

        EXPECT_EQ (posted.take(), oneEntry ('N', c.group, c.index, p));
    }
}

TEST_F (StatusNotifications, ValuesSetByConstructorsPostNothingAgain)
{
    // The solo switches start valid at OFF, so writing OFF again is no change.
    tree.stat->soloSwitches[0]->setIndex (0);
    // These writes also repeat values that constructors set, so none may post.
    tree.localPrefs->busnames->setIndex (1);
    tree.localPrefs->windows[0]->state->parseText ("");

    EXPECT_TRUE (posted.take().empty());
}

//==============================================================================
// The shape of the five "-" branches, one line per node; reviewed once, compared on every run.
// Set SONDER_UPDATE_GOLDEN=1 to write the file anew after a deliberate change, then review it.
TEST (StatusNodes, ShapeMatchesGoldenDump)
{
    StatusBranches tree;
    std::string actual;

    // Dumps each top-level branch in sibling order, so any added, removed or renamed node changes
    // the text.
    for (auto* node = tree.root.getFirstChild(); node != nullptr; node = node->getNextSibling())
        statusdump::dump (*node, actual);

    expectMatchesGolden (actual, "status.golden");
}
