/*
 * Tests MainSection by changing parameters in the bench's mixer and local trees, then checking the
 * section's child components for visibility, bounds, bindings, text and meter levels.
 * Notifications queued by those changes reach the section only through deliverPosted, and meter
 * data only through deliverMeters. Scope helpers set the connection state or model class for one
 * block. Window-level effects are read from the call log of RecordingWindowFunctions. Subscription
 * traffic is read from the datagrams that the fake mixer in a SubscriptionRig receives.
 */
#include "views/MainSection.h"

#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/local/LocalTree.h"
#include "model/mixer/GlobalNodes.h"
#include "model/mixer/StatusNodes.h"
#include "model/queue/LinkState.h"
#include "model/services/ScopedGlobal.h"
#include "model/strips/Strip.h"
#include "model/strips/StripEq.h"
#include "model/strips/StripSections.h"

#include "tests/support/ControlHarness.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MainSectionBench.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/Scopes.h"
#include "tests/support/SubscriptionRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{

    class MainSectionTest : public ::testing::Test
    {
    protected:
        Croot& mixer() { return bench.mixer(); }
        Clocal& local() { return bench.local(); }
        // Tests reach a layer's master strip as channel layer + 21, so layer 0 is channel 21 and
        // layer 6 is channel 27.
        Cchannel& strip (int c) { return *mixer().channels[c]; }

        void deliverPosted() { onBench.deliverPosted(); }
        void deliverMeters (int bank, const std::vector<MeterValue>& values) { onBench.deliverMeters (bank, values); }

        // Declared before onBench, so it is constructed first and destroyed last.
        RecordingWindowFunctions windows;
        MainSectionBench onBench;
        // These references come after onBench, because members initialise in declaration order and
        // they bind to onBench's own members.
        ControlHarness& bench = onBench.bench;
        std::unique_ptr<MainSection>& section = onBench.section;
    };

    // True only if every shared thumbnail control is visible and at least one of the parametric or
    // graphic EQ thumbnails is. When this and anyThumbnailShown agree, the thumbnails are either
    // all shown or all hidden.
    bool thumbnailsShown (MainSection& s)
    {
        return s.panBar.isVisible() && s.dynamicsThumbnail.isVisible() && s.reductionMeter.isVisible()
            && s.eqThumbnailButton.isVisible() && s.dynamicsThumbnailButton.isVisible()
            && (s.eqThumbnail.isVisible() || s.geqThumbnail.isVisible());
    }

    bool anyThumbnailShown (MainSection& s)
    {
        return s.panBar.isVisible() || s.dynamicsThumbnail.isVisible() || s.reductionMeter.isVisible()
            || s.eqThumbnailButton.isVisible() || s.dynamicsThumbnailButton.isVisible()
            || s.eqThumbnail.isVisible() || s.geqThumbnail.isVisible();
    }

    // Counts recorded calls whose function name matches exactly, and gives 0 if there are none.
    int mainSectionCountCalls (const RecordingWindowFunctions& w, const std::string& function)
    {
        int n = 0;

        for (const auto& c : w.calls)
            n += c.function == function ? 1 : 0;

        return n;
    }
}

