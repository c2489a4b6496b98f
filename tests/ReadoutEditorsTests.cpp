/*
 * Tests for the effect editors' readouts and lamps. Table cases first drive SevenSegment and the
 * static lamp-position functions directly. The rest open a factory editor on slot 2 of a bench
 * through Opened, set parameters or slot meter values, and hand the editor what was posted through
 * deliverAll or a single message. The rows are then checked by layout kind and bound parameter,
 * and clicks are checked for the mixer writes they cause.
 */
#include "support/EffectEditorBench.h"
#include "support/Gestures.h"
#include "support/MouseGestures.h"

#include "controls/FxButton.h"
#include "controls/FxFader.h"
#include "controls/FxPicture.h"
#include "controls/SevenSegment.h"
#include "effects/editors/Cfxmoddelay.h"
#include "effects/editors/Cfxvntrev.h"
#include "effects/editors/Cfxvntroom.h"
#include "effects/layouts/EditorLayouts.h"
#include "effects/meters/Cledrnd.h"
#include "effects/meters/Cvntroommtr.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"

#include <array>
#include <cmath>

using namespace effectbench;

namespace
{
    using Family = SevenSegment::Family;
    // Glyph codes for an unlit digit and a minus sign, mixed with plain digit values in the
    // expected glyph arrays.
    constexpr int B = SevenSegment::blank, M = SevenSegment::minus;

    // One readout case: a SevenSegment of a family and mode, given a value, must show these four
    // glyphs left to right with the decimal point after the given digit.
    struct ReadoutCase
    {
        const char* what;
        Family family;
        int mode;
        float value;
        std::array<int, 4> glyphs;
        int point;        // after digit 1-3, 0 none
    };

    // Each case is read as glyphs plus point. For example, Time 99 ms gives 9, 9, 0, 0 with the
    // point after digit 2, which reads 99.00, while Time 240 ms gives blank, 2, 4, 0 with no
    // point. The five-digit value 12345 keeps only its last four digits, 2 3 4 5.
    const ReadoutCase readoutCases[] = {
        { "pattern 3/8X", Family::green, 0, 9.0f, { M, 0, 3, 8 }, 2 },
        { "pattern 1", Family::green, 0, 6.0f, { B, 1, 0, 0 }, 2 },
        { "a pattern past the list", Family::green, 0, 20.0f, { M, 1, 0, 0 }, 2 },
        { "Time 99 ms", Family::green, 2, 99.0f, { 9, 9, 0, 0 }, 2 },
        { "Time 240 ms", Family::green, 2, 240.0f, { B, 2, 4, 0 }, 0 },
        { "Speed 0.05 Hz", Family::green, 2, 0.05f, { B, 0, 0, 5 }, 2 },
        { "FeedHC 9700 Hz", Family::green, 1, 9700.0f, { B, 9, 7, 0 }, 2 },
        { "Balance -40", Family::green, 4, -40.0f, { M, B, 4, 0 }, 0 },
        { "Balance +40", Family::green, 4, 40.0f, { B, B, 4, 0 }, 0 },
        { "an unknown mode", Family::green, 7, 40.0f, { B, B, B, 0 }, 0 },
        { "Time 300 ms", Family::modDelay, 2, 300.0f, { B, 3, 0, 0 }, 0 },
        { "Time 45 ms", Family::modDelay, 2, 45.0f, { 4, 5, 0, 0 }, 2 },
        { "Speed 1.07 Hz", Family::modDelay, 2, 1.07f, { B, 1, 0, 7 }, 2 },
        { "Decay 5.0", Family::modDelay, 1, 5.0f, { B, B, 5, 0 }, 3 },
        { "room Decay 2.16", Family::value, 1, 2.16f, { B, 2, 1, 6 }, 2 },
        { "room HiCut 10400", Family::value, 9, 10400.0f, { 1, 0, 4, 0 }, 2 },
        { "room Level -4.5", Family::value, 5, -4.5f, { M, B, 4, 5 }, 3 },
        { "room Level +0.5", Family::value, 5, 0.5f, { B, B, 0, 5 }, 3 },
        { "room RevDelay 20", Family::value, 0, 20.0f, { B, B, 2, 0 }, 0 },
        { "five digits show the last four", Family::green, 3, 12345.0f, { 2, 3, 4, 5 }, 0 },
    };

