// The main content builds the whole program: the link controller, whose progress window needs a
// display, and its UDP connection. Run these tests in a loopback-only network namespace under
// Xvfb.

#include "tests/support/FakeMixer.h"
#include "tests/support/MainSectionBench.h"
#include "tests/support/MixerStates.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingWindowFunctions.h"
#include "tests/support/RepaintRecorder.h"
#include "tests/support/Scopes.h"

#include "app/DefaultLookAndFeel.h"
#include "app/MainContentComponent.h"
#include "app/ShellHolders.h"
#include "controls/BoundControl.h"
#include "controls/xTextbox.h"
#include "setup/files/PresetStore.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/TransferPaths.h"
#include "link/UdpConnection.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/Settings.h"
#include "views/FaderSection.h"
#include "views/MainSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
    /** The program's files go to a temporary application-data folder of this test's own. */
    class MainContentWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getChildFile ("sonder-content-XXXXXX").getFullPathName().toStdString();
            ASSERT_NE (mkdtemp (pattern.data()), nullptr);
            folder = juce::File (pattern);
            AppDataFolder::overrideUserFolder (folder);
        }

        void TearDown() override
        {
            AppDataFolder::overrideUserFolder ({});
            folder.deleteRecursively();
        }

        juce::File folder;
    };

    /** The tests whose threads the race checks run as well. */
    class MainContentConcurrentWindowTest : public MainContentWindowTest
    {
    };

    /** Every entry a view of the main content was handed, in order, with the view's name. */
    class Deliveries
    {
    public:
        struct Delivery
        {
            std::string receiver;
            juce::Component* view;
            ChangeEntry entry;
        };

        explicit Deliveries (MainContentComponent& mainContent) : content (mainContent)
        {
            content.setChangeObserver ([this] (const char* receiver, juce::Component& view, const ChangeEntry& e)
            {
                list.push_back ({ receiver, &view, e });

                if (onDelivery != nullptr)
                    onDelivery();
            });
        }

        ~Deliveries() { content.setChangeObserver ({}); }

        /** Waits until the changes of the start (the settings, the names and colours, the last
            notification of the constructor) have reached the views, then forgets them. */
        bool waitForTheStart()
        {
            const auto startEnd = changeOfParam (mixerTree->localPrefs->activedca);

            if (! pumpUntil ([&] { return reached ("RtaPage", startEnd); }))
                return false;

            list.clear();
            return true;
        }

        /** The views, in order, that were handed entries matching. */
        std::vector<std::string> receiversOf (const std::function<bool (const ChangeEntry&)>& matching) const
        {
            std::vector<std::string> receivers;

            for (const auto& d : list)
                if (matching (d.entry))
                    receivers.push_back (d.receiver);

            return receivers;
        }

        bool reached (const std::string& receiver, const std::function<bool (const ChangeEntry&)>& matching) const
        {
            return std::any_of (list.begin(), list.end(), [&] (const Delivery& d)
            {
                return d.receiver == receiver && matching (d.entry);
            });
        }

        std::vector<Delivery> list;

        /** Called after each delivery is noted. */
        std::function<void()> onDelivery;

    private:
        static std::function<bool (const ChangeEntry&)> changeOfParam (const void* param)
        {
            return [param] (const ChangeEntry& e) { return e.kind == changeLocal && e.data == param; };
        }

        MainContentComponent& content;
    };

    std::function<bool (const ChangeEntry&)> isChangeOf (const void* param)
    {
        return [param] (const ChangeEntry& e) { return e.kind == changeLocal && e.data == param; };
    }

    std::function<bool (const ChangeEntry&)> meterBank (int bank)
    {
        return [bank] (const ChangeEntry& e) { return e.kind == changeMeter && e.index == bank; };
    }

    /** The views that take every entry, in their order. */
    const std::vector<std::string> everyEntryViews = { "FaderSection", "MainSection", "ConnectPage", "LanSetup LAN",
                                                       "LanSetup WLAN", "LanSetup AP", "MixerSetup", "GuiSetup" };

    const std::vector<std::string> routingPageViews = { "Routing Input", "Routing USB Returns", "Routing USB Sends",
                                                        "Routing Braidlink", "Routing Aux Out", "Routing Main Out" };

    /** The views that get entries only while their tool window is open. */
    const std::set<std::string> windowedViews = { "Routing Input", "Routing USB Returns", "Routing USB Sends",
                                                  "Routing Braidlink", "Routing Aux Out", "Routing Main Out",
                                                  "BusSection", "DcaSection", "UserSection 1", "UserSection 2", "DCA Spill" };

    std::vector<std::string> concat (std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;

        for (const auto& p : parts)
            all.insert (all.end(), p.begin(), p.end());

        return all;
    }

    std::vector<std::string> withoutWindowedViews (std::vector<std::string> receivers)
    {
        receivers.erase (std::remove_if (receivers.begin(), receivers.end(),
                                         [] (const std::string& r) { return windowedViews.count (r) != 0; }),
                         receivers.end());
        return receivers;
    }

    const std::set<WindowKey> everyToolWindow = { WindowKey::setup, WindowKey::rout, WindowKey::snap, WindowKey::rec,
                                                  WindowKey::rta, WindowKey::buses, WindowKey::dcas, WindowKey::usr1,
                                                  WindowKey::usr2, WindowKey::meter, WindowKey::dcaspill };

    /** Builds every strip panel, as their windows' openings do. */
    void buildStripPanels (MainContentComponent& content)
    {
        busSection = std::make_unique<BusSection> (&content);
        dcaSection = std::make_unique<DcaSection> (&content);
        userSections[0] = std::make_unique<UserSection> (&content, 0);
        userSections[1] = std::make_unique<UserSection> (&content, 1);
        dcaSpillSection = std::make_unique<UserSection> (&content, 2);
    }

    /** Posts a full meter bank the way the link does when a meter datagram arrives. */
    void postMeterBank (int bank)
    {
        std::vector<MeterValue> values ((size_t) MeterBankSizes[bank], MeterValue (-1000));
        oscSub->postMeterBank (bank, values.data(), (int) values.size());
    }

    /** Changes a parameter to another value, whatever it holds. */
    void bump (Cparam& p)
    {
        p.setIndex (p.getIndex() < p.maxIndex ? p.getIndex() + 1 : p.minIndex);
    }

    /** How many pixels of two pictures of one size differ. */
    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int differing = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

        return differing;
    }

    /** Shows every bound control's parameter again, as a view does when it is handed its entry;
        but for the shown-only fields, whose owners write their text (the main section's snapshot
        name shows the chosen slot's name). */
    void refreshEveryBoundControl (juce::Component& top)
    {
        for (auto* child : top.getChildren())
        {
            auto* field = dynamic_cast<xTextbox*> (child);

            if (auto* control = dynamic_cast<BoundControl*> (child); control != nullptr && ! (field != nullptr && field->isCommitBlocked()))
                control->refresh();

            refreshEveryBoundControl (*child);
        }
    }

    /** Names of the threads of this process. */
    std::multiset<std::string> threadNames()
    {
        std::multiset<std::string> names;

        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
            names.insert (task.getChildFile ("comm").loadFileAsString().trim().toStdString());

        return names;
    }
}

