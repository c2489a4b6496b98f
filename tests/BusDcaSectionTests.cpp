/*
 * Tests BusSection and DcaSection on a ControlHarness. The tests cover pixel layout, how model
 * changes reach the panels through handleMessage, mouse gestures on the bus heads, and meter
 * banks. Each fixture clears posted changes before building and laying out its panel, and clears
 * them again after, so a test sees only changes it causes. deliverPosted, or a direct loop, then
 * hands those changes to the panel.
 */
#include "views/BusSection.h"
#include "views/DcaSection.h"

#include "link/MeterBank.h"
#include "model/queue/LinkState.h"
#include "views/FaderSection.h"

#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/Scopes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

    // Sets the global modifier keys for one gesture and clears them when the scope ends, so later
    // clicks read as plain.
    struct ModifiersScope
    {
        explicit ModifiersScope (juce::ModifierKeys mods) { juce::ModifierKeys::currentModifiers = mods; }
        ~ModifiersScope() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
    };

    // Meter values are in 1/256 dB, so db(-10) is −2560, and the panels show it as −10.
    MeterValue db (int v) { return (MeterValue) (v * 256); }

    class BusSectionTest : public ::testing::Test
    {
    protected:
        BusSectionTest()
        {
            // Selection starts at 0, so a test can tell whether a click changed it.
            local().chan->selidx->setIndex (0);
            bench.place (owner, { 0, 0, 10, 10 });
            owner.addAndMakeVisible (area);
            bench.takePosted();
            // The panel is given `owner`, which holds `area`; the plain-click test reads the
            // opened tab back from `area`.
            panel = std::make_unique<BusSection> (&owner);
            bench.host.addAndMakeVisible (*panel);
            panel->resized();
            bench.takePosted();
        }

        Croot& mixer() { return bench.mixer(); }
        Clocal& local() { return bench.local(); }
        Cchannel& strip (int c) { return *mixer().channels[c]; }

        // Forwards each change posted since the last take to the panel, as the queue would deliver
        // it.
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                panel->handleMessage (e);
        }

        ControlHarness bench { 600, 600 };
        juce::Component owner;      // plays the main content, which holds the channel area
        FaderSection area { nullptr };
        std::unique_ptr<BusSection> panel;
    };
}

//==============================================================================
TEST_F (BusSectionTest, ColumnsSitOneStripApartAndTheMainColumnFurtherRight)
{
    auto& p = *panel;
    EXPECT_EQ (p.getWidth(), 351);
    EXPECT_EQ (p.getHeight(), 467);

    for (int k = 0; k < BusSection::columnCount; ++k)
    {
        // Bus columns 0..5 sit at x = 2 + 47k and show channels 21..26. The main column sits at
        // 302 and shows channel 31.
        const int a = k < 6 ? 2 + 47 * k : 302;
        EXPECT_EQ (p.strips[(size_t) k]->getChannel(), k < 6 ? 21 + k : 31);
        EXPECT_EQ (p.strips[(size_t) k]->getBounds(), juce::Rectangle<int> (a, 94, 47, 370)) << k;
        // Head rows: EQ at y 4, compressor at y 39 (a 39-pixel thumbnail plus a 4-pixel reduction
        // meter at a + 41), pan at y 75, and the strip from y 94.
        EXPECT_EQ (p.eqAreas[(size_t) k]->getBounds(), juce::Rectangle<int> (a + 2, 4, 43, 32)) << k;
        EXPECT_EQ (p.compressorAreas[(size_t) k]->getBounds(), juce::Rectangle<int> (a + 2, 39, 43, 32)) << k;
        EXPECT_EQ (p.compressorThumbnails[(size_t) k]->getBounds(), juce::Rectangle<int> (a + 2, 39, 39, 32)) << k;
        EXPECT_EQ (p.reductionMeters[(size_t) k]->getBounds(), juce::Rectangle<int> (a + 41, 39, 4, 32)) << k;
        EXPECT_EQ (p.panBars[(size_t) k]->getBounds(), juce::Rectangle<int> (a + 2, 75, 43, 19)) << k;
    }

    // 18 pixels between bus 6's right edge and the main strip.
    EXPECT_EQ (p.strips[6]->getX() - p.strips[5]->getRight(), 18);
}

