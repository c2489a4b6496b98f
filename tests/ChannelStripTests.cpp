/*
 * Tests ChannelStrip, one strip with fader, level box, mute, solo, DCA and automix buttons,
 * mute-group lamps and a name field, and the free functions it relies on. channelStripBinding
 * picks the parameters for a channel and layer, while dcaButtonLook, muteButtonLook and
 * muteIndicated compute looks. The fixture zeroes the preferences that change what clicks do, sets
 * layer 10, and drains the posted entries. Clicks write parameters at once, but looks change only
 * when deliverPosted hands the posted entries back to the strip. The final test wires a real queue
 * and a fan-out listener to a fake mixer over UDP and checks that selecting and rebinding strips
 * sends nothing.
 */
#include "views/strips/ChannelStrip.h"
#include "views/strips/StripLooks.h"
#include "controls/StripPalette.h"

#include "link/UdpConnection.h"
#include "model/queue/MyMessage.h"
#include "model/services/ScopedGlobal.h"

#include "tests/support/ControlHarness.h"
#include "tests/support/LinkRig.h"
#include "tests/support/Pump.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    /** One strip on the bench's trees, with the preferences that change what a click does set
        to a known state. */
    class ChannelStripTest : public ::testing::Test
    {
    protected:
        ChannelStripTest()
        {
            // With every autosel entry at 0, a solo click neither selects the strip nor clears
            // other solos; the solo tests switch entries 0 and 2 on to get those behaviours.
            for (auto* p : prefs().autosel)
                p->setIndex (0);

            prefs().invertmutes->setIndex (0);
            mixer().prefs->hardmute->setIndex (0);
            mixer().prefs->dcamute->setIndex (0);
            // Layer 10 is the one where strips bind their own fader, per the binding table.
            local().busmaster->setIndex (10);
            local().chan->selidx->setIndex (0);
            bench.takePosted();
        }

        Croot& mixer() { return bench.mixer(); }
        Clocal& local() { return bench.local(); }
        Clocalprefs& prefs() { return *bench.mixer().localPrefs; }
        Cparam& soloSwitch (int i) { return *mixer().stat->soloSwitches[i]; }
        Cchannel& channel (int c) { return *mixer().channels[c]; }

        ChannelStrip& makeStrip (int c)
        {
            // The new strip replaces, and so destroys, any previous one; bench.place gives it the
            // strip's fixed size.
            strip = std::make_unique<ChannelStrip> (&owner, c);
            bench.place (*strip, { 0, 0, ChannelStrip::stripWidth, ChannelStrip::stripHeight });
            return *strip;
        }

        /** The channel area's part: every entry the queue would hand back goes to the strip. */
        std::vector<ChangeEntry> deliverPosted()
        {
            auto entries = bench.takePosted();

            for (const auto& e : entries)
                strip->handleMessage (e);

            // The entries are also returned so that tests can count them with entriesFor.
            return entries;
        }

        static int entriesFor (const std::vector<ChangeEntry>& entries, const void* p)
        {
            int n = 0;

            // A result of 0 or 1 tells whether a click posted a change of p.
            for (const auto& e : entries)
                n += e.data == p ? 1 : 0;

            return n;
        }

        ControlHarness bench { 200, 400 };
        juce::Component owner;
        std::unique_ptr<ChannelStrip> strip;
    };
}

