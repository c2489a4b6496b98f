/*
 * Drives the UserSection panel the way the application does. Tests write a layer's model nodes
 * (slot values, count, mixer-view flag, DCA memberships) and collect what those writes post. They
 * hand it to the panel's handleMessage, then check strips, geometry, rebuild counts and window
 * calls. Layers 0 and 1 hold strips the user chooses; layer 2 is the DCA spill, whose row the
 * panel fills from the active DCA and its members. Reordering goes through the move overlay with
 * mouse gestures, and the selector and DCA chooser are found among the open callouts.
 */
#include "views/UserSection.h"

#include "controls/Cuserchnselect.h"
#include "controls/UserDcaSelect.h"
#include "controls/UserLayerSlots.h"
#include "link/MeterBank.h"
#include "model/queue/LinkState.h"

#include "tests/support/CallOuts.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/Scopes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
    constexpr int UserSectionE = UserSection::emptySlot;


    class UserSectionTest : public ::testing::Test
    {
    protected:
        UserSectionTest()
        {
            // Settles the selection before any test and drops the notifications this posts, so
            // every test starts with an empty queue.
            local().chan->selidx->setIndex (0);
            bench.takePosted();
        }

        Croot& mixer() { return bench.mixer(); }
        Clocal& local() { return bench.local(); }
        Cuserchannels& layerNode (int layer) { return *mixer().localPrefs->userChannels[layer]; }

        /** Writes a layer's slots and count as the selector would, without any panel seeing it. */
        void setLayer (int layer, std::initializer_list<int> slots)
        {
            auto& node = layerNode (layer);
            int i = 0;

            for (int s : slots)
                node.channels[i++]->setIndex (s);

            node.count->setIndex (i);
            bench.takePosted();
        }

        std::vector<int> layerSlots (int layer)
        {
            auto& node = layerNode (layer);
            std::vector<int> slots;

            for (int i = 0; i < node.count->getIndex(); ++i)
                slots.push_back (node.channels[i]->getIndex());

            return slots;
        }

        /** Builds the panel as its window does: construct, rebuild, lay out. */
        UserSection& open (int layer)
        {
            // Replaces any panel from an earlier call, so a loop can open the same layer again
            // with new contents.
            panel = std::make_unique<UserSection> (&bench.host, layer);
            bench.host.addAndMakeVisible (*panel);
            panel->rebuild();
            panel->resized();
            deliverPosted();
            return *panel;
        }

        /** Hands the panel what was posted, and what that posts in turn, as the main content does. */
        void deliverPosted()
        {
            // Handling an entry can post more, so delivery runs in rounds until a round finds
            // nothing; six rounds bound a chain that never settles, and anything left stays
            // queued.
            for (int round = 0; round < 6; ++round)
            {
                const auto entries = bench.takePosted();

                if (entries.empty())
                    return;

                for (const auto& e : entries)
                    panel->handleMessage (e);
            }
        }

        void setDcaMask (int channel, int mask)
        {
            // The membership is a bit mask: bit n puts the strip in DCA n + 1, so 5 means DCAs 1
            // and 3.
            mixer().channels[channel]->grp->dca->setIndex (mask);
        }

        ControlHarness bench { 2200, 800 };
        // Its calls list holds the window requests the panel makes, such as resizeUserWindow,
        // which the tests read back.
        RecordingWindowFunctions windows;
        std::unique_ptr<UserSection> panel;
    };
}

