/*
 * Tests NameColourSelector, the editor of a Cchconfig's name and colour. Window tests open it in a
 * CallOutBox on the desktop, either by holding a NameField or by calling open, and find it with
 * callouts::findOpen. Bench tests place it on a ControlHarness and read back the change entries it
 * posts. Together they check the layout, the 148 preset rows, name filtering and commit on Return,
 * the drawing of the colour rows with the frame round the current colour, and that a colour click
 * sets the colour and closes the call-out.
 */
#include "views/parts/NameColourSelector.h"
#include "views/parts/NameField.h"

#include "model/mixer/MixerTree.h"
#include "model/strips/StripSections.h"
#include "tests/support/CallOuts.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/Pump.h"
#include "tests/support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
    /** The editor shown on the desktop in a call-out, or null. */
    NameColourSelector* findOpenSelector() { return callouts::findOpen<NameColourSelector>(); }
}

// Suites ending in "WindowTest" put top-level windows on the desktop: here the call-out.
TEST (NameColourSelectorWindowTest, HoldingTheFieldOpensTheEditorOfItsConfigInACallOut)
{
    // Builds the global trees once for this test, because the field and the editor use mixerTree
    // directly.
    static const bool built = [] { createTrees(); return true; }();
    (void) built;

    // Channel numbers follow the tree's ids, so 9 is channels[9] and 34 is dcas[34 - 32] =
    // dcas[2].
    const struct { int channel; Cchconfig* config; } cases[] =
    {
        { 9, mixerTree->channels[9]->config }, { 34, mixerTree->dcas[2]->config },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        SteppedClock clock;
        // The stepped clock lets the hold time pass through advance instead of a real wait between
        // press and release.
        NameField field (c.channel, 0, false, clock);
        field.setBounds (0, 0, 47, 24);

        MouseGesture gesture (field);
        gesture.press ({ 5.0f, 5.0f });
        clock.advance (NameField::holdMs);
        gesture.release ({ 5.0f, 5.0f });

        // The call-out appears only after the message loop runs, so the test pumps until the
        // editor is found.
        ASSERT_TRUE (pumpUntil ([] { return findOpenSelector() != nullptr; }));
        EXPECT_EQ (&findOpenSelector()->getConfig(), c.config);

        // Dismissing the call-out deletes it with the editor it owns.
        dynamic_cast<juce::CallOutBox*> (findOpenSelector()->getParentComponent())->dismiss();
        EXPECT_TRUE (pumpUntil ([] { return findOpenSelector() == nullptr; }));
    }
}

//==============================================================================
namespace
{
    /** An editor of a strip's or DCA's config on the bench, its changes read back. */
    struct SelectorBench
    {
        explicit SelectorBench (Cchconfig& config) : selector (config)
        {
            // The editor is placed at its own bounds, and the entries posted while placing it are
            // dropped.
            bench.place (selector, selector.getBounds());
            bench.takePosted();
        }

        ControlHarness bench;
        NameColourSelector selector;
    };

    bool posted (const std::vector<ChangeEntry>& entries, const Cparam* p)
    {
        return std::any_of (entries.begin(), entries.end(), [p] (const ChangeEntry& e) { return e.data == p; });
    }
}

TEST (NameColourSelector, SizeNamePresetsAndTheRowsOfTheirPlaces)
{
    ControlHarness bench;
    NameColourSelector selector (*bench.mixer().channels[3]->config);

    // Colour rows are 16 px high from y 60, so row 15 starts at 60 + 15 * 16 = 300.
    EXPECT_EQ (selector.getWidth(), 120);
    EXPECT_EQ (selector.getHeight(), 328);
    EXPECT_EQ (selector.getNameBox().getBounds(), juce::Rectangle<int> (10, 10, 100, 20));
    EXPECT_EQ (selector.getPresetBox().getBounds(), juce::Rectangle<int> (10, 33, 100, 20));
    EXPECT_EQ (selector.getColourButton (0).getBounds(), juce::Rectangle<int> (10, 60, 104, 16));
    EXPECT_EQ (selector.getColourButton (15).getBounds(), juce::Rectangle<int> (10, 300, 104, 16));

    auto& presets = selector.getPresetBox();
    // Item ids are indexes plus 1; id 1 is the placeholder row, which is selected at start.
    ASSERT_EQ (presets.getNumItems(), 148);
    EXPECT_EQ (presets.getSelectedId(), 1);
    EXPECT_EQ (presets.getItemText (0), "- select -");
    EXPECT_EQ (presets.getItemText (2), "Kick Drum");
    EXPECT_EQ (presets.getItemText (138), "Delay Tower");

    for (int i = 0; i < 148; ++i)
    {
        EXPECT_EQ (presets.getItemId (i), i + 1);
        // Each preset must fit the 16-character limit checked here.
        EXPECT_LE (presets.getItemText (i).length(), 16) << i;   // fits the strip's name
        EXPECT_FALSE (presets.getItemText (i).isEmpty()) << i;
    }
}

