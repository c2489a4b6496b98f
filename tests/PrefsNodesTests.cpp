/*
 * Tests the preferences tree: the helpers that turn four octet parameters into dotted text and
 * back, the starting values and clamping of preference nodes, the order and path lookup of the
 * local-preferences children, and which parameters are marked secret. Octet blocks are written and
 * read through two small helpers. Three owned text parameters stand in for the dotted texts that
 * the Cprefs format and parse helpers exchange with. PostedChanges captures what a parse posts, so
 * a test can count the changes. Tree-wide tests build a StatusBranches tree and either walk it by
 * sibling links or search it by path.
 */
#include "tests/support/PostedChanges.h"
#include "tests/support/StatusBranches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    using Octets = std::array<int, 4>;

    // Writes four values into four consecutive octet parameters. Callers pass lanOctets + 4 or + 8
    // to reach the second or third address, each address taking four slots.
    void setOctets (Cparam* const* octets, const Octets& values)
    {
        for (int i = 0; i < 4; ++i)
            octets[i]->setIndex (values[(size_t) i]);
    }

    // Reads back four consecutive octet indices as one Octets value, so a whole address compares
    // in a single EXPECT_EQ.
    Octets octetsOf (Cparam* const* octets)
    {
        return { octets[0]->getIndex(), octets[1]->getIndex(), octets[2]->getIndex(), octets[3]->getIndex() };
    }

    /** The three dotted texts of the local network node that the address helpers work on. */
    struct AddressTexts
    {
        // Each text parameter is created with the name lanip and the text tag. The parameters are
        // owned here and freed with the struct.
        AddressTexts()
        {
            for (auto& t : owned)
                t = std::make_unique<Cparam> ("lanip", 0, 16, Cparam::TextTag {});

            // Fills the raw pointer array in the same order as owned, in the shape that
            // formatLanAddresses and the other helpers take.
            for (int k = 0; k < 3; ++k)
                texts[k] = owned[(size_t) k].get();
        }

        std::array<std::unique_ptr<Cparam>, 3> owned;
        // These pointers are valid only while this struct lives, because owned holds the objects.
        Cparam* texts[3];
    };

}

//==============================================================================
TEST (PrefsAddresses, FormatsFourOctetsAsDottedText)
{
    const std::pair<Octets, const char*> cases[] =
    {
        { { 192, 168, 1, 1 },     "192.168.1.1" },
        { { 0, 0, 0, 0 },         "0.0.0.0" },
        { { 255, 255, 255, 255 }, "255.255.255.255" },
        { { 10, 0, 0, 2 },        "10.0.0.2" },
    };

    Cprefs prefs;

    for (const auto& [octets, expected] : cases)
    {
        setOctets (prefs.lanOctets, octets);
        char text[32];
        // The return value counts the characters written without the terminator, as the strlen
        // comparison shows. The 32-byte buffer leaves room beyond the 16 bytes the longest address
        // needs.
        const auto length = formatDottedAddress (prefs.lanOctets, text, sizeof (text));
        EXPECT_STREQ (text, expected);
        EXPECT_EQ (length, (int32_t) std::strlen (expected));
    }
}

