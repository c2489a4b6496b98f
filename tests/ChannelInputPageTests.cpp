/*
 * Tests for the input page. They cover how the model class and the input source choose the headamp
 * whose gain, phantom and scale the page shows, and which strips show the page at all. They check
 * the A/D and USB switches that share one parameter, and the stereo link picture. Most of them
 * check insert positions: picking a taken position asks before freeing it, and a side-chain unit
 * offers insert mode. The fixture restores the global model class when it is destroyed, and
 * deliverPosted stands in for the channel area between steps.
 */
#include "views/pages/ChannelInput.h"
#include "views/pages/InsertPosition.h"

#include "model/effects/EffectTable.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
    /** The page on the bench's trees, with scripted answers to its questions and the model
        class put back afterwards. */
    class ChannelInputTest : public ::testing::Test
    {
    protected:
        ChannelInputTest() { bench.place (page, { 0, 0, ChannelInput::pageWidth, ChannelInput::pageHeight }); }
        // This runs even when an ASSERT ends a test early, so later tests see the model class they
        // started with.
        ~ChannelInputTest() override { currentModelClass = savedClass; }

        Cchannel& strip (int c) { return *bench.mixer().channels[c]; }
        Cparam& sel (int c) { return *strip (c).insert->sel; }
        // Units are numbered from 1: unit 1 is fxUnits[0].
        Cparam& unitInsert (int unit) { return *bench.mixer().fxUnits[unit - 1]->insert; }

        /** What the channel area does with the queue's output: every entry to the page. */
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                page.handleMessage (e);
        }

        /** Every unit in insert mode and no insert in use, so only what a case sets counts. */
        void clearInserts()
        {
            for (int u = 1; u <= 4; ++u)
                unitInsert (u).setIndex (1);

            for (int c = 0; c < ChannelIndex::stripCount; ++c)
                if (strip (c).insert != nullptr)
                    sel (c).setIndex (0);

            // Entries from the setup are dropped, so they are never delivered to the page.
            bench.takePosted();
        }

        std::vector<juce::String> askedTitles() const
        {
            std::vector<juce::String> titles;

            for (const auto& r : answers.getAsked())
                titles.push_back (r.title);

            return titles;
        }

        // Declared first, so the class is saved before the page is built or any test changes it.
        const int savedClass = currentModelClass.load();
        ControlHarness bench { ChannelInput::pageWidth, ChannelInput::pageHeight };
        ScriptedDialogs answers;
        juce::Component owner;
        ChannelInput page { &owner };
    };

    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        // Images of different sizes count as one more than every pixel differing, so any threshold
        // check fails: 24 x 24 gives 577.
        if (a.getBounds() != b.getBounds())
            return a.getWidth() * a.getHeight() + 1;

        int differ = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differ += a.getPixelAt (x, y) == b.getPixelAt (x, y) ? 0 : 1;

        return differ;
    }

    const juce::String inUse = "Insert position already in use!";
    const juce::String sideChain = "Side-chain Effect!";
}

