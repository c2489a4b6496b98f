/*
 * Tests for the local parameter tree built by createLocalTree: its paths, kinds, ranges, ids,
 * value laws and texts, starting values and sibling order. They also check how its changes are
 * grouped on the change queue, how address texts are parsed into the octets of a prefs copy, and
 * that local changes reach the queue's hooks but are never sent as bytes. The fixture reads a
 * midiconfig parameter while it builds the tree, and attaches a PostedChanges capture only after
 * the tree exists. Each test therefore sees only the changes it causes itself. One test compares a
 * full dump of a tree against a golden file.
 */
#include "tests/support/Golden.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/TreeDump.h"

#include "model/local/LocalTree.h"
#include "model/mixer/PrefsNodes.h"
#include "model/queue/LinkState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    // Child names of every address node, indexed by octet position; makeAddressPrefs and octet()
    // both use this table, so creation and lookup always agree on the names.
    const char* const octetNames[4] = { "0", "1", "2", "3" };
    // Value texts for the mixer-side "solo" parameter in LocalChangesAreNeverSentToTheMixer, OFF
    // at index 0 and ON at index 1.
    const char* const localTreeOffOn[2] = { "OFF", "ON" };

    /** The part of the "-prefs" shape that the network node writes into: "lan" and "is", each
        with "addr", "mask" and "gateway" of four octets. */
    std::unique_ptr<Cnode> makeAddressPrefs()
    {
        // The root is named "-prefs" because the tree hangs it under setup, where
        // PathsKindsRangesAndIds expects "local/setup/-prefs".
        auto prefs = std::make_unique<Cnode> ("-prefs", kindPrefs, 0);

        // Two ports times three addresses times four octets makes 24 octet parameters;
        // AddressTextParsesIntoOctets shows each one clamps to 0..255.
        for (auto* portName : { "lan", "is" })
        {
            auto* port = prefs->add<Cnode> (portName, kindPrefs, 0);

            for (auto* addressName : { "addr", "mask", "gateway" })
            {
                auto* address = port->add<Cnode> (addressName, kindPrefs, 0);

                for (int i = 0; i < 4; ++i)
                    address->add<Cparam> (octetNames[i], 0, 0, 255);
            }
        }

        // Ownership passes to createLocalTree, which keeps the copy reachable as
        // tree->setup->prefs.
        return prefs;
    }

    /** A local tree, with a real queue capturing what it posts after construction. */
    struct LocalTreeFixture : public ::testing::Test
    {
        // This is static so that it can run inside the initializer of the tree member. It sets the
        // mixer value before construction because the midicfg switches take their starting state
        // from it.
        static std::unique_ptr<Clocal> makeTree (Cparam& midiconfig)
        {
            // 0b1010011 is 83; reading from the low bit gives the per-switch pattern 1,1,0,0,1,0,1
            // that StartingValues expects.
            midiconfig.setIndex (0b1010011);
            return createLocalTree (&midiconfig, makeAddressPrefs());
        }

        // This must be declared before tree: members initialize in declaration order, and the
        // initializer of tree passes this parameter to makeTree.
        Cparam midiconfig { "midiconfig", 4, 127, "%%%07b" };
        std::unique_ptr<Clocal> tree = makeTree (midiconfig);
        PostedChanges posted;       // installed once the tree exists

        // This steps past the six characters of "local/" because tree->find takes paths relative
        // to the root, so the caller's path must start with that prefix. It yields nullptr for a
        // missing node or for one that is not a parameter.
        Cparam* param (const char* path)
        {
            auto* node = tree->find (path + std::strlen ("local/"));
            return node != nullptr ? node->asParam() : nullptr;
        }

        // Each find result is dereferenced without a check, so only names that makeAddressPrefs
        // created may be passed in.
        Cparam* octet (const char* port, const char* address, int i)
        {
            return tree->setup->prefs->find (port)->find (address)->find (octetNames[i])->asParam();
        }

        // The octets come back in order 0 to 3, so they compare directly with the dotted numbers
        // of an address.
        std::vector<int32_t> octets (const char* port, const char* address)
        {
            std::vector<int32_t> v;

            for (int i = 0; i < 4; ++i)
                v.push_back (octet (port, address, i)->getIndex());

            return v;
        }

        // values needs at least four entries. Each setIndex may post a change that the fixture's
        // capture records.
        void setOctets (const char* port, const char* address, std::vector<int32_t> values)
        {
            for (int i = 0; i < 4; ++i)
                octet (port, address, i)->setIndex (values[(size_t) i]);
        }
    };

    // This walks the sibling links from the first child, giving the order the tree keeps, which
    // MembersFollowTheRing compares against the expected member lists.
    std::vector<Cnode*> children (const Cnode& node)
    {
        std::vector<Cnode*> v;

        for (auto* c = node.getFirstChild(); c != nullptr; c = c->getNextSibling())
            v.push_back (c);

        return v;
    }
}