TEST (NameColourSelector, APresetNamesTheStripAtOnceAndTheFirstRowChangesNothing)
{
    ControlHarness bench;
    auto& config = *bench.mixer().channels[5]->config;
    ASSERT_TRUE (config.name->parseText ("Old"));
    SelectorBench t (config);

    // Id 3 is item index 2, the first real preset.
    t.selector.getPresetBox().setSelectedId (3, juce::sendNotificationSync);   // "Kick Drum"
    EXPECT_STREQ (config.name->getString(), "Kick Drum");
    EXPECT_TRUE (posted (t.bench.takePosted(), config.name));
    EXPECT_EQ (t.selector.getNameBox().getText(), "Kick Drum");

    // The placeholder row leaves the name unchanged and posts nothing.
    t.selector.getPresetBox().setSelectedId (1, juce::sendNotificationSync);   // "- select -"
    EXPECT_STREQ (config.name->getString(), "Kick Drum");
    EXPECT_TRUE (t.bench.takePosted().empty());
}

TEST (NameColourSelector, TheNameBoxRefusesAThirteenthCharacterAndCharactersOutsideTheSet)
{
    ControlHarness bench;
    auto& config = *bench.mixer().channels[0]->config;
    SelectorBench t (config);
    auto& box = t.selector.getNameBox();

    box.setText ({}, false);
    // Only the first 12 of the 14 typed characters are kept.
    gestures::type (box, "Lead Vox 1-2#X");   // 14 characters
    EXPECT_EQ (box.getText(), "Lead Vox 1-2");

    box.setText ({}, false);
    gestures::type (box, "a/b\\c@d~e\"f;g");
    EXPECT_EQ (box.getText(), "abcdefg");

    // A typed Return commits the line; it never becomes part of the name.
    box.setText ({}, false);
    gestures::type (box, "Bass");
    // Return commits the text to config.name, and settle lets that commit run.
    gestures::pressReturn (box);
    gestures::settle();
    EXPECT_STREQ (config.name->getString(), "Bass");
    EXPECT_EQ (juce::String (NameColourSelector::nameCharacters).indexOfChar ('\n'), -1);
}

TEST (NameColourSelector, TheRowsDrawEachColourStyleAndTheFrameSurroundsTheCurrentColour)
{
    ControlHarness bench;
    auto& config = *bench.mixer().channels[2]->config;
    // Set before the editor is built, so the editor starts at colour 12.
    config.color->setIndex (12);
    SelectorBench t (config);
    EXPECT_EQ (t.selector.getColourIndex(), 12);

    const auto picture = PixelProbe::render (t.selector);
    const juce::Colour red (0xffe72d2e), grey (0xff808080), frame (0xff42f2e8);

    // Row 1: a red field; row 8: a black border round a grey field; row 9: a red border round
    // a black field, with red text.
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 20, 60 + 16 + 8, red));
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 20, 60 + 128 + 8, grey));
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 10, 60 + 128 + 8, juce::Colours::black));
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 10, 60 + 144 + 8, red));
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 20, 60 + 144 + 8, juce::Colours::black));
    EXPECT_GT (PixelProbe::countNear (picture, red, { 40, 60 + 144 + 1, 40, 14 }, 40), 0);

    // The highlight of colour 12: a 4-px frame from y 249, 22 px high.
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 60, 249, frame));
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 60, 252, frame));
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 60, 270, frame));
    EXPECT_FALSE (PixelProbe::near (picture.getPixelAt (60, 248), frame));
    EXPECT_FALSE (PixelProbe::near (picture.getPixelAt (60, 271), frame));
}

TEST (NameColourSelectorWindowTest, AColourRowSetsTheColourAndClosesTheCallOutForAStripAndADca)
{
    // Builds the trees only if no earlier test has, since createTrees replaces the globals.
    static const bool built = [] { if (mixerTree == nullptr) createTrees(); return true; }();
    (void) built;

    for (auto* config : { mixerTree->channels[7]->config, mixerTree->dcas[1]->config })
    {
        SCOPED_TRACE (config->path);
        // Starting at colour 0 makes the click on row 9 a real change.
        config->color->setIndex (0);
        NameColourSelector::open (*config, { 200, 200, 40, 20 });
        ASSERT_TRUE (pumpUntil ([] { return findOpenSelector() != nullptr; }));

        // The SafePointer turns null once the call-out deletes the editor, so the wait below can
        // see that it closed.
        juce::Component::SafePointer<NameColourSelector> selector (findOpenSelector());
        ASSERT_TRUE (selector->getNameBox().isVisible());
        EXPECT_EQ (&selector->getConfig(), config);

        // Clicking row 9 writes colour index 9 and closes the call-out.
        gestures::click (selector->getColourButton (9));
        EXPECT_EQ (config->color->getIndex(), 9);
        EXPECT_TRUE (pumpUntil ([&] { return selector == nullptr && findOpenSelector() == nullptr; }));
    }
}