TEST_F (ChannelInputTest, SourceRuleBindsGainPhantomAndScaleByModelClassAndSource)
{
    // headamp -1 means the source has no headamp. In class 2, sources 0 to 7 map to headamps 0 to
    // 7, and sources 8 to 15 map to 16 to 23 with scale 1. In class 3 the split is at 4: source 6
    // gives 6 - 4 + 16 = 18.
    const struct { int modelClass; int source; int headamp; int scaleType; } cases[] =
    {
        { 0, 0, 0, 0 }, { 0, 15, 15, 0 }, { 0, 16, -1, 0 }, { 1, 18, -1, 0 },
        { 2, 7, 7, 0 }, { 2, 8, 16, 1 }, { 2, 15, 23, 1 }, { 2, 16, -1, 1 },
        { 3, 3, 3, 0 }, { 3, 4, 16, 1 }, { 3, 6, 18, 1 }, { 3, 11, 23, 1 }, { 3, 12, -1, 1 }, { 3, 18, -1, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.modelClass) + " / " + juce::String (c.source));
        currentModelClass = c.modelClass;
        strip (5).config->insrc->setIndex (c.source);
        page.setChannel (5);

        const bool fed = c.headamp >= 0;
        auto* amp = fed ? bench.mixer().headamps[c.headamp] : nullptr;
        EXPECT_EQ (page.gainFader.isVisible(), fed);
        EXPECT_EQ (page.gainBox.isVisible(), fed);
        EXPECT_EQ (page.gainScale.isVisible(), fed);
        // Phantom shows only when the chosen headamp has a phantom parameter.
        EXPECT_EQ (page.phantomSwitch.isVisible(), fed && amp->phantom != nullptr);

        if (fed)
        {
            EXPECT_EQ (page.gainFader.getParam(), amp->gain);
            EXPECT_EQ (page.gainBox.getParam(), amp->gain);
            EXPECT_EQ (page.gainScale.getScaleType(), c.scaleType);

            if (amp->phantom != nullptr)
            {
                EXPECT_EQ (page.phantomSwitch.getParam(), amp->phantom);
            }
        }

        // The source list is the model class's, showing the source.
        EXPECT_EQ (page.sourceBox.getNumItems(), 19);
        // The item text for the chosen source must match that class's list.
        EXPECT_EQ (page.sourceBox.getItemText (c.source), juce::String (ChannelInput::sourceItems (c.modelClass)[c.source]));
        EXPECT_EQ (page.sourceBox.getSelectedItemIndex(), c.source);

        // Trim, the A/D and USB switches and the USB return exist on the older classes only.
        const bool old = c.modelClass < 2;
        EXPECT_EQ (page.trimFader.isVisible(), old);
        EXPECT_EQ (page.adSwitch.isVisible(), old);
        EXPECT_EQ (page.usbSwitch.isVisible(), old);
        EXPECT_EQ (page.usbReturnBox.isVisible(), old);
    }

    // Source 12 in class 3 is the "[OFF]" item, which is why the case 3, 12 above has no headamp.
    currentModelClass = 3;
    EXPECT_EQ (juce::String (ChannelInput::sourceItems (3)[12]), "[OFF]");
    EXPECT_EQ (juce::String (ChannelInput::sourceItems (2)[16]), "USB L");
    EXPECT_EQ (juce::String (ChannelInput::sourceItems (0)[16]), "LINE 17");
}

TEST_F (ChannelInputTest, ChangingTheInputSourceRebindsTheGain)
{
    currentModelClass = 2;
    strip (0).config->insrc->setIndex (0);
    page.setChannel (0);
    bench.takePosted();
    ASSERT_EQ (page.gainFader.getParam(), bench.mixer().headamps[0]->gain);

    // The user's choice in the list writes the source; its change comes back to the page.
    page.sourceBox.setSelectedItemIndex (9, juce::sendNotificationSync);
    EXPECT_EQ (strip (0).config->insrc->getIndex(), 9);
    // In class 2, source 9 maps to headamp 9 - 8 + 16 = 17 with scale 1, as checked below.
    deliverPosted();

    auto* amp = bench.mixer().headamps[17];
    EXPECT_EQ (page.gainFader.getParam(), amp->gain);
    EXPECT_EQ (page.gainBox.getParam(), amp->gain);
    EXPECT_EQ (page.phantomSwitch.getParam(), amp->phantom);
    EXPECT_EQ (page.gainScale.getScaleType(), 1);

    // A source without a headamp hides the gain and phantom controls, a change from the mixer alike.
    strip (0).config->insrc->setIndexFromMixer (17);
    // A hand-built entry for the source parameter, handed straight to the page in place of a
    // delivery.
    page.handleMessage (makeEntry ('N', 6, 0, strip (0).config->insrc));
    EXPECT_FALSE (page.gainFader.isVisible());
    EXPECT_FALSE (page.phantomSwitch.isVisible());
}

