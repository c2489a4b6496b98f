/*
 * Tests for the effect editors the factory builds. Each test puts a unit of a given type in a slot
 * with unitOf, builds the editor with editorFor, places it and calls attach(slot, page, type). It
 * then checks which parameter each row binds through getRowParam and getRowComponent. Parameter
 * changes come back as entries the bench posts; the test takes them and hands them to
 * handleMessage, which returns false for entries the editor ignores. RepaintRecorder and
 * PixelProbe check what is drawn. On dual types the slot's fxlayer parameter holds the page, and
 * the page chooses half A or half B.
 */
#include "support/ControlHarness.h"
#include "support/EffectEditorBench.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/LegendProbe.h"
#include "support/MouseGestures.h"
#include "support/PixelProbe.h"
#include "support/RepaintRecorder.h"

#include "controls/FxButton.h"
#include "controls/FxFader.h"
#include "controls/FxRotary.h"
#include "effects/EditorFactory.h"
#include "effects/editors/Cfxedison.h"
#include "effects/editors/Cfxgeq.h"
#include "effects/editors/XtecEqEditor.h"
#include "link/MeterBank.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "resources/Images.h"

#include <algorithm>

// The editors that page between two halves, step selector knobs or show a fader bank: the graphic
// equalisers, the enhancers, exciters, Xtec equalisers, the Edison, amps, tube stages, imager,
// wave designer and sound maxer, built by the factory and driven as the effects tab drives them.

using namespace effectbench;

//==============================================================================
// Graphic equalisers

struct GeqBindCase
{
    // Effect type number, passed to unitOf, editorFor and attach alike.
    int type;
    // Page passed to attach. On dual types 0 shows half A and 1 shows half B.
    int page;
    int firstPar;    // what fader 0 binds; fader i binds firstPar + i
    bool toggle;     // the A/B toggle is shown
};

// Runs BindsTheHalfOfItsPage once for each GeqBindCase listed below.
class GraphicEqBinding : public ::testing::TestWithParam<GeqBindCase> {};

// Fader i must bind firstPar + i. Band faders stand 21 pixels apart from x 35, so fader 30 sits at
// 35 + 630 = 665, and the level fader 31 stands apart at x 700. Row 32 is the A/B toggle: it binds
// fxlayer when shown and nothing otherwise. When shown, the page must equal the page passed to
// attach.
TEST_P (GraphicEqBinding, BindsTheHalfOfItsPageOnDualTypesAndTheFirst32Otherwise)
{
    const auto c = GetParam();
    ControlHarness bench (800, 260);
    // Slot 1 holds a unit of the case's type; its parameters are what the rows must bind.
    auto& unit = unitOf (bench, 1, c.type);
    auto& fxlayer = *bench.local().effects[1]->fxlayer;
    // The page starts at 0, so a page of 1 after attach can only come from the editor.
    fxlayer.setIndex (0);

    auto editor = editorFor<Cfxgeq> (c.type);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 758, 238 });
    editor->attach (1, c.page, c.type);

    for (int i = 0; i < 32; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (editor->getRowParam (i), parOf (unit, c.firstPar + i));
        auto* fader = dynamic_cast<FxFader*> (editor->getRowComponent (i));
        ASSERT_NE (fader, nullptr);
        // Rows 0 to 30 step by 21; row 31 uses the fixed x of the level fader.
        EXPECT_EQ (fader->getBounds(), juce::Rectangle<int> (i < 31 ? 35 + 21 * i : 700, 40, 19, 126));
        EXPECT_TRUE (fader->isVisible());
    }

    auto* toggle = editor->getRowComponent (32);
    ASSERT_NE (toggle, nullptr);
    EXPECT_EQ (toggle->isVisible(), c.toggle);
    // The toggle binds the page parameter itself, so clicking it pages the slot.
    EXPECT_EQ (editor->getRowParam (32), c.toggle ? &fxlayer : nullptr);

    if (c.toggle)
    {
        EXPECT_EQ (toggle->getBounds(), juce::Rectangle<int> (33, 9, 27, 25));
        EXPECT_EQ (fxlayer.getIndex(), c.page) << "the editor keeps the slot's page at the half it shows";
    }
    else
    {
        EXPECT_EQ (fxlayer.getIndex(), 0) << "a stereo type leaves the page alone";
    }
}