//==============================================================================
TEST_F (MainContentConcurrentWindowTest, AFirstStartWritesTheDefaultFileAndEveryViewGetsEveryNameAndColour)
{
    ASSERT_FALSE (getSettingsFile().exists());

    MainContentComponent content;
    Deliveries deliveries (content);

    EXPECT_TRUE (getSettingsFile().existsAsFile());
    EXPECT_TRUE (getSettingsFile().loadFileAsString().startsWith ("config/chlink "));

    std::vector<const Cparam*> namesAndColours;

    for (auto* strip : mixerTree->channels)
    {
        namesAndColours.push_back (strip->config->name);
        namesAndColours.push_back (strip->config->color);
    }

    ASSERT_EQ (namesAndColours.size(), 64u);

    auto reachedByAll = [&] (const Cparam* p)
    {
        return std::all_of (everyEntryViews.begin(), everyEntryViews.end(),
                            [&] (const std::string& view) { return deliveries.reached (view, isChangeOf (p)); });
    };

    EXPECT_TRUE (pumpUntil ([&] { return std::all_of (namesAndColours.begin(), namesAndColours.end(), reachedByAll); }));

    for (auto* p : namesAndColours)
        EXPECT_TRUE (reachedByAll (p)) << p->path;
}

TEST_F (MainContentWindowTest, BuildingPublishesAndStartsEverythingAndTheEndTakesItDownAndSaves)
{
    {
        MainContentComponent content;
        Deliveries deliveries (content);

        ASSERT_NE (oscCom, nullptr);
        ASSERT_NE (udpConnection, nullptr);
        ASSERT_NE (oscSub, nullptr);
        ASSERT_NE (messageQueue, nullptr);
        ASSERT_NE (mixerTree, nullptr);
        ASSERT_NE (localTree, nullptr);
        EXPECT_TRUE (oscSub->isThreadRunning());
        EXPECT_TRUE (messageQueue->isThreadRunning());
        EXPECT_TRUE (udpConnection->isThreadRunning());
        EXPECT_NE (dynamic_cast<DefaultLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

        for (auto* page : { (juce::Component*) connectPage.get(), (juce::Component*) mixerSetupPage.get(),
                            (juce::Component*) guiSetupPage.get(), (juce::Component*) monitorSetupPage.get(),
                            (juce::Component*) snapshotControl.get(), (juce::Component*) setupModule.get(),
                            (juce::Component*) routingModule.get(), (juce::Component*) recorderControl.get(),
                            (juce::Component*) rtaPage.get(), (juce::Component*) mainSoloMeter.get() })
            EXPECT_NE (page, nullptr);

        for (auto& page : lanSetupPages)
            EXPECT_NE (page, nullptr);

        for (auto& page : routingPages)
            EXPECT_NE (page, nullptr);

        EXPECT_NE (presetStore, nullptr);

        // The channel area is shown through the viewport, the main section over it and over
        // every child added after it.
        EXPECT_EQ (content.getViewport().getViewedComponent(), &content.getFaderSection());
        EXPECT_EQ (content.getChildren().getLast(), &content.getMainSection());
        EXPECT_GT (content.getNumChildComponents(), 2);
        EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 1154, 712));

        // An edit travels through the queue back to the views, and the end saves it.
        auto* name = mixerTree->channels[4]->config->name;
        ASSERT_TRUE (name->parseText ("Content"));
        EXPECT_TRUE (pumpUntil ([&] { return deliveries.reached ("FaderSection", isChangeOf (name)); }));

        buildStripPanels (content);
    }

    EXPECT_EQ (oscCom, nullptr);
    EXPECT_EQ (udpConnection, nullptr);
    EXPECT_EQ (oscSub, nullptr);
    EXPECT_EQ (messageQueue, nullptr);
    EXPECT_EQ (connectPage, nullptr);
    EXPECT_EQ (routingPages[5], nullptr);
    EXPECT_EQ (busSection, nullptr);
    EXPECT_EQ (dcaSpillSection, nullptr);
    EXPECT_EQ (mainSoloMeter, nullptr);
    EXPECT_EQ (dynamic_cast<DefaultLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    EXPECT_TRUE (getSettingsFile().loadFileAsString().contains ("\"Content\""));
}