//==============================================================================
TEST_F (UserSectionTest, SlotsShowTheirStripsAndEmptySlotsKeepHiddenPlaceholders)
{
    setLayer (0, { 3, UserSectionE, 21, 33 });
    auto& p = open (0);

    ASSERT_EQ (p.getSlotCount(), 4);

    for (int slot : { 0, 2, 3 })
    {
        ASSERT_NE (p.getChannelStrip (slot), nullptr);
        EXPECT_TRUE (p.getChannelStrip (slot)->isVisible()) << slot;
        EXPECT_EQ (p.getChannelStrip (slot)->getChannel(), p.getSlotChannel (slot));
        // Strips are 47 wide after a 2-unit margin, so slot 3 starts at 2 + 141 = 143.
        EXPECT_EQ (p.getChannelStrip (slot)->getX(), 2 + 47 * slot);
    }

    EXPECT_EQ (p.getSlotChannel (1), UserSectionE);
    ASSERT_NE (p.getChannelStrip (1), nullptr);
    EXPECT_FALSE (p.getChannelStrip (1)->isVisible());
    EXPECT_FALSE (p.getMixerStrip (1)->isVisible());
    // Slots exist only up to the count; asking past it gives null rather than a placeholder.
    EXPECT_EQ (p.getChannelStrip (4), nullptr);

    // Mixer view: mixer strips above the fader strips, none for the empty slot or the DCA.
    layerNode (0).showmix->setIndex (1);
    deliverPosted();
    ASSERT_TRUE (p.isMixerView());
    EXPECT_TRUE (p.getMixerStrip (0)->isVisible());
    EXPECT_TRUE (p.getMixerStrip (2)->isVisible());
    EXPECT_FALSE (p.getMixerStrip (1)->isVisible());
    EXPECT_FALSE (p.getMixerStrip (3)->isVisible());
    // Mixer strips take 316 rows from y 2, and fader strips start right under them at 318, so slot
    // 2's fader strip sits at x 96.
    EXPECT_EQ (p.getMixerStrip (0)->getBounds(), juce::Rectangle<int> (2, 2, 47, 316));
    EXPECT_EQ (p.getChannelStrip (2)->getBounds(), juce::Rectangle<int> (2 + 94, 318, 47, 370));
}

// Width is 47 per strip plus 48, but never under 128: one strip gives 95, which is raised to 128,
// and two give 142. Height is 374, or 690 in the mixer view, which adds the 316 rows of the mixer
// strips.
TEST_F (UserSectionTest, PanelSizeFollowsTheRowAndTheMixerView)
{
    struct Case { std::vector<int> slots; bool mixerView; int width; int height; };
    const Case cases[] = {
        { {}, false, 128, 374 },
        { { 4 }, false, 128, 374 },
        { { 4, 5 }, false, 2 * 47 + 48, 374 },
        { { 4, 5, 6, 7, 8 }, true, 5 * 47 + 48, 690 },
    };

    for (const auto& c : cases)
    {
        auto& node = layerNode (1);

        for (size_t i = 0; i < c.slots.size(); ++i)
            node.channels[i]->setIndex (c.slots[i]);

        node.count->setIndex ((int) c.slots.size());
        node.showmix->setIndex (c.mixerView ? 1 : 0);
        bench.takePosted();

        auto& p = open (1);
        EXPECT_EQ (p.getWidth(), c.width) << c.slots.size();
        EXPECT_EQ (p.getHeight(), c.height) << c.slots.size();
        // The three buttons form a column of 36-unit squares, 42 in from the right edge and 52
        // apart, so they move with the width.
        EXPECT_EQ (p.selectButton.getBounds(), juce::Rectangle<int> (c.width - 42, 6, 36, 36));
        EXPECT_EQ (p.moveButton.getBounds(), juce::Rectangle<int> (c.width - 42, 58, 36, 36));
        EXPECT_EQ (p.mixerViewButton.getBounds(), juce::Rectangle<int> (c.width - 42, 110, 36, 36));
    }

    // A full layer of 40 strips.
    std::vector<int> all;

    for (int i = 0; i < 40; ++i)
        all.push_back (i % 36);

    auto& node = layerNode (0);

    for (int i = 0; i < 40; ++i)
        node.channels[i]->setIndex (all[(size_t) i]);

    node.count->setIndex (40);
    node.showmix->setIndex (0);
    bench.takePosted();
    // Forty strips give 40 * 47 + 48 = 1928.
    EXPECT_EQ (open (0).getWidth(), 40 * 47 + 48);
}