//==============================================================================
TEST_F (ChannelStripTest, BindingTableFollowsStripKindAndLayer)
{
    const auto send = [this] (int c, int s) { return channel (c).mix->sends[s]->level; };
    const auto fader = [this] (int c) { return channel (c).mix->fader; };
    const auto dca = [this] (int n) { return mixer().dcas[n]; };

    // Layers 0 to 9 bind that send's level, and 10 and 12 the channel's own fader; buses from 21,
    // channel 31 and the DCAs take their fader at any layer. Solo is the channel up to 20 and the
    // channel plus 18 after it. Automix exists below 16, and DCA and mute groups exist in every
    // row up to 30.
    const struct
    {
        int channel, layer;
        Cparam* fader;
        Cparam* mute;
        int solo, bars;
        bool automix, grouped;
        Cparam* colour;
    } cases[] =
    {
        { 0, 10, fader (0), channel (0).mix->on, 0, 1, true, true, channel (0).config->color },
        { 3, 4, send (3, 4), channel (3).mix->on, 3, 1, true, true, channel (3).config->color },
        { 15, 9, send (15, 9), channel (15).mix->on, 15, 1, true, true, channel (15).config->color },
        { 5, 12, fader (5), channel (5).mix->on, 5, 1, true, true, channel (5).config->color },    // a DCA layer leaves the main mix
        { 16, 7, send (16, 7), channel (16).mix->on, 16, 2, false, true, channel (16).config->color },
        { 20, 10, fader (20), channel (20).mix->on, 20, 2, false, true, channel (20).config->color },
        { 21, 3, fader (21), channel (21).mix->on, 39, 1, false, true, channel (21).config->color },  // buses take no layer
        { 26, 10, fader (26), channel (26).mix->on, 44, 1, false, true, channel (26).config->color },
        { 30, 10, fader (30), channel (30).mix->on, 48, 1, false, true, channel (30).config->color },
        { 31, 10, fader (31), channel (31).mix->on, 49, 2, false, false, channel (31).config->color },
        { 32, 10, dca (0)->fader, dca (0)->on, 50, 1, false, false, dca (0)->config->color },
        { 35, 10, dca (3)->fader, dca (3)->on, 53, 1, false, false, dca (3)->config->color },
    };

    // One strip is rebound for every row, so controls that one kind shows must be hidden again for
    // the next.
    auto& s = makeStrip (0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.channel) + " / layer " + juce::String (c.layer));
        const auto b = channelStripBinding (mixer(), c.channel, c.layer);
        EXPECT_EQ (b.fader, c.fader);
        EXPECT_EQ (b.mute, c.mute);
        EXPECT_EQ (b.solo, &soloSwitch (c.solo));
        EXPECT_EQ (b.barCount, c.bars);
        EXPECT_EQ (b.colour, c.colour);
        EXPECT_EQ (b.automixGroup != nullptr, c.automix);
        EXPECT_EQ (b.dca != nullptr, c.grouped);
        EXPECT_EQ (b.muteGroups != nullptr, c.grouped);

        // The strip binds what the table says and hides what the kind lacks.
        s.setLayer (c.layer);
        s.setChannel (c.channel);
        EXPECT_EQ (s.fader.getParam(), c.fader);
        EXPECT_EQ (s.levelBox.getParam(), c.fader);
        EXPECT_EQ (s.mute.getParam(), c.mute);
        EXPECT_EQ (s.solo.getParam(), &soloSwitch (c.solo));
        EXPECT_EQ (s.fader.getBarCount(), c.bars);
        EXPECT_EQ (s.automixButton.isVisible(), c.channel < 16);
        EXPECT_EQ (s.dcaButton.isVisible(), c.grouped);
        EXPECT_EQ (s.lamps[0].isVisible(), c.grouped);
        EXPECT_TRUE (s.solo.isVisible());
    }
}

TEST_F (ChannelStripTest, SoloSwitchesOfBusesMainAndDcasLieAfterTheChannelArea)
{
    // Worked: 27 + 18 = 45 and 32 + 18 = 50.
    const struct { int channel, solo; } cases[] = { { 0, 0 }, { 20, 20 }, { 21, 39 }, { 26, 44 }, { 27, 45 }, { 31, 49 }, { 32, 50 }, { 35, 53 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.channel);
        auto& s = makeStrip (c.channel);
        s.setChannel (c.channel);
        bench.takePosted();

        gestures::click (s.solo);
        EXPECT_EQ (soloSwitch (c.solo).getIndex(), 1);
        // Clears the switch so the next row's click turns its own switch on from 0.
        soloSwitch (c.solo).setIndex (0);
    }
}

TEST_F (ChannelStripTest, OneSoloClickChangesTheSwitchOnce)
{
    auto& s = makeStrip (4);
    auto& sw = soloSwitch (4);
    // The switch starts off so the first click turns it on; each click must post exactly one entry
    // for it.
    sw.setIndex (0);
    bench.takePosted();

    gestures::click (s.solo);
    EXPECT_EQ (sw.getIndex(), 1);
    // The button lights right after the click, before any entry is delivered.
    EXPECT_TRUE (s.solo.getToggleState());
    EXPECT_EQ (entriesFor (deliverPosted(), &sw), 1);

    gestures::click (s.solo);
    EXPECT_EQ (sw.getIndex(), 0);
    EXPECT_FALSE (s.solo.getToggleState());
    EXPECT_EQ (entriesFor (deliverPosted(), &sw), 1);
}