// Types 24 and 26 show the toggle and bind 33..64 on page 1. Types 23 and 25 bind 1..32 on either
// page and leave the page at 0. Names read like type24page1.
INSTANTIATE_TEST_SUITE_P (Types, GraphicEqBinding, ::testing::Values (
    GeqBindCase { 24, 0, 1, true }, GeqBindCase { 24, 1, 33, true },
    GeqBindCase { 26, 1, 33, true },
    GeqBindCase { 23, 0, 1, false }, GeqBindCase { 23, 1, 1, false },
    GeqBindCase { 25, 1, 1, false }),
    [] (const ::testing::TestParamInfo<GeqBindCase>& caseInfo)
    {
        return "type" + std::to_string (caseInfo.param.type) + "page" + std::to_string (caseInfo.param.page);
    });

// Page 0 of type 24 shows 1..32. Parameter 40 belongs to the hidden half: its one posted entry is
// refused and nothing repaints. Parameter 8 is fader 7 of the shown half: its entry is accepted
// and only that fader's area repaints.
TEST (GraphicEqEditor, AChangeOfTheHiddenHalfIsNotItsConcernAndDrawsNothing)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 0, 24);
    auto editor = editorFor<Cfxgeq> (24);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 758, 238 });
    editor->attach (0, 0, 24);
    // The recorder counts repaint requests on the host from here on.
    auto& recorder = RepaintRecorder::installOn (bench.host);
    // Drops the entries posted so far and forgets earlier repaints, so each check below counts
    // only what follows.
    bench.takePosted();
    recorder.clear();

    // Steps the parameter by four from wherever it stands, so the change is real whatever its
    // starting index.
    parOf (unit, 40)->setIndex (parOf (unit, 40)->getIndex() + 4);
    auto posted = bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_FALSE (editor->handleMessage (posted[0]));
    EXPECT_EQ (recorder.getRequestCount(), 0);

    // The shown half's fader follows its parameter and draws only itself.
    auto* fader = dynamic_cast<FxFader*> (editor->getRowComponent (7));
    ASSERT_NE (fader, nullptr);
    parOf (unit, 8)->setIndex (50);
    posted = bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_TRUE (editor->handleMessage (posted[0]));
    // The fader's mouse layer carries the parameter index, so index 50 shows as slider value 50.
    EXPECT_EQ ((int) fader->getMouseLayer().getValue(), 50);
    EXPECT_GT (recorder.getRequestCount(), 0);
    // The repainted region must lie inside the fader's bounds, not spread over the whole panel.
    EXPECT_TRUE (fader->getBounds().contains (recorder.getRegion().getBounds()));
}

// Clicking the toggle of type 26 moves the page to 1 and rebinds rows 0..31 to 33..64. The echoed
// page change and a second attach with the same page must post nothing and leave the binding
// alone. A drag on fader 3 then moves 36 (33 + 3) and leaves its half-A twin 4.
TEST (GraphicEqEditor, TheToggleShowsTheOtherHalfAndKeepsThePage)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 2, 26);
    auto& fxlayer = *bench.local().effects[2]->fxlayer;
    fxlayer.setIndex (0);
    auto editor = editorFor<Cfxgeq> (26);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 758, 238 });
    editor->attach (2, 0, 26);
    EXPECT_TRUE (editor->isDual());
    EXPECT_TRUE (editor->isFlat());

    gestures::click (*editor->getRowComponent (32));
    EXPECT_EQ (fxlayer.getIndex(), 1);
    EXPECT_EQ (editor->getRowParam (0), parOf (unit, 33));
    EXPECT_EQ (editor->getRowParam (31), parOf (unit, 64));

    // The page's echo, and the attach the effects tab makes for it, change nothing more.
    for (const auto& e : bench.takePosted())
        editor->handleMessage (e);

    // Attaches again with the page now held in fxlayer; this must post nothing.
    editor->attach (2, fxlayer.getIndex(), 26);
    EXPECT_TRUE (bench.takePosted().empty());
    EXPECT_EQ (editor->getRowParam (0), parOf (unit, 33));

    // A drag on a fader of half B moves half B's parameter.
    auto* fader = dynamic_cast<FxFader*> (editor->getRowComponent (3));
    ASSERT_NE (fader, nullptr);
    const auto beforeB = parOf (unit, 36)->getIndex(), beforeA = parOf (unit, 4)->getIndex();
    // Drags the fader's mouse layer by -30 without an enter event.
    dragWithoutEntering (fader->getMouseLayer(), -30.0f);
    EXPECT_NE (parOf (unit, 36)->getIndex(), beforeB);
    EXPECT_EQ (parOf (unit, 4)->getIndex(), beforeA);
}

