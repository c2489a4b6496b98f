/*
 * Checks the mixer strip and the gain source it is built on, using the bench's trees.
 * mixerGainSource is tested on its own: for a strip, its input source, its return switch and a
 * model class, it decides which headamp's gain and phantom the strip uses, or the return trim, or
 * nothing. The strip tests then check which controls each strip builds, what plain, ctrl and right
 * clicks do, how bank-6 meter entries light the reduction meters, and how eq mode, low cut, send
 * taps, bus links and bus colours change what is shown. The fixture builds one strip at a time
 * inside a fader section and hands it the posted entries itself, as the channel area does.
 */
#include "views/strips/MixerGainSource.h"
#include "views/strips/MixerStrip.h"

#include "controls/StripPalette.h"
#include "link/OscCom.h"
#include "views/FaderSection.h"

#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/Scopes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

    /** Holds modifier keys as the framework's current ones while a click is handled. */
    struct MixerStripModifiersScope
    {
        // Sets the framework's current modifiers. The destructor clears them, so later clicks in
        // the same test are not read as ctrl or right-button clicks.
        explicit MixerStripModifiersScope (juce::ModifierKeys mods) { juce::ModifierKeys::currentModifiers = mods; }
        ~MixerStripModifiersScope() { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(); }
    };

    class MixerStripTest : public ::testing::Test
    {
    protected:
        MixerStripTest()
        {
            // Selects channel 0 first, so the click tests can tell when a strip selects itself.
            // Entries from this setup are then dropped.
            local().chan->selidx->setIndex (0);
            bench.place (area, { 0, 0, 10, 10 });
            bench.takePosted();
        }

        Croot& mixer() { return bench.mixer(); }
        Clocal& local() { return bench.local(); }
        Cchannel& strip (int c) { return *mixer().channels[c]; }

        MixerStrip& makeStrip (int c)
        {
            // Replaces any earlier strip: the new one is built before the old one is destroyed.
            // The reference returned stays valid only until the next call.
            built = std::make_unique<MixerStrip> (&bench.host, c);
            area.addAndMakeVisible (*built);
            built->setBounds (0, 0, MixerStrip::stripWidth, MixerStrip::stripHeight);
            // Entries posted while the strip is built are dropped, so deliverPosted only carries
            // the test's own changes.
            bench.takePosted();
            return *built;
        }

        /** Every entry the queue would hand back goes to the strip, as the channel area does. */
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                built->handleMessage (e);
        }

        // Declared in this order so the strip is destroyed before its area and the bench.
        ControlHarness bench { 400, 400 };
        FaderSection area { nullptr };
        std::unique_ptr<MixerStrip> built;
    };
}