TEST_F (ChannelInputTest, AnalogUsbSwitchesShowTheOneParameterAsTwoPictures)
{
    currentModelClass = 1;
    auto& rtnsw = *strip (2).preamp->rtnsw;
    // rtnsw 0 means the analog input feeds the channel.
    rtnsw.setIndex (0);
    page.setChannel (2);
    bench.takePosted();

    const auto adArea = page.adSwitch.getBounds();
    const auto usbArea = page.usbSwitch.getBounds();
    // Lit faces: clearly green, or clearly cyan; the grey faces are neither.
    const auto green = [] (juce::Colour c) { return c.getGreen() > 140 && c.getRed() < 110 && c.getBlue() < 110; };
    const auto cyan = [] (juce::Colour c) { return c.getGreen() > 140 && c.getBlue() > 140 && c.getRed() < 110; };
    const auto lit = [] (const juce::Image& image, const std::function<bool (juce::Colour)>& colour, juce::Rectangle<int> area)
    {
        // More than 8 matching pixels count as lit, so stray anti-aliased pixels are not enough.
        return PixelProbe::count (image, colour, area) > 8;
    };

    const auto before = PixelProbe::render (page);
    EXPECT_TRUE (lit (before, green, adArea));      // analog input feeds the channel
    EXPECT_FALSE (lit (before, cyan, usbArea));

    gestures::click (page.adSwitch);
    // The A/D click writes 1 to the shared parameter, and after delivery both switches read on. An
    // on state shows the A/D face unlit and the USB face lit.
    EXPECT_EQ (rtnsw.getIndex(), 1);
    deliverPosted();

    EXPECT_TRUE (page.adSwitch.getToggleState());
    EXPECT_TRUE (page.usbSwitch.getToggleState());
    const auto after = PixelProbe::render (page);
    EXPECT_FALSE (lit (after, green, adArea));
    EXPECT_TRUE (lit (after, cyan, usbArea));

    // And back from the USB switch.
    gestures::click (page.usbSwitch);
    deliverPosted();
    EXPECT_EQ (rtnsw.getIndex(), 0);
    EXPECT_FALSE (page.adSwitch.getToggleState());
    EXPECT_FALSE (page.usbSwitch.getToggleState());
}

TEST_F (ChannelInputTest, ReturnsAndOtherStripsShowOrHideThePage)
{
    const struct { int modelClass; int channel; bool shown; bool gain; bool lowCut; } cases[] =
    {
        { 1, 16, true, true, false }, { 1, 17, true, false, false }, { 0, 20, true, false, false },
        { 2, 16, false, false, false }, { 3, 18, false, false, false },
        { 1, 21, false, false, false }, { 1, 27, false, false, false }, { 1, 31, false, false, false }, { 1, 33, false, false, false },
        { 3, 15, true, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.modelClass) + " / " + juce::String (c.channel));
        currentModelClass = c.modelClass;
        // Strip 15's source is reset each round because the class 3 case on channel 15 expects a
        // headamp gain.
        strip (15).config->insrc->setIndex (0);
        page.setChannel (c.channel);
        EXPECT_EQ (page.isVisible(), c.shown);

        if (! c.shown)
            continue;

        EXPECT_EQ (page.gainFader.isVisible(), c.gain);
        EXPECT_EQ (page.lowCutFader.isVisible(), c.lowCut);
        // Inputs below 16 show the insert box; returns show the return-source box.
        EXPECT_EQ (page.insertBox.isVisible(), c.channel < 16);
        EXPECT_EQ (page.returnSourceBox.isVisible(), c.channel >= 16);

        if (c.channel == 16)
        {
            EXPECT_EQ (page.gainFader.getParam(), bench.mixer().headamps[16]->gain);
        }

        if (c.channel > 16)
        {
            EXPECT_TRUE (page.usbSwitch.isVisible());
            EXPECT_FALSE (page.adSwitch.isVisible());
            EXPECT_EQ (page.trimFader.getParam(), strip (c.channel).preamp->rtntrim);
            EXPECT_EQ (page.returnSourceBox.getParam(), strip (c.channel).config->rtnsrc);
        }
    }

    // Entries reaching a hidden page change nothing.
    page.setChannel (21);
    strip (0).config->insrc->setIndex (17);
    // handleMessage returns false here: a hidden page refreshes nothing.
    EXPECT_FALSE (page.handleMessage (makeEntry ('N', 6, 0, strip (0).config->insrc)));
}