// Every entry reaches the views in one order, and the views behind a tool window only while it
// is open. The changes are made as the program makes them, so they come through the queue (or,
// for meters, straight from the link) as real entries.
TEST_F (MainContentWindowTest, EntriesReachTheViewsInTheirOrderAndWindowedViewsOnlyWhileOpen)
{
    MainContentComponent content;
    RecordingWindowFunctions shell;
    buildStripPanels (content);
    Deliveries deliveries (content);
    ASSERT_TRUE (deliveries.waitForTheStart());

    const std::vector<std::string> stripPanels = { "BusSection", "UserSection 1", "UserSection 2", "DCA Spill" };
    const std::vector<std::string> pagesAfterSetup = { "RecorderControl", "RtaPage" };

    struct Case
    {
        const char* what;
        std::function<void (int round)> change;
        std::function<bool (const ChangeEntry&)> matching;
        std::vector<std::string> receiversWhileOpen;
    };

    auto& tree = *mixerTree;
    auto* stripName = tree.channels[2]->config->name;
    auto* soloLevel = tree.config->solo->level;
    auto* snapshotIndex = tree.snap->index;
    auto* fxSendOn = tree.channels[ChannelIndex::firstFxSend]->mix->on;
    auto* tapChoice = localTree->routing->routtapsel;
    auto* snapCompact = tree.localPrefs->snapcompact;
    auto* dcaFader = tree.dcas[1]->fader;
    auto* inputFader = tree.channels[0]->mix->fader;

    const Case cases[] =
    {
        { "a strip's name", [&] (int r) { stripName->parseText (r == 0 ? "One" : "Two"); }, isChangeOf (stripName),
          concat ({ everyEntryViews, pagesAfterSetup, routingPageViews, { "BusSection", "DcaSection" }, { "UserSection 1", "UserSection 2", "DCA Spill" } }) },
        { "the monitor level", [&] (int) { bump (*soloLevel); }, isChangeOf (soloLevel),
          concat ({ everyEntryViews, { "MonitorSetup" }, pagesAfterSetup, stripPanels }) },
        { "the selected snapshot", [&] (int) { bump (*snapshotIndex); }, isChangeOf (snapshotIndex),
          concat ({ everyEntryViews, { "Csnapshotcontrol" }, pagesAfterSetup, stripPanels }) },
        { "an effect send's switch", [&] (int) { bump (*fxSendOn); }, isChangeOf (fxSendOn),
          concat ({ everyEntryViews, pagesAfterSetup, { "MainSoloMeter" }, stripPanels }) },
        { "the default signal tap", [&] (int) { bump (*tapChoice); }, isChangeOf (tapChoice),
          concat ({ everyEntryViews, { "Csnapshotcontrol" }, pagesAfterSetup, routingPageViews, stripPanels }) },
        { "the snapshot page's compact view", [&] (int) { bump (*snapCompact); }, isChangeOf (snapCompact),
          concat ({ everyEntryViews, { "Csnapshotcontrol" }, pagesAfterSetup, { "BusSection", "DcaSection" }, { "UserSection 1", "UserSection 2", "DCA Spill" } }) },
        { "a DCA fader", [&] (int) { bump (*dcaFader); }, isChangeOf (dcaFader),
          concat ({ everyEntryViews, pagesAfterSetup, { "BusSection", "DcaSection" }, { "UserSection 1", "UserSection 2", "DCA Spill" } }) },
        { "an input fader", [&] (int) { bump (*inputFader); }, isChangeOf (inputFader),
          concat ({ everyEntryViews, pagesAfterSetup, stripPanels }) },
        { "the main meters", [] (int) { postMeterBank (1); }, meterBank (1),
          concat ({ everyEntryViews, pagesAfterSetup, { "MainSoloMeter" }, stripPanels }) },
        { "the DCA meters", [] (int) { postMeterBank (8); }, meterBank (8),
          concat ({ everyEntryViews, pagesAfterSetup, { "BusSection", "DcaSection" }, { "UserSection 1", "UserSection 2", "DCA Spill" } }) },
    };

    for (int round = 0; round < 2; ++round)
    {
        const bool open = round == 0;
        shell.openWindows = open ? everyToolWindow : std::set<WindowKey>();

        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.what) + (open ? ", every window open" : ", every window closed"));
            deliveries.list.clear();
            c.change (round);

            // The last view that takes every entry has it: the whole fan-out of it is done.
            ASSERT_TRUE (pumpUntil ([&] { return deliveries.reached ("RtaPage", c.matching); }));

            const auto expected = open ? c.receiversWhileOpen : withoutWindowedViews (c.receiversWhileOpen);
            EXPECT_EQ (deliveries.receiversOf (c.matching), expected);
        }
    }
}