//==============================================================================
TEST_F (MixerStripTest, GainSourceFollowsModelClassSourceAndReturnSwitch)
{
    // headamp -1: none; -2: the return trim.
    struct Case { int modelClass, channel, source; bool returnSwitch; int gain, phantom; };
    // For example, class 0 strip 3 on source 3 uses headamp 3. With the return switch on, the gain
    // moves to the return trim but the phantom stays on headamp 3. Classes 2 and 3 map the same
    // sources to other headamps: on class 2, source 9 gives headamp 17.
    const Case cases[] = {
        { 0, 3, 3, false, 3, 3 },
        { 0, 3, 3, true, -2, 3 },
        { 1, 4, 15, false, 15, 15 },
        { 0, 5, 17, false, -1, -1 },
        { 0, 5, 17, true, -2, -1 },
        { 2, 6, 5, true, 5, 5 },          // the larger models ignore the return switch
        { 2, 6, 9, false, 17, 17 },
        { 2, 7, 15, true, 23, 23 },
        { 2, 7, 16, false, -1, -1 },
        { 3, 8, 2, false, 2, 2 },
        { 3, 8, 4, true, 16, 16 },
        { 3, 9, 11, false, 23, 23 },
        { 3, 9, 12, false, -1, -1 },
        { 3, 9, 18, true, -1, -1 },
        { 0, 16, 0, false, 16, -1 },     // the aux: headamp 16, no phantom switch
        { 1, 16, 0, true, -2, -1 },
        { 2, 16, 0, true, -1, -1 },
        { 0, 17, 0, false, -1, -1 },     // effect returns have no gain
    };

    for (const auto& c : cases)
    {
        auto& s = strip (c.channel);

        // Some strips have no input source parameter, so their source is left as it is.
        if (s.config->insrc != nullptr)
            s.config->insrc->setIndex (c.source);

        s.preamp->rtnsw->setIndex (c.returnSwitch ? 1 : 0);
        const auto source = mixerGainSource (mixer(), c.channel, c.modelClass);
        const auto why = ::testing::Message() << "class " << c.modelClass << " strip " << c.channel << " source " << c.source;

        // The expected gain is translated from the case: -2 means the strip's return trim, 0 or
        // more means that headamp's gain, and -1 means no control.
        const Cparam* gain = c.gain == -2 ? s.preamp->rtntrim : c.gain >= 0 ? mixer().headamps[c.gain]->gain : nullptr;
        const Cparam* phantom = c.phantom >= 0 ? mixer().headamps[c.phantom]->phantom : nullptr;
        EXPECT_EQ (source.gain, gain) << why;
        EXPECT_EQ (source.phantom, phantom) << why;
        // returnTrim is true exactly when the gain is the trim.
        EXPECT_EQ (source.returnTrim, c.gain == -2) << why;
    }
}

TEST_F (MixerStripTest, ConstructionRefreshAndReturnSwitchAgreeOnTheHeadamp)
{
    const ModelClassScope modelClass (3);
    strip (4).config->insrc->setIndex (4);      // headamp 17 on this model, not headamp 5
    strip (4).preamp->rtnsw->setIndex (1);

    // Built after the source is set, the strip must already use that headamp for the bar, the box
    // and the phantom switch.
    auto& s = makeStrip (4);
    auto* expected = mixer().headamps[16];
    EXPECT_EQ (s.gainBar->getParam(), expected->gain);
    EXPECT_EQ (s.gainBox->getParam(), expected->gain);
    EXPECT_EQ (s.phantomSwitch->getParam(), expected->phantom);

    // On class 3 the return switch does not matter, so turning it off and delivering the entry
    // keeps the same headamp.
    strip (4).preamp->rtnsw->setIndex (0);
    deliverPosted();
    EXPECT_EQ (s.gainBar->getParam(), expected->gain);
    EXPECT_EQ (s.phantomSwitch->getParam(), expected->phantom);

    // An explicit refresh must agree with construction and with the entry.
    s.refresh();
    EXPECT_EQ (s.gainBar->getParam(), expected->gain);
}

TEST_F (MixerStripTest, ReturnSwitchMovesTheOlderModelsGainBarToTheTrim)
{
    const ModelClassScope modelClass (0);
    strip (2).config->insrc->setIndex (2);
    strip (2).preamp->rtnsw->setIndex (0);
    auto& s = makeStrip (2);
    EXPECT_EQ (s.gainBar->getParam(), mixer().headamps[2]->gain);

    // On class 0 the return switch moves the bar and the box to the trim and gives the bar the
    // trim's fill colour. Phantom stays with headamp 2.
    strip (2).preamp->rtnsw->setIndex (1);
    deliverPosted();
    EXPECT_EQ (s.gainBar->getParam(), strip (2).preamp->rtntrim);
    EXPECT_EQ (s.gainBox->getParam(), strip (2).preamp->rtntrim);
    EXPECT_EQ (s.gainBar->findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (0xff42f2e8));
    EXPECT_EQ (s.phantomSwitch->getParam(), mixer().headamps[2]->phantom);
}

