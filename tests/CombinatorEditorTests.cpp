/*
 * Google Test cases for the combinator editor Cfxcombi and its band meter Ccombimtr: factory
 * mapping, lamp layout and the three display modes, the crossover bar, binding of rows to
 * parameters, click areas, meter-mode cycling, reading the meter bank, solo handling, the A/B
 * switch, band reset and rendered images. The CombinatorEditor fixture builds a unit in slot 1,
 * sets the shown half on the node's fxlayer, takes the messages posted during setup, then creates,
 * places and attaches the editor. Tests then change parameters or click, and call deliver() so the
 * editor receives the resulting changes before they check bindings, node switches, lamps or
 * pixels.
 */
#include "support/ControlHarness.h"
#include "support/EffectEditorBench.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/PixelProbe.h"

#include "controls/FxButton.h"
#include "effects/EditorFactory.h"
#include "effects/editors/Cfxcombi.h"
#include "effects/meters/Ccombimtr.h"
#include "link/MeterBank.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "resources/Images.h"

#include <algorithm>

using namespace effectbench;

namespace
{
    // The two internal effect types built on the combinator editor; the factory test checks that
    // both map to Cfxcombi.
    constexpr int stereoType = 59, dualType = 60;

    /** The rows of lamps lit, top row first. */
    std::vector<int> litRows (const Ccombimtr& meter)
    {
        std::vector<int> rows;

        // Scans every lamp index in order, so the result is ascending and empty when nothing is
        // lit, matching the rowRange lists it is compared with.
        for (int r = 0; r < Ccombimtr::lampCount; ++r)
            if (meter.isLampLit (r))
                rows.push_back (r);

        return rows;
    }

    // Both ends are inclusive: rowRange (1, 20) gives 20 rows, and first greater than last gives
    // an empty vector.
    std::vector<int> rowRange (int first, int last)
    {
        std::vector<int> rows;

        for (int r = first; r <= last; ++r)
            rows.push_back (r);

        return rows;
    }

    /** The effect meter bank cleared while a test runs and after it. */
    struct ClearedMeterBank
    {
        // Clearing on both construction and destruction keeps readings written by one test from
        // reaching the next.
        ClearedMeterBank()  { clear(); }
        ~ClearedMeterBank() { clear(); }

        // Resets the first 1000 entries, which covers every index the tests write (at most 14 *
        // slot + 11).
        static void clear() { std::fill (MeterBank, MeterBank + 1000, MeterValue {}); }

        // Bank 3's values, indexed as a 14-entry block per slot; slot 1's block starts at index
        // 14.
        MeterValue* values = meterBankValues (3);
    };

    // A meter change for bank 3, the bank this editor reads; bank 2 is refused in
    // MetersReadTheirHalfsInterleavedValues.
    ChangeEntry meterEntry() { return makeEntry (changeMeter, 0, 3); }

    /** Slot 1 (the second) holding a combinator type, its editor placed and attached. */
    class CombinatorEditor : public ::testing::Test
    {
    protected:
        static constexpr int slot = 1;

        // The order matters: the unit exists and the page is set on fxlayer before attach reads
        // them, and takePosted drains the setup messages so deliver() later carries only what the
        // test causes.
        void open (int internalType, int page = 0)
        {
            unitPtr = &unitOf (bench, slot, internalType);
            fx().fxlayer->setIndex (page);
            bench.takePosted();
            editor = std::make_unique<Cfxcombi> (internalType);
            // These bounds are the frame for every click point and pixel coordinate used below.
            bench.place (*editor, { 0, 0, 758, 238 });
            editor->attach (slot, page, internalType);
        }

        Cfxnode& fx() { return *bench.local().effects[slot]; }
        Cfxunit& unit() { return *unitPtr; }
        // Parameters are addressed by number; the second half's copies sit 29 numbers higher.
        Cparam* par (int number) { return parOf (unit(), number); }
        std::vector<ChangeEntry> deliver() { return deliverAll (bench, *editor); }

        /** Clicks the editor at a point, through whatever component lies there. */
        void clickAt (int x, int y) { gestures::clickAt (*editor, { x, y }); }

        /** The centre of the band select area of band b (0 = "low"). */
        static juce::Point<int> bandArea (int b) { return { 286, 118 + 13 * (4 - b) + 6 }; }

