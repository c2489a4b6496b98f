/*
 * Exercises the dynamics effect editors and their meters on a ControlHarness bench. Editors come
 * from the factory, are placed at the window's editor size and attached to a slot, page and type.
 * Their row controls are then compared with the unit's parameters, found through the rows of the
 * type's layout. Meter values are written into meter bank 3 through EffectMeters and handed to the
 * editor as one change entry. Clicks and drags go through the gestures helpers and deliverAll, and
 * the tests inspect what was posted with takePosted or mixerWrites.
 */
#include "support/ControlHarness.h"
#include "support/EffectEditorBench.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/MouseGestures.h"

#include "controls/FxButton.h"
#include "controls/FxRotary.h"
#include "effects/EditorFactory.h"
#include "effects/editors/Cfxdeesser.h"
#include "effects/editors/Cfxfaircomp.h"
#include "effects/editors/Cfxleiscomp.h"
#include "effects/editors/Cfxlimiter.h"
#include "effects/editors/Cfxulticomp.h"
#include "effects/layouts/EditorLayouts.h"
#include "effects/meters/Cdeessermtr.h"
#include "effects/meters/Climitmtr.h"
#include "link/MeterBank.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"

#include <algorithm>
#include <array>

using namespace effectbench;

namespace
{
    /** The effects' meter bank for one test: values set here, the bank as it was afterwards. */
    class EffectMeters
    {
    public:
        // Saves the first 100 values of meter bank 3 and zeroes them, so each test starts from
        // silent meters. The destructor writes the saved values back, so everything fed through
        // one instance is undone when it goes out of scope.
        EffectMeters() { std::copy_n (meterBankValues (3), saved.size(), saved.begin()); std::fill_n (meterBankValues (3), saved.size(), 0); }
        ~EffectMeters() { std::copy (saved.begin(), saved.end(), meterBankValues (3)); }

        /** Sets value n of slot's block and hands the meter entry to the editor. */
        void feed (EffectContent& editor, int slot, int n, MeterValue value)
        {
            // Each slot owns a block of 14 values, so slot 1's value 2 lands at index 16. Slots up
            // to 6 end at index 97 and so stay inside the 100 saved values.
            meterBankValues (3)[14 * slot + n] = value;
            editor.handleMessage (entry());
        }

        static ChangeEntry entry()
        {
            // The head joins changeMeter with 1 in bits 8 to 15 and bank number 3 in bits 16 to
            // 23. The entry points at the whole bank, not at the single value just set.
            return ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | (3u << 16), meterBankValues (3));
        }

    private:
        std::array<MeterValue, 100> saved {};
    };

    /** The factory's editor for a type, placed on the bench at the window's editor size. */
    template <class Editor>
    std::unique_ptr<Editor> editorFor (ControlHarness& bench, int internalType)
    {
        // Null when the factory does not build that class for the type; only a non-null editor is
        // placed, at 758 by 238.
        auto editor = effectbench::editorFor<Editor> (internalType);

        if (editor != nullptr)
            bench.place (*editor, { 0, 0, 758, 238 });

        return editor;
    }

    /** The row of the type's layout with this kind and parameter (the first from 'from'), or -1. */
    int rowOf (int internalType, EffectRow::Kind kind, int par, int from = 0)
    {
        // Starting from 'from' lets a caller step through every row with the same kind and
        // parameter: it passes the last row found plus one until -1 comes back.
        const auto& rows = EditorLayouts::forType (internalType)->rows;

        for (int i = from; i < (int) rows.size(); ++i)
            if (rows[(size_t) i].kind == kind && rows[(size_t) i].par == par)
                return i;

        return -1;
    }
}

//==============================================================================
// The de-esser's arc meter

