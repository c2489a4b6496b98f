#include "model/effects/EffectTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
const EffectParamInfo& record (int type, int slot)
{
    return EffectTypeTable[type].params[slot];
}

bool isOption (const EffectParamInfo& p)
{
    return p.format[0] == '\0';
}

bool typeHasOptions (int type)
{
    for (int slot = 0; slot < effectParamCount (type); ++slot)
        if (isOption (record (type, slot)))
            return true;

    return false;
}

std::vector<std::string> textsOf (const char* const* texts)
{
    std::vector<std::string> result;

    for (; texts != nullptr && *texts != nullptr; ++texts)
        result.emplace_back (*texts);

    return result;
}

// The display laws of a parameter slot, computed here independently of the parameter class.
double displayValue (const EffectParamInfo& p, int index)
{
    const double positions = std::abs (p.steps);
    const double fraction = index / (positions - 1.0);

    if (p.steps < 0)
        return p.low * std::pow ((double) p.high / p.low, fraction);

    return p.low + (p.high - p.low) * fraction;
}

int nearestIndex (const EffectParamInfo& p, double value)
{
    int best = 0;

    for (int i = 1; i < std::abs (p.steps); ++i)
        if (std::abs (displayValue (p, i) - value) < std::abs (displayValue (p, best) - value))
            best = i;

    return best;
}

std::string where (int type, int slot)
{
    return std::string (EffectTypeTable[type].shortName) + " slot " + std::to_string (slot + 1);
}
} // namespace

//==============================================================================
// The type table, checked row by row against the type list: mixer value, short name,
// dual flag and parameter count. Short names are checked through the mixer order so a
// swapped order entry shows up as a wrong name.
TEST (EffectTable, TypeRowsMatchTheTypeList)
{
    struct Row { int type; int mixerValue; const char* shortName; bool halves; int params; };

    const Row rows[] =
    {
        { 0, 0, "HALL", false, 12 },   { 1, 4, "CHAM", false, 16 },   { 2, 3, "ROOM", false, 16 },
        { 3, 2, "RPLT", false, 16 },   { 4, 5, "PLAT", false, 12 },   { 5, 1, "AMBI", false, 10 },
        { 6, 8, "GATE", false, 10 },   { 7, 9, "RVRS", false, 9 },    { 8, 7, "VRM", false, 13 },
        { 9, 6, "VREV", false, 10 },   { 10, 13, "CRS", false, 11 },  { 11, 14, "FLNG", false, 12 },
        { 12, 60, "PIT", false, 6 },   { 13, 59, "PIT2", false, 12 }, { 14, 22, "CR/R", false, 12 },
        { 15, 23, "FL/R", false, 12 }, { 16, 21, "D/RV", false, 12 }, { 17, 24, "D/CR", false, 12 },
        { 18, 25, "D/FL", false, 12 }, { 19, 26, "MODD", false, 13 }, { 20, 10, "DLY", false, 12 },
        { 21, 11, "3TAP", false, 15 }, { 22, 12, "4TAP", false, 15 }, { 23, 28, "GEQ", false, 32 },
        { 24, 27, "GEQ2", true, 64 },  { 25, 30, "FEQ", false, 32 },  { 26, 29, "FEQ2", true, 64 },
        { 27, 15, "PHAS", false, 12 }, { 28, 18, "ROTA", false, 8 },  { 29, 37, "WAVD", true, 6 },
        { 30, 38, "LIM", false, 8 },   { 31, 49, "ENH", false, 9 },   { 32, 48, "ENH2", true, 16 },
        { 33, 51, "EXC", false, 7 },   { 34, 50, "EXC2", true, 14 },  { 35, 56, "AMP", false, 9 },
        { 36, 55, "AMP2", true, 18 },  { 37, 58, "DRV", false, 10 },  { 38, 57, "DRV2", true, 20 },
        { 39, 52, "IMG", false, 7 },   { 40, 19, "PAN", false, 9 },   { 41, 17, "FILT", false, 14 },
        { 42, 32, "DES", false, 6 },   { 43, 31, "DES2", false, 6 },  { 44, 33, "P1A", false, 11 },
        { 45, 34, "P1A2", true, 22 },  { 46, 35, "PQ5", false, 9 },   { 47, 36, "PQ5S", true, 18 },
        { 48, 41, "FAC", false, 7 },   { 49, 42, "FAC1M", false, 13 },{ 50, 43, "FAC2", true, 14 },
        { 51, 44, "LEC", false, 5 },   { 52, 45, "LEC2", true, 10 },  { 53, 46, "ULC", false, 6 },
        { 54, 47, "ULC2", true, 12 },  { 55, 54, "SON", true, 8 },    { 56, 53, "EDI", false, 8 },
        { 57, 20, "SUB", true, 10 },   { 58, 16, "DIMC", false, 7 },  { 59, 39, "CMB", false, 29 },
        { 60, 40, "CMB2", true, 58 },
    };

    ASSERT_EQ (std::size (rows), 61u);
    EXPECT_EQ (effectTypeCount(), 61);

    int total = 0;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.shortName);
        EXPECT_EQ (effectInternalType (row.mixerValue), row.type);
        EXPECT_STREQ (effectShortName (effectInternalType (row.mixerValue)), row.shortName);
        EXPECT_EQ (effectHasHalves (row.type), row.halves);
        EXPECT_EQ (effectParamCount (row.type), row.params);
        EXPECT_EQ (EffectTypeTable[row.type].paramCount, row.params);
        total += effectParamCount (row.type);
    }

    EXPECT_EQ (total, 898);
}