        // Large enough to hold the 758 by 238 editor.
        ControlHarness bench { 800, 260 };
        Cfxunit* unitPtr = nullptr;
        std::unique_ptr<Cfxcombi> editor;
    };
}

//==============================================================================
TEST (CombinatorEditorFactory, BuildsTheCombinatorForBothTypes)
{
    ControlHarness bench;

    for (const int type : { stereoType, dualType })
    {
        auto editor = EditorFactory::makeEditor (type);
        EXPECT_NE (dynamic_cast<Cfxcombi*> (editor.get()), nullptr) << type;
        // Both types must report the same class name.
        EXPECT_STREQ (EditorFactory::editorClassOf (type), "Cfxcombi");
    }
}

TEST (CombinatorMeter, LaysOutItsLampsInTheBandsColour)
{
    for (int band = 0; band < 5; ++band)
    {
        // Every band gets the same geometry; only the lamp type, 5 + band, differs, which gives
        // each band its colour.
        Ccombimtr meter (band);
        EXPECT_EQ (meter.getWidth(), 13);
        EXPECT_EQ (meter.getHeight(), 126);
        // A fresh meter starts at position 20, the same value it returns to after showLevel (0)
        // and clear().
        EXPECT_EQ (meter.getPosition(), 20);

        for (int row = 0; row < Ccombimtr::lampCount; ++row)
        {
            const auto* lamp = meter.getLamp (row);
            ASSERT_NE (lamp, nullptr);
            EXPECT_EQ (lamp->getLedType(), 5 + band);
            EXPECT_EQ (lamp->getTag(), row);
            // Lamps are 5 px tall on a 6 px pitch, leaving a 1 px gap; row 20 spans y 120 to 124.
            EXPECT_EQ (lamp->getBounds(), juce::Rectangle<int> (0, 6 * row, 13, 5));
        }
    }
}

//==============================================================================
struct LampCase
{
    const char* name;
    int mode;            // 0 gain reduction, 1 level, 2 dot
    // The raw reading passed to the chosen show method.
    int value;
    float gainDb;        // mode 0 only
    // Expected lit rows in ascending order, as litRows returns them.
    std::vector<int> lit;
};

class CombinatorMeterModes : public ::testing::TestWithParam<LampCase> {};

TEST_P (CombinatorMeterModes, LightTheRowsOfTheReadingFromAClearedMeter)
{
    const auto& c = GetParam();
    // A fresh meter, so every lit lamp comes from the one call below.
    Ccombimtr meter (2);

    switch (c.mode)
    {
        case 0:  meter.showGainReduction (c.value, c.gainDb); break;
        case 1:  meter.showLevel (c.value); break;
        default: meter.showDot (c.value); break;
    }

    EXPECT_EQ (litRows (meter), c.lit);
}

// Each case's name becomes its test name, so names must be unique and valid identifiers. Dot cases
// follow 10 + trunc(value * 0.000488 * 6 + 0.5): 700 gives 10 + 2 = 12, -3800 gives 10 - 10 = 0,
// and 3800 gives 21, past row 20, so nothing lights.
INSTANTIATE_TEST_SUITE_P (Cases, CombinatorMeterModes, ::testing::Values (
    LampCase { "levelFullScale", 1, 2048, 0, rowRange (1, 20) },
    LampCase { "levelJustBelowTheTopStep", 1, 2000, 0, rowRange (2, 20) },
    LampCase { "levelSilent", 1, 0, 0, {} },
    LampCase { "levelNegative", 1, -300, 0, {} },
    LampCase { "levelLow", 1, 2, 0, {} },               // below -54 dB
    LampCase { "dotMiddle", 2, 0, 0, { 10 } },
    LampCase { "dotPositive", 2, 700, 0, { 12 } },
    LampCase { "dotNegative", 2, -700, 0, { 9 } },     // rounds towards the middle
    LampCase { "dotPastTheLastRow", 2, 3800, 0, {} },
    LampCase { "dotPastTheFirstRow", 2, -4000, 0, {} },
    LampCase { "dotFirstRow", 2, -3800, 0, { 0 } },
    LampCase { "reductionNoneAtZeroGain", 0, 0, 0.0f, { 10 } },
    LampCase { "reductionNoneAtFullGain", 0, 0, 10.0f, { 1 } },
    LampCase { "reductionNoneAtLeastGain", 0, 0, -10.0f, { 20 } },
    LampCase { "reductionFullScale", 0, -2048, 0.0f, rowRange (10, 15) },
    LampCase { "reductionFromFullGain", 0, -2048, 10.0f, rowRange (1, 6) },
    LampCase { "reductionPastTheBottom", 0, -2048, -8.0f, rowRange (18, 20) },
    LampCase { "positiveReadingOnlyTheMark", 0, 1500, 0.0f, { 10 } }),
    [] (const ::testing::TestParamInfo<LampCase>& caseInfo) { return std::string (caseInfo.param.name); });