TEST_F (UserSectionTest, GrowingTheCountBuildsOnlyTheNewSlots)
{
    setLayer (0, { 1, 2 });
    auto& p = open (0);
    const int builtAtOpening = p.getRebuildCount();
    auto* firstStrip = p.getChannelStrip (0);
    windows.calls.clear();

    // One more slot, as the selector adds it: the slot, then the count.
    layerNode (0).channels[2]->setIndex (9);
    layerNode (0).count->setIndex (3);
    deliverPosted();

    // A larger count builds only the new slots in place, so the rebuild counter and the first
    // strip's address stay the same.
    EXPECT_EQ (p.getRebuildCount(), builtAtOpening);
    EXPECT_EQ (p.getChannelStrip (0), firstStrip);      // the old strips stay
    ASSERT_NE (p.getChannelStrip (2), nullptr);
    EXPECT_EQ (p.getChannelStrip (2)->getChannel(), 9);
    EXPECT_EQ (p.getWidth(), 3 * 47 + 48);
    ASSERT_FALSE (windows.calls.empty());
    // The last window call resizes the user window to the new width, 3 * 47 + 48 = 189.
    EXPECT_EQ (windows.calls.back(), (RecordingWindowFunctions::Call { "resizeUserWindow", nullptr, 0, 3 * 47 + 48 }));

    // Several at once (a loaded settings text, say): every new slot is built.
    layerNode (0).channels[3]->setIndex (10);
    layerNode (0).channels[4]->setIndex (UserSectionE);
    layerNode (0).channels[5]->setIndex (12);
    layerNode (0).count->setIndex (6);
    deliverPosted();

    EXPECT_EQ (p.getRebuildCount(), builtAtOpening);
    EXPECT_EQ (p.getSlotCount(), 6);
    EXPECT_EQ (p.getChannelStrip (3)->getChannel(), 10);
    EXPECT_FALSE (p.getChannelStrip (4)->isVisible());
    EXPECT_EQ (p.getChannelStrip (5)->getChannel(), 12);
    EXPECT_TRUE (p.getChannelStrip (5)->isVisible());

    // Shrinking rebuilds the whole row.
    layerNode (0).count->setIndex (2);
    deliverPosted();
    // A smaller count makes the panel rebuild the whole row once, which drops slot 2.
    EXPECT_EQ (p.getRebuildCount(), builtAtOpening + 1);
    EXPECT_EQ (p.getChannelStrip (2), nullptr);
    EXPECT_EQ (p.getWidth(), 2 * 47 + 48);
}

//==============================================================================
namespace
{
    struct ReorderCase
    {
        const char* name;
        int fromSlot;
        float toX;                  // pad x where the drag ends
        std::vector<int> after;
    };

    void PrintTo (const ReorderCase& c, std::ostream* os) { *os << c.name; }

    class UserSectionReorderTest : public UserSectionTest,
                                   public ::testing::WithParamInterface<ReorderCase> {};

    // Centre of a slot where the drag starts: 2 + 47 per slot + 20, so slot 3 is at 163.
    float padCentreOf (int slot) { return 2.0f + 47.0f * (float) slot + 20.0f; }
}

TEST_P (UserSectionReorderTest, DragMovesTheStripAndTheRestStepAside)
{
    const auto& c = GetParam();
    setLayer (0, { 1, 2, 3, 4, 5 });
    auto& p = open (0);
    const int rebuildsBefore = p.getRebuildCount();

    gestures::click (p.moveButton);
    ASSERT_TRUE (p.moveButton.getToggleState());
    auto* pad = p.getMousePad();
    ASSERT_NE (pad, nullptr);
    // The pad covers only the used strips, 5 * 47 wide, and the full height below the margin.
    EXPECT_EQ (pad->getBounds(), juce::Rectangle<int> (2, 2, 5 * 47, p.getHeight() - 2));

    gestures::drag (*pad, { padCentreOf (c.fromSlot), 100.0f }, { c.toX, 100.0f });
    EXPECT_EQ (pad->getStartSlot(), -1);
    EXPECT_EQ (pad->getTargetSlot(), -1);
    EXPECT_EQ (layerSlots (0), c.after);

    deliverPosted();
    const bool moved = c.after != std::vector<int> { 1, 2, 3, 4, 5 };
    // Only a drag that changed the order rebuilds, and then just once.
    EXPECT_EQ (p.getRebuildCount(), rebuildsBefore + (moved ? 1 : 0));

    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ (p.getChannelStrip (slot)->getChannel(), c.after[(size_t) slot]) << slot;

    // The overlay stays on top of the rebuilt strips.
    EXPECT_EQ (p.getChildren().getLast(), p.getMousePad());
}

INSTANTIATE_TEST_SUITE_P (Drags, UserSectionReorderTest, ::testing::Values (
    ReorderCase { "right", 1, padCentreOf (3), { 1, 3, 4, 2, 5 } },
    ReorderCase { "left", 3, padCentreOf (1), { 1, 4, 2, 3, 5 } },
    ReorderCase { "toStart", 4, padCentreOf (0), { 5, 1, 2, 3, 4 } },
    ReorderCase { "ontoItself", 2, padCentreOf (2) + 10.0f, { 1, 2, 3, 4, 5 } },
    ReorderCase { "beyondTheCount", 1, padCentreOf (7), { 1, 2, 3, 4, 5 } },
    ReorderCase { "farLeftNegative", 2, -200.0f, { 1, 2, 3, 4, 5 } }),
    [] (const ::testing::TestParamInfo<ReorderCase>& c) { return std::string (c.param.name); });