TEST_F (MixerStripTest, SourceWithoutHeadampHidesGainAndDisablesPhantom)
{
    const ModelClassScope modelClass (3);
    // On class 3, source 13 has no headamp, so the gain controls are hidden and the phantom switch
    // is disabled with no parameter.
    strip (1).config->insrc->setIndex (13);
    auto& s = makeStrip (1);

    EXPECT_FALSE (s.gainBar->isVisible());
    EXPECT_FALSE (s.gainBox->isVisible());
    EXPECT_FALSE (s.phantomSwitch->isEnabled());
    EXPECT_EQ (s.phantomSwitch->getParam(), nullptr);

    // Source 1 brings the controls back, now bound to headamp 1.
    strip (1).config->insrc->setIndex (1);
    deliverPosted();
    EXPECT_TRUE (s.gainBar->isVisible());
    EXPECT_TRUE (s.phantomSwitch->isEnabled());
    EXPECT_EQ (s.phantomSwitch->getParam(), mixer().headamps[1]->phantom);
}

TEST_F (MixerStripTest, ControlsFollowTheStripKind)
{
    struct Case { int channel; bool gain, input, sends, eq, geq, compressor, pan; };
    // Each row samples one strip per layout. For each group it checks a few members, such as send
    // bar 9, subgroup switch 5 and pair pan 2. A group that is not built leaves its pointers null.
    const Case cases[] = {
        { 0, true, true, true, true, false, true, true },
        { 16, true, false, true, true, false, false, true },
        { 18, false, false, true, true, false, false, true },
        { 22, false, false, false, true, true, true, true },
        { 31, false, false, false, true, true, true, true },
        { 28, false, false, false, false, false, false, false },
        { 33, false, false, false, false, false, false, false },
    };

    for (const auto& c : cases)
    {
        auto& s = makeStrip (c.channel);
        EXPECT_EQ (s.gainBar != nullptr, c.gain) << c.channel;
        EXPECT_EQ (s.polaritySwitch != nullptr && s.gateThumbnail != nullptr && s.gateMeter != nullptr, c.input) << c.channel;
        EXPECT_EQ (s.sendBars[9] != nullptr && s.subgroupSwitches[5] != nullptr && s.pairPans[2] != nullptr, c.sends) << c.channel;
        EXPECT_EQ (s.eqThumbnail != nullptr && s.eqArea != nullptr, c.eq) << c.channel;
        EXPECT_EQ (s.geqThumbnail != nullptr, c.geq) << c.channel;
        EXPECT_EQ (s.compressorThumbnail != nullptr && s.compressorMeter != nullptr, c.compressor) << c.channel;
        EXPECT_EQ (s.panBar != nullptr, c.pan) << c.channel;
    }
}

TEST_F (MixerStripTest, PlainClickSelectsAndOpensTheSectionsTab)
{
    auto& s = makeStrip (5);
    // A plain click only navigates, so the gate's own switch must end up as it was.
    const bool gateWas = strip (5).gate->on->getIndex() != 0;

    struct Case { juce::Button* button; int tab; };
    const Case cases[] = {
        { s.gateArea.get(), MixerStrip::gateTab },
        { s.eqArea.get(), MixerStrip::eqTab },
        { s.compressorArea.get(), MixerStrip::compressorTab },
        { s.polaritySwitch.get(), MixerStrip::inputTab },
    };

    for (const auto& c : cases)
    {
        // The selection and the tab are reset before each click, so every case proves its own
        // effect.
        local().chan->selidx->setIndex (0);
        area.setCurrentTab (0);
        gestures::click (*c.button);
        EXPECT_EQ (area.getCurrentTab(), c.tab);
        EXPECT_EQ (local().chan->selidx->getIndex(), 5);
    }

    EXPECT_EQ (strip (5).gate->on->getIndex() != 0, gateWas);
}