//==============================================================================
TEST_F (MainSectionTest, PanelsFollowTheConnectionAndTheModelClass)
{
    // Offline, the snapshot and recorder controls are hidden for every class. Online, snapshots
    // show for classes 0 to 3, and the recorder shows only for classes 2 and 3.
    struct Case { bool connected; int modelClass; bool snapshots, recorder; };
    const Case cases[] = {
        { false, 0, false, false }, { false, 2, false, false }, { false, 3, false, false },
        { true, 0, true, false }, { true, 1, true, false },
        { true, 2, true, true }, { true, 3, true, true },
    };

    for (const auto& c : cases)
    {
        // Both scopes close at the end of each iteration. Calling resized inside them recomputes
        // visibility under this case's state.
        ConnectedScope link (c.connected);
        ModelClassScope model (c.modelClass);
        section->resized();

        // The trace reads, for example, "1 class 3", so a failure names its row.
        SCOPED_TRACE (std::to_string (c.connected) + " class " + std::to_string (c.modelClass));
        EXPECT_EQ (section->snapshotButton.isVisible(), c.snapshots);
        EXPECT_EQ (section->snapshotName.isVisible(), c.snapshots);
        EXPECT_EQ (section->snapshotNumber.isVisible(), c.snapshots);
        EXPECT_EQ (section->snapshotLoad.isVisible(), c.snapshots);
        EXPECT_EQ (section->recorderButton.isVisible(), c.recorder);
        EXPECT_EQ (section->recorderFile.isVisible(), c.recorder);
        EXPECT_EQ (section->recorderProgress.isVisible(), c.recorder);
        EXPECT_EQ (section->transportButtons[4].isVisible(), c.recorder);

        if (c.recorder)
        {
            // When the recorder is shown, transport button 2 must sit at x 51, y 218 with a 20 by
            // 20 size.
            EXPECT_EQ (section->transportButtons[2].getBounds(), juce::Rectangle<int> (51, 218, 20, 20));
        }
    }
}

TEST_F (MainSectionTest, LayoutFollowsTheTable)
{
    EXPECT_EQ (section->getName(), "MainSection");
    // Fixed pixel rectangles taken from a fresh section, with layer 10 ("Main LR") selected by
    // default.
    EXPECT_EQ (section->masterStrip.getBounds(), juce::Rectangle<int> (119, 342, 47, 370));
    EXPECT_EQ (section->layerButtons[10].getBounds(), juce::Rectangle<int> (8, 420, 105, 26));
    EXPECT_EQ (section->layerButtons[3].getBounds(), juce::Rectangle<int> (72, 480, 41, 26));
    EXPECT_EQ (section->layerButtons[7].getBounds(), juce::Rectangle<int> (8, 570, 40, 26));
    EXPECT_EQ (section->layerButtons[14].getBounds(), juce::Rectangle<int> (89, 332, 24, 24));
    EXPECT_EQ (section->muteGroups[3].getBounds(), juce::Rectangle<int> (89, 668, 24, 24));
    EXPECT_EQ (section->effectSlots[1].getBounds(), juce::Rectangle<int> (48, 570, 65, 26));
    EXPECT_EQ (section->layerButtons[10].getButtonText(), "Main LR");
    EXPECT_TRUE (section->layerButtons[10].getToggleState());
}

TEST_F (MainSectionTest, EveryLayerBindsItsMasterAndShowsItsThumbnails)
{
    // Layer 3 must bind busmaster index 3 and master channel 24.
    for (int layer = 0; layer < MainSection::layerCount; ++layer)
    {
        SCOPED_TRACE (layer);
        section->setLayer (layer);
        bench.takePosted();

        EXPECT_EQ (local().busmaster->getIndex(), layer);
        EXPECT_EQ (section->masterStrip.getChannel(), layer + 21);
        EXPECT_TRUE (section->layerButtons[(size_t) layer].getToggleState());
        // The modulo wraps layer 14 back to button 0, so the neighbouring button is checked off on
        // every layer.
        EXPECT_FALSE (section->layerButtons[(size_t) ((layer + 1) % 15)].getToggleState());

        // Thumbnails appear only on layers 0 to 5 and on layer 10. For example, layer 7 hides all
        // of them.
        const bool withThumbnails = layer < 6 || layer == 10;
        EXPECT_EQ (thumbnailsShown (*section), withThumbnails);
        EXPECT_EQ (anyThumbnailShown (*section), withThumbnails);

        if (withThumbnails)
        {
            EXPECT_TRUE (section->panBar.isBoundTo (strip (layer + 21).mix->pan));
            EXPECT_TRUE (section->eqThumbnailButton.isBoundTo (strip (layer + 21).eq->on));
            EXPECT_TRUE (section->dynamicsThumbnailButton.isBoundTo (strip (layer + 21).dyn->on));
        }
    }
}