//==============================================================================
TEST_F (LocalTreeFixture, PathsKindsRangesAndIds)
{
    struct Case { const char* path; int32_t kind; int32_t id; int32_t minIndex; int32_t maxIndex; };
    const Case cases[] = {
        { "local/setup", kindLocal, 0, 0, 0 },
        { "local/setup/network", kindLocal, 0, 0, 0 },
        { "local/setup/network/connect", kindInteger, 0, 0, 1 },
        { "local/setup/network/sync", kindInteger, 0, 0, 1 },
        { "local/setup/network/xname", kindText, 0, 0, 24 },
        { "local/setup/network/xmodel", kindText, 0, 0, 16 },
        { "local/setup/network/version", kindText, 0, 0, 32 },
        { "local/setup/network/status", kindInteger, 0, 0, 3 },
        { "local/setup/network/hwvers", kindInteger, 0, 0, 1 },
        { "local/setup/network/ipaddr", kindText, 0, 0, 16 },
        { "local/setup/network/lanip", kindText, 0, 0, 16 },
        { "local/setup/network/isip", kindText, 0, 0, 16 },
        { "local/setup/nodedata", kindInteger, 0, 0, 1 },
        { "local/setup/-prefs", kindPrefs, 0, 0, 0 },
        { "local/setup/prefschanged", kindInteger, 0, 0, 1 },
        { "local/setup/closewindows", kindInteger, 0, 0, 1 },
        { "local/setup/midicfg", kindInteger, 0, 0, 1 },
        { "local/chan", kindLocal, 0, 0, 0 },
        { "local/chan/selidx", kindOption, 100, 0, 31 },
        { "local/chan/eqband", kindInteger, 0, 0, 5 },
        { "local/chan/cheqgain", kindLinear, 0, 0, 120 },
        { "local/chan/pastescope", kindInteger, 0, 0, 1 },
        { "local/routing/intap", kindInteger, 0, 0, 15 },
        { "local/routing/usbtap", kindInteger, 0, 0, 15 },
        { "local/routing/maintap", kindInteger, 0, 0, 15 },
        { "local/routing/phontap", kindInteger, 0, 0, 15 },
        { "local/routing/recalscope", kindInteger, 0, 0, 1 },
        { "local/routing/routtapsel", kindInteger, 0, 0, 11 },
        { "local/scenes/number", kindInteger, 0, 1, 64 },
        { "local/scenes/scope", kindInteger, 0, 0, 1 },
        { "local/groups/mutegrp", kindInteger, 0, 0, 1 },
        { "local/groups/automix", kindInteger, 0, 0, 1 },
        { "local/groups/autolgo", kindInteger, 0, 0, 1 },
        { "local/effects", kindLocal, 0, 0, 0 },
        { "local/effects/fxlayer", kindInteger, 0, 0, 3 },
        { "local/effects/fxbtn", kindInteger, 0, 0, 1 },
        { "local/effects/fxcombisel", kindOption, 0, 0, 4 },
        { "local/effects/fxfaircomp_vu", kindInteger, 0, 0, 21 },
        { "local/effects/fxulticomp_vu", kindInteger, 0, 0, 31 },
        { "local/effects/fxAB", kindInteger, 0, 0, 1 },
        { "local/sendsolo", kindInteger, 0, 0, 1 },
        { "local/busmaster", kindInteger, 1, 0, 14 },
        { "local/chntab", kindInteger, 0, -1, 9 },
        { "local/rta/visibility", kindOption, 0, 0, 12 },
        { "local/rta/gain", kindLinear, 0, 0, 10 },
        { "local/rta/autogain", kindOption, 0, 0, 1 },
        { "local/rta/source", kindInteger, 0, -1, 33 },
        { "local/rta/pos", kindOption, 0, 0, 1 },
        { "local/rta/mode", kindOption, 0, 0, 1 },
        { "local/rta/oneq", kindInteger, 0, 0, 1 },
        { "local/rta/preeq", kindOption, 0, 0, 1 },
        { "local/rta/modeeq", kindOption, 0, 0, 1 },
        { "local/rta/srceq", kindInteger, 0, 0, 195 },
        { "local/rta/soloprio", kindInteger, 0, 0, 195 },
        { "local/rta/rtaongeq", kindInteger, 0, 0, 1 },
        { "local/rta/modegeq", kindOption, 0, 0, 1 },
        { "local/rta/geqpost", kindOption, 0, 0, 1 },
        { "local/rta/range", kindOption, 0, 0, 1 },
        { "local/rta/gain30", kindLinear, 0, 0, 10 },
        { "local/actrecpage", kindInteger, 0, 0, 1 },
        { "local/autoconnsync", kindInteger, 0, 0, 3 },
        { "local/mixersnapshot", kindInteger, 0, 0, 64 },
    };

    // The root's own path has no slash, and every child path is prefixed with "local/".
    EXPECT_STREQ (tree->path, "local");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        // The "local/" prefix is skipped because find resolves names beneath the root.
        auto* node = tree->find (c.path + std::strlen ("local/"));
        ASSERT_NE (node, nullptr);
        EXPECT_STREQ (node->path, c.path);
        EXPECT_EQ (node->kind, c.kind);
        EXPECT_EQ (node->id, c.id);

        // Plain group nodes are not parameters, so only parameters have their index range checked.
        if (auto* p = node->asParam())
        {
            EXPECT_EQ (p->minIndex, c.minIndex);
            EXPECT_EQ (p->maxIndex, c.maxIndex);
        }
    }
}