TEST (CombinatorMeter, LevelMovesOneLampAtATimeAndLeavesTheTargetRow)
{
    Ccombimtr meter (0);
    // A full-scale reading lights rows 1 to 20 and sets position 0.
    meter.showLevel (2048);
    ASSERT_EQ (litRows (meter), rowRange (1, 20));
    EXPECT_EQ (meter.getPosition(), 0);

    // Falling one step leaves the lamp at the target row as it was.
    meter.showLevel (2000);
    EXPECT_EQ (litRows (meter), rowRange (1, 20));
    // Position moves by one step while the lit rows stay the same, so a fall is shown gradually.
    EXPECT_EQ (meter.getPosition(), 1);

    // About -20 dB: target row 9 (above -21 dB); the lamps above it go out, row 9 stays.
    meter.showLevel (205);
    EXPECT_EQ (litRows (meter), rowRange (9, 20));
    EXPECT_EQ (meter.getPosition(), 9);

    // A zero reading turns everything off and returns position to 20.
    meter.showLevel (0);
    EXPECT_TRUE (litRows (meter).empty());
    EXPECT_EQ (meter.getPosition(), 20);

    // clear() also turns off a lamp lit by hand and resets position.
    meter.setLamp (4, true);
    meter.clear();
    EXPECT_TRUE (litRows (meter).empty());
    EXPECT_EQ (meter.getPosition(), 20);
}

TEST (CombinatorMeter, GainReductionLeavesTheLampsAboveTheMark)
{
    Ccombimtr meter (1);
    // Lamp 3 lies above the mark at row 10, so gain reduction must leave it lit in both readings.
    meter.setLamp (3, true);
    meter.showGainReduction (-1024, 0.0f);
    EXPECT_EQ (litRows (meter), (std::vector<int> { 3, 10, 11, 12 }));

    meter.showGainReduction (0, 0.0f);
    // With no reduction only the mark, row 10, remains below the untouched lamp.
    EXPECT_EQ (litRows (meter), (std::vector<int> { 3, 10 }));
}

//==============================================================================
TEST (CombinatorCrossover, EdgesMoveWithTheSpacing)
{
    using Edges = std::array<int, 4>;
    // Edges are offsets inside the 166 px bar and increase from left to right.
    EXPECT_EQ (Cfxcombi::crossoverEdges (0.0f), (Edges { 33, 66, 99, 132 }));
    EXPECT_EQ (Cfxcombi::crossoverEdges (50.0f), (Edges { 53, 92, 124, 149 }));
    EXPECT_EQ (Cfxcombi::crossoverEdges (-50.0f), (Edges { 21, 45, 75, 113 }));   // rounds to -49
}