TEST_F (MainSectionTest, ThumbnailButtonsToggleTheirSwitchOncePerClick)
{
    section->setLayer (2);
    // Channel 23 is the master of layer 2. Starting the switch at 0 means one toggle gives 1 and a
    // double toggle would give 0 again.
    auto* on = strip (23).eq->on;
    on->setIndex (0);
    bench.takePosted();

    // A plain click visits the section; with Ctrl held it switches it.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    section->eqThumbnailButton.triggerClick();
    // The dispatch loop runs for 20 ms so the click's message handling completes. The modifiers
    // are cleared afterwards so later tests do not see Ctrl held.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    EXPECT_EQ (on->getIndex(), 1);
}

TEST_F (MainSectionTest, GraphicModeShowsTheGraphAndParametricBringsTheCurveBack)
{
    auto* mode = strip (22).eq->mode;
    // The mode is set before the layer is chosen, so binding already sees graphic mode. The switch
    // back to parametric shows only after deliverPosted.
    mode->setIndex (1);
    section->setLayer (1);
    EXPECT_TRUE (section->geqThumbnail.isVisible());
    EXPECT_FALSE (section->eqThumbnail.isVisible());
    EXPECT_EQ (section->geqThumbnail.getChannel(), 22);

    mode->setIndex (0);
    deliverPosted();
    EXPECT_FALSE (section->geqThumbnail.isVisible());
    EXPECT_TRUE (section->eqThumbnail.isVisible());
}

TEST_F (MainSectionTest, MeterBanksFeedTheLayersBars)
{
    std::vector<MeterValue> values (64, -32768);

    // Value i becomes -256 * (i + 1), so index 0 is -256 and index 63 is -16384. Every entry is
    // above the -32768 the vector was filled with.
    for (int i = 0; i < 64; ++i)
        values[(size_t) i] = (MeterValue) (-256 * (i + 1));

    ConnectedScope link (true);   // offline every meter stays empty
    section->setLayer (2);
    // The floor is sampled after setLayer so it reflects the chosen layer's bar at rest.
    const auto floor = section->masterStrip.fader.getLevel (0);
    deliverMeters (1, values);
    EXPECT_GT (section->masterStrip.fader.getLevel (0), floor);
    const auto reductionAtRest = section->reductionMeter.getShownLevel (0);
    deliverMeters (6, values);
    EXPECT_NE (section->reductionMeter.getShownLevel (0), reductionAtRest);

    // "FX 2": bank 6 no longer moves the reduction meter.
    section->setLayer (7);
    const auto reduction = section->reductionMeter.getShownLevel (0);
    deliverMeters (6, values);
    EXPECT_EQ (section->reductionMeter.getShownLevel (0), reduction);
    EXPECT_FALSE (section->dynamicsThumbnail.isVisible());
    // Layer 7 binds channel 28, which is 7 + 21.
    EXPECT_EQ (section->masterStrip.getChannel(), 28);

    // A DCA layer reads bank 8, not bank 1.
    section->setLayer (12);
    deliverMeters (1, values);
    EXPECT_EQ (section->masterStrip.fader.getLevel (0), floor);
    deliverMeters (8, values);
    EXPECT_GT (section->masterStrip.fader.getLevel (0), floor);
}