    /** A slot of the bench holding a type, with the factory's editor for it attached. */
    template <typename Editor>
    struct Opened
    {
        // unitOf sets the slot up for the type before editorFor builds the editor. On a null
        // editor the constructor returns early and leaves the rest undone, which is why every test
        // asserts the editor before using it.
        explicit Opened (int internalType, int page = 0)
            : type (internalType), unit (unitOf (bench, slot, internalType)), editor (editorFor<Editor> (internalType))
        {
            if (editor == nullptr)
                return;

            // The slot's layer index is set to the page before attach, and the setup posts are
            // cleared first, so the posts the test later delivers are those that come from
            // attaching.
            fx().fxlayer->setIndex (page);
            bench.place (*editor, { 0, 0, 758, 238 });
            bench.takePosted();
            editor->attach (slot, page, internalType);
        }

        // The slot's effect node in the bench's local tree, which holds the layer index and the
        // buttons' own parameters.
        Cfxnode& fx() { return *bench.local().effects[slot]; }
        Cparam* par (int n) { return parOf (unit, n); }

        template <class Control>
        Control* row (int i) const { return dynamic_cast<Control*> (editor->getRowComponent (i)); }

        /** The first row of a kind bound to parameter n now, or -1. */
        int rowOf (EffectRow::Kind kind, int n) const
        {
            // Types without a table layout fall back to their drawn panel's rows. A match needs
            // both the kind and the row's current parameter, so a row rebound by a page change no
            // longer matches its old parameter.
            const auto* layout = EditorLayouts::forType (type);
            const auto& rows = (layout != nullptr ? layout : EditorLayouts::forDrawnPanel (type))->rows;

            for (int i = 0; i < (int) rows.size(); ++i)
                if (rows[(size_t) i].kind == kind && editor->getRowParam (i) == parOf (unit, n))
                    return i;

            return -1;
        }

        static constexpr int slot = 2;
        int type;
        // Declared before unit because members are initialized in declaration order and unit is
        // built from bench.
        ControlHarness bench { 800, 260 };
        Cfxunit& unit;
        std::unique_ptr<Editor> editor;
    };

    /** The lit lamps of a column, top first. */
    std::vector<int> litLamps (const Cvntroommtr& meter)
    {
        std::vector<int> lit;

        // Lamps are numbered from the top, so an empty result means a dark column and index 0 is
        // the top lamp.
        for (int k = 0; k < Cvntroommtr::lampCount; ++k)
            if (meter.isLampLit (k))
                lit.push_back (k);

        return lit;
    }
}

//==============================================================================
// Seven-segment readouts

TEST (SevenSegmentReadout, ShowsEachFamilysValuesAsTheirRulesSay)
{
    for (const auto& c : readoutCases)
    {
        // Each case uses a new readout, so no earlier value can leave glyphs behind.
        SevenSegment readout (c.family, c.mode);
        readout.setValue (c.value);

        std::array<int, 4> glyphs {};
        for (int j = 0; j < 4; ++j)
            glyphs[(size_t) j] = readout.glyphAt (j);

        EXPECT_EQ (glyphs, c.glyphs) << c.what;
        EXPECT_EQ (readout.getPoint(), c.point) << c.what;
    }
}

TEST (SevenSegmentReadout, TheKilohertzRuleShowsTheKilohertzUnitOnAValueKnob)
{
    // The hi-cut readout in mode 9 shows unit 8 and the level readout in mode 5 shows unit 4. The
    // value family is 120 by 22 px, against 48 by 18 px for the green family.
    SevenSegment hiCut (Family::value, 9), level (Family::value, 5);
    hiCut.setValue (10400.0f, 3);
    level.setValue (-4.5f, 4);

    EXPECT_EQ (hiCut.getUnit(), 8);
    EXPECT_EQ (level.getUnit(), 4);
    EXPECT_EQ (hiCut.getBounds(), juce::Rectangle<int> (0, 0, 120, 22));
    EXPECT_EQ (SevenSegment (Family::green, 0).getBounds(), juce::Rectangle<int> (0, 0, 48, 18));
}

