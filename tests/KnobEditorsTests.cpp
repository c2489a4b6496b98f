/*
 * Checks the table-driven effect editors: which parameter each row binds on each page, where each
 * control stands, what the hall-reverb panel draws, and how special switches and lamps follow
 * their parameters. Attached builds an editor from the factory, places it on a bench, and attaches
 * it to a slot that was given a unit of that type. Its deliver feeds everything the bench posted
 * back through handleMessage, so a test changes a parameter, delivers, then reads the control. Two
 * parameterised suites compare row bindings and control bounds with golden tables. The last
 * fixture connects a loopback mixer and counts the parameter messages the editor sends.
 */
#include "support/ControlHarness.h"
#include "support/EffectEditorBench.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/LinkRig.h"
#include "support/PixelProbe.h"
#include "support/RepaintRecorder.h"

#include "controls/FxButton.h"
#include "controls/FxFader.h"
#include "controls/FxRotary.h"
#include "effects/EditorFactory.h"
#include "effects/editors/Cfxdimc.h"
#include "effects/editors/Cfxhallrev.h"
#include "effects/editors/Cfxmood.h"
#include "effects/editors/TableEffectEditor.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "resources/Images.h"

#include <map>
#include <string>
#include <vector>

using namespace effectbench;

namespace
{
    /** The name the type gives its parameter number par (1-64). */
    std::string knobEditorsNameOf (int internalType, int par) { return EffectTypeTable[internalType].params[par - 1].name; }

    /** The parameter number (1-64) of a unit's parameter, or 0. */
    int numberOf (Cfxunit& unit, const Cparam* p)
    {
        // Compares pointers slot by slot, so the first slot that holds p gives its number, and a p
        // the unit does not hold gives 0.
        for (int k = 0; k < Cfxunit::slotCount; ++k)
            if (unit.params[(size_t) k] == p)
                return k + 1;

        return 0;
    }

    /** An editor of the factory for a type, placed on a bench and attached to a slot of that type. */
    struct Attached
    {
        // Members initialise in declaration order, bench first, so the bench exists before unitOf
        // gives it a unit of the type in the slot; unit refers to that unit.
        Attached (int internalType, int page = 0, int slotToUse = 1)
            : slot (slotToUse), type (internalType), unit (unitOf (bench, slotToUse, internalType)),
              editor (editorFor (internalType))
        {
            // A type the factory builds no editor for leaves editor null, and the tests assert on
            // that before using it.
            if (editor == nullptr)
                return;

            bench.place (*editor, { 0, 0, 758, 238 });
            editor->attach (slot, page, internalType);
            // Drops anything already posted, so a test sees only the changes it makes itself.
            bench.takePosted();
        }

        // Gives null when the row holds another kind of component, because the dynamic_cast fails.
        template <class Control>
        Control* control (int row) const { return dynamic_cast<Control*> (editor->getRowComponent (row)); }

        /** Delivers what was posted to the editor, as the effects tab forwards it. */
        void deliver()
        {
            // Takes again after each round, since handling a message may post more; the loop ends
            // only on an empty batch.
            for (auto entries = bench.takePosted(); ! entries.empty(); entries = bench.takePosted())
                for (const auto& e : entries)
                    editor->handleMessage (e);
        }

        ControlHarness bench { 800, 260 };
        int slot;
        int type;
        Cfxunit& unit;
        // Declared last, so it is destroyed first, before the bench it was placed on.
        std::unique_ptr<TableEffectEditor> editor;
    };

    // Names parameterised cases as, for example, type1page2.
    std::string caseName (int type, int page) { return "type" + std::to_string (type) + "page" + std::to_string (page); }

    //==============================================================================================
    // What each row of an editor binds on a page: the parameter number, 0 for none (left
    // visible), -1 for none and hidden.

    struct PageBinding
    {
        int type;
        int page;
        // Holds one entry per row, in row order; the editor must have exactly this many child
        // components.
        std::vector<int> pars;
    };

    // Inclusive at both ends: runOf (7, 12) gives 7 to 12, six numbers.
    std::vector<int> runOf (int first, int last)
    {
        std::vector<int> pars;

        for (int k = first; k <= last; ++k)
            pars.push_back (k);

        return pars;
    }

    std::vector<int> joined (std::initializer_list<std::vector<int>> parts)
    {
        std::vector<int> all;

        for (const auto& part : parts)
            all.insert (all.end(), part.begin(), part.end());

        return all;
    }

