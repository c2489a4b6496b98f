// The connection page on the controls bench: its layout, the device list as replies come in,
// the remembered mixer, the firmware check and the controls per connection status. No link
// exists here, so nothing is sent; ConnectPageLinkTests drive it against a fake mixer.

#include "setup/ConnectPage.h"

#include "setup/FirmwareUpdateWindow.h"
#include "setup/InterfaceTable.h"
#include "setup/files/PresetStore.h"

#include "link/OscSub.h"
#include "model/local/LocalSetup.h"
#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/PrefsNodes.h"
#include "model/services/ScopedGlobal.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
    /** A fixed interface table in place of the computer's, for one test. */
    struct ConnectPageInstalledInterfaces
    {
        // Installs a reader that returns this fixed table, or no table when given std::nullopt, in
        // place of the computer's interfaces.
        explicit ConnectPageInstalledInterfaces (std::optional<InterfaceTable> table)
        {
            setInterfaceTableReader ([table] { return table; });
        }

        // The reader is cleared again when the object goes out of scope, so the table does not
        // leak into later tests.
        ~ConnectPageInstalledInterfaces() { setInterfaceTableReader ({}); }
    };

    /** Six addresses besides loopback: the page lists the first five. */
    InterfaceTable sixInterfaces()
    {
        // Loopback comes first with its 8-bit mask, and the page must skip it. For example, i = 3
        // gives 0xc0a80103, which the page shows as 192.168.1.3. Only i = 1 to 5 fit the five
        // labels.
        InterfaceTable table { { loopbackAddress, 0xff000000 } };

        for (uint32_t i = 1; i <= 6; ++i)
            table.push_back ({ 0xc0a80100 + i, 0xffffff00 });   // 192.168.1.i/24

        return table;
    }

    class ConnectPageTest : public ::testing::Test
    {
    protected:
        ConnectPageTest()
        {
            // Clears the remembered mixer and turns off automatic connection, confirmation and
            // automatic sync, so that no test inherits preferences that connect or ask on their
            // own.
            auto& prefs = *bench.mixer().localPrefs;

            for (auto* p : { prefs.ipaddr, prefs.ipname })
                p->parseText ("");

            for (auto* p : { prefs.autoconnect, prefs.confirm[0], bench.local().autoconnsync })
                p->setIndex (0);

            // The page is placed at its fixed size so the layout test can compare exact bounds.
            // Posts made during construction and the resets are then discarded, so deliver()
            // starts from nothing.
            bench.place (page, { 0, 0, ConnectPage::pageWidth, ConnectPage::pageHeight });
            bench.takePosted();
        }

        Csetnetwork& network() { return *bench.local().setup->network; }
        Clocalprefs& prefs() { return *bench.mixer().localPrefs; }

        /** Hands what was posted to the page, and what it posts in turn, until quiet. */
        void deliver()
        {
            // Each round hands every posted message to the page. The page may post more in reply,
            // so the loop repeats until one round finds nothing, for at most ten rounds.
            for (int round = 0; round < 10; ++round)
            {
                const auto entries = bench.takePosted();

                if (entries.empty())
                    return;

                for (const auto& e : entries)
                    page.handleMessage (e);
            }

            // Ten rounds without going quiet count as the page posting in a loop.
            ADD_FAILURE() << "the page kept posting";
        }

        void remember (const char* address, const char* name)
        {
            // Sets the remembered address and name as a previous connection would have left them.
            prefs().ipaddr->parseText (address);
            prefs().ipname->parseText (name);
        }

        juce::StringArray rowTexts (int row) const
        {
            // One text per column, in column order, so a whole row can be compared with a single
            // expectation.
            juce::StringArray texts;

            for (int column = 0; column < DeviceList::columnCount; ++column)
                texts.add (page.getDevices().getText (row, column));

            return texts;
        }

        // Declared before the page, so the page already reads this table when it is constructed
        // and fills its own-address labels from it.
        ConnectPageInstalledInterfaces interfaces { sixInterfaces() };
        ControlHarness bench { ConnectPage::pageWidth, ConnectPage::pageHeight };
        ScriptedDialogs dialogs;
        ConnectPage page;
    };
}

