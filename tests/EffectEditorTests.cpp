/*
 * Tests the table-driven effect editor and the mirror that copies a change between the two halves
 * of a linked dual effect. Each editor test builds a TableEffectEditor from a layout, places it in
 * a ControlHarness, attaches it to a slot, page and type, and then reads back the parameter and
 * component of each row. Entries that the bench posts are drained with takePosted and fed back
 * through handleMessage, in the way the effects tab would deliver them. The mirror tests change an
 * index on a linked dual unit and pump the posted entries through mirrorDualParameter until
 * nothing more is posted, then count the writes that went out.
 */
#include "support/ControlHarness.h"
#include "support/EffectEditorBench.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/MouseGestures.h"

#include "controls/SevenSegment.h"
#include "effects/DualMirror.h"
#include "effects/EffectMakers.h"
#include "effects/editors/TableEffectEditor.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"

#include <algorithm>
#include <cmath>

using namespace effectbench;

namespace
{
    /** A layout over the stereo limiter (51) and its dual twin (52, halves 5 apart). */
    const EffectLayout& fixtureLayout()
    {
        // Built once by the lambda and shared by every test in this file; it is const, so no test
        // can change rows that another test depends on.
        static const EffectLayout layout = []
        {
            EffectLayout l;
            // On the dual type 52, page 1 shows half B, so a row marked with halves binds its
            // parameter plus 5: row 0 on par 1 binds par 6 there.
            l.halfOffset = 5;
            // Tests address rows by their position in this list, which is what the trailing index
            // comments give.
            l.rows = {
                knob (1, 10, 10, "", "In").halves(),                           // 0
                knob (2, 60, 10, "", "Gain").halves(),                         // 1
                fader (3, 110, 10, 3, 0, 40, "Out").size (30, 100).halves(),   // 2
                fxSwitch (4, 160, 10, "", "On").halves(),                      // 3
                lamp (4, 200, 10, ""),                                         // 4: second control on par 04
                knob (6, 250, 10, "", "Skip"),                                 // 5: par 06 has one step on 51
                knob (6, 300, 10, "", "Hide").hide(),                          // 6
                segments (1, 350, 10, EffectRow::Segments::green, 3).halves(), // 7: whole numbers
                knob (5, 420, 10, "", "Dual only").onlyFor ({ 52 }),           // 8
                clickArea (EffectRow::fxlayer, 0, 500, 10, 40, 20, 1),         // 9: shows half B
                meter (makeLimiterMeter, 0, 560, 10),                          // 10
            };
            return l;
        }();
        return layout;
    }

    // One expected binding: attach with this type and page, then check that row's parameter and
    // visibility.
    struct BindCase
    {
        int type;
        int page;
        int row;
        // Numbers follow parOf, so 3 expects parOf (unit, 3).
        int boundPar;      // 0: unbound
        bool visible;
    };

    // For example, { 52, 1, 2, 8 }: the fader on par 3, on half B, is 3 + 5 = 8. Rows 5 and 6 on
    // type 51 both stay unbound, but only the hidden one is invisible.
    const BindCase bindCases[] = {
        { 52, 0, 0, 1, true },  { 52, 1, 0, 6, true },
        { 52, 0, 2, 3, true },  { 52, 1, 2, 8, true },
        { 52, 1, 3, 9, true },  { 52, 1, 4, 4, true },   // a row without an offset stays put
        { 52, 1, 7, 6, true },
        { 52, 0, 8, 5, true },
        { 51, 1, 0, 1, true },                           // no halves on the stereo type
        { 51, 0, 5, 0, true },  { 51, 0, 6, 0, false },
        { 51, 0, 8, 0, false },
    };
}

class EffectEditorBinding : public ::testing::TestWithParam<BindCase> {};

TEST_P (EffectEditorBinding, BindsTheRowsParameterForThePageOrHalf)
{
    const auto c = GetParam();
    ControlHarness bench (800, 260);
    // Puts the case's type into slot 1 and returns that slot's unit; the editor below is attached
    // to the same slot.
    auto& unit = unitOf (bench, 1, c.type);
    // The table's expectations rely on these counts: half B of par 5 is 10, still within type 52's
    // parameters.
    ASSERT_EQ (effectParamCount (51), 5);
    ASSERT_EQ (effectParamCount (52), 10);

    TableEffectEditor editor (fixtureLayout(), c.type);
    bench.place (editor, { 0, 0, 758, 238 });
    editor.attach (1, c.page, c.type);

    // Compares pointers, so the row must hold the unit's very Cparam object and not merely one
    // with an equal value.
    EXPECT_EQ (editor.getRowParam (c.row), c.boundPar == 0 ? nullptr : parOf (unit, c.boundPar));
    EXPECT_EQ (editor.getRowComponent (c.row)->isVisible(), c.visible);
}