TEST_F (CombinatorEditor, DrawsTheCrossoverBarFromTheSpacing)
{
    open (stereoType);
    // A fixed rectangle, independent of the spacing.
    const auto bar = Cfxcombi::crossoverBar();
    ASSERT_EQ (bar, juce::Rectangle<int> (519, 174, 166, 6));

    for (const float spacing : { 0.0f, 50.0f, -50.0f })
    {
        SCOPED_TRACE (spacing);
        // Parameter 9 is the spacing; the assert makes sure the edges below are computed from the
        // exact value the editor draws.
        par (9)->setDisplayValue (spacing);
        ASSERT_EQ (par (9)->getDisplayValue(), spacing);
        deliver();

        const auto shot = PixelProbe::render (*editor);
        const auto edges = Cfxcombi::crossoverEdges (spacing);
        // Framing the edges with 0 and the bar width lets segment k run from bounds[k] to bounds[k
        // + 1].
        const int bounds[] = { 0, edges[0], edges[1], edges[2], edges[3], bar.getWidth() };

        for (int k = 0; k < 5; ++k)
        {
            // Inside each segment its band's colour, on each edge a black line.
            const int middle = bar.getX() + (bounds[k] + bounds[k + 1] + 1) / 2;
            // Example at spacing 0, k = 0: middle = 519 + (0 + 33 + 1) / 2 = 536, sampled at y
            // 177.
            EXPECT_TRUE (PixelProbe::pixelNear (shot, middle, bar.getY() + 3, juce::Colour (Cfxcombi::bandColours[(size_t) k])));
            // The last column before the next edge still shows the segment's colour; for k = 4
            // that is the bar's right end, x 684.
            EXPECT_TRUE (PixelProbe::pixelNear (shot, bar.getX() + bounds[k + 1] - 1, bar.getY() + 1,
                                                juce::Colour (Cfxcombi::bandColours[(size_t) k])));

            if (k < 4)
            {
                // The four inner edges are 1 px black columns, checked at y 176.
                EXPECT_TRUE (PixelProbe::pixelNear (shot, bar.getX() + edges[(size_t) k], bar.getY() + 2, juce::Colours::black));
            }
        }
    }
}

//==============================================================================
TEST_F (CombinatorEditor, BindsItsRowsToTheSelectedBandAndTheShownHalf)
{
    struct RowPar
    {
        int row, par;
    };

    // Knobs, the LED toggles, the toggles, and the meter-mode area, in layout order.
    const RowPar rows[] = { { 0, 3 }, { 1, 4 }, { 2, 5 }, { 3, 7 }, { 4, 9 }, { 5, 11 }, { 6, 12 }, { 7, 13 },
                            { 8, 14 }, { 9, 15 }, { 10, 16 }, { 11, 6 }, { 12, 8 }, { 13, 10 }, { 15, 1 },
                            { 22, 29 } };
    // Rows 8 to 10 follow the selected band, 3 parameters per band: with band 3, row 9 binds
    // parameter 15 + 9 = 24.
    const int bandRowsFirst = 8, bandRowsLast = 10;

    // Stereo only shows the first half; dual is checked on both pages and at the outer bands.
    for (const auto& [type, page, band] : { std::tuple { stereoType, 0, 0 }, std::tuple { stereoType, 0, 3 },
                                            std::tuple { dualType, 0, 2 }, std::tuple { dualType, 1, 0 },
                                            std::tuple { dualType, 1, 4 } })
    {
        SCOPED_TRACE ("type " + std::to_string (type) + " page " + std::to_string (page) + " band " + std::to_string (band));
        // The band is set on the node before open, so attach must take it from there.
        bench.local().effects[slot]->fxcombisel->setIndex (band);
        open (type, page);
        EXPECT_EQ (editor->getSelectedBand(), band);
        // Half B's parameters are 29 numbers above half A's.
        const int offset = page > 0 ? 29 : 0;

        for (const auto& r : rows)
        {
            // Example for dual, page 1, band 4: row 8 binds 14 + 12 + 29 = 55.
            const int bandShift = r.row >= bandRowsFirst && r.row <= bandRowsLast ? 3 * band : 0;
            EXPECT_EQ (editor->getRowParam (r.row), par (r.par + bandShift + offset)) << "row " << r.row;
        }

        // Row 14 binds the node's fxbtn[2] on every type and page, not a unit parameter.
        EXPECT_EQ (editor->getRowParam (14), fx().fxbtn[2]);
        // Row 16 is the A/B switch: bound and visible only for the dual type.
        EXPECT_EQ (editor->getRowParam (16), type == dualType ? fx().fxlayer : nullptr);
        EXPECT_EQ (editor->getRowComponent (16)->isVisible(), type == dualType);
    }

    EXPECT_STREQ (EffectTypeTable[dualType].params[57].name, "MeterSelB");
}