TEST_F (ConnectPageTest, ControlsArePlacedNamedAndStartAsTheLayoutSays)
{
    // Expected bounds for each control. A null name means the control's name is not checked.
    const struct { juce::Component* c; juce::Rectangle<int> bounds; const char* name; } rows[] = {
        { &page.manualAddress, { 15, 20, 160, 25 }, "text editor" },
        { &page.manualIpButton, { 204, 20, 100, 25 }, nullptr },
        { &page.rescanButton, { 204, 54, 100, 25 }, nullptr },
        { &page.table, { 15, 86, 290, 178 }, "device list table" },
        { &page.renameButton, { 15, 272, 100, 25 }, nullptr },
        { &page.mixerName, { 144, 272, 160, 25 }, nullptr },
        { &page.updateFirmwareButton, { 15, 302, 100, 25 }, nullptr },
        { &page.connectionHeading, { 320, 0, 120, 25 }, "connection" },
        { &page.autoConnect, { 336, 22, 106, 25 }, nullptr },
        { &page.autoSync, { 336, 42, 100, 25 }, nullptr },
        { &page.connectButton, { 480, 32, 100, 25 }, nullptr },
        { &page.statusLine, { 386, 58, 200, 30 }, "connect status" },
        { page.offlineModel.get(), { 520, 88, 60, 25 }, "xCombobox" },
        { &page.syncHeading, { 320, 110, 120, 30 }, "sync direction" },
        { page.mixerToPc.get(), { 336, 138, 120, 18 }, "sync to pc" },
        { page.pcToMixer.get(), { 336, 156, 120, 18 }, "sync to dc" },
        { &page.synchronizeButton, { 480, 143, 100, 25 }, nullptr },
        { &page.initializeButton, { 480, 180, 100, 25 }, nullptr },
        { &page.computerHeading, { 320, 210, 200, 30 }, "computer" },
        { &page.addressesLabel, { 330, 230, 100, 30 }, "ipaddressPC" },
    };

    for (const auto& r : rows)
    {
        // The control's name is streamed into the failure message to show which row of the table
        // failed.
        EXPECT_EQ (r.c->getBounds(), r.bounds) << r.c->getName();

        if (r.name != nullptr)
        {
            EXPECT_EQ (r.c->getName(), r.name);
        }
    }

    EXPECT_EQ (page.manualAddress.getTooltip(), "\"xxx.xxx.xxx.xxx\"");
    EXPECT_EQ (page.statusLine.getText(), "disconnected");
    EXPECT_EQ (page.mixerToPc->getButtonText(), "Mixer -> PC");
    EXPECT_TRUE (page.mixerToPc->getToggleState());
    EXPECT_FALSE (page.pcToMixer->getToggleState());
    // The offline model box starts on "Kite" out of its three items.
    EXPECT_EQ (page.offlineModel->getText(), "Kite");
    EXPECT_EQ (page.offlineModel->getNumItems(), 3);
    EXPECT_EQ (page.autoConnect.getParam(), prefs().autoconnect);
    EXPECT_EQ (page.autoSync.getParam(), prefs().autosync);
    EXPECT_EQ (page.mixerName.getParam(), bench.mixer().prefs->mixerName);
    // The mixer name editor stays hidden until a mixer is connected, as the status test shows.
    EXPECT_FALSE (page.mixerName.isVisible());

    // With nothing found and nothing selected, these four buttons start disabled while rescan
    // stays available.
    for (auto* b : { &page.connectButton, &page.synchronizeButton, &page.updateFirmwareButton, &page.renameButton })
        EXPECT_FALSE (b->isEnabled()) << b->getButtonText();

    EXPECT_TRUE (page.rescanButton.isEnabled());

    auto& header = page.table.getHeader();
    const struct { int id; const char* title; int width; } columns[] = {
        { 1, "No", 20 }, { 2, "Model", 55 }, { 3, "IP", 105 }, { 4, "Name", 105 }, { 5, "FW", 50 } };

    ASSERT_EQ (header.getNumColumns (true), 5);

    for (const auto& c : columns)
        EXPECT_EQ (header.getColumnName (c.id), c.title);

    // The computer's first five addresses, in table order; the loopback address is not one.
    for (int i = 0; i < ConnectPage::ownAddressCount; ++i)
    {
        const auto& label = page.ownAddressLabels[(size_t) i];
        EXPECT_TRUE (label.isVisible()) << i;
        EXPECT_EQ (label.getText(), "192.168.1." + juce::String (i + 1));
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (474, 230 + 15 * i, 100, 30));
    }
}

