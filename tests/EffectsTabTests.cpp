// The effects tab off the desktop: its insert positions against the strips' insert nodes, the
// entries it routes (meters, effect parameters, type changes), the Tap buttons it shows and the
// page an editor is attached to. Entries come back exactly as the tab's own gestures posted them.

#include "support/ControlHarness.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/PixelProbe.h"
#include "support/RecordingEffectEditor.h"

#include "effects/Cfxinfobox.h"
#include "effects/ChannelEffect.h"
#include "effects/EffectWindows.h"
#include "effects/EffectsContext.h"
#include "link/MeterBank.h"
#include "model/queue/LinkState.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "model/node/NodeKinds.h"

#include <algorithm>

namespace
{
    constexpr int itemCh05 = 5;
    constexpr int fx2B = 4;      // "sel" of slot 1, position B
    constexpr int fx1B = 2;      // "sel" of slot 0, position B
    constexpr int mainIndex = 31;

    /** The tab on the bench at its size in the channel area, with a context of its own. */
    struct TabBench
    {
        TabBench()
        {
            bench.place (tab, { 0, 0, 989, 306 });
            bench.takePosted();
        }

        /** What the channel area does with the queue's output: every posted entry to the tab. */
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                tab.handleMessage (e);
        }

        Cchinsert& insertOf (int channelIndex) { return *bench.mixer().channels[channelIndex]->insert; }
        Cfxunit& unit (int slot) { return *bench.mixer().fxUnits[slot]; }
        const ChannelEffect::SlotControls& slot (int s) const { return tab.getSlot (s); }
        int shown (int s, int position) const { return slot (s).positions[(size_t) position]->getSelectedItemIndex(); }

        /** The user picks an item in an insert position combo. */
        void choose (int s, int position, int item)
        {
            slot (s).positions[(size_t) position]->setSelectedItemIndex (item, juce::sendNotificationSync);
        }

        void retype (int s, int internalType)
        {
            unit (s).type->setIndex (mixerValueOf (internalType));
            deliverPosted();
        }

        ControlHarness bench { 1000, 320 };
        EffectsContext context;
        ChannelEffect tab { nullptr, context };
    };

    /** Puts the effects' meter bank back to silence when a test ends. */
    struct EffectsTabEffectMeters
    {
        ~EffectsTabEffectMeters() { std::fill (values, values + 56, (MeterValue) 0); }

        /** Slot s's block: its outer pairs at level outer, the values between at inner. */
        void set (int s, MeterValue outer, MeterValue inner)
        {
            for (int v = 0; v < 14; ++v)
                values[14 * s + v] = (v <= 1 || v >= 12) ? outer : inner;
        }

        MeterValue* values = meterBankValues (3);
    };

    constexpr MeterValue loud = 0;               // 0 dB
    constexpr MeterValue quiet = -80 * 256;      // -80 dB
}

//==============================================================================
TEST (EffectsTab, ChoosingAChannelMovesTheSlotSideThereAndOffEveryOtherPlace)
{
    TabBench t;

    // Slot 1's B side sits on channel 3 and bus 2; slot 0's A combo shows channel 5.
    t.insertOf (2).sel->setIndex (fx2B);
    t.insertOf (22).sel->setIndex (fx2B);
    t.bench.takePosted();
    t.choose (0, 0, itemCh05);
    t.bench.takePosted();
    ASSERT_EQ (t.shown (0, 0), itemCh05);

    t.choose (1, 1, itemCh05);

    EXPECT_EQ (t.insertOf (2).sel->getIndex(), 0);
    EXPECT_EQ (t.insertOf (22).sel->getIndex(), 0);
    EXPECT_EQ (t.insertOf (4).sel->getIndex(), fx2B);
    EXPECT_STREQ (t.insertOf (4).sel->getString(), "Fx2B");
    EXPECT_EQ (t.shown (1, 1), itemCh05);
    EXPECT_EQ (t.shown (0, 0), 0) << "no other combo keeps Ch 05";

    // The strip's switch shows only while the slot's insert is on.
    auto& stripSwitch = *t.slot (1).stripSwitches[1];
    EXPECT_TRUE (stripSwitch.isBoundTo (t.insertOf (4).on));
    EXPECT_FALSE (stripSwitch.isVisible());

    t.unit (1).insert->setIndex (1);
    t.deliverPosted();
    EXPECT_TRUE (stripSwitch.isVisible());

    t.unit (1).insert->setIndex (0);
    t.deliverPosted();
    EXPECT_FALSE (stripSwitch.isVisible());
}