TEST (DeEsserMeter, WalksFromRestOneLampAtATime)
{
    Cdeessermtr meter (0);
    meter.setBounds (0, 0, 50, 50);
    auto litLamps = [&meter]
    {
        std::vector<int> lit;
        for (int j = 0; j < Cdeessermtr::lampCount; ++j)
            if (meter.isLampLit (j))
                lit.push_back (j);
        return lit;
    };

    EXPECT_EQ (meter.getPosition(), Cdeessermtr::restPosition);
    EXPECT_TRUE (litLamps().empty());

    meter.setLevel (1947);   // above the top threshold, straight after opening
    EXPECT_EQ (litLamps(), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
    meter.setLevel (1947);   // a steady level keeps them
    EXPECT_EQ (litLamps(), (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
    // 1230 has target 2 and leaves lamps 2 to 6 lit. 10 has target 7, which lights no lamp and
    // puts the meter back at rest.
    meter.setLevel (1230);
    EXPECT_EQ (litLamps(), (std::vector<int> { 2, 3, 4, 5, 6 }));
    meter.setLevel (10);
    EXPECT_TRUE (litLamps().empty());
    EXPECT_EQ (meter.getPosition(), Cdeessermtr::restPosition);
    meter.setLevel (-32768);
    EXPECT_TRUE (litLamps().empty());
}

TEST (DeEsserMeter, TargetsByThreshold)
{
    struct Case { MeterValue value; int target; };
    // Targets fall as the level falls: 1845 and above give 0, 1844 gives 1, and every value of 20
    // or below, negative ones included, gives 7.
    const Case cases[] = { { 1947, 0 }, { 1845, 0 }, { 1844, 1 }, { 1230, 2 }, { 800, 3 }, { 500, 4 },
                           { 300, 5 }, { 30, 6 }, { 21, 6 }, { 20, 7 }, { 10, 7 }, { 0, 7 }, { -500, 7 } };

    for (const auto& c : cases)
        EXPECT_EQ (Cdeessermtr::targetFor (c.value), c.target) << c.value;
}

TEST (DeEsserMeter, ArcsMirrorAndColoursFollowTheMeterNumber)
{
    // Odd meter numbers mirror the arc. Their lamps use led types 17 to 23 instead of 10 to 16,
    // and their x positions run from 40 down to 0 at the same heights.
    for (int number = 0; number < 4; ++number)
    {
        Cdeessermtr meter (number);
        meter.setBounds (0, 0, 50, 50);
        ASSERT_EQ (meter.getNumChildComponents(), 7);
        const bool mirrored = (number & 1) != 0;
        const int xs[] = { 0, 2, 6, 12, 21, 30, 41 }, mirroredXs[] = { 40, 38, 34, 28, 20, 11, 0 };
        const int ys[] = { 0, 10, 20, 28, 34, 38, 40 };

        for (int j = 0; j < 7; ++j)
        {
            auto* lamp = dynamic_cast<gui_meter_led*> (meter.getChildComponent (j));
            ASSERT_NE (lamp, nullptr);
            EXPECT_EQ (lamp->getLedType(), (mirrored ? 17 : 10) + j);
            EXPECT_EQ (lamp->getBounds(), juce::Rectangle<int> ((mirrored ? mirroredXs : xs)[j], ys[j], 8, 8));
        }
    }
}

//==============================================================================
// The limiter's columns

TEST (LimiterMeter, LightsFromTheTopByTheReduction)
{
    struct Case { MeterValue value; int lit; };
    // Up to 5 lights nothing, 6 lights one lamp, 100 lights 9, 208 lights 19, and 209 or more
    // lights all 20. Zero and negative reductions stay dark.
    const Case cases[] = { { 0, 0 }, { -200, 0 }, { 5, 0 }, { 6, 1 }, { 100, 9 }, { 208, 19 }, { 209, 20 }, { 32767, 20 } };
    Climitmtr meter (1);
    meter.setBounds (0, 0, 11, 101);

    for (const auto& c : cases)
    {
        meter.setLevel (c.value);
        EXPECT_EQ (Climitmtr::litCountFor (c.value), c.lit) << c.value;
        EXPECT_EQ (meter.getLitCount(), c.lit) << c.value;

        // Lamps count from the top, so with n lit exactly indices 0 to n-1 are on.
        for (int i = 0; i < Climitmtr::lampCount; ++i)
            EXPECT_EQ (meter.isLampLit (i), i < c.lit) << c.value << " lamp " << i;
    }

    auto* top = dynamic_cast<gui_meter_led*> (meter.getChildComponent (0));
    auto* last = dynamic_cast<gui_meter_led*> (meter.getChildComponent (19));
    ASSERT_TRUE (top != nullptr && last != nullptr);
    // Lamps start 6 pixels apart, so the last of the 20 starts at 19 times 6, which is 114.
    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 13, 5));
    EXPECT_EQ (last->getBounds(), juce::Rectangle<int> (0, 114, 13, 5));
    EXPECT_EQ (top->getLedType(), 24);
}

TEST (LimiterEditor, ColumnsReadValuesTwoAndThreeOfTheSlot)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 1, 30);
    auto editor = editorFor<Cfxlimiter> (bench, 30);
    ASSERT_NE (editor, nullptr);
    editor->attach (1, 0, 30);

    ASSERT_TRUE (editor->getMeter (0) != nullptr && editor->getMeter (1) != nullptr);
    EXPECT_EQ (editor->getMeter (0)->getBounds(), juce::Rectangle<int> (336, 34, 11, 101));
    EXPECT_EQ (editor->getMeter (1)->getBounds(), juce::Rectangle<int> (363, 34, 11, 101));

    EffectMeters meters;
    meters.feed (*editor, 0, 2, 209);    // slot 0's block: not this editor's
    EXPECT_EQ (editor->getMeter (0)->getLitCount(), 0);
    // The editor on slot 1 shows value 2 in its first column and value 3 in its second: 100 lights
    // 9 lamps and 209 lights all 20.
    meters.feed (*editor, 1, 2, 100);
    meters.feed (*editor, 1, 3, 209);
    EXPECT_EQ (editor->getMeter (0)->getLitCount(), 9);
    EXPECT_EQ (editor->getMeter (1)->getLitCount(), 20);
    meters.feed (*editor, 1, 3, 0);
    EXPECT_EQ (editor->getMeter (1)->getLitCount(), 0);

    // The faders and switches are those of the table, bound without a step test.
    EXPECT_EQ (editor->getRowParam (rowOf (30, EffectRow::Kind::fader, 1)), parOf (unit, 1));
    EXPECT_EQ (editor->getRowParam (rowOf (30, EffectRow::Kind::imageSwitch, 8)), parOf (unit, 8));
}

