#include "support/EffectEditorBench.h"
#include "support/PixelProbe.h"

#include "app/EffectEditorSheet.h"
#include "effects/EffectPages.h"
#include "effects/layouts/CaptionPlacement.h"
#include "effects/layouts/EditorLayouts.h"
#include "model/local/LocalNodes.h"
#include "resources/Images.h"

#include <algorithm>

// What an effect editor's panel shows a musician: the captions of the half shown, nothing of the
// editor's own over a caption, and the panel's frame within the editor's area. Editors come from
// the factory and are drawn as their window draws them.

using namespace effectbench;

namespace
{
    juce::Point<int> effectPanelsEmbeddedSize (const char* role)
    {
        const auto* entry = Images::find (role);
        return entry != nullptr ? juce::Point<int> (entry->width, entry->height) : juce::Point<int>();
    }

    /** The captions a type's background prints for a page. */
    std::vector<CaptionPlacement::Caption> captionsOf (int type, int page)
    {
        const auto* layout = EditorLayouts::forType (type);

        if (layout == nullptr)
            return {};

        const auto picture = EditorLayouts::backgroundOf (type, page);
        const auto shown = juce::Rectangle<int> (0, 0, picture.width, picture.height)
                               .getIntersection ({ 0, 0, layout->width, layout->height });
        return CaptionPlacement::place (*layout, type, page, shown, effectPanelsEmbeddedSize);
    }

    bool hasCaption (const std::vector<CaptionPlacement::Caption>& captions, const juce::String& text)
    {
        return std::any_of (captions.begin(), captions.end(), [&text] (const auto& c) { return c.text == text; });
    }

    bool effectPanelsIsCaptionInk (juce::Colour c)
    {
        return c.getAlpha() > 200 && std::abs (c.getRed() - 0xaa) < 40 && std::abs (c.getGreen() - 0xaa) < 40
            && std::abs (c.getBlue() - 0xaa) < 40;
    }

    /** Slot 2's editor of a type as its window shows a page: the slot set to the type (offline,
        so every parameter has its default) and "fxlayer" at the page. */
    struct ShownEditor
    {
        ShownEditor (int type, int page)
        {
            unitOf (bench, 1, type);
            bench.local().effects[1]->fxlayer->setIndex (page);
            editor = EditorFactory::makeEditor (type);
            bench.place (*editor, { 0, 0, 758, 238 });
            editor->attach (1, page, type);
            deliverAll (bench, *editor);
            picture = PixelProbe::render (*editor);
        }

        ControlHarness bench { 800, 260 };
        std::unique_ptr<EffectContent> editor;
        juce::Image picture;
    };

    /** How many pixels of a box differ between two pictures. */
    int differing (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> box)
    {
        int n = 0;

        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                n += PixelProbe::near (a.getPixelAt (x, y), b.getPixelAt (x, y), 8) ? 0 : 1;

        return n;
    }

    /** The dual types that show one half (or side) at a time on their own panel. */
    constexpr int pagedDualTypes[] = { 32, 34, 36, 38, 49, 50, 52, 54, 60 };
}

//==================================================================================================
// Captions per half

struct HalfCaptionCase
{
    int type;
    int page;
    const char* shown;      // printed on this page
    const char* notShown;   // the other half's name, not printed here
};

class EffectPanelHalfCaptions : public ::testing::TestWithParam<HalfCaptionCase> {};

TEST_P (EffectPanelHalfCaptions, EachHalfNamesItsOwnParameters)
{
    const auto c = GetParam();
    const auto captions = captionsOf (c.type, c.page);
    EXPECT_TRUE (hasCaption (captions, c.shown));
    EXPECT_FALSE (hasCaption (captions, c.notShown));

    // The page's own picture prints it.
    const auto found = std::find_if (captions.begin(), captions.end(), [&c] (const auto& k) { return k.text == c.shown; });
    ASSERT_NE (found, captions.end());
    const auto background = Images::get (EditorLayouts::backgroundOf (c.type, c.page).role);
    EXPECT_GT (PixelProbe::count (background, effectPanelsIsCaptionInk, found->box), 8);
}