TEST_F (ChannelStripTest, ExclusiveSoloClearsEveryOtherSolo)
{
    // autosel[2] makes solo exclusive.
    prefs().autosel[2]->setIndex (1);
    auto& s = makeStrip (3);

    // Solos are spread over channels, buses, the strip at 31 and the DCAs.
    for (int i : { 0, 5, 39, 49, 53 })
        soloSwitch (i).setIndex (1);

    bench.takePosted();
    gestures::click (s.solo);

    for (int i = 0; i < Cstate::soloSwitchCount; ++i)
        EXPECT_EQ (soloSwitch (i).getIndex(), i == 3 ? 1 : 0) << i;

    deliverPosted();
    EXPECT_TRUE (s.solo.getToggleState());

    // A lit solo pressed again goes off with all the others.
    soloSwitch (7).setIndex (1);
    gestures::click (s.solo);

    for (int i = 0; i < Cstate::soloSwitchCount; ++i)
        EXPECT_EQ (soloSwitch (i).getIndex(), 0) << i;

    deliverPosted();
    EXPECT_FALSE (s.solo.getToggleState());
}

TEST_F (ChannelStripTest, SoloSelectsTheStripWhenFollowingTheLastSolo)
{
    auto& s = makeStrip (6);
    // With autosel[0] still 0, the click toggles solo but leaves the selection at 0.
    gestures::click (s.solo);
    EXPECT_EQ (local().chan->selidx->getIndex(), 0);

    prefs().autosel[0]->setIndex (1);
    gestures::click (s.solo);
    // With autosel[0] on, the click also writes selidx to the strip's channel.
    EXPECT_EQ (local().chan->selidx->getIndex(), 6);
    deliverPosted();
    EXPECT_TRUE (s.isSelected());
}

TEST_F (ChannelStripTest, DcaButtonClearsOrJoinsTheDcaOfTheLayer)
{
    auto& dca = *channel (2).grp->dca;
    // Layers 11 to 14 join DCA 1 to 4 as bit 1 << (layer - 11): 13 gives 4 and 14 gives 8.
    const struct { int before, busmaster, after; } cases[] =
    {
        { 0, 10, 0 },       // unassigned outside a DCA layer: nothing
        { 0, 3, 0 },
        { 0, 11, 1 },       // joins DCA 1..4 of the layer
        { 0, 13, 4 },
        { 0, 14, 8 },
        { 5, 10, 0 },       // assigned: every assignment cleared, whatever the layer
        { 2, 12, 0 },
    };

    auto& s = makeStrip (2);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.before) + " / " + juce::String (c.busmaster));
        dca.setIndex (c.before);
        local().busmaster->setIndex (c.busmaster);
        // Delivering the setup entries lets the strip take in the new layer and mask before the
        // click, and drains them so the count below sees only the click's entries.
        deliverPosted();

        gestures::click (s.dcaButton);
        EXPECT_EQ (dca.getIndex(), c.after);
        const auto posted = deliverPosted();
        // An unchanged mask posts nothing; a change posts one entry.
        EXPECT_EQ (entriesFor (posted, &dca), c.before == c.after ? 0 : 1);
    }
}