TEST (PrefsAddresses, ParseReadsWhatTheTextSuppliesAndLeavesTheRest)
{
    // read is the count of octets the parser reports it consumed, and expected is the whole block
    // afterwards.
    struct Case { const char* text; int read; Octets expected; };

    // Every case starts from 9.9.9.9, so an octet the text does not supply shows as 9.
    const Case cases[] =
    {
        { "192.168.1.1",          4, { 192, 168, 1, 1 } },
        { "10.0.0.300",           4, { 10, 0, 0, 255 } },       // clamps to the octet range
        { "-1.2.3.4",             4, { 0, 2, 3, 4 } },
        { "99999999999.1.1.1",    4, { 255, 1, 1, 1 } },        // no overflow past the int range
        { "1.2.3.4.5",            4, { 1, 2, 3, 4 } },
        { "1.2.3.4 and more",     4, { 1, 2, 3, 4 } },
        { " 10. 20.30.40",        4, { 10, 20, 30, 40 } },      // blanks before a number are skipped
        { "192.168.1",            3, { 192, 168, 1, 9 } },
        { "192.168.1.",           3, { 192, 168, 1, 9 } },
        { "1..2.3",               1, { 1, 9, 9, 9 } },
        { "1 .2.3.4",             1, { 1, 9, 9, 9 } },          // the dot must follow the number
        { "1.x.3.4",              1, { 1, 9, 9, 9 } },
        { "1.-.3.4",              1, { 1, 9, 9, 9 } },          // a sign alone is no number
        { "%101.1.1.1",           0, { 9, 9, 9, 9 } },          // no base-2 numbers here
        { "abc",                  0, { 9, 9, 9, 9 } },
        { "",                     0, { 9, 9, 9, 9 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string ("\"") + c.text + "\"");
        Cprefs prefs;
        setOctets (prefs.isOctets, { 9, 9, 9, 9 });

        // The length is passed explicitly, and the next test shows the parser stops at it even
        // when the text goes on.
        EXPECT_EQ (parseDottedAddress (c.text, (int32_t) std::strlen (c.text), prefs.isOctets), c.read);
        EXPECT_EQ (octetsOf (prefs.isOctets), c.expected);
    }
}

TEST (PrefsAddresses, ParseStopsAtTheGivenLength)
{
    Cprefs prefs;
    setOctets (prefs.lanOctets, { 9, 9, 9, 9 });

    const char* text = "1.2.3.45";
    EXPECT_EQ (parseDottedAddress (text, 7, prefs.lanOctets), 4);
    EXPECT_EQ (octetsOf (prefs.lanOctets), (Octets { 1, 2, 3, 4 }));
}

TEST (PrefsAddresses, LanAndIsHelpersEachUseTheirOwnThreeAddresses)
{
    Cprefs prefs;
    setOctets (prefs.lanOctets + 0, { 192, 168, 1, 20 });
    setOctets (prefs.lanOctets + 4, { 255, 255, 255, 0 });
    setOctets (prefs.lanOctets + 8, { 192, 168, 1, 1 });
    setOctets (prefs.isOctets + 0, { 10, 0, 0, 7 });

    AddressTexts lan, is;
    // Each helper writes the three addresses of its own block into the three texts, in order.
    Cprefs::formatLanAddresses (prefs, lan.texts);
    Cprefs::formatIsAddresses (prefs, is.texts);

    EXPECT_EQ (textOf (*lan.texts[0]), "192.168.1.20");
    EXPECT_EQ (textOf (*lan.texts[1]), "255.255.255.0");
    EXPECT_EQ (textOf (*lan.texts[2]), "192.168.1.1");
    EXPECT_EQ (textOf (*is.texts[0]), "10.0.0.7");
    EXPECT_EQ (textOf (*is.texts[1]), "0.0.0.0");

    // Reading the wired port's texts into the client's octets copies them across, lan untouched.
    Cprefs copy;
    // Parsing the lan texts through the is helper fills only copy's isOctets.
    Cprefs::parseIsAddresses (copy, lan.texts);
    EXPECT_EQ (octetsOf (copy.isOctets + 0), (Octets { 192, 168, 1, 20 }));
    EXPECT_EQ (octetsOf (copy.isOctets + 4), (Octets { 255, 255, 255, 0 }));
    EXPECT_EQ (octetsOf (copy.isOctets + 8), (Octets { 192, 168, 1, 1 }));
    // The lan octets of a fresh Cprefs start invalid, and this one stays invalid, which shows the
    // is parse never wrote into the lan block.
    EXPECT_FALSE (copy.lanOctets[0]->isValid());

    // The mask text now supplies three octets only, like the "192.168.1" row of the parse table.
    lan.texts[1]->parseText ("255.255.0");
    Cprefs::parseLanAddresses (copy, lan.texts);
    EXPECT_EQ (octetsOf (copy.lanOctets + 4), (Octets { 255, 255, 0, 0 }));   // the fourth was never set
}

TEST (PrefsAddresses, ReparsingUnchangedTextsPostsNothing)
{
    Cprefs prefs;
    AddressTexts texts;
    texts.texts[0]->parseText ("192.168.1.20");
    texts.texts[1]->parseText ("255.255.255.0");
    texts.texts[2]->parseText ("192.168.1.1");

    // Created only after the texts are filled, so only the parses below are captured.
    PostedChanges posted;

    Cprefs::parseLanAddresses (prefs, texts.texts);
    // The first parse sets every octet, and each one posts once: three addresses of four octets
    // gives 12 changes.
    EXPECT_EQ (posted.take().size(), 12u);

    // Parsing the same texts again gives each octet the value it already holds, and nothing is
    // posted.
    Cprefs::parseLanAddresses (prefs, texts.texts);
    EXPECT_EQ (posted.take().size(), 0u);

    texts.texts[0]->parseText ("192.168.1.21");
    // Discards whatever was posted before this parse, so the next count holds only the parse's own
    // changes.
    posted.take();
    Cprefs::parseLanAddresses (prefs, texts.texts);
    // Only the last octet of the first address changed, from 20 to 21, so exactly one change is
    // posted.
    EXPECT_EQ (posted.take().size(), 1u);
}

//==============================================================================
TEST (PrefsNodes, StartingValuesAndClamping)
{
    // Each row names a node by path, gives the index to set (noSet for none), the index expected
    // after clamping, a flag, and the text. For example, rta/decay set to 99 clamps to 18 and
    // shows 16.00. midiconfig shows as % followed by seven binary digits, so 128 clamps to 127 and
    // shows %1111111. is/security accepts 4 while ap/security clamps it to 3.
    const StartingValue cases[] =
    {
        { "-prefs/ap/channel",            noSet, 1,     false, "1" },
        { "-prefs/ap/channel",            0,     1,     true,  "1" },
        { "-prefs/ap/channel",            12,    11,    true,  "11" },
        { "-prefs/midiconfig",            5,     5,     true,  "%0000101" },
        { "-prefs/midiconfig",            128,   127,   true,  "%1111111" },
        { "-prefs/lan/addr/3",            300,   255,   true,  "255" },
        { "-prefs/lan/mode",              9,     2,     true,  "DHCPS" },
        { "-prefs/is/mode",               9,     1,     true,  "DHCP" },    // the client has no DHCP server
        { "-prefs/is/security",           4,     4,     true,  "WPA3" },
        { "-prefs/ap/security",           4,     3,     true,  "WPA2" },
        { "-prefs/rta/decay",             0,     0,     true,  "0.25" },
        { "-prefs/rta/decay",             99,    18,    true,  "16.00" },
        { "-prefs/rta/peakhold",          8,     8,     true,  "8s" },
        { "-localprefs/guiscale",         noSet, 5000,  true,  "1.000" },
        { "-localprefs/guiscale",         -1,    0,     true,  "0.500" },
        { "-localprefs/guiscale",         30000, 25000, true,  "3.000" },
        { "-localprefs/xmodel",           4,     3,     true,  "3" },
        { "-localprefs/activedca",        -1,    0,     true,  "0" },
        { "-localprefs/sendslink",        noSet, 1,     true,  "ON" },
        { "-localprefs/busnames",         noSet, 1,     true,  "ON" },
        { "-localprefs/fdrfine",          noSet, 0,     false, "OFF" },
        { "-localprefs/invertmutes",      noSet, 0,     false, "NORM" },
        { "-localprefs/user1/count",      41,    40,    true,  "40" },
        { "-localprefs/user1/channel",    37,    36,    true,  "36" },
        { "-localprefs/user1/showmix",    noSet, 1,     true,  "ON" },
        { "-localprefs/user2/showmix",    noSet, 1,     true,  "ON" },
        { "-localprefs/dcaspill/showmix", noSet, 1,     true,  "ON" },
        { "-localprefs/windows/main/actpage", noSet, 0, false, "OFF" },
        { "-localprefs/syncdirection/syncdir", 2, 1,    true,  "1" },
    };

    expectStartingValues (cases);

    StatusBranches tree;
    // guiscale starts at index 5000 and displays 1.0. Index 0 shows 0.500 and 25000 shows 3.000,
    // which is a rise of 0.0001 per step.
    EXPECT_FLOAT_EQ (tree.localPrefs->guiscale->getDisplayValue(), 1.0f);
}

TEST (PrefsNodes, EveryWindowStateStartsEmptyButValid)
{
    StatusBranches tree;

    // Each of the windowKeyCount window nodes is stored at its key, carries that key as its id and
    // has the name that windowKeyName gives for it.
    for (int key = 0; key < windowKeyCount; ++key)
    {
        auto* window = tree.localPrefs->windows[key];
        SCOPED_TRACE (window->path);
        EXPECT_STREQ (window->state->getString(), "");
        EXPECT_TRUE (window->state->isValid());
        EXPECT_EQ (window->id, key);
        EXPECT_STREQ (window->name, windowKeyName ((WindowKey) key));
    }

    EXPECT_EQ (tree.root.find ("-localprefs/windows/dcaspill"), tree.localPrefs->windows[(int) WindowKey::dcaspill]);
    // The fx3 path must find the window stored at index 12, which ties that slot to that name.
    EXPECT_EQ (tree.root.find ("-localprefs/windows/fx3"), tree.localPrefs->windows[12]);
}

TEST (PrefsNodes, UserLayersAreNamedByLayer)
{
    const std::pair<int, const char*> cases[] =
    {
        { 0, "user1" }, { 1, "user2" }, { 2, "dcaspill" }, { 3, "dcaspill" }, { -1, "dcaspill" },
    };

    // Layers 0 and 1 get their own names, while any other layer, including 3 and -1, is named
    // dcaspill. The id still keeps the layer exactly as given.
    for (const auto& [layer, name] : cases)
    {
        SCOPED_TRACE (layer);
        Cuserchannels user (layer);
        EXPECT_STREQ (user.name, name);
        EXPECT_EQ (user.id, layer);
        // count and every channel node share the layer as their id, but showmix stays at 0
        // whatever the layer.
        EXPECT_EQ (user.count->id, layer);
        EXPECT_EQ (user.channels[39]->id, layer);
        EXPECT_EQ (user.showmix->id, 0);
    }
}

//==============================================================================
TEST (LocalPrefs, RepeatedNamesStandInTheirPositionsAndMatchTheMembers)
{
    StatusBranches tree;
    auto& lp = *tree.localPrefs;

    // Looks a path up under -localprefs. The node that find returns is compared with the members
    // by pointer.
    const auto sub = [&] (const char* path) { return tree.root.find ((std::string ("-localprefs/") + path).c_str()); };

    // The children are listed in sibling order. Names such as winontop repeat, so each entry pairs
    // the name with the member that must sit in that position. autosel and confirm alternate three
    // times.
    const std::vector<std::pair<const char*, const Cnode*>> expected =
    {
        { "xmodel", lp.xmodel }, { "guiscale", lp.guiscale }, { "sendslink", lp.sendslink },
        { "fdrfine", lp.fdrfine }, { "winrestore", lp.winrestore }, { "rtacompact", lp.rtacompact },
        { "reccompact", lp.reccompact }, { "snapcompact", lp.snapcompact },
        { "winontop", lp.winontop[0] }, { "winontop", lp.winontop[1] }, { "winontop", lp.winontop[2] },
        { "winontop", lp.winontop[3] }, { "winontop", lp.winontop[4] }, { "winontop", lp.winontop[5] },
        { "winontop", lp.winontop[6] }, { "winontop", lp.winontop[7] }, { "winontop", lp.winontop[8] },
        { "winontop", lp.winontop[9] },
        { "autosel", lp.autosel[0] }, { "confirm", lp.confirm[0] },
        { "autosel", lp.autosel[1] }, { "confirm", lp.confirm[1] },
        { "autosel", lp.autosel[2] }, { "confirm", lp.confirm[2] },
        { "updrate", lp.updrate[0] }, { "updrate", lp.updrate[1] },
        { "busnames", lp.busnames }, { "invertmutes", lp.invertmutes }, { "mousewheeloff", lp.mousewheeloff },
        { "activedca", lp.activedca }, { "newdcacolor", lp.newdcacolor },
        { "user1", lp.userChannels[0] }, { "user2", lp.userChannels[1] }, { "dcaspill", lp.userChannels[2] },
        { "windows", sub ("windows") },
        { "ipaddress", sub ("ipaddress") }, { "mixername", sub ("mixername") },
        { "syncdirection", sub ("syncdirection") }, { "autosync", sub ("autosync") },
        { "autoconnect", sub ("autoconnect") },
    };

    size_t position = 0;

    // Walks the children by sibling links and counts positions. The ASSERT stops before expected
    // is indexed past its end when there are extra children.
    for (auto* child = lp.getFirstChild(); child != nullptr; child = child->getNextSibling(), ++position)
    {
        ASSERT_LT (position, expected.size()) << "extra child " << child->name;
        SCOPED_TRACE ("position " + std::to_string (position + 1));
        EXPECT_STREQ (child->name, expected[position].first);
        EXPECT_EQ (child, expected[position].second);
    }

    // Catches missing children, because the walk must end exactly at the expected count.
    EXPECT_EQ (position, expected.size());

    // A path names the first of a repeated name only.
    EXPECT_EQ (sub ("winontop"), lp.winontop[0]);
    EXPECT_EQ (sub ("autosel"), lp.autosel[0]);
    EXPECT_EQ (sub ("confirm"), lp.confirm[0]);
    EXPECT_EQ (sub ("updrate"), lp.updrate[0]);

    // The wrapped preferences sit alone in their nodes.
    EXPECT_EQ (sub ("ipaddress/ipaddr"), lp.ipaddr);
    EXPECT_EQ (sub ("mixername/ipname"), lp.ipname);
    EXPECT_EQ (sub ("syncdirection/syncdir"), lp.syncdir);
    EXPECT_EQ (sub ("autosync/autosync"), lp.autosync);
    EXPECT_EQ (sub ("autoconnect/autoconnect"), lp.autoconnect);
}

//==============================================================================
TEST (PrefsSecrets, OnlyTheWifiKeysAreSecret)
{
    StatusBranches tree;
    std::vector<std::string> secret;

    // Depth-first walk over every node of the tree with an explicit stack. Visiting order does not
    // matter, since the collected paths are sorted afterwards.
    std::vector<Cnode*> pending { &tree.root };

    while (! pending.empty())
    {
        auto* node = pending.back();
        pending.pop_back();

        // Nodes for which asParam returns null are only walked through, never collected.
        if (auto* p = node->asParam(); p != nullptr && p->secret != 0)
            secret.emplace_back (p->path);

        for (auto* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling())
            pending.push_back (child);
    }

    std::sort (secret.begin(), secret.end());
    // The collected paths carry a leading slash before the -prefs name.
    EXPECT_EQ (secret, (std::vector<std::string> { "/-prefs/ap/key", "/-prefs/is/key" }));

    // The editable copy of the preferences is the same class, so its keys are secret too.
    Cprefs copy;
    EXPECT_EQ (copy.apKey->secret, 1);
    EXPECT_EQ (copy.isKey->secret, 1);
}

TEST (PrefsSecrets, WifiKeysNeverReachTreeText)
{
    Cprefs prefs;
    prefs.apKey->parseText ("ap-key-6f1c2e");
    prefs.isKey->parseText ("is-key-93b7d4");
    prefs.apSsid->parseText ("stage-left");

    // A separate root with a Cprefs child and built paths stands in for the tree. copyValuesFrom
    // brings the keys and the SSID across, so the written text reflects the values set above.
    Cnode root ("/", kindRoot, 0);
    auto* copy = root.add<Cprefs>();
    root.buildPaths();
    copy->copyValuesFrom (prefs);

    // 64 KiB is ample for one preferences node. writeText returns the length written, which cuts
    // the string to size.
    std::vector<char> buffer (64 * 1024);
    const auto length = copy->writeText (buffer.data(), 0, 0, (int32_t) buffer.size());
    const std::string text (buffer.data(), (size_t) length);

    EXPECT_NE (text.find ("stage-left"), std::string::npos) << text;   // the node was written
    // Searching for the key prefixes rather than the whole keys also catches a key that is only
    // partly written.
    EXPECT_EQ (text.find ("ap-key"), std::string::npos) << text;
    EXPECT_EQ (text.find ("is-key"), std::string::npos) << text;
}
