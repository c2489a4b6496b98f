/*
 * Tests the effect unit nodes of the mixer tree: four units built under "fx", each with a type
 * option, an insert option and 64 parameter slots whose law, range and texts follow the table
 * record of the unit's type. Each test sets a unit's type through its type parameter, then checks
 * the slots' kind, index, text and display value, and the changes captured by the fixture's queue.
 * Offline and online retyping behave differently, so the fixture resets the link state around
 * every test. A last test retypes from one thread while another reads every slot.
 */
#include "tests/support/PostedChanges.h"

#include "model/effects/EffectUnit.h"
#include "model/queue/LinkState.h"
#include "model/services/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
/** A mix node stand-in that only counts how often the unit tells it about "insert". */
struct CountingNode : public Cnode
{
    // The name, kind and id only let the node exist; changed() is the one hook observed, so calls
    // counts exactly the notifications a unit sends to its return mix.
    CountingNode() : Cnode ("mix", kindMix, 0) {}
    void changed() override { ++calls; }
    int calls = 0;
};

/** "/" -> "fx" -> "1".."4", as in the mixer tree, with a real queue capturing what is posted. */
class EffectUnitTest : public ::testing::Test
{
protected:
    // connected is a process-wide flag, and online retyping leaves slots invalid; resetting it on
    // both sides keeps one test's online mode from leaking into the next.
    EffectUnitTest()           { osc::LinkState::connected = false; }
    ~EffectUnitTest() override { osc::LinkState::connected = false; }

    // Runs during member initialisation, which works only because root is declared before units.
    // buildPaths comes last so every unit and slot gets its "/fx/N/..." path, where N is the unit
    // number plus one.
    static std::vector<Cfxunit*> addUnits (Cnode& root)
    {
        std::vector<Cfxunit*> added;
        auto* fx = root.add<Cnode> ("fx", kindGroup, 0);

        for (int u = 0; u < 4; ++u)
            added.push_back (fx->add<Cfxunit> (u, effectTypeCount(), effectTypeOptionTexts()));

        root.buildPaths();
        return added;
    }

    // Gives nullptr both for a missing path and for a node that is not a parameter, so tests that
    // dereference the result rely on the path existing.
    Cparam* param (const char* path)
    {
        auto* node = root.find (path);
        return node != nullptr ? node->asParam() : nullptr;
    }

    // 64 bytes hold every shown format, including kilo forms such as "20k0".
    static std::string text (const Cparam& p)
    {
        char buffer[64];
        p.format (buffer, sizeof (buffer));
        return buffer;
    }

    // The state every slot beyond the type's parameter count must hold: no range, no unit and not
    // valid, so its text, fraction and display value are all zero rather than left over from an
    // earlier type.
    static void expectEmpty (const Cfxpar& p)
    {
        SCOPED_TRACE (p.path);
        EXPECT_EQ (p.kind, kindLinear);
        EXPECT_EQ (p.maxIndex, 0);
        EXPECT_EQ (p.getIndex(), 0);
        EXPECT_FALSE (p.isValid());
        EXPECT_EQ (p.unit, unitNone);
        EXPECT_EQ (text (p), "0");
        EXPECT_EQ (p.getDisplayValue(), 0.0f);
        EXPECT_EQ (p.oscFraction(), 0.0f);
    }

    Cnode root { "/", kindRoot, 0 };
    std::vector<Cfxunit*> units = addUnits (root);
    PostedChanges posted;       // installed once the units exist
};

// Nearest index to a display value, computed from the record alone.
int nearestIndex (const EffectParamInfo& r, float value)
{
    const int positions = std::abs (r.steps);
    int best = 0;
    double bestDistance = 1e300;

    for (int i = 0; i < positions; ++i)
    {
        // positions - 1 is the last index, so the fraction runs from 0 to 1; with steps -51
        // (0.2..5, logarithmic), index 25 gives 0.5 and 0.2 * 25^0.5 = 1.0.
        const double fraction = i / (positions - 1.0);
        const double x = r.steps < 0 ? r.low * std::pow ((double) r.high / r.low, fraction)
                                     : r.low + (r.high - r.low) * fraction;
        // For a logarithmic record the distance is the log of the ratio, matching the geometric
        // spacing of its positions; value must then be positive.
        const double distance = r.steps < 0 ? std::abs (std::log (x / value)) : std::abs (x - value);

        // The strict comparison keeps the lower index when two positions are equally near.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
    }

    return best;
}
}