TEST_F (ChannelStripTest, DcaButtonLookFollowsTheLowestDcaAndItsColour)
{
    // The text is the lowest DCA in the mask: 6 holds DCAs 2 and 3, so 2; 12 holds 3 and 4, so 3;
    // 8 holds only 4. Every DCA gets the row's colour index.
    const struct { int mask, colour; const char* text; bool lit; juce::uint32 buttonOn, textOn; } cases[] =
    {
        { 0, 1, " ", false, 0, 0 },
        { 1, 1, "1", true, 0xffe72d2e, 0xff000000 },
        { 6, 0, "2", true, 0xff000000, 0xff808080 },    // black shows grey text
        { 8, 8, "4", true, 0xff808080, 0xff000000 },    // inverted black: grey button
        { 12, 12, "3", true, 0xff000000, 0xff0060ff },   // inverted blue: blue text on black
    };

    auto& s = makeStrip (9);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mask);

        for (auto* d : mixer().dcas)
            d->config->color->setIndex (c.colour);

        // The strip must show the same text and lit state once the mask's entry reaches it.
        const auto look = dcaButtonLook (mixer(), c.mask);
        EXPECT_EQ (look.text, c.text);
        EXPECT_EQ (look.lit, c.lit);
        EXPECT_EQ (look.coloured, c.mask != 0);

        if (c.mask != 0)
        {
            EXPECT_EQ (look.buttonOn, juce::Colour (c.buttonOn));
            EXPECT_EQ (look.textOn, juce::Colour (c.textOn));
        }

        channel (9).grp->dca->setIndex (c.mask);
        deliverPosted();
        EXPECT_EQ (s.dcaButton.getButtonText(), c.text);
        EXPECT_EQ (s.dcaButton.getToggleState(), c.lit);

        if (c.mask != 0)
        {
            EXPECT_EQ (s.dcaButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (c.buttonOn));
        }
    }

    // An unassigned strip keeps its last colours and shows a blank, unlit button.
    channel (9).grp->dca->setIndex (0);
    deliverPosted();
    EXPECT_EQ (s.dcaButton.getButtonText(), " ");
    EXPECT_FALSE (s.dcaButton.getToggleState());
}

TEST_F (ChannelStripTest, MuteLookTable)
{
    // A pure table of the four combinations of inverted mutes and indicated mute.
    const struct { bool invert, indicated; const char* text; juce::uint32 button, buttonOn, textOn, textOff; } cases[] =
    {
        { false, false, "Mute", 0xffff4242, 0xff515050, 0xffbdbbba, 0xffff4242 },
        { false, true, "Mute", 0xffff4242, 0xff515050, 0xffff4242, 0xffff4242 },
        { true, false, "On", 0xff515050, 0xff22ff22, 0xff22ff22, 0xffbdbbba },
        { true, true, "On", 0xff515050, 0xff515050, 0xff22ff22, 0xffbdbbba },
    };

    for (const auto& c : cases)
    {
        const auto look = muteButtonLook (c.invert, c.indicated);
        EXPECT_STREQ (look.text, c.text);
        EXPECT_EQ (look.button, juce::Colour (c.button));
        EXPECT_EQ (look.buttonOn, juce::Colour (c.buttonOn));
        EXPECT_EQ (look.textOn, juce::Colour (c.textOn));
        EXPECT_EQ (look.textOff, juce::Colour (c.textOff));
    }
}

TEST_F (ChannelStripTest, HardMuteAndDcaMuteMarkTheStripAsSilenced)
{
    auto& s = makeStrip (1);
    // Mask 2 is mute group 2 (index 1, lamp 1) and mask 4 is DCA 3 (dcas[2]). Group 2 starts off
    // and DCA 3 on, so nothing silences the strip yet.
    auto& group2 = *mixer().config->muteGroups[1];
    auto& dca3 = *mixer().dcas[2]->on;
    group2.setIndex (0);
    dca3.setIndex (1);
    channel (1).grp->mute->setIndex (2);
    channel (1).grp->dca->setIndex (4);
    deliverPosted();
    EXPECT_TRUE (s.lamps[1].getToggleState());
    EXPECT_FALSE (s.lamps[0].getToggleState());

    // The group switched on silences the strip only while hard mute is on.
    group2.setIndex (1);
    deliverPosted();
    EXPECT_FALSE (s.isMuteIndicated());
    mixer().prefs->hardmute->setIndex (1);
    deliverPosted();
    EXPECT_TRUE (s.isMuteIndicated());
    EXPECT_EQ (s.mute.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffff4242));

    group2.setIndex (0);
    deliverPosted();
    EXPECT_FALSE (s.isMuteIndicated());

    // A muted DCA silences it while DCA mute is on; the main strip never counts as a member.
    mixer().prefs->dcamute->setIndex (1);
    // Setting on to 0 mutes DCA 3, which strip 1 belongs to through mask 4; setting it back to 1
    // lifts the indication.
    dca3.setIndex (0);
    deliverPosted();
    EXPECT_TRUE (s.isMuteIndicated());
    EXPECT_FALSE (muteIndicated (mixer(), 31, 0, 4));
    dca3.setIndex (1);
    deliverPosted();
    EXPECT_FALSE (s.isMuteIndicated());
}