TEST (EffectTable, MixerOrderIsAPermutation)
{
    std::set<int> seen;

    for (int value = 0; value < effectTypeCount(); ++value)
    {
        EXPECT_LT (EffectTypeOrder[value], 61) << "mixer value " << value;
        seen.insert (EffectTypeOrder[value]);
    }

    EXPECT_EQ (seen.size(), 61u);
}

TEST (EffectTable, NamesAreUniqueAndPresent)
{
    std::set<std::string> shortNames, displayNames;

    for (int type = 0; type < effectTypeCount(); ++type)
    {
        ASSERT_NE (EffectTypeTable[type].shortName, nullptr);
        ASSERT_NE (EffectTypeNames[type], nullptr);
        EXPECT_GT (std::strlen (EffectTypeNames[type]), 0u);
        shortNames.insert (EffectTypeTable[type].shortName);
        displayNames.insert (EffectTypeNames[type]);
        EXPECT_GE (EffectTypeTable[type].group, 1);
        EXPECT_LE (EffectTypeTable[type].group, 12);
    }

    EXPECT_EQ (shortNames.size(), 61u);
    EXPECT_EQ (displayNames.size(), 61u);
    EXPECT_EQ (effectParamCount (-1), 0);
}

//==============================================================================
// Every record is one a parameter can take: a known format and unit, a usable range, a
// default inside it, and a log law that never starts at or below zero.
TEST (EffectTable, EveryRecordIsWellFormed)
{
    const std::set<std::string> formats { "%.1f", "%.0f", "%.2f", "%.0kf", "%.1kf", "%+.0f" };

    for (int type = 0; type < effectTypeCount(); ++type)
    {
        for (int slot = 0; slot < effectParamCount (type); ++slot)
        {
            SCOPED_TRACE (where (type, slot));
            const auto& p = record (type, slot);

            ASSERT_NE (p.name, nullptr);
            ASSERT_NE (p.format, nullptr);
            EXPECT_GT (std::strlen (p.name), 0u);
            EXPECT_GE (p.unit, 0);
            EXPECT_LE (p.unit, 8);

            if (isOption (p))
            {
                EXPECT_GE (p.steps, 2);
                EXPECT_EQ (p.unit, 0);
                EXPECT_EQ (p.defaultValue, std::floor (p.defaultValue)) << "an option default is an index";
                EXPECT_GE (p.defaultValue, 0.0f);
                EXPECT_LE (p.defaultValue, (float) (p.steps - 1));
            }
            else
            {
                EXPECT_EQ (formats.count (p.format), 1u) << p.format;
                EXPECT_GE (std::abs (p.steps), 2);
                EXPECT_LT (p.low, p.high);
                EXPECT_GE (p.defaultValue, p.low);
                EXPECT_LE (p.defaultValue, p.high);

                if (p.steps < 0)
                {
                    EXPECT_GT (p.low, 0.0f);
                }
            }
        }
    }
}