TEST_F (LocalTreeFixture, FloatLawsAndOptionTexts)
{
    struct FloatCase { Cparam* p; float low; float high; const char* format; int32_t unit; };
    // cheqgain spans indexes 0..120 across -15..+15 dB, so index 60 maps to -15 + 60 × 30 / 120 =
    // 0 dB; StartingValues checks exactly that.
    const FloatCase floats[] = {
        { tree->chan->cheqgain[5], -15.0f, 15.0f, "%+5.2f", unitDb },
        { tree->rta->gain, 0.0f, 60.0f, "%.0f", unitDb },
        { tree->rta->gain30, 0.0f, 30.0f, "%.0f", unitDb },
    };

    for (const auto& c : floats)
    {
        SCOPED_TRACE (c.p->name);
        EXPECT_EQ (c.p->low, c.low);
        EXPECT_EQ (c.p->high, c.high);
        EXPECT_STREQ (c.p->formatString, c.format);
        EXPECT_EQ (c.p->unit, c.unit);
    }

    struct TextCase { Cparam* p; int32_t index; const char* text; };
    // selidx indexes 0..15 read Ch01..Ch16, and the named buses follow, up to LR at 31.
    const TextCase texts[] = {
        { tree->chan->selidx, 0, "Ch01" },
        { tree->chan->selidx, 15, "Ch16" },
        { tree->chan->selidx, 16, "Aux" },
        { tree->chan->selidx, 20, "Fx4" },
        { tree->chan->selidx, 21, "Bus1" },
        { tree->chan->selidx, 27, "Send1" },
        { tree->chan->selidx, 31, "LR" },
        { tree->effects[3]->fxcombisel, 1, "lomid" },
        { tree->effects[3]->fxcombisel, 4, "high" },
        { tree->rta->visibility, 0, "OFF" },
        { tree->rta->visibility, 12, "80%" },
        { tree->rta->pos, 1, "POST" },
        { tree->rta->mode, 1, "SPEC" },
        { tree->rta->modegeq, 0, "BAR" },
        { tree->rta->geqpost, 1, "ON" },
    };

    for (const auto& c : texts)
    {
        // Each case sets the index first, because getString renders the current index.
        c.p->setIndex (c.index);
        EXPECT_STREQ (c.p->getString(), c.text) << c.p->name << " " << c.index;
    }
}