//==============================================================================
// The de-esser

class DeEsserEditor : public ::testing::Test
{
protected:
    // Starts linked, with parameter 1 at 0 and parameter 3 at 20, so any movement that reaches
    // parameter 3 shows as a change from 20. The posts from this setup are discarded before the
    // editor is attached to slot 0, page 0, type 42.
    DeEsserEditor()
    {
        parOf (unit, 6)->setIndex (0);    // "MS" off: linked
        parOf (unit, 1)->setIndex (0);
        parOf (unit, 3)->setIndex (20);
        bench.takePosted();
        editor->attach (0, 0, 42);
    }

    // Returns the editor's component for the layout row of that kind and parameter, cast to the
    // control it is expected to be.
    FxRotary& knob (int k) { return *dynamic_cast<FxRotary*> (editor->getRowComponent (rowOf (42, EffectRow::Kind::knob, k))); }
    FxButton& lampOf (int k) { return *dynamic_cast<FxButton*> (editor->getRowComponent (rowOf (42, EffectRow::Kind::lamp, k))); }

    // There can be several switch rows on parameter 6; the loop steps through them with rowOf and
    // takes the one at x 366.
    FxButton& msToggle()
    {
        // The "MS" toggle is the switch on 06 at (366, 80).
        for (int row = rowOf (42, EffectRow::Kind::imageSwitch, 6); row >= 0; row = rowOf (42, EffectRow::Kind::imageSwitch, 6, row + 1))
            if (EditorLayouts::forType (42)->rows[(size_t) row].x == 366)
                return *dynamic_cast<FxButton*> (editor->getRowComponent (row));

        throw std::logic_error ("no MS toggle");
    }

    void turn (FxRotary& k, float dy)
    {
        // The drag goes to the knob's mouse layer, not to the knob itself, and starts without a
        // prior entering move.
        auto& layer = k.getMouseLayer();
        dragWithoutEntering (layer, dy);
    }

    ControlHarness bench { 800, 260 };
    // Members are built in declaration order, so the bench exists before the unit and the editor
    // are taken from it.
    Cfxunit& unit = unitOf (bench, 0, 42);
    std::unique_ptr<Cfxdeesser> editor = editorFor<Cfxdeesser> (bench, 42);
};

