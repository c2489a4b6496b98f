// The side panels beside an effect slot's editor: the page button and its texts, the A/B link
// (counted at a fake mixer over loopback UDP), the captions, the meter bars and the preset
// buttons through the shell's file hooks.

#include "support/ControlHarness.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/LinkRig.h"
#include "support/PixelProbe.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"

#include "app/EffectPresetHooks.h"
#include "app/MainContentComponent.h"
#include "effects/Cfxinfobox.h"
#include "effects/EffectPages.h"
#include "effects/EffectsContext.h"
#include "link/MeterBank.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "model/settings/AppDataFolder.h"
#include "setup/files/PresetStore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
    /** What the effect window does after each change of the slot's page: wraps a page past the
        type's last one back to the first, then tells the preset panel. */
    void attachPage (Cfxinfobox& panel, int internalType)
    {
        auto& layer = *localTree->effects[panel.getSlot()]->fxlayer;
        const int last = effectPageCount (internalType) - 1;

        if (layer.getIndex() > last)
            layer.setIndex (0);

        panel.setPage (last, layer.getIndex(), internalType);
    }

    /** The bench with slot 2's preset panel, the slot set to a type. */
    struct PresetPanelBench
    {
        explicit PresetPanelBench (int internalType)
        {
            bench.place (panel, { 0, 0, Cfxinfobox::presetPanelWidth, Cfxinfobox::panelHeight });
            retype (internalType);
        }

        /** A type change as the effects tab sees it: the unit re-types, the page starts again. */
        void retype (int internalType)
        {
            type = internalType;
            unit().type->setIndex (mixerValueOf (internalType));
            localTree->effects[slot]->fxlayer->setIndex (0);
            attachPage (panel, type);
            bench.takePosted();
        }

        void clickPage()
        {
            gestures::click (*panel.getPageButton());
            attachPage (panel, type);
        }

        juce::String pageText() const { return panel.getPageButton()->getButtonText(); }

        Cfxunit& unit() { return *bench.mixer().fxUnits[slot]; }
        Cparam& par (int number) { return *unit().params[(size_t) (number - 1)]; }

        /** Gives the halves of n parameters different values: the first its highest, the
            second its lowest. */
        void setHalvesApart (int n)
        {
            for (int k = 1; k <= n; ++k)
                par (k).setIndex (k <= n / 2 ? par (k).maxIndex : par (k).minIndex);

            bench.takePosted();
        }

        /** The parameter numbers the posted entries changed, in order. */
        std::vector<int> changedNumbers()
        {
            std::vector<int> numbers;

            for (const auto& e : bench.takePosted())
                for (int k = 0; k < Cfxunit::slotCount; ++k)
                    if (e.kind == changeLocal && e.data == unit().params[(size_t) k])
                        numbers.push_back (k + 1);

            return numbers;
        }

        static constexpr int slot = 2;
        ControlHarness bench { 200, 300 };
        EffectsContext context;
        Cfxinfobox panel { slot, Cfxinfobox::presetMode, context };
        int type = 0;
    };

    std::vector<int> numbersFrom (int first, int last)
    {
        std::vector<int> numbers;

        for (int k = first; k <= last; ++k)
            numbers.push_back (k);

        return numbers;
    }

    // The caption under the link switch and the switch's own place in the preset panel.
    const juce::Rectangle<int> linkCaption { 0, 144, Cfxinfobox::presetPanelWidth, 10 };
    const juce::Rectangle<int> linkSwitch { 4, 106, 36, 36 };
}

//==============================================================================
TEST (EffectSlotPanels, PageButtonCyclesThroughThePagesOfEachKindOfType)
{
    const struct { int type; std::vector<const char*> texts; } cases[] = {
        { 0,  { "1/2", "2/2", "1/2" } },           // Hall Reverb
        { 1,  { "1/3", "2/3", "3/3", "1/3" } },    // Chamber Reverb
        { 34, { "A", "B", "A" } },                 // Dual Exciter: its halves
    };

    for (const auto& c : cases)
    {
        PresetPanelBench t (c.type);
        EXPECT_TRUE (t.panel.getPageButton()->isVisible()) << "type " << c.type;

        for (size_t i = 0; i < c.texts.size(); ++i)
        {
            if (i > 0)
                t.clickPage();

            EXPECT_EQ (t.pageText(), c.texts[i]) << "type " << c.type << ", step " << i;
            EXPECT_EQ (t.panel.isShowingB(), localTree->effects[PresetPanelBench::slot]->fxlayer->getIndex() > 0);
        }
    }
}

