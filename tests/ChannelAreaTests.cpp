#include "views/FaderSection.h"

#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/services/ScopedGlobal.h"
#include "views/pages/ChannelEq.h"
#include "views/pages/ChannelInput.h"
#include "views/pages/ChannelMixer.h"
#include "views/strips/ChannelStrip.h"

#include "tests/support/ControlHarness.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/SubscriptionRig.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace
{
    using Receiver = FaderSection::Receiver;

    /** The hand-overs of one entry as a short text: "D" details, "I" input, "G" gate, "E" eq,
        "C" compressor, "S" sends, "O" output, "X" effects, "M" meters, "K" mixer, "s7" strip 7. */
    struct RouteTrace
    {
        std::string text;

        void add (Receiver r, int strip)
        {
            static const char* const letters[] = { "D", "I", "G", "E", "C", "S", "O", "X", "M", "K", "s" };
            if (! text.empty())
                text += ' ';
            text += letters[(int) r];
            if (r == Receiver::strip)
                text += std::to_string (strip);
        }
    };

    std::string allStrips()
    {
        std::string s;
        for (int i = 0; i < 21; ++i)
            s += " s" + std::to_string (i);
        return s;
    }

    class ChannelAreaTest : public ::testing::Test
    {
    protected:
        ChannelAreaTest()
        {
            local().chan->selidx->setIndex (0);
            local().busmaster->setIndex (10);
            area = std::make_unique<FaderSection> (&bench.host);
            bench.place (*area, { 0, 0, 989, 712 });
            area->onRoute = [this] (Receiver r, int strip) { trace.add (r, strip); };
            area->openNameEditor = [this] (Cchconfig& config, juce::Rectangle<int>) { editedConfig = &config; };
            bench.takePosted();
        }

        Croot& mixer() { return bench.mixer(); }
        Clocal& local() { return bench.local(); }

        std::string route (int group, int index, const void* data, char kind = 'N')
        {
            trace.text.clear();
            ChangeEntry e;
            e.kind = (uint8_t) kind;
            e.group = (uint8_t) group;
            e.index = (uint16_t) index;
            e.data = const_cast<void*> (data);
            area->handleMessage (e);
            return trace.text;
        }

        /** Hands every posted entry to the area, as the main content does. */
        void deliverPosted()
        {
            for (const auto& e : bench.takePosted())
                area->handleMessage (e);
        }

        ControlHarness bench { 1000, 720 };
        std::unique_ptr<FaderSection> area;
        RouteTrace trace;
        Cchconfig* editedConfig = nullptr;
    };
}