TEST_F (DeEsserEditor, LinkedKnobsMoveTogetherUntilMsIsOn)
{
    ASSERT_TRUE (editor->isLinked());
    // While linked, knob 3 and its lamp are bound to parameter 1, the same parameter as knob 1.
    EXPECT_EQ (knob (3).getParam(), parOf (unit, 1));
    EXPECT_EQ (lampOf (3).getParam(), parOf (unit, 1));
    EXPECT_FALSE (lampOf (1).getToggleState());

    // An upward turn of knob 3 must move parameter 1 only, knob 1 must show the same frame, and
    // lamps 1 and 3 must be lit afterwards.
    turn (knob (3), -40);
    auto seen = deliverAll (bench, *editor);
    ASSERT_FALSE (seen.empty());
    EXPECT_GT (parOf (unit, 1)->getIndex(), 0);
    EXPECT_EQ (parOf (unit, 3)->getIndex(), 20);
    EXPECT_EQ (knob (1).getCurrentFrame(), knob (3).getCurrentFrame());
    EXPECT_TRUE (lampOf (1).getToggleState());
    EXPECT_TRUE (lampOf (3).getToggleState());

    // "MS" on: the right-hand knobs go back to their own parameters.
    gestures::click (msToggle());
    deliverAll (bench, *editor);
    EXPECT_EQ (parOf (unit, 6)->getIndex(), 1);
    EXPECT_FALSE (editor->isLinked());
    EXPECT_EQ (knob (3).getParam(), parOf (unit, 3));
    EXPECT_EQ (knob (4).getParam(), parOf (unit, 4));
    EXPECT_EQ (lampOf (4).getParam(), parOf (unit, 4));

    // With MS on, a turn of knob 3 moves parameter 3 above 20 and leaves both parameter 1 and knob
    // 1's frame as they were.
    const auto first = parOf (unit, 1)->getIndex();
    const auto frame = knob (1).getCurrentFrame();
    turn (knob (3), -30);
    deliverAll (bench, *editor);
    EXPECT_GT (parOf (unit, 3)->getIndex(), 20);
    EXPECT_EQ (parOf (unit, 1)->getIndex(), first);
    EXPECT_EQ (knob (1).getCurrentFrame(), frame);

    // And off again: linked once more.
    gestures::click (msToggle());
    deliverAll (bench, *editor);
    EXPECT_TRUE (editor->isLinked());
    // Linked again, knob 4 goes back to parameter 2.
    EXPECT_EQ (knob (4).getParam(), parOf (unit, 2));
}

TEST_F (DeEsserEditor, LampsTakeNoClicksBeforeOrAfterAnMsChange)
{
    // The three rounds check the lamps while linked, after MS turns on, and after it turns off
    // again.
    for (int round = 0; round < 3; ++round)
    {
        for (int k = 1; k <= 4; ++k)
        {
            SCOPED_TRACE (k);
            auto& l = lampOf (k);
            const bool was = l.getToggleState();
            // Each lamp is clicked twice, once through the host at its position and once directly.
            // Neither click may post anything or touch parameter 3, and after refresh the lamp
            // must show what it showed before.
            gestures::clickAt (bench.host, editor->getPosition() + l.getBounds().getCentre());
            gestures::click (l);
            EXPECT_TRUE (bench.takePosted().empty());
            EXPECT_EQ (parOf (unit, 3)->getIndex(), 20);
            l.refresh();
            EXPECT_EQ (l.getToggleState(), was);
        }

        gestures::click (msToggle());
        deliverAll (bench, *editor);
    }
}

TEST_F (DeEsserEditor, MeterIReadsValueTwoPlusI)
{
    EffectMeters meters;
    // Meter i reads value 2 + i of slot 0, and these four levels have targets 0, 2, 3 and 7.
    const MeterValue values[] = { 1947, 1230, 800, 10 };

    for (int i = 0; i < 4; ++i)
        meters.feed (*editor, 0, 2 + i, values[i]);

    const int firstLit[] = { 1, 3, 4, 7 };   // lamps from there to 6 are lit

    for (int i = 0; i < 4; ++i)
    {
        auto* meter = editor->getMeter (i);
        ASSERT_NE (meter, nullptr);
        EXPECT_EQ (meter->getMeterNumber(), i);

        for (int j = 0; j < 7; ++j)
            EXPECT_EQ (meter->isLampLit (j), j >= firstLit[i]) << "meter " << i << " lamp " << j;
    }

    // Knobs stay above the meters they overlap.
    EXPECT_GT (editor->getIndexOfChildComponent (&knob (1)), editor->getIndexOfChildComponent (editor->getMeter (0)));
}

TEST (DeEsserEditorDual, BindsItsOwnBandsAndHasNoMsToggle)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 3, 43);
    auto editor = editorFor<Cfxdeesser> (bench, 43);
    ASSERT_NE (editor, nullptr);
    editor->attach (3, 0, 43);
    // Type 43 is never linked, so knobs 3 and 4 are bound to their own parameters.
    EXPECT_FALSE (editor->isLinked());
    EXPECT_EQ (editor->getRowParam (rowOf (43, EffectRow::Kind::knob, 3)), parOf (unit, 3));
    EXPECT_EQ (editor->getRowParam (rowOf (43, EffectRow::Kind::knob, 4)), parOf (unit, 4));

    // Of the switch rows on parameter 6, exactly one may be visible, the one at x 534.
    int shownOn06 = 0;
    for (int row = rowOf (43, EffectRow::Kind::imageSwitch, 6); row >= 0; row = rowOf (43, EffectRow::Kind::imageSwitch, 6, row + 1))
        if (editor->getRowComponent (row)->isVisible())
        {
            ++shownOn06;
            EXPECT_EQ (editor->getRowComponent (row)->getX(), 534);   // "MaleB"
        }

    EXPECT_EQ (shownOn06, 1);
}

