// The "Channel" page: which controls each kind of strip shows, the sends with their group
// switches and linked pans, the group buttons and what showing a channel writes (nothing).

#include "support/ControlHarness.h"
#include "support/Gestures.h"
#include "support/PixelProbe.h"
#include "support/ScriptedDialogs.h"

#include "controls/StripPalette.h"
#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"
#include "views/pages/ChannelDetails.h"

#include <string>
#include <vector>

namespace
{
    // A ChannelDetails page placed at full size on a ControlHarness and built with a null owner.
    // Tests choose either to read the harness's queue or to deliver it to the page.
    class ChannelDetailsTest : public ::testing::Test
    {
    protected:
        ChannelDetailsTest()
        {
            bench.place (page, { 0, 0, ChannelDetails::pageWidth, ChannelDetails::pageHeight });
            // Drops whatever placing posted, so later takePosted calls return only what a test
            // step produced.
            bench.takePosted();
        }

        // No bounds check: c must be a strip the harness's mixer holds, which is 0 to 35 in these
        // tests.
        Cchannel& strip (int c) { return *bench.mixer().channels[c]; }

        /** Shows a channel and hands the page what that posted, as the channel area would. */
        std::vector<ChangeEntry> show (int c)
        {
            // The entries are returned and not delivered, so a caller can prove that showing a
            // channel posts nothing.
            page.setChannel (c);
            return bench.takePosted();
        }

        void deliverPosted()
        {
            // The page refreshes its controls only from delivered entries, so after a click or a
            // model write the toggle states stay stale until this runs.
            for (const auto& e : bench.takePosted())
                page.handleMessage (e);
        }

        /** The names of the controls of the table that are visible, for a compact comparison. */
        std::string visibleSet()
        {
            // The order of this table fixes the order of the names in the result, so the expected
            // strings must list names in the same order. Only the first bus send, the first effect
            // send and the first button of each group stand in for their rows.
            const struct { const char* name; juce::Component* c; } controls[] = {
                { "return", &page.returnSwitch }, { "phantom", &page.phantomSwitch }, { "polarity", &page.polaritySwitch },
                { "link", &page.linkSwitch }, { "insert", &page.insertSwitch }, { "insertBox", &page.insertBox },
                { "mainInsertBox", &page.mainInsertBox }, { "gain", &page.gainFader }, { "trim", &page.trimFader },
                { "gatePreview", &page.gatePreview }, { "gateOn", &page.gateOn }, { "gateThr", &page.gateThreshold },
                { "gateGr", &page.gateMeter }, { "eqPreview", &page.eqPreview }, { "eqOn", &page.eqOn },
                { "lowCut", &page.lowCutSwitch }, { "lowCutFreq", &page.lowCutFader },
                { "compPreview", &page.compressorPreview }, { "compOn", &page.compressorOn },
                { "compThr", &page.compressorThreshold }, { "compGr", &page.compressorMeter },
                { "send1", &page.busSends[0] }, { "fxSend1", &page.fxSends[0] }, { "main", &page.mainSwitch },
                { "pan", &page.panBar }, { "automix", &page.groups.automixButtons[0] }, { "dca", &page.groups.dcaButtons[0] },
                { "mute", &page.groups.muteButtons[0] },
            };

            // Names are joined by single spaces with none leading: if only gain and pan are
            // visible, the result is "gain pan". The result is empty if nothing is visible.
            std::string names;

            for (const auto& c : controls)
                if (c.c->isVisible())
                    names += std::string (names.empty() ? "" : " ") + c.name;

            return names;
        }

        // Members are built in declaration order, so the harness exists before the page is built,
        // and the page is destroyed first.
        ControlHarness bench { ChannelDetails::pageWidth, ChannelDetails::pageHeight };
        ChannelDetails page { nullptr };
    };
}