TEST_F (CombinatorEditor, PlacesTheMetersAndClickAreas)
{
    open (dualType);

    for (int k = 0; k < 5; ++k)
    {
        ASSERT_NE (editor->getMeter (k), nullptr);
        EXPECT_EQ (editor->getMeter (k)->getBand(), k);
        // Meters stand 39 px apart from x 517, each 13 by 126 like a standalone meter.
        EXPECT_EQ (editor->getMeter (k)->getBounds(), juce::Rectangle<int> (517 + 39 * k, 36, 13, 126));
    }

    // Rows 17 to 21 are the band select areas stacked 13 px apart from y 118; bandArea uses 4 - b,
    // so row 17 is band 4 and row 21 is band 0.
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ (editor->getRowComponent (17 + j)->getBounds(), juce::Rectangle<int> (280, 118 + 13 * j, 13, 13));

    // Row 22 is the meter-mode area over the meters, which is why clickAt (600, 60) lands on it.
    EXPECT_EQ (editor->getRowComponent (22)->getBounds(), juce::Rectangle<int> (506, 12, 190, 190));
    EXPECT_EQ (editor->getRowComponent (16)->getBounds(), juce::Rectangle<int> (0, 88, 55, 36));
}

TEST_F (CombinatorEditor, ABandClickRebindsTheBandRows)
{
    open (dualType, 1);

    for (const int b : { 4, 1, 0, 2 })
    {
        // bandArea (4) is (286, 124) and bandArea (0) is (286, 176), the centres of rows 17 and
        // 21.
        const auto at = bandArea (b);
        clickAt (at.x, at.y);
        // The click updates the node's selector and rebinds the band rows at once, before any
        // delivery.
        EXPECT_EQ (fx().fxcombisel->getIndex(), b);
        EXPECT_EQ (editor->getSelectedBand(), b);
        EXPECT_EQ (editor->getRowParam (8), par (14 + 3 * b + 29));
        EXPECT_EQ (editor->getRowParam (9), par (15 + 3 * b + 29));
        EXPECT_EQ (editor->getRowParam (10), par (16 + 3 * b + 29));
        deliver();
        // Delivering the messages the click posted must keep the selection.
        EXPECT_EQ (editor->getSelectedBand(), b);
    }
}

//==============================================================================
TEST_F (CombinatorEditor, TheMeterAreaStepsThroughTheThreeModesAndEachChangeClearsTheMeters)
{
    open (stereoType);
    // Clicks step the mode 0, 1, 2, then back to 0.
    ASSERT_EQ (par (29)->getIndex(), 0);
    const int expectedModes[] = { 1, 2, 0 };

    for (const int mode : expectedModes)
    {
        // Lamps are lit first so the clearing on each mode change can be seen.
        for (int k = 0; k < 5; ++k)
            editor->getMeter (k)->setLamp (k, true);

        clickAt (600, 60);
        deliver();
        EXPECT_EQ (par (29)->getIndex(), mode);
        EXPECT_EQ (editor->getMeterMode(), mode);
        // fxbtn[0] is on only in mode 2 and fxbtn[1] only in mode 1; both are off in mode 0.
        EXPECT_EQ (fx().fxbtn[0]->getIndex(), mode == 2 ? 1 : 0);
        EXPECT_EQ (fx().fxbtn[1]->getIndex(), mode == 1 ? 1 : 0);

        for (int k = 0; k < 5; ++k)
        {
            EXPECT_TRUE (litRows (*editor->getMeter (k)).empty()) << k;
            EXPECT_EQ (editor->getMeter (k)->getPosition(), 20);
        }
    }

    // A mode chosen at the mixer is taken over the same way.
    editor->getMeter (0)->setLamp (0, true);
    // Setting the parameter directly stands for a change arriving from the mixer; delivery must
    // clear and switch just as a click does.
    par (29)->setIndex (2);
    deliver();
    EXPECT_EQ (editor->getMeterMode(), 2);
    EXPECT_TRUE (litRows (*editor->getMeter (0)).empty());
    EXPECT_EQ (fx().fxbtn[0]->getIndex(), 1);
}

TEST_F (CombinatorEditor, ABandsGainChangeClearsOnlyThatBandsMeter)
{
    open (stereoType);

    for (int k = 0; k < 5; ++k)
        editor->getMeter (k)->setLamp (5, true);

    // Band 3's gain is parameter 15 + 9 = 24; stepping it two indices is a change the editor must
    // notice.
    par (15 + 3 * 3)->setIndex (par (15 + 3 * 3)->getIndex() + 2);
    deliver();

    // Only meter 3 loses the lamp; the other four keep it.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (editor->getMeter (k)->isLampLit (5), k != 3) << k;
}

