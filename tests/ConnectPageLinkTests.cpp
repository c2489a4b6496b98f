// The connection page with the real link against fake mixers on loopback: discovery to the
// targets of an injected interface table, the remembered mixer, the "/status" handshake and the
// firmware check. These open sockets: run them in a loopback-only network namespace.

#include "setup/ConnectPage.h"

#include "setup/InterfaceTable.h"
#include "setup/MixerDiscovery.h"

#include "link/UdpConnection.h"
#include "model/local/LocalSetup.h"
#include "model/mixer/LocalPrefs.h"
#include "tests/support/InstalledInterfaces.h"
#include "tests/support/LinkRig.h"
#include "tests/support/Gestures.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    /** The rig with the page as the link's connection handler, nothing remembered. */
    class ConnectPageLinkTest : public ::testing::Test
    {
    protected:
        ConnectPageLinkTest()
        {
            rig.replaceLink (std::make_unique<osc::OscCom> (&page));

            // Every test starts with nothing remembered: an address, name or confirmation left
            // from an earlier test could otherwise start a connection question or an automatic
            // connection before the test sets its own.
            auto& prefs = *mixerTree->localPrefs;
            prefs.ipaddr->parseText ("");
            prefs.ipname->parseText ("");
            prefs.confirm[0]->setIndex (0);
            network().xname->parseText ("");
        }

        /** Two mixers on the interfaces of the table, found by one discovery: each gets the
            6-byte probe once, and both replies fill the page's list. */
        void discoverTwoMixers (const std::function<void()>& discover)
        {
            // A second mixer named "Other" with model "Wren" and firmware "1.12", so that its row
            // can be told apart from the rig's mixer by model and firmware.
            FakeMixer other ({ "Other", "Wren", "1.12" });
            ASSERT_TRUE (rig.mixer.startOnFreeAddress());
            ASSERT_TRUE (other.startOnFreeAddress());

            // The injected table lists only the two mixers' addresses, so discovery sends its
            // probes to those targets; the table stays in place until this helper returns.
            InstalledInterfaces interfaces (juce::StringArray (rig.mixer.getAddress(), other.getAddress()));
            discover();

            // Waits up to five seconds for each probe. The exact counts of 1 that follow show that
            // each interface is probed once and not once per table entry.
            ASSERT_TRUE (rig.mixer.waitForCount ("/xinfo", 1, 5000));
            ASSERT_TRUE (other.waitForCount ("/xinfo", 1, 5000));
            EXPECT_EQ (rig.mixer.countReceived ("/xinfo"), 1);
            EXPECT_EQ (other.countReceived ("/xinfo"), 1);
            EXPECT_EQ (rig.mixer.getReceived()[0].bytes.size(), 6u);

            // Replies arrive on two sockets in no fixed order. The loop is pumped until both rows
            // exist, and each row is then looked up by its address, not its position.
            ASSERT_TRUE (pumpUntil ([&] { return page.getNumRows() == 2; }));
            const auto& devices = page.getDevices();
            const int mine = devices.rowOf (rig.mixer.getAddress());
            const int theirs = devices.rowOf (other.getAddress());
            ASSERT_GE (mine, 0);
            ASSERT_GE (theirs, 0);
            EXPECT_EQ (devices.getName (mine), "FakeMixer");
            EXPECT_EQ (devices.getModel (theirs), "Wren");
            EXPECT_EQ (devices.getFirmware (theirs), "1.12");
            // Status index 1 is what the page sets once mixers have answered a discovery.
            EXPECT_EQ (network().status->getIndex(), 1);
            // Only the second mixer is stopped here; the rig's mixer keeps running for the caller.
            other.stop();
        }

        Csetnetwork& network() { return *localTree->setup->network; }
        Clocalprefs& prefs() { return *mixerTree->localPrefs; }

        LinkRig rig;
        ConnectPage page;
    };
}

TEST_F (ConnectPageLinkTest, ProbesReachEveryInterfaceOfTheTableAndTheRepliesFillTheList)
{
    // Runs the shared helper with the free discovery function as the trigger.
    discoverTwoMixers ([] { discoverMixers(); });
}