INSTANTIATE_TEST_SUITE_P (DualTypes, EffectPanelHalfCaptions, ::testing::Values (
    HalfCaptionCase { 36, 0, "PreAmpA", "PreAmpB" }, HalfCaptionCase { 36, 1, "PreAmpB", "PreAmpA" },
    HalfCaptionCase { 36, 0, "HighA", "HighB" },     HalfCaptionCase { 36, 1, "CabinetB", "CabinetA" },
    HalfCaptionCase { 35, 0, "PreAmp", "PreAmpA" },  // the stereo type keeps the plain names
    HalfCaptionCase { 38, 1, "HiFreqB", "HiFreqA" }, HalfCaptionCase { 32, 1, "SoloB", "SoloA" },
    HalfCaptionCase { 34, 1, "TuneB", "TuneA" },     HalfCaptionCase { 45, 1, "HiAttenFB", "HiAttenFA" },
    HalfCaptionCase { 47, 0, "TransfA", "TransfB" }, HalfCaptionCase { 49, 0, "InGainM", "InGainS" },
    HalfCaptionCase { 49, 1, "ThreshS", "ThreshM" }, HalfCaptionCase { 50, 1, "BalanceB", "BalanceA" },
    HalfCaptionCase { 52, 1, "PeakRedB", "PeakRedA" }, HalfCaptionCase { 54, 1, "ReleaseB", "ReleaseA" },
    HalfCaptionCase { 60, 1, "MixB", "MixA" }, HalfCaptionCase { 60, 0, "ThreshA", "ThreshB" }));

TEST (EffectPanels, TheDualDeEsserHasAPanelOfItsOwn)
{
    // The dual type has no "MS" switch, and its right-hand knobs set side B's bands.
    EXPECT_STRNE (EditorLayouts::backgroundOf (43).role, EditorLayouts::backgroundOf (42).role);

    const auto stereo = captionsOf (42, 0), dual = captionsOf (43, 0);

    for (const auto* name : { "LowS", "HighS", "MS", "Male" })
        EXPECT_TRUE (hasCaption (stereo, name)) << name;

    for (const auto* name : { "LowA", "HighA", "LowB", "HighB", "MaleA", "MaleB" })
        EXPECT_TRUE (hasCaption (dual, name)) << name;

    for (const auto* name : { "MS", "LowS", "HighS" })
        EXPECT_FALSE (hasCaption (dual, name)) << name;

    // Where the stereo panel names "MS", the dual panel prints nothing.
    const auto ms = std::find_if (stereo.begin(), stereo.end(), [] (const auto& k) { return k.text == "MS"; });
    ASSERT_NE (ms, stereo.end());
    const auto dualPanel = Images::get (EditorLayouts::backgroundOf (43).role);
    const auto overlapping = std::any_of (dual.begin(), dual.end(), [&ms] (const auto& k) { return k.box.intersects (ms->box); });

    if (! overlapping)
    {
        EXPECT_EQ (PixelProbe::count (dualPanel, effectPanelsIsCaptionInk, ms->box), 0);
    }
}

//==================================================================================================
// What the editor draws over its panel

TEST (EffectPanels, NoCaptionLiesUnderAnythingTheEditorDraws)
{
    int checked = 0;

    for (int type = 0; type < effectTypeCount(); ++type)
    {
        for (int page = 0; page < effectPageCount (type); ++page)
        {
            const auto captions = captionsOf (type, page);

            if (captions.empty())
                continue;

            SCOPED_TRACE (juce::String (type) + " " + EffectTypeNames[type] + " page " + juce::String (page));
            ShownEditor shown (type, page);
            const auto background = Images::get (EditorLayouts::backgroundOf (type, page).role);

            // The caption's box looks in the editor as on its background: no control, picture,
            // meter or drawing of the editor lies over it.
            for (const auto& caption : captions)
            {
                EXPECT_EQ (differing (shown.picture, background, caption.box), 0) << caption.text;
                ++checked;
            }
        }
    }

    EXPECT_GT (checked, 400);
}

TEST (EffectPanels, TheHalvesOfTheDualTypesShowTheirOwnCaptions)
{
    for (const int type : pagedDualTypes)
    {
        SCOPED_TRACE (EffectTypeNames[type]);
        ShownEditor a (type, 0), b (type, 1);
        const auto captionsA = captionsOf (type, 0), captionsB = captionsOf (type, 1);
        int compared = 0;

        // A row whose caption differs by half looks different in the two pictures.
        for (const auto& captionA : captionsA)
        {
            const auto match = std::find_if (captionsB.begin(), captionsB.end(),
                                             [&captionA] (const auto& k) { return k.row == captionA.row; });
            ASSERT_NE (match, captionsB.end()) << captionA.text;

            if (match->text == captionA.text)
                continue;

            const auto box = captionA.box.getUnion (match->box);
            EXPECT_GT (differing (a.picture, b.picture, box), 8) << captionA.text << " / " << match->text;
            ++compared;
        }

        EXPECT_GE (compared, 4);
    }
}

class EffectPanelRightEdge : public ::testing::TestWithParam<int> {};

