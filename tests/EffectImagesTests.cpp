/*
 * Checks the embedded effect images against the editor layouts that use them. The tests compare
 * image sizes and frame counts with what the layouts expect, make sure the generator's table
 * refuses strips whose size does not divide into their frames, and look for expected marks in
 * particular pictures by counting pixels with PixelProbe. They also check that the tile strip
 * holds one distinct tile per type and that rendering the same row twice gives identical PNG
 * bytes. The last group places captions with CaptionPlacement and checks that each caption sits
 * beside its own control, stays off every control and every other caption, and is drawn into its
 * background.
 */
#include "effects/EffectPages.h"
#include "effects/editors/TableEffectEditor.h"
#include "effects/layouts/CaptionPlacement.h"
#include "effects/layouts/EditorLayouts.h"
#include "model/effects/EffectTable.h"
#include "resources/Images.h"
#include "resources/generator/Painters.h"
#include "resources/generator/Render.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace
{
    using namespace imagegen;

    // Size lookup handed to CaptionPlacement: the embedded image's width and height, or (0, 0)
    // when no image has the role.
    juce::Point<int> embeddedSize (const char* role)
    {
        const auto* entry = Images::find (role);
        return entry != nullptr ? juce::Point<int> (entry->width, entry->height) : juce::Point<int>();
    }

    // Opaque grey within 40 of 0xaa in each channel: (0x99, 0xaa, 0xb0) counts, a pure white pixel
    // does not.
    bool isCaptionInk (juce::Colour c)
    {
        return c.getAlpha() > 200 && std::abs (c.getRed() - 0xaa) < 40 && std::abs (c.getGreen() - 0xaa) < 40
            && std::abs (c.getBlue() - 0xaa) < 40;
    }

    // Appends each pixel's ARGB word row by row, giving a string that compares two areas byte for
    // byte and can serve as a set key; the byte order is the platform's, which is the same for
    // both sides of every comparison.
    std::string pixelsOf (const juce::Image& image, juce::Rectangle<int> area)
    {
        std::string bytes;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto argb = image.getPixelAt (x, y).getARGB();
                bytes.append (reinterpret_cast<const char*> (&argb), sizeof (argb));
            }

        return bytes;
    }

    // Finds the generator row by role; ADD_FAILURE marks the test failed but lets it carry on with
    // an empty row.
    ImageRow effectImagesRowOf (const char* role)
    {
        for (const auto& row : allImageRows())
            if (juce::String (row.role) == role)
                return row;

        ADD_FAILURE() << "no row " << role;
        return {};
    }
}

//==================================================================================================
// Sizes and frames