TEST (UserLayerMoveTest, MovesOnlyBetweenUsedSlots)
{
    UserLayerSlots layer;

    for (int i = 0; i < 4; ++i)
        layer.slots[(size_t) i] = 10 + i;

    layer.count = 4;
    const auto before = layer;

    for (auto [from, to] : { std::pair { -1, 2 }, { 1, -1 }, { 1, -2 }, { 1, 4 }, { 4, 1 }, { 2, 2 }, { 0, 40 } })
    {
        EXPECT_FALSE (moveInUserLayer (layer, from, to)) << from << " " << to;
        EXPECT_EQ (layer, before);
    }

    // This is a move, not a swap: 0 to 3 on 10, 11, 12, 13 gives 11, 12, 13, 10, where a swap
    // would leave 13 in slot 0.
    EXPECT_TRUE (moveInUserLayer (layer, 0, 3));
    EXPECT_EQ (layer.slots[0], 11);
    EXPECT_EQ (layer.slots[3], 10);
}

TEST_F (UserSectionTest, MixerViewSwitchesTheMoveOverlayOff)
{
    setLayer (1, { 1, 2, 3 });
    layerNode (1).showmix->setIndex (0);
    bench.takePosted();
    auto& p = open (1);

    gestures::click (p.moveButton);
    ASSERT_NE (p.getMousePad(), nullptr);

    gestures::click (p.mixerViewButton);
    // The button writes the model itself; the panel switches to the mixer view only when that
    // notification is delivered.
    EXPECT_EQ (layerNode (1).showmix->getIndex(), 1);
    deliverPosted();

    EXPECT_TRUE (p.isMixerView());
    EXPECT_FALSE (p.moveButton.getToggleState());
    EXPECT_EQ (p.getMousePad(), nullptr);
    EXPECT_EQ (p.getHeight(), 690);
}

//==============================================================================
TEST_F (UserSectionTest, DcaSpillShowsTheDcaThenItsMembersAndKeepsTheWidestWidth)
{
    // Index 2 is DCA 3. The spill's first slot is that DCA's own strip, 32 plus the index (here
    // 34), followed by its members in strip order; strip 8 joins through bit 2 of mask 5.
    mixer().localPrefs->activedca->setIndex (2);

    // DCA 3 (bit 2): strips 4, 17, 22 and 30; DCA 1 (bit 0): six strips, the widest.
    for (int c : { 4, 17, 22, 30 })
        setDcaMask (c, 4);

    for (int c : { 0, 1, 2, 3, 5, 6 })
        setDcaMask (c, 1);

    setDcaMask (8, 5);      // in both
    bench.takePosted();

    auto& p = open (2);
    EXPECT_EQ (layerSlots (2), (std::vector<int> { 34, 4, 8, 17, 22, 30 }));
    EXPECT_EQ (p.getSlotCount(), 6);
    // The spill width comes from the widest DCA: DCA 1 has seven members plus its own strip, which
    // makes 8, although DCA 3's row holds only 6.
    EXPECT_EQ (p.getSpillWidth(), 8);
    EXPECT_EQ (p.getWidth(), 8 * 47 + 48);
    EXPECT_EQ (p.getChannelStrip (0)->getChannel(), 34);

    // Another DCA fills the row anew; the window keeps its width.
    mixer().localPrefs->activedca->setIndex (0);
    deliverPosted();
    // DCA 1 gives strip 32 and its seven members, and the width stays 8 * 47 + 48 = 424.
    EXPECT_EQ (layerSlots (2), (std::vector<int> { 32, 0, 1, 2, 3, 5, 6, 8 }));
    EXPECT_EQ (p.getWidth(), 8 * 47 + 48);

    // A strip joining the spilled DCA rebuilds the row and fits the window.
    windows.calls.clear();
    setDcaMask (12, 1);
    deliverPosted();
    EXPECT_EQ (layerSlots (2), (std::vector<int> { 32, 0, 1, 2, 3, 5, 6, 8, 12 }));
    EXPECT_EQ (p.getSpillWidth(), 9);
    EXPECT_EQ (p.getWidth(), 9 * 47 + 48);
    ASSERT_FALSE (windows.calls.empty());
    // This time the spill window is resized, to 9 * 47 + 48 = 471.
    EXPECT_EQ (windows.calls.back(), (RecordingWindowFunctions::Call { "resizeDcaSpillWindow", nullptr, -1, 9 * 47 + 48 }));

    // And leaving it does too.
    setDcaMask (0, 0);
    deliverPosted();
    EXPECT_EQ (layerSlots (2), (std::vector<int> { 32, 1, 2, 3, 5, 6, 8, 12 }));
}