TEST (EffectsTab, TheMixerReportingTheMainMixOnASlotShowsItInBothPositions)
{
    TabBench t;
    t.unit (2).insert->setIndex (1);
    t.insertOf (mainIndex).sel->setIndex (3);   // "Fx3"
    t.deliverPosted();

    auto& main = t.insertOf (mainIndex);

    for (int position = 0; position < 2; ++position)
    {
        EXPECT_EQ (t.shown (2, position), ChannelEffect::itemMain);
        EXPECT_TRUE (t.slot (2).stripSwitches[(size_t) position]->isBoundTo (main.on));
        EXPECT_TRUE (t.slot (2).stripSwitches[(size_t) position]->isVisible());
    }

    // The switches act on the main mix's insert.
    gestures::click (*t.slot (2).stripSwitches[0]);
    EXPECT_EQ (main.on->getIndex(), 1);

    // Moved to another slot, the main mix leaves this one.
    main.sel->setIndex (1);
    t.deliverPosted();
    EXPECT_EQ (t.shown (2, 0), 0);
    EXPECT_EQ (t.shown (2, 1), 0);
    EXPECT_EQ (t.shown (0, 0), ChannelEffect::itemMain);
    EXPECT_EQ (t.shown (0, 1), ChannelEffect::itemMain);
}

TEST (EffectsTab, ChoosingTheMainMixOnOneSideClearsTheStripsOfBothSides)
{
    TabBench t;
    t.insertOf (1).sel->setIndex (fx1B);
    t.deliverPosted();
    ASSERT_EQ (t.shown (0, 1), 2);

    t.choose (0, 0, ChannelEffect::itemMain);

    EXPECT_EQ (t.insertOf (1).sel->getIndex(), 0) << "the strip of side B is cleared too";
    EXPECT_EQ (t.insertOf (mainIndex).sel->getIndex(), 1);
    EXPECT_EQ (t.shown (0, 0), ChannelEffect::itemMain);
    EXPECT_EQ (t.shown (0, 1), ChannelEffect::itemMain);

    // What comes back from the mixer changes nothing more.
    t.deliverPosted();
    EXPECT_EQ (t.shown (0, 0), ChannelEffect::itemMain);
    EXPECT_EQ (t.shown (0, 1), ChannelEffect::itemMain);

    // A channel on side A takes the main mix off the whole slot.
    t.choose (0, 0, itemCh05);
    EXPECT_EQ (t.insertOf (mainIndex).sel->getIndex(), 0);
    EXPECT_EQ (t.shown (0, 1), 0);
}