TEST (EffectImages, EachPictureHasTheSizeAndFramesItsEditorPlacesItAt)
{
    struct Expected
    {
        const char* role;
        int frameWidth, frameHeight, frames;
    };

    // Frame sizes as the editors place them, including the strips whose stated whole size did not
    // divide into their frames (combinator, suboctaver) and the de-esser labels of 16-pixel rows.
    const Expected table[] = {
        { "fx.tiles", 240, 67, 61 },
        { "fx.insert.off", 48, 48, 1 }, { "fx.insert.on", 48, 48, 1 },
        { "fx.save.normal", 72, 72, 1 }, { "fx.load.lit", 72, 72, 1 }, { "fx.link.normal", 72, 72, 1 },
        { "fx.knob.2432x34", 38, 34, 64 },   // combinator: 64 frames of 38 x 34
        { "fx.knob.2470x34", 38, 34, 65 },
        { "fx.knob.2240x35", 35, 35, 64 },   // suboctaver: 64 frames of 35 x 35
        { "fx.knob.2275x35", 35, 35, 65 },   // tremolo, chorus, wave designer, de-esser
        { "fx.knob.5824x91", 91, 91, 64 }, { "fx.knob.534x79", 89, 79, 6 }, { "fx.knob.156x55", 52, 55, 3 },
        { "fx.knob.2856x56", 56, 56, 51 }, { "fx.range", 22, 37, 3 },
        { "fx.vu.22", 102, 44, 22 }, { "fx.vu.32", 102, 44, 32 },
        { "fx.deesser.labels", 71, 16, 6 }, { "fx.deesser.title", 96, 12, 2 }, { "fx.deesser.mode", 34, 21, 2 },
        { "fx.digits.green", 12, 17, 12 }, { "fx.digits.moddel", 12, 17, 12 }, { "fx.digits.large", 12, 22, 12 },
        { "fx.point.green", 3, 3, 2 }, { "fx.units", 24, 12, 10 },
        { "fx.hall.captions.0", 735, 13, 2 }, { "fx.hall.captions.1", 735, 13, 3 }, { "fx.hall.captions.5", 735, 13, 2 },
        { "fx.hall.name.3", 85, 34, 1 },
        { "fx.combi.band", 13, 13, 11 }, { "fx.combi.modes", 176, 11, 3 }, { "fx.combi.scales", 17, 128, 2 },
        { "fx.combi.marks", 7, 9, 5 },
        { "fx.xtec.page", 64, 32, 3 }, { "fx.moddel.rtype", 79, 16, 3 }, { "fx.stdelay.modes", 147, 110, 3 },
        { "fx.switch.13", 13, 13, 2 },       // drawn smaller than its 13 x 52 button
        { "fx.switch.dimc.on", 37, 62, 2 }, { "fx.switch.18x36", 18, 18, 2 },
        { "fx.vroom.captions", 56, 7, 12 }, { "fx.vroom.panel.143", 143, 196, 1 },
        { "fx.bg.21", 753, 209, 1 }, { "fx.bg.22", 753, 210, 1 }, { "fx.bg.39", 759, 133, 1 },
        { "fx.bg.51", 762, 213, 1 }, { "fx.bg.58", 759, 132, 1 },
    };

    // An ASSERT failure inside this loop returns from the test body, so the roles after a bad
    // frame count go unchecked.
    for (const auto& expected : table)
    {
        SCOPED_TRACE (expected.role);
        ASSERT_EQ (Images::getFrameCount (expected.role), expected.frames);

        for (int f = 0; f < expected.frames; ++f)
        {
            // Each frame must be valid and have the listed size; for example, 2432 / 64 = 38 gives
            // the combinator's 38 x 34 frames.
            const auto frame = Images::getFrame (expected.role, f);
            ASSERT_TRUE (frame.isValid());
            EXPECT_EQ (frame.getWidth(), expected.frameWidth);
            EXPECT_EQ (frame.getHeight(), expected.frameHeight);
        }
    }
}

TEST (EffectImages, StripsWhoseSizeDoesNotDivideAreRefused)
{
    // The sizes as first written down: a combinator strip of 2470 x 34 in 64 frames, a
    // suboctaver one of 2275 x 35 in 64 frames and six de-esser label rows in 94 pixels.
    const auto paint = plate (0xff000000).paint;
    // None of these sizes divide: 2470 / 64 = 38.6, 2275 / 64 = 35.5 and 94 / 6 = 15.7, so each
    // row yields one problem.
    const std::vector<ImageRow> wrong = {
        { "combi", "combi.png", 2470, 34, 64, FrameLayout::horizontal, { paint, Shows::frames } },
        { "suboct", "suboct.png", 2275, 35, 64, FrameLayout::horizontal, { paint, Shows::frames } },
        { "labels", "labels.png", 71, 94, 6, FrameLayout::vertical, { paint, Shows::frames } },
    };

    EXPECT_EQ (findTableProblems (wrong).size(), 3);
    // The real table has to come through with no problems at all.
    EXPECT_TRUE (findTableProblems (allImageRows()).isEmpty());
}