TEST_F (UserSectionTest, DcaSpillOfAnEmptyDcaIsTheDcaAlone)
{
    mixer().localPrefs->activedca->setIndex (3);
    bench.takePosted();
    auto& p = open (2);
    // DCA 4 has no members, so the row is strip 35 alone; 1 * 47 + 48 = 95 is raised to the 128
    // minimum.
    EXPECT_EQ (layerSlots (2), (std::vector<int> { 35 }));
    EXPECT_EQ (p.getSpillWidth(), 1);
    EXPECT_EQ (p.getWidth(), 128);
    // On the spill layer the move button does not toggle; it opens the DCA chooser instead.
    EXPECT_FALSE (p.moveButton.getClickingTogglesState());
}

//==============================================================================
TEST_F (UserSectionTest, MeterBanksFeedTheStripsOfTheirChannels)
{
    const ConnectedScope online;
    setLayer (0, { 3, 17, 22, 31, 33, UserSectionE, 3 });
    auto& p = open (0);

    // Values are in 1/256 dB, so -90 * 256 reads -90 dB; every value not set below stays at that
    // level.
    std::vector<MeterValue> values (100, (MeterValue) (-90 * 256));
    const auto db = [] (int v) { return (MeterValue) (v * 256); };
    values[3] = db (-3);                // input 4
    values[16 + 2] = db (-5);           // return 2, left
    values[17 + 2] = db (-6);           // return 2, right
    values[26 + 1] = db (-7);           // bus 2
    values[36] = db (-8);               // main left
    values[37] = db (-9);               // main right

    // Each strip reads its own channel's values from bank 1, both sides for the stereo ones; strip
    // 3 in slot 6 gets the same value as in slot 0.
    p.handleMessage (makeEntry (changeMeter, 1, 1, values.data()));

    EXPECT_FLOAT_EQ (p.getChannelStrip (0)->fader.getLevel (0), -3.0f);
    EXPECT_FLOAT_EQ (p.getChannelStrip (6)->fader.getLevel (0), -3.0f);     // the same strip twice
    EXPECT_FLOAT_EQ (p.getChannelStrip (1)->fader.getLevel (0), -5.0f);
    EXPECT_FLOAT_EQ (p.getChannelStrip (1)->fader.getLevel (1), -6.0f);
    EXPECT_FLOAT_EQ (p.getChannelStrip (2)->fader.getLevel (0), -7.0f);
    EXPECT_FLOAT_EQ (p.getChannelStrip (3)->fader.getLevel (0), -8.0f);
    EXPECT_FLOAT_EQ (p.getChannelStrip (3)->fader.getLevel (1), -9.0f);

    std::vector<MeterValue> dcas (8, db (-40));
    dcas[1] = db (-4);
    // Bank 8 holds the DCAs: value 1 feeds slot 4, which shows strip 33.
    p.handleMessage (makeEntry (changeMeter, 1, 8, dcas.data()));
    EXPECT_FLOAT_EQ (p.getChannelStrip (4)->fader.getLevel (0), -4.0f);

    // Bank 7 carries the inputs' gain reduction: 6 dB shows 6 dB above the bar's -20 dB floor.
    const float returnBefore = p.getChannelStrip (1)->fader.getGainReductionShown();
    std::vector<MeterValue> reduction (40, db (-6));
    p.handleMessage (makeEntry (changeMeter, 1, 7, reduction.data()));
    // Shown as -20 + 6 = -14; the return's bar gets nothing from this bank and keeps what it
    // showed.
    EXPECT_FLOAT_EQ (p.getChannelStrip (0)->fader.getGainReductionShown(), -14.0f);
    EXPECT_FLOAT_EQ (p.getChannelStrip (1)->fader.getGainReductionShown(), returnBefore);

    // Bank 6 goes to the mixer strips: the input's compressor meter reads value 16 + 3.
    std::vector<MeterValue> dynamics (40, 0);
    dynamics[16 + 3] = db (-3);
    p.handleMessage (makeEntry (changeMeter, 1, 6, dynamics.data()));
    EXPECT_FLOAT_EQ (p.getMixerStrip (0)->compressorMeter->getShownLevel (0), -6.0f);
}