TEST (EffectSlotPanels, PresetButtonsWithoutTheShellsFilesDoNothing)
{
    PresetPanelBench t (0);
    gestures::click (*t.panel.getSaveButton());
    gestures::click (*t.panel.getLoadButton());
    EXPECT_TRUE (t.changedNumbers().empty());
}

TEST (EffectSlotPanels, OnePageDualTypesShowTheLinkButNoPageAndLinkTheirFirstHalfOntoTheSecond)
{
    const struct { int type; const char* name; int params; } cases[] = {
        { 29, "Wave Designer", 6 },
        { 55, "Sound Maxer", 8 },
        { 57, "Suboctaver", 10 },
    };

    for (const auto& c : cases)
    {
        PresetPanelBench t (c.type);
        ASSERT_EQ (effectParamCount (c.type), c.params) << c.name;
        EXPECT_TRUE (t.panel.getLinkButton()->isVisible()) << c.name;
        EXPECT_FALSE (t.panel.getPageButton()->isVisible()) << c.name;
        EXPECT_FALSE (t.panel.getLinkButton()->getToggleState()) << c.name;

        t.setHalvesApart (c.params);
        gestures::click (*t.panel.getLinkButton());

        EXPECT_EQ (t.changedNumbers(), numbersFrom (c.params / 2 + 1, c.params)) << c.name;
        EXPECT_TRUE (t.unit().abLinked.load()) << c.name;
        EXPECT_TRUE (t.panel.getLinkButton()->getToggleState()) << c.name;

        for (int k = 1; k <= c.params / 2; ++k)
            EXPECT_EQ (t.par (k + c.params / 2).getIndex(), t.par (k).getIndex()) << c.name << " par " << k;
    }
}

TEST (EffectSlotPanels, AfterATypeChangeTheLinkShowsOffOnPagedAndOnePageDualTypes)
{
    const struct { int from, to; } changes[] = {
        { 34, 32 },   // Dual Exciter to Dual Enhancer: both paged
        { 29, 55 },   // Wave Designer to Sound Maxer: neither has a Page button
        { 34, 57 },   // paged to one page
    };

    for (const auto& c : changes)
    {
        PresetPanelBench t (c.from);
        gestures::click (*t.panel.getLinkButton());
        ASSERT_TRUE (t.panel.getLinkButton()->getToggleState()) << c.from;

        t.retype (c.to);
        EXPECT_FALSE (t.unit().abLinked.load()) << c.from << " to " << c.to;
        EXPECT_TRUE (t.panel.getLinkButton()->isVisible()) << c.to;
        EXPECT_FALSE (t.panel.getLinkButton()->getToggleState()) << c.from << " to " << c.to;
    }
}

TEST (EffectSlotPanels, AStereoTypeHidesTheLinkSwitchAndItsCaption)
{
    PresetPanelBench t (34);
    const auto dual = PixelProbe::render (t.panel);
    EXPECT_GT (PixelProbe::countNear (dual, juce::Colour (0xffaaaaaa), linkCaption, 40), 0);
    EXPECT_GT (PixelProbe::countDrawn (dual, linkSwitch), 0);

    for (int stereo : { 0, 20, 33 })   // Hall Reverb, Stereo Delay, Stereo Exciter
    {
        t.retype (stereo);
        EXPECT_FALSE (t.panel.getLinkButton()->isVisible()) << stereo;

        const auto shown = PixelProbe::render (t.panel);
        EXPECT_EQ (PixelProbe::countDrawn (shown, linkCaption), 0) << stereo;
        EXPECT_EQ (PixelProbe::countDrawn (shown, linkSwitch), 0) << stereo;

        // The other captions stay.
        EXPECT_GT (PixelProbe::countNear (shown, juce::Colour (0xffaaaaaa), { 0, 44, 44, 10 }, 40), 0) << stereo;
        EXPECT_GT (PixelProbe::countNear (shown, juce::Colour (0xffaaaaaa), { 0, 94, 44, 10 }, 40), 0) << stereo;
    }
}