TEST (EffectImages, EveryLayoutRowNamesAPictureWithItsFrames)
{
    // Covers the 61 type numbers; types without a table layout are skipped.
    for (int type = 0; type < 61; ++type)
    {
        const auto* layout = EditorLayouts::forType (type);

        if (layout == nullptr)
            continue;

        SCOPED_TRACE (EffectTypeNames[type]);

        for (int page = 0; page < effectPageCount (type); ++page)
        {
            const auto background = EditorLayouts::backgroundOf (type, page);
            // The background that the layout names for each page must exist and agree with
            // backgroundOf in role, width and height.
            const auto* bg = Images::find (layout->backgroundFor (type, page));
            ASSERT_NE (bg, nullptr) << "page " << page;
            EXPECT_STREQ (bg->role, background.role);
            EXPECT_EQ (bg->width, background.width);
            EXPECT_EQ (bg->height, background.height);
        }

        for (const auto& row : layout->rows)
        {
            // A row with an empty role draws no embedded picture, so there is nothing to look up.
            if (*row.role == 0)
                continue;

            SCOPED_TRACE (row.role);
            const auto* entry = Images::find (row.role);
            ASSERT_NE (entry, nullptr);

            const bool picture = row.kind == EffectRow::Kind::picture || row.kind == EffectRow::Kind::fixedPicture;

            // A knob strip runs left to right and has exactly as many frames as the row turns
            // through.
            if (row.kind == EffectRow::Kind::knob)
            {
                EXPECT_EQ (entry->layout, FrameLayout::horizontal);
                EXPECT_EQ (entry->frames, row.frames) << "the knob's frame count must be the strip's";
            }
            else if (row.split != EffectRow::Split::pair)
            {
                // A switch holds its two states; a picture row one frame per index it shows, a
                // fixed picture the frames it chooses from.
                EXPECT_EQ (entry->frames, picture ? row.frames : 2);

                // The direction matters only when an image has more than one frame: side by side
                // means a horizontal strip, anything else a vertical one.
                if (entry->frames > 1)
                {
                    EXPECT_EQ (entry->layout, row.split == EffectRow::Split::sideBySide ? FrameLayout::horizontal
                                                                                        : FrameLayout::vertical);
                }
            }
        }
    }
}

//==================================================================================================
// Pictures that show what their Parts name

TEST (EffectImages, TheStereoDelayModePictureNamesEveryModeAndLightsItsOwn)
{
    ASSERT_EQ (Images::getFrameCount ("fx.stdelay.modes"), 3);
    // Lit means an opaque bright green-blue with little red; dim means an opaque grey of some
    // brightness and low saturation.
    auto isLit = [] (juce::Colour c) { return c.getAlpha() > 200 && c.getGreen() > 150 && c.getBlue() > 150 && c.getRed() < 140; };
    auto isDim = [] (juce::Colour c) { return c.getAlpha() > 200 && c.getBrightness() > 0.25f && c.getSaturation() < 0.15f; };

    for (int mode = 0; mode < 3; ++mode)
    {
        SCOPED_TRACE (effectOptionTexts (20, 2)[mode]);
        const auto frame = Images::getFrame ("fx.stdelay.modes", mode);

        // The three names across the top, 45 pixels to a name, the mode's own lit.
        for (int k = 0; k < 3; ++k)
        {
            // Name k spans x = 6 + 45 k, so the third name covers x 96 to 140.
            const juce::Rectangle<int> name (6 + 45 * k, 4, 45, 18);
            EXPECT_EQ (PixelProbe::count (frame, isLit, name) > 10, k == mode) << "name " << k;
            EXPECT_EQ (PixelProbe::count (frame, isDim, name) > 10, k != mode) << "name " << k;
        }

        if (mode > 0)
        {
            const auto before = Images::getFrame ("fx.stdelay.modes", mode - 1);
            // The drawing area below the names must change from one mode's frame to the next, so
            // the modes do not share a drawing.
            EXPECT_NE (pixelsOf (frame, { 20, 30, 107, 75 }), pixelsOf (before, { 20, 30, 107, 75 })) << "the drawings differ";
        }
    }
}