TEST_F (MainContentWindowTest, ADcaMeterWithTheWindowOpenButNoPanelBuiltReachesNothingAndFailsNothing)
{
    MainContentComponent content;
    RecordingWindowFunctions shell;
    shell.openWindows = everyToolWindow;
    Deliveries deliveries (content);

    postMeterBank (8);
    ASSERT_TRUE (pumpUntil ([&] { return deliveries.reached ("RtaPage", meterBank (8)); }));
    EXPECT_EQ (deliveries.receiversOf (meterBank (8)), concat ({ everyEntryViews, { "RecorderControl", "RtaPage" } }));
}

// Changes made while the program is being built, before the queue exists, go nowhere; the values
// they set stay, and the same parameters are heard from as soon as the queue runs.
TEST_F (MainContentWindowTest, ChangesBeforeTheQueueExistsAreDroppedAndTheirValuesStay)
{
    MainContentComponent content;
    Deliveries deliveries (content);
    auto& network = *localTree->setup->network;
    const auto& copy = *dynamic_cast<Cprefs*> (localTree->setup->prefs);

    // The addresses of the setup pages' preference copy were written as texts before the queue.
    juce::String address;

    for (int i = 0; i < 4; ++i)
        address << (i > 0 ? "." : "") << copy.lanOctets[i]->getIndex();

    EXPECT_EQ (juce::String (network.lanip[0]->getString()), address);

    // Entries leave the queue in order: once this one is through, any earlier one would be too.
    network.lanip[0]->notifyChanged();
    ASSERT_TRUE (pumpUntil ([&] { return deliveries.reached ("RtaPage", isChangeOf (network.lanip[0])); }));

    EXPECT_EQ (deliveries.receiversOf (isChangeOf (network.lanip[0])), concat ({ everyEntryViews, { "Csnapshotcontrol", "RecorderControl", "RtaPage" } }));

    for (int i = 1; i < 3; ++i)
    {
        EXPECT_TRUE (deliveries.receiversOf (isChangeOf (network.lanip[i])).empty()) << i;
        EXPECT_TRUE (deliveries.receiversOf (isChangeOf (network.isip[i])).empty()) << i;
    }
}