//==============================================================================
TEST_F (ChannelDetailsTest, EachKindOfStripShowsItsControlsAndSelectingSendsNothing)
{
    currentModelClass = 0;

    // Compared with the input strip, the aux return drops the input-only controls but keeps gain.
    // The effect return also loses gain. Bus 3 keeps link, insert, EQ and compressor. Main LR
    // loses link, the main switch and every group button, and uses its own insert box.
    const struct { int channel; const char* visible; } cases[] = {
        { 0, "return phantom polarity link insert insertBox gain trim gatePreview gateOn gateThr gateGr eqPreview eqOn "
             "lowCut lowCutFreq compPreview compOn compThr compGr send1 fxSend1 main pan automix dca mute" },
        { 16, "return gain trim eqPreview eqOn send1 fxSend1 main pan dca mute" },        // aux return
        { 18, "return trim eqPreview eqOn send1 fxSend1 main pan dca mute" },             // an effect return
        { 23, "link insert insertBox eqPreview eqOn compPreview compOn compThr compGr main pan dca mute" },   // bus 3
        { 31, "insert mainInsertBox eqPreview eqOn compPreview compOn compThr compGr pan" },   // main LR
    };

    for (const auto& c : cases)
    {
        const auto posted = show (c.channel);
        EXPECT_TRUE (page.isVisible()) << c.channel;
        EXPECT_EQ (visibleSet(), c.visible) << "channel " << c.channel;
        // An empty queue after every show proves that selecting a strip writes no parameter.
        EXPECT_TRUE (posted.empty()) << "channel " << c.channel << " posted " << posted.size();
    }

    // A newer model class has no return switch or trim.
    currentModelClass = 2;
    show (0);
    EXPECT_FALSE (page.returnSwitch.isVisible());
    EXPECT_FALSE (page.trimFader.isVisible());
    currentModelClass = 0;
}

TEST_F (ChannelDetailsTest, EffectSendsAndDcasHideThePage)
{
    // Per the test's name, these strips are effect sends and DCAs. Showing channel 0 first makes
    // the page visible, so each hide is a change from shown.
    for (int c : { 27, 30, 32, 35 })
    {
        show (0);
        ASSERT_TRUE (page.isVisible());
        show (c);
        EXPECT_FALSE (page.isVisible()) << c;
    }
}

TEST_F (ChannelDetailsTest, ASubGroupTapShowsThePowerSwitchInPlaceOfTheSliderAndNoMark)
{
    // Tap index 5 on the fourth send is, per the test's name, a subgroup tap. Only that row swaps
    // its slider for the switch; row 2 keeps its slider.
    strip (0).mix->sends[3]->tap->setIndex (5);
    show (0);

    EXPECT_FALSE (page.busSends[3].isVisible());
    EXPECT_TRUE (page.groupSwitches[3].isVisible());
    // Send rows start at y 26 and are 25 pixels apart, so row 3 starts at 26 + 25 * 3 = 101.
    EXPECT_EQ (page.groupSwitches[3].getBounds(), juce::Rectangle<int> (603, 101, 24, 24));
    EXPECT_TRUE (page.busSends[2].isVisible());
    EXPECT_FALSE (page.groupSwitches[2].isVisible());

    // The 0 dB mark stands beside the visible sliders only: the page's own drawing.
    juce::Image picture (juce::Image::ARGB, ChannelDetails::pageWidth, ChannelDetails::pageHeight, true);
    {
        // The scoped block ends the Graphics before any pixel of the image is read. The image
        // starts cleared, so only the page's own paint is tested.
        juce::Graphics g (picture);
        page.paint (g);
    }

    // The mark sits 10 pixels into a row: row 2 at y 26 + 50 + 10 = 86 has the mark, row 3 at y
    // 111 does not, because that row shows the switch.
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 637, 26 + 25 * 2 + 10, juce::Colour (0xffaaaaaa), 8));
    EXPECT_FALSE (PixelProbe::near (picture.getPixelAt (637, 26 + 25 * 3 + 10), juce::Colour (0xffaaaaaa), 8));
}