TEST (EffectImages, TheCombinatorScalesMarkTheMetersDbSteps)
{
    struct Case
    {
        int frame;          // 0 for the level mode, 1 for the two gain modes
        std::vector<int> markedRows;
    };

    // The background colour is sampled once from frame 0 and used as the ground for both frames.
    const auto ground = Images::getFrame ("fx.combi.scales", 0).getPixelAt (8, 2);

    for (const auto& c : { Case { 0, { 1, 4, 7, 9, 13, 17, 20 } }, Case { 1, { 0, 5, 10, 15, 20 } } })
    {
        SCOPED_TRACE (c.frame);
        const auto scale = Images::getFrame ("fx.combi.scales", c.frame);

        // A tick beside every one of the meter's 21 lamp rows (6 pixels apart), a long tick and a
        // level beside the marked ones.
        for (int row = 0; row < 21; ++row)
        {
            SCOPED_TRACE (row);
            // Row 20 lies at y = 5 + 120 = 125, inside the 128-pixel-high scale.
            const int y = 5 + 6 * row;
            const bool marked = std::find (c.markedRows.begin(), c.markedRows.end(), row) != c.markedRows.end();
            // Every row has a short tick at x = 0, only marked rows reach x = 3, and only marked
            // rows put more than two bright pixels of a level in the box to the right.
            EXPECT_FALSE (PixelProbe::near (scale.getPixelAt (0, y), ground, 10));
            EXPECT_EQ (! PixelProbe::near (scale.getPixelAt (3, y), ground, 10), marked);
            EXPECT_EQ (PixelProbe::count (scale, [] (juce::Colour k) { return k.getBrightness() > 0.3f; }, { 5, y - 2, 12, 5 }) > 2,
                       marked);
        }
    }
}

TEST (EffectImages, PlatesAndLegendsCarryTheirNames)
{
    // The stereo combinator's plate, the vintage room's centre panel and its meter scale, and the
    // graphic equaliser's level legend.
    struct Case
    {
        const char* role;
        juce::Rectangle<int> box;
    };

    // Names are looked for as light opaque pixels; more than 15 of them inside the box count as
    // text.
    auto isLight = [] (juce::Colour c) { return c.getAlpha() > 200 && c.getBrightness() > 0.5f; };

    for (const auto& c : { Case { "fx.combi.blank", { 4, 8, 47, 20 } }, Case { "fx.vroom.panel.118", { 10, 30, 98, 124 } },
                           Case { "fx.vroom.panel.134", { 3, 30, 21, 150 } }, Case { "fx.geq.levels", { 0, 0, 10, 41 } } })
    {
        SCOPED_TRACE (c.role);
        EXPECT_GT (PixelProbe::count (Images::get (c.role), isLight, c.box), 15);
    }
}

//==================================================================================================
// Tiles

TEST (EffectImages, EachTileCarriesItsOwnName)
{
    const auto tiles = Images::get ("fx.tiles");
    // 61 tiles of 67 pixels each make 4087.
    ASSERT_EQ (tiles.getHeight(), 4087);
    const juce::Rectangle<int> nameBox (14, 28, 220, 30);
    std::set<std::string> names;

    for (int t = 0; t < 61; ++t)
    {
        SCOPED_TRACE (EffectTypeNames[t]);
        const auto tile = Images::getFrame ("fx.tiles", t);
        EXPECT_EQ (tile.getBounds(), juce::Rectangle<int> (0, 0, 240, 67));
        // Samples the centre pixel to check that frame t is the slice starting at y = 67 t.
        EXPECT_EQ (tiles.getClippedImage ({ 0, 67 * t, 240, 67 }).getPixelAt (120, 33), tile.getPixelAt (120, 33))
            << "tile t lies at y = 67 t";

        // The name is drawn in near-white, nearly grey pixels, and more than 20 of them must fall
        // in the name box.
        const auto lit = PixelProbe::count (tile, [] (juce::Colour c)
        {
            return c.getAlpha() > 200 && c.getBrightness() > 0.8f && c.getSaturation() < 0.1f;
        }, nameBox);
        EXPECT_GT (lit, 20) << "the name is written in the tile";

        const auto name = pixelsOf (tile, nameBox);
        // insert reports false when an equal name area is already in the set, so no two tiles may
        // show the same name pixels.
        EXPECT_TRUE (names.insert (name).second) << "the name area equals another tile's";

        if (t < 60)
        {
            // Each tile except the last is also compared in full with the one after it.
            EXPECT_NE (pixelsOf (tile, tile.getBounds()), pixelsOf (Images::getFrame ("fx.tiles", t + 1), tile.getBounds()));
        }
    }
}