//==============================================================================
// The VU needles

TEST (VuNeedle, PositionsByFactorAndLimit)
{
    // Positions never drop below 1 for zero and negative values and never pass the highest
    // position: with factor 34.1333, 1300 and 32767 both stop at 22. With factor 32.5, the step
    // from 1 to 2 comes between 63 and 64.
    struct Case { MeterValue value; double factor; int highest; int position; };
    const Case cases[] = {
        { 0, 34.1333, 22, 1 }, { -32768, 34.1333, 22, 1 }, { -1, 34.1333, 22, 1 },
        { 61, 34.1333, 22, 2 }, { 600, 34.1333, 22, 10 }, { 1300, 34.1333, 22, 22 }, { 32767, 34.1333, 22, 22 },
        { 0, 32.5, 32, 1 }, { 63, 32.5, 32, 1 }, { 64, 32.5, 32, 2 }, { 1200, 32.5, 32, 20 }, { 32767, 32.5, 32, 32 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VuNeedleEditor::needlePosition (c.value, c.factor, c.highest), c.position) << c.value << " x " << c.factor;
}

struct FairBindCase
{
    int type;
    int page;
    // The unit parameter that every switch row without a local binding must use on this page.
    int on;
    int firstKnob;   // the six knobs bind firstKnob .. firstKnob + 5
};

class FairCompressorBinding : public ::testing::TestWithParam<FairBindCase> {};

TEST_P (FairCompressorBinding, BindsOnAndTheKnobsOfThePage)
{
    const auto c = GetParam();
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 2, c.type);
    auto editor = editorFor<Cfxfaircomp> (bench, c.type);
    ASSERT_NE (editor, nullptr);
    editor->attach (2, c.page, c.type);

    const auto& rows = EditorLayouts::forType (c.type)->rows;
    int knobs = 0;

    for (int row = 0; row < (int) rows.size(); ++row)
    {
        const auto& r = rows[(size_t) row];

        if (r.kind == EffectRow::Kind::knob && r.local == EffectRow::none)
        {
            // A knob row's par counts from 2, so it binds firstKnob + par - 2: on type 50 page 1,
            // the row with par 2 binds parameter 9. Rows with a local binding are left out of the
            // count.
            EXPECT_EQ (editor->getRowParam (row), parOf (unit, c.firstKnob + r.par - 2)) << "row " << row;
            ++knobs;
        }
        else if (r.kind == EffectRow::Kind::imageSwitch && r.local == EffectRow::none)
        {
            // On type 50 page 1 the switch binds parameter 8; in every other case it binds
            // parameter 1.
            EXPECT_EQ (editor->getRowParam (row), parOf (unit, c.on));
        }
    }

    EXPECT_EQ (knobs, 6);
    ASSERT_NE (editor->getNeedle(), nullptr);
    // The needle is bound to slot 2's local fxfaircompVu value, not to a mixer parameter.
    EXPECT_EQ (editor->getNeedle()->getParam(), bench.local().effects[2]->fxfaircompVu);
}

INSTANTIATE_TEST_SUITE_P (Pages, FairCompressorBinding, ::testing::Values (
    FairBindCase { 48, 0, 1, 2 },
    FairBindCase { 49, 0, 1, 2 }, FairBindCase { 49, 1, 1, 8 },
    FairBindCase { 50, 0, 1, 2 }, FairBindCase { 50, 1, 8, 9 }),
    [] (const ::testing::TestParamInfo<FairBindCase>& caseInfo)
    {
        // Names each instance by type and page, for example type50page1.
        return "type" + std::to_string (caseInfo.param.type) + "page" + std::to_string (caseInfo.param.page);
    });

