/*
 * Checks the strip and header name field against mixer trees that the whole suite shares. It
 * covers the text and colour the field takes from a channel's config node, the look table for each
 * colour index and the pixels drawn from it, and how a press either selects the channel or opens
 * the name editor. Every field comes from makeField, whose editor hook records the config it was
 * handed in opened instead of showing anything. Hold timing runs on the stepped clock, so no test
 * waits in real time. Since the trees are built once and shared, each test that changes a name,
 * colour or selection puts it back before it ends.
 */
#include "views/parts/NameField.h"

#include "model/mixer/MixerTree.h"
#include "tests/support/MouseGestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ProgramLookAndFeel.h"
#include "tests/support/SteppedClock.h"

#include <gtest/gtest.h>

namespace
{
    class NameFieldTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            // The static local is initialised once per process, so createTrees runs a single time
            // even if the suite setup is entered again.
            static const bool built = [] { createTrees(); return true; }();
            (void) built;
        }

        // Indexes from 32 up go to the DCA list counted from zero, so channel 33 gives dcas[1];
        // lower indexes go straight to the channel list.
        static Cchconfig& configOf (int channel)
        {
            return channel >= 32 ? *mixerTree->dcas[channel - 32]->config : *mixerTree->channels[channel]->config;
        }

        /** A strip or header field whose editor opening is recorded rather than shown. */
        std::unique_ptr<NameField> makeField (int channel, bool header = false)
        {
            auto field = std::make_unique<NameField> (channel, 0, header, clock);
            // The pixel checks assume this 47 by 24 size: column 46 is the right edge, and (3, 3,
            // 41, 18) is the area inside a 3-pixel margin.
            field->setBounds (0, 0, 47, 24);
            field->openEditor = [this] (Cchconfig& config, juce::Rectangle<int>) { opened.push_back (&config); };
            return field;
        }

        SteppedClock clock;
        std::vector<Cchconfig*> opened;
    };
}