TEST_F (MainSectionTest, EveryLayerReadsItsOwnMeterValues)
{
    // Each bar reads one value of one bank: every other value at full scale leaves it at rest,
    // that value alone at full scale moves it.
    static constexpr MeterValue rest = -32768, full = 0;
    // Each vector has 100 entries, enough for index 38, the highest one used. The lambda "only"
    // puts one index at full and leaves the rest at rest; "allBut" does the reverse.
    const auto only = [] (int index) { std::vector<MeterValue> v (100, rest); v[(size_t) index] = full; return v; };
    const auto allBut = [] (int index) { std::vector<MeterValue> v (100, full); v[(size_t) index] = rest; return v; };
    const std::vector<MeterValue> atRest (100, rest);
    ConnectedScope link (true);   // offline every meter stays empty

    // A bar passes if it stays put when only its own value is at rest, and rises when only its own
    // value is at full.
    const auto checkFaderBar = [&] (int bar, int bank, int index)
    {
        // A bar falls a little at each entry: first let it come to rest.
        for (int i = 0; i < 100; ++i)
            deliverMeters (bank, atRest);

        const auto base = section->masterStrip.fader.getLevel (bar);
        deliverMeters (bank, allBut (index));
        EXPECT_EQ (section->masterStrip.fader.getLevel (bar), base) << "bar " << bar << ": bank " << bank << " without value " << index;
        deliverMeters (bank, only (index));
        EXPECT_GT (section->masterStrip.fader.getLevel (bar), base) << "bar " << bar << ": bank " << bank << " value " << index;
    };

    for (int layer = 0; layer < MainSection::layerCount; ++layer)
    {
        SCOPED_TRACE ("layer " + std::to_string (layer));
        section->setLayer (layer);

        // DCA layers read bank 8 at index layer - firstDcaLayer. Other layers read bank 1 at index
        // layer + 26, so layer 0 reads index 26, and the main layer also checks bar 1 at index 37.
        if (layer >= MainSection::firstDcaLayer)
        {
            checkFaderBar (0, 8, layer - MainSection::firstDcaLayer);
        }
        else
        {
            checkFaderBar (0, 1, layer + 26);

            if (layer == MainSection::mainLayer)
                checkFaderBar (1, 1, 37);
        }

        // The reduction meter: buses and the main mix read bank 6, where 0 is no reduction, as
        // after the reset; the other layers leave it as reset.
        const int reductionIndex = layer < 6 ? layer + 32 : layer == MainSection::mainLayer ? 38 : -1;
        section->setLayer (layer);
        const auto reset = section->reductionMeter.getShownLevel (0);
        constexpr MeterValue reducing = -5120;
        // Each vector is the inverse of the other at reductionIndex. For a -1 layer, noneAt is all
        // reducing and must still leave the meter as reset.
        std::vector<MeterValue> noneAt (100, reducing), onlyAt (100, 0);

        if (reductionIndex >= 0)
        {
            noneAt[(size_t) reductionIndex] = 0;
            onlyAt[(size_t) reductionIndex] = reducing;
        }

        deliverMeters (6, noneAt);
        EXPECT_EQ (section->reductionMeter.getShownLevel (0), reset) << "bank 6 but value " << reductionIndex;

        if (reductionIndex >= 0)
        {
            deliverMeters (6, onlyAt);
            EXPECT_NE (section->reductionMeter.getShownLevel (0), reset) << "bank 6 value " << reductionIndex;
        }
    }
}