TEST_F (BusSectionTest, EqModeSwapsTheHeadThumbnailAndBackRedrawsTheCurve)
{
    auto& p = *panel;
    // Column 2 shows channel 23.
    auto* mode = strip (23).eq->mode;
    ASSERT_NE (mode, nullptr);
    EXPECT_TRUE (p.eqThumbnails[2]->isVisible());
    EXPECT_FALSE (p.geqThumbnails[2]->isVisible());

    // Mode index 1 swaps in the GEQ thumbnail.
    mode->setIndex (1);
    deliverPosted();
    EXPECT_FALSE (p.eqThumbnails[2]->isVisible());
    EXPECT_TRUE (p.geqThumbnails[2]->isVisible());
    EXPECT_EQ (p.geqThumbnails[2]->getChannel(), 23);
    EXPECT_TRUE (p.eqThumbnails[3]->isVisible());      // the other columns stay

    mode->setIndex (0);
    deliverPosted();
    EXPECT_TRUE (p.eqThumbnails[2]->isVisible());
    EXPECT_FALSE (p.geqThumbnails[2]->isVisible());
}

TEST_F (BusSectionTest, CtrlClickSwitchesTheSectionAndPlainClickVisitsIt)
{
    auto& p = *panel;
    // Column 1 shows channel 22.
    auto* compressorOn = strip (22).dyn->on;
    const int before = compressorOn->getIndex();

    {
        const ModifiersScope ctrl (juce::ModifierKeys::ctrlModifier);
        gestures::click (*p.compressorAreas[1], gestures::leftButton (juce::ModifierKeys::ctrlModifier));
    }

    EXPECT_EQ (compressorOn->getIndex(), before == 0 ? 1 : 0);
    EXPECT_EQ (p.compressorAreas[1]->getToggleState(), compressorOn->getIndex() == 1);
    // The thumbnail line is 2.2 wide when the compressor is on and 1.0 when it is off.
    EXPECT_EQ (p.compressorThumbnails[1]->getLineWidth(), compressorOn->getIndex() == 1 ? 2.2f : 1.0f);
    // A modified click must leave the selection at 0.
    EXPECT_EQ (local().chan->selidx->getIndex(), 0);

    // The right button switches the main strip's EQ.
    auto* eqOn = strip (31).eq->on;
    const int eqBefore = eqOn->getIndex();
    {
        const ModifiersScope right (juce::ModifierKeys::rightButtonModifier);
        gestures::click (*p.eqAreas[6], gestures::rightButton());
    }
    EXPECT_EQ (eqOn->getIndex(), eqBefore == 0 ? 1 : 0);
    EXPECT_EQ (local().chan->selidx->getIndex(), 0);

    // A plain click selects the strip and opens its tab.
    gestures::click (*p.eqAreas[4]);
    // eqAreas[4] is column 4, channel 25.
    EXPECT_EQ (local().chan->selidx->getIndex(), 25);
    EXPECT_EQ (area.getCurrentTab(), BusSection::eqTab);
    EXPECT_EQ (compressorOn->getIndex(), before == 0 ? 1 : 0);

    gestures::click (*p.compressorAreas[6]);
    EXPECT_EQ (local().chan->selidx->getIndex(), 31);
    EXPECT_EQ (area.getCurrentTab(), BusSection::compressorTab);
}

TEST_F (BusSectionTest, ChangesFromTheMixerReachTheHead)
{
    auto& p = *panel;
    // Column 3 is channel 24, and column 5 is channel 26.
    auto* pan = strip (24).mix->pan;
    pan->setIndex (pan->getStepCount() - 1);
    auto* dynOn = strip (26).dyn->on;
    dynOn->setIndex (1);
    deliverPosted();

    EXPECT_EQ ((int) p.panBars[3]->getValue(), pan->getStepCount() - 1);
    EXPECT_TRUE (p.compressorAreas[5]->getToggleState());
    EXPECT_EQ (p.compressorThumbnails[5]->getLineWidth(), 2.2f);

    dynOn->setIndex (0);
    deliverPosted();
    EXPECT_FALSE (p.compressorAreas[5]->getToggleState());
    EXPECT_EQ (p.compressorThumbnails[5]->getLineWidth(), 1.0f);
}