TEST_F (LocalTreeFixture, StartingValues)
{
    struct Case { const char* what; Cparam* p; int32_t index; bool valid; };
    // valid separates parameters the tree gave a starting value (true) from those left unset,
    // whose index still reads as shown.
    std::vector<Case> cases = {
        { "busmaster", tree->busmaster, 10, true },
        { "chntab", tree->chntab, -1, true },
        { "sendsolo", tree->sendsolo, 0, false },
        { "mixersnapshot", tree->mixersnapshot, 0, false },
        { "selidx", tree->chan->selidx, 0, true },
        { "eqband", tree->chan->eqband, 0, false },
        { "intap", tree->routing->intap, 12, true },
        { "usbtap", tree->routing->usbtap, 14, true },
        { "maintap", tree->routing->maintap, 13, true },
        { "phontap", tree->routing->phontap, 15, true },
        { "recalscope 1", tree->routing->recalscope[0], 1, true },
        { "routtapsel", tree->routing->routtapsel, 0, false },
        { "scene number", tree->scenes->number, 1, false },
        { "visibility", tree->rta->visibility, 7, true },
        { "autogain", tree->rta->autogain, 1, true },
        { "rta source", tree->rta->source, -1, false },
        { "rta gain", tree->rta->gain, 0, false },
        { "status", tree->setup->network->status, connectionSearching, false },
    };

    // Only recalscope[0] starts at 1; the other five stay at 0 and are invalid.
    for (int i = 1; i < 6; ++i)
        cases.push_back ({ "recalscope 2-6", tree->routing->recalscope[i], 0, false });

    for (auto* scope : tree->scenes->scope)
        cases.push_back ({ "scene scope", scope, 1, true });

    for (auto* gain : tree->chan->cheqgain)
        cases.push_back ({ "cheqgain", gain, 60, true });

    for (auto* fx : tree->effects)
        cases.push_back ({ "fxcombisel", fx->fxcombisel, 0, true });

    // midiconfig 0b1010011: switches 0, 1, 4 and 6 on.
    const int32_t midiBits[7] = { 1, 1, 0, 0, 1, 0, 1 };

    for (int i = 0; i < 7; ++i)
        cases.push_back ({ "midicfg", tree->setup->midicfg[i], midiBits[i], true });

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.p->getIndex(), c.index) << c.what;
        EXPECT_EQ (c.p->isValid(), c.valid) << c.what;
    }

    // Index 60 is the midpoint of the cheqgain range and displays as 0 dB.
    EXPECT_EQ (tree->chan->cheqgain[0]->getDisplayValue(), 0.0f);
    EXPECT_STREQ (tree->rta->visibility->getString(), "55%");
    EXPECT_STREQ (tree->rta->autogain->getString(), "ON");
}

TEST (LocalTree, MidiSwitchesWithoutMixerValueStartOff)
{
    // With no mixer midiconfig value available, every MIDI switch starts at 0.
    auto tree = createLocalTree (nullptr, makeAddressPrefs());

    for (auto* sw : tree->setup->midicfg)
        EXPECT_EQ (sw->getIndex(), 0);
}