    std::vector<PageBinding> pageBindings()
    {
        // Gives the same twelve numbers as runOf (1, 12), written in three parts so that row 6
        // stands apart.
        const auto chamberLike = joined ({ runOf (1, 5), { 6 }, runOf (7, 12) });

        // Type 10 hides its twelfth row, leaving eleven knobs. Type 13 alternates between
        // parameters 1-6 and 7-12 row by row. Type 22 swaps 5 and 6. Type 28 binds parameter 8 to
        // two rows, the switch pair tested below. Type 58 leaves row 3 unbound but visible.
        return {
            // The hall family: six faders, six parameters a page.
            { 0, 0, runOf (1, 6) },  { 0, 1, runOf (7, 12) },
            { 1, 0, runOf (1, 6) },  { 1, 1, runOf (7, 12) }, { 1, 2, { 13, 14, 15, 16, -1, -1 } },
            { 2, 0, runOf (1, 6) },  { 2, 1, runOf (7, 12) }, { 2, 2, { 13, 14, 15, 16, -1, -1 } },
            { 3, 0, runOf (1, 6) },  { 3, 1, runOf (7, 12) }, { 3, 2, { 13, 14, 15, 16, -1, -1 } },
            { 5, 0, runOf (1, 6) },  { 5, 1, { 7, 8, 9, 10, -1, -1 } },

            // Knob panels: "Level" (06) declared after the first five.
            { 4, 0, chamberLike },
            { 6, 0, joined ({ runOf (1, 5), { 6 }, runOf (7, 10) }) },
            { 7, 0, joined ({ runOf (1, 5), { 6 }, runOf (7, 9) }) },
            { 10, 0, joined ({ runOf (1, 11), { -1 } }) },
            { 11, 0, runOf (1, 12) },
            { 27, 0, runOf (1, 12) },
            { 12, 0, runOf (1, 6) },
            { 13, 0, { 1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12 } },
            { 14, 0, chamberLike }, { 15, 0, chamberLike }, { 16, 0, chamberLike },
            { 21, 0, runOf (1, 15) },
            { 22, 0, { 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
            { 28, 0, { 1, 2, 3, 4, 5, 6, 8, 8, 7 } },
            { 40, 0, runOf (1, 9) },
            { 41, 0, joined ({ runOf (1, 14), { 0, 0, 0 } }) },
            { 57, 0, joined ({ runOf (1, 10), { 0, 0 } }) },
            { 57, 1, joined ({ runOf (1, 10), { 0, 0 } }) },   // both halves at every page
            { 58, 0, { 1, 2, 3, 0, 4, 5, 6, 7 } },
        };
    }
}

// Runs once for each PageBinding from pageBindings(), each named by caseName.
class KnobEditorBinding : public ::testing::TestWithParam<PageBinding> {};

TEST_P (KnobEditorBinding, EveryRowBindsItsParameterOfThePage)
{
    const auto c = GetParam();
    Attached a (c.type, c.page);
    ASSERT_NE (a.editor, nullptr);
    // Comparing the child count with the table first means an editor with extra or missing
    // controls fails before any row is compared.
    ASSERT_EQ (a.editor->getNumChildComponents(), (int) c.pars.size());

    for (int row = 0; row < (int) c.pars.size(); ++row)
    {
        const int par = c.pars[(size_t) row];
        // parOf gives the unit's parameter of that number; rows marked 0 or -1 must bind nothing.
        EXPECT_EQ (a.editor->getRowParam (row), par > 0 ? parOf (a.unit, par) : nullptr) << "row " << row;
        EXPECT_EQ (a.editor->getRowComponent (row)->isVisible(), par >= 0) << "row " << row;
    }

}

INSTANTIATE_TEST_SUITE_P (Pages, KnobEditorBinding, ::testing::ValuesIn (pageBindings()),
    [] (const ::testing::TestParamInfo<PageBinding>& row) { return caseName (row.param.type, row.param.page); });

//==============================================================================
TEST (KnobEditors, TheFactoryBuildsEachTypesEditorClass)
{
    // Maps each type to the class name the factory reports; the hall types share one class.
    const std::map<int, const char*> classes {
        { 0, "Cfxhallrev" }, { 1, "Cfxhallrev" }, { 2, "Cfxhallrev" }, { 3, "Cfxhallrev" }, { 5, "Cfxhallrev" },
        { 41, "Cfxmood" }, { 58, "Cfxdimc" },
    };

    for (const auto& [type, name] : classes)
    {
        auto editor = EditorFactory::makeEditor (type);
        EXPECT_STREQ (EditorFactory::editorClassOf (type), name);

        // Checks the class of the object actually built, not only the name reported. Any type that
        // is neither a hall type nor 41 is checked as Cfxdimc, and in this map that is only 58.
        const bool madeTheClass = std::string (name) == "Cfxhallrev" ? dynamic_cast<Cfxhallrev*> (editor.get()) != nullptr
                                : type == 41 ? dynamic_cast<Cfxmood*> (editor.get()) != nullptr
                                             : dynamic_cast<Cfxdimc*> (editor.get()) != nullptr;
        EXPECT_TRUE (madeTheClass) << type;
    }
}

TEST (KnobEditors, ChorusShowsElevenKnobsAndFlangerTwelve)
{
    // Each pair is a type and how many of its twelve rows are visible; type 10 hides one.
    for (const auto& [type, shown] : { std::pair { 10, 11 }, std::pair { 11, 12 }, std::pair { 27, 12 } })
    {
        Attached a (type);
        int visible = 0;

        for (int row = 0; row < 12; ++row)
            visible += a.editor->getRowComponent (row)->isVisible() ? 1 : 0;

        EXPECT_EQ (visible, shown) << type;
    }
}

//==============================================================================
namespace
{
    struct BoundsGolden
    {
        int type;
        // One rectangle per row, in row order, in the editor's own coordinates.
        std::vector<juce::Rectangle<int>> bounds;
    };

    // One rectangle per x, all at the same y and size.
    std::vector<juce::Rectangle<int>> knobRow (std::initializer_list<int> xs, int y, int w, int h)
    {
        std::vector<juce::Rectangle<int>> r;

        for (auto x : xs)
            r.push_back ({ x, y, w, h });

        return r;
    }

    std::vector<BoundsGolden> boundsGoldens()
    {
        auto cat = [] (std::initializer_list<std::vector<juce::Rectangle<int>>> parts)
        {
            std::vector<juce::Rectangle<int>> all;

            for (const auto& p : parts)
                all.insert (all.end(), p.begin(), p.end());

            return all;
        };

        // Types 6, 7, 4 and 12 place their sixth row up at y 30 on the left, while the rows around
        // it run along the lower line. Type 0 has six tall faders. Type 57 repeats one layout of
        // five rows at two heights, 86 pixels apart, for example y 52 and 138.
        return {
            { 6, cat ({ knobRow ({ 81, 154, 228, 301, 375 }, 130, 55, 50), knobRow ({ 81 }, 30, 55, 50),
                        knobRow ({ 449, 522, 596, 669 }, 130, 55, 50) }) },
            { 7, cat ({ knobRow ({ 154, 227, 301, 374, 448 }, 130, 55, 50), knobRow ({ 81 }, 30, 55, 50),
                        knobRow ({ 522, 595, 669 }, 130, 55, 50) }) },
            { 4, cat ({ knobRow ({ 46, 107, 168, 229, 290 }, 128, 54, 47), knobRow ({ 46 }, 30, 54, 47),
                        knobRow ({ 351, 412, 473, 534, 595, 656 }, 128, 54, 47) }) },
            { 0, knobRow ({ 26, 156, 287, 417, 548, 678 }, 60, 47, 114) },
            { 12, cat ({ knobRow ({ 106, 167, 228, 289, 350 }, 128, 54, 47), knobRow ({ 44 }, 30, 54, 47) }) },
            { 40, cat ({ knobRow ({ 167, 244, 321, 398 }, 43, 35, 35), knobRow ({ 167, 244, 321, 398, 475 }, 138, 35, 35) }) },
            { 28, cat ({ knobRow ({ 154, 230, 306, 382, 458, 534 }, 74, 64, 63), knobRow ({ 176, 252, 365 }, 165, 21, 21) }) },
            { 57, { { 166, 52, 18, 18 }, { 343, 43, 22, 37 }, { 254, 44, 35, 35 }, { 394, 44, 35, 35 }, { 464, 44, 35, 35 },
                    { 166, 138, 18, 18 }, { 343, 129, 22, 37 }, { 254, 130, 35, 35 }, { 394, 130, 35, 35 }, { 464, 130, 35, 35 } } },
            { 41, cat ({ knobRow ({ 58, 157, 256, 355, 454, 553 }, 44, 42, 43), knobRow ({ 58, 157, 256, 355, 454, 553 }, 127, 42, 43),
                         { { 642, 110, 43, 19 }, { 642, 164, 43, 19 }, { 688, 114, 9, 9 }, { 688, 168, 9, 9 }, { 630, 114, 9, 9 } } }) },
            { 58, { { 638, 48, 37, 62 }, { 97, 28, 30, 23 }, { 97, 83, 30, 23 }, { 161, 28, 30, 23 },
                    { 193, 28, 30, 23 }, { 225, 28, 30, 23 }, { 257, 28, 30, 23 }, { 289, 28, 30, 23 } } },
        };
    }
}

class KnobEditorBounds : public ::testing::TestWithParam<BoundsGolden> {};

TEST_P (KnobEditorBounds, ControlsStandWhereThePanelDrawsThem)
{
    const auto c = GetParam();
    Attached a (c.type);
    ASSERT_NE (a.editor, nullptr);

    for (int row = 0; row < (int) c.bounds.size(); ++row)
        EXPECT_EQ (a.editor->getRowComponent (row)->getBounds(), c.bounds[(size_t) row]) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P (Goldens, KnobEditorBounds, ::testing::ValuesIn (boundsGoldens()),
    [] (const ::testing::TestParamInfo<BoundsGolden>& row) { return "type" + std::to_string (row.param.type); });

//==============================================================================
namespace
{
    /** True when the rendered area shows the picture (within rounding) wherever the picture is
        opaque; where it lets the panel through, the panel's pixels count for nothing. */
    ::testing::AssertionResult shows (const juce::Image& rendered, juce::Point<int> at, const juce::Image& picture)
    {
        // Only fully opaque picture pixels are compared, each judged by PixelProbe::near with a
        // tolerance of 4.
        int differing = 0, compared = 0;

        for (int y = 0; y < picture.getHeight(); ++y)
        {
            for (int x = 0; x < picture.getWidth(); ++x)
            {
                const auto expected = picture.getPixelAt (x, y);

                if (expected.getAlpha() < 255)
                    continue;

                ++compared;
                differing += PixelProbe::near (rendered.getPixelAt (at.x + x, at.y + y), expected, 4) ? 0 : 1;
            }
        }

        // A fully transparent picture would otherwise pass with nothing compared, so it fails.
        if (compared == 0)
            return ::testing::AssertionFailure() << "the picture has no opaque pixel";

        if (differing == 0)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << differing << " pixels differ";
    }

    juce::Image captionRow (int type, int page)
    {
        // Clips the type's caption strip to the caption row for the page, as Cfxhallrev places it.
        return Images::get ("fx.hall.captions." + juce::String (type)).getClippedImage (Cfxhallrev::captionRowOf (page));
    }

    // The lit name picture for a type, drawn over the spot where the panel prints that name.
    juce::Image litName (int type) { return Images::get ("fx.hall.name." + juce::String (type)); }
}

TEST (HallReverbEditor, CaptionsOfEachPageAreTheTypesParameterNames)
{
    // names lists the captions of the visible rows in row order. Page 2 of types 1 and 2 and page
    // 1 of type 5 show four.
    struct Case { int type; int page; std::vector<const char*> names; };
    const Case cases[] = {
        { 1, 2, { "ERLeft", "ERRight", "ERLvlL", "ERLvlR" } },
        { 1, 0, { "PreDelay", "Decay", "Size", "Damping", "Diffusion", "Level" } },
        { 5, 1, { "LoCut", "HiCut", "Mod", "TailGain" } },
        { 2, 2, { "EcLeft", "EcRight", "EcFbL", "EcFbR" } },
        { 3, 1, { "LoCut", "HiCut", "BassMult", "Spread", "Attack", "Spin" } },
        { 0, 1, { "LoCut", "HiCut", "BassMult", "Spread", "Shape", "ModSpeed" } },
    };

    for (const auto& c : cases)
    {
        Attached a (c.type, c.page);
        std::vector<std::string> shown;

        // Names come from each row's bound parameter through the type table, so this checks the
        // binding, and the render below checks the picture.
        for (int row = 0; row < 6; ++row)
            if (a.editor->getRowComponent (row)->isVisible())
                shown.push_back (knobEditorsNameOf (c.type, numberOf (a.unit, a.editor->getRowParam (row))));

        EXPECT_EQ (shown, std::vector<std::string> (c.names.begin(), c.names.end())) << caseName (c.type, c.page);

        const auto rendered = PixelProbe::render (*a.editor);
        EXPECT_TRUE (shows (rendered, Cfxhallrev::captionArea().getPosition(), captionRow (c.type, c.page)))
            << caseName (c.type, c.page);
    }
}

TEST (HallReverbEditor, GoingBackAPageShowsAllSixFadersAgain)
{
    // Page 2 of type 1 hides rows 4 and 5.
    Attached a (1, 2);
    EXPECT_FALSE (a.editor->getRowComponent (4)->isVisible());
    EXPECT_FALSE (a.editor->getRowComponent (5)->isVisible());

    // Attaching again to page 0 of the same type must show those rows again and bind parameters 1
    // to 6.
    a.editor->attach (a.slot, 0, 1);

    for (int row = 0; row < 6; ++row)
    {
        EXPECT_TRUE (a.editor->getRowComponent (row)->isVisible()) << row;
        EXPECT_EQ (a.editor->getRowParam (row), parOf (a.unit, row + 1));
    }

    const auto rendered = PixelProbe::render (*a.editor);
    EXPECT_TRUE (shows (rendered, Cfxhallrev::captionArea().getPosition(), captionRow (1, 0)));
}

TEST (HallReverbEditor, TheLoadedTypesNameIsLitInItsPlace)
{
    // Each hall type and the x at which its lit name is drawn, all at y 175; type 4 has no place
    // and gets -1.
    const std::pair<int, int> places[] = { { 0, 8 }, { 5, 139 }, { 3, 270 }, { 2, 401 }, { 1, 532 } };

    for (const auto& [type, x] : places)
    {
        EXPECT_EQ (Cfxhallrev::litNameX (type), x);
        Attached a (type);
        const auto rendered = PixelProbe::render (*a.editor);
        EXPECT_TRUE (shows (rendered, { x, 175 }, litName (type))) << type;

        // The other names stay as the panel prints them.
        for (const auto& [other, otherX] : places)
        {
            if (other != type)
            {
                // Another type's lit picture must not appear at its place, so only the loaded
                // type's name is lit.
                EXPECT_FALSE (shows (rendered, { otherX, 175 }, litName (other))) << type << " lit " << other;
            }
        }
    }

    EXPECT_EQ (Cfxhallrev::litNameX (4), -1);
}

TEST (HallReverbEditor, APanelBeforeItsFirstAttachShowsTheHallCaptions)
{
    ControlHarness bench (800, 260);
    // The slot holds type 1, but the editor has not been attached yet.
    unitOf (bench, 0, 1);
    auto editor = editorFor (1);
    bench.place (*editor, { 0, 0, 758, 238 });
    auto* hall = dynamic_cast<Cfxhallrev*> (editor.get());
    ASSERT_NE (hall, nullptr);
    // Before any attach, the panel shows type 0.
    EXPECT_EQ (hall->getShownType(), 0);

    auto rendered = PixelProbe::render (*editor);
    EXPECT_TRUE (shows (rendered, Cfxhallrev::captionArea().getPosition(), captionRow (0, 0)));
    EXPECT_TRUE (shows (rendered, { 8, 175 }, litName (0)));

    // An attach for another type binds nothing and changes no caption.
    editor->attach (0, 0, 2);
    EXPECT_EQ (hall->getShownType(), 0);

    // An attach for the type the panel was made for shows that type and lights its name at x 532.
    editor->attach (0, 0, 1);
    EXPECT_EQ (hall->getShownType(), 1);
    rendered = PixelProbe::render (*editor);
    EXPECT_TRUE (shows (rendered, { 532, 175 }, litName (1)));
}

TEST (HallReverbEditor, AFaderTakesTheParametersRangeAndFollowsIt)
{
    Attached a (3, 1);
    // On page 1, row 2 binds parameter 9, as the page table says.
    auto* fader = a.control<FxFader> (2);
    ASSERT_NE (fader, nullptr);
    auto* p = parOf (a.unit, 9);
    // The fader runs from 0 to the step count less one, one step per parameter index.
    EXPECT_EQ (fader->getMouseLayer().getMaximum(), (double) p->getStepCount() - 1);

    // Switching between 0 and 1 makes sure the index changes.
    p->setIndex (p->getIndex() == 0 ? 1 : 0);
    const int expected = p->getIndex();
    a.deliver();
    EXPECT_EQ ((int) fader->getMouseLayer().getValue(), expected);
}

TEST (HallReverbEditor, AParameterOfAnotherPageMatchesNothingAndRepaintsNothing)
{
    Attached a (0, 0);
    // Records repaint requests on the bench host, to show that the unrelated message repaints
    // nothing.
    auto& recorder = RepaintRecorder::installOn (a.bench.host);
    auto* fader = a.control<FxFader> (0);
    ASSERT_NE (fader, nullptr);
    const auto before = PixelProbe::render (*a.editor);
    const double shownBefore = fader->getMouseLayer().getValue();

    auto* other = parOf (a.unit, 7);   // the first fader's parameter on page 1
    // Choosing 5 or 0 makes sure the value changes, so exactly one message is posted.
    other->setIndex (other->getIndex() == 0 ? 5 : 0);
    auto posted = a.bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    recorder.clear();

    // handleMessage returns false for a parameter that no row of this page binds.
    EXPECT_FALSE (a.editor->handleMessage (posted[0]));
    EXPECT_EQ (recorder.getRequestCount(), 0);
    EXPECT_EQ (fader->getMouseLayer().getValue(), shownBefore);
    // The whole render matches the earlier one, so no pixel changed.
    EXPECT_TRUE (shows (PixelProbe::render (*a.editor), {}, before));

    // Its own page's parameter does match.
    auto* own = parOf (a.unit, 1);
    own->setIndex (own->getIndex() == 0 ? 5 : 0);
    posted = a.bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_TRUE (a.editor->handleMessage (posted[0]));
    EXPECT_GT (recorder.getRequestCount(), 0);
}

//==============================================================================
TEST (KnobEditors, AKnobWithoutItsParameterIsNeitherHiddenNorCleared)
{
    // Each pair is an editor type and a shorter type that is loaded into the slot afterwards.
    for (const auto& [type, shorter] : { std::pair { 4, 7 }, std::pair { 6, 7 } })
    {
        Attached a (type);
        const int rows = a.editor->getNumChildComponents();
        std::vector<Cparam*> first;

        for (int row = 0; row < rows; ++row)
            first.push_back (a.editor->getRowParam (row));

        // The slot now holds a type with fewer parameters; the same editor is attached again.
        unitOf (a.bench, a.slot, shorter);
        // Attaching again with the editor's own type, while the slot holds another, keeps every
        // row visible and bound as before.
        a.editor->attach (a.slot, 0, type);

        for (int row = 0; row < rows; ++row)
        {
            EXPECT_TRUE (a.editor->getRowComponent (row)->isVisible()) << type << " row " << row;
            EXPECT_EQ (a.editor->getRowParam (row), first[(size_t) row]) << type << " row " << row;
        }
    }
}

TEST (KnobEditors, AHiddenTremoloKnobStaysHidden)
{
    ControlHarness bench (800, 260);
    auto& unit = unitOf (bench, 2, 39);   // seven parameters: knobs 8 and 9 find none
    auto editor = editorFor (40);
    bench.place (*editor, { 0, 0, 758, 238 });
    // Editor type 40 is attached to a slot that holds type 39.
    editor->attach (2, 0, 40);
    EXPECT_FALSE (editor->getRowComponent (7)->isVisible());
    EXPECT_FALSE (editor->getRowComponent (8)->isVisible());
    EXPECT_TRUE (editor->getRowComponent (6)->isVisible());

    unitOf (bench, 2, 40);
    // With the full type loaded, rows 7 and 8 stay hidden even though row 8 now binds parameter 9.
    editor->attach (2, 0, 40);
    EXPECT_FALSE (editor->getRowComponent (7)->isVisible());
    EXPECT_FALSE (editor->getRowComponent (8)->isVisible());
    EXPECT_EQ (editor->getRowParam (8), parOf (unit, 9));
}

//==============================================================================
TEST (RotarySpeakerEditor, TheSlowFastPairShowsOneParameter)
{
    // Rows 6 and 7 both bind parameter 8, as the page table says.
    Attached a (28);
    auto* fast = parOf (a.unit, 8);
    ASSERT_EQ (knobEditorsNameOf (28, 8), "Fast");
    // Index 0 reads as SLOW, which lights the left switch.
    fast->setIndex (0);
    a.deliver();

    auto* left = a.control<FxButton> (6);
    auto* right = a.control<FxButton> (7);
    ASSERT_TRUE (left != nullptr && right != nullptr);

    // The left switch shows its lit picture while "Fast" is "SLOW".
    const auto rendered = PixelProbe::render (*a.editor);
    // The switch picture holds two 21-pixel frames side by side: dark at x 0 and lit at x 21.
    const auto litPicture = Images::get ("fx.switch.21").getClippedImage ({ 21, 0, 21, 21 });
    const auto darkPicture = Images::get ("fx.switch.21").getClippedImage ({ 0, 0, 21, 21 });
    EXPECT_TRUE (shows (rendered, left->getPosition(), litPicture));
    EXPECT_TRUE (shows (rendered, right->getPosition(), darkPicture));

    gestures::click (*left);
    a.deliver();
    EXPECT_EQ (fast->getIndex(), 1);
    EXPECT_STREQ (fast->getString(), "FAST");

    const auto after = PixelProbe::render (*a.editor);
    EXPECT_TRUE (shows (after, left->getPosition(), darkPicture));
    EXPECT_TRUE (shows (after, right->getPosition(), litPicture));

    // The right switch sets the index back to 0.
    gestures::click (*right);
    a.deliver();
    EXPECT_EQ (fast->getIndex(), 0);
}

TEST (MoodFilterEditor, PoleLampsFollowFourPole)
{
    Attached a (41);
    auto* poles = parOf (a.unit, 13);
    auto* sideChain = parOf (a.unit, 14);
    ASSERT_EQ (knobEditorsNameOf (41, 13), "4-Pole");
    ASSERT_EQ (knobEditorsNameOf (41, 14), "SideChain");

    auto lamps = [&a]
    {
        std::vector<bool> lit;

        // The two-pole and four-pole lamps show opposite states of parameter 13; the third lamp
        // follows parameter 14.
        for (int row : { Cfxmood::twoPoleLampRow, Cfxmood::fourPoleLampRow, Cfxmood::sideChainLampRow })
            lit.push_back (a.control<FxButton> (row)->getToggleState());

        return lit;
    };

    poles->setIndex (0);
    sideChain->setIndex (0);
    a.deliver();
    EXPECT_EQ (lamps(), (std::vector<bool> { true, false, false }));

    poles->setIndex (1);
    a.deliver();
    EXPECT_EQ (lamps(), (std::vector<bool> { false, true, false }));

    sideChain->setIndex (1);
    a.deliver();
    EXPECT_EQ (lamps(), (std::vector<bool> { false, true, true }));

    // The lamps are set at attach too, and a click on one changes nothing.
    poles->setIndex (0);
    // Drops the change's message undelivered, so the lamp states below come from attach alone.
    a.bench.takePosted();
    a.editor->attach (a.slot, 0, 41);
    EXPECT_EQ (lamps(), (std::vector<bool> { true, false, true }));

    gestures::click (*a.control<FxButton> (Cfxmood::fourPoleLampRow));
    EXPECT_TRUE (a.bench.takePosted().empty());

    // The switch itself toggles its parameter.
    gestures::click (*a.control<FxButton> (Cfxmood::polesRow));
    a.deliver();
    EXPECT_EQ (poles->getIndex(), 1);
    EXPECT_EQ (lamps(), (std::vector<bool> { false, true, true }));
}

TEST (SuboctaverEditor, RangeSwitchesShowTheirFrameAtEveryLayer)
{
    for (int layer = 0; layer < 4; ++layer)
    {
        // The layer serves as both page and slot, so each pass attaches a fresh bench at that page
        // and slot.
        Attached a (57, layer, layer);
        auto* rangeB = parOf (a.unit, 7);
        ASSERT_EQ (knobEditorsNameOf (57, 7), "RangeB");
        // HI parses to index 2, which the knob shows as its third frame.
        rangeB->parseText ("HI");
        ASSERT_EQ (rangeB->getIndex(), 2);
        a.deliver();

        auto* knobB = a.control<FxRotary> (6);
        ASSERT_NE (knobB, nullptr);
        EXPECT_EQ (knobB->getCurrentFrame(), 2) << layer;

        for (const auto& [text, frame] : { std::pair { "LO", 0 }, std::pair { "MID", 1 } })
        {
            // Row 1 binds parameter 2, whose LO and MID give frames 0 and 1.
            parOf (a.unit, 2)->parseText (text);
            a.deliver();
            EXPECT_EQ (a.control<FxRotary> (1)->getCurrentFrame(), frame) << layer << text;
        }

        for (int row = 0; row < 10; ++row)
            EXPECT_TRUE (a.editor->getRowComponent (row)->isVisible()) << layer << " row " << row;

        const auto rendered = PixelProbe::render (*a.editor);
        // Both range marks must be drawn at their fixed places on every layer.
        EXPECT_TRUE (shows (rendered, { 200, 50 }, Images::get ("fx.suboct.mark.a")));
        EXPECT_TRUE (shows (rendered, { 200, 136 }, Images::get ("fx.suboct.mark.b")));
    }
}

//==============================================================================
TEST (DimensionalChorusEditor, SwitchesFollowTheirParametersAndTheAllOffButtonClearsThem)
{
    Attached a (58);
    std::vector<Cparam*> sw;

    for (int k = 4; k <= 7; ++k)
        sw.push_back (parOf (a.unit, k));

    ASSERT_EQ (knobEditorsNameOf (58, 4), "Sw1");
    ASSERT_EQ (knobEditorsNameOf (58, 7), "Sw4");

    auto shown = [&a]
    {
        std::vector<bool> lit;

        for (int i = 0; i < Cfxdimc::switchCount; ++i)
            lit.push_back (a.control<FxButton> (Cfxdimc::firstSwitchRow + i)->getToggleState());

        return lit;
    };
    auto* allOff = a.control<FxButton> (Cfxdimc::allOffRow);
    ASSERT_NE (allOff, nullptr);
    // The all-off button has no parameter of its own.
    EXPECT_EQ (a.editor->getRowParam (Cfxdimc::allOffRow), nullptr);

    for (auto* p : sw)
        p->setIndex (0);
    a.deliver();
    EXPECT_EQ (shown(), std::vector<bool> (4, false));
    // The all-off button shows lit exactly when every switch is off.
    EXPECT_TRUE (allOff->getToggleState());

    sw[1]->setIndex (1);
    sw[3]->setIndex (1);
    a.deliver();
    EXPECT_EQ (shown(), (std::vector<bool> { false, true, false, true }));
    EXPECT_FALSE (allOff->getToggleState());

    // A click on a switch toggles its own parameter.
    gestures::click (*a.control<FxButton> (Cfxdimc::firstSwitchRow));
    a.deliver();
    EXPECT_EQ (sw[0]->getIndex(), 1);
    EXPECT_EQ (shown(), (std::vector<bool> { true, true, false, true }));

    gestures::click (*allOff);
    auto posted = a.bench.takePosted();
    EXPECT_EQ (posted.size(), 3u);   // only the three that were on

    // Delivered by hand, so the three writes are applied before the checks.
    for (const auto& e : posted)
        a.editor->handleMessage (e);

    for (auto* p : sw)
        EXPECT_EQ (p->getIndex(), 0);

    EXPECT_EQ (shown(), std::vector<bool> (4, false));
    EXPECT_TRUE (allOff->getToggleState());

    // Clicked again with all off, it writes nothing.
    gestures::click (*allOff);
    EXPECT_TRUE (a.bench.takePosted().empty());
    EXPECT_TRUE (allOff->getToggleState());
}

namespace
{
    /** Slot 3 holding the dimensional chorus, its parameter sets sent to a fake mixer over loopback. */
    class DimensionalChorusLinkTest : public ::testing::Test
    {
    protected:
        // Slot index 2 is the third slot, whose messages go to the /fx/3 addresses.
        static constexpr int slot = 2;

        DimensionalChorusLinkTest()
        {
            unit().type->setIndex (mixerValueOf (58));

            // Sw1 to Sw4, parameters 4 to 7, start off, on, off, on: k % 2 gives 0 for 4 and 6 and
            // 1 for 5 and 7.
            for (int k = 4; k <= 7; ++k)
                par (k).setIndex (k % 2);

            holder.setBounds (0, 0, 800, 260);
            holder.setVisible (true);
        }

        // Resets the shared connected flag so that it does not carry over to later tests.
        ~DimensionalChorusLinkTest() override { osc::LinkState::connected = false; }

        /** Connects once the setup above is applied, which sends nothing. */
        void connect()
        {
            ASSERT_TRUE (rig.startMixer());
            // Draining while still unconnected clears the setup's queued changes; clearReceived
            // then drops anything the mixer saw at start.
            rig.queue.drain();
            osc::LinkState::connected = true;
            rig.mixer.clearReceived();
        }

        /** Sends what is queued, then a change of the test's own: once the mixer has that, all
            that was posted before it has arrived too. */
        bool sendAll()
        {
            auto& marker = *mixerTree->channels[0]->mix->fader;
            // Steps the marker fader by 7, modulo its step count, so the marker posts a change.
            marker.setIndex ((marker.getIndex() + 7) % (marker.maxIndex + 1));
            rig.queue.drain();
            // Waits until the mixer has received the fader address as many times as markers were
            // sent, this one included.
            return rig.pumpUntilReceived ("/ch/01/mix/fader", ++markers);
        }

        Cfxunit& unit() { return *mixerTree->fxUnits[slot]; }
        Cparam& par (int number) { return *unit().params[(size_t) (number - 1)]; }

        LinkRig rig;
        juce::Component holder;
        int markers = 0;
    };
}

TEST_F (DimensionalChorusLinkTest, OpeningAndUsingTheEditorNeverSendsAParameterTheTypeLacks)
{
    connect();
    auto made = EditorFactory::makeEditor (58);
    auto* editor = dynamic_cast<Cfxdimc*> (made.get());
    ASSERT_NE (editor, nullptr);
    holder.addAndMakeVisible (*editor);
    editor->setBounds (0, 0, 758, 238);
    // Binds the switches to the rig's unit in slot 2.
    editor->attach (slot, 0, 58);

    // Sw1 on, then everything off with the all-off button, each sent before the next.
    ASSERT_TRUE (sendAll());
    gestures::click (*editor->getRowComponent (Cfxdimc::firstSwitchRow));
    ASSERT_TRUE (sendAll());
    gestures::click (*editor->getRowComponent (Cfxdimc::allOffRow));
    editor->attach (slot, 0, 58);
    ASSERT_TRUE (sendAll());

    // Parameter 8 is one the type lacks, so nothing may be sent for it.
    EXPECT_EQ (rig.mixer.countReceived ("/fx/3/par/08"), 0);
    EXPECT_EQ (rig.mixer.countReceived ("/fx/3/par/04"), 2);   // on, then off
    // Sw2 started on, so the all-off click sends it once.
    EXPECT_EQ (rig.mixer.countReceived ("/fx/3/par/05"), 1);   // was on: off
    EXPECT_EQ (rig.mixer.countReceived ("/fx/3/par/06"), 0);   // was off already
    EXPECT_EQ (rig.mixer.countReceived ("/fx/3/par/07"), 1);

    for (int k = 4; k <= 7; ++k)
        EXPECT_EQ (par (k).getIndex(), 0) << k;

    // made destroys the editor at the end of the test, before the fixture's holder, so the editor
    // is removed from holder first.
    holder.removeChildComponent (editor);
}