TEST_F (ChannelStripTest, InvertedMutesReadOnAndShowGreenWhileTheStripSounds)
{
    auto& s = makeStrip (0);
    // on = 1 means the channel sounds, so with inverted mutes the button is lit and reads On.
    channel (0).mix->on->setIndex (1);
    deliverPosted();
    EXPECT_EQ (s.mute.getButtonText(), "Mute");

    prefs().invertmutes->setIndex (1);
    deliverPosted();
    EXPECT_EQ (s.mute.getButtonText(), "On");
    EXPECT_TRUE (s.mute.getToggleState());

    const auto green = [] (juce::Colour c) { return c.getGreen() > 200 && c.getRed() < 100 && c.getBlue() < 100; };
    const auto picture = PixelProbe::render (*strip);
    // More than 100 bright green pixels inside the mute button shows the green look; after muting,
    // fewer than 40 must remain.
    EXPECT_GT (PixelProbe::count (picture, green, s.mute.getBounds()), 100);

    // Muting it turns the button grey.
    gestures::click (s.mute);
    EXPECT_EQ (channel (0).mix->on->getIndex(), 0);
    deliverPosted();
    EXPECT_LT (PixelProbe::count (PixelProbe::render (*strip), green, s.mute.getBounds()), 40);
}

TEST_F (ChannelStripTest, LampsFlipTheirMuteGroupBit)
{
    auto& s = makeStrip (18);
    auto& mask = *channel (18).grp->mute;
    mask.setIndex (0);
    deliverPosted();

    // Lamp k flips bit 1 << k: lamp 2 turns 0 into 4, then lamp 0 gives 5 and lamp 2 again gives
    // 1.
    gestures::click (s.lamps[2]);
    EXPECT_EQ (mask.getIndex(), 4);
    deliverPosted();
    EXPECT_TRUE (s.lamps[2].getToggleState());

    gestures::click (s.lamps[0]);
    gestures::click (s.lamps[2]);
    EXPECT_EQ (mask.getIndex(), 1);
    deliverPosted();
    EXPECT_TRUE (s.lamps[0].getToggleState());
    EXPECT_FALSE (s.lamps[2].getToggleState());
}

TEST_F (ChannelStripTest, AutomixButtonChoosesTheEnabledGroupAndShowsTheWeight)
{
    auto& config = *mixer().config;
    auto& group = *channel (7).automix->group;
    config.amixenableX->setIndex (0);
    config.amixenableY->setIndex (1);
    group.setIndex (0);
    auto& s = makeStrip (7);
    s.setChannel (7);
    bench.takePosted();
    EXPECT_FALSE (s.fader.isAutoShown());

    // With only Y enabled, the click joins group 2.
    gestures::click (s.automixButton);
    EXPECT_EQ (group.getIndex(), 2);
    deliverPosted();
    EXPECT_EQ (s.automixButton.getButtonText(), "Y");
    EXPECT_TRUE (s.automixButton.getToggleState());
    EXPECT_TRUE (s.fader.isAutoShown());
    EXPECT_EQ (s.fader.getAutoParam(), channel (7).automix->weight);

    // Disabling Y at the mixer hides the weight; X enabled makes the next click leave the group.
    config.amixenableY->setIndex (0);
    deliverPosted();
    EXPECT_FALSE (s.fader.isAutoShown());
    config.amixenableX->setIndex (1);
    // With X enabled again, clicking the lit button leaves the group and writes 0.
    gestures::click (s.automixButton);
    EXPECT_EQ (group.getIndex(), 0);
    deliverPosted();
    EXPECT_EQ (s.automixButton.getButtonText(), " ");
    EXPECT_FALSE (s.automixButton.getToggleState());
}