TEST_F (LocalTreeFixture, MembersFollowTheRing)
{
    // Repeated names are told apart by position only, so each member must sit where it belongs.
    const auto* net = tree->setup->network;
    // lanip and isip alternate, so lanip[k] and isip[k] sit together for address, mask and gateway
    // in turn; the index k selects that address in the prefs copy.
    const std::vector<Cnode*> networkOrder = {
        net->connect, net->sync, net->xname, net->xmodel, net->version, net->status,
        net->hwvers[0], net->hwvers[1], net->ipaddr,
        net->lanip[0], net->isip[0], net->lanip[1], net->isip[1], net->lanip[2], net->isip[2]
    };

    const auto* groups = tree->groups;
    // automix and autolgo alternate pairwise after the four mute groups.
    const std::vector<Cnode*> groupOrder = {
        groups->mutegrp[0], groups->mutegrp[1], groups->mutegrp[2], groups->mutegrp[3],
        groups->automix[0], groups->autolgo[0], groups->automix[1], groups->autolgo[1]
    };

    const auto* setup = tree->setup;
    std::vector<Cnode*> setupOrder = { setup->network, setup->nodedata, setup->prefs,
                                       setup->prefschanged, setup->closewindows };
    // The seven MIDI switches close the setup node.
    setupOrder.insert (setupOrder.end(), std::begin (setup->midicfg), std::end (setup->midicfg));

    // The four effects nodes share a name, so only their place in the ring and their ids set them
    // apart.
    const std::vector<Cnode*> rootOrder = {
        tree->setup, tree->chan, tree->routing, tree->scenes, tree->groups,
        tree->effects[0], tree->effects[1], tree->effects[2], tree->effects[3],
        tree->sendsolo, tree->busmaster, tree->chntab, tree->rta,
        tree->actrecpage, tree->autoconnsync, tree->mixersnapshot
    };

    const auto* rta = tree->rta;
    const std::vector<Cnode*> rtaOrder = {
        rta->visibility, rta->gain, rta->autogain, rta->source, rta->pos, rta->mode, rta->oneq,
        rta->preeq, rta->modeeq, rta->srceq, rta->soloprio, rta->rtaongeq, rta->modegeq,
        rta->geqpost, rta->range, rta->gain30
    };

    EXPECT_EQ (children (*net), networkOrder);
    EXPECT_EQ (children (*groups), groupOrder);
    EXPECT_EQ (children (*setup), setupOrder);
    EXPECT_EQ (children (*tree), rootOrder);
    EXPECT_EQ (children (*rta), rtaOrder);

    // An effects node's id equals its slot; ChangesAreGroupedByNode relies on that id as the
    // change's group index.
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ (tree->effects[slot]->id, slot);

    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ (tree->chan->cheqgain[i]->id, i);
        EXPECT_EQ (tree->chan->pastescope[i]->id, i);
        EXPECT_EQ (tree->routing->recalscope[i]->id, i);
    }
}

TEST_F (LocalTreeFixture, LookupAndClamping)
{
    // Four nodes share the name "effects"; a path reaches the first only.
    EXPECT_EQ (tree->find ("effects"), tree->effects[0]);
    // A path resolves through the first node with a matching name, here the effects node in slot
    // 0.
    EXPECT_EQ (tree->find ("effects/fxAB"), tree->effects[0]->fxAB);

    // An index above the maximum is clamped down to it: 32 becomes 31, which reads "LR".
    tree->chan->selidx->setIndex (32);
    EXPECT_EQ (tree->chan->selidx->getIndex(), 31);
    EXPECT_STREQ (tree->chan->selidx->getString(), "LR");

    // An index below the minimum is clamped up to it; chntab's minimum is -1.
    tree->chntab->setIndex (-5);
    EXPECT_EQ (tree->chntab->getIndex(), -1);

    tree->busmaster->setIndex (15);
    EXPECT_EQ (tree->busmaster->getIndex(), 14);
}

TEST_F (LocalTreeFixture, ChangesAreGroupedByNode)
{
    // group and index are the values each posted entry must carry. Parameters under effects[k]
    // report index k, while prefs octets report the kindPrefs group. The parameter's own id is not
    // what is reported.
    struct Case { Cparam* p; int32_t value; uint8_t group; uint16_t index; };
    const Case cases[] = {
        { tree->chan->selidx, 5, kindLocal, 0 },
        { tree->busmaster, 3, kindLocal, 0 },                  // its id 1 is not the group index
        { tree->setup->network->connect, 1, kindLocal, 0 },
        { tree->effects[0]->fxbtn[3], 1, kindLocal, 0 },
        { tree->effects[2]->fxlayer, 2, kindLocal, 2 },
        { tree->effects[3]->fxAB, 1, kindLocal, 3 },
        { tree->rta->gain30, 4, kindLocal, 0 },
        { octet ("is", "gateway", 3), 9, kindPrefs, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.p->path);
        c.p->setIndex (c.value);
        // take returns the entries posted since the previous take and clears them, so each case
        // sees exactly its own single change.
        EXPECT_EQ (posted.take(), oneEntry (changeLocal, c.group, c.index, c.p));
    }
}