// gtest needs a distinct name for each instance; type, page and row are unique across bindCases,
// e.g. "type52page1row0".
INSTANTIATE_TEST_SUITE_P (Rows, EffectEditorBinding, ::testing::ValuesIn (bindCases),
    [] (const ::testing::TestParamInfo<BindCase>& caseInfo)
    {
        const auto& c = caseInfo.param;
        return "type" + std::to_string (c.type) + "page" + std::to_string (c.page) + "row" + std::to_string (c.row);
    });

TEST (TableEffectEditor, ARowWhoseParameterGoesOnAnotherPageIsNotLeftBound)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 0, 52);
    EffectLayout layout;
    // With pageSize 4, a paged row binds its parameter plus 4 for each page, so on page 2 the row
    // on par 3 asks for 11.
    layout.pageSize = 4;
    layout.rows = { knob (3, 10, 10, "").paged(), knob (1, 60, 10, "").column (1, 0).hide() };

    TableEffectEditor editor (layout, 52);
    bench.place (editor, { 0, 0, 758, 238 });
    editor.attach (0, 0, 52);
    EXPECT_EQ (editor.getRowParam (0), parOf (unit, 3));
    EXPECT_EQ (editor.getRowParam (1), parOf (unit, 1));

    editor.attach (0, 2, 52);   // 3 + 8 = 11 is past the type's 10 parameters; column 2 has none
    EXPECT_EQ (editor.getRowParam (0), nullptr);
    // Losing its parameter leaves the paged knob on screen; only the hidden column row disappears.
    EXPECT_TRUE (editor.getRowComponent (0)->isVisible());
    EXPECT_EQ (editor.getRowParam (1), nullptr);
    EXPECT_FALSE (editor.getRowComponent (1)->isVisible());

    // The unbound knob writes nothing when dragged.
    auto* knobView = dynamic_cast<FxRotary*> (editor.getRowComponent (0));
    ASSERT_NE (knobView, nullptr);
    // Drains whatever attaching posted, so the check below sees only what the drag itself posts.
    bench.takePosted();
    dragWithoutEntering (knobView->getMouseLayer(), -30.0f);
    EXPECT_TRUE (bench.takePosted().empty());
}

// Rows 3 and 4 are both on par 4, so one change must reach both the switch and the lamp.
TEST (TableEffectEditor, RefreshesEveryControlOnTheChangedParameter)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 0, 52);
    TableEffectEditor editor (fixtureLayout(), 52);
    bench.place (editor, { 0, 0, 758, 238 });
    editor.attach (0, 0, 52);

    auto* button = dynamic_cast<FxButton*> (editor.getRowComponent (3));
    auto* lampView = dynamic_cast<FxButton*> (editor.getRowComponent (4));
    ASSERT_TRUE (button != nullptr && lampView != nullptr);
    const bool wasOn = button->getToggleState();

    gestures::click (*button);
    auto posted = bench.takePosted();
    ASSERT_FALSE (posted.empty());

    // The click only posts; the toggle state shown changes once these entries come back through
    // the editor.
    for (const auto& e : posted)
        editor.handleMessage (e);

    EXPECT_NE (button->getToggleState(), wasOn);
    EXPECT_EQ (lampView->getToggleState(), button->getToggleState());

    // The lamp only shows: a click on it changes nothing.
    gestures::click (*lampView);
    EXPECT_TRUE (bench.takePosted().empty());

    // Showing never writes.
    parOf (unit, 2)->setIndex (parOf (unit, 2)->getIndex() + 3);
    posted = bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_TRUE (editor.handleMessage (posted[0]));
    EXPECT_TRUE (bench.takePosted().empty());
    auto* readout = dynamic_cast<SevenSegment*> (editor.getRowComponent (7));
    ASSERT_NE (readout, nullptr);
    // Rounds half up for non-negative values: a display value of 12.5 becomes trunc (13.0) = 13.
    EXPECT_EQ (readout->getShownValue(), (int) std::trunc (parOf (unit, 1)->getDisplayValue() + 0.5f));
}