TEST_F (ChannelDetailsTest, LinkedBusesOneAndTwoShowOnePanInTheSecondRow)
{
    // Linking strip 21 pairs buses 1 and 2. Input 4's page then shows one pan, bound to send 1's
    // pan, in place of send 2's slider. Row 4 is unaffected because buses 3 and 4 stay unlinked.
    strip (21).link->setIndex (1);
    show (4);

    EXPECT_FALSE (page.busSends[1].isVisible());
    EXPECT_TRUE (page.linkPans[0].isVisible());
    EXPECT_EQ (page.linkPans[0].getParam(), strip (4).mix->sends[0]->pan);
    EXPECT_FALSE (page.linkPans[1].isVisible());
    EXPECT_TRUE (page.busSends[3].isVisible());
}

TEST_F (ChannelDetailsTest, TheLinkPictureFollowsTheLeftOfEachPair)
{
    // Inputs pair 1/2, 3/4 ...; buses pair by their own number, bus 1 with bus 2.
    const struct { int channel; bool left; } cases[] = { { 0, true }, { 1, false }, { 21, true }, { 22, false }, { 26, false } };

    for (const auto& c : cases)
        EXPECT_EQ (ChannelDetails::isLeftOfPair (c.channel), c.left) << c.channel;

    show (21);
    // The link switch is rendered for bus 1, bus 2 and input 1. Bus 1 and bus 2 must differ
    // somewhere, and bus 1 must match input 1 on every one of the 24 x 24 pixels.
    const auto left = PixelProbe::render (page.linkSwitch);
    show (22);
    const auto right = PixelProbe::render (page.linkSwitch);
    show (0);
    const auto inputLeft = PixelProbe::render (page.linkSwitch);

    int differing = 0, same = 0;

    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            differing += left.getPixelAt (x, y) != right.getPixelAt (x, y) ? 1 : 0;
            same += left.getPixelAt (x, y) == inputLeft.getPixelAt (x, y) ? 1 : 0;
        }

    EXPECT_GT (differing, 0);
    EXPECT_EQ (same, 24 * 24);
}

TEST_F (ChannelDetailsTest, DcaButtonsAssignToOneDcaAndAutomixTogglesItsGroup)
{
    auto& grp = *strip (2).grp;
    // Bits 0 and 2 set.
    grp.dca->setIndex (0b101);   // DCAs 1 and 3
    show (2);
    EXPECT_TRUE (page.groups.dcaButtons[0].getToggleState());
    EXPECT_TRUE (page.groups.dcaButtons[2].getToggleState());

    // A DCA click replaces the whole mask: 0b101 becomes 0b010, not 0b111. Clicking the lit button
    // again clears it to 0.
    gestures::click (page.groups.dcaButtons[1]);
    EXPECT_EQ (grp.dca->getIndex(), 0b010);
    // Toggle states follow the model only after delivery.
    deliverPosted();
    EXPECT_FALSE (page.groups.dcaButtons[0].getToggleState());
    EXPECT_TRUE (page.groups.dcaButtons[1].getToggleState());

    gestures::click (page.groups.dcaButtons[1]);
    EXPECT_EQ (grp.dca->getIndex(), 0);

    gestures::click (page.groups.muteButtons[3]);
    gestures::click (page.groups.muteButtons[0]);
    // Bits 3 and 0 are both set after two clicks, so mute buttons add to the mask where DCA
    // buttons replace it.
    EXPECT_EQ (grp.mute->getIndex(), 0b1001);
    deliverPosted();
    EXPECT_TRUE (page.groups.muteButtons[3].getToggleState());

    auto& automix = *strip (2).automix->group;
    automix.setIndex (0);
    // The automix group stores the button's index plus one: the second button writes 2, and a
    // second click writes 0.
    gestures::click (page.groups.automixButtons[1]);
    EXPECT_EQ (automix.getIndex(), 2);
    deliverPosted();
    EXPECT_TRUE (page.groups.automixButtons[1].getToggleState());
    gestures::click (page.groups.automixButtons[1]);
    EXPECT_EQ (automix.getIndex(), 0);
}

TEST_F (ChannelDetailsTest, ADcaColourOfNineLightsItsButtonBlackWithRedText)
{
    show (0);
    // The colour change belongs to DCA 1's config, not to the strip, yet delivering it repaints
    // the strip page's button.
    bench.mixer().dcas[0]->config->color->setIndex (9);
    deliverPosted();

    auto& button = page.groups.dcaButtons[0];
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff000000));
    EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), stripPaletteColour (1));
}