//==============================================================================
TEST_F (EffectUnitTest, NodesHaveTheirPathsIdsAndKinds)
{
    struct Case { const char* path; int32_t id; int32_t kind; };

    // A unit u has id u, its type 100 + u, its insert and parameter group u, and slot NN has 256 *
    // (NN - 1) + u, so fx/4/par/64 is 256 * 63 + 3 = 16131; path names count from 1, ids from 0.
    const Case cases[] = {
        { "fx/1",        0,            kindFxUnit },
        { "fx/4",        3,            kindFxUnit },
        { "fx/1/type",   100,          kindOption },
        { "fx/4/type",   103,          kindOption },
        { "fx/3/insert", 2,            kindOption },
        { "fx/2/par",    1,            kindFxParams },
        { "fx/2/par/01", 1,            kindInteger },
        { "fx/1/par/02", 256,          kindInteger },
        { "fx/4/par/64", 256 * 63 + 3, kindInteger },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        auto* node = root.find (c.path);
        ASSERT_NE (node, nullptr);
        EXPECT_EQ (node->id, c.id);
        EXPECT_EQ (node->kind, c.kind);
    }

    // Each unit has exactly 64 slots, so a 65th path does not resolve.
    EXPECT_EQ (root.find ("fx/1/par/65"), nullptr);
    EXPECT_STREQ (units[3]->params[63]->path, "/fx/4/par/64");
}

TEST_F (EffectUnitTest, TypeOffersTheShortNamesInMixerOrder)
{
    auto* type = units[0]->type;
    // maxIndex 60 gives 61 values, one per type; the value is the mixer's number and the text is
    // the short name of the internal type it maps to.
    EXPECT_EQ (type->maxIndex, 60);

    struct Case { int32_t value; const char* name; };
    const Case cases[] = { { 0, "HALL" }, { 1, "AMBI" }, { 2, "RPLT" }, { 3, "ROOM" }, { 4, "CHAM" },
                           { 5, "PLAT" }, { 39, "CMB" }, { 59, "PIT2" }, { 60, "PIT" } };

    for (const auto& c : cases)
    {
        type->setIndex (c.value);
        EXPECT_EQ (text (*type), c.name);
    }

    // Parsing runs the other way: the short name GEQ2 maps back to mixer value 27.
    EXPECT_TRUE (type->parseText ("GEQ2"));
    EXPECT_EQ (type->getIndex(), 27);
}

//==============================================================================
TEST_F (EffectUnitTest, RetypedSlotsFollowTheLawOfTheirRecord)
{
    struct Case { int32_t typeValue; int slot; int32_t index; const char* text; float value; };

    const Case cases[] = {
        // HALL: linear, logarithmic and level-like slots at both ends and in the middle.
        { 0, 1, 0,   "0",     0.0f },     // PreDelay 0..200 lin 101
        { 0, 1, 50,  "100",   100.0f },
        { 0, 1, 100, "200",   200.0f },
        { 0, 2, 0,   "0.20",  0.2f },     // Decay 0.2..5 log 51
        { 0, 2, 25,  "1.00",  1.0f },
        { 0, 2, 50,  "5.00",  5.0f },
        { 0, 6, 0,   "-12.0", -12.0f },   // Level -12..12 lin 49
        { 0, 6, 24,  "0.0",   0.0f },
        { 0, 6, 48,  "12.0",  12.0f },
        { 0, 8, 0,   "200",   200.0f },   // HiCut 200..20000 log 51, kilo format
        { 0, 8, 25,  "2k0",   2000.0f },
        { 0, 8, 50,  "20k0",  20000.0f },
        // PIT: a logarithmic delay with 101 positions.
        { 60, 3, 0,   "1.0",   1.0f },    // Delay 1..500 log 101
        { 60, 3, 100, "500.0", 500.0f },
        // GEQ2: the last of 64 used slots.
        { 27, 64, 30, "0.0",   0.0f },    // LvlB -15..15 lin 61
        { 27, 64, 60, "15.0",  15.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.typeValue) + " slot " + std::to_string (c.slot) + " index " + std::to_string (c.index));
        auto* unit = units[0];
        unit->type->setIndex (c.typeValue);
        // Case slots count from 1 like the paths, hence the minus one; typeValue is a mixer value,
        // so 60 is PIT and 27 is GEQ2.
        auto* p = unit->params[(size_t) c.slot - 1];

        p->setIndex (c.index);
        EXPECT_EQ (p->getIndex(), c.index);
        EXPECT_EQ (text (*p), c.text);
        // A relative tolerance plus a small absolute one, so expected zeros still get a margin.
        EXPECT_NEAR (p->getDisplayValue(), c.value, std::abs (c.value) * 1e-5f + 1e-5f);
        // The fraction sent to the mixer is index over maxIndex, which is positions minus one:
        // PreDelay index 50 of 101 positions gives 0.5.
        EXPECT_FLOAT_EQ (p->oscFraction(), (float) c.index / (float) p->maxIndex);
    }
}