TEST_F (MainSectionTest, DcaLayersSubscribeBankEightAndSetTheActiveDca)
{
    SubscriptionRig rig;
    ASSERT_TRUE (rig.isReady());
    auto& fake = rig.fake;

    // Counts received datagrams with the given address whose first argument is the string
    // "meters/8".
    const auto count = [&] (const char* address)
    {
        int n = 0;

        for (const auto& d : fake.getReceived())
        {
            std::string a;
            FakeMixer::Arguments arguments;

            if (FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), a, arguments)
                && a == address && ! arguments.empty() && std::get<std::string> (arguments[0]) == "meters/8")
                ++n;
        }

        return n;
    };

    // Layer 13 sets the active DCA to 2, and layer 11 sets it to 0. Each wait allows up to 5000 ms
    // for the datagram.
    section->setLayer (13);
    EXPECT_EQ (mixer().localPrefs->activedca->getIndex(), 2);
    ASSERT_TRUE (fake.waitForCount ("/batchsubscribe", 1, 5000));

    // Leaving the DCA layers with no DCA window open sends one unsubscribe.
    section->setLayer (0);
    ASSERT_TRUE (fake.waitForCount ("/unsubscribe", 1, 5000));

    // A window that shows DCAs keeps the bank.
    windows.openWindows.insert (WindowKey::dcas);
    section->setLayer (11);
    EXPECT_EQ (mixer().localPrefs->activedca->getIndex(), 0);
    section->setLayer (10);
    ASSERT_TRUE (fake.waitForCount ("/batchsubscribe", 2, 5000));

    // Let any late datagram arrive before counting.
    section->setLayer (14);
    ASSERT_TRUE (fake.waitForCount ("/batchsubscribe", 3, 5000));
    EXPECT_EQ (count ("/batchsubscribe"), 3);
    EXPECT_EQ (count ("/unsubscribe"), 1);
}