TEST_F (ChannelInputTest, StereoLinkPictureFollowsTheChannelsSide)
{
    currentModelClass = 1;
    const auto left = Images::get ("input.linkLeft.normal"), right = Images::get ("input.linkRight.normal");
    // The two pictures must differ by more than 20 pixels for the match below to tell the sides
    // apart.
    ASSERT_GT (differingPixels (left, right), 20);

    for (const int c : { 2, 3, 14, 15 })
    {
        SCOPED_TRACE (c);
        page.setChannel (c);
        EXPECT_EQ (page.linkSwitch.getParam(), strip (c).link);
        EXPECT_EQ (page.linkSwitch.getBounds(), juce::Rectangle<int> (96, 234, 24, 24));
        // Even channels get the left picture: channels 2 and 14 are left, 3 and 15 are right.
        EXPECT_EQ (differingPixels (page.linkSwitch.getNormalImage(), c % 2 == 0 ? left : right), 0);
    }
}

TEST_F (ChannelInputTest, InsertConflictsAskBeforeTakingThePosition)
{
    // Held positions (strip -> sel), the main strip's unit, the pick, the answers; what every
    // strip holds afterwards, the questions asked and what the box shows.
    const struct
    {
        const char* name;
        std::map<int, int> held;
        // The channel shown on the page, whose insert box makes the pick.
        int shown;
        int pick;
        std::deque<int> script;
        std::map<int, int> after;
        std::vector<juce::String> asked;
    } cases[] =
    {
        { "overwrite", { { 3, 4 } }, 7, 4, { 0 }, { { 3, 0 }, { 7, 4 } }, { inUse } },
        { "cancel", { { 3, 4 } }, 7, 4, { 1 }, { { 3, 4 }, { 7, 0 } }, { inUse } },
        { "closed box keeps", { { 3, 4 } }, 7, 4, {}, { { 3, 4 }, { 7, 0 } }, { inUse } },
        { "inputs before buses", { { 22, 1 }, { 5, 1 } }, 9, 1, { 0 }, { { 22, 1 }, { 5, 0 }, { 9, 1 } }, { inUse } },
        { "bus found", { { 24, 6 } }, 0, 6, { 0 }, { { 24, 0 }, { 0, 6 } }, { inUse } },
        { "main wins", { { 31, 3 }, { 2, 5 } }, 0, 5, { 0 }, { { 31, 0 }, { 2, 5 }, { 0, 5 } }, { inUse } },
        { "main by unit", { { 31, 2 } }, 4, 4, { 0 }, { { 31, 0 }, { 4, 4 } }, { inUse } },
        { "other half is free", { { 3, 3 } }, 7, 4, {}, { { 3, 3 }, { 7, 4 } }, {} },
        { "off asks nothing", { { 6, 5 } }, 6, 0, {}, { { 6, 0 } }, {} },
    };

    currentModelClass = 1;

    // An empty script leaves the question unanswered, and that keeps the holder as in "closed box
    // keeps". In "inputs before buses" only input 5 is freed, so inputs are searched before buses.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        clearInserts();

        for (const auto& [s, position] : c.held)
            sel (s).setIndex (position);

        page.setChannel (c.shown);
        bench.takePosted();
        answers.script (c.script);

        // The sync notification runs the whole change, question included, before the checks.
        page.insertBox.setSelectedItemIndex (c.pick, juce::sendNotificationSync);

        for (const auto& [s, position] : c.after)
            EXPECT_EQ (sel (s).getIndex(), position) << "strip " << s;

        EXPECT_EQ (askedTitles(), c.asked);
        deliverPosted();
        // After delivery the box shows what the shown strip holds, whatever the answer.
        EXPECT_EQ (page.insertBox.getSelectedItemIndex(), sel (c.shown).getIndex());
    }
}

TEST_F (ChannelInputTest, CancelShowsTheInsertInUseAgainWithoutWriting)
{
    currentModelClass = 1;
    clearInserts();
    sel (3).setIndex (4);
    sel (7).setIndex (2);
    page.setChannel (7);
    bench.takePosted();
    answers.script ({ 1 });

    page.insertBox.setSelectedItemIndex (4, juce::sendNotificationSync);

    // Nothing written, nothing posted, and the box shows channel 7's own position at once.
    EXPECT_TRUE (bench.takePosted().empty());
    EXPECT_EQ (page.insertBox.getSelectedItemIndex(), 2);
    EXPECT_EQ (sel (7).getIndex(), 2);
    EXPECT_EQ (answers.getAsked().size(), 1u);
}