TEST_F (EffectUnitTest, OptionSlotsTakeTheirListFromTheTable)
{
    // 39 is CMB's mixer value; par/02 is its second record, a six-text option, hence maxIndex 5.
    param ("fx/2/type")->setIndex (39);   // CMB
    auto* slot = param ("fx/2/par/02");

    ASSERT_EQ (slot->kind, kindOption);
    EXPECT_EQ (slot->maxIndex, 5);
    EXPECT_EQ (slot->unit, unitNone);

    const char* expected[] = { "OFF", "Bd1", "Bd2", "Bd3", "Bd4", "Bd5" };

    for (int i = 0; i < 6; ++i)
    {
        slot->setIndex (i);
        EXPECT_EQ (text (*slot), expected[i]);
        EXPECT_STREQ (slot->getString(), expected[i]);
    }

    EXPECT_TRUE (slot->parseText ("Bd3"));
    EXPECT_EQ (slot->getIndex(), 3);
    // An unknown text is refused and the index is left where it was.
    EXPECT_FALSE (slot->parseText ("Bd6"));
    EXPECT_EQ (slot->getIndex(), 3);

    // A value slot of the same type parses as a number again.
    auto* mix = param ("fx/2/par/03");
    EXPECT_TRUE (mix->parseText ("42"));
    EXPECT_EQ (text (*mix), "42");
}

//==============================================================================
TEST_F (EffectUnitTest, OfflineTypeChangeSetsEveryDefaultAndPostsOneChangePerSlot)
{
    // Clears whatever was posted before this test's own change.
    posted.take();
    param ("fx/1/type")->setIndex (1);   // AMBI: 10 parameters

    const int t = effectInternalType (1);
    ASSERT_EQ (effectParamCount (t), 10);
    auto* unit = units[0];

    for (int k = 0; k < 10; ++k)
    {
        SCOPED_TRACE (k);
        const auto& r = EffectTypeTable[t].params[k];
        auto* p = unit->params[(size_t) k];
        EXPECT_TRUE (p->isValid());
        // The default is expected at the nearest position, computed here from the record's own
        // law.
        EXPECT_EQ (p->getIndex(), nearestIndex (r, r.defaultValue));
    }

    EXPECT_EQ (text (*unit->params[0]), "4");      // PreDelay =4
    EXPECT_EQ (text (*unit->params[5]), "0.0");    // Level =0

    for (int k = 10; k < Cfxunit::slotCount; ++k)
        expectEmpty (*unit->params[(size_t) k]);

    int slotEntries = 0;

    // Entries for the unit itself may come in any number but must name its type; every other entry
    // is a local slot change, in slot order, exactly one per used slot.
    for (const auto& e : posted.take())
    {
        if (e.group == kindFxUnit)
        {
            EXPECT_EQ (e.data, unit->type);
            continue;
        }

        EXPECT_EQ (e.kind, changeLocal);
        EXPECT_EQ (e.group, kindFxParams);
        EXPECT_EQ (e.index, 0);
        EXPECT_EQ (e.data, unit->params[(size_t) slotEntries]);
        ++slotEntries;
    }

    EXPECT_EQ (slotEntries, 10);
}

TEST_F (EffectUnitTest, FirstTypeSetRetypesEvenToTheCurrentValue)
{
    auto* unit = units[0];
    ASSERT_EQ (unit->params[0]->kind, kindInteger);

    // Slots start as kindInteger; setting the same value 0 still retypes because the type is not
    // yet valid. HALL has 12 parameters, so slot 12 is the first empty one.
    unit->type->setIndex (0);   // HALL, already the index, but not yet valid
    EXPECT_EQ (unit->params[0]->kind, kindLinear);
    EXPECT_EQ (unit->params[1]->kind, kindLogarithmic);
    EXPECT_EQ (text (*unit->params[0]), "20");   // PreDelay =20
    expectEmpty (*unit->params[12]);
}

TEST_F (EffectUnitTest, OnlineSlotsStayInvalidUntilTheMixerSendsValues)
{
    // Online, slot values are left to the mixer, so retyping keeps the ten AMBI slots invalid at
    // index 0 and posts only the type's entry.
    osc::LinkState::connected = true;
    auto* unit = units[0];
    unit->type->setIndexFromMixer (1);

    for (int k = 0; k < 10; ++k)
    {
        EXPECT_FALSE (unit->params[(size_t) k]->isValid());
        EXPECT_EQ (unit->params[(size_t) k]->getIndex(), 0);
    }

    auto entries = posted.take();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].data, unit->type);

    // A value from the mixer at index 0 is still a change: the slot was unknown.
    auto* slot = param ("fx/1/par/01");
    slot->setFloatFromMixer (0.0f);
    EXPECT_TRUE (slot->isValid());

    entries = posted.take();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].kind, changeFromMixer);
    EXPECT_EQ (entries[0].group, kindFxParams);
    EXPECT_EQ (entries[0].data, slot);
}

