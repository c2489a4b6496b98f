/*
 * Drives three selector panels through a ControlHarness against the shared mixerTree and checks
 * each click against the parameter it changes and the entries the harness hands back from
 * takePosted. Each test calls takePosted once before its clicks, so only what the clicks post is
 * examined. The helpers write and read a user layer as a slot list plus a count, so a test can set
 * up a layer and compare it as a plain vector. The utility panel tests record window openings with
 * RecordingWindowFunctions and dialogs with ScriptedDialogs, and switch osc::LinkState::connected
 * to choose between the analyser window and a warning. The last test puts a real call-out box on
 * the desktop and pumps messages until the box is gone.
 */
#include "controls/Cuserchnselect.h"
#include "controls/Cutilityselect.h"
#include "controls/UserDcaSelect.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
    // The layer index is not checked here; tests pass only 0 and 1.
    Cuserchannels& userLayer (int layer) { return *mixerTree->localPrefs->userChannels[layer]; }

    // Slots are written before the count, and slots past the new count keep their old values. For
    // example, {3, 36, 5} fills slots 0 to 2 and sets the count to 3.
    void setLayer (int layer, std::vector<int32_t> used)
    {
        auto& node = userLayer (layer);

        for (size_t i = 0; i < used.size(); ++i)
            node.channels[i]->setIndex (used[i]);

        node.count->setIndex ((int32_t) used.size());
    }

    std::vector<int32_t> layerSlots (int layer)
    {
        auto& node = userLayer (layer);
        std::vector<int32_t> used;

        // Only the first count slots are read, so stale values further on never show up in a
        // comparison.
        for (int i = 0; i < node.count->getIndex(); ++i)
            used.push_back (node.channels[i]->getIndex());

        return used;
    }

    bool selectorPanelPosted (const std::vector<ChangeEntry>& entries, const void* what)
    {
        // An entry matches by the address of the parameter it carries, so the caller passes the
        // parameter pointer itself.
        return std::any_of (entries.begin(), entries.end(), [what] (const ChangeEntry& e) { return e.data == what; });
    }
}

TEST (SelectorPanelTest, UserLayerButtonsEditTheLayerThroughItsParameters)
{
    ControlHarness bench (400, 260);
    setLayer (1, { 3, 36, 5 });
    // Discards what setLayer posted, so the checks below see only the clicks' entries.
    bench.takePosted();

    // The last argument 1 matches user layer 1, which is edited below; a later test passes 2 and
    // the panel then edits DCA masks instead.
    auto& panel = bench.add<Cuserchnselect> ({ 0, 0, 362, 212 }, 0, 1);

    EXPECT_EQ (panel.getWidth(), 362);
    EXPECT_EQ (panel.getHeight(), 212);
    EXPECT_TRUE (panel.buttonAt (3)->getToggleState());
    EXPECT_TRUE (panel.buttonAt (5)->getToggleState());
    EXPECT_FALSE (panel.buttonAt (4)->getToggleState());
    // The layer holds 36, the value the blank button puts into a slot (see below), so the blank
    // button starts lit.
    EXPECT_TRUE (panel.buttonAt (Cuserchnselect::blankPosition)->getToggleState());
    EXPECT_EQ (panel.buttonAt (Cuserchnselect::blankPosition)->getBounds(), juce::Rectangle<int> (272, 178, 88, 32));
    EXPECT_EQ (panel.buttonAt (27)->getButtonText(), "FX 1 Send");
    // Position 8 sits at the left edge of the second row, so a row holds eight buttons.
    EXPECT_EQ (panel.buttonAt (8)->getBounds(), juce::Rectangle<int> (2, 38, 43, 32));

    // Switching strip 5 off takes the trailing empty slot with it.
    gestures::click (*panel.buttonAt (5));
    EXPECT_EQ (layerSlots (1), (std::vector<int32_t> { 3 }));
    // The change is posted through the layer's count parameter.
    EXPECT_TRUE (selectorPanelPosted (bench.takePosted(), userLayer (1).count));

    // "Blank" twice adds one empty slot; a strip after it is appended.
    gestures::click (*panel.buttonAt (Cuserchnselect::blankPosition));
    gestures::click (*panel.buttonAt (Cuserchnselect::blankPosition));
    gestures::click (*panel.buttonAt (9));
    // Tracing from {3}: the first blank click appends 36, the second finds one already trailing
    // and adds nothing, and 9 is then appended after it.
    EXPECT_EQ (layerSlots (1), (std::vector<int32_t> { 3, 36, 9 }));
    EXPECT_TRUE (panel.buttonAt (Cuserchnselect::blankPosition)->getToggleState());
    EXPECT_TRUE (panel.buttonAt (9)->getToggleState());
    // Layer 0 is left untouched by edits to layer 1.
    EXPECT_EQ (layerSlots (0), (std::vector<int32_t> {}));
}