TEST (FairCompressorEditor, NeedleFollowsValueTwoPlusPageAndTakesNoInput)
{
    ControlHarness bench (800, 260);
    unitOf (bench, 1, 50);
    auto& vu = *bench.local().effects[1]->fxfaircompVu;
    auto editor = editorFor<Cfxfaircomp> (bench, 50);
    ASSERT_NE (editor, nullptr);
    editor->attach (1, 0, 50);
    auto* needle = editor->getNeedle();
    ASSERT_NE (needle, nullptr);
    EXPECT_EQ (needle->getBounds().getTopLeft(), juce::Point<int> (145, 61));

    EffectMeters meters;
    meters.feed (*editor, 1, 3, 32767);    // half B's value: not shown on half A
    EXPECT_EQ (vu.getIndex(), 1);
    meters.feed (*editor, 1, 2, 32767);
    // 32767 drives the local value to 21, and 0 brings it back to 1.
    EXPECT_EQ (vu.getIndex(), 21);
    EXPECT_EQ (needle->getCurrentFrame(), 21);
    meters.feed (*editor, 1, 2, 0);
    EXPECT_EQ (vu.getIndex(), 1);
    EXPECT_EQ (needle->getCurrentFrame(), 1);

    // Page 1 reads value 3, which still holds 32767 from the first feed, so the needle goes to 21
    // even though 0 was just fed to value 2.
    editor->attach (1, 1, 50);
    meters.feed (*editor, 1, 2, 0);
    EXPECT_EQ (vu.getIndex(), 21);         // value 3 still holds 32767

    // The needle writes only its local value, never a parameter of the mixer.
    bench.takePosted();
    // One meter update must post exactly one change, and that change is the local value itself.
    meters.feed (*editor, 1, 3, 600);
    const auto posted = bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].data, &vu);

    // The mouse layer is hidden and disabled, so a drag across the needle must post nothing.
    EXPECT_FALSE (needle->getMouseLayer().isVisible());
    EXPECT_FALSE (needle->getMouseLayer().isEnabled());
    gestures::drag (*needle, gestures::centreOf (*needle), gestures::centreOf (*needle).translated (0, -30));
    EXPECT_TRUE (bench.takePosted().empty());
}

//==============================================================================
// The leisure compressor

TEST (LeisureCompressorEditor, NeedleReadsTheHalfsValue)
{
    struct Case { int type; int page; int value; };
    // Page 0 of either type reads value 2 and page 1 of type 52 reads value 3; 5 - value picks the
    // other one of the pair.
    const Case cases[] = { { 51, 0, 2 }, { 52, 0, 2 }, { 52, 1, 3 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.type) + " page " + std::to_string (c.page));
        ControlHarness bench (800, 260);
        unitOf (bench, 0, c.type);
        auto& vu = *bench.local().effects[0]->fxfaircompVu;
        auto editor = editorFor<Cfxleiscomp> (bench, c.type);
        ASSERT_NE (editor, nullptr);
        editor->attach (0, c.page, c.type);
        ASSERT_NE (editor->getNeedle(), nullptr);
        EXPECT_EQ (editor->getNeedle()->getBounds().getTopLeft(), juce::Point<int> (334, 72));

        EffectMeters meters;
        meters.feed (*editor, 0, 5 - c.value, 1300);   // the other half's value
        EXPECT_EQ (vu.getIndex(), 1);
        meters.feed (*editor, 0, c.value, 1300);       // maps to 22, stored as 21
        EXPECT_EQ (vu.getIndex(), 21);
        meters.feed (*editor, 0, c.value, 0);
        EXPECT_EQ (vu.getIndex(), 1);
        // 600 lands on 10, the same position VuNeedle gives it with factor 34.1333, and -4000
        // gives 1.
        meters.feed (*editor, 0, c.value, 600);
        EXPECT_EQ (vu.getIndex(), 10);
        meters.feed (*editor, 0, c.value, -4000);
        EXPECT_EQ (vu.getIndex(), 1);
    }
}

TEST (LeisureCompressorEditor, TheStereoTypeShowsNoHalfSwitch)
{
    for (int type : { 51, 52 })
    {
        SCOPED_TRACE (type);
        ControlHarness bench (800, 260);
        auto& unit = unitOf (bench, 0, type);
        auto editor = editorFor<Cfxleiscomp> (bench, type);
        ASSERT_NE (editor, nullptr);
        editor->attach (0, type == 52 ? 1 : 0, type);

        const auto& rows = EditorLayouts::forType (type)->rows;
        // On type 52 page 1, every row with a parameter binds its layout parameter plus 5; on type
        // 51, rows bind their own number.
        const int base = type == 52 ? 5 : 0;

        for (int row = 0; row < (int) rows.size(); ++row)
        {
            const auto& r = rows[(size_t) row];

            if (r.local == EffectRow::fxlayer)
            {
                // The fxlayer rows are visible only for type 52.
                EXPECT_EQ (editor->getRowComponent (row)->isVisible(), type == 52);
            }
            else if (r.par > 0)
            {
                EXPECT_EQ (editor->getRowParam (row), parOf (unit, r.par + base)) << row;
            }
        }
    }
}

//==============================================================================
// The ultimo compressor