TEST_F (UserSectionTest, DcaSpillKeepsItsRowWhenASynchronisationRepeatsTheMemberships)
{
    // DCA 2 with strips 2 and 7, so the row is 33, 2, 7 and the panel is 3 * 47 + 48 = 189 wide.
    mixer().localPrefs->activedca->setIndex (1);

    for (int c : { 2, 7 })
        setDcaMask (c, 2);

    bench.takePosted();
    auto& p = open (2);
    const int rebuilds = p.getRebuildCount();
    auto* firstMember = p.getChannelStrip (1);

    // Every strip's membership announced again, unchanged, as a full synchronisation does.
    for (int c = 0; c <= 30; ++c)
        mixer().channels[c]->grp->dca->notifyChanged();

    mixer().localPrefs->activedca->notifyChanged();
    deliverPosted();
    // Unchanged memberships must not rebuild: the rebuild count and the member's strip stay the
    // same.
    EXPECT_EQ (p.getRebuildCount(), rebuilds);
    EXPECT_EQ (p.getChannelStrip (1), firstMember);
    EXPECT_EQ (p.getWidth(), 3 * 47 + 48);

    // Another DCA growing wider widens the window without touching the row.
    windows.calls.clear();

    // Mask 8 is DCA 4. Four members make it the widest DCA, at 5, so the window widens to 283
    // while the row stays 33, 2, 7.
    for (int c : { 10, 11, 12, 13 })
        setDcaMask (c, 8);

    deliverPosted();
    EXPECT_EQ (p.getRebuildCount(), rebuilds);
    EXPECT_EQ (p.getSpillWidth(), 5);
    EXPECT_EQ (p.getWidth(), 5 * 47 + 48);
    EXPECT_EQ (layerSlots (2), (std::vector<int> { 33, 2, 7 }));
    ASSERT_FALSE (windows.calls.empty());
    EXPECT_EQ (windows.calls.back().width, 5 * 47 + 48);
}

//==============================================================================
namespace
{
    class UserSectionWindowTest : public UserSectionTest {};
}

TEST_F (UserSectionWindowTest, SelectSwitchesTheOverlayOffAndOpensTheLayersSelector)
{
    setLayer (0, { 1, 2 });
    auto& p = open (0);
    gestures::click (p.moveButton);
    ASSERT_NE (p.getMousePad(), nullptr);

    gestures::click (p.selectButton);
    EXPECT_FALSE (p.moveButton.getToggleState());
    EXPECT_EQ (p.getMousePad(), nullptr);
    // The callout opens asynchronously, so the test pumps until it appears.
    ASSERT_TRUE (pumpUntil ([] { return callouts::findOpen<Cuserchnselect>() != nullptr; }));

    // The selector writes the layer; the panel follows its notifications.
    auto* selector = callouts::findOpen<Cuserchnselect>();
    // Button 7 adds strip 7 after the layer's two strips; the panel picks it up only once the
    // notifications are delivered.
    gestures::click (*selector->buttonAt (7));
    deliverPosted();
    EXPECT_EQ (layerSlots (0), (std::vector<int> { 1, 2, 7 }));
    ASSERT_NE (p.getChannelStrip (2), nullptr);
    EXPECT_EQ (p.getChannelStrip (2)->getChannel(), 7);

    callouts::dismissAll();
    EXPECT_TRUE (pumpUntil ([] { return callouts::findOpen<Cuserchnselect>() == nullptr; }));
}

TEST_F (UserSectionWindowTest, TheSpillsDcaButtonOpensTheDcaChooser)
{
    // Layer 2 is the spill, so the move button opens the chooser rather than the overlay.
    auto& p = open (2);
    gestures::click (p.moveButton);
    EXPECT_FALSE (p.moveButton.getToggleState());
    ASSERT_TRUE (pumpUntil ([] { return callouts::findOpen<UserDcaSelect>() != nullptr; }));

    callouts::dismissAll();
    EXPECT_TRUE (pumpUntil ([] { return callouts::findOpen<UserDcaSelect>() == nullptr; }));
}