TEST (EffectImages, TwoDrawingsGiveTheSameBytes)
{
    for (const auto* role : { "fx.tiles", "fx.bg.21", "fx.knob.3770x57", "fx.digits.large" })
    {
        SCOPED_TRACE (role);
        const auto row = effectImagesRowOf (role);
        // Rendering the same row twice must encode to identical PNG bytes, so the embedded images
        // can be generated again without change.
        EXPECT_TRUE (encodePng (render (row)) == encodePng (render (row)));
    }
}

//==================================================================================================
// Captions on the backgrounds

TEST (EffectImages, CaptionsSitBesideTheirControlsAndOverlapNone)
{
    // Counts the types that have a layout, so that skipping too many of them fails at the end.
    int layouts = 0;

    for (int type = 0; type < 61; ++type)
    {
        const auto* layout = EditorLayouts::forType (type);

        if (layout == nullptr)
            continue;

        ++layouts;
        SCOPED_TRACE (EffectTypeNames[type]);

        for (int page = 0; page < effectPageCount (type); ++page)
        {
            SCOPED_TRACE (page);
            const auto picture = EditorLayouts::backgroundOf (type, page);
            // Captions may use only the part of the background that also lies within the layout's
            // own size.
            const auto area = juce::Rectangle<int> (0, 0, picture.width, picture.height)
                                  .getIntersection ({ 0, 0, layout->width, layout->height });
            const auto captions = CaptionPlacement::place (*layout, type, page, area, embeddedSize);

            int expected = 0;
            std::vector<juce::Rectangle<int>> controls;

            for (const auto& row : layout->rows)
            {
                const auto box = CaptionPlacement::controlBox (row, type, embeddedSize);

                // Rows with an empty control box for this type have no control to avoid and take
                // no caption.
                if (box.isEmpty())
                    continue;

                controls.push_back (box);

                // Click areas take no caption, and other rows take one only when they have caption
                // text for this page.
                if (row.kind != EffectRow::Kind::clickArea && CaptionPlacement::captionText (*layout, row, type, page).isNotEmpty())
                    ++expected;
            }

            EXPECT_EQ ((int) captions.size(), expected) << "every captioned control has its caption";

            for (size_t i = 0; i < captions.size(); ++i)
            {
                const auto& caption = captions[i];
                SCOPED_TRACE (caption.text);
                EXPECT_TRUE (area.contains (caption.box));

                for (const auto& control : controls)
                    EXPECT_FALSE (caption.box.intersects (control)) << "caption over a control";

                for (size_t j = i + 1; j < captions.size(); ++j)
                    EXPECT_FALSE (caption.box.intersects (captions[j].box)) << "over " << captions[j].text;

                // Beside its own control: touching a box grown by a caption's height.
                const auto own = CaptionPlacement::controlBox (layout->rows[(size_t) caption.row], type, embeddedSize);
                // The control's box is grown by captionHeight + 4 on every side, and the caption
                // must touch this larger box.
                EXPECT_TRUE (own.expanded (CaptionPlacement::captionHeight + 4).intersects (caption.box));
            }

            // The panel's title takes a free corner, or stays off the panel.
            const auto title = CaptionPlacement::titleBox (*layout, type, area, captions, embeddedSize, 150);

            for (const auto& control : controls)
                EXPECT_FALSE (title.intersects (control)) << "title over a control";

            for (const auto& caption : captions)
                EXPECT_FALSE (title.intersects (caption.box)) << "title over " << caption.text;
        }
    }

    // At least 50 of the 61 types must have been checked.
    EXPECT_GE (layouts, 50);
}