// Each option slot shows one list with exactly as many texts as it has options; value slots
// and unused slots show none. Equal lists are one array, so the 30 distinct lists are 30 arrays.
TEST (EffectTable, OptionListsFitTheirSlots)
{
    std::map<const char* const*, std::vector<std::string>> lists;
    int typesWithOptions = 0;
    int optionSlots = 0;

    for (int type = 0; type < effectTypeCount(); ++type)
    {
        if (! typeHasOptions (type))
            continue;

        ++typesWithOptions;

        for (int slot = 0; slot < 64; ++slot)
        {
            SCOPED_TRACE (where (type, slot));
            const auto* texts = effectOptionTexts (type, slot);

            if (slot >= effectParamCount (type) || ! isOption (record (type, slot)))
            {
                EXPECT_EQ (texts, nullptr);
                continue;
            }

            ++optionSlots;
            ASSERT_NE (texts, nullptr);
            const auto list = textsOf (texts);
            EXPECT_EQ ((int) list.size(), record (type, slot).steps);

            for (const auto& text : list)
                EXPECT_FALSE (text.empty());

            lists[texts] = list;
        }
    }

    EXPECT_EQ (typesWithOptions, 37);
    EXPECT_EQ (optionSlots, 127);
    EXPECT_EQ (lists.size(), 30u);

    std::set<std::vector<std::string>> distinct;

    for (const auto& entry : lists)
        distinct.insert (entry.second);

    EXPECT_EQ (distinct.size(), lists.size()) << "a list of texts is stored twice";
}

//==============================================================================
TEST (EffectTable, OptionSlotsShowTheirTextsAndDefault)
{
    struct Case { int type; int slot; std::vector<std::string> texts; const char* defaultText; };

    const Case cases[] =
    {
        { 59, 1, { "OFF", "Bd1", "Bd2", "Bd3", "Bd4", "Bd5" }, "OFF" },   // CMB SoloBd
        { 60, 30, { "OFF", "Bd1", "Bd2", "Bd3", "Bd4", "Bd5" }, "OFF" },  // CMB2 SoloBdB
        { 59, 10, { "1.1", "1.2", "1.3", "1.5", "1.7", "2", "2.5", "3", "3.5", "4", "5", "7", "10", "LIM" }, "3" },
        { 58, 1, { "M", "ST" }, "ST" },                                   // DIMC Mode
        { 58, 2, { "OFF", "ON" }, "ON" },                                 // DIMC Dry
        { 9, 4, { "FRONT", "REAR" }, "FRONT" },                           // VREV Output
        { 20, 2, { "ST", "X", "M" }, "X" },                               // DLY Mode
        { 42, 5, { "ST", "MS" }, "ST" },                                  // DES MS
        { 56, 1, { "ST", "M/S" }, "ST" },                                 // EDI InMode
        { 46, 4, { "200", "300", "500", "700", "1k", "1k5", "2k", "3k", "4k", "5k", "7k" }, "1k5" },
        { 41, 6, { "TRI", "SIN", "SAW", "SAW-", "RMP", "SQU", "RND" }, "TRI" },
        { 16, 1, { "1/4", "1/3", "3/8", "1/2", "2/3", "3/4", "1", "1/4X", "1/3X", "3/8X", "1/2X",
                   "2/3X", "3/4X", "1X" }, "3/4" },                       // D/RV Pattern
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (where (c.type, c.slot));
        const auto& p = record (c.type, c.slot);
        ASSERT_TRUE (isOption (p));
        const auto texts = textsOf (effectOptionTexts (c.type, c.slot));
        EXPECT_EQ (texts, c.texts);
        ASSERT_LT ((size_t) p.defaultValue, texts.size());
        EXPECT_EQ (texts[(size_t) p.defaultValue], c.defaultText);
    }

    // The dual's halves share the stereo type's arrays rather than copies.
    EXPECT_EQ (effectOptionTexts (59, 1), effectOptionTexts (60, 1));
    EXPECT_EQ (effectOptionTexts (59, 1), effectOptionTexts (60, 30));
}