TEST_F (MixerStripTest, CtrlOrRightClickSwitchesTheSectionAndKeepsTheSelection)
{
    const ModelClassScope modelClass (0);
    strip (6).config->insrc->setIndex (6);
    auto& s = makeStrip (6);
    local().chan->selidx->setIndex (2);
    area.setCurrentTab (0);

    struct Case { juce::Button* button; Cparam* param; juce::ModifierKeys mods; };
    const Case cases[] = {
        { s.gateArea.get(), strip (6).gate->on, juce::ModifierKeys::ctrlModifier },
        { s.compressorArea.get(), strip (6).dyn->on, juce::ModifierKeys::rightButtonModifier },
        { s.eqArea.get(), strip (6).eq->on, juce::ModifierKeys::ctrlModifier },
        { s.phantomSwitch.get(), mixer().headamps[6]->phantom, juce::ModifierKeys::ctrlModifier },
        { s.polaritySwitch.get(), strip (6).preamp->invert, juce::ModifierKeys::rightButtonModifier },
    };

    for (const auto& c : cases)
    {
        // A ctrl or right click toggles the section's parameter instead. The selection (2) and the
        // tab (0) must not change.
        const auto was = c.param->getIndex();
        {
            // The modifiers are held as current during the click, and the click event also carries
            // them together with the left button.
            const MixerStripModifiersScope held (c.mods);
            gestures::click (*c.button, gestures::centreOf (*c.button), c.mods.withFlags (juce::ModifierKeys::leftButtonModifier));
        }

        // The offset of c in cases gives the row number in a failure message.
        EXPECT_NE (c.param->getIndex(), was) << (int) (&c - cases);
        EXPECT_EQ (c.button->getToggleState(), c.param->getIndex() == 1) << (int) (&c - cases);
        EXPECT_EQ (local().chan->selidx->getIndex(), 2);
        EXPECT_EQ (area.getCurrentTab(), 0);
    }
}

TEST_F (MixerStripTest, ReductionMetersReadTheirBankSixValues)
{
    // A reduction meter shows its floor minus the value: 0 leaves it empty, -10 dB lights the
    // gate meter (floor -30) to -20 and -3 dB the compressor meter (floor -9) to -6.
    struct Case { int channel; int gateValue; int compressorValue; };
    // Each pair of numbers is a position in the bank for the gate value and for the compressor
    // value. -1 means the strip has no gate meter.
    const Case cases[] = { { 0, 0, 16 }, { 15, 15, 31 }, { 21, -1, 32 }, { 26, -1, 37 }, { 31, -1, 38 } };
    constexpr float gateFloor = -30.0f, compressorFloor = -9.0f;

    // Meters only move while the link counts as connected. The end of the test checks the offline
    // case.
    osc::LinkState::connected = true;

    for (const auto& c : cases)
    {
        auto& s = makeStrip (c.channel);
        std::vector<MeterValue> values (100, (MeterValue) 0);

        if (c.gateValue >= 0)
            values[(size_t) c.gateValue] = (MeterValue) (-10 * 256);

        values[(size_t) c.compressorValue] = (MeterValue) (-3 * 256);

        // The same values under bank 1 must leave the compressor meter at its floor of -9.
        const ChangeEntry other = ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | (1u << 16), values.data());
        s.handleMessage (other);    // another bank leaves the meters alone
        EXPECT_FLOAT_EQ (s.compressorMeter->getShownLevel (0), compressorFloor) << c.channel;

        const ChangeEntry entry = ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | (6u << 16), values.data());
        s.handleMessage (entry);

        // -9 - (-3) = -6, and for the gate -30 - (-10) = -20.
        EXPECT_FLOAT_EQ (s.compressorMeter->getShownLevel (0), -6.0f) << c.channel;

        if (c.gateValue >= 0)
        {
            EXPECT_FLOAT_EQ (s.gateMeter->getShownLevel (0), -20.0f) << c.channel;
        }
    }

    // Offline the same values leave the meters empty.
    osc::LinkState::connected = false;
    auto& s = makeStrip (4);
    // Every value is -3 dB, yet both meters stay at their floors while offline.
    std::vector<MeterValue> values (100, (MeterValue) (-3 * 256));
    s.handleMessage (ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | (6u << 16), values.data()));
    EXPECT_FLOAT_EQ (s.compressorMeter->getShownLevel (0), compressorFloor);
    EXPECT_FLOAT_EQ (s.gateMeter->getShownLevel (0), gateFloor);
}