TEST_F (CombinatorEditor, MetersReadTheirHalfsInterleavedValues)
{
    const ClearedMeterBank bank;

    for (const int page : { 0, 1 })
    {
        SCOPED_TRACE (page);
        open (dualType, page);
        // Dot mode lights a single lamp per meter, so each meter's reading is easy to read back;
        // page 1 uses parameter 58.
        par (29 + 29 * page)->setIndex (2);   // dots
        deliver();
        ASSERT_EQ (editor->getMeterMode(), 2);

        // Half A's band k reads value 2 + 2k of the slot's block, half B's 3 + 2k: give the half
        // shown a dot k rows above the middle and the other half one below.
        for (int k = 0; k < 5; ++k)
        {
            // Example for page 0: band 1 reads index 14 + 2 + 2 = 18 and gets 350, giving 10 +
            // trunc (1.02 + 0.5) = row 11.
            const auto shown = (MeterValue) (350 * k);
            bank.values[14 * slot + 2 + page + 2 * k] = shown;
            // Had the other half's 3000 been read, the meter would show row 10 + 9 = 19 instead.
            bank.values[14 * slot + 3 - page + 2 * k] = 3000;
        }

        // Index 2 of slot 0's block, which a wrong slot offset would pick up.
        bank.values[14 * (slot - 1) + 2] = 3000;   // the slot before's block is not read
        EXPECT_TRUE (editor->handleMessage (meterEntry()));

        for (int k = 0; k < 5; ++k)
            EXPECT_EQ (litRows (*editor->getMeter (k)), (std::vector<int> { 10 + (int) std::trunc (350 * k * 0.000488 * 6 + 0.5) })) << k;

        // Cleared between halves so page 1 sees none of page 0's values.
        ClearedMeterBank::clear();
    }

    // Other banks are not this editor's.
    EXPECT_FALSE (editor->handleMessage (makeEntry (changeMeter, 0, 2)));
}

TEST_F (CombinatorEditor, GainReductionHangsFromEachBandsGain)
{
    const ClearedMeterBank bank;
    open (stereoType);
    par (15)->setDisplayValue (10.0f);         // band 1 at +10 dB
    par (15 + 3)->setDisplayValue (0.0f);
    deliver();
    ASSERT_EQ (editor->getMeterMode(), 0);

    // Indices 16 and 18 are bands 0 and 1 of half A. Band 0's +10 dB moves its mark to row 1, so
    // full reduction lights 1 to 6; band 1 at 0 dB lights 10 to 15; band 2 has no reading and
    // shows only the mark.
    bank.values[14 * slot + 2] = -2048;
    bank.values[14 * slot + 4] = -2048;
    editor->handleMessage (meterEntry());

    EXPECT_EQ (litRows (*editor->getMeter (0)), rowRange (1, 6));
    EXPECT_EQ (litRows (*editor->getMeter (1)), rowRange (10, 15));
    EXPECT_EQ (litRows (*editor->getMeter (2)), (std::vector<int> { 10 }));
}

TEST_F (CombinatorEditor, LevelModeFromTheMeterBank)
{
    const ClearedMeterBank bank;
    open (stereoType);
    par (29)->setIndex (1);
    deliver();

    // Full scale, one step below it, and silence, matching the level cases of
    // CombinatorMeterModes.
    bank.values[14 * slot + 2] = 2048;
    bank.values[14 * slot + 4] = 2000;
    bank.values[14 * slot + 6] = 0;
    editor->handleMessage (meterEntry());

    EXPECT_EQ (litRows (*editor->getMeter (0)), rowRange (1, 20));
    EXPECT_EQ (litRows (*editor->getMeter (1)), rowRange (2, 20));
    EXPECT_TRUE (litRows (*editor->getMeter (2)).empty());
}