TEST_F (MainSectionTest, RecorderFileTextDropsFolderAndExtension)
{
    struct Case { const char* file; const char* shown; };
    // The folder is always dropped, but only ".wav" is removed as an extension: ".b" and ".mp3x"
    // stay. A bare ".wav" or an empty path gives an empty text.
    const Case cases[] = {
        { "/usb/REC/take01.wav", "take01" },
        { "song.wav", "song" },
        { "abc", "abc" },
        { "a.b", "a.b" },
        { ".wav", "" },
        { "x.wav", "x" },
        { "dir/name.mp3x", "name.mp3x" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MainSection::recorderFileText (c.file), juce::String (c.shown)) << c.file;
}

TEST_F (MainSectionTest, TapeChangesFillTheFileBoxAndTheProgressRange)
{
    auto& tape = *mixer().stat->tape;
    // The drive is marked mounted first, so the file name fills the box.
    mixer().stat->usbmounted->setIndex (1);
    tape.file->parseText ("/rec/take07.wav");
    deliverPosted();
    EXPECT_EQ (section->recorderFile.getText(), "take07");

    mixer().stat->usbmounted->setIndex (0);
    deliverPosted();   // the unmounted stick re-announces the file: an empty box
    EXPECT_EQ (section->recorderFile.getText(), "");

    tape.etime->setIndex (0);
    // An etime of 0 with an rtime of -1 gives a maximum of 216000.
    tape.rtime->setIndex (-1);
    deliverPosted();
    EXPECT_EQ (section->recorderProgress.getMaximum(), 216000.0);

    // The maximum is rtime + etime, 100 + 20 = 120, and the value is etime, 20.
    tape.rtime->setIndex (100);
    tape.etime->setIndex (20);
    deliverPosted();
    EXPECT_EQ (section->recorderProgress.getMaximum(), 120.0);
    EXPECT_EQ (section->recorderProgress.getValue(), 20.0);

    // When both are 0, the previous maximum of 120 is kept.
    tape.etime->setIndex (0);
    tape.rtime->setIndex (0);
    deliverPosted();
    EXPECT_EQ (section->recorderProgress.getMaximum(), 120.0);
}

TEST_F (MainSectionTest, AStatusChangeRebuildsTheRoutingPagesOnlyForANewModel)
{
    ModelClassScope model (1);
    // With the model class and xmodel both at 1, a status change rebuilds nothing.
    mixer().localPrefs->xmodel->setIndex (1);
    bench.takePosted();

    local().setup->network->status->notifyChanged();
    deliverPosted();
    EXPECT_EQ (mainSectionCountCalls (windows, "rebuildRoutingPages"), 0);

    // Changing the class to 3 makes the next status change rebuild the routing pages once and
    // write 3 into xmodel.
    currentModelClass = 3;
    local().setup->network->status->notifyChanged();
    deliverPosted();
    EXPECT_EQ (mainSectionCountCalls (windows, "rebuildRoutingPages"), 1);
    EXPECT_EQ (mixer().localPrefs->xmodel->getIndex(), 3);
}

TEST_F (MainSectionTest, BusNamesRelabelTheLayerButtons)
{
    // Channel 21 labels layer button 0, and channel 27 labels layer button 6.
    strip (21).config->name->parseText ("Drums");
    strip (27).config->name->parseText ("Verb");
    deliverPosted();
    EXPECT_EQ (section->layerButtons[0].getButtonText(), "Drums");
    EXPECT_EQ (section->layerButtons[6].getButtonText(), "Verb");
    EXPECT_EQ (section->layerButtons[1].getButtonText(), "Bus2");   // unnamed: the first label stays

    // Switching the preference relabels without any name changing.
    mixer().localPrefs->busnames->setIndex (0);
    deliverPosted();
    deliverPosted();
    EXPECT_EQ (section->layerButtons[0].getButtonText(), "Bus 1");
    EXPECT_EQ (section->layerButtons[6].getButtonText(), "FX 1");
}

TEST_F (MainSectionTest, CloseWindowsResetsTheScaleAndTheWindow)
{
    // A scale of 1.5 applies the scale once and turns the resize button on.
    mixer().localPrefs->guiscale->setDisplayValue (1.5f);
    deliverPosted();
    EXPECT_EQ (mainSectionCountCalls (windows, "applyGuiScale"), 1);
    EXPECT_TRUE (section->resizeButton.getToggleState());

    // The switch is reset to 0 after it acts. It closes the tool windows and resizes the main
    // window once each.
    local().setup->closewindows->setIndex (1);
    deliverPosted();
    EXPECT_EQ (local().setup->closewindows->getIndex(), 0);
    EXPECT_EQ (mainSectionCountCalls (windows, "closeToolWindows"), 1);
    EXPECT_EQ (mainSectionCountCalls (windows, "resizeMainWindow"), 1);

    deliverPosted();   // the scale preference's own change applies the scale
    EXPECT_EQ (mainSectionCountCalls (windows, "applyGuiScale"), 2);
    EXPECT_FALSE (section->resizeButton.getToggleState());
}

TEST_F (MainSectionTest, SoloSwitchesLightClearSolo)
{
    // Solo switch 5 lights clearSolo, and clearing that switch turns it off again.
    mixer().stat->soloSwitches[5]->setIndex (1);
    deliverPosted();
    EXPECT_TRUE (section->clearSolo.getToggleState());

    mixer().stat->soloSwitches[5]->setIndex (0);
    deliverPosted();
    EXPECT_FALSE (section->clearSolo.getToggleState());
}

TEST_F (MainSectionTest, SnapshotNumberLabelDrawsTheLocalNumber)
{
    ConnectedScope link (true);
    section->resized();
    const auto area = section->snapshotNumber.getBounds();
    // Only pixels near this colour count as drawn digits.
    const juce::Colour digits (0xffededed);

    // The first row is the label as built; each later one a number the local scene parameter takes.
    struct Case { int number; const char* text; };
    // The first row, with number 0, skips the parameter and checks the label as built, "1".
    const Case cases[] = { { 0, "1" }, { 12, "12" }, { 64, "64" }, { 7, "7" }, { 1, "1" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);

        if (c.number > 0)
        {
            local().scenes->number->setIndex (c.number);
            deliverPosted();
        }

        EXPECT_EQ (section->snapshotNumber.getText(), c.text);
        const auto image = PixelProbe::render (*section);
        // More than 3 pixels inside the label's area must be near the digit colour, with 12 passed
        // to countNear.
        EXPECT_GT (PixelProbe::countNear (image, digits, area, 12), 3) << "the number is drawn in its label";
    }
}