TEST_F (EffectUnitTest, ShorterTypeEmptiesTheSurplusSlotsAndClearsTheLinks)
{
    auto* unit = units[1];
    unit->type->setIndex (27);   // GEQ2: all 64 slots used
    unit->params[40]->setNotLinked();
    unit->params[40]->setIndex (10);
    unit->abLinked = true;

    // Dropping from 64 slots to PIT's 6 clears abLinked and each slot's notLinked, and empties
    // slots 6 to 63.
    unit->type->setIndex (60);   // PIT: 6 slots
    EXPECT_FALSE (unit->abLinked);
    EXPECT_EQ (unit->params[5]->kind, kindLinear);
    EXPECT_EQ (unit->params[40]->notLinked, 0);

    for (int k = 6; k < Cfxunit::slotCount; ++k)
        expectEmpty (*unit->params[(size_t) k]);

    // An empty slot ignores values instead of dividing by its zero range.
    auto* empty = unit->params[40];
    empty->setFloatFromMixer (0.7f);
    EXPECT_EQ (empty->getIndex(), 0);
    EXPECT_EQ (empty->oscFraction(), 0.0f);
    // parseText still reports success, yet the index stays 0.
    EXPECT_TRUE (empty->parseText ("5"));
    EXPECT_EQ (empty->getIndex(), 0);
}

TEST_F (EffectUnitTest, InsertRetypesNothingAndTellsTheReturnMix)
{
    CountingNode returnMix;
    auto* unit = units[2];
    unit->returnMix = &returnMix;

    // Setting the type alone must not notify the return mix.
    unit->type->setIndex (0);
    EXPECT_EQ (returnMix.calls, 0);
    unit->params[0]->setIndex (77);
    unit->abLinked = true;
    posted.take();

    // An insert change notifies the return mix once and posts one unit entry with index 2, the
    // unit number, without retyping, clearing abLinked or moving PreDelay off 77.
    param ("fx/3/insert")->setIndex (1);

    EXPECT_EQ (returnMix.calls, 1);
    EXPECT_EQ (unit->params[0]->getIndex(), 77);
    EXPECT_EQ (unit->params[0]->kind, kindLinear);
    EXPECT_TRUE (unit->abLinked);

    auto entries = posted.take();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].group, kindFxUnit);
    EXPECT_EQ (entries[0].index, 2);
    EXPECT_EQ (entries[0].data, unit->insert);

    // A slot's own change reaches neither the unit nor the return mix.
    unit->params[0]->setIndex (5);
    EXPECT_EQ (returnMix.calls, 1);
    EXPECT_TRUE (unit->abLinked);
}

//==============================================================================
TEST_F (EffectUnitTest, ConcurrentReaderNeverSeesAHalfRetypedSlot)
{
    // messageQueue is null only for this test's scope and restored by ScopedGlobal afterwards,
    // since no pump runs here to drain it.
    const ScopedGlobal<CmessageQueue> noQueue { messageQueue, nullptr };   // nobody drains the queue here
    auto* unit = units[0];
    std::atomic<bool> done { false };
    std::atomic<int> faults { 0 };

    std::thread reader ([&]
    {
        char buffer[64];

        while (! done.load())
        {
            for (auto* p : unit->params)
            {
                const auto length = p->format (buffer, sizeof (buffer));
                const auto fraction = p->oscFraction();
                // Formatting one past the current index reaches beyond maxIndex when a slot sits
                // at its end, and must still yield text.
                const auto lengthAt = p->formatAt (p->getIndex() + 1, buffer, sizeof (buffer));

                // A non-positive length, a non-finite display value, a fraction outside 0..1 or a
                // null string each count as one fault.
                if (length <= 0 || lengthAt <= 0 || ! std::isfinite (p->getDisplayValue())
                    || ! (fraction >= 0.0f && fraction <= 1.0f) || p->getString() == nullptr)
                    faults.fetch_add (1);
            }
        }
    });

    // Between types with option slots, many slots, few slots and back.
    const int32_t values[] = { 39, 27, 60, 40, 0, 18, 1, 26 };

    // The eight values alternate option-bearing, 64-slot, 6-slot and mid-sized types (CMB, GEQ2,
    // PIT, CMB2, HALL, ROTA, AMBI, MODD); 100 rounds give 800 retypes.
    for (int round = 0; round < 100; ++round)
        for (auto v : values)
            unit->type->setIndex (v);

    // done is set only after every retype, so the reader overlaps the whole run; the join comes
    // before faults is read.
    done = true;
    reader.join();
    EXPECT_EQ (faults.load(), 0);
}