TEST_F (MixerStripTest, EqModeSwapsCurveAndGraphicThumbnails)
{
    strip (23).eq->mode->setIndex (0);
    auto& s = makeStrip (23);
    EXPECT_TRUE (s.eqThumbnail->isVisible());
    EXPECT_FALSE (s.geqThumbnail->isVisible());

    // Mode 1 swaps to the graphic thumbnail, which shows this strip's channel. Mode 0 swaps back.
    strip (23).eq->mode->setIndex (1);
    deliverPosted();
    EXPECT_FALSE (s.eqThumbnail->isVisible());
    EXPECT_TRUE (s.geqThumbnail->isVisible());
    EXPECT_EQ (s.geqThumbnail->getChannel(), 23);

    strip (23).eq->mode->setIndex (0);
    deliverPosted();
    EXPECT_TRUE (s.eqThumbnail->isVisible());
    EXPECT_FALSE (s.geqThumbnail->isVisible());
}

TEST_F (MixerStripTest, LowCutSwitchKeepsTheEqOffLook)
{
    strip (3).eq->on->setIndex (0);
    strip (3).preamp->hpon->setIndex (0);
    auto& s = makeStrip (3);
    EXPECT_EQ (s.eqThumbnail->curveFlags, 0);

    // Low cut alone sets only lowCutOn. Turning eq on adds eqOn and lights the eq area.
    strip (3).preamp->hpon->setIndex (1);
    deliverPosted();
    EXPECT_EQ (s.eqThumbnail->curveFlags, CeqCurve::lowCutOn);

    strip (3).eq->on->setIndex (1);
    deliverPosted();
    EXPECT_EQ (s.eqThumbnail->curveFlags, CeqCurve::lowCutOn | CeqCurve::eqOn);
    EXPECT_TRUE (s.eqArea->getToggleState());
}

TEST_F (MixerStripTest, SubgroupTapAndBusLinkReplaceSendBars)
{
    auto& s = makeStrip (7);
    EXPECT_TRUE (s.sendBars[1]->isVisible());
    EXPECT_FALSE (s.pairPans[0]->isVisible());

    // Tap 5 replaces send bar 2 with a subgroup switch bound to that send's grpon.
    strip (7).mix->sends[2]->tap->setIndex (5);
    deliverPosted();
    EXPECT_FALSE (s.sendBars[2]->isVisible());
    EXPECT_TRUE (s.subgroupSwitches[2]->isVisible());
    EXPECT_EQ (s.subgroupSwitches[2]->getParam(), strip (7).mix->sends[2]->grpon);

    // Linking strip 21 hides send bar 1 and shows pair pan 0 on send 0's pan. Send bar 0 stays
    // visible.
    strip (21).link->setIndex (1);
    deliverPosted();
    EXPECT_FALSE (s.sendBars[1]->isVisible());
    EXPECT_TRUE (s.pairPans[0]->isVisible());
    EXPECT_EQ (s.pairPans[0]->getParam(), strip (7).mix->sends[0]->pan);
    EXPECT_TRUE (s.sendBars[0]->isVisible());
}