TEST (EffectsTab, InsertItemsAndStripsMapBothWays)
{
    const struct { int item; int strip; } cases[] = {
        { 0, -1 }, { 1, 0 }, { 16, 15 }, { 17, 21 }, { 22, 26 }, { 23, 31 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (ChannelEffect::stripOfItem (c.item), c.strip) << c.item;

        if (c.strip >= 0)
        {
            EXPECT_EQ (ChannelEffect::itemOfStrip (c.strip), c.item) << c.strip;
        }
    }

    EXPECT_EQ (ChannelEffect::itemOfStrip (16), 0) << "the aux strip takes no effect";
}

//==============================================================================
TEST (EffectsTab, OnlyTheOuterPairsOfASlotsMeterBlockMoveTheTabsMeters)
{
    // Meters show levels only while connected.
    struct Online
    {
        Online()  { osc::LinkState::connected = true; }
        ~Online() { osc::LinkState::connected = false; }
    } online;

    TabBench t;
    EffectsTabEffectMeters meters;
    const auto meterEntry = makeEntry (changeMeter, 0, 3);

    // The values between the pairs reach neither the tab nor the side panel.
    meters.set (1, quiet, loud);
    t.tab.handleMessage (meterEntry);

    for (int pair = 0; pair < 2; ++pair)
        EXPECT_LT (t.slot (1).meters[(size_t) pair]->getShownLevel (0), -60.0f) << pair;

    // No window is open: the right pair moves all the same, the side panel stays still.
    meters.set (1, loud, quiet);
    t.tab.handleMessage (meterEntry);

    EXPECT_GT (t.slot (1).meters[1]->getShownLevel (0), -3.0f);
    EXPECT_GT (t.slot (1).meters[1]->getShownLevel (1), -3.0f);
    EXPECT_GT (t.slot (1).meters[0]->getShownLevel (0), -3.0f);
    EXPECT_LT (t.context.fxMeterPanels[1]->getMeter()->getShownLevel (0), -60.0f);
}

TEST (EffectsTab, ParameterEntriesOfNoSlotAreIgnored)
{
    TabBench t;
    t.retype (0, 34);   // Dual Exciter: 14 parameters in two halves
    auto& unit = t.unit (0);
    unit.abLinked = true;

    unit.params[0]->setIndex (unit.params[0]->getIndex() == 0 ? unit.params[0]->maxIndex : 0);
    const auto posted = t.bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    auto outOfRange = posted[0];
    outOfRange.index = 4;

    t.tab.handleMessage (outOfRange);
    EXPECT_TRUE (t.bench.takePosted().empty()) << "index 4 names no slot";

    t.tab.handleMessage (posted[0]);
    EXPECT_EQ (unit.params[7]->getIndex(), unit.params[0]->getIndex()) << "the partner follows a slot's own entry";
}

TEST (EffectsTab, AClosedSlotsEditorTakesNoEntries)
{
    TabBench t;
    auto editor = std::make_unique<RecordingEffectEditor>();
    auto& recorded = *editor;
    t.context.effectEditors[1] = std::move (editor);

    auto& par = *t.unit (1).params[0];
    par.setIndex (par.getIndex() == 0 ? par.maxIndex : 0);
    t.deliverPosted();
    t.tab.handleMessage (makeEntry (changeMeter, 0, 3));
    t.tab.handleMessage (makeEntry (changeLocal, kindLocal, 1, t.bench.local().effects[1]->fxbtn[0]));

    EXPECT_TRUE (recorded.entries.empty());
}

//==============================================================================
TEST (EffectsTab, BothTapButtonsShowExactlyForATypeWithATempo)
{
    TabBench t;
    auto& tabTap = *t.slot (3).tapButton;
    auto& panelTap = *t.context.fxMeterPanels[3]->getTapButton();

    t.retype (3, 20);   // Stereo Delay
    EXPECT_TRUE (tabTap.isVisible());
    EXPECT_TRUE (panelTap.isVisible());

    t.retype (3, 0);    // Hall Reverb
    EXPECT_FALSE (tabTap.isVisible());
    EXPECT_FALSE (panelTap.isVisible());
}

TEST (EffectsTab, ATypeChangeOfAClosedSlotChangesOnlyTheTabAndTheTapButtons)
{
    TabBench t;
    t.retype (2, 0);
    const auto before = t.bench.host.createComponentSnapshot ({ 0, 0, 989, 306 });

    t.retype (2, 20);

    EXPECT_EQ (t.slot (2).typeCombo->getSelectedItemIndex(), mixerValueOf (20));
    EXPECT_EQ (t.context.effectEditors[2], nullptr) << "no editor is built while the window is closed";
    EXPECT_EQ (t.context.effectWindows[2], nullptr);
    EXPECT_TRUE (t.slot (2).tapButton->isVisible());

    // The tile of the new type is drawn.
    const auto after = t.bench.host.createComponentSnapshot ({ 0, 0, 989, 306 });
    const int b = 100 + 2 * (989 / 4);
    bool tileChanged = false;

    for (int y = 62; y < 125 && ! tileChanged; y += 3)
        for (int x = b - 90; x < b + 140 && ! tileChanged; x += 3)
            tileChanged = before.getPixelAt (x, y) != after.getPixelAt (x, y);

    EXPECT_TRUE (tileChanged);
}

TEST (EffectsTab, APagePastTheTypesLastGoesBackToTheFirstOnAttach)
{
    TabBench t;
    t.retype (0, 0);                       // Hall Reverb: two pages
    auto& layer = *t.bench.local().effects[0]->fxlayer;
    layer.setIndex (2);
    createEffectEditor (t.context, 0, 0);
    attachEffectEditor (t.context, 0);

    EXPECT_EQ (layer.getIndex(), 0);
    EXPECT_EQ (t.context.fxPresetPanels[0]->getPageButton()->getButtonText(), "1/2");

    layer.setIndex (1);
    attachEffectEditor (t.context, 0);
    EXPECT_EQ (layer.getIndex(), 1) << "a page the type has stays";
    EXPECT_EQ (t.context.fxPresetPanels[0]->getPageButton()->getButtonText(), "2/2");
}

TEST (EffectsTab, TheCaptionsAndSlotPanelsArePainted)
{
    TabBench t;
    const auto image = t.bench.host.createComponentSnapshot ({ 0, 0, 989, 306 });

    // The page's grey between the slots, a slot's dark panel inside.
    EXPECT_TRUE (PixelProbe::pixelNear (image, 1, 150, juce::Colour (0xff3e3e3e)));
    EXPECT_TRUE (PixelProbe::pixelNear (image, 10, 20, juce::Colour (0xff111111)));
    EXPECT_GT (PixelProbe::countNear (image, juce::Colour (0xffaaaaaa), { 108, 10, 100, 18 }, 40), 0) << "the caption FX 1";
}