TEST_F (ChannelDetailsTest, TheMainStripShowsBalanceAndBusThreeItsCompressorColumn)
{
    show (31);
    EXPECT_FALSE (page.linkSwitch.isVisible());
    EXPECT_FALSE (page.mainSwitch.isVisible());
    EXPECT_TRUE (page.mainInsertBox.isVisible());
    EXPECT_EQ (page.mainInsertBox.getNumItems(), 5);

    for (auto& b : page.groups.dcaButtons)
        EXPECT_FALSE (b.isVisible());

    show (23);
    EXPECT_TRUE (page.compressorPreview.isVisible());
    EXPECT_TRUE (page.compressorMeter.isVisible());
    EXPECT_FALSE (page.gatePreview.isVisible());
    EXPECT_EQ (page.insertBox.getNumItems(), 9);
}

TEST_F (ChannelDetailsTest, ChangesRefreshTheirControlsAndTheEqSwitchRebindsThePage)
{
    show (0);
    auto& s = strip (0);

    // Each write reaches the page only through deliverPosted, so the check after each delivery
    // shows that the page handled that one change.
    s.gate->on->setIndex (1);
    deliverPosted();
    EXPECT_TRUE (page.gateOn.getToggleState());

    s.mix->pan->setIndex (10);
    deliverPosted();
    EXPECT_EQ ((int) page.panBar.getValue(), 10);

    s.eq->on->setIndex (1);
    deliverPosted();
    EXPECT_TRUE (page.eqOn.getToggleState());
    // Bit 0 of the preview's curve flags follows the EQ switch, so the change reached the preview
    // as well as the button.
    EXPECT_EQ (page.eqPreview.curveFlags & 1, 1);
}

TEST_F (ChannelDetailsTest, TheInsertBoxesRunTheInsertPositionChangeOnce)
{
    // No answers are scripted, so any dialog the change asks would show in getAsked; the last
    // check proves nothing was asked.
    ScriptedDialogs answers;

    // Every unit in insert mode and no strip holding a position: nothing is asked.
    for (auto* unit : bench.mixer().fxUnits)
        unit->insert->setIndex (1);

    for (int c = 0; c < ChannelIndex::stripCount; ++c)
        if (strip (c).insert != nullptr)
            strip (c).insert->sel->setIndex (0);

    show (5);
    // The synchronous notification runs the whole insert change before the next line.
    page.insertBox.setSelectedItemIndex (3, juce::sendNotificationSync);   // "FX2 A"
    EXPECT_EQ (strip (5).insert->sel->getIndex(), 3);

    int writes = 0;

    // Exactly one entry for strip 5's sel shows that the position was written once, not by both
    // the box and the change routine.
    for (const auto& e : bench.takePosted())
        writes += e.data == strip (5).insert->sel ? 1 : 0;

    EXPECT_EQ (writes, 1);

    show (31);
    page.mainInsertBox.setSelectedItemIndex (4, juce::sendNotificationSync);   // "FX4"
    EXPECT_EQ (strip (31).insert->sel->getIndex(), 4);
    EXPECT_TRUE (answers.getAsked().empty());
}

TEST_F (ChannelDetailsTest, EachSendSliderFillsInTheColourOfTheStripItFeeds)
{
    // Strip 22 is bus 2 and strip 28 is effect send 2. Each send slider takes its colour from the
    // strip it feeds, not from channel 0.
    strip (22).config->color->setIndex (1);    // bus 2: red
    strip (28).config->color->setIndex (13);   // effect send 2: inverted magenta
    show (0);

    EXPECT_EQ (page.busSends[1].findColour (juce::Slider::rotarySliderFillColourId), stripPaletteColour (1));
    // Colour index 13 fills with palette colour 5, so the fill is not always the raw index.
    EXPECT_EQ (page.fxSends[1].findColour (juce::Slider::rotarySliderFillColourId), stripPaletteColour (5));
}