TEST_F (BusSectionTest, MeterBanksFeedStripsAndReductionMeters)
{
    const ConnectedScope online;
    auto& p = *panel;
    // Bank 1: buses 21..26 read values 26..31, and the main strip's two sides read 36 and 37.
    std::vector<MeterValue> levels (60, db (-90));

    for (int k = 0; k < 6; ++k)
        levels[(size_t) (26 + k)] = db (-10 - k);

    levels[36] = db (-3);
    levels[37] = db (-4);
    p.handleMessage (makeEntry (changeMeter, 1, 1, levels.data()));

    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ (p.strips[(size_t) k]->fader.getLevel (0), (float) (-10 - k)) << k;

    EXPECT_FLOAT_EQ (p.strips[6]->fader.getLevel (0), -3.0f);
    EXPECT_FLOAT_EQ (p.strips[6]->fader.getLevel (1), -4.0f);

    std::vector<MeterValue> dynamics (60, 0);

    // Bank 6: reduction values 32..37 feed bus columns 0..5, and value 38 feeds the main column.
    for (int k = 0; k < 6; ++k)
        dynamics[(size_t) (32 + k)] = db (-1 - k);

    dynamics[38] = db (-2);
    p.handleMessage (makeEntry (changeMeter, 1, 6, dynamics.data()));

    // A type-5 reduction meter shows its -9 dB floor minus the value.
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ (p.reductionMeters[(size_t) k]->getShownLevel (0), -9.0f + 1.0f + (float) k) << k;

    // −9 − (−2) = −7.
    EXPECT_FLOAT_EQ (p.reductionMeters[6]->getShownLevel (0), -7.0f);
}

TEST_F (BusSectionTest, SelectionOutlineFramesTheSelectedColumnsHead)
{
    local().chan->selidx->setIndex (31);
    deliverPosted();
    const auto image = panel->createComponentSnapshot (panel->getLocalBounds());
    const auto accent = juce::Colour (0xff42f2e8);

    // The main column spans x 302..348, so its left and right edges carry the outline. Column 5,
    // at 237, does not.
    EXPECT_EQ (image.getPixelAt (302, 50).getARGB(), accent.getARGB());
    EXPECT_EQ (image.getPixelAt (302 + 46, 50).getARGB(), accent.getARGB());
    EXPECT_NE (image.getPixelAt (2 + 47 * 5, 50).getARGB(), accent.getARGB());
}

//==============================================================================
namespace
{
    class DcaSectionTest : public ::testing::Test
    {
    protected:
        DcaSectionTest()
        {
            bench.takePosted();
            panel = std::make_unique<DcaSection> (&bench.host);
            bench.host.addAndMakeVisible (*panel);
            panel->resized();
            bench.takePosted();
        }

        ControlHarness bench { 400, 400 };
        std::unique_ptr<DcaSection> panel;
    };
}

TEST_F (DcaSectionTest, FourDcaStripsInAFramedRow)
{
    // 192 = 4 × 47 + 2 × 2 for the frame.
    EXPECT_EQ (panel->getWidth(), 192);
    EXPECT_EQ (panel->getHeight(), 374);

    for (int k = 0; k < 4; ++k)
    {
        // Strips 0..3 show channels 32..35, at x = 2 + 47k.
        EXPECT_EQ (panel->getStrip (k).getChannel(), 32 + k);
        EXPECT_EQ (panel->getStrip (k).getBounds(), juce::Rectangle<int> (2 + 47 * k, 2, 47, 370));
    }
}

TEST_F (DcaSectionTest, AnyConfigChangeRebindsAllFourStrips)
{
    // Renaming DCA 3's config posts changes; handing them to the panel must rebind the strips, so
    // strip 2 shows the new name.
    bench.mixer().dcas[2]->config->name->parseText ("Drums");
    const auto posted = bench.takePosted();
    ASSERT_FALSE (posted.empty());

    for (const auto& e : posted)
        panel->handleMessage (e);

    EXPECT_EQ (panel->getStrip (2).nameField.getText(), "Drums");
}

TEST_F (DcaSectionTest, BankEightFeedsTheDcaLevels)
{
    const ConnectedScope online;
    std::vector<MeterValue> values { db (-1), db (-2), db (-3), db (-4) };
    // The first four values of bank 8 feed the four DCA strips in order.
    panel->handleMessage (makeEntry (changeMeter, 1, 8, values.data()));

    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ (panel->getStrip (k).fader.getLevel (0), (float) (-1 - k));
}