//==============================================================================
// Dual effects and stereo delay: readouts and a mode picture as rows of a table

TEST (DualEffectsEditor, EachReadoutFollowsItsKnobAndMixHasNone)
{
    // Type 17 opens on page 0 of the table editor.
    Opened<TableEffectEditor> dual (17);
    ASSERT_NE (dual.editor, nullptr);

    // "Pattern" (par 02) reads as a pattern, "Balance" (06) as a signed whole number.
    dual.par (2)->setIndex (9);
    dual.par (6)->setDisplayValue (-40.0f);
    deliverAll (dual.bench, *dual.editor);

    const int pattern = dual.rowOf (EffectRow::Kind::segments, 2), balance = dual.rowOf (EffectRow::Kind::segments, 6);
    ASSERT_GE (pattern, 0);
    ASSERT_GE (balance, 0);
    auto* patternReadout = dual.row<SevenSegment> (pattern);
    EXPECT_EQ (patternReadout->glyphAt (0), M);
    // Pattern index 9 reads as minus, 0, 3, 8, as in the pattern 3/8X table case, so the digits
    // shown make 38 and the minus takes the first glyph.
    EXPECT_EQ (patternReadout->getShownValue(), 38);
    EXPECT_EQ (dual.row<SevenSegment> (balance)->glyphAt (0), M);
    EXPECT_EQ (dual.row<SevenSegment> (balance)->getShownValue(), 40);
    // The pattern readout sits at x = 35 + 57 = 92, with the green family's 48 by 18 px size.
    EXPECT_EQ (dual.editor->getRowComponent (pattern)->getBounds(), juce::Rectangle<int> (35 + 57, 70, 48, 18));

    EXPECT_EQ (dual.rowOf (EffectRow::Kind::segments, 12), -1) << "Mix has no readout";
    EXPECT_GE (dual.rowOf (EffectRow::Kind::knob, 12), 0);
}

TEST (StereoDelayEditor, ClicksOnTheModePictureCycleThroughTheModes)
{
    Opened<TableEffectEditor> delay (20);
    ASSERT_NE (delay.editor, nullptr);
    auto* mode = delay.par (3);
    mode->setIndex (0);
    deliverAll (delay.bench, *delay.editor);

    // The mode has two rows, a picture that shows it and a separate click area on top, and only
    // the click area takes the clicks.
    const int picture = delay.rowOf (EffectRow::Kind::picture, 3), area = delay.rowOf (EffectRow::Kind::clickArea, 3);
    ASSERT_GE (picture, 0);
    ASSERT_GE (area, 0);
    EXPECT_EQ (delay.editor->getRowComponent (picture)->getBounds(), juce::Rectangle<int> (254, 57, 147, 110));

    std::vector<int> modes;

    for (int click = 0; click < 4; ++click)
    {
        gestures::click (*delay.editor->getRowComponent (area));
        deliverAll (delay.bench, *delay.editor);
        modes.push_back (mode->getIndex());
        EXPECT_EQ (delay.row<FxPicture> (picture)->getCurrentFrame(), mode->getIndex());
    }

    // Starting from index 0, each click adds one and wraps after index 2, and the picture's frame
    // follows the index after every click.
    EXPECT_EQ (modes, (std::vector<int> { 1, 2, 0, 1 })) << "ST -> X -> M -> ST -> X";
}

//==============================================================================
// Vintage reverb

TEST (VintageReverbEditor, LampColumnsPlaceValuesOnTheirScales)
{
    // A position is a lamp of the parameter's column counted from the top, with -1 meaning no lamp
    // or no column. For Level (par 6), 0.0 lights nothing, positive values take lamps 1 then 0,
    // and negative values take 2 then 3. For Decay (par 2), 0.4 is the bottom lamp 15 and 4.5 is
    // the top lamp 0.
    struct Case { int par; double value; int lamp; };
    const Case cases[] = {
        { 6, 0.0, -1 }, { 6, 0.5, 1 }, { 6, 8.0, 0 }, { 6, -0.5, 2 }, { 6, -12.0, 3 },
        { 2, 0.4, 15 }, { 2, 2.1, 7 }, { 2, 4.5, 0 },
        { 1, 0.0, 12 }, { 1, 120.0, 0 }, { 1, 110.0, 1 },
        { 8, 20000.0, 0 }, { 8, 10000.0, 3 },
        { 4, 1.0, -1 },   // "Vintage" has no column
    };

    for (const auto& c : cases)
        EXPECT_EQ (Cfxvntrev::positionFor (c.par, c.value), c.lamp) << "par " << c.par << " at " << c.value;
}