// For each of types 23 to 26 the render must show: the rim colour on all four edges, the face
// colour inside, a transparent pixel at x 755 beside the panel, dark slot lines at y 190, screws
// that are mostly not face-coloured, legend ink, and cyan title pixels inside the type's own title
// rectangle.
TEST (GraphicEqEditor, DrawsItsPanelWithTheTitleOfItsType)
{
    ControlHarness bench (800, 260);
    unitOf (bench, 0, 23);

    struct Case
    {
        int type;
        juce::Rectangle<int> title;
    };

    for (const auto& c : { Case { 23, { 280, 9, 212, 26 } }, Case { 24, { 290, 9, 177, 26 } },
                           Case { 25, { 280, 9, 221, 29 } }, Case { 26, { 290, 9, 186, 29 } } })
    {
        SCOPED_TRACE (c.type);
        // Puts a unit of this case's type in slot 0 before its editor attaches.
        unitOf (bench, 0, c.type);
        auto editor = editorFor<Cfxgeq> (c.type);
        ASSERT_NE (editor, nullptr);
        bench.place (*editor, { 0, 0, 758, 238 });
        editor->attach (0, 0, c.type);
        const auto shot = PixelProbe::render (*editor);

        const juce::Colour rim (Cfxgeq::rimColour), face (Cfxgeq::faceColour);
        EXPECT_TRUE (PixelProbe::pixelNear (shot, 0, 100, rim));
        EXPECT_TRUE (PixelProbe::pixelNear (shot, 752, 100, rim));
        EXPECT_TRUE (PixelProbe::pixelNear (shot, 400, 208, rim));
        EXPECT_TRUE (PixelProbe::pixelNear (shot, 400, 2, rim));
        EXPECT_TRUE (PixelProbe::pixelNear (shot, 12, 20, face));
        EXPECT_TRUE (PixelProbe::pixelNear (shot, 740, 205, face));
        // Pixel (755, 220) lies right of every rim pixel checked, so alpha 0 there means the panel
        // stops at its edge.
        EXPECT_EQ (shot.getPixelAt (755, 220).getAlpha(), 0) << "nothing is drawn beside the panel";

        // The slot lines behind the faders, below the faders' own tracks.
        for (const int x : { 31, 33, 243, 684, 696, 721 })
            EXPECT_TRUE (PixelProbe::pixelNear (shot, x, 190, juce::Colour (0xff050505))) << x;

        // Screws in the four corners, the legends, and the title.
        for (const auto& screw : { juce::Rectangle<int> (3, 52, 18, 18), { 733, 142, 18, 18 } })
            EXPECT_LT (PixelProbe::countNear (shot, face, screw), 18 * 18 / 2);

        // More than 20 pixels brighter than 0.5 in the strip under the faders (y 168 to 197) shows
        // the legend was drawn.
        EXPECT_GT (PixelProbe::count (shot, [] (juce::Colour k) { return k.getBrightness() > 0.5f; }, { 39, 168, 640, 29 }), 20);
        // Cyan here means blue and green above 150 with red below 150.
        const auto cyan = PixelProbe::count (shot, [] (juce::Colour k)
        {
            return k.getBlue() > 150 && k.getGreen() > 150 && k.getRed() < 150;
        }, c.title);
        EXPECT_GT (cyan, 20) << "the title stands at its place";
    }
}