TEST (ConnectPageAddressesTest, WithoutAnInterfaceTableTheAddressLabelsStayHidden)
{
    ConnectPageInstalledInterfaces none { std::nullopt };
    ControlHarness bench { ConnectPage::pageWidth, ConnectPage::pageHeight };
    ConnectPage page;

    for (const auto& label : page.ownAddressLabels)
    {
        EXPECT_FALSE (label.isVisible());
        EXPECT_EQ (label.getText(), "0.0.0.0");
    }
}

TEST_F (ConnectPageTest, RepliesFillTheListInTheOrderTheMixersFirstAnswered)
{
    // Rows are keyed by address. The repeated .40 reply adds nothing, and the .40 reply with
    // "Monitor"/"1.18" rewrites row 0 in place, so the list keeps the order in which the mixers
    // first answered.
    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.17");
    page.handleXinfoReply ("192.168.1.41", "FOH", "Wren", "1.12");
    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.17");
    page.handleXinfoReply ("192.168.1.40", "Monitor", "Kite", "1.18");
    page.handleXinfoReply ("10.0.0.9", "Spare", "Hawk", "2.10");

    // Not an address: no row, no element tag made of it.
    page.handleXinfoReply ("<bad>", "X", "Kite", "1.17");
    page.handleXinfoReply ("", "X", "Kite", "1.17");

    // Three rows: the two invalid addresses add none, and the duplicates update instead of
    // appending.
    ASSERT_EQ (page.getNumRows(), 3);
    EXPECT_EQ (page.table.getModel()->getNumRows(), 3);
    EXPECT_EQ (rowTexts (0), juce::StringArray ({ "1", "Kite", "192.168.1.40", "Monitor", "1.18" }));
    EXPECT_EQ (rowTexts (1), juce::StringArray ({ "2", "Wren", "192.168.1.41", "FOH", "1.12" }));
    EXPECT_EQ (rowTexts (2), juce::StringArray ({ "3", "Hawk", "10.0.0.9", "Spare", "2.10" }));
    EXPECT_TRUE (dialogs.getShown().empty());
    // Once rows hold texts, the auto-size width of column 3 grows past 40.
    EXPECT_GT (page.getColumnAutoSizeWidth (3), 40);
}

TEST_F (ConnectPageTest, TheRememberedMixerIsOfferedOnceAndCancelForgetsIt)
{
    remember ("192.168.1.40", "Stage");
    // Scripted answer 1 is the second button, "Cancel".
    dialogs.script ({ 1 });   // "Cancel"

    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.17");

    // A single reply from the remembered address opens exactly one question, titled with the model
    // and giving the name and address in its text.
    const auto asked = dialogs.getAsked();
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].title, "Connect to Kite");
    EXPECT_EQ (asked[0].text, "NAME: Stage, IP: 192.168.1.40");
    EXPECT_EQ (asked[0].buttons, juce::StringArray ({ "Connect", "Cancel" }));
    EXPECT_EQ (asked[0].icon, DialogRequest::Icon::question);

    // Cancel forgets both remembered texts, raises no connect request, selects no row and leaves
    // no question open.
    EXPECT_STREQ (prefs().ipaddr->getString(), "");
    EXPECT_STREQ (prefs().ipname->getString(), "");
    EXPECT_EQ (network().connect->getIndex(), 0);
    EXPECT_EQ (page.getSelectedRow(), -1);
    EXPECT_FALSE (ConnectPage::isQuestionOpen());

    // Found again after a rescan: no longer remembered, no question.
    page.rescan();
    EXPECT_EQ (page.getNumRows(), 0);
    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.17");
    EXPECT_EQ (dialogs.getAsked().size(), 1u);
    EXPECT_EQ (page.getNumRows(), 1);
}