TEST_F (ChannelStripTest, BindingWritesNothing)
{
    auto& config = *mixer().config;
    config.amixenableX->setIndex (1);
    channel (3).automix->group->setIndex (1);
    channel (3).grp->dca->setIndex (3);
    auto& s = makeStrip (3);
    bench.takePosted();

    // Rebinding across send, main and DCA layers must not post. The refresh then takes layer 4
    // from busmaster.
    for (int layer : { 10, 0, 9, 12, 10 })
    {
        s.setLayer (layer);
        s.setChannel (3);
    }

    local().busmaster->setIndex (4);
    bench.takePosted();
    s.refresh();
    EXPECT_EQ (s.getLayer(), 4);

    // Binding shows the automix group from the tree; it posts nothing.
    EXPECT_TRUE (bench.takePosted().empty());
    EXPECT_EQ (s.automixButton.getButtonText(), "X");
    // DCA mask 3 holds DCAs 1 and 2, so the button shows 1; automix group 1 shows X.
    EXPECT_EQ (s.dcaButton.getButtonText(), "1");
}

TEST_F (ChannelStripTest, SendLayerBindsTheFaderAndFramesTheStripInTheBusColour)
{
    // Layer 2 binds send 2, which feeds channel 23, so strip 10 is framed in that bus's colour.
    channel (23).config->color->setIndex (3);     // bus 3 yellow
    local().busmaster->setIndex (2);
    auto& s = makeStrip (10);
    bench.takePosted();
    s.refresh();

    auto* level = channel (10).mix->sends[2]->level;
    EXPECT_EQ (s.fader.getParam(), level);

    // A change of that send reaches the fader and the box; the main fader is not shown.
    level->setIndex (100);
    deliverPosted();
    EXPECT_EQ ((int) s.fader.getMainSlider().getValue(), 100);

    const auto picture = PixelProbe::render (*strip);
    // x 1 and x 45 at height 150 sit near both side edges of the strip.
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 1, 150, stripPaletteColour (3)));
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 45, 150, stripPaletteColour (3)));
}

TEST_F (ChannelStripTest, SelectionMarksTheStrip)
{
    auto& s = makeStrip (12);
    // Selection follows only selidx's entry. The level box text and the left edge take the
    // selection colour, and lose it when another channel is selected.
    local().chan->selidx->setIndex (12);
    deliverPosted();
    EXPECT_TRUE (s.isSelected());
    EXPECT_EQ (s.levelBox.findColour (juce::TextEditor::textColourId), juce::Colour (0xff42f2e8));

    auto picture = PixelProbe::render (*strip);
    EXPECT_TRUE (PixelProbe::pixelNear (picture, 0, 200, juce::Colour (0xff42f2e8)));

    local().chan->selidx->setIndex (2);
    deliverPosted();
    EXPECT_FALSE (s.isSelected());
    EXPECT_EQ (s.levelBox.findColour (juce::TextEditor::textColourId), juce::Colour (0xffededed));
    picture = PixelProbe::render (*strip);
    EXPECT_FALSE (PixelProbe::pixelNear (picture, 0, 200, juce::Colour (0xff42f2e8)));
}

TEST_F (ChannelStripTest, EmptyNameShowsTheDefaultNameAndColourRecoloursTheCap)
{
    auto& s = makeStrip (22);
    s.setChannel (22);
    auto& name = *channel (22).config->name;
    name.parseText ("Drums");
    deliverPosted();
    EXPECT_EQ (s.nameField.getText(), "Drums");

    // An empty name falls back to the default, Bus 2 for channel 22.
    name.parseText ("");
    deliverPosted();
    EXPECT_EQ (s.nameField.getText(), "Bus 2");

    channel (22).config->color->setIndex (10);
    deliverPosted();
    EXPECT_EQ (s.nameField.getColourIndex(), 10);
    EXPECT_EQ (s.fader.getMainSlider().findColour (juce::Slider::thumbColourId), stripPaletteColour (2));
}

//==============================================================================
// The strips against the fake mixer over UDP loopback: run in a loopback-only namespace.

namespace
{
    /** Stands where the main content stands: every change the queue delivers goes to the strips,
        as the channel area hands it on. */
    class StripFanOut : public juce::MessageListener
    {
    public:
        void handleMessage (const juce::Message& message) override
        {
            // Each change in the message goes to every strip in turn. handled counts changes,
            // matching the per-change count the queue hook keeps in delivered.
            if (auto* m = dynamic_cast<const MyMessage*> (&message))
            {
                m->forEachChange ([this] (const ChangeEntry& entry)
                {
                    for (auto* s : strips)
                        s->handleMessage (entry);

                    ++handled;
                });
            }
        }