TEST (SelectorPanelTest, BlankOnAnEmptyLayerAndAStripOnAFullLayerChangeNothing)
{
    ControlHarness bench (400, 260);
    auto& panel = bench.add<Cuserchnselect> ({ 0, 0, 362, 212 }, 0, 0);
    bench.takePosted();

    gestures::click (*panel.buttonAt (Cuserchnselect::blankPosition));
    EXPECT_EQ (userLayer (0).count->getIndex(), 0);
    EXPECT_TRUE (bench.takePosted().empty());

    // Forty slots make the layer full, so a click on 12 neither lights its button nor appends it.
    setLayer (0, std::vector<int32_t> (40, 1));
    bench.takePosted();
    gestures::click (*panel.buttonAt (12));
    EXPECT_FALSE (panel.buttonAt (12)->getToggleState());
    EXPECT_EQ (userLayer (0).count->getIndex(), 40);
    EXPECT_TRUE (bench.takePosted().empty());
}

TEST (SelectorPanelTest, DcaSpillSetsTheMaskOfTheActiveDcaAndLightsTheLinkedPartner)
{
    ControlHarness bench (400, 200);
    auto* activedca = mixerTree->localPrefs->activedca;
    // Active DCA index 2 corresponds to mask bit 1 << 2, which is 4.
    activedca->setIndex (2);

    auto& dca5 = *mixerTree->channels[4]->grp->dca;
    dca5.setIndex (9);
    mixerTree->channels[4]->link->setIndex (1);       // inputs 5 and 6
    mixerTree->channels[22]->link->setIndex (1);      // buses 1 and 2
    bench.takePosted();

    auto& panel = bench.add<Cuserchnselect> ({ 0, 0, 362, 142 }, 0, 2);
    EXPECT_EQ (panel.getHeight(), 142);
    // In DCA mode the panel has no button at position 27 and no blank button, which fits its
    // 142-pixel height.
    EXPECT_EQ (panel.buttonAt (27), nullptr);
    EXPECT_EQ (panel.buttonAt (Cuserchnselect::blankPosition), nullptr);

    gestures::click (*panel.buttonAt (4));
    // The click replaces the mask 9 with 4 rather than adding bit 4 to it, and a second click
    // below clears it to 0.
    EXPECT_EQ (dca5.getIndex(), 4);
    EXPECT_TRUE (panel.buttonAt (5)->getToggleState());
    EXPECT_FALSE (panel.buttonAt (3)->getToggleState());
    EXPECT_TRUE (selectorPanelPosted (bench.takePosted(), activedca));

    gestures::click (*panel.buttonAt (4));
    EXPECT_EQ (dca5.getIndex(), 0);
    EXPECT_FALSE (panel.buttonAt (5)->getToggleState());

    // Bus 2 (position 22) is the right side of its pair: its partner is bus 1.
    gestures::click (*panel.buttonAt (22));
    // Position 22 edits channels[22], so a panel position maps straight to a channel index.
    EXPECT_EQ (mixerTree->channels[22]->grp->dca->getIndex(), 4);
    EXPECT_TRUE (panel.buttonAt (21)->getToggleState());

    // An unlinked strip lights no partner.
    gestures::click (*panel.buttonAt (8));
    EXPECT_FALSE (panel.buttonAt (9)->getToggleState());
}