TEST_F (ConnectPageLinkTest, TheRememberedMixerWithAutomaticConnectionIsAskedForStatusAndConnected)
{
    ASSERT_TRUE (rig.startMixer());
    rig.prepareConnect ("Kite", 0, 0);   // automatic connection, no synchronisation
    // Remembering the mixer's address is what makes its discovery reply start the connection
    // without a click.
    prefs().ipaddr->parseText (rig.mixer.getAddress().toRawUTF8());
    // The network node's address and model are cleared first, so the checks below show that the
    // page filled them in.
    network().ipaddr->parseText ("");
    network().xmodel->parseText ("");

    InstalledInterfaces interfaces (juce::StringArray (rig.mixer.getAddress()));
    discoverMixers();

    // The handshake crosses the real link, so up to ten seconds of pumping are allowed before the
    // link counts as connected.
    ASSERT_TRUE (pumpUntil ([] { return osc::LinkState::isConnected(); }, 10000));
    EXPECT_GE (rig.mixer.countReceived ("/status"), 1);
    // Automatic connection must ask nothing, and status index 2 is the connected state.
    EXPECT_TRUE (rig.dialogs.getAsked().empty());
    EXPECT_EQ (network().status->getIndex(), 2);
    EXPECT_STREQ (network().ipaddr->getString(), rig.mixer.getAddress().toRawUTF8());
    EXPECT_STREQ (network().xname->getString(), "FakeMixer");
    // After a successful "/status" reply the mixer's name and address are both remembered for the
    // next start.
    EXPECT_STREQ (prefs().ipname->getString(), "FakeMixer");
    EXPECT_STREQ (prefs().ipaddr->getString(), rig.mixer.getAddress().toRawUTF8());
    EXPECT_EQ (page.getSelectedDevice().address, rig.mixer.getAddress());

    // The test passes only if the rig's transfer after connecting also completes.
    EXPECT_TRUE (rig.finishTransfer());
}

TEST_F (ConnectPageLinkTest, WithoutAutomaticConnectionTheQuestionDecidesAndCancelSendsNothing)
{
    ASSERT_TRUE (rig.startMixer());
    // Only the address is remembered here and automatic connection stays off, so the page has to
    // ask before it connects.
    prefs().ipaddr->parseText (rig.mixer.getAddress().toRawUTF8());
    rig.dialogs.script ({ 1 });   // "Cancel"

    InstalledInterfaces interfaces (juce::StringArray (rig.mixer.getAddress()));
    discoverMixers();

    ASSERT_TRUE (pumpUntil ([&] { return ! rig.dialogs.getAsked().empty(); }));
    EXPECT_EQ (rig.dialogs.getAsked()[0].title, "Connect to Kite");
    // Cancelling forgets the remembered address.
    EXPECT_STREQ (prefs().ipaddr->getString(), "");

    // Nothing more comes of it: no "/status" goes out.
    pumpUntil ([] { return false; }, 300);
    // The pump above only waits 300 ms, long enough for a "/status" to arrive if one had been
    // sent.
    EXPECT_EQ (rig.mixer.countReceived ("/status"), 0);
    EXPECT_FALSE (osc::LinkState::isConnected());
}

TEST_F (ConnectPageLinkTest, AnOldFirmwareIsRefusedAfterItsStatusReply)
{
    // Firmware "1.08" is below what the page accepts, as the status-reply test on the bench also
    // shows.
    FakeMixer old ({ "Old", "Kite", "1.08" });
    ASSERT_TRUE (old.startOnFreeAddress());

    InstalledInterfaces interfaces (juce::StringArray (old.getAddress()));
    discoverMixers();
    ASSERT_TRUE (pumpUntil ([&] { return page.getNumRows() == 1; }));

    // A double click selects and connects, as the user would.
    page.selectDevice (0);
    page.connectSelected();

    // The refusal comes only after the "/status" reply, so exactly one "/status" reaches the mixer
    // before the firmware dialog.
    ASSERT_TRUE (pumpUntil ([&] { return ! rig.dialogs.getShown().empty(); }));
    EXPECT_EQ (rig.dialogs.getShown()[0].request.title, "Incompatible Mixer Firmware!");
    EXPECT_EQ (old.countReceived ("/status"), 1);
    EXPECT_FALSE (osc::LinkState::isConnected());
    // The connect request was raised, connect index 1, even though the link never became
    // connected.
    EXPECT_EQ (network().connect->getIndex(), 1);
    old.stop();
}

TEST_F (ConnectPageLinkTest, AnAddressTypedIntoTheFieldAndEnteredPointsTheLinkAtIt)
{
    ASSERT_TRUE (rig.mixer.startOnFreeAddress());
    auto& field = page.manualAddress;

    gestures::focus (field);
    gestures::type (field, rig.mixer.getAddress());
    // Return applies the typed address to the link, and the whole text is selected so the next
    // typing replaces it.
    gestures::pressReturn (field);
    gestures::settle();
    EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getTotalNumChars())) << "all selected, to type anew";

    // What the link sends from now on goes there.
    const auto marker = FakeMixer::buildMessage ("/marker", {});
    // A message sent straight through the UDP connection arriving at the fake mixer proves that
    // the link now targets the typed address.
    ASSERT_TRUE (udpConnection->send (marker.data(), (int32_t) marker.size()));
    EXPECT_TRUE (rig.mixer.waitForCount ("/marker", 1, 5000));

    gestures::blur (field);
    gestures::settle();
    // Leaving the field keeps the address as typed and ends editing.
    EXPECT_EQ (field.getText(), rig.mixer.getAddress());
    EXPECT_FALSE (field.isBeingEdited());
}