//==============================================================================
TEST_F (ChannelAreaTest, DispatcherHandsEachGroupToItsReceivers)
{
    const auto ch = [&] (int c) -> Cchannel& { return *mixer().channels[c]; };
    auto& prefs = *mixer().localPrefs;

    struct Case { int group, index; const void* data; std::string expected; };
    const Case cases[] = {
        { kindStripConfig, 3, ch (3).config->name, "D s3 I K" },
        { kindStripConfig, 22, ch (22).config->name, "D O S K" },
        { kindPreamp, 2, ch (2).preamp->hpf, "D K I E" },
        { kindInsert, 2, ch (2).insert->on, "D X K I E" },
        { kindHeadamp, 4, mixer().headamps[4]->gain, "D K I" },
        { kindGate, 1, ch (1).gate->on, "D K G" },
        { kindDynamics, 1, ch (1).dyn->on, "D K C" },
        { kindSideChainFilter, 1, nullptr, "D G C" },
        { kindParametricEq, 5, ch (5).eq->on, "D K E" },
        { kindEqBand, 5, nullptr, "D K E" },
        { kindGraphicEq, 22, nullptr, "D K E" },
        { kindStatus, 0, nullptr, "D E" },
        { kindSend, 4, ch (4).mix->sends[2]->level, "D K S" },     // the layer shows the main mix
        { kindMix, 5, ch (5).mix->pan, "D s5 K O" },
        { kindMix, 5, ch (5).mix->on, "D s5 O" },
        { kindMix, 23, ch (23).mix->on, "D O" },                    // buses reach no strip here
        { kindAutomix, 6, nullptr, "D s6 O" },
        { kindDca, 1, nullptr, "D" + allStrips() + " O" },
        { kindMuteGroups, 2, nullptr, "D" + allStrips() + " O" },
        { kindStereoLink, 2, ch (2).link, "D I K" },
        { kindStereoLink, 21, ch (21).link, "D S K" },             // the sends page pans linked buses
        { kindSoloSwitches, 0, mixer().stat->soloSwitches[7], "D s7" },
        { kindSoloSwitches, 0, mixer().stat->soloSwitches[40], "D" },
        { kindFxUnit, 0, nullptr, "D X I" },                        // the insert tile names the effect
        { kindFxParams, 0, nullptr, "D X" },
        { kindLocalPrefs, 0, prefs.fdrfine, "D S" + allStrips() },
        { kindLocalPrefs, 0, prefs.confirm[0], "D S" },
        { kindLocal, 0, local().actrecpage, "D X" },               // not on the EQ tab
        { kindOutput, 0, nullptr, "D" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (route (c.group, c.index, c.data), c.expected) << "group " << c.group << " index " << c.index;
}

TEST_F (ChannelAreaTest, ASendReachesItsStripOnlyUnderItsLayer)
{
    auto* level = mixer().channels[4]->mix->sends[2]->level;
    EXPECT_EQ (route (kindSend, 4, level), "D K S");

    local().busmaster->setIndex (2);
    deliverPosted();
    EXPECT_EQ (area->getLayer(), 2);
    EXPECT_EQ (area->getStrip (9).getLayer(), 2);
    EXPECT_EQ (route (kindSend, 4, level), "D s4 K S");
    EXPECT_EQ (route (kindSend, 4, mixer().channels[4]->mix->sends[3]->level), "D K S");
}

TEST_F (ChannelAreaTest, MeterBanksGoToTheirViewsAndTheShownPage)
{
    std::vector<MeterValue> values (100, 0);
    area->setCurrentTab (7);
    EXPECT_EQ (route (1, 7, values.data(), 'M'), "O O");      // once for the bank, once as the shown page
    EXPECT_EQ (route (1, 6, values.data(), 'M'), "K O");
    EXPECT_EQ (route (1, 3, values.data(), 'M'), "X O");
    area->setCurrentTab (9);
    EXPECT_EQ (route (1, 1, values.data(), 'M'), "M");
    area->setCurrentTab (0);
    EXPECT_EQ (route (1, 1, values.data(), 'M'), "");
    EXPECT_EQ (route (2, 6, values.data(), 'M'), "");          // another group is no meter bank
    EXPECT_EQ (route (3, 0, nullptr, 'T'), "X");
    EXPECT_EQ (route (4, 0, nullptr, 'T'), "");
}

// The mixer and effects pages are built with the area; another page the first time it is shown,
// from the trees as they are by then, bound to the selected channel and filling its tab. Until
// then the entries meant for it reach nothing.
TEST_F (ChannelAreaTest, APageIsBuiltWhenFirstShownFromTheTreesAsTheyAreThen)
{
    for (int tab = 0; tab < FaderSection::tabCount; ++tab)
        EXPECT_EQ (area->isPageBuilt (tab), tab == 0 || tab == 8) << tab;

    local().chan->selidx->setIndex (5);
    mixer().channels[5]->preamp->invert->setIndex (1);
    deliverPosted();
    EXPECT_FALSE (area->isPageBuilt (2));

    // The tab bar shows the page at once, before its change message arrives.
    area->setCurrentTab (2);
    ASSERT_TRUE (area->isPageBuilt (2));
    auto& input = area->getInput();
    EXPECT_EQ (input.getChannel(), 5);
    EXPECT_TRUE (input.polaritySwitch.getToggleState());
    EXPECT_TRUE (input.isVisible());
    ASSERT_NE (area->getTabs().getCurrentContentComponent(), nullptr);
    EXPECT_EQ (input.getBounds(), area->getTabs().getCurrentContentComponent()->getLocalBounds());

    // Hidden with its tab; the other pages are still not built.
    area->setCurrentTab (0);
    EXPECT_FALSE (input.isVisible());
    EXPECT_FALSE (area->isPageBuilt (4));

    // Asked for, a page is built hidden.
    EXPECT_FALSE (area->getEq().isVisible());
    EXPECT_TRUE (area->isPageBuilt (4));
}

TEST_F (ChannelAreaTest, SelectionBindsOnlyTheShownChannelPage)
{
    area->setCurrentTab (2);
    area->changeListenerCallback (nullptr);
    EXPECT_EQ (area->getInput().getChannel(), 0);

    local().chan->selidx->setIndex (5);
    deliverPosted();
    EXPECT_EQ (area->getInput().getChannel(), 5);
    EXPECT_TRUE (area->getStrip (5).isSelected());
    EXPECT_FALSE (area->getStrip (0).isSelected());

    // The mixer tab binds no page, but the strips still follow the selection.
    area->setCurrentTab (0);
    area->changeListenerCallback (nullptr);
    local().chan->selidx->setIndex (7);
    deliverPosted();
    EXPECT_EQ (area->getInput().getChannel(), 5);
    EXPECT_TRUE (area->getStrip (7).isSelected());
}

TEST_F (ChannelAreaTest, TabChangeWritesTheTabAndLightsItsIcon)
{
    for (int tab : { 3, 9, 0 })
    {
        area->setCurrentTab (tab);
        area->changeListenerCallback (nullptr);
        EXPECT_EQ (local().chntab->getIndex(), tab);

        for (int t = 0; t < FaderSection::tabCount; ++t)
            EXPECT_EQ (area->getTabIcon (t).getToggleState(), t == tab) << tab << " " << t;
    }

    area->setCurrentTab (12);
    EXPECT_EQ (area->getCurrentTab(), 0);
}

TEST_F (ChannelAreaTest, EscapeShowsTheMixerAndTravelsOn)
{
    area->setCurrentTab (5);
    EXPECT_FALSE (area->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (area->getCurrentTab(), 5);
    EXPECT_FALSE (area->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (area->getCurrentTab(), 0);
}

TEST_F (ChannelAreaTest, TitleShowsTheConnectedMixer)
{
    auto& network = *local().setup->network;
    network.xname->parseText ("Stage Left");
    network.ipaddr->parseText ("127.0.0.9");

    network.status->setIndex (connectionDisconnected);
    deliverPosted();
    EXPECT_EQ (area->getTitle(), "Sonder Edit [Device: (Not Connected)]");

    osc::LinkState::connected = true;
    network.status->setIndex (connectionConnected);
    deliverPosted();
    osc::LinkState::connected = false;
    EXPECT_EQ (area->getTitle(), "Sonder Edit [Stage Left, IP: 127.0.0.9]");
}

TEST_F (ChannelAreaTest, EditNameResetsTheActionAndEditsTheSelectedStrip)
{
    local().chan->selidx->setIndex (4);
    mixer().action->editname->setIndex (1);
    deliverPosted();

    EXPECT_EQ (mixer().action->editname->getIndex(), 0);
    EXPECT_EQ (editedConfig, mixer().channels[4]->config);

    editedConfig = nullptr;
    deliverPosted();    // the reset to 0 opens nothing
    EXPECT_EQ (editedConfig, nullptr);
}

TEST_F (ChannelAreaTest, LayoutPlacesTheTabsAndTheStrips)
{
    EXPECT_EQ (area->getTabs().getBounds(), juce::Rectangle<int> (0, 1, 989, 342));
    EXPECT_EQ (area->getStrip (0).getBounds(), juce::Rectangle<int> (1, 342, 47, 370));
    EXPECT_EQ (area->getStrip (20).getRight(), 988);
    EXPECT_EQ (area->getTabs().getNumTabs(), 10);
    EXPECT_EQ (area->getTabs().getTabNames()[5], "Comp");
}

//==============================================================================
TEST_F (ChannelAreaTest, TheMixerPageCoversEveryPixelItClaimsAsOpaque)
{
    // Nothing under an opaque component is painted when it repaints: a pixel it left
    // transparent would keep whatever the screen showed there before.
    auto* page = dynamic_cast<ChannelMixer*> (area->getTabs().getTabContentComponent (0));
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (page->isOpaque());

    juce::Image image (juce::Image::ARGB, page->getWidth(), page->getHeight(), true);

    {
        juce::Graphics g (image);
        page->paintEntireComponent (g, true);
    }

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    int transparent = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            transparent += pixels.getPixelColour (x, y).getAlpha() < 255 ? 1 : 0;

    EXPECT_EQ (transparent, 0);
}

//==============================================================================
TEST_F (ChannelAreaTest, EqSubTabsFollowTheStripKind)
{
    auto& eq = area->getEq();
    mixer().channels[21]->eq->mode->setIndex (1);
    bench.takePosted();

    struct Step { int channel; int tabs; int current; };
    const Step steps[] = { { 0, 1, 0 }, { 21, 3, 1 }, { 3, 1, 0 }, { 27, 0, -1 }, { 16, 1, 0 } };

    for (const auto& s : steps)
    {
        eq.setChannel (s.channel);
        EXPECT_EQ (eq.getTabs().getNumTabs(), s.tabs) << s.channel;
        EXPECT_EQ (eq.getTabs().getCurrentTabIndex(), s.current) << s.channel;
    }

    // Choosing sub-tabs writes nothing to the mixer; the parametric page may put its own band
    // selection (a local setting) back in range for the strip it now shows.
    for (const auto& e : bench.takePosted())
        EXPECT_TRUE (e.data != nullptr && juce::String (static_cast<Cnode*> (e.data)->path).startsWith ("local/"))
            << (e.data != nullptr ? static_cast<Cnode*> (e.data)->path : "");
}

TEST_F (ChannelAreaTest, FlatEqSubTabSetsModeTwoAndAModeFromTheMixerSwitchesTheTab)
{
    auto& eq = area->getEq();
    auto* mode = mixer().channels[31]->eq->mode;
    mode->setIndex (0);
    eq.setChannel (31);
    bench.takePosted();

    eq.getTabs().setCurrentTabIndex (2);
    ASSERT_TRUE (pumpUntil ([&] { return mode->getIndex() == 2; }));
    EXPECT_EQ (eq.getGraphicPage().getChannel(), 31);

    mode->setIndex (1);
    for (const auto& e : bench.takePosted())
        eq.handleMessage (e);
    EXPECT_EQ (eq.getTabs().getCurrentTabIndex(), 1);
}

//==============================================================================
// Opens sockets: run it in a loopback-only network namespace.
TEST_F (ChannelAreaTest, TabChangesRenewTheMeterSubscriptionsAtTheMixer)
{
    SubscriptionRig rig;
    ASSERT_TRUE (rig.isReady());
    auto& fake = rig.fake;

    const auto banks = [&]
    {
        std::map<std::string, int> counts;

        for (const auto& d : fake.getReceived())
        {
            std::string address;
            FakeMixer::Arguments arguments;

            if (FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), address, arguments)
                && address == "/batchsubscribe" && ! arguments.empty())
                ++counts[std::get<std::string> (arguments[0])];
        }

        return counts;
    };

    area->setCurrentTab (3);
    area->changeListenerCallback (nullptr);
    ASSERT_TRUE (fake.waitForCount ("/batchsubscribe", 3, 5000));

    area->setCurrentTab (9);
    area->changeListenerCallback (nullptr);
    ASSERT_TRUE (fake.waitForCount ("/batchsubscribe", 8, 5000));

    auto counts = banks();
    EXPECT_EQ (counts["meters/0"], 2);
    EXPECT_EQ (counts["meters/3"], 2);
    EXPECT_EQ (counts["meters/7"], 2);
    EXPECT_EQ (counts["meters/2"], 1);
    EXPECT_EQ (counts["meters/5"], 1);

    // A new selection renews bank 0 alone.
    local().chan->selidx->setIndex (6);
    deliverPosted();
    ASSERT_TRUE (fake.waitForCount ("/batchsubscribe", 9, 5000));
    EXPECT_EQ (banks()["meters/0"], 3);

}

TEST_F (ChannelAreaTest, ADcaColourChangeIsAnnouncedAgainForTheStripsDcaButtons)
{
    auto* colour = mixer().dcas[1]->config->color;
    colour->setIndex (colour->getIndex() == 3 ? 4 : 3);
    const auto posted = bench.takePosted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].group, kindStripConfig);
    EXPECT_EQ (posted[0].index, ChannelIndex::firstDca + 1);

    area->handleMessage (posted[0]);
    const auto again = bench.takePosted();
    ASSERT_FALSE (again.empty());
    EXPECT_EQ (again.back().data, mixer().localPrefs->newdcacolor);

    // The name of a DCA is no colour: nothing is announced.
    mixer().dcas[1]->config->name->parseText ("Drums");
    for (const auto& e : bench.takePosted())
        area->handleMessage (e);
    for (const auto& e : bench.takePosted())
        EXPECT_NE (e.data, mixer().localPrefs->newdcacolor);
}

//==============================================================================
TEST_F (ChannelAreaTest, EveryTabShowsEveryKindOfStripConnected)
{
    SubscriptionRig rig;
    ASSERT_TRUE (rig.isReady());

    // Inputs, returns, buses, effect sends and the main strip, on every tab: each page binds (or
    // hides), lays out and paints; the sanitizers watch the rebinding from one kind to the next.
    const int channels[] = { 0, 15, 16, 20, 21, 26, 27, 30, 31, 3 };

    for (int tab = 0; tab < FaderSection::tabCount; ++tab)
    {
        area->setCurrentTab (tab);
        area->changeListenerCallback (nullptr);

        for (int channel : channels)
        {
            local().chan->selidx->setIndex (channel);
            deliverPosted();

            auto* page = area->getTabs().getCurrentContentComponent();
            ASSERT_NE (page, nullptr) << tab << " " << channel;    // a page may hide for a kind it does not serve

            const auto image = area->createComponentSnapshot (area->getLocalBounds());
            EXPECT_EQ (image.getWidth(), area->getWidth()) << tab << " " << channel;
        }
    }

}