//==============================================================================
TEST_F (CombinatorEditor, TheMixersSoloBandSelectsTheBandAndLightsSolo)
{
    open (stereoType);
    // Row 14, the solo switch, must be shown as an FxButton.
    auto* soloView = dynamic_cast<FxButton*> (editor->getRowComponent (14));
    ASSERT_NE (soloView, nullptr);
    EXPECT_FALSE (soloView->getToggleState());

    // The mixer's solo value is band + 1: 3 solos band index 2, named "mid", and 0 means no solo.
    par (2)->setIndexFromMixer (3);
    deliver();
    EXPECT_EQ (fx().fxcombisel->getIndex(), 2);
    EXPECT_STREQ (fx().fxcombisel->getString(), "mid");
    EXPECT_EQ (editor->getSelectedBand(), 2);
    // Row 8 rebinds to band 2's first band parameter, 14 + 6 = 20.
    EXPECT_EQ (editor->getRowParam (8), par (20));
    EXPECT_EQ (fx().fxbtn[2]->getIndex(), 1);
    EXPECT_TRUE (soloView->getToggleState());
    EXPECT_EQ (par (2)->getIndex(), 3);

    // No solo: the switch goes off and the selection stays.
    par (2)->setIndexFromMixer (0);
    deliver();
    EXPECT_EQ (fx().fxbtn[2]->getIndex(), 0);
    EXPECT_FALSE (soloView->getToggleState());
    EXPECT_EQ (fx().fxcombisel->getIndex(), 2);
    EXPECT_EQ (par (2)->getIndex(), 0);
}

TEST_F (CombinatorEditor, WithSoloOnABandClickMovesTheSolo)
{
    open (stereoType);
    par (2)->setIndexFromMixer (3);
    deliver();

    const auto lomid = bandArea (1);
    // With solo on, clicking band 1 moves the solo to 1 + 1 = 2 straight away.
    clickAt (lomid.x, lomid.y);
    EXPECT_EQ (par (2)->getIndex(), 2);
    EXPECT_EQ (fx().fxcombisel->getIndex(), 1);
    deliver();
    EXPECT_EQ (par (2)->getIndex(), 2);
    EXPECT_EQ (fx().fxbtn[2]->getIndex(), 1);

    // Solo off: a band click leaves the mixer's solo alone.
    gestures::click (*editor->getRowComponent (14));
    // Clicking the solo switch turns the mixer's solo off at once.
    EXPECT_EQ (par (2)->getIndex(), 0);
    deliver();
    const auto high = bandArea (4);
    // With solo off the click only changes the selection.
    clickAt (high.x, high.y);
    deliver();
    EXPECT_EQ (par (2)->getIndex(), 0);
    EXPECT_EQ (editor->getSelectedBand(), 4);

    // Solo on again solos the selected band.
    gestures::click (*editor->getRowComponent (14));
    // Turning solo on again solos the selected band 4 as 4 + 1 = 5.
    EXPECT_EQ (par (2)->getIndex(), 5);
    deliver();
    EXPECT_EQ (par (2)->getIndex(), 5);
}

TEST_F (CombinatorEditor, OpeningOrTurningToAHalfWithASoloSendsNothing)
{
    // The unit is set up by hand so both halves' solos exist before the editor is made.
    unitPtr = &unitOf (bench, slot, dualType);
    par (2)->setIndexFromMixer (3);             // half A solos band 3
    par (2 + 29)->setIndexFromMixer (5);        // half B band 5
    fx().fxcombisel->setIndex (0);
    fx().fxlayer->setIndex (0);
    bench.takePosted();

    // What would go to the mixer: a change of one of the unit's parameters made here.
    auto isMixerParam = [this] (const ChangeEntry& e)
    {
        // Counts only local changes whose data is one of this unit's parameters.
        return e.kind == changeLocal
            && std::find (unit().params.begin(), unit().params.end(), e.data) != unit().params.end();
    };

    editor = std::make_unique<Cfxcombi> (dualType);
    bench.place (*editor, { 0, 0, 758, 238 });
    editor->attach (slot, 0, dualType);
    auto seen = deliver();
    EXPECT_TRUE (std::none_of (seen.begin(), seen.end(), isMixerParam));
    EXPECT_EQ (par (2)->getIndex(), 3);
    // Half A's solo of 3 overrides the selector's 0 and selects band 2, without changing any
    // parameter.
    EXPECT_EQ (editor->getSelectedBand(), 2);
    EXPECT_EQ (fx().fxbtn[2]->getIndex(), 1);

    fx().fxlayer->setIndex (1);
    editor->attach (slot, 1, dualType);
    seen = deliver();
    EXPECT_TRUE (std::none_of (seen.begin(), seen.end(), isMixerParam));
    EXPECT_EQ (par (2)->getIndex(), 3);
    EXPECT_EQ (par (31)->getIndex(), 5);
    // Half B's solo of 5 selects band 4, so row 8 binds 14 + 12 + 29 = 55.
    EXPECT_EQ (editor->getSelectedBand(), 4);
    EXPECT_EQ (editor->getRowParam (8), par (26 + 29));
}