TEST_P (EffectPanelRightEdge, APanelWiderThanTheEditorIsFramedAtItsEdge)
{
    const int type = GetParam();
    const auto background = EditorLayouts::backgroundOf (type);
    ASSERT_GT (background.width, 758);
    ShownEditor shown (type, 0);

    // The rim colour down the editor's last column, over the height of the panel.
    const juce::Colour rim (0xffaaaaaa);
    const int height = background.height;
    EXPECT_GE (PixelProbe::countNear (shown.picture, rim, { 757, 0, 1, height }, 6), height - 8);
}

INSTANTIATE_TEST_SUITE_P (WideBackgrounds, EffectPanelRightEdge,
                          ::testing::Values (39, 44, 45, 46, 47, 51, 52, 53, 54, 55, 56, 58, 59, 60));

//==================================================================================================
// The screenshot sheet

TEST (EffectPanels, TheSheetShowsEveryHalfWithTheTypesDefaultsWhileOnline)
{
    ControlHarness bench (800, 260);
    ScopedOnline online;   // a re-typed unit waits for the mixer's values, which never come here

    // Half B of the dual guitar amp, its parameters at the type's defaults.
    auto editor = makeShownEffectEditor (36, 1);
    auto& unit = *bench.mixer().fxUnits[0];
    EXPECT_EQ (bench.local().effects[0]->fxlayer->getIndex(), 1);

    for (int k = 0; k < effectParamCount (36); ++k)
    {
        SCOPED_TRACE (k);
        const auto& info = EffectTypeTable[36].params[k];
        ASSERT_TRUE (unit.params[(size_t) k]->isValid());
        EXPECT_NEAR (unit.params[(size_t) k]->getDisplayValue(), info.defaultValue, (info.high - info.low) / 40.0f);
    }

    auto* table = dynamic_cast<TableEffectEditor*> (editor.get());
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->getRowParam (0), unit.params[9]) << "the first knob turns PreAmpB";

    // Both halves of every dual type, and no second page where a type has none.
    EffectEditorSheet sheet;

    for (const int type : pagedDualTypes)
    {
        SCOPED_TRACE (EffectTypeNames[type]);
        const auto a = sheet.getPicture (type, 0), b = sheet.getPicture (type, 1);
        ASSERT_TRUE (a.isValid() && b.isValid());
        EXPECT_GT (differing (a, b, a.getBounds()), 50);
    }

    EXPECT_FALSE (sheet.getPicture (35, 1).isValid());
    EXPECT_TRUE (sheet.getPicture (1, 2).isValid()) << "the chamber reverb's third page";
}

// A screenshot row shows an editor as a slot just set to the type shows it, whatever the rows
// before it left on the slot: a needle its meters drove, a band soloed or chosen, a meter mode.
TEST (EffectPanels, AShownEditorStartsFromItsTypesDefaultsWhateverWasShownBefore)
{
    ControlHarness bench (800, 260);
    ClearedEffectMeters meters;

    struct Case
    {
        int type;
        int page;
        std::vector<std::pair<int, MeterValue>> fed;    // {n, value} of slot 1's meter block
        std::vector<std::pair<int, int>> pars;           // {par, index} set on the unit
        int band;                                        // the band chosen on the editor
    };

    const Case cases[] =
    {
        { 48, 0, { { 2, 600 } }, {}, 0 },
        { 50, 1, { { 2, 100 }, { 3, 1000 } }, {}, 0 },
        { 53, 0, { { 2, 700 } }, {}, 0 },
        { 60, 0, { { 2, -600 }, { 4, 900 } }, { { 2, 3 }, { 29, 2 }, { 19, 1 } }, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (EffectTypeNames[c.type]);
        const auto alone = PixelProbe::render (*makeShownEffectEditor (c.type, c.page));

        // The row before: the same editor, fed and changed, as the fed rows show it.
        {
            auto earlier = makeShownEffectEditor (c.type, c.page);
            auto& unit = *bench.mixer().fxUnits[0];

            for (const auto& [par, index] : c.pars)
                parOf (unit, par)->setIndex (index);

            bench.local().effects[0]->fxcombisel->setIndex (c.band);

            for (const auto& [n, value] : c.fed)
                ClearedEffectMeters::set (0, n, value);

            for (int i = 0; i < 8; ++i)
                earlier->handleMessage (effectMeters());

            deliverAll (bench, *earlier);
            EXPECT_GT (differing (alone, PixelProbe::render (*earlier), alone.getBounds()), 20) << "the earlier row looks changed";
            ClearedEffectMeters::clear();
        }

        const auto after = PixelProbe::render (*makeShownEffectEditor (c.type, c.page));
        EXPECT_EQ (differing (alone, after, alone.getBounds()), 0);
    }
}