TEST (EffectImages, BackgroundsCarryTheCaptionsOfTheirRows)
{
    // The 3-tap delay's own captions, and the chorus background's ninth knob named by its type.
    struct Case
    {
        int type;
        const char* text;
    };

    for (const auto& c : { Case { 21, "Feedback" }, Case { 21, "X-Feed" }, Case { 11, "Phase" }, Case { 56, "Gain" },
                           Case { 19, "HALL" }, Case { 20, "FeedLC" }, Case { 42, "High" }, Case { 48, "Thresh" },
                           Case { 53, "ALL" }, Case { 59, "Band Gain" } })
    {
        SCOPED_TRACE (c.text);
        const auto* layout = EditorLayouts::forType (c.type);
        ASSERT_NE (layout, nullptr);
        const auto picture = EditorLayouts::backgroundOf (c.type);
        // Page 0's captions, placed over the whole background picture.
        const auto captions = CaptionPlacement::place (*layout, c.type, 0, { 0, 0, picture.width, picture.height }, embeddedSize);
        const auto found = std::find_if (captions.begin(), captions.end(), [&c] (const auto& k) { return k.text == c.text; });
        ASSERT_NE (found, captions.end());

        const auto background = Images::get (picture.role);
        // Looks for more than 8 caption-grey pixels inside the box that placement chose, which
        // shows the text is drawn there.
        EXPECT_GT (PixelProbe::count (background, isCaptionInk, found->box), 8) << "the caption is drawn in its box";
    }
}

TEST (EffectImages, TheEditorPlacesItsControlsWhereTheCaptionsExpectThem)
{
    for (const int type : { 21, 34, 56, 57, 20, 45, 50, 60 })
    {
        SCOPED_TRACE (EffectTypeNames[type]);
        const auto& layout = *EditorLayouts::forType (type);
        // Built without placing or attaching, so the bounds compared below come from the layout
        // alone.
        TableEffectEditor editor (layout, type);

        for (size_t i = 0; i < layout.rows.size(); ++i)
        {
            const auto& row = layout.rows[i];
            const auto* component = editor.getRowComponent ((int) i);

            // Rows with a width of their own, rows for other types and rows without a component
            // are not compared.
            if (component == nullptr || ! row.appliesTo (type) || row.width > 0)
                continue;

            EXPECT_EQ (component->getBounds(), CaptionPlacement::controlBox (row, type, embeddedSize)) << "row " << i;
        }
    }
}

TEST (EffectImages, ALampBesideItsSwitchLeavesTheCaptionToTheSwitch)
{
    // The Xtec equalisers' "On" lamp and switch share one parameter, the de-esser's band lamps
    // their knobs' parameters: each name stands once on the panel.
    struct Case
    {
        int type;
        const char* text;
    };

    for (const auto& c : { Case { 44, "On" }, Case { 46, "On" }, Case { 42, "Low" }, Case { 43, "HighB" } })
    {
        SCOPED_TRACE (c.text);
        const auto picture = EditorLayouts::backgroundOf (c.type);
        const auto captions = CaptionPlacement::place (*EditorLayouts::forType (c.type), c.type, 0,
                                                       { 0, 0, picture.width, picture.height }, embeddedSize);
        // The shared name must be placed exactly once, whether the lamp or the switch carries it.
        EXPECT_EQ (std::count_if (captions.begin(), captions.end(), [&c] (const auto& k) { return k.text == c.text; }), 1);
    }
}

TEST (EffectImages, TheHallPanelNamesItsFiveTypesWhereTheLitNamesGo)
{
    const auto background = Images::get ("fx.bg.0");
    ASSERT_TRUE (background.isValid());

    // Hall, Ambience, Rich Plate, Room, Chamber from left to right, 131 pixels apart.
    for (int k = 0; k < 5; ++k)
    {
        SCOPED_TRACE (k);
        // The fifth name's box starts at x = 8 + 524 = 532.
        const juce::Rectangle<int> box (8 + 131 * k, 175, 85, 34);
        EXPECT_GT (PixelProbe::count (background, isCaptionInk, box), 8);
    }

    // The strip from x = 93 to 139 lies between the first name's box and the second, and must hold
    // no caption ink.
    EXPECT_EQ (PixelProbe::count (background, isCaptionInk, { 8 + 85, 175, 131 - 85, 30 }), 0) << "nothing between two names";
}