// For types 23 and 26, each fader's centre as seen is found from the columns that change between
// two renders, one with all faders at 60 and one at 0. The legend ink under that fader must be
// centred within one pixel of that centre.
TEST (GraphicEqEditor, EachLegendLabelStandsUnderItsFaderBetweenTheSlotLines)
{
    for (const int type : { 23, 26 })
    {
        SCOPED_TRACE (type);
        ControlHarness bench (800, 260);
        auto& unit = unitOf (bench, 0, type);
        auto editor = editorFor<Cfxgeq> (type);
        ASSERT_NE (editor, nullptr);
        bench.place (*editor, { 0, 0, 758, 238 });
        editor->attach (0, 0, type);

        // The caps at the top and at the bottom of their travel: what changes between the two
        // pictures is the cap, so its columns give the fader's centre as it is seen.
        auto setAll = [&] (int index)
        {
            // Parameters 1..32 are the half that attach(0, 0, type) shows.
            for (int par = 1; par <= 32; ++par)
                parOf (unit, par)->setIndex (index);

            // Hands the posted changes to the editor so the faders move before the render.
            deliverAll (bench, *editor);
            return PixelProbe::render (*editor);
        };

        const auto top = setAll (60), bottom = setAll (0);
        // The legend picture itself. The last check takes its column x - 39 as lying under panel
        // column x.
        const auto names = Images::get ("fx.geq.freqs");

        for (int i = 0; i < 32; ++i)
        {
            SCOPED_TRACE (i);
            const auto fader = editor->getRowComponent (i)->getBounds();
            // Centre of the columns that differ between the two renders inside the fader's bounds.
            const auto cap = LegendProbe::centreOfChange (top, bottom, fader);
            ASSERT_GT (cap, 0.0f);

            // The band names 5 pixels under the faders' feet, the level name under the level
            // fader; each within its fader's own columns.
            const auto legend = i < 31 ? juce::Rectangle<int> (fader.getX(), 168, fader.getWidth(), 29)
                                       : juce::Rectangle<int> (fader.getX(), 166, fader.getWidth(), 41);
            // The band legends sit in a 29-pixel strip from y 168. The level fader's legend has a
            // taller strip from y 166.
            EXPECT_GT (PixelProbe::count (top, LegendProbe::isInk, legend), 15) << "a name stands under the fader";
            EXPECT_NEAR (LegendProbe::centreOfInk (top, legend), cap, 1.0f);
        }

        // No name runs under a slot line, which the panel draws over the legend.
        for (int x = 33; x < 705; x += 21)
            EXPECT_EQ (PixelProbe::count (names, LegendProbe::isInk, { x - 39, 0, 2, 29 }), 0) << "line at " << x;
    }
}

//==============================================================================
// Xtec equalisers

struct SelectorCase
{
    // Test name printed by gtest.
    const char* name;
    int type;
    // Parameter number within the unit.
    int par;
    // Step index to set; it must be below the parameter's step count.
    int index;
    // Frame of the knob strip expected for that step.
    int frame;
};

// Runs ShowsTheFrameOfTheOption once for each SelectorCase listed below.
class XtecSelector : public ::testing::TestWithParam<SelectorCase> {};

// Finds the row bound to the parameter, sets the step, delivers the change, and expects the knob
// to show the listed frame.
TEST_P (XtecSelector, ShowsTheFrameOfTheOption)
{
    const auto c = GetParam();
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 0, c.type);
    auto editor = editorFor<XtecEqEditor> (c.type);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 758, 238 });
    editor->attach (0, 0, c.type);

    auto* p = parOf (unit, c.par);
    ASSERT_GT (p->getStepCount(), c.index);
    const int row = rowBoundTo (*editor, p);
    auto* knob = dynamic_cast<FxRotary*> (editor->getRowComponent (row));
    ASSERT_NE (knob, nullptr);

    p->setIndex (c.index);
    // Builds the change entry for p directly, instead of taking it from the bench.
    EXPECT_TRUE (editor->handleMessage (changeOf (p)));
    EXPECT_EQ (knob->getCurrentFrame(), c.frame);
}

// Each selector moves a fixed number of frames per step from its own first frame. Type 44
// parameter 4 moves 6 per step from 16 (3 gives 34). Parameter 8 moves 6 per step from 7 (6 gives
// 43). Type 46 parameters 3 and 7 move 6 per step from 13. Parameter 5 moves 5 per step from 0 (10
// gives 50).
INSTANTIATE_TEST_SUITE_P (Options, XtecSelector, ::testing::Values (
    SelectorCase { "eq1LoFreqFirst", 44, 4, 0, 16 }, SelectorCase { "eq1LoFreq1", 44, 4, 1, 22 },
    SelectorCase { "eq1LoFreq2", 44, 4, 2, 28 }, SelectorCase { "eq1LoFreqLast", 44, 4, 3, 34 },
    SelectorCase { "eq1HiFreqFirst", 44, 8, 0, 7 }, SelectorCase { "eq1HiFreqLast", 44, 8, 6, 43 },
    SelectorCase { "dualEq1LoFreqA", 45, 4, 3, 34 },
    SelectorCase { "eq5LoFreqFirst", 46, 3, 0, 13 }, SelectorCase { "eq5LoFreqLast", 46, 3, 4, 37 },
    SelectorCase { "eq5HiFreqFirst", 46, 7, 0, 13 }, SelectorCase { "eq5HiFreqLast", 46, 7, 4, 37 },
    SelectorCase { "eq5MidFreqFirst", 46, 5, 0, 0 }, SelectorCase { "eq5MidFreq3", 46, 5, 3, 15 },
    SelectorCase { "eq5MidFreq7", 46, 5, 7, 35 }, SelectorCase { "eq5MidFreqLast", 46, 5, 10, 50 }),
    [] (const ::testing::TestParamInfo<SelectorCase>& caseInfo) { return std::string (caseInfo.param.name); });