TEST_F (CombinatorEditor, TheABSwitchShowsTheOtherHalf)
{
    open (dualType);
    // Clicking the switch flips fxlayer and rebinds the rows to half B at once.
    gestures::click (*editor->getRowComponent (16));
    EXPECT_EQ (fx().fxlayer->getIndex(), 1);
    EXPECT_EQ (editor->getRowParam (0), par (3 + 29));
    deliver();
    // On half B the meter-mode row binds parameter 29 + 29 = 58.
    EXPECT_EQ (editor->getRowParam (22), par (58));

    // Setting the layer on the node and delivering brings the editor back to half A.
    fx().fxlayer->setIndex (0);
    deliver();
    EXPECT_EQ (editor->getRowParam (0), par (3));
}

TEST_F (CombinatorEditor, TheBandResetSwitchZeroesTheSelectedBand)
{
    open (dualType, 1);
    fx().fxcombisel->setIndex (3);
    deliver();
    ASSERT_EQ (editor->getSelectedBand(), 3);

    // Band 3 of half B: 14 + 9 + 29 = 52; the reset covers it and the next two parameters.
    const int threshold = 14 + 3 * 3 + 29;
    par (threshold)->setDisplayValue (-6.0f);
    par (threshold + 1)->setDisplayValue (4.5f);
    par (threshold + 2)->setIndex (1);
    par (14 + 29)->setDisplayValue (-3.0f);    // band 1 keeps its values
    deliver();

    // fxbtn[4] is the reset switch; after delivery it is back at 0 and only the selected band is
    // zeroed.
    fx().fxbtn[4]->setIndex (1);
    deliver();

    EXPECT_FLOAT_EQ (par (threshold)->getDisplayValue(), 0.0f);
    EXPECT_FLOAT_EQ (par (threshold + 1)->getDisplayValue(), 0.0f);
    EXPECT_EQ (par (threshold + 2)->getIndex(), 0);
    EXPECT_EQ (fx().fxbtn[4]->getIndex(), 0);
    EXPECT_FLOAT_EQ (par (14 + 29)->getDisplayValue(), -3.0f);
}

//==============================================================================
TEST_F (CombinatorEditor, OnLightsWhileTheCompressorIsOff)
{
    open (stereoType);
    auto* onView = editor->getRowComponent (15);
    ASSERT_NE (onView, nullptr);
    // The solo image's lit frame and the plain switch's first frame.
    const auto lit = Images::getFrame ("fx.switch.solo", 1);
    const auto plain = Images::getFrame ("fx.switch.19x13", 0);

    for (const int on : { 0, 1 })
    {
        par (1)->setIndex (on);
        deliver();
        const auto shot = PixelProbe::render (*onView);
        // The view is lit while parameter 1 is 0 and plain while it is 1.
        const auto& expected = on == 0 ? lit : plain;
        int differing = 0;

        // Every pixel must be within 3 of the image, so a single differing pixel fails.
        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                differing += PixelProbe::near (shot.getPixelAt (x, y), expected.getPixelAt (x, y), 3) ? 0 : 1;

        EXPECT_EQ (differing, 0) << "On " << on;
    }
}

TEST_F (CombinatorEditor, TheBandRowsShowTheSelectionAndTheLocks)
{
    open (stereoType);
    fx().fxcombisel->setIndex (1);
    // Band 3's lock is parameter 16 + 9 = 25.
    par (16 + 3 * 3)->setIndex (1);   // band 4 locked
    deliver();

    const auto shot = PixelProbe::render (*editor);

    for (int b = 0; b < 5; ++b)
    {
        // Selected band b uses frame b, locked band 3 uses frame 5 + 3 = 8, and every other band
        // uses frame 10.
        const int frame = b == 1 ? b : (b == 3 ? 5 + b : 10);
        const auto expected = Images::getFrame ("fx.combi.band", frame);
        int differing = 0;

        // Band b's area sits at y 170 - 13b: band 0 at 170, band 4 at 118, matching rows 21 to 17.
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x)
                differing += PixelProbe::near (shot.getPixelAt (280 + x, 170 - 13 * b + y), expected.getPixelAt (x, y), 3) ? 0 : 1;

        EXPECT_EQ (differing, 0) << "band " << b;
    }
}