class UltimoCompressorEditor : public ::testing::Test
{
protected:
    // The ratio is parameter 6 on page 0 and parameter 12 on later pages. It is set before the
    // editor exists, so only attaching decides what the switches show, and the posts from setup
    // are discarded first.
    void open (int ratio, int type = 53, int page = 0)
    {
        unit = &unitOf (bench, 0, type);
        parOf (*unit, 6 + (page > 0 ? 6 : 0))->setIndex (ratio);
        bench.takePosted();
        editor = editorFor<Cfxulticomp> (bench, type);
        editor->attach (0, page, type);
        deliverAll (bench, *editor);
    }

    /** Which of "4", "8", "12", "20" and "ALL" are lit, as one string of 0s and 1s. */
    std::string lit() const
    {
        std::string s;
        for (int i = 0; i < 5; ++i)
            s += editor->getSwitch (i)->getToggleState() ? '1' : '0';
        return s;
    }

    /** Clicks switch i and hands back everything posted; returns the writes to the mixer's unit. */
    std::vector<ChangeEntry> click (int i)
    {
        gestures::click (*editor->getSwitch (i));
        return mixerWrites (deliverAll (bench, *editor), *unit);
    }

    int ratio() const { return editor->getRatio()->getIndex(); }

    ControlHarness bench { 800, 260 };
    Cfxunit* unit = nullptr;
    std::unique_ptr<Cfxulticomp> editor;
};

TEST_F (UltimoCompressorEditor, AllLightsAllFiveAndItsClickGivesTwentyOnly)
{
    // Ratio 4 is "ALL", which lights all five switches.
    open (4);
    EXPECT_EQ (lit(), "11111");

    // Clicking the lit "ALL" writes one change, ratio 3, and leaves only "20" lit.
    const auto writes = click (4);
    ASSERT_EQ (writes.size(), 1u);
    EXPECT_EQ (writes[0].data, editor->getRatio());
    EXPECT_EQ (ratio(), 3);
    EXPECT_EQ (lit(), "00010");

    const auto next = click (1);
    ASSERT_EQ (next.size(), 1u);
    EXPECT_EQ (ratio(), 1);
    EXPECT_EQ (lit(), "01000");
}

TEST_F (UltimoCompressorEditor, ClickingTheLitRatioRelightsItAndSendsNothing)
{
    open (2);
    EXPECT_EQ (lit(), "00100");
    // Ratio 2 lights "12" alone. Clicking that switch again writes nothing and keeps it lit.
    EXPECT_TRUE (click (2).empty());
    EXPECT_EQ (ratio(), 2);
    EXPECT_EQ (lit(), "00100");
}

TEST_F (UltimoCompressorEditor, AtAllARatioClickTurnsItOffAndTheRatioStays)
{
    open (4);
    // Turning "8" off while "ALL" is lit changes only the lamps; the ratio keeps 4 and nothing is
    // written.
    EXPECT_TRUE (click (1).empty());
    EXPECT_EQ (ratio(), 4);
    EXPECT_EQ (lit(), "10111");

    EXPECT_TRUE (click (1).empty());   // all four on again: "ALL", which it already is
    EXPECT_EQ (ratio(), 4);
    EXPECT_EQ (lit(), "11111");
}

TEST_F (UltimoCompressorEditor, TheMixerMovingAllToTwelveLeavesTwelve)
{
    open (4);
    // A change to 2 from the mixer must show as "12" alone, without the editor writing anything
    // back.
    editor->getRatio()->setIndexFromMixer (2);
    EXPECT_TRUE (mixerWrites (deliverAll (bench, *editor), *unit).empty());
    EXPECT_EQ (ratio(), 2);
    EXPECT_EQ (lit(), "00100");
}

TEST_F (UltimoCompressorEditor, OpeningWithStaleSwitchesWritesNoRatio)
{
    unit = &unitOf (bench, 0, 53);
    parOf (*unit, 6)->setIndex (2);
    auto& fx = *bench.local().effects[0];

    // Local switches 0 and 4 are left on as if by another editor. Attaching must show the switches
    // from ratio 2 instead and must not turn the stale switches into a ratio write.
    for (int i = 0; i < 6; ++i)
        fx.fxbtn[i]->setIndex (i == 4 || i == 0 ? 1 : 0);    // left by another editor

    bench.takePosted();
    editor = editorFor<Cfxulticomp> (bench, 53);
    editor->attach (0, 0, 53);
    EXPECT_TRUE (mixerWrites (deliverAll (bench, *editor), *unit).empty());
    EXPECT_EQ (ratio(), 2);
    EXPECT_EQ (lit(), "00100");

    // Attaching again (a page or type change comes back this way) writes nothing either.
    editor->attach (0, 0, 53);
    EXPECT_TRUE (mixerWrites (deliverAll (bench, *editor), *unit).empty());
}