TEST_F (ConnectPageTest, ConnectingToTheOfferedMixerRaisesTheConnectRequest)
{
    // Remembered by its name only: the address is another.
    remember ("192.168.1.99", "Stage");
    page.handleXinfoReply ("192.168.1.41", "FOH", "Wren", "1.12");
    dialogs.script ({ 0 });   // "Connect"

    page.handleXinfoReply ("192.168.1.40", "Stage", "Eagle", "1.17");

    ASSERT_EQ (dialogs.getAsked().size(), 1u);
    // The matching mixer answered second, so it is row 1 and becomes the selected row.
    EXPECT_EQ (page.getSelectedRow(), 1);
    EXPECT_EQ (page.getSelectedDevice().address, "192.168.1.40");
    EXPECT_EQ (page.getSelectedDevice().model, "Eagle");
    // Accepting the question fills the network node from the reply and raises the connect request,
    // connect index 1, with status 1.
    EXPECT_EQ (network().status->getIndex(), 1);
    EXPECT_EQ (network().connect->getIndex(), 1);
    EXPECT_STREQ (network().xname->getString(), "Stage");
    EXPECT_STREQ (network().xmodel->getString(), "Eagle");
    EXPECT_STREQ (network().version->getString(), "1.17");
    EXPECT_EQ (network().hwvers[0]->getIndex(), 1);
    EXPECT_EQ (network().hwvers[1]->getIndex(), 1);
    EXPECT_TRUE (page.connectButton.getToggleState());

    // A second reply of the same mixer only refreshes its row.
    page.handleXinfoReply ("192.168.1.40", "Stage", "Eagle", "1.17");
    EXPECT_EQ (dialogs.getAsked().size(), 1u);
}

TEST_F (ConnectPageTest, AutomaticConnectionAsksNothingAndClosesOnlyTheReconnectNotice)
{
    // Each case turns on automatic connection either by the preference or by a nonzero
    // automatic-sync setting. All four must connect without asking.
    const struct { int autoconnect, autoconnsync; } cases[] = { { 1, 0 }, { 0, 1 }, { 0, 2 }, { 1, 3 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.autoconnect) + " " + juce::String (c.autoconnsync));
        // Each case starts from an empty list, status 0 and no connect request, so an earlier
        // case's selection cannot carry over.
        page.rescan();
        network().status->setIndex (0);
        network().connect->setIndex (0);
        prefs().autoconnect->setIndex (c.autoconnect);
        bench.local().autoconnsync->setIndex (c.autoconnsync);
        // Only the address is remembered, with an empty name, and that is enough to match.
        remember ("192.168.1.40", "");
        dialogs.script ({});

        page.handleXinfoReply ("192.168.1.40", "Stage", "Robin", "1.17");

        EXPECT_TRUE (dialogs.getAsked().empty());
        // Of the open dialogs, only the one titled with the auto-reconnect title is dismissed.
        EXPECT_EQ (dialogs.getDismissed(), juce::StringArray ({ OscSub::autoReconnectTitle }));
        EXPECT_EQ (page.getSelectedRow(), 0);
        EXPECT_EQ (network().status->getIndex(), 1);
        EXPECT_EQ (network().connect->getIndex(), 1);
        // For the "Robin" model the page sets hwvers[0] to 0 and hwvers[1] to 1.
        EXPECT_EQ (network().hwvers[0]->getIndex(), 0);
        EXPECT_EQ (network().hwvers[1]->getIndex(), 1);
    }
}