TEST (EffectSlotPanels, TheMeterPanelTakesItsSlotsPairOfTheEffectsMeterBank)
{
    struct Online
    {
        Online()  { osc::LinkState::connected = true; }
        ~Online() { osc::LinkState::connected = false; }
    } online;

    ControlHarness bench;
    EffectsContext context;
    Cfxinfobox panel { 3, Cfxinfobox::meterMode, context };
    bench.place (panel, { 0, 0, Cfxinfobox::meterPanelWidth, Cfxinfobox::panelHeight });

    auto* values = meterBankValues (3);
    std::fill (values, values + 100, MeterValue {});
    values[42] = -600;
    values[43] = -2400;

    const float still = panel.getMeter()->getShownLevel (0);
    EXPECT_FALSE (panel.handleMeterMessage (makeEntry (changeMeter, 0, 2)));
    EXPECT_FALSE (panel.handleMeterMessage (makeEntry (changeLocal, 0, 3)));
    EXPECT_EQ (panel.getMeter()->getShownLevel (0), still);

    ASSERT_TRUE (panel.handleMeterMessage (makeEntry (changeMeter, 0, 3)));
    EXPECT_GT (panel.getMeter()->getShownLevel (0), panel.getMeter()->getShownLevel (1));
    EXPECT_GT (panel.getMeter()->getShownLevel (1), still);

    std::fill (values, values + 100, MeterValue {});
}

//==============================================================================
namespace
{
    /** The link of slot 2's halves, the panel's copies sent to a fake mixer over loopback. */
    class EffectSlotLinkTest : public ::testing::Test
    {
    protected:
        static constexpr int slot = 1;
        static constexpr int dualExciter = 34;

        EffectSlotLinkTest()
        {
            unit().type->setIndex (mixerValueOf (dualExciter));

            // Half A at the top of each range, half B at the bottom.
            for (int k = 1; k <= 14; ++k)
                par (k).setIndex (k <= 7 ? par (k).maxIndex : par (k).minIndex);

            localTree->effects[slot]->fxlayer->setIndex (0);
            holder.setBounds (0, 0, 100, 300);
            holder.addAndMakeVisible (panel);
            panel.setBounds (0, 0, Cfxinfobox::presetPanelWidth, Cfxinfobox::panelHeight);
        }

        ~EffectSlotLinkTest() override { osc::LinkState::connected = false; }

        /** Connects to the fake mixer once the setup above is applied, which sends nothing. */
        void connect()
        {
            ASSERT_TRUE (rig.startMixer());
            rig.queue.drain();
            osc::LinkState::connected = true;
            rig.mixer.clearReceived();
        }

        /** Sends what is queued, then a change of the test's own after it: once the mixer has
            that, everything posted before it has arrived too. */
        bool sendAll()
        {
            auto& marker = *mixerTree->channels[0]->mix->fader;
            marker.setIndex ((marker.getIndex() + 7) % (marker.maxIndex + 1));
            rig.queue.drain();
            return rig.pumpUntilReceived ("/ch/01/mix/fader", ++markers);
        }

        /** How many sets of each parameter number first..last the mixer received. */
        std::vector<int> setsOf (int first, int last) const
        {
            std::vector<int> counts;

            for (int k = first; k <= last; ++k)
                counts.push_back (rig.mixer.countReceived ("/fx/2/par/" + std::string (k < 10 ? "0" : "") + std::to_string (k)));

            return counts;
        }

        Cfxunit& unit() { return *mixerTree->fxUnits[slot]; }
        Cparam& par (int number) { return *unit().params[(size_t) (number - 1)]; }

        LinkRig rig;
        EffectsContext context;
        juce::Component holder;
        Cfxinfobox panel { slot, Cfxinfobox::presetMode, context };
        int markers = 0;
    };
}

TEST_F (EffectSlotLinkTest, LinkingOnHalfACopiesItOntoBAndASecondClickOnlyUnlinks)
{
    connect();
    panel.setPage (1, 0, dualExciter);
    ASSERT_EQ (panel.getPageButton()->getButtonText(), "A");
    ASSERT_FALSE (panel.getLinkButton()->getToggleState());

    gestures::click (*panel.getLinkButton());
    ASSERT_TRUE (sendAll());

    EXPECT_EQ (setsOf (8, 14), std::vector<int> (7, 1));
    EXPECT_EQ (setsOf (1, 7), std::vector<int> (7, 0));
    EXPECT_TRUE (unit().abLinked.load());
    EXPECT_TRUE (panel.getLinkButton()->getToggleState());

    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ (par (k + 7).getIndex(), par (k).maxIndex) << "par " << k + 7;

    rig.mixer.clearReceived();
    markers = 0;
    gestures::click (*panel.getLinkButton());
    ASSERT_TRUE (sendAll());

    for (const auto& d : rig.mixer.getReceived())
        EXPECT_EQ (d.address, "/ch/01/mix/fader");
    EXPECT_FALSE (unit().abLinked.load());
    EXPECT_FALSE (panel.getLinkButton()->getToggleState());
}