TEST (VintageReverbEditor, ADecayOfTwoPointOneLightsItsOwnLamp)
{
    Opened<Cfxvntrev> reverb (9);
    ASSERT_NE (reverb.editor, nullptr);

    // 2.1 s is a step of the law, held as 2.0999999: the column reads it as the text shows it.
    auto* decay = reverb.par (2);
    decay->setDisplayValue (2.1f);
    ASSERT_LT (decay->getDisplayValue(), 2.1);
    // The single change is handed straight to the editor rather than through the bench, and the
    // column must land on lamp 7, the same one positionFor gives for 2.1.
    reverb.editor->handleMessage (changeOf (decay));

    EXPECT_EQ (reverb.editor->getColumn (2)->getState(), 7);
}

TEST (VintageReverbEditor, PageOneMovesTheFadersAndEveryColumnKeepsShowingItsValue)
{
    Opened<Cfxvntrev> reverb (9);
    ASSERT_NE (reverb.editor, nullptr);
    reverb.par (2)->setDisplayValue (0.4f);    // "Decay": bottom lamp
    reverb.par (1)->setDisplayValue (120.0f);  // "PreDelay": top lamp
    reverb.par (6)->setDisplayValue (-12.0f);  // "Level": lamp 3
    deliverAll (reverb.bench, *reverb.editor);

    // Page 1 is selected in the slot before the editor is attached again, the same order Opened
    // uses.
    reverb.fx().fxlayer->setIndex (1);
    reverb.editor->attach (reverb.slot, 1, 9);

    std::vector<Cparam*> faders;
    for (int i = 0; i < 4; ++i)
        faders.push_back (reverb.editor->getRowParam (i));

    // On page 1 rows 0 to 3 are faders for pars 1, 7, 8 and 6. The columns still show the values
    // set on page 0.
    EXPECT_EQ (faders, (std::vector<Cparam*> { reverb.par (1), reverb.par (7), reverb.par (8), reverb.par (6) }));
    EXPECT_EQ (reverb.editor->getColumn (2)->getState(), 15);
    EXPECT_EQ (reverb.editor->getColumn (1)->getState(), 0);
    EXPECT_EQ (reverb.editor->getColumn (6)->getState(), 3);

    // A "Decay" change from the mixer while page 1 shows moves only the "Decay" column.
    std::array<int, 11> before {};
    // Indexed by parameter number 1 to 10, so slot 0 stays unused. Parameters for which getColumn
    // returns null are skipped.
    for (int par = 1; par <= 10; ++par)
    {
        if (auto* column = reverb.editor->getColumn (par))
            before[(size_t) par] = column->getState();
    }

    // Decay 4.3 falls on the top lamp 0; every other column must keep the state recorded before.
    reverb.par (2)->setDisplayValue (4.3f);
    deliverAll (reverb.bench, *reverb.editor);

    for (int par = 1; par <= 10; ++par)
    {
        if (auto* column = reverb.editor->getColumn (par))
        {
            EXPECT_EQ (column->getState(), par == 2 ? 0 : before[(size_t) par]) << "par " << par;
        }
    }

    EXPECT_EQ (dynamic_cast<FxFader*> (reverb.editor->getRowComponent (0))->getParam(), reverb.par (1));
}

TEST (VintageReverbEditor, LevelLampsFollowTheLouderSideOfTheSlot)
{
    ClearedEffectMeters meters;
    Opened<Cfxvntrev> reverb (9);
    ASSERT_NE (reverb.editor, nullptr);

    struct Case { double db; std::array<bool, 3> lit; };
    const Case cases[] = { { -0.5, { true, true, true } }, { -3.0, { false, true, true } }, { -20.0, { false, false, false } } };

    for (const auto& c : cases)
    {
        // Meter values are in 1/256 dB, so -3 dB is -768. Value 1 is held at -60 dB so that value
        // 0 is the louder side and decides the lamps.
        ClearedEffectMeters::set (reverb.slot, 0, (MeterValue) (c.db * 256.0));
        ClearedEffectMeters::set (reverb.slot, 1, (MeterValue) (-60 * 256));
        reverb.editor->handleMessage (effectMeters());

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (reverb.editor->getLevelLamp (i)->getToggleState(), c.lit[(size_t) i]) << c.db << " dB, lamp " << i;
    }
}