TEST_F (MainContentWindowTest, TheMainSectionStandsAtTheAreasEndOrAtTheWindowsEdge)
{
    MainContentComponent content;

    struct Case { int width; int viewX; int expectedX; };

    const Case cases[] =
    {
        { 1154, 0, 1154 - 166 },
        { 1400, 0, 1154 - 166 },     // wider than the channel area: at its end
        { 800, 0, 800 - 166 },       // narrower: at the visible right edge
        { 800, 200, 800 - 166 },     // a scroll leaves it at the window's edge,
        { 800, 354, 800 - 166 },     // so the last strips can be scrolled out from under it
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " wide, viewed from " + juce::String (c.viewX));
        content.setSize (c.width, 712);
        content.getViewport().setViewPosition (c.viewX, 0);

        EXPECT_EQ (content.getViewport().getViewPositionX(), c.viewX);
        EXPECT_EQ (content.getMainSection().getBounds(), juce::Rectangle<int> (c.expectedX, 0, 166, 712));
        EXPECT_EQ (content.getViewport().getBounds(), content.getLocalBounds());
    }
}

// A mixer answering discovery reaches the whole program: the link's dispatcher records it in the
// local tree, the queue applies the change and the views hear of it.
TEST_F (MainContentWindowTest, ADiscoveryReplyReachesTheViews)
{
    MainContentComponent content;
    Deliveries deliveries (content);

    FakeMixer mixer;
    ASSERT_TRUE (mixer.startOnFreeAddress());
    mixer.setClient ("127.0.0.1", udpConnection->getLocalPort());
    mixer.sendMessage ("/xinfo", { mixer.getAddress().toStdString(), "on loopback", "Kite", "1.17" });

    auto* status = localTree->setup->network->status;
    EXPECT_TRUE (pumpUntil ([&] { return deliveries.reached ("ConnectPage", isChangeOf (status)); }));
    EXPECT_EQ (status->getIndex(), connectionDisconnected);
}