TEST (TableEffectEditor, IgnoresUnwatchedEntriesAndAttachForAnotherType)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 0, 52);
    TableEffectEditor editor (fixtureLayout(), 52);
    bench.place (editor, { 0, 0, 758, 238 });

    // The editor is built for 52, but attaching as 51 leaves every row, including the rows that
    // apply to 51, without a parameter.
    editor.attach (0, 0, 51);
    for (int row = 0; row < (int) fixtureLayout().rows.size(); ++row)
        EXPECT_EQ (editor.getRowParam (row), nullptr) << row;

    editor.attach (0, 0, 52);
    // On page 0 only half A (pars 1 to 5) and the row on par 5 that is shown only for the dual
    // type are bound, so a change to par 10 is not watched.
    EXPECT_FALSE (editor.handleMessage (changeOf (parOf (unit, 10))));              // no row binds it
    // A parameter of the unit in slot 1, not the attached slot 2... slot 0, is ignored even though
    // its number is bound.
    EXPECT_FALSE (editor.handleMessage (changeOf (bench.mixer().fxUnits[1]->params[0])));
    // An entry that carries no parameter change is refused.
    ChangeEntry tick;
    tick.kind = changeTick;
    EXPECT_FALSE (editor.handleMessage (tick));
    // Row 0 binds par 1 on page 0, so this entry is handled and handleMessage returns true.
    EXPECT_TRUE (editor.handleMessage (changeOf (parOf (unit, 1))));
}

TEST (TableEffectEditor, AViewSwitchRebindsInItsClickAndItsEchoOnlyRefreshes)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 2, 52);
    auto& fx = *bench.local().effects[2];
    // Starts on half A and drains the post that this write makes, so the editor begins on half A
    // with an empty queue.
    fx.fxlayer->setIndex (0);
    bench.takePosted();

    TableEffectEditor editor (fixtureLayout(), 52);
    bench.place (editor, { 0, 0, 758, 238 });
    editor.attach (2, 0, 52);
    ASSERT_EQ (editor.getRowParam (0), parOf (unit, 1));

    // Row 9 is a click area on fxlayer with value 1, so the click selects half B.
    gestures::click (*editor.getRowComponent (9));
    EXPECT_EQ (fx.fxlayer->getIndex(), 1);
    EXPECT_EQ (editor.getRowParam (0), parOf (unit, 6));   // rebound in the click

    for (const auto& e : bench.takePosted())
        editor.handleMessage (e);

    // Handling the echo of fxlayer refreshes the rows and must post nothing new, or a later round
    // would follow.
    EXPECT_TRUE (bench.takePosted().empty());
    EXPECT_EQ (editor.getRowParam (0), parOf (unit, 6));
}

//==============================================================================
namespace
{
    /** Hands posted entries one by one to the mirror, as the effects tab does after the editor. */
    int deliverToMirror (ControlHarness& bench, DualMirror& mirror, Cfxunit& unit, std::vector<ChangeEntry>& seen)
    {
        // Mirroring writes the partner, and that write posts a new entry, so rounds repeat until a
        // round posts nothing; every entry is kept in seen.
        int mirrored = 0;

        for (auto entries = bench.takePosted(); ! entries.empty(); entries = bench.takePosted())
            for (const auto& e : entries)
            {
                seen.push_back (e);
                mirrored += mirror.mirrorDualParameter (unit, e) ? 1 : 0;
            }

        return mirrored;
    }

    // Counts the entries whose data points at p, which is how the tests count writes to one
    // parameter.
    int countFor (const std::vector<ChangeEntry>& entries, const Cparam* p)
    {
        return (int) std::count_if (entries.begin(), entries.end(), [p] (const ChangeEntry& e) { return e.data == p; });
    }
}

/** Slot 0 holding the dual type 34 (14 parameters, halves 7 apart) with its link on. */
class LinkedDual : public ::testing::Test
{
protected:
    // Turns the link on and drains the entries that setting up the slot posted, so each test
    // starts with an empty queue.
    LinkedDual() { unit.abLinked = true; bench.takePosted(); }

    // Members are initialised in declaration order, so bench must come before unit, and unit
    // before a and b, which read from it.
    ControlHarness bench;
    Cfxunit& unit = unitOf (bench, 0, 34);
    DualMirror mirror;
    // On type 34 the halves are 7 apart, so par 3 and par 10 are partners.
    Cparam* a = parOf (unit, 3);
    Cparam* b = parOf (unit, 10);
};