TEST_F (ChannelInputTest, SideChainUnitIsOfferedInsertMode)
{
    currentModelClass = 1;

    for (const int answer : { 0, 1 })
    {
        SCOPED_TRACE (answer);
        clearInserts();
        // Unit 4 is out of insert mode. The position is written either way, and only answer 0,
        // "Insert on", sets the unit's insert to 1.
        unitInsert (4).setIndex (0);
        page.setChannel (1);
        bench.takePosted();
        answers.script ({ answer });

        page.insertBox.setSelectedItemIndex (8, juce::sendNotificationSync);

        EXPECT_EQ (sel (1).getIndex(), 8);
        ASSERT_EQ (answers.getAsked().size(), 1u);
        EXPECT_EQ (answers.getAsked()[0].title, sideChain);
        EXPECT_EQ (answers.getAsked()[0].text, "Switch to Insert mode?");
        EXPECT_EQ (answers.getAsked()[0].buttons, juce::StringArray ({ "Insert on", "Cancel" }));
        EXPECT_EQ (unitInsert (4).getIndex(), answer == 0 ? 1 : 0);
    }
}

TEST_F (ChannelInputTest, MainStripBoxSearchesTheUnitsAHalf)
{
    const struct { std::map<int, int> held; int pick; bool asked; } cases[] =
    {
        { { { 3, 3 } }, 2, true },     // "FX2" meets a strip on "FX2 A"
        { { { 3, 4 } }, 2, false },    // but not one on "FX2 B"
        { { { 23, 7 } }, 4, true },
    };

    for (const auto& c : cases)
    {
        clearInserts();

        for (const auto& [s, position] : c.held)
            sel (s).setIndex (position);

        answers.script ({ 0 });
        // From the main box, pick k meets only a strip on position 2k - 1: pick 2 meets 3 but not
        // 4, and pick 4 meets 7. The holder is freed only when asked.
        EXPECT_EQ (changeInsertPosition (ChannelIndex::mainStrip, InsertBox::units, c.pick), InsertChange::written);
        EXPECT_EQ (answers.getAsked().size(), c.asked ? 1u : 0u);
        EXPECT_EQ (sel (ChannelIndex::mainStrip).getIndex(), c.pick);

        for (const auto& [s, position] : c.held)
            EXPECT_EQ (sel (s).getIndex(), c.asked ? 0 : position);
    }
}

TEST_F (ChannelInputTest, InsertTileAndNameFollowTheUnitsEffectType)
{
    currentModelClass = 1;
    clearInserts();
    auto& type = *bench.mixer().fxUnits[1]->type;
    type.setIndex (0);
    sel (0).setIndex (3);    // "FX2 A": unit 2
    page.setChannel (0);
    bench.takePosted();
    // The page reports the effect of the unit behind the strip's insert position.
    EXPECT_EQ (page.getInsertEffect(), effectInternalType (0));

    // The tile area compared before and after the effect type changes; more than 100 differing
    // pixels count as redrawn.
    const auto tileArea = juce::Rectangle<int> (530, 170, 240, 67);
    const auto before = PixelProbe::render (page).getClippedImage (tileArea);

    type.setIndex (5);
    deliverPosted();
    EXPECT_EQ (page.getInsertEffect(), effectInternalType (5));
    const auto after = PixelProbe::render (page).getClippedImage (tileArea);
    EXPECT_GT (differingPixels (before, after), 100);

    // Another unit's type leaves the tile; Off shows none.
    bench.mixer().fxUnits[2]->type->setIndex (7);
    deliverPosted();
    // A change to unit 3's type leaves unit 2's effect shown; sel 0 then gives -1.
    EXPECT_EQ (page.getInsertEffect(), effectInternalType (5));
    sel (0).setIndex (0);
    deliverPosted();
    EXPECT_EQ (page.getInsertEffect(), -1);
}