TEST (EffectTable, DimensionalChorusHasOnlyOptions)
{
    ASSERT_EQ (effectParamCount (58), 7);

    for (int slot = 0; slot < 7; ++slot)
    {
        SCOPED_TRACE (slot + 1);
        EXPECT_TRUE (isOption (record (58, slot)));
        EXPECT_EQ (record (58, slot).steps, 2);
    }
}

// Spot checks of value records whose shape matters to the editors.
TEST (EffectTable, ValueRecordsHaveTheirRangeAndLaw)
{
    struct Case { int type; int slot; const char* name; float low; float high; int steps; const char* format; int unit; };

    const Case cases[] =
    {
        { 0, 1, "Decay", 0.2f, 5.0f, -51, "%.2f", 2 },           // HALL
        { 0, 3, "Damping", 1000.0f, 20000.0f, -25, "%.1kf", 3 },
        { 1, 2, "Size", 4.0f, 76.0f, 37, "%.0f", 7 },            // CHAM, metres
        { 14, 5, "Balance", -100.0f, 100.0f, 41, "%+.0f", 0 },   // CR/R
        { 24, 63, "LvlB", -15.0f, 15.0f, 61, "%.1f", 4 },        // GEQ2, last slot
        { 51, 4, "OutGain", -18.0f, 6.0f, 49, "%.1f", 4 },       // LEC, last slot
        { 20, 1, "Time", 1.0f, 3000.0f, 3000, "%.0f", 1 },       // DLY
        { 41, 0, "Speed", 0.05f, 20.0f, -151, "%.2f", 3 },       // FILT
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (where (c.type, c.slot));
        const auto& p = record (c.type, c.slot);
        EXPECT_STREQ (p.name, c.name);
        EXPECT_EQ (p.low, c.low);
        EXPECT_EQ (p.high, c.high);
        EXPECT_EQ (p.steps, c.steps);
        EXPECT_STREQ (p.format, c.format);
        EXPECT_EQ (p.unit, c.unit);
    }
}

// Display values at chosen indices, from the linear and logarithmic laws: these are what the
// editor shows and what the mixer's fractions mean, so a wrong low, high or count moves them.
TEST (EffectTable, LawsGiveTheExpectedDisplayValues)
{
    struct Case { int type; int slot; int index; double expected; };

    const Case cases[] =
    {
        { 0, 1, 0, 0.2 },          // HALL Decay, log 51
        { 0, 1, 25, 1.0 },
        { 0, 1, 50, 5.0 },
        { 0, 3, 12, 4472.136 },    // HALL Damping, log 25
        { 1, 8, 26, 1.0 },         // CHAM BassMult 0.25..4, log 53
        { 59, 4, 25, 244.949 },    // CMB Release 20..3000, log 51
        { 59, 4, 50, 3000.0 },
        { 0, 0, 0, 0.0 },          // HALL PreDelay, lin 101
        { 0, 0, 50, 100.0 },
        { 0, 0, 100, 200.0 },
        { 20, 1, 1499, 1500.0 },   // DLY Time 1..3000, lin 3000
        { 20, 1, 2999, 3000.0 },
        { 2, 12, 121, 605.0 },     // ROOM EcLeft 0..1200, lin 241
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (where (c.type, c.slot) + " index " + std::to_string (c.index));
        EXPECT_NEAR (displayValue (record (c.type, c.slot), c.index), c.expected, 1.0e-4 * std::max (1.0, c.expected));
    }
}

// A default that is not on a position is taken at the nearest one when the type is chosen.
TEST (EffectTable, DefaultsFallOnTheExpectedPosition)
{
    struct Case { int type; int slot; int index; };

    const Case cases[] =
    {
        { 0, 1, 32 },   // HALL Decay 1.57 s
        { 1, 3, 12 },   // CHAM Damping 4470 Hz
        { 59, 4, 32 },  // CMB Release 500 ms
        { 30, 1, 35 },  // LIM OutGain -0.5 dB
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (where (c.type, c.slot));
        EXPECT_EQ (nearestIndex (record (c.type, c.slot), record (c.type, c.slot).defaultValue), c.index);
    }
}