TEST_F (LinkedDual, CopiesAChangeOntoThePartnerOnce)
{
    ASSERT_EQ (effectParamCount (34), 14);
    parOf (unit, 3)->setIndex (parOf (unit, 3)->getIndex() + 2);
    std::vector<ChangeEntry> seen;
    // The change to 3 is mirrored onto 10; the echo of 10 is not copied back, so only one call
    // returns true.
    EXPECT_EQ (deliverToMirror (bench, mirror, unit, seen), 1);
    EXPECT_EQ (parOf (unit, 10)->getIndex(), parOf (unit, 3)->getIndex());
    EXPECT_EQ (countFor (seen, parOf (unit, 3)), 1);    // one write each: two values go out
    EXPECT_EQ (countFor (seen, parOf (unit, 10)), 1);
    EXPECT_EQ (seen.size(), 2u);

    // Half B's change comes back to half A the same way.
    parOf (unit, 12)->setIndex (parOf (unit, 12)->getIndex() + 1);
    seen.clear();
    EXPECT_EQ (deliverToMirror (bench, mirror, unit, seen), 1);
    EXPECT_EQ (parOf (unit, 5)->getIndex(), parOf (unit, 12)->getIndex());
}

TEST_F (LinkedDual, ANewerValueIsNotUndoneByTheEcho)
{
    // The test moves par 3 to index 12, so it needs more than 12 steps.
    ASSERT_GT (a->getStepCount(), 12);
    a->setIndex (5);
    b->setIndex (5);
    bench.takePosted();

    // 11, mirrored; then 12 before the partner's echo is handled.
    a->setIndex (11);
    auto first = bench.takePosted();
    ASSERT_EQ (first.size(), 1u);
    EXPECT_TRUE (mirror.mirrorDualParameter (unit, first[0]));
    // Holds b's echo of 11, which is handled only after a has already moved on to 12.
    auto echo = bench.takePosted();
    a->setIndex (12);

    std::vector<ChangeEntry> seen;
    for (const auto& e : echo)
        mirror.mirrorDualParameter (unit, e);
    deliverToMirror (bench, mirror, unit, seen);

    EXPECT_EQ (a->getIndex(), 12);
    EXPECT_EQ (b->getIndex(), 12);
    // Only the entry for 12 reaches seen, since the echo was handled outside deliverToMirror; a
    // second entry for a would mean 11 had been written back.
    EXPECT_EQ (countFor (seen, a), 1);   // 12 was never set back to 11
}

TEST_F (LinkedDual, APartnerChangedAgainBeforeItsEchoIsMirrored)
{
    a->setIndex (4);
    bench.takePosted();

    a->setIndex (9);
    for (const auto& e : bench.takePosted())
        mirror.mirrorDualParameter (unit, e);
    // b now differs from the 9 that its echo carries; the newer 2 must win on both halves.
    b->setIndex (2);   // the mixer's own change overtakes the echo

    std::vector<ChangeEntry> seen;
    deliverToMirror (bench, mirror, unit, seen);
    EXPECT_EQ (a->getIndex(), 2);
    EXPECT_EQ (b->getIndex(), 2);
}

// name also names the test instance, par is the changed parameter's number, and retype sets slot 3
// to type 38 before the change.
struct NoMirrorCase
{
    const char* name;
    int par;
    bool linked;
    bool retype;
};

class DualMirrorNot : public ::testing::TestWithParam<NoMirrorCase> {};

TEST_P (DualMirrorNot, LeavesThePartner)
{
    const auto c = GetParam();
    ControlHarness bench;
    auto& unit = unitOf (bench, 3, 34);
    unit.abLinked = c.linked;

    // The reference unit still names slot 3's unit after its type changes.
    if (c.retype)
        unitOf (bench, 3, 38);   // the model clears the link on a type change

    DualMirror mirror;
    std::vector<int32_t> before;
    // Records every index so that any write to a parameter other than the changed one can be
    // caught.
    for (auto* p : unit.params)
        before.push_back (p->getIndex());
    bench.takePosted();

    auto* changed = parOf (unit, c.par);
    changed->setIndex (changed->getIndex() + 1);
    std::vector<ChangeEntry> seen;
    EXPECT_EQ (deliverToMirror (bench, mirror, unit, seen), 0);
    // A direct call with the change entry must also refuse to mirror.
    EXPECT_FALSE (mirror.mirrorDualParameter (unit, changeOf (changed)));

    // Par 15 is past type 34's 14 parameters, so it has no partner; every other slot must keep its
    // recorded index.
    for (int k = 0; k < Cfxunit::slotCount; ++k)
    {
        if (k != c.par - 1)
        {
            EXPECT_EQ (unit.params[(size_t) k]->getIndex(), before[(size_t) k]) << k + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Cases, DualMirrorNot, ::testing::Values (
    NoMirrorCase { "pastTheTypesParameters", 15, true, false },
    NoMirrorCase { "linkOff", 3, false, false },
    NoMirrorCase { "afterATypeChange", 3, true, true }),
    [] (const ::testing::TestParamInfo<NoMirrorCase>& caseInfo) { return std::string (caseInfo.param.name); });