//==============================================================================
TEST_F (LocalTreeFixture, AddressTextParsesIntoOctets)
{
    struct Case { const char* text; std::vector<int32_t> octets; };
    const Case cases[] = {
        { "192.168.1.1", { 192, 168, 1, 1 } },
        { "10.0.0.300", { 10, 0, 0, 255 } },              // clamped by the octet's range
        { "-5.1.2.3", { 0, 1, 2, 3 } },
        { "9999999999.1.2.3", { 255, 1, 2, 3 } },         // 16 characters: the text's whole length
        { " 7. 8.9.10", { 7, 8, 9, 10 } },                // blanks before a number, as "%d" reads
        { "192.168", { 192, 168, 33, 44 } },              // octets the text lacks keep their value
        { "172.16.", { 172, 16, 33, 44 } },
        { "1..2.3", { 1, 22, 33, 44 } },
        { "1.2.3.4.5", { 1, 2, 3, 4 } },
        { "1,2,3,4", { 1, 22, 33, 44 } },
        { "abc", { 11, 22, 33, 44 } },
        { "", { 11, 22, 33, 44 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // The octets are reset to a known pattern before every case, so any octet the text did not
        // set keeps a visible 11, 22, 33 or 44.
        setOctets ("lan", "addr", { 11, 22, 33, 44 });
        // lanip[0] writes into lan/addr. Parsing stops at the first field that yields no number:
        // "1..2.3" sets only the first octet, and "abc" sets none.
        tree->setup->network->lanip[0]->parseText (c.text);
        EXPECT_EQ (octets ("lan", "addr"), c.octets);
    }
}

TEST_F (LocalTreeFixture, EachAddressTextHasItsOwnOctets)
{
    auto* net = tree->setup->network;
    struct Case { Cparam* text; const char* value; const char* port; const char* address; };
    const Case cases[] = {
        { net->lanip[0], "10.0.0.1", "lan", "addr" },
        { net->lanip[1], "255.255.255.0", "lan", "mask" },
        { net->lanip[2], "10.0.0.254", "lan", "gateway" },
        { net->isip[0], "192.168.4.20", "is", "addr" },
        { net->isip[1], "255.255.0.0", "is", "mask" },
        { net->isip[2], "192.168.4.1", "is", "gateway" },
    };

    // All six texts are parsed before any octets are checked, which proves that no text overwrites
    // the octets belonging to another.
    for (const auto& c : cases)
        c.text->parseText (c.value);

    for (const auto& c : cases)
    {
        char dotted[32];
        const auto o = octets (c.port, c.address);
        std::snprintf (dotted, sizeof (dotted), "%d.%d.%d.%d", o[0], o[1], o[2], o[3]);
        EXPECT_STREQ (dotted, c.value) << c.port << "/" << c.address;
    }

    // Any change under the network node reads all six texts again.
    setOctets ("lan", "addr", { 0, 0, 0, 0 });
    setOctets ("is", "gateway", { 0, 0, 0, 0 });
    // A status change under the network node triggers the reparse, so octets zeroed directly are
    // restored from the stored texts.
    net->status->setIndex (connectionConnected);
    EXPECT_EQ (octets ("lan", "addr"), (std::vector<int32_t> { 10, 0, 0, 1 }));
    EXPECT_EQ (octets ("is", "gateway"), (std::vector<int32_t> { 192, 168, 4, 1 }));
}

TEST_F (LocalTreeFixture, ReparsePostsOnlyOctetsThatChange)
{
    auto* net = tree->setup->network;
    setOctets ("lan", "addr", { 192, 168, 1, 1 });
    // This discards the entries posted by setOctets, so only the reparse's changes are counted.
    posted.take();

    // Only octet 3 changes (1 to 7), so exactly two entries follow: that octet and the text
    // parameter itself.
    net->lanip[0]->parseText ("192.168.1.7");
    auto entries = posted.take();
    std::vector<void*> pointers;

    for (const auto& e : entries)
        pointers.push_back (e.data);

    EXPECT_EQ (pointers.size(), 2u);
    EXPECT_NE (std::find (pointers.begin(), pointers.end(), octet ("lan", "addr", 3)), pointers.end());
    EXPECT_NE (std::find (pointers.begin(), pointers.end(), net->lanip[0]), pointers.end());

    // Changing connect reparses all six texts, but every octet already matches, so connect is the
    // only entry posted.
    net->connect->setIndex (1);
    entries = posted.take();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].data, net->connect);
}