// Type 45 on page 1: the switch (row 0) and the lamp (row 1) both bind 12, the first of half B,
// and row 11 binds 22. A lamp click flips 12 and leaves half A's 1. After the posted entries both
// buttons show 12 as on when its index is above zero. A switch click flips 12 back.
TEST (XtecEqEditor, HalfBBindsTheOnLampLikeItsSwitch)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 3, 45);
    auto editor = editorFor<XtecEqEditor> (45);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 761, 238 });
    editor->attach (3, 1, 45);

    auto* onSwitch = dynamic_cast<FxButton*> (editor->getRowComponent (0));
    auto* onLamp = dynamic_cast<FxButton*> (editor->getRowComponent (1));
    ASSERT_TRUE (onSwitch != nullptr && onLamp != nullptr);
    EXPECT_EQ (editor->getRowParam (0), parOf (unit, 12));
    EXPECT_EQ (editor->getRowParam (1), parOf (unit, 12));
    EXPECT_EQ (editor->getRowParam (11), parOf (unit, 22));
    EXPECT_EQ (onSwitch->getBounds().getPosition(), juce::Point<int> (164, 137));
    EXPECT_EQ (onLamp->getBounds(), juce::Rectangle<int> (100, 147, 19, 18));

    // A click on the lamp switches half B's "On" as the switch does; both then show it.
    bench.takePosted();
    const auto was = parOf (unit, 12)->getIndex(), halfA = parOf (unit, 1)->getIndex();
    gestures::click (*onLamp);
    EXPECT_NE (parOf (unit, 12)->getIndex(), was);
    EXPECT_EQ (parOf (unit, 1)->getIndex(), halfA);

    // Every entry concerns the shown half, so the editor must accept each one.
    for (const auto& e : bench.takePosted())
        EXPECT_TRUE (editor->handleMessage (e));

    EXPECT_EQ (onSwitch->getToggleState(), parOf (unit, 12)->getIndex() > 0);
    EXPECT_EQ (onLamp->getToggleState(), parOf (unit, 12)->getIndex() > 0);

    gestures::click (*onSwitch);
    EXPECT_EQ (parOf (unit, 12)->getIndex(), was);
}

// On type 47 the top-left 64 x 32 pixels show a cell of the page picture: cell 0 on page 0. A
// click at (30, 16) pages to 1 and shows cell 1, rebinding rows 0, 2 and 9 to 10, 11 and 18; a
// second click goes back. Type 46 shows stereoCell, and a click there neither pages nor posts.
TEST (XtecEqEditor, TheSpriteNamesTheHalfAndAClickOnItSwitchesHalves)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 1, 47);
    auto& fxlayer = *bench.local().effects[1]->fxlayer;
    fxlayer.setIndex (0);
    auto editor = editorFor<XtecEqEditor> (47);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 761, 238 });
    editor->attach (1, 0, 47);
    EXPECT_EQ (editor->getSpriteCell(), 0);
    EXPECT_EQ (editor->getRowParam (2), parOf (unit, 2));

    const auto spriteOf = [] (juce::Component& c) { return PixelProbe::render (c).getClippedImage ({ 0, 0, 64, 32 }); };
    // Counts pixels of the corner that differ by more than 4 from the cell's frame; 0 means the
    // cell is shown.
    const auto matches = [] (const juce::Image& shot, int cell)
    {
        const auto frame = Images::getFrame ("fx.xtec.page", cell);
        int differing = 0;

        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                differing += PixelProbe::near (shot.getPixelAt (x, y), frame.getPixelAt (x, y), 4) ? 0 : 1;

        return differing;
    };

    EXPECT_EQ (matches (spriteOf (*editor), 0), 0);

    gestures::clickAt (bench.host, { 30, 16 });
    EXPECT_EQ (fxlayer.getIndex(), 1);
    EXPECT_EQ (editor->getSpriteCell(), 1);
    EXPECT_EQ (editor->getRowParam (0), parOf (unit, 10));
    EXPECT_EQ (editor->getRowParam (2), parOf (unit, 11));
    EXPECT_EQ (editor->getRowParam (9), parOf (unit, 18));
    EXPECT_EQ (matches (spriteOf (*editor), 1), 0);

    gestures::clickAt (bench.host, { 30, 16 });
    EXPECT_EQ (fxlayer.getIndex(), 0);
    EXPECT_EQ (editor->getRowParam (0), parOf (unit, 1));

    // The stereo model shows its own cell and takes no click there.
    unitOf (bench, 1, 46);
    auto stereo = editorFor<XtecEqEditor> (46);
    ASSERT_NE (stereo, nullptr);
    bench.place (*stereo, { 0, 0, 761, 238 });
    stereo->attach (1, 0, 46);
    EXPECT_EQ (stereo->getSpriteCell(), XtecEqEditor::stereoCell);
    EXPECT_EQ (matches (spriteOf (*stereo), XtecEqEditor::stereoCell), 0);
    // Empties the queue so that any entry found after the click would have come from the click.
    bench.takePosted();
    gestures::clickAt (bench.host, { 30, 16 });
    EXPECT_EQ (fxlayer.getIndex(), 0);
    EXPECT_TRUE (bench.takePosted().empty());
}