// Quitting while a transfer waits for a reply that never comes: every thread stops within its
// limit, in an order that lets the transfer close (the mixer gets its clock and the meter
// subscriptions) and then the subscriptions end (the mixer is told to stop the meters).
TEST_F (MainContentConcurrentWindowTest, QuittingDuringATransferStopsEveryThreadInOrder)
{
    FakeMixer mixer;
    mixer.seedFromTree (*mixerstates::makeMixerState (7));
    ASSERT_TRUE (mixer.startOnFreeAddress());
    const std::string unanswered = MixerStatusPaths()[1];
    mixer.dropAddress (unanswered);

    auto content = std::make_unique<MainContentComponent>();
    oscCom->setShowsProgressWindow (false);

    auto& network = *localTree->setup->network;
    network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
    network.xmodel->parseText ("Kite");
    network.sync->setIndex (0);
    mixerTree->localPrefs->autosync->setIndex (0);
    mixerTree->localPrefs->autoconnect->setIndex (1);

    oscCom->connect();
    ASSERT_TRUE (pumpUntil ([&] { return mixer.countReceived (unanswered) >= 2; }, 20000));
    ASSERT_TRUE (oscCom->isThreadRunning());

    content.reset();

    EXPECT_EQ (oscCom, nullptr);
    EXPECT_EQ (messageQueue, nullptr);

    for (const char* name : { "OSC subs", "messagequeue", "UDP connection" })
        EXPECT_EQ (threadNames().count (name), 0u) << name;

    // The shut-down's "/unsubscribe" names no bank; the channel area's tab changes drop single
    // banks before it.
    const auto isUnsubscribeAll = [] (const FakeMixer::Datagram& d)
    {
        std::string address;
        FakeMixer::Arguments arguments;
        return d.address == "/unsubscribe" && FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), address, arguments)
               && arguments.empty();
    };

    ASSERT_TRUE (mixer.waitUntil ([&] (const std::vector<FakeMixer::Datagram>& all)
                                  { return std::any_of (all.begin(), all.end(), isUnsubscribeAll); }, 5000));
    const auto received = mixer.getReceived();
    auto arrival = [&] (const std::string& address)
    {
        return std::find_if (received.begin(), received.end(), [&] (const FakeMixer::Datagram& d) { return d.address == address; });
    };

    const auto unsubscribeAll = std::find_if (received.begin(), received.end(), isUnsubscribeAll);

    ASSERT_NE (arrival ("/-action/setclock"), received.end());
    ASSERT_NE (arrival ("/batchsubscribe"), received.end());
    ASSERT_NE (unsubscribeAll, received.end());
    EXPECT_LT (arrival ("/-action/setclock"), unsubscribeAll);
    EXPECT_LT (arrival ("/batchsubscribe"), unsubscribeAll);
}

// The keep-alive re-posts the connection status every 2 s while nothing changes. Such an entry
// draws nothing again; one that changes what the title or the main section shows (the link
// comes or goes: the title's text, the snapshot panel) draws the window again. Each step hands
// the main content the status entry as the queue delivers it, so exactly its own repaints count.
TEST_F (MainContentWindowTest, AStatusEntryThatChangesNothingShownRepaintsNothing)
{
    MainContentComponent content;
    Deliveries deliveries (content);
    ASSERT_TRUE (deliveries.waitForTheStart());

    juce::Component window;
    auto& recorder = RepaintRecorder::installOn (window);
    window.setBounds (0, 0, 1154, 712);
    window.addAndMakeVisible (content);
    window.addToDesktop (0);
    window.setVisible (true);

    // The entry as the queue delivers it; the first one writes the title.
    auto* status = localTree->setup->network->status;
    status->notifyChanged();
    ASSERT_TRUE (pumpUntil ([&] { return deliveries.reached ("RtaPage", isChangeOf (status)); }));
    const auto delivered = std::find_if (deliveries.list.begin(), deliveries.list.end(),
                                         [&] (const Deliveries::Delivery& d) { return isChangeOf (status) (d.entry); });
    ASSERT_NE (delivered, deliveries.list.end());
    const auto entry = delivered->entry;
    EXPECT_EQ (window.getName(), "Sonder Edit [Device: (Not Connected)]");

    struct Step
    {
        const char* what;
        bool connected;
        bool redrawn;
    };

    const Step steps[] =
    {
        { "unchanged, not connected", false, false },
        { "again unchanged", false, false },
        { "the link comes up", true, true },
        { "unchanged, connected", true, false },
        { "the link goes", false, true },
        { "unchanged after it went", false, false },
    };

    const auto areaBounds = content.getViewport().getBounds();
    const auto sectionBounds = content.getMainSection().getBounds();

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        ConnectedScope link (step.connected);
        recorder.clear();

        content.handleMessage (MyMessage (entry));

        const auto region = recorder.getRegion();
        EXPECT_EQ (region.intersects (areaBounds), step.redrawn);
        EXPECT_EQ (region.intersects (sectionBounds), step.redrawn);
        EXPECT_EQ (content.getMainSection().snapshotName.isVisible(), step.connected);
        EXPECT_EQ (window.getName().endsWith ("[Device: (Not Connected)]"), ! step.connected);
    }

    window.removeFromDesktop();
    window.removeChildComponent (&content);
}