TEST (VintageReverbEditor, ExactlyOneOutputSwitchIsLitAndEitherTogglesOutput)
{
    Opened<Cfxvntrev> reverb (9);
    ASSERT_NE (reverb.editor, nullptr);
    auto* output = reverb.par (5);
    output->setIndex (0);
    deliverAll (reverb.bench, *reverb.editor);

    std::vector<FxButton*> pair;
    // Scans rows until getRowComponent returns null and keeps the two switches bound to Output.
    for (int i = 0; reverb.editor->getRowComponent (i) != nullptr; ++i)
        if (reverb.editor->getRowParam (i) == output)
            pair.push_back (reverb.row<FxButton> (i));

    ASSERT_EQ (pair.size(), 2u);

    // The "FRONT" switch draws its lit picture while its toggle is off.
    auto litCount = [&] { return (pair[0]->getToggleState() ? 0 : 1) + (pair[1]->getToggleState() ? 1 : 0); };
    EXPECT_EQ (litCount(), 1);

    // pair[1] is clicked twice in a row: each click must change the index while exactly one switch
    // stays lit.
    for (auto* clicked : { pair[0], pair[1], pair[1] })
    {
        const auto was = output->getIndex();
        gestures::click (*clicked);
        deliverAll (reverb.bench, *reverb.editor);
        EXPECT_NE (output->getIndex(), was);
        EXPECT_EQ (litCount(), 1);
    }
}

//==============================================================================
// Vintage room

TEST (VintageRoomEditor, MetersLightFromTheBottomUpToTheLevel)
{
    struct Case { int value; int boundary; };
    // The boundary is the count of dark lamps from the top: 0 lights all 20, 19 lights only the
    // bottom lamp and 20 lights none. -25 still gives 0 while -26 gives 1, and the int16_t
    // extremes 32767 and -32768 give 0 and 20.
    const Case cases[] = { { 0, 0 }, { -59 * 256, 19 }, { (int) (-60.5 * 256), 20 }, { -25, 0 }, { -26, 1 }, { 32767, 0 }, { -32768, 20 } };

    for (const auto& c : cases)
        EXPECT_EQ (Cvntroommtr::boundaryFor ((int16_t) c.value), c.boundary) << c.value;

    ClearedEffectMeters meters;
    Opened<Cfxvntroom> room (8);
    ASSERT_NE (room.editor, nullptr);

    // Values 0, 1, 12 and 13 of the slot: the second meter of the second pair is the last.
    ClearedEffectMeters::set (room.slot, 13, -59 * 256);
    // Slot values 0, 1, 12 and 13 feed meters 0, 1, 2 and 3: full level lights all of meter 0, and
    // -32768 leaves meters 1 and 2 dark.
    ClearedEffectMeters::set (room.slot, 0, 0);
    ClearedEffectMeters::set (room.slot, 1, -32768);
    ClearedEffectMeters::set (room.slot, 12, -32768);
    room.editor->handleMessage (effectMeters());

    EXPECT_EQ (litLamps (*room.editor->getMeter (3)), (std::vector<int> { 19 }));
    EXPECT_EQ (litLamps (*room.editor->getMeter (0)).size(), 20u);
    EXPECT_TRUE (litLamps (*room.editor->getMeter (1)).empty());

    // From all lit back down: only lamps that change are switched.
    ClearedEffectMeters::set (room.slot, 0, -3 * 256);
    room.editor->handleMessage (effectMeters());
    EXPECT_EQ (litLamps (*room.editor->getMeter (0)).front(), 3) << "above -4 dB";
    EXPECT_EQ (room.editor->getMeter (2)->getBounds(), juce::Rectangle<int> (104, 44, 15, 140));
}