TEST_F (ConnectPageTest, EmptyRememberedTextsMatchNoMixer)
{
    prefs().autoconnect->setIndex (1);
    // Both remembered texts are empty, so an empty reply name must not count as a match, even with
    // automatic connection on.
    remember ("", "");

    // A mixer with an empty name, as "-i" leaves the remembered name empty.
    page.handleXinfoReply ("192.168.1.40", "", "Kite", "1.17");

    // No connect request, no selection and no dialog follow from that reply.
    EXPECT_EQ (network().connect->getIndex(), 0);
    EXPECT_EQ (page.getSelectedRow(), -1);
    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (ConnectPageTest, WhileConnectedOrStatusTwoTheRememberedMixerOnlyChangesTheList)
{
    prefs().autoconnect->setIndex (1);
    remember ("192.168.1.40", "Stage");
    // Status 2 is the connected state. A reply from the remembered mixer then only adds its row,
    // with no connect request and nothing dismissed.
    network().status->setIndex (2);

    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.17");

    EXPECT_EQ (page.getNumRows(), 1);
    EXPECT_EQ (network().connect->getIndex(), 0);
    EXPECT_TRUE (dialogs.getDismissed().isEmpty());
}

TEST_F (ConnectPageTest, StatusRepliesConnectOnlyTheSelectedMixerWithSupportedFirmware)
{
    // Firmware 1.08 is refused later, while 2.05 passes.
    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.08");
    page.handleXinfoReply ("192.168.1.41", "FOH", "Kite", "2.05");

    // Nothing selected: nothing happens.
    page.handleStatusReply ("192.168.1.40", "Stage");
    EXPECT_TRUE (dialogs.getShown().empty());

    page.selectDevice (0);
    // A reply counts only when both its address and its name match the selected row, so these two
    // mismatches show nothing.
    page.handleStatusReply ("192.168.1.40", "Other");
    page.handleStatusReply ("192.168.1.41", "Stage");
    EXPECT_TRUE (dialogs.getShown().empty());

    page.handleStatusReply ("192.168.1.40", "Stage");
    auto shown = dialogs.getShown();
    ASSERT_EQ (shown.size(), 1u);
    // The firmware notice is shown, not asked: a modal box with a single "Ok" button, and the name
    // is not remembered.
    EXPECT_FALSE (shown[0].asked);
    EXPECT_EQ (shown[0].request.title, "Incompatible Mixer Firmware!");
    EXPECT_EQ (shown[0].request.text, "Please update to latest version");
    EXPECT_EQ (shown[0].request.buttons, juce::StringArray ({ "Ok" }));
    EXPECT_TRUE (shown[0].request.modal);
    EXPECT_STREQ (prefs().ipname->getString(), "");

    // 2.05 passes: the mixer's name and address go to the network node, its name is remembered.
    page.selectDevice (1);
    // The passing reply shows no further dialog, copies the name and address to the network node
    // and remembers the name.
    page.handleStatusReply ("192.168.1.41", "FOH");
    EXPECT_EQ (dialogs.getShown().size(), 1u);
    EXPECT_STREQ (network().xname->getString(), "FOH");
    EXPECT_STREQ (network().ipaddr->getString(), "192.168.1.41");
    EXPECT_STREQ (prefs().ipname->getString(), "FOH");
}

TEST_F (ConnectPageTest, ControlsFollowTheConnectionStatus)
{
    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.17");
    page.selectDevice (0);
    // The network address is what the status line shows in brackets once connected.
    network().ipaddr->parseText ("192.168.1.40");

    // Status 2 with sync 1 is connected and synchronised. Nothing changes on the page until
    // deliver() hands it the posted changes.
    network().status->setIndex (2);
    network().sync->setIndex (1);
    deliver();

    EXPECT_TRUE (page.connectButton.isEnabled());
    EXPECT_TRUE (page.connectButton.getToggleState());
    EXPECT_TRUE (page.synchronizeButton.isEnabled());
    EXPECT_TRUE (page.synchronizeButton.getToggleState());
    EXPECT_TRUE (page.renameButton.isEnabled());
    EXPECT_TRUE (page.mixerName.isVisible());
    // While connected, rescanning and the offline model are locked, while renaming and the
    // firmware update are open.
    EXPECT_FALSE (page.rescanButton.isEnabled());
    EXPECT_FALSE (page.offlineModel->isEnabled());
    EXPECT_TRUE (page.updateFirmwareButton.isEnabled());
    EXPECT_EQ (page.statusLine.getText(), "connected [192.168.1.40]");

    // Status 1 has a mixer found but not connected. Connect stays enabled, but synchronising and
    // the name editor go away.
    network().status->setIndex (1);
    network().sync->setIndex (0);
    deliver();

    EXPECT_TRUE (page.connectButton.isEnabled());
    EXPECT_FALSE (page.connectButton.getToggleState());
    EXPECT_FALSE (page.synchronizeButton.isEnabled());
    EXPECT_FALSE (page.synchronizeButton.getToggleState());
    EXPECT_FALSE (page.mixerName.isVisible());
    EXPECT_TRUE (page.rescanButton.isEnabled());
    EXPECT_TRUE (page.offlineModel->isEnabled());
    EXPECT_EQ (page.statusLine.getText(), "disconnected");

    // Searching: the last mixer's texts go, the list is scanned anew.
    network().xname->parseText ("Stage");
    network().status->setIndex (0);
    deliver();

    // Searching, status 0, empties the list, drops the selection and disables connect.
    EXPECT_EQ (page.getNumRows(), 0);
    EXPECT_EQ (page.getSelectedRow(), -1);
    EXPECT_STREQ (network().xname->getString(), "-");
    EXPECT_STREQ (network().version->getString(), "-");
    EXPECT_STREQ (network().xmodel->getString(), "-");
    EXPECT_FALSE (page.connectButton.isEnabled());
    EXPECT_EQ (page.statusLine.getText(), "searching devices");
}

TEST_F (ConnectPageTest, OfflineModelAndSyncDirectionFollowTheirPreferencesAndSetThem)
{
    // Preference values 0 and 1 both show "Kite", and from 2 upward each value shows its own
    // model.
    const struct { int xmodel; const char* text; } shown[] = { { 0, "Kite" }, { 1, "Kite" }, { 2, "Lark" }, { 3, "Wren" } };

    for (const auto& s : shown)
    {
        prefs().xmodel->setIndex (s.xmodel);
        deliver();
        EXPECT_EQ (page.offlineModel->getText(), s.text) << s.xmodel;
    }

    // Box item indexes sit one below the preference values: picking item 1 sets xmodel to 2, which
    // shows "Lark" according to the table above.
    page.offlineModel->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (prefs().xmodel->getIndex(), 2);

    // Sync direction 1 turns on the PC-to-mixer box and turns off the other.
    prefs().syncdir->setIndex (1);
    deliver();
    EXPECT_TRUE (page.pcToMixer->getToggleState());
    EXPECT_FALSE (page.mixerToPc->getToggleState());

    // Each click sets the direction once: the box the pair turns off names none.
    struct Click { juce::ToggleButton* box; int direction; size_t posts; };
    // Starting from direction 1, clicking mixer-to-PC sets 0 and posts once. Clicking it again
    // keeps it on and posts nothing. Clicking PC-to-mixer sets 1 and posts once.
    const Click clicks[] = { { page.mixerToPc.get(), 0, 1 }, { page.mixerToPc.get(), 0, 0 }, { page.pcToMixer.get(), 1, 1 } };
    // Posts from the setup above are discarded, so each click's post count is measured alone.
    bench.takePosted();

    for (const auto& c : clicks)
    {
        gestures::click (*c.box);
        EXPECT_EQ (prefs().syncdir->getIndex(), c.direction);
        EXPECT_TRUE (c.box->getToggleState());
        // After every click exactly one of the two boxes is on.
        EXPECT_NE (page.mixerToPc->getToggleState(), page.pcToMixer->getToggleState());
        EXPECT_EQ (bench.takePosted().size(), c.posts);
    }
}

TEST_F (ConnectPageTest, AClickSelectsARowAndOnTheSelectedRowWhileConnectedAsksNothing)
{
    page.handleXinfoReply ("192.168.1.40", "Stage", "Eagle", "1.17");
    page.handleXinfoReply ("192.168.1.41", "FOH", "Kite", "1.12");
    // Confirmation is turned on so that changing rows while connected has to ask.
    prefs().confirm[0]->setIndex (1);

    // As after the replies: a mixer has answered.
    network().status->setIndex (1);
    deliver();

    const auto event = gestures::mouseEvent (page.table, { 10.0f, 10.0f }, gestures::leftButton(), { 10.0f, 10.0f });
    // Clicking a cell of row 1 selects that row in both the page and its table. For this mixer
    // hwvers[0] is 0.
    page.cellClicked (1, 2, event);

    EXPECT_EQ (page.getSelectedRow(), 1);
    EXPECT_EQ (page.getSelectedDevice().name, "FOH");
    EXPECT_EQ (page.table.getSelectedRow(), 1);
    EXPECT_EQ (network().hwvers[0]->getIndex(), 0);

    // The click posted the status, so the page's buttons follow.
    deliver();

    // The link's connected flag is set directly, since no link exists on the bench. Clicking the
    // already selected row asks nothing.
    osc::LinkState::connected = true;
    page.cellClicked (1, 2, event);
    EXPECT_TRUE (dialogs.getAsked().empty());

    // Another row while connected asks first; "Cancel" keeps the selection.
    dialogs.script ({ 1 });
    // A different row while connected opens the "Select new device" question. Cancel keeps row 1
    // selected in both places.
    page.cellClicked (0, 2, event);
    ASSERT_EQ (dialogs.getAsked().size(), 1u);
    EXPECT_EQ (dialogs.getAsked()[0].title, "Select new device");
    EXPECT_EQ (dialogs.getAsked()[0].text, "Disconnect active device?");
    EXPECT_EQ (page.getSelectedRow(), 1);
    EXPECT_EQ (page.table.getSelectedRow(), 1);
    // The flag is reset so that later tests do not start connected.
    osc::LinkState::connected = false;

    // A dragged click does nothing.
    const auto dragged = gestures::mouseEvent (page.table, { 30.0f, 10.0f }, gestures::leftButton(), { 10.0f, 10.0f }, 1, true);
    page.cellClicked (0, 2, dragged);
    EXPECT_EQ (page.getSelectedRow(), 1);
}

TEST_F (ConnectPageTest, TheSelectedRowAndTheFirmwareLineAreDrawn)
{
    page.handleXinfoReply ("192.168.1.40", "Stage", "Eagle", "1.17");

    auto before = PixelProbe::render (page);
    // Counts pixels near the row fill colour, within a tolerance of 4, across row 0's area before
    // selection. This gives the baseline for the comparison below.
    const auto unselected = PixelProbe::countNear (before, juce::Colour (0xff3e3e3e), { 16, 111, 288, 20 }, 4);

    page.selectDevice (0);
    auto after = PixelProbe::render (page);

    // The selected row's fill and its accent lines, and the firmware and hardware texts.
    EXPECT_GT (PixelProbe::countNear (after, juce::Colour (0xff3e3e3e), { 16, 111, 288, 20 }, 4), unselected + 500);
    // Selection adds at least 500 pixels of fill, more than 200 pixels of the accent colour in the
    // same row, and texts in the area below the buttons that was blank before.
    EXPECT_GT (PixelProbe::countNear (after, juce::Colour (0xff42f2e8), { 16, 111, 288, 20 }, 40), 200);
    EXPECT_GT (PixelProbe::countNear (after, juce::Colour (0xffaaaaaa), { 144, 319, 192, 17 }, 60), 10);
    EXPECT_EQ (PixelProbe::countNear (before, juce::Colour (0xffaaaaaa), { 144, 319, 192, 17 }, 60), 0);

    // A fresh page with no rows gives 40 as the auto-size width of column 2.
    EXPECT_EQ (ConnectPage().getColumnAutoSizeWidth (2), 40);
}

TEST_F (ConnectPageTest, TheUpdateFileIsCheckedAgainstTheSelectedMixersHardware)
{
    TemporaryFolder folder { "update-file" };
    const auto v1 = folder.get().getChildFile ("mixer_1.12.update");
    const auto v2 = folder.get().getChildFile ("mixer-V2-1.12.update");
    ASSERT_TRUE (v1.replaceWithText ("v1"));
    ASSERT_TRUE (v2.replaceWithText ("v2"));
    // A folder whose name ends in ".update" checks how the page handles a picked entry that is not
    // a file.
    const auto folderNamedLikeAFile = folder.get().getChildFile ("archive.update");
    ASSERT_TRUE (folderNamedLikeAFile.createDirectory());

    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.17");    // V1 hardware
    page.handleXinfoReply ("192.168.1.41", "Edge", "Eagle", "1.17");    // V2 hardware

    // A null title means no dialog is expected: once when the chooser is cancelled, shown as
    // std::nullopt, and once for the folder.
    const struct { int row; std::optional<juce::File> picked; const char* title; const char* text; } cases[] = {
        { 0, std::nullopt, nullptr, nullptr },
        { 0, folder.get().getChildFile ("missing.update"), "Failed to open update file...", "This wasn't a valid file..." },
        { 0, v2, "Wrong update file!", "Please use a V1 update file." },
        { 1, v1, "Wrong update file!", "Please use a V2 update file." },
        { 1, folder.get().getChildFile ("mixer_1.12.bin"), "Wrong update file!", "Please use a V2 update file." },
        { 1, folderNamedLikeAFile, nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.picked.has_value() ? c.picked->getFullPathName() : juce::String ("cancelled"));
        // Each case selects its row and scripts one chooser result and no question answers before
        // starting the update.
        page.selectDevice (c.row);
        dialogs.scriptFiles ({ c.picked });
        dialogs.script ({});

        page.startFirmwareUpdate();

        // Every attempt opens exactly one chooser, for files matching "*.update".
        const auto requests = dialogs.getFileRequests();
        ASSERT_EQ (requests.size(), 1u);
        EXPECT_EQ (requests[0].title, "Please select update file...");
        EXPECT_EQ (requests[0].pattern, "*.update");

        const auto shown = dialogs.getShown();

        if (c.title == nullptr)
        {
            EXPECT_TRUE (shown.empty());
            continue;
        }

        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].request.title, c.title);
        EXPECT_EQ (shown[0].request.text, c.text);
    }

    // A file that suits the hardware passes; a picked name counts with the extension ".update".
    EXPECT_EQ (firmware::checkFile (v1, false), firmware::FileCheck::ok);
    EXPECT_EQ (firmware::checkFile (v2, true), firmware::FileCheck::ok);
    EXPECT_EQ (firmware::checkFile (folder.get().getChildFile ("mixer_1.12.bin").withFileExtension (".update"), false),
               firmware::FileCheck::ok);
}