// On the desktop, the meter packets the mixer streams are taken at the window's display frames
// and reach the views and the banks from there.
TEST_F (MainContentWindowTest, MeterPacketsFromTheMixerReachTheViewsAtTheWindowsFrames)
{
    FakeMixer mixer;
    ASSERT_TRUE (mixer.startOnFreeAddress());
    const std::vector<int16_t> streamed ((size_t) MeterBankSizes[1], -2000);
    mixer.setMeterValues (1, streamed);

    MainContentComponent content;
    Deliveries deliveries (content);
    ASSERT_TRUE (deliveries.waitForTheStart());

    juce::Component window;
    window.setBounds (0, 0, 1154, 712);
    window.addAndMakeVisible (content);
    window.addToDesktop (0);
    window.setVisible (true);

    oscCom->setMixerAddress (mixer.getAddress().toRawUTF8());
    mixer.setClient ("127.0.0.1", udpConnection->getLocalPort());

    {
        ConnectedScope link;
        oscSub->subscribeMeterBank (1);

        ASSERT_TRUE (pumpUntil ([&] { return deliveries.reached ("MainSection", meterBank (1)); }));
        EXPECT_EQ (std::vector<MeterValue> (meterBankValues (1), meterBankValues (1) + MeterBankSizes[1]), streamed);
        oscSub->unsubscribeMeterBank (1);
    }

    window.removeFromDesktop();
    window.removeChildComponent (&content);
}

// A transfer hands its changes to the views in batches; once it has ended every view shows the
// mixer's state: the window's picture changed, and showing every bound control's parameter again
// changes no pixel of it.
TEST_F (MainContentWindowTest, OnceATransferHasEndedEveryControlShowsTheMixersState)
{
    FakeMixer mixer;
    mixer.seedFromTree (*mixerstates::makeMixerState (31));
    mixer.setMeterInterval (1000000);
    ASSERT_TRUE (mixer.startOnFreeAddress());

    MainContentComponent content;
    Deliveries deliveries (content);
    ASSERT_TRUE (deliveries.waitForTheStart());
    oscCom->setShowsProgressWindow (false);

    // On the desktop, as in the program: the meters that the transfer's end subscribes are taken
    // at the window's frames, not brought by messages of their own.
    juce::Component window;
    window.setBounds (0, 0, 1154, 712);
    window.addAndMakeVisible (content);
    window.addToDesktop (0);
    window.setVisible (true);

    auto& network = *localTree->setup->network;
    network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
    network.xmodel->parseText ("Kite");
    mixerTree->localPrefs->autosync->setIndex (1);
    mixerTree->localPrefs->syncdir->setIndex (0);
    ASSERT_TRUE (pumpUntil ([&] { return deliveries.reached ("FaderSection", isChangeOf (mixerTree->localPrefs->syncdir)); }));
    const auto before = content.createComponentSnapshot (content.getLocalBounds());

    oscCom->connect();
    ASSERT_TRUE (pumpUntil ([] { return ! oscCom->isThreadRunning(); }, 120000));

    // Every reply applied, and the message thread past what that posted.
    ASSERT_TRUE (messageQueue->waitUntilApplied (10000));
    bool reached = false;
    juce::MessageManager::callAsync ([&] { reached = true; });
    ASSERT_TRUE (pumpUntil ([&] { return reached; }));

    const auto after = content.createComponentSnapshot (content.getLocalBounds());
    EXPECT_GT (differingPixels (before, after), 0);
    const auto config = mixer.getValues ("/ch/01/config");
    ASSERT_FALSE (config.empty());
    ASSERT_TRUE (std::holds_alternative<std::string> (config[0]));
    EXPECT_EQ (std::string (mixerTree->channels[0]->config->name->getString()), std::get<std::string> (config[0]));

    refreshEveryBoundControl (content);
    EXPECT_EQ (differingPixels (after, content.createComponentSnapshot (content.getLocalBounds())), 0);

    window.removeFromDesktop();
    window.removeChildComponent (&content);
}