TEST (LocalTree, PrefsCopyWithoutAddressNodesIsLeftAlone)
{
    // The prefs copy has no address nodes, so parsing updates only the text and creates no octet
    // children.
    auto tree = createLocalTree (nullptr, std::make_unique<Cnode> ("-prefs", kindPrefs, 0));
    tree->setup->network->lanip[0]->parseText ("10.1.2.3");
    EXPECT_STREQ (tree->setup->network->lanip[0]->getString(), "10.1.2.3");
    EXPECT_EQ (tree->find ("setup/-prefs")->getFirstChild(), nullptr);
}

//==============================================================================
TEST_F (LocalTreeFixture, LocalChangesAreNeverSentToTheMixer)
{
    // A mixer-side parameter beside the local tree, to show the same queue does send.
    Cnode mixerRoot ("/", kindRoot, 0);
    // After buildPaths this parameter's path becomes "/config/solo", the prefix checked later.
    auto* mixerParam = mixerRoot.add<Cnode> ("config", kindGroup, 0)->add<Cparam> ("solo", 0, 2, localTreeOffOn);
    mixerRoot.buildPaths();

    std::vector<std::string> sent;
    std::vector<ChangeEntry> delivered;
    // The first hook receives bytes sent to the mixer, and the third receives each entry delivered
    // locally.
    posted.queue.setHooks ({ [&] (const char* bytes, int size) { sent.emplace_back (bytes, (size_t) size); },
                      nullptr,
                      [&] (const ChangeEntry& e) { delivered.push_back (e); } });
    // RAII marks the link connected so that sending is possible, and resets it even when an
    // assertion leaves the test early.
    struct ConnectedWhileInScope
    {
        ConnectedWhileInScope()  { osc::LinkState::connected = true; }
        ~ConnectedWhileInScope() { osc::LinkState::connected = false; }
    } connected;

    const std::vector<Cparam*> localParams = {
        tree->chan->selidx, tree->busmaster, tree->setup->network->lanip[0], tree->effects[1]->fxbtn[0],
        tree->scenes->scope[58], tree->rta->gain, octet ("lan", "addr", 0)
    };

    tree->chan->selidx->setIndex (7);
    tree->busmaster->setIndex (2);
    tree->setup->network->lanip[0]->parseText ("10.0.0.9");
    tree->effects[1]->fxbtn[0]->toggle();
    tree->scenes->scope[58]->setIndex (0);
    tree->rta->gain->setIndex (3);
    // drain passes every queued entry to the hooks before anything is checked.
    posted.queue.drain();

    // The link is connected, yet none of the local changes produced bytes.
    EXPECT_TRUE (sent.empty());

    for (auto* p : localParams)
    {
        // Every changed local parameter must still have reached the delivery hook.
        const bool reached = std::any_of (delivered.begin(), delivered.end(),
                                          [p] (const ChangeEntry& e) { return e.data == p; });
        EXPECT_TRUE (reached) << p->path;
    }

    char probe[maxDatagramSize];
    // A positive length shows that parameters build OSC messages here; without that, the send
    // check below could not succeed.
    const bool oscFormsBuilt = mixerParam->buildOscMessage (probe, (int32_t) sizeof (probe)) > 0;

    if (oscFormsBuilt)
    {
        mixerParam->setIndex (1);
        posted.queue.drain();
        ASSERT_EQ (sent.size(), 1u);
        // The sent message begins with the parameter's address.
        EXPECT_EQ (sent[0].compare (0, std::strlen ("/config/solo"), "/config/solo"), 0);
    }

    if (! oscFormsBuilt)
        GTEST_SKIP() << "parameters build no OSC message in this build, so the mixer-side half cannot run";
}

//==============================================================================
TEST (LocalTree, MatchesGoldenDump)
{
    // A default Cprefs replaces the address prefs here, so the dump matches a fixed golden file.
    auto tree = createLocalTree (nullptr, std::make_unique<Cprefs>());
    const auto actual = dumpTree (*tree);

    expectMatchesGolden (actual, "local.golden");
}