TEST_F (ConnectPageTest, TheUpdateChooserStartsInTheRememberedFolderAndRemembersTheChosenOnes)
{
    TemporaryFolder folder { "update-folder" };
    const auto first = folder.get().getChildFile ("first");
    const auto second = folder.get().getChildFile ("second");
    ASSERT_TRUE (first.createDirectory());
    ASSERT_TRUE (second.createDirectory());
    const auto image = second.getChildFile ("mixer_1.12.update");
    ASSERT_TRUE (image.replaceWithText ("v1"));

    Cpreset store;
    // The store is installed as the global preset store for this test only and holds the folder
    // the chooser starts in.
    ScopedGlobal<Cpreset> installedStore { presetStore, &store };
    store.currentFolder = first;
    page.handleXinfoReply ("192.168.1.40", "Stage", "Kite", "1.17");    // V2 hardware wanted below
    page.selectDevice (0);
    // hwvers[0] is set to 1 after selecting, so that the page asks for a V2 file.
    network().hwvers[0]->setIndex (1);

    // Picked: a missing file (nothing remembered), then an existing one of the wrong generation,
    // whose folder becomes the starting folder all the same, as for every chooser.
    const struct { juce::File picked; juce::File startsIn; juce::File remembered; } cases[] = {
        { second.getChildFile ("missing.update"), first,  first },
        { image.withFileExtension ("bin"),        first,  second },
        { image,                                  second, second },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.picked.getFullPathName());
        dialogs.scriptFiles ({ c.picked });
        dialogs.script ({});
        page.startFirmwareUpdate();

        const auto requests = dialogs.getFileRequests();
        ASSERT_EQ (requests.size(), 1u);
        EXPECT_EQ (requests[0].start, c.startsIn);
        EXPECT_EQ (store.currentFolder, c.remembered);
        // Every pick ends in exactly one dialog: either the open failure or a wrong-file notice.
        ASSERT_EQ (dialogs.getShown().size(), 1u);
    }
}