TEST (SelectorPanelTest, DcaChooserLightsTheActiveDcaAndChoosesOnClick)
{
    ControlHarness bench;
    mixerTree->localPrefs->activedca->setIndex (1);
    mixerTree->dcas[3]->config->color->setIndex (12);

    auto& panel = bench.add<UserDcaSelect> ({ 0, 0, 182, 38 });
    auto buttons = panel.getChildren();
    ASSERT_EQ (buttons.size(), 4);

    // Button 1 is lit because the active DCA was set to 1 above.
    EXPECT_TRUE (dynamic_cast<juce::Button*> (buttons[1])->getToggleState());
    EXPECT_FALSE (dynamic_cast<juce::Button*> (buttons[0])->getToggleState());
    EXPECT_EQ (buttons[3]->findColour (juce::TextButton::textColourOffId), juce::Colour (0xff0060ff));
    // Buttons are 43 wide with a 45-pixel step from x 2, so the third one starts at 2 + 2 × 45 =
    // 92.
    EXPECT_EQ (buttons[2]->getBounds(), juce::Rectangle<int> (92, 3, 43, 32));

    gestures::click (*buttons[3]);
    EXPECT_EQ (mixerTree->localPrefs->activedca->getIndex(), 3);
}

TEST (SelectorPanelTest, UtilityButtonsOpenTheirWindowsAndTheAnalyserOnlyOnline)
{
    ControlHarness bench;
    RecordingWindowFunctions windows;
    ScriptedDialogs boxes;
    juce::Component owner;

    // The owner component is passed on to the windows that take one, as the expected calls below
    // show.
    auto& panel = bench.add<Cutilityselect> ({ 0, 0, 72, 224 }, &owner);
    auto buttons = panel.getChildren();
    ASSERT_EQ (buttons.size(), 7);
    EXPECT_EQ (buttons[6]->getBounds(), juce::Rectangle<int> (2, 195, 68, 26));

    osc::LinkState::connected = false;
    // Button 1 is the analyser; offline it shows a warning instead of opening a window.
    gestures::click (*buttons[1]);
    EXPECT_TRUE (windows.calls.empty());
    const auto told = boxes.getShown();
    ASSERT_EQ (told.size(), 1u);
    EXPECT_EQ (told[0].request.title, "RTA not available!");
    EXPECT_EQ (told[0].request.text, "Go online...");
    EXPECT_EQ (told[0].request.icon, DialogRequest::Icon::warning);
    EXPECT_FALSE (told[0].asked);

    for (int i : { 0, 2, 3, 4, 5, 6 })
        gestures::click (*buttons[i]);

    // The meter window is opened without an owner, and the two user buttons pass layers 0 and 1.
    const std::vector<RecordingWindowFunctions::Call> expected =
    {
        { "openMeterWindow" }, { "openBusesWindow", &owner }, { "openDcasWindow", &owner },
        { "openUserWindow", &owner, 0 }, { "openUserWindow", &owner, 1 }, { "openDcaSpillWindow", &owner },
    };
    EXPECT_EQ (windows.calls, expected);

    osc::LinkState::connected = true;
    windows.calls.clear();
    gestures::click (*buttons[1]);
    // The link state is static and shared, so it is put back to offline for the tests that follow.
    osc::LinkState::connected = false;
    EXPECT_EQ (windows.calls, (std::vector<RecordingWindowFunctions::Call> { { "openRtaWindow" } }));
}

// Suites ending in "WindowTest" put top-level windows on the desktop: here the call-out.
TEST (SelectorPanelWindowTest, TheAnalyserOfflineWarnsAndStillClosesTheCallOut)
{
    // The static lambda builds the trees once, however many times this test runs in the process.
    static const bool built = [] { createTrees(); return true; }();
    (void) built;

    RecordingWindowFunctions windows;
    ScriptedDialogs boxes;
    osc::LinkState::connected = false;

    auto panel = std::make_unique<Cutilityselect> (nullptr);
    // A raw pointer is kept because ownership of the panel moves into the call-out box.
    auto* shown = panel.get();
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (panel), { 100, 100, 10, 10 }, nullptr);
    // SafePointer becomes null once the box is deleted, which is what the pump below waits for.
    juce::Component::SafePointer<juce::CallOutBox> watch (&box);
    ASSERT_TRUE (box.isCurrentlyModal());

    gestures::click (*shown->getChildren()[1]);
    // Even offline, the analyser click must close the call-out, not just show the warning.
    EXPECT_TRUE (pumpUntil ([&watch] { return watch == nullptr; }));
    ASSERT_EQ (boxes.getShown().size(), 1u);
    EXPECT_EQ (boxes.getShown()[0].request.title, "RTA not available!");
    EXPECT_TRUE (windows.calls.empty());
}