TEST_F (NameFieldTest, ShowsTheOwnNameElseTheDefaultName)
{
    const struct { int channel; const char* own; const char* shown; } cases[] =
    {
        { 6, "", "07" }, { 15, "", "16" }, { 16, "", "Aux" }, { 20, "", "FX 4" }, { 21, "", "Bus 1" },
        { 27, "", "FX 1" }, { 31, "", "LR" }, { 33, "", "DCA 2" }, { 2, "Kick", "Kick" }, { 35, "Drums", "Drums" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        // The own name is set on the shared tree and cleared again at the end of the iteration, so
        // no later case or test sees it.
        configOf (c.channel).name->setStringFromMixer (c.own);
        // The field is built on channel 0 and then moved, so each case checks that setChannel
        // itself refreshes the text. With an empty own name the default shows: channel 6 gives
        // "07", one-based with two digits, and 33 gives "DCA 2".
        auto field = makeField (0);
        field->setChannel (c.channel);
        EXPECT_EQ (field->getText(), juce::String (c.shown));
        configOf (c.channel).name->setStringFromMixer ("");
    }
}

TEST_F (NameFieldTest, TakesTheColourOfTheConfigNodeAndIgnoresChannelsAbove35)
{
    configOf (4).color->setIndex (12);
    auto field = makeField (0);
    field->setChannel (4);
    EXPECT_EQ (field->getColourIndex(), 12);

    // Index 36 lies above the range, so the field keeps both the text set by hand and colour 12
    // from channel 4.
    field->setText ("kept");
    field->setChannel (36);
    EXPECT_EQ (field->getText(), "kept");
    EXPECT_EQ (field->getColourIndex(), 12);
    // Restores the shared tree's colour for later tests.
    configOf (4).color->setIndex (0);
}

TEST_F (NameFieldTest, ColourTableGivesFillFrameAndText)
{
    const ProgramLookAndFeel lookAndFeel;   // "Arial" bold as the program draws it
    const juce::Colour none = juce::Colours::transparentBlack;
    const struct { int colour; juce::Colour fill, frame, text; } cases[] =
    {
        { 0, juce::Colour (0xff000000), none, juce::Colour (0xff808080) },
        { 3, juce::Colour (0xfffcf300), none, juce::Colour (0xff000000) },
        { 7, juce::Colour (0xffffffff), none, juce::Colour (0xff000000) },
        { 8, juce::Colour (0xff808080), juce::Colour (0xff000000), juce::Colour (0xff000000) },
        { 12, juce::Colour (0xff000000), juce::Colour (0xff0060ff), juce::Colour (0xff0060ff) },
        { 15, juce::Colour (0xff000000), juce::Colour (0xffffffff), juce::Colour (0xffffffff) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.colour);
        // lookFor is static, so the table is checked on its own before any field is drawn from it.
        const auto look = NameField::lookFor (c.colour);
        EXPECT_EQ (look.fill, c.fill);
        EXPECT_EQ (look.frame, c.frame);
        EXPECT_EQ (look.text, c.text);

        // The drawn field: fill inside, the frame (or nothing) on the edge, text in its colour.
        auto field = makeField (0);
        field->setText ("WWW");
        field->setColourIndex (c.colour);
        const auto image = PixelProbe::render (*field);
        EXPECT_TRUE (PixelProbe::pixelNear (image, 2, 2, c.fill));
        // Where the table gives no frame, the transparent colour is expected at the corner and on
        // the right edge.
        EXPECT_TRUE (PixelProbe::pixelNear (image, 0, 0, c.frame));
        EXPECT_TRUE (PixelProbe::pixelNear (image, 46, 12, c.frame));
        // More than 10 pixels within 8 of the text colour, inside the 3-pixel margin, show that
        // the text was drawn in that colour.
        EXPECT_GT (PixelProbe::count (image, [&] (juce::Colour p) { return coloursClose (p, c.text, 8); },
                                      juce::Rectangle<int> (3, 3, 41, 18)), 10);
    }
}

TEST_F (NameFieldTest, PressSelectsHoldOpensAndMovingCancels)
{
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

    const struct { const char* what; int channel; bool header; juce::ModifierKeys mods; float move; int holdMs; bool opens; bool selects; } cases[] =
    {
        { "short click", 5, false, left, 0.0f, 749, false, true },
        { "hold", 5, false, left, 0.0f, 750, true, true },
        { "hold, 5 px move", 5, false, left, 5.0f, 750, true, true },
        { "hold, 6 px move", 5, false, left, 6.0f, 750, false, true },
        { "right press", 5, false, right, 0.0f, 0, true, false },
        { "ctrl press", 5, false, ctrl, 0.0f, 0, true, false },
        { "header press", 5, true, left, 0.0f, 0, true, false },
        { "DCA hold", 33, false, left, 0.0f, 750, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Clears both selection indexes and the open record before each case, so each case's
        // result is its own.
        localTree->chan->selidx->setIndex (0);
        mixerTree->localPrefs->activedca->setIndex (0);
        opened.clear();

        auto field = makeField (c.channel, c.header);
        MouseGesture gesture (*field);
        gesture.press ({ 10.0f, 10.0f }, c.mods);
        // Right, ctrl and header presses open at once and have holdMs 0. A left press opens only
        // after the hold, so nothing is recorded yet.
        EXPECT_EQ (opened.size(), (size_t) (c.holdMs == 0 && c.opens ? 1 : 0));   // at once, or not yet

        // After the hold, a 5-pixel drag still opens and a 6-pixel drag cancels; in both cases the
        // press still selects.
        if (c.move > 0.0f)
            gesture.drag ({ 10.0f + c.move, 10.0f });

        // 749 ms does not open and 750 does, so the hold boundary lies between them.
        clock.advance (c.holdMs);
        gesture.release ({ 10.0f + c.move, 10.0f });
        clock.advance (2000);   // nothing more happens after the release

        // ASSERT stops the case here, so opened[0] is never read from an empty record.
        ASSERT_EQ (opened.size(), (size_t) (c.opens ? 1 : 0));

        if (c.opens)
        {
            EXPECT_EQ (opened[0], &configOf (c.channel));
        }

        const bool dca = c.channel >= 32;
        // A selecting press on a strip channel goes to selidx. On a DCA it goes to activedca
        // counted from zero, so channel 33 gives 1. Presses that only open the editor leave both
        // at 0.
        EXPECT_EQ (localTree->chan->selidx->getIndex(), c.selects && ! dca ? c.channel : 0);
        EXPECT_EQ (mixerTree->localPrefs->activedca->getIndex(), c.selects && dca ? c.channel - 32 : 0);
    }
}