TEST (VintageRoomEditor, KnobsShowTheirParametersAndADragToTheTopSetsTheLastStep)
{
    Opened<Cfxvntroom> room (8);
    ASSERT_NE (room.editor, nullptr);

    auto* hiCut = room.par (10);
    // At its maximum index the hi-cut readout must show 2000 with unit 8.
    hiCut->setIndex (hiCut->maxIndex);   // 20 kHz
    deliverAll (room.bench, *room.editor);

    const int hiCutRow = room.rowOf (EffectRow::Kind::segments, 10);
    ASSERT_GE (hiCutRow, 0);
    auto* knob = room.row<SevenSegment> (hiCutRow);
    EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (463 + 142, 20 + 47, 120, 22));
    EXPECT_EQ (knob->getShownValue(), 2000);
    EXPECT_EQ (knob->getUnit(), 8);

    // "RevDelay": a long drag upwards over the digits ends on the last step, not one past it.
    auto* revDelay = room.par (1);
    auto* first = room.row<SevenSegment> (room.rowOf (EffectRow::Kind::segments, 1));
    ASSERT_NE (first, nullptr);
    auto& layer = *first->getMouseLayer();
    // The drag layer's range ends at step count - 1, the last step.
    EXPECT_EQ (layer.getMaximum(), (double) revDelay->getStepCount() - 1);

    // A drag of -2011 px goes far past the range, and the index must stop at maxIndex, which the
    // readout then shows as 200.
    dragWithoutEntering (layer, -2011.0f);
    EXPECT_EQ (revDelay->getIndex(), revDelay->maxIndex);
    deliverAll (room.bench, *room.editor);
    EXPECT_EQ (first->getShownValue(), 200);
}

//==============================================================================
// Modulation delay

namespace
{
    struct ModDelay : public ::testing::Test
    {
        // The editor's attach posts are delivered before each test, so clicks start from a settled
        // editor.
        ModDelay()
        {
            if (delay.editor != nullptr)
                deliverAll (delay.bench, *delay.editor);
        }

        FxButton& button (int k) { return *delay.editor->getButton (k); }

        // Of the eight buttons, 0 to 3 are the factor group, 4 is Serial and 5 to 7 follow par 9.
        std::vector<int> litButtons()
        {
            std::vector<int> lit;
            for (int k = 0; k < 8; ++k)
                if (button (k).getToggleState())
                    lit.push_back (k);
            return lit;
        }

        /** Clicks button k and hands the editor what came of it; returns the mixer writes. */
        std::vector<ChangeEntry> click (int k)
        {
            gestures::click (button (k));
            // Only writes for this slot's unit count, so the editor's own traffic is not mistaken
            // for a mixer write.
            return mixerWrites (deliverAll (delay.bench, *delay.editor), delay.unit);
        }

        Opened<Cfxmoddelay> delay { 19 };
    };
}

TEST_F (ModDelay, AFactorButtonLightsAloneAndItsSecondClickSendsNothing)
{
    ASSERT_NE (delay.editor, nullptr);
    auto* factor = delay.par (2);

    auto writes = click (2);
    EXPECT_EQ (factor->getIndex(), 2) << "2/3";
    ASSERT_EQ (writes.size(), 1u);
    EXPECT_EQ (writes[0].data, factor);
    const auto lit = litButtons();
    ASSERT_FALSE (lit.empty());
    EXPECT_EQ (lit[0], 2);
    // Exactly one of the factor buttons 0 to 3 may be lit.
    EXPECT_EQ (std::count_if (lit.begin(), lit.end(), [] (int k) { return k < 4; }), 1);

    writes = click (2);
    // A second click on the lit factor button leaves it lit. The button's own slot parameter reads
    // 1, while the factor parameter keeps 2 and no write goes out.
    EXPECT_TRUE (button (2).getToggleState()) << "the group is never empty";
    EXPECT_EQ (delay.fx().fxbtn[2]->getIndex(), 1);
    EXPECT_TRUE (writes.empty());
    EXPECT_EQ (factor->getIndex(), 2);
}