//==============================================================================
// Edison

TEST (EdisonEditor, MarkerPlaceOfAMeterValue)
{
    struct Case
    {
        int value;
        int position;
    };

    // Values of 1 or less give place 10 and 1863 or more give place 0. Between these the place
    // falls as the value grows: 187 gives 9, 1024 gives 5, 1862 gives 1. The 16-bit extremes land
    // at the two ends.
    for (const auto c : { Case { -32768, 10 }, Case { -1, 10 }, Case { 0, 10 }, Case { 1, 10 }, Case { 187, 9 },
                          Case { 1024, 5 }, Case { 1862, 1 }, Case { 1863, 0 }, Case { 2048, 0 }, Case { 32767, 0 } })
        EXPECT_EQ (Cfxedison::markerPositionFor (c.value), c.position) << c.value;
}

// The editor in slot 2 reads entry 14 * 2 + 2 of the bank values. A value of 1862 moves the marker
// from 0 to 1, with a repaint inside markerArea(0) joined with markerArea(1). Then 1800, which
// maps to 1 again, along with changes to slot 1's entry and to offset 3, repaints nothing. A value
// of 0 moves the marker to 10.
TEST (EdisonEditor, TheMarkerFollowsItsSlotsValueAndRepaintsOnlyWhenItMoves)
{
    ClearedEffectMeters meters;
    ControlHarness bench (800, 260);
    unitOf (bench, 2, 56);
    auto editor = editorFor<Cfxedison> (56);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 759, 238 });
    EXPECT_EQ (editor->getMarkerPosition(), 0);
    editor->attach (2, 0, 56);
    auto& recorder = RepaintRecorder::installOn (bench.host);

    auto* values = meterBankValues (3);
    values[14 * 2 + 2] = 1862;
    recorder.clear();
    editor->handleMessage (effectMeters());
    EXPECT_EQ (editor->getMarkerPosition(), 1);
    EXPECT_GT (recorder.getRequestCount(), 0);
    // The repaint covers only the old and the new marker places.
    EXPECT_TRUE (Cfxedison::markerArea (0).getUnion (Cfxedison::markerArea (1)).contains (recorder.getRegion().getBounds()));

    // The same place again, or another slot's value, draws nothing.
    recorder.clear();
    values[14 * 2 + 2] = 1800;
    values[14 * 1 + 2] = 0;
    values[14 * 2 + 3] = 0;
    editor->handleMessage (effectMeters());
    EXPECT_EQ (editor->getMarkerPosition(), 1);
    EXPECT_EQ (recorder.getRequestCount(), 0);

    values[14 * 2 + 2] = 0;
    editor->handleMessage (effectMeters());
    EXPECT_EQ (editor->getMarkerPosition(), 10);

    // The lit marker stands at its place, in the right third's picture.
    const auto shot = PixelProbe::render (*editor);
    // Frame 2 of the marker strip. Its pixel (7, 3), made opaque, must appear within 6 at the
    // centre of place 10.
    const auto expected = Images::getFrame ("fx.edison.markers", 2);
    const auto at = Cfxedison::markerArea (10);
    EXPECT_TRUE (PixelProbe::pixelNear (shot, at.getCentreX(), at.getCentreY(),
                                        expected.getPixelAt (7, 3).withAlpha ((juce::uint8) 255), 6));

    // Other entries leave it.
    ChangeEntry otherBank = effectMeters();
    // An entry with another index is refused, so the new value 1863 is not read and the marker
    // stays at 10.
    otherBank.index = 2;
    values[14 * 2 + 2] = 1863;
    EXPECT_FALSE (editor->handleMessage (otherBank));
    EXPECT_EQ (editor->getMarkerPosition(), 10);
}