TEST_F (UltimoCompressorEditor, OnAndOffShowOneLampAndEitherClickFlipsOn)
{
    // Switch 5 is the off button and the switch row on parameter 1 is the on button. Exactly one
    // of the two is lit, and clicking either one flips parameter 1 with a single write; the rounds
    // alternate between the buttons.
    open (0);
    auto* on = parOf (*unit, 1);
    auto& onButton = *dynamic_cast<FxButton*> (editor->getRowComponent (rowOf (53, EffectRow::Kind::imageSwitch, 1)));
    auto& offButton = *editor->getSwitch (5);

    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE (round);
        const int before = on->getIndex();
        EXPECT_EQ (onButton.getToggleState(), before == 1);
        EXPECT_NE (onButton.getToggleState(), offButton.getToggleState());

        gestures::click (round % 2 == 0 ? offButton : onButton);
        const auto writes = mixerWrites (deliverAll (bench, *editor), *unit);
        ASSERT_EQ (writes.size(), 1u);
        EXPECT_EQ (writes[0].data, on);
        EXPECT_EQ (on->getIndex(), 1 - before);
        EXPECT_EQ (onButton.getToggleState(), on->getIndex() == 1);
        EXPECT_NE (onButton.getToggleState(), offButton.getToggleState());
    }

    // The mixer switching it shows the same way.
    on->setIndexFromMixer (1 - on->getIndex());
    deliverAll (bench, *editor);
    EXPECT_NE (onButton.getToggleState(), offButton.getToggleState());
    EXPECT_EQ (onButton.getToggleState(), on->getIndex() == 1);
}

TEST_F (UltimoCompressorEditor, HalfBOfTheDualTypeUsesItsOwnRatioAndNeedle)
{
    // Type 54 page 1 uses parameter 12 for the ratio and parameter 7 for on.
    open (1, 54, 1);
    EXPECT_EQ (editor->getRatio(), parOf (*unit, 12));
    EXPECT_EQ (editor->getOn(), parOf (*unit, 7));
    EXPECT_EQ (lit(), "01000");

    const auto writes = click (3);
    ASSERT_EQ (writes.size(), 1u);
    EXPECT_EQ (writes[0].data, parOf (*unit, 12));
    EXPECT_EQ (parOf (*unit, 12)->getIndex(), 3);

    auto& vu = *bench.local().effects[0]->fxulticompVu;
    EffectMeters meters;
    // This needle reads value 3 of the slot into fxulticompVu, and 32767 takes it to 31.
    meters.feed (*editor, 0, 3, 32767);
    EXPECT_EQ (vu.getIndex(), 31);
    EXPECT_EQ (editor->getNeedle()->getBounds().getTopLeft(), juce::Point<int> (549, 76));
}

//==============================================================================

TEST (DynamicsEditors, TheFactoryBuildsThemForTheirTypes)
{
    struct Case { int type; const char* editorClass; };
    // Types 42 and 43, 48 to 50, 51 and 52, and 53 and 54 each share one editor class.
    const Case cases[] = { { 30, "Cfxlimiter" }, { 42, "Cfxdeesser" }, { 43, "Cfxdeesser" }, { 48, "Cfxfaircomp" },
                           { 49, "Cfxfaircomp" }, { 50, "Cfxfaircomp" }, { 51, "Cfxleiscomp" }, { 52, "Cfxleiscomp" },
                           { 53, "Cfxulticomp" }, { 54, "Cfxulticomp" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type);
        EXPECT_STREQ (EditorFactory::editorClassOf (c.type), c.editorClass);
        auto editor = EditorFactory::makeEditor (c.type);
        ASSERT_NE (editor, nullptr);
        const juce::String name (c.editorClass);
        // The casts check that the object built really is of the named class, beyond the name
        // reported by editorClassOf.
        const bool matches = (name == "Cfxlimiter" && dynamic_cast<Cfxlimiter*> (editor.get()) != nullptr)
                          || (name == "Cfxdeesser" && dynamic_cast<Cfxdeesser*> (editor.get()) != nullptr)
                          || (name == "Cfxfaircomp" && dynamic_cast<Cfxfaircomp*> (editor.get()) != nullptr)
                          || (name == "Cfxleiscomp" && dynamic_cast<Cfxleiscomp*> (editor.get()) != nullptr)
                          || (name == "Cfxulticomp" && dynamic_cast<Cfxulticomp*> (editor.get()) != nullptr);
        EXPECT_TRUE (matches);
    }
}