TEST_F (ModDelay, ClubShowsTheSecondRowOfTheTypePicture)
{
    ASSERT_NE (delay.editor, nullptr);
    delay.par (9)->setIndex (2);
    deliverAll (delay.bench, *delay.editor);

    // From par 9 at index 2, button 6 sets index 1, so buttons 5 to 7 stand for indices 0 to 2, as
    // the next test's lit button 5 for index 0 confirms.
    click (6);
    EXPECT_EQ (delay.par (9)->getIndex(), 1);

    const std::vector<int> lit = litButtons();
    EXPECT_TRUE (std::find (lit.begin(), lit.end(), 6) != lit.end());
    EXPECT_TRUE (std::find (lit.begin(), lit.end(), 5) == lit.end());
    EXPECT_TRUE (std::find (lit.begin(), lit.end(), 7) == lit.end());

    const int picture = delay.rowOf (EffectRow::Kind::picture, 9);
    ASSERT_GE (picture, 0);
    EXPECT_EQ (delay.row<FxPicture> (picture)->getCurrentFrame(), 1);
    EXPECT_EQ (delay.editor->getRowComponent (picture)->getBounds(), juce::Rectangle<int> (493, 43, 79, 16));
}

TEST_F (ModDelay, SerialSwitchesItsParameter)
{
    ASSERT_NE (delay.editor, nullptr);
    auto* serial = delay.par (8);
    const auto was = serial->getIndex();

    const auto writes = click (4);
    EXPECT_NE (serial->getIndex(), was);
    ASSERT_EQ (writes.size(), 1u);
    // Serial is lit exactly when par 8 is 1 or more.
    EXPECT_EQ (button (4).getToggleState(), serial->getIndex() >= 1);
}

TEST_F (ModDelay, AMixerChangeRelightsTheButtonsAndIsNotSentBack)
{
    ASSERT_NE (delay.editor, nullptr);
    // Values from the mixer relight the buttons but must cause no write back.
    delay.par (2)->setIndexFromMixer (3);
    delay.par (9)->setIndexFromMixer (0);
    const auto writes = mixerWrites (deliverAll (delay.bench, *delay.editor), delay.unit);

    EXPECT_TRUE (writes.empty());
    const std::vector<int> lit = litButtons();
    EXPECT_TRUE (std::find (lit.begin(), lit.end(), 3) != lit.end());
    EXPECT_TRUE (std::find (lit.begin(), lit.end(), 5) != lit.end());
    // Apart from Serial, only the factor button and the par 9 button may be lit.
    EXPECT_EQ (std::count_if (lit.begin(), lit.end(), [] (int k) { return k < 4 || k > 4; }), 2);
}

TEST_F (ModDelay, OpeningSendsTheThreeChoicesAgainOnlyOnceTheMixerReportedThem)
{
    ASSERT_NE (delay.editor, nullptr);
    const std::vector<Cparam*> choices { delay.par (2), delay.par (8), delay.par (9) };
    auto choicesIn = [&] (const std::vector<ChangeEntry>& writes)
    {
        int n = 0;
        for (const auto& e : writes)
            n += std::find (choices.begin(), choices.end(), e.data) != choices.end() ? 1 : 0;
        return n;
    };

    // Known values: each goes out once more, unchanged.
    const auto factor = delay.par (2)->getIndex();
    delay.editor->attach (delay.slot, 0, 19);
    EXPECT_EQ (choicesIn (mixerWrites (deliverAll (delay.bench, *delay.editor), delay.unit)), 3);
    EXPECT_EQ (delay.par (2)->getIndex(), factor);

    // Right after a type change while connected nothing is known yet: nothing goes out, and no
    // button is lit until the mixer reports.
    const ScopedOnline online;
    // The type is first set to 9 so that setting it to 19 is a real change. While online, that
    // change leaves the three choices unknown until the mixer reports them.
    delay.unit.type->setIndex (mixerValueOf (9));
    delay.unit.type->setIndex (mixerValueOf (19));
    delay.bench.takePosted();
    delay.editor->attach (delay.slot, 0, 19);

    EXPECT_EQ (choicesIn (mixerWrites (deliverAll (delay.bench, *delay.editor), delay.unit)), 0);
    EXPECT_TRUE (litButtons().empty());

    // The first value the mixer reports lights its button, here factor index 1 lighting button 1.
    delay.par (2)->setIndexFromMixer (1);
    deliverAll (delay.bench, *delay.editor);
    EXPECT_TRUE (button (1).getToggleState());
}