//==============================================================================
// Halves and both-halves editors

struct HalfCase
{
    const char* name;
    int type;
    int page;
    // First row checked.
    int firstRow;
    // Number of consecutive rows checked from firstRow.
    int rows;
    int firstPar;     // row firstRow + j binds firstPar + j
};

// Runs BindsTheParametersOfTheHalfShown once for each HalfCase listed below.
class HalfEditorBinding : public ::testing::TestWithParam<HalfCase> {};

// Sets the slot's page before attach, as the effects tab would. Each of the rows
// firstRow..firstRow + rows - 1 must then bind firstPar + j and be visible.
TEST_P (HalfEditorBinding, BindsTheParametersOfTheHalfShown)
{
    const auto c = GetParam();
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 1, c.type);
    bench.local().effects[1]->fxlayer->setIndex (c.page);
    auto editor = editorFor (c.type);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 762, 238 });
    editor->attach (1, c.page, c.type);

    for (int j = 0; j < c.rows; ++j)
    {
        SCOPED_TRACE (c.firstRow + j);
        EXPECT_EQ (editor->getRowParam (c.firstRow + j), parOf (unit, c.firstPar + j));
        EXPECT_TRUE (editor->getRowComponent (c.firstRow + j)->isVisible());
    }
}

// Half B of each dual type starts right after half A (type 36: 10..18 on page 1, 1..9 on page 0).
// Stereo types and types 39 and 56 bind from 1. Type 29 binds 1..6 on either page. Type 55 shows
// both halves: On rows 0 and 1 bind 1 and 5, knob rows 2..4 bind 2..4, and rows 5..7 bind 6..8.
INSTANTIATE_TEST_SUITE_P (Editors, HalfEditorBinding, ::testing::Values (
    HalfCase { "dualXtecEq1OnB", 45, 1, 0, 1, 12 }, HalfCase { "dualXtecEq1OnLampB", 45, 1, 1, 1, 12 },
    HalfCase { "dualXtecEq1KnobsB", 45, 1, 2, 9, 13 }, HalfCase { "dualXtecEq1TransfB", 45, 1, 11, 1, 22 },
    HalfCase { "dualXtecEq5KnobsB", 47, 1, 2, 7, 11 }, HalfCase { "dualXtecEq5TransfB", 47, 1, 9, 1, 18 },
    HalfCase { "dualXtecEq1A", 45, 0, 0, 1, 1 },
    HalfCase { "dualGuitarAmpB", 36, 1, 0, 9, 10 }, HalfCase { "dualGuitarAmpA", 36, 0, 0, 9, 1 },
    HalfCase { "stereoGuitarAmp", 35, 0, 0, 9, 1 },
    HalfCase { "dualTubeB", 38, 1, 0, 10, 11 }, HalfCase { "dualTubeA", 38, 0, 0, 10, 1 },
    HalfCase { "stereoTube", 37, 0, 0, 10, 1 },
    HalfCase { "dualExciterB", 34, 1, 0, 7, 8 }, HalfCase { "stereoExciter", 33, 0, 0, 7, 1 },
    HalfCase { "dualEnhancerB", 32, 1, 0, 8, 9 }, HalfCase { "dualEnhancerA", 32, 0, 0, 8, 1 },
    HalfCase { "stereoEnhancer", 31, 0, 0, 9, 1 },
    HalfCase { "imager", 39, 0, 0, 7, 1 },
    HalfCase { "edison", 56, 0, 0, 8, 1 },
    HalfCase { "waveDesignerPage0", 29, 0, 0, 6, 1 }, HalfCase { "waveDesignerPage1", 29, 1, 0, 6, 1 },
    HalfCase { "soundMaxerOnB", 55, 1, 1, 1, 5 }, HalfCase { "soundMaxerKnobsA", 55, 1, 2, 3, 2 },
    HalfCase { "soundMaxerKnobsB", 55, 1, 5, 3, 6 }, HalfCase { "soundMaxerOnA", 55, 0, 0, 1, 1 }),
    [] (const ::testing::TestParamInfo<HalfCase>& caseInfo) { return std::string (caseInfo.param.name); });