// While a transfer runs, the views get its changes in batches at the pace, not from the queue's
// messages as they come. The transfer is held at a node the mixer does not answer, with every
// reply before it applied and the changes they brought waiting for the message thread: none of
// them reaches a view while the queue's message is handled; the pace hands them all on in one
// batch while the transfer still waits, and the transfer's end hands on the rest.
TEST_F (MainContentWindowTest, DuringATransferTheViewsGetItsChangesInBatchesAtThePace)
{
    /** The main content, noting whether one of its messages is being handled. */
    struct WatchedContent : public MainContentComponent
    {
        void handleMessage (const juce::Message& message) override
        {
            const juce::ScopedValueSetter<bool> handling (handlingMessage, true);
            MainContentComponent::handleMessage (message);
        }

        bool handlingMessage = false;
    };

    const std::string held = "/ch/09/config";
    FakeMixer mixer;
    mixer.seedFromTree (*mixerstates::makeMixerState (43));
    mixer.setMeterInterval (1000000);
    mixer.dropAddress (held);
    ASSERT_TRUE (mixer.startOnFreeAddress());

    WatchedContent content;
    Deliveries deliveries (content);
    ASSERT_TRUE (deliveries.waitForTheStart());
    oscCom->setShowsProgressWindow (false);

    auto& network = *localTree->setup->network;
    network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
    network.xmodel->parseText ("Kite");
    mixerTree->localPrefs->autosync->setIndex (1);
    mixerTree->localPrefs->syncdir->setIndex (0);

    // Names the mixer's replies change: of strips asked for before the held node and after it.
    auto* before = mixerTree->channels[0]->config->name;
    auto* justBefore = mixerTree->channels[7]->config->name;
    auto* after = mixerTree->channels[15]->config->name;

    for (auto* name : { before, justBefore, after })
        ASSERT_TRUE (name->parseText ("editor"));

    ASSERT_TRUE (pumpUntil ([&] { return deliveries.reached ("FaderSection", isChangeOf (after)); }));
    deliveries.list.clear();

    // The message thread stands still while the transfer runs up to the node it waits for.
    oscCom->connect();
    ASSERT_TRUE (mixer.waitForCount (held, 2, 60000));

    // Every reply before it applied, then the changes they brought handed to the message thread.
    // The queue thread posts a reply's changes as it applies the reply, behind what waits by
    // then; a queue a few replies behind the transfer has the first fence among that, so the
    // second one comes after them.
    ASSERT_TRUE (messageQueue->waitUntilApplied (10000));
    ASSERT_TRUE (messageQueue->waitUntilApplied (10000));
    ASSERT_NE (std::string (justBefore->getString()), "editor");

    // The first batch, seen once it has been handed on whole: a message posted during it runs
    // after it, and after it the meters that its changes subscribe come in messages of their own.
    bool batchEnded = false;
    int handedOnFromMessages = 0;
    deliveries.onDelivery = [&]
    {
        if (! batchEnded && content.handlingMessage)
            ++handedOnFromMessages;

        if (deliveries.list.size() == 1)
            juce::MessageManager::callAsync ([&] { batchEnded = true; });
    };

    ASSERT_TRUE (pumpUntil ([&] { return batchEnded; }));
    deliveries.onDelivery = nullptr;
    EXPECT_EQ (handedOnFromMessages, 0);
    EXPECT_TRUE (oscCom->isThreadRunning());
    EXPECT_TRUE (deliveries.reached ("FaderSection", isChangeOf (before)));
    EXPECT_TRUE (deliveries.reached ("FaderSection", isChangeOf (justBefore)));
    EXPECT_FALSE (deliveries.reached ("FaderSection", isChangeOf (after)));

    mixer.clearFaults();
    ASSERT_TRUE (pumpUntil ([] { return ! oscCom->isThreadRunning(); }, 120000));
    EXPECT_TRUE (pumpUntil ([&] { return deliveries.reached ("FaderSection", isChangeOf (after)); }));
}