        std::vector<ChannelStrip*> strips;
        // settle compares it with delivered to tell when every delivered change has reached the
        // strips.
        std::atomic<int> handled { 0 };
    };
}

TEST (ChannelStripLinkTest, SelectingAndBindingStripsSendsNothingToTheMixer)
{
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());

    // A strip with an enabled automix group and a DCA: the looks most tempting to re-send.
    auto& config = *mixerTree->config;
    // Automix group 1 with X enabled, and DCA mask 2, give strip 3 a lit automix button and a DCA
    // button.
    config.amixenableX->setIndex (1);
    mixerTree->channels[3]->automix->group->setIndex (1);
    mixerTree->channels[3]->grp->dca->setIndex (2);
    localTree->busmaster->setIndex (10);
    localTree->chan->selidx->setIndex (0);

    StripFanOut fanOut;
    std::atomic<int> delivered { 0 };
    CmessageQueue queue { &fanOut };
    queue.setMixerRoot (mixerTree);
    // Datagrams go out through the connection, and every change the queue delivers increments
    // delivered.
    queue.setHooks ({ sendThroughConnection, {}, [&delivered] (const ChangeEntry&) { ++delivered; } });
    // Installs the queue as the global messageQueue for this scope, so strip clicks post to it.
    const ScopedGlobal<CmessageQueue> installed { messageQueue, &queue };
    osc::LinkState::connected = true;

    juce::Component area;
    area.setBounds (0, 0, 47 * 23, ChannelStrip::stripHeight);
    area.setVisible (true);
    std::vector<std::unique_ptr<ChannelStrip>> strips;

    // Channels 0 to 21 sit at matching vector positions, so strips[c] below is channel c; 31 and
    // 33 follow at positions 22 and 23.
    for (int c : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 31, 33 })
    {
        strips.push_back (std::make_unique<ChannelStrip> (nullptr, c));
        area.addAndMakeVisible (*strips.back());
        strips.back()->setBounds (1 + 47 * (int) (strips.size() - 1), 0, 47, ChannelStrip::stripHeight);
        fanOut.strips.push_back (strips.back().get());

        if (c > 20)
            strips.back()->setChannel (c);
    }

    // Runs the queue and the message loop until what the strips posted back is handled too.
    const auto settle = [&]
    {
        // Four rounds let entries that the strips post while handling a change be sent and
        // delivered in turn.
        for (int round = 0; round < 4; ++round)
        {
            queue.drain();
            ASSERT_TRUE (pumpUntil ([&] { return fanOut.handled.load() >= delivered.load(); }));
        }
    };

    // Settling before clearing keeps startup traffic out of the received list.
    settle();
    rig.mixer.clearReceived();

    // Select strips by their name fields and by the selected-channel parameter, change the
    // sends-on-fader layer there and back, and bind every strip again.
    for (int c : { 3, 7, 16 })
    {
        // Clicking a name field writes selidx for that channel.
        gestures::click (strips[(size_t) c]->nameField);
        settle();
        EXPECT_EQ (localTree->chan->selidx->getIndex(), c);
    }

    localTree->chan->selidx->setIndex (3);
    settle();

    // Covers a send layer, layer 12 (which the binding table treats as a DCA layer), and layer 10.
    for (int layer : { 2, 12, 10 })
    {
        localTree->busmaster->setIndex (layer);

        for (auto& s : strips)
            s->refresh();

        settle();
    }

    for (auto& s : strips)
        s->setChannel (s->getChannel());

    settle();
    EXPECT_TRUE (strips[3]->isSelected());
    EXPECT_EQ (strips[3]->automixButton.getButtonText(), "X");

    // A real edit afterwards is the marker: once it arrives, anything sent before it has too.
    gestures::click (strips[5]->mute);
    settle();
    ASSERT_TRUE (rig.pumpUntilReceived ("/ch/06/mix/on", 1));

    std::vector<std::string> others;

    for (const auto& d : rig.mixer.getReceived())
        if (d.address != "/ch/06/mix/on")
            others.push_back (d.address);

    EXPECT_TRUE (others.empty()) << others.front();
    // The mute click itself must go out exactly once.
    EXPECT_EQ (rig.mixer.countReceived ("/ch/06/mix/on"), 1);
    osc::LinkState::connected = false;
}