TEST_F (EffectSlotLinkTest, LinkingOnHalfBCopiesItOntoA)
{
    connect();
    localTree->effects[slot]->fxlayer->setIndex (1);
    panel.setPage (1, 1, dualExciter);
    ASSERT_EQ (panel.getPageButton()->getButtonText(), "B");

    gestures::click (*panel.getLinkButton());
    ASSERT_TRUE (sendAll());

    EXPECT_EQ (setsOf (1, 7), std::vector<int> (7, 1));
    EXPECT_EQ (setsOf (8, 14), std::vector<int> (7, 0));

    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ (par (k).getIndex(), par (k + 7).minIndex) << "par " << k;

    EXPECT_TRUE (panel.getLinkButton()->getToggleState());
}

//==============================================================================
namespace
{
    /** The preset panel with the preset files the shell installs, scripted file choices, the
        program's trees and a queue the test drains, and a folder of the test's own. */
    class EffectPresetButtonsTest : public ::testing::Test
    {
    protected:
        EffectPresetButtonsTest()
        {
            if (mixerTree == nullptr)
                createTrees();

            queue.setMixerRoot (mixerTree);
            context.presetFiles = shellEffectPresetFiles();
        }

        TemporaryFolder folder { "fxpanels" };
        ScriptedDialogs dialogs;
        CmessageQueue queue { nullptr };
        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        Cpreset store;
        ScopedGlobal<Cpreset> installedStore { presetStore, &store };
        EffectsContext context;
    };
}

TEST_F (EffectPresetButtonsTest, SaveAndLoadReachTheEffectPresetFilesOfTheirSlot)
{
    auto& from = *mixerTree->fxUnits[0];
    auto& to = *mixerTree->fxUnits[3];
    from.type->setIndex (mixerValueOf (20));
    to.type->setIndex (mixerValueOf (0));
    queue.drain();
    from.params[1]->setDisplayValue (640.0f);
    queue.drain();

    Cfxinfobox first { 0, Cfxinfobox::presetMode, context };
    Cfxinfobox fourth { 3, Cfxinfobox::presetMode, context };
    const auto preset = folder.get().getChildFile ("delay.efx");

    dialogs.scriptFiles ({ preset });
    gestures::click (*first.getSaveButton());

    auto requests = dialogs.getFileRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Save as effects preset...");
    EXPECT_EQ (requests[0].pattern, "*.efx");
    ASSERT_TRUE (preset.existsAsFile());
    EXPECT_TRUE (preset.loadFileAsString().startsWith ("type DLY\n"));

    dialogs.scriptFiles ({ preset });
    gestures::click (*fourth.getLoadButton());
    queue.drain();

    requests = dialogs.getFileRequests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].title, "Please select effects preset...");
    EXPECT_EQ (to.type->getIndex(), from.type->getIndex());
    EXPECT_NEAR (to.params[1]->getDisplayValue(), 640.0f, 0.5f);

    // A cancelled chooser writes and loads nothing.
    dialogs.scriptFiles ({ std::nullopt, std::nullopt });
    gestures::click (*first.getSaveButton());
    gestures::click (*fourth.getLoadButton());
    EXPECT_EQ (dialogs.getFileRequests().size(), 2u);
    EXPECT_TRUE (dialogs.getShown().empty());
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 1);
}

//==============================================================================
namespace
{
    /** The whole program's content, its files in an application-data folder of the test's own. */
    class EffectsContextWindowTest : public ::testing::Test
    {
    protected:
        EffectsContextWindowTest() { AppDataFolder::overrideUserFolder (folder.get()); }
        ~EffectsContextWindowTest() override { AppDataFolder::overrideUserFolder ({}); }

        TemporaryFolder folder { "fxcontent" };
    };
}

TEST_F (EffectsContextWindowTest, TheCompositionRootWiresTheSlotsPresetButtonsToTheFileLayer)
{
    MainContentComponent content;
    auto& effects = content.getEffectsContext();
    ASSERT_NE (effects.presetFiles.save, nullptr);
    ASSERT_NE (effects.presetFiles.load, nullptr);

    // The content's own dialogs are replaced while these live; every chooser is cancelled.
    ScriptedDialogs dialogs;
    Cfxinfobox panel { 1, Cfxinfobox::presetMode, effects };
    gestures::click (*panel.getSaveButton());
    gestures::click (*panel.getLoadButton());

    const auto requests = dialogs.getFileRequests();
    ASSERT_EQ (requests.size(), 2u);
    EXPECT_EQ (requests[0].title, "Save as effects preset...");
    EXPECT_EQ (requests[1].title, "Please select effects preset...");
    EXPECT_TRUE (dialogs.getShown().empty());
}