// A bus's colour recolours the sends to it, the bar or the subgroup switch that stands for it.
TEST_F (MixerStripTest, BusColourRecoloursItsSends)
{
    auto& s = makeStrip (7);
    // Send 2 becomes a subgroup switch, so the colour is checked on a bar (send 0) and on a switch
    // (send 2).
    strip (7).mix->sends[2]->tap->setIndex (5);
    deliverPosted();

    for (const int bus : { 0, 2 })
    {
        strip (ChannelIndex::firstBus + bus).config->color->setIndex (3);
        deliverPosted();
    }

    EXPECT_EQ (s.sendBars[0]->findColour (juce::Slider::rotarySliderFillColourId), stripPaletteColour (3));
    EXPECT_EQ (s.subgroupSwitches[2]->findColour (juce::TextButton::buttonOnColourId), stripPaletteColour (3));
    // Bus 1 was not recoloured, so send bar 1 keeps its own colour.
    EXPECT_NE (s.sendBars[1]->findColour (juce::Slider::rotarySliderFillColourId), stripPaletteColour (3));
}

// Taps, bus links and bus colours show anew only the sends they touch: whatever order they come
// in, the strip shows each send as a strip built afterwards does (bar or subgroup switch, pan,
// parameter, value, and the colour of what is shown).
TEST_F (MixerStripTest, SendsShownByEntriesMatchAStripBuiltAfterwards)
{
    auto& s = makeStrip (7);

    struct Step { Cparam* param; int value; };
    // The steps build on each other: each runs on the model the earlier steps left behind.
    const Step steps[] = {
        { strip (21).link, 1 },                                     // buses 1-2 linked
        { strip (7).mix->sends[1]->tap, 5 },                        // the hidden half as a subgroup
        { strip (7).mix->sends[0]->tap, 5 },
        { strip (ChannelIndex::firstBus + 1).config->color, 4 },
        { strip (21).link, 0 },                                     // both halves shown again
        { strip (7).mix->sends[0]->tap, 2 },
        { strip (7).mix->sends[3]->level, 100 },
        { strip (23).link, 1 },
        { strip (7).mix->sends[2]->pan, 10 },
        { strip (ChannelIndex::firstBus + 7).config->color, 6 },    // an effect send
    };

    for (const auto& step : steps)
    {
        step.param->setIndex (step.value);
        deliverPosted();

        // A strip built from the current model is the reference. Its construction entries are
        // dropped, so they do not reach the strip under test at the next step.
        const MixerStrip fresh (&bench.host, 7);
        bench.takePosted();
        // Names the step in every failure, as path = value.
        const auto at = juce::String (step.param->path) + " = " + juce::String (step.value);

        // Shown alike: visible or not, the same parameter, and the colour of what is shown.
        const auto expectAlike = [&at] (const auto& shown, const auto& afresh, int colourId, const juce::String& what)
        {
            EXPECT_EQ (shown.isVisible(), afresh.isVisible()) << at << ", " << what;
            EXPECT_EQ (shown.getParam(), afresh.getParam()) << at << ", " << what;

            // Colour is compared only when the control is shown, since a hidden control's colour
            // is never seen.
            if (shown.isVisible())
            {
                EXPECT_EQ (shown.findColour (colourId), afresh.findColour (colourId)) << at << ", " << what;
            }
        };

        for (size_t k = 0; k < s.sendBars.size(); ++k)
        {
            expectAlike (*s.sendBars[k], *fresh.sendBars[k], juce::Slider::rotarySliderFillColourId, "send " + juce::String (k));
            // The values must match as well, so a send whose level changed (send 3 set to 100)
            // shows that level.
            EXPECT_EQ (s.sendBars[k]->getValue(), fresh.sendBars[k]->getValue()) << at << ", send " << k;
        }

        for (size_t k = 0; k < s.subgroupSwitches.size(); ++k)
            expectAlike (*s.subgroupSwitches[k], *fresh.subgroupSwitches[k], juce::TextButton::buttonOnColourId, "switch " + juce::String (k));

        for (size_t q = 0; q < s.pairPans.size(); ++q)
        {
            expectAlike (*s.pairPans[q], *fresh.pairPans[q], juce::Slider::rotarySliderFillColourId, "pan " + juce::String (q));
            EXPECT_EQ (s.pairPans[q]->getValue(), fresh.pairPans[q]->getValue()) << at << ", pan " << q;
        }
    }
}