// Type 36 starts on page 1, where row 8 binds 18. Clicking the A/B switch on row 9 sets page 0 in
// both fxlayer and the editor and rebinds rows 0..8 to 1..9. A drag on knob row 2 then moves 3 and
// leaves 12.
TEST (HalfEditors, TheDualGuitarAmpsSwitchTakesItBackToHalfA)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 0, 36);
    auto& fxlayer = *bench.local().effects[0]->fxlayer;
    fxlayer.setIndex (1);
    auto editor = editorFor (36);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 758, 238 });
    editor->attach (0, 1, 36);
    ASSERT_EQ (editor->getRowParam (8), parOf (unit, 18));

    auto* abSwitch = editor->getRowComponent (9);
    ASSERT_NE (abSwitch, nullptr);
    EXPECT_TRUE (abSwitch->isVisible());
    EXPECT_EQ (abSwitch->getBounds(), juce::Rectangle<int> (658, 20, 19, 20));
    gestures::click (*abSwitch);

    EXPECT_EQ (fxlayer.getIndex(), 0);
    EXPECT_EQ (editor->getPage(), 0);

    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (editor->getRowParam (k), parOf (unit, k + 1)) << k;

    EXPECT_EQ (editor->getRowParam (8), parOf (unit, 9));

    // The knob of half A now moves half A's parameter.
    auto* knob = dynamic_cast<FxRotary*> (editor->getRowComponent (2));
    ASSERT_NE (knob, nullptr);
    const auto beforeA = parOf (unit, 3)->getIndex(), beforeB = parOf (unit, 12)->getIndex();
    dragWithoutEntering (knob->getMouseLayer(), -30.0f);
    EXPECT_NE (parOf (unit, 3)->getIndex(), beforeA);
    EXPECT_EQ (parOf (unit, 12)->getIndex(), beforeB);
}

TEST (HalfEditors, StereoTypesShowNoHalfSwitch)
{
    struct Case
    {
        int type;
        int switchRow;
    };

    // Each stereo type is attached on page 1, yet its switch row must stay hidden and bound to
    // nothing.
    for (const auto c : { Case { 35, 9 }, Case { 37, 10 }, Case { 33, 7 }, Case { 44, 12 }, Case { 46, 10 } })
    {
        SCOPED_TRACE (EffectTypeNames[c.type]);
        ControlHarness bench (800, 260);
        unitOf (bench, 0, c.type);
        auto editor = editorFor (c.type);
        ASSERT_NE (editor, nullptr);
        bench.place (*editor, { 0, 0, 762, 238 });
        editor->attach (0, 1, c.type);
        // The row must exist before its component is read.
        ASSERT_GT (rowCount (*editor), c.switchRow);

        auto* abSwitch = editor->getRowComponent (c.switchRow);
        EXPECT_FALSE (abSwitch->isVisible());
        EXPECT_EQ (editor->getRowParam (c.switchRow), nullptr);
    }
}

// The On buttons of type 55 are 52 pixels tall, so y 47 lies in the bottom quarter, which starts
// at 39. A click there must still toggle parameter 1 or 5.
TEST (HalfEditors, TheSoundMaxersOnSwitchesTakeClicksOverFourPictureHeights)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 0, 55);
    auto editor = editorFor (55);
    ASSERT_NE (editor, nullptr);
    bench.place (*editor, { 0, 0, 762, 133 });
    editor->attach (0, 0, 55);

    const struct { int row; int par; juce::Rectangle<int> bounds; } cases[] = {
        { 0, 1, { 100, 32, 13, 52 } },
        { 1, 5, { 396, 32, 13, 52 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.par);
        auto* on = editor->getRowComponent (c.row);
        ASSERT_NE (on, nullptr);
        EXPECT_EQ (on->getBounds(), c.bounds);
        ASSERT_EQ (editor->getRowParam (c.row), parOf (unit, c.par));

        // A click below the picture, in the bottom quarter of the button, still switches.
        const auto before = parOf (unit, c.par)->getIndex();
        gestures::click (*on, { 6.0f, 47.0f });
        EXPECT_NE (parOf (unit, c.par)->getIndex(), before);
    }
}
