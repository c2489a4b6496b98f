/*
 * Tests the network setup in two layers. The rule tests call networkapply::decide and
 * networkDiffers on fresh pairs of preference nodes: a copy that holds edits and a mixer that
 * holds the live values. The fixture tests build the three LanSetup pages (wired port, wireless
 * client, access point) on a control bench whose copy has already taken the mixer's values. A
 * typed or clicked edit lands in the copy, and deliverPosted hands the queued change entries to
 * every page as the main component would. Apply then copies the page's network values to the mixer
 * and may set updnet, while Cancel restores the copy. Dialog replies and file choices come from
 * scripted answers.
 */
#include "setup/LanSetup.h"
#include "setup/NetworkApply.h"

#include "model/mixer/ActionNode.h"
#include "model/mixer/PrefsNodes.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/Settings.h"
#include "setup/files/SceneFiles.h"
#include "setup/files/TextFiles.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace
{
    // Page kinds, security choices and address modes, given as the indexes that both the pages'
    // button arrays and the preference values use, e.g. securityButtons[wpa2] and isSecurity index
    // 3.
    constexpr int lan = 0, wlan = 1, ap = 2;
    constexpr int open = 0, wep = 1, wpa = 2, wpa2 = 3, wpa3 = 4;
    constexpr int staticMode = 0, dhcp = 1, dhcpServer = 2;

    /** Two preferences nodes of their own, for the rules alone. */
    struct PrefsPair
    {
        PrefsPair()
        {
            copy.buildPaths();
            mixer.buildPaths();
        }

        // Each rule case constructs its own pair, so no value carries from one case to the next.
        Cprefs copy, mixer;
    };

    // Fails at once on text the parameter refuses, and prints that text.
    void setText (Cparam* p, const char* text)
    {
        ASSERT_TRUE (p->parseText (text)) << text;
    }

    /** The three pages on the bench's trees, as the shell builds them: after the copy has taken
        the mixer's values and the address texts were written from it. */
    class NetworkSetupTest : public ::testing::Test
    {
    protected:
        NetworkSetupTest()
        {
            mixer().lanOctets[0]->setIndex (192);
            mixer().lanOctets[1]->setIndex (168);
            mixer().lanOctets[3]->setIndex (20);
            mixer().isOctets[0]->setIndex (10);
            mixer().lanMode->setIndex (dhcp);
            mixer().isMode->setIndex (dhcp);
            // The copy takes the values before the address texts are written from it, so the texts
            // match the mixer and every page starts idle.
            copy().copyValuesFrom (mixer());
            Cprefs::formatLanAddresses (copy(), network().lanip);
            Cprefs::formatIsAddresses (copy(), network().isip);
            // Drops the entries this setup posted, so each test's deliverPosted sees only the
            // changes that test makes.
            bench.takePosted();

            for (int kind = 0; kind < 3; ++kind)
            {
                auto& slot = pages[(size_t) kind];
                // The kind doubles as the index, so pages[lan] is the wired page.
                slot = std::make_unique<LanSetup> (kind);
                bench.place (*slot, { 0, 0, LanSetup::pageWidth, LanSetup::pageHeight });
                slot->setVisible (false);
            }
        }

        Cprefs& mixer() { return *bench.mixer().prefs; }
        Cprefs& copy() { return *static_cast<Cprefs*> (bench.local().setup->prefs); }
        Csetnetwork& network() { return *bench.local().setup->network; }
        LanSetup& page (int kind) { return *pages[(size_t) kind]; }
        Cparam& updnet() { return *bench.mixer().action->updnet; }

        /** Shows one page on the bench, as the setup window shows one tab. */
        LanSetup& show (int kind)
        {
            for (auto& p : pages)
                p->setVisible (p.get() == &page (kind));

            return page (kind);
        }

        /** What the main component does with the queue's output: every entry to every page,
            until handling them posts nothing more. Returns the entries. */
        std::vector<ChangeEntry> deliverPosted()
        {
            std::vector<ChangeEntry> all;

            // Handling an entry can post further entries, so delivery repeats until a round posts
            // nothing. The cap of five rounds stops pages that keep posting to each other.
            for (int round = 0; round < 5; ++round)
            {
                const auto entries = bench.takePosted();

                if (entries.empty())
                    break;

                for (const auto& e : entries)
                    for (auto& p : pages)
                        p->handleMessage (e);

                // Entries from all rounds are returned, so posted() can search everything a single
                // Apply caused.
                all.insert (all.end(), entries.begin(), entries.end());
            }

            return all;
        }

        static bool pending (const LanSetup& p)
        {
            // Pending needs both buttons enabled and lit, and idle needs all four states off, so a
            // half-lit state passes neither check.
            return p.applyButton.isEnabled() && p.applyButton.getToggleState()
                && p.cancelButton.isEnabled() && p.cancelButton.getToggleState();
        }

        static bool idle (const LanSetup& p)
        {
            return ! p.applyButton.isEnabled() && ! p.applyButton.getToggleState()
                && ! p.cancelButton.isEnabled() && ! p.cancelButton.getToggleState();
        }

        /** Types into a field as a user does and commits with Return. */
        static void enter (xTextbox& field, const juce::String& text)
        {
            gestures::focus (field);
            // Selecting all makes the typed text replace the old rather than add to it. Only the
            // Return commits it to the parameter, as the uncommitted-typing test shows.
            field.selectAll();
            gestures::type (field, text);
            gestures::pressReturn (field);
            gestures::settle();
        }

        static bool posted (const std::vector<ChangeEntry>& entries, const void* p)
        {
            // Entries are matched by the parameter's address, e.g. &updnet().
            for (const auto& e : entries)
                if (e.data == p)
                    return true;

            return false;
        }

        ControlHarness bench { LanSetup::pageWidth, LanSetup::pageHeight };
        // Records every dialog shown and returns scripted answers, so tests can check warnings
        // without a window.
        ScriptedDialogs answers;
        std::array<std::unique_ptr<LanSetup>, 3> pages;
    };
}

//==============================================================================
TEST (NetworkApplyRules, ValidationAndReapplyTable)
{
    // Key lengths around the two limits: WEP needs exactly 13 (12 and 14 fail), and WPA-family
    // keys need at least 8 (7 fails, 8 and 64 pass).
    const std::string thirteen = "abcdefghijklm";
    const std::string twelve = "abcdefghijkl";
    const std::string seven = "abcdefg";
    const std::string eight = "abcdefgh";
    const std::string ssidMissing = "SSID should be at least one character";
    const std::string wepWrong = "KEY has to be 13 digits";
    const std::string wpaShort = "KEY has to be at least 8 characters";

    struct Case
    {
        const char* name;
        int kind, security;
        std::string ssid, key;
        // copyMode and mixerMode are the modes of the page's own port. lanMode is the wired mode
        // both nodes get on the other pages, which lets "wlan ignores a static lan" show that the
        // wired mode does not affect the client's result.
        int copyMode, mixerMode, mixerSecurity, lanMode;
        std::string warning;   // empty: valid
        bool reapply;
    };

    // Across the client rows, an open client may have no SSID but a secured one must. With modes
    // and security unchanged, a WPA key still asks for re-apply ("wlan wpa 8"), but a 13-byte WEP
    // key does not ("wlan wep 13 unchanged").
    const Case cases[] = {
        // The wired port re-applies when static or when its mode changes.
        { "lan static",                lan,  open, "", "", staticMode, staticMode, open, staticMode, "", true },
        { "lan dhcp as the mixer",     lan,  open, "", "", dhcp, dhcp, open, dhcp, "", false },
        { "lan dhcp, mixer static",    lan,  open, "", "", dhcp, staticMode, open, dhcp, "", true },
        { "lan server as the mixer",   lan,  open, "", "", dhcpServer, dhcpServer, open, dhcpServer, "", false },

        // The client: keys checked only when secured, and re-apply by its own mode.
        { "wlan wep 12",               wlan, wep,  "net", twelve, dhcp, dhcp, wep, dhcp, wepWrong, false },
        { "wlan wep 14",               wlan, wep,  "net", thirteen + "n", dhcp, dhcp, wep, dhcp, wepWrong, false },
        { "wlan wep 13 unchanged",     wlan, wep,  "net", thirteen, dhcp, dhcp, wep, dhcp, "", false },
        { "wlan wep 13 new security",  wlan, wep,  "net", thirteen, dhcp, dhcp, open, dhcp, "", true },
        { "wlan wpa2 7",               wlan, wpa2, "net", seven, dhcp, dhcp, wpa2, dhcp, wpaShort, false },
        { "wlan wpa 8",                wlan, wpa,  "net", eight, dhcp, dhcp, wpa, dhcp, "", true },
        { "wlan wpa3 64",              wlan, wpa3, "net", std::string (64, 'k'), dhcp, dhcp, wpa3, dhcp, "", true },
        { "wlan wpa3 no ssid",         wlan, wpa3, "", eight, dhcp, dhcp, wpa3, dhcp, ssidMissing, false },
        { "wlan open no ssid",         wlan, open, "", "", dhcp, dhcp, open, dhcp, "", false },
        { "wlan open static",          wlan, open, "", "", staticMode, staticMode, open, dhcp, "", true },
        { "wlan open new mode",        wlan, open, "", "", dhcp, staticMode, open, dhcp, "", true },
        { "wlan ignores a static lan", wlan, open, "net", "", dhcp, dhcp, open, staticMode, "", false },

        // The access point needs a name even when open, and always re-applies.
        { "ap open no ssid",           ap,   open, "", "", 0, 0, open, dhcp, ssidMissing, false },
        { "ap open",                   ap,   open, "x", "", 0, 0, open, dhcp, "", true },
        { "ap wep 13",                 ap,   wep,  "x", thirteen, 0, 0, wep, dhcp, "", true },
        { "ap wep 12",                 ap,   wep,  "x", twelve, 0, 0, wep, dhcp, wepWrong, false },
        { "ap wpa2 7",                 ap,   wpa2, "x", seven, 0, 0, wpa2, dhcp, wpaShort, false },
        { "ap wpa2 no ssid",           ap,   wpa2, "", eight, 0, 0, wpa2, dhcp, ssidMissing, false },

        // Lengths are bytes of the stored text: seven two-byte characters are 14.
        { "wep 7 characters 14 bytes", wlan, wep,  "net", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", dhcp, dhcp, wep, dhcp, wepWrong, false },
        { "wep 7 characters 13 bytes", wlan, wep,  "net", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9" "a", dhcp, dhcp, wep, dhcp, "", false },
        { "wpa 4 characters 8 bytes",  ap,   wpa,  "x", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 0, 0, wpa, dhcp, "", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PrefsPair prefs;
        auto& copy = prefs.copy;
        auto& mixer = prefs.mixer;
        // On the access point page both client modes stay DHCP, and copyMode and mixerMode go
        // unused.
        copy.lanMode->setIndex (c.kind == lan ? c.copyMode : c.lanMode);
        mixer.lanMode->setIndex (c.kind == lan ? c.mixerMode : c.lanMode);
        copy.isMode->setIndex (c.kind == wlan ? c.copyMode : dhcp);
        mixer.isMode->setIndex (c.kind == wlan ? c.mixerMode : dhcp);
        (c.kind == ap ? copy.apSecurity : copy.isSecurity)->setIndex (c.security);
        (c.kind == ap ? mixer.apSecurity : mixer.isSecurity)->setIndex (c.mixerSecurity);
        // Security was set on both nodes, but the SSID and key go only into the copy; the warnings
        // in the table follow the copy's texts.
        setText (c.kind == ap ? copy.apSsid : copy.isSsid, c.ssid.c_str());
        setText (c.kind == ap ? copy.apKey : copy.isKey, c.key.c_str());

        const auto d = networkapply::decide (c.kind, copy, mixer);
        EXPECT_EQ (d.valid, c.warning.empty());

        // Re-apply is checked only for valid cases. An invalid case must carry its warning as the
        // title and " Please check!", leading space included, as the message.
        if (c.warning.empty())
        {
            EXPECT_EQ (d.reapply, c.reapply);
        }
        else
        {
            EXPECT_EQ (std::string (d.title), c.warning);
            EXPECT_EQ (std::string (d.message), " Please check!");
        }
    }
}

TEST (NetworkApplyRules, EveryNetworkValueCountsAsAPendingEditAndNothingElse)
{
    // Eleven network values, each of which must count as a difference, and three other
    // preferences, which must not.
    const struct { const char* name; std::function<void (Cprefs&)> edit; bool network; } cases[] = {
        { "lan mode",        [] (Cprefs& p) { p.lanMode->setIndex (2); }, true },
        { "lan gateway",     [] (Cprefs& p) { p.lanOctets[11]->setIndex (1); }, true },
        { "client octet",    [] (Cprefs& p) { p.isOctets[4]->setIndex (255); }, true },
        { "client mode",     [] (Cprefs& p) { p.isMode->setIndex (1); }, true },
        { "client security", [] (Cprefs& p) { p.isSecurity->setIndex (4); }, true },
        { "client ssid",     [] (Cprefs& p) { setText (p.isSsid, "home"); }, true },
        { "client key",      [] (Cprefs& p) { setText (p.isKey, "k"); }, true },
        { "ap ssid",         [] (Cprefs& p) { setText (p.apSsid, "desk"); }, true },
        { "ap key",          [] (Cprefs& p) { setText (p.apKey, "k"); }, true },
        { "ap security",     [] (Cprefs& p) { p.apSecurity->setIndex (3); }, true },
        { "ap channel",      [] (Cprefs& p) { p.apChannel->setIndex (11); }, true },
        { "clock rate",      [] (Cprefs& p) { p.clockrate->setIndex (1); }, false },
        { "mixer name",      [] (Cprefs& p) { setText (p.mixerName, "Desk"); }, false },
        { "analyser decay",  [] (Cprefs& p) { p.rta->decay->setIndex (5); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PrefsPair prefs;
        // The values are made equal first, so the one edit is the only difference.
        prefs.copy.copyValuesFrom (prefs.mixer);
        EXPECT_FALSE (networkapply::networkDiffers (prefs.copy, prefs.mixer));
        c.edit (prefs.copy);
        EXPECT_EQ (networkapply::networkDiffers (prefs.copy, prefs.mixer), c.network);
    }
}

//==============================================================================
TEST_F (NetworkSetupTest, PagesShowTheirOwnControlsAndTheKeyRowOnlyWhenSecured)
{
    // Only the wired page has a visible third mode button; only the access point shows a channel
    // box and no address fields.
    EXPECT_TRUE (page (lan).modeButtons[2].isVisible());
    EXPECT_FALSE (page (lan).ssidField.isVisible());
    EXPECT_FALSE (page (lan).channelBox.isVisible());
    EXPECT_TRUE (page (lan).addressFields[0].isVisible());
    EXPECT_EQ (page (lan).addressFields[0].getText(), "192.168.0.20");
    // The address fields edit the network node's text parameters, while the SSID and key fields
    // edit the copy's parameters directly.
    EXPECT_EQ (page (lan).addressFields[0].getParam(), network().lanip[0]);
    EXPECT_EQ (page (wlan).addressFields[2].getParam(), network().isip[2]);
    EXPECT_EQ (page (wlan).ssidField.getParam(), copy().isSsid);
    EXPECT_EQ (page (ap).keyField.getParam(), copy().apKey);
    EXPECT_FALSE (page (wlan).modeButtons[2].isVisible());
    EXPECT_FALSE (page (ap).addressFields[0].isVisible());
    EXPECT_TRUE (page (ap).channelBox.isVisible());

    // The hardware flag decides how many security choices there are.
    const struct { int kind; int flag; int shown; } counts[] = { { wlan, 0, 4 }, { wlan, 1, 5 }, { ap, 0, 2 }, { ap, 1, 4 } };

    // The flag at hwvers[1] sets how many security choices show: the client shows 4 or 5, the
    // access point 2 or 4.
    for (const auto& c : counts)
    {
        network().hwvers[1]->setIndex (c.flag);
        // The page is laid out again after each flag change, and visibility is read after that.
        page (c.kind).resized();

        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (page (c.kind).securityButtons[(size_t) i].isVisible(), i < c.shown) << c.kind << " " << c.flag << " " << i;
    }

    // Open: no key row; choosing WEP shows it and lights WEP alone.
    auto& p = show (wlan);
    EXPECT_FALSE (p.keyField.isVisible());
    EXPECT_FALSE (p.showPassword.isVisible());
    // Clicking WEP writes index 1 into the copy and shows the key row. The security buttons act as
    // a radio group, so open goes dark.
    gestures::click (p.securityButtons[wep]);
    EXPECT_EQ (copy().isSecurity->getIndex(), wep);
    EXPECT_TRUE (p.keyField.isVisible());
    EXPECT_TRUE (p.showPassword.isVisible());
    EXPECT_TRUE (p.securityButtons[wep].getToggleState());
    EXPECT_FALSE (p.securityButtons[open].getToggleState());

    // The access point has no WPA3: its choices stop at WPA2.
    gestures::click (show (ap).securityButtons[wpa2]);
    // The loop left the flag at 1, which keeps WPA2, index 3, among the access point's four
    // choices, so the click reached the copy.
    EXPECT_EQ (copy().apSecurity->getIndex(), wpa2);
}

TEST_F (NetworkSetupTest, EditingTheLanAddressLightsApplyOnAllThreePages)
{
    for (auto& p : pages)
        EXPECT_TRUE (idle (*p)) << p->getKind();

    enter (show (lan).addressFields[0], "192.168.0.77");
    // Only octet 3 of the copy changes; the mixer keeps 20 until Apply.
    EXPECT_EQ (copy().lanOctets[3]->getIndex(), 77);
    EXPECT_EQ (mixer().lanOctets[3]->getIndex(), 20);

    // Until the posted entries reach them, the other two pages know nothing of the edit.
    // Afterwards all three light up, because a single copy backs every page.
    deliverPosted();

    for (auto& p : pages)
        EXPECT_TRUE (pending (*p)) << p->getKind();

    // Choosing the mode the mixer has changes nothing; another one is an edit.
    gestures::click (page (lan).modeButtons[staticMode]);
    // The click writes the mode into the copy and lights static alone.
    EXPECT_EQ (copy().lanMode->getIndex(), staticMode);
    EXPECT_TRUE (page (lan).modeButtons[staticMode].getToggleState());
    EXPECT_FALSE (page (lan).modeButtons[dhcp].getToggleState());
}

TEST_F (NetworkSetupTest, CancelRestoresTheMixerValuesAndTheAddressTexts)
{
    auto& p = show (lan);
    enter (p.addressFields[0], "10.1.1.1");
    gestures::click (p.modeButtons[dhcpServer]);
    deliverPosted();
    ASSERT_TRUE (pending (p));

    // Cancel restores the mode, the octets and the address text from the mixer and dims all three
    // pages.
    gestures::click (p.cancelButton);
    deliverPosted();

    EXPECT_EQ (copy().lanMode->getIndex(), dhcp);
    EXPECT_EQ (copy().lanOctets[0]->getIndex(), 192);
    EXPECT_EQ (p.addressFields[0].getText(), "192.168.0.20");
    EXPECT_STREQ (network().lanip[0]->getString(), "192.168.0.20");
    EXPECT_TRUE (p.modeButtons[dhcp].getToggleState());

    for (auto& each : pages)
        EXPECT_TRUE (idle (*each)) << each->getKind();

    // Any later change of the network node reads the texts back: the edit must not return.
    network().status->setIndex (2);
    deliverPosted();
    EXPECT_EQ (copy().lanOctets[0]->getIndex(), 192);
    EXPECT_TRUE (idle (p));
}

TEST_F (NetworkSetupTest, LanInDhcpAsTheMixerCopiesButAsksForNoReapply)
{
    auto& p = show (lan);
    enter (p.addressFields[2], "192.168.0.254");
    deliverPosted();

    gestures::click (p.applyButton);
    const auto entries = deliverPosted();

    EXPECT_EQ (mixer().lanOctets[8]->getIndex(), 192);
    EXPECT_EQ (mixer().lanOctets[11]->getIndex(), 254);
    // Apply copied the values, but the mode is still DHCP like the mixer's, so decide asks for no
    // re-apply. updnet stays 0 and is never posted, and no warning appears.
    EXPECT_EQ (updnet().getIndex(), 0);
    EXPECT_FALSE (posted (entries, &updnet()));
    EXPECT_TRUE (answers.getShown().empty());

    for (auto& each : pages)
        EXPECT_TRUE (idle (*each)) << each->getKind();
}

TEST_F (NetworkSetupTest, ApplyReappliesTheNetworkOfItsKind)
{
    // Static wired port.
    gestures::click (show (lan).modeButtons[staticMode]);
    // Delivering the posted entries between steps lets every page see each change before the next
    // click.
    deliverPosted();
    gestures::click (page (lan).applyButton);
    EXPECT_EQ (mixer().lanMode->getIndex(), staticMode);
    // The Apply click itself sets updnet to the code for the page's kind.
    EXPECT_EQ (updnet().getIndex(), networkapply::applyLan);
    deliverPosted();

    // A client with a checked WPA2 key.
    auto& client = show (wlan);
    gestures::click (client.securityButtons[wpa2]);
    enter (client.ssidField, "studio");
    // 13 characters, above the WPA2 minimum of 8.
    enter (client.keyField, "correct horse");
    deliverPosted();
    gestures::click (client.applyButton);
    EXPECT_STREQ (mixer().isSsid->getString(), "studio");
    EXPECT_STREQ (mixer().isKey->getString(), "correct horse");
    EXPECT_EQ (mixer().isSecurity->getIndex(), wpa2);
    EXPECT_EQ (updnet().getIndex(), networkapply::applyWlanClient);
    deliverPosted();

    // The access point on another channel.
    auto& point = show (ap);
    enter (point.ssidField, "desk");
    // The synchronous notification makes the box write the copy's channel before the next line
    // reads it.
    point.channelBox.setSelectedId (6, juce::sendNotificationSync);
    EXPECT_EQ (copy().apChannel->getIndex(), 6);
    deliverPosted();
    gestures::click (point.applyButton);
    EXPECT_EQ (mixer().apChannel->getIndex(), 6);
    EXPECT_STREQ (mixer().apSsid->getString(), "desk");
    EXPECT_EQ (updnet().getIndex(), networkapply::applyAccessPoint);
}

TEST_F (NetworkSetupTest, ApplyStaysOffUntilAnEditReachesTheCopy)
{
    auto& client = show (wlan);
    gestures::focus (client.ssidField);
    gestures::type (client.ssidField, "typed");
    deliverPosted();

    // Typed but not committed: the copy is as the mixer's, and a click on APPLY does nothing.
    EXPECT_TRUE (idle (client));
    // With nothing pending, the click leaves the mixer's SSID empty.
    gestures::click (client.applyButton);
    EXPECT_STREQ (mixer().isSsid->getString(), "");

    // The field losing its focus commits it, which lights the buttons.
    gestures::blur (client.ssidField);
    gestures::settle();
    deliverPosted();
    EXPECT_STREQ (copy().isSsid->getString(), "typed");
    EXPECT_TRUE (pending (client));
    gestures::click (client.applyButton);
    EXPECT_STREQ (mixer().isSsid->getString(), "typed");
}

TEST_F (NetworkSetupTest, AFailedCheckWarnsAndLeavesTheMixerAlone)
{
    const struct { int kind; int security; const char* ssid; const char* key; const char* title; } cases[] = {
        { wlan, wep,  "net", "123456789012", "KEY has to be 13 digits" },
        { wlan, wpa2, "net", "1234567",      "KEY has to be at least 8 characters" },
        { ap,   open, "",    "",             "SSID should be at least one character" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        // No answers are scripted, since the warning offers only Ok and the test reads what was
        // shown rather than any reply.
        answers.script ({});
        auto& p = show (c.kind);
        gestures::click (p.securityButtons[(size_t) c.security]);
        // In the access point case the security click chose open, index 0, and an empty SSID and
        // key are entered.
        enter (p.ssidField, c.ssid);
        enter (p.keyField, c.key);

        // An open access point without a name equals the mixer's: another channel makes an edit.
        if (c.kind == ap)
            p.channelBox.setSelectedId (3, juce::sendNotificationSync);

        deliverPosted();
        ASSERT_TRUE (pending (p));

        gestures::click (p.applyButton);

        const auto shown = answers.getShown();
        // Each failed Apply shows exactly one warning, titled with the text that decide gives.
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].request.title, c.title);
        EXPECT_EQ (shown[0].request.text, " Please check!");
        EXPECT_EQ (shown[0].request.buttons, juce::StringArray ("Ok"));
        EXPECT_EQ (shown[0].request.icon, DialogRequest::Icon::warning);
        EXPECT_TRUE (shown[0].request.modal);
        EXPECT_FALSE (shown[0].asked);

        // The typed texts are in the copy; nothing reached the mixer's preferences.
        EXPECT_STREQ ((c.kind == wlan ? copy().isKey : copy().apKey)->getString(), c.key);
        EXPECT_STREQ (mixer().isKey->getString(), "");
        EXPECT_EQ (mixer().isSecurity->getIndex(), open);
        EXPECT_EQ (mixer().apSecurity->getIndex(), open);
        EXPECT_EQ (updnet().getIndex(), 0);

        // No entry of the action group was posted, so no re-apply request left the page.
        for (const auto& e : bench.takePosted())
            EXPECT_NE (e.group, kindAction);

        // Cancel and delivery return the copy and the pages to idle before the next case.
        gestures::click (p.cancelButton);
        deliverPosted();
    }
}

TEST_F (NetworkSetupTest, ApplyCopiesOnlyThePageNetworkAndNoStaleOtherPreference)
{
    // The copy was taken; since then the mixer's clock rate and name changed elsewhere.
    mixer().clockrate->setIndex (1);
    // These mixer values now differ from the copy's older ones, so an Apply that copied the whole
    // node would write the older ones back.
    setText (mixer().mixerName, "Stage Left");
    mixer().rta->peakhold->setIndex (4);

    // An edit of the wired port is pending in the copy while the access point is applied.
    copy().lanOctets[2]->setIndex (9);
    auto& point = show (ap);
    enter (point.ssidField, "desk");
    deliverPosted();
    gestures::click (point.applyButton);

    EXPECT_STREQ (mixer().apSsid->getString(), "desk");
    EXPECT_EQ (mixer().clockrate->getIndex(), 1);
    EXPECT_STREQ (mixer().mixerName->getString(), "Stage Left");
    EXPECT_EQ (mixer().rta->peakhold->getIndex(), 4);
    // The wired edit of octet 2 stays in the copy, and the mixer keeps the 0 it had, because only
    // the access point's values were copied.
    EXPECT_EQ (mixer().lanOctets[2]->getIndex(), 0);
}

TEST_F (NetworkSetupTest, MixerChangesReplaceTheCopyOrJustTheText)
{
    auto& client = show (wlan);
    enter (client.ssidField, "mine");
    // A pending wired edit, left in the copy to show which mixer changes wipe it.
    copy().lanOctets[0]->setIndex (11);
    deliverPosted();

    // A new SSID from the mixer replaces only the SSID.
    setText (mixer().isSsid, "theirs");
    deliverPosted();
    EXPECT_STREQ (copy().isSsid->getString(), "theirs");
    EXPECT_EQ (client.ssidField.getText(), "theirs");
    // The SSID change leaves the pending octet 11 in place.
    EXPECT_EQ (copy().lanOctets[0]->getIndex(), 11);

    // A new client mode replaces the whole copy and rewrites the address texts.
    mixer().isMode->setIndex (staticMode);
    mixer().isOctets[3]->setIndex (7);
    deliverPosted();
    EXPECT_EQ (copy().isMode->getIndex(), staticMode);
    EXPECT_EQ (copy().lanOctets[0]->getIndex(), 192);
    EXPECT_EQ (client.addressFields[0].getText(), "10.0.0.7");
    EXPECT_TRUE (client.modeButtons[staticMode].getToggleState());

    // The copy now equals the mixer, so no page has anything pending.
    for (auto& each : pages)
        EXPECT_TRUE (idle (*each)) << each->getKind();
}

TEST_F (NetworkSetupTest, TheKeyIsMaskedUnlessShowPasswordIsTicked)
{
    auto& client = show (wlan);
    gestures::click (client.securityButtons[wpa2]);
    enter (client.keyField, "abcdefgh");
    EXPECT_EQ (client.keyField.getPasswordCharacter(), LanSetup::maskCharacter);

    const auto keyArea = client.keyField.getBounds();
    // Only the key field's area is kept, copied into its own image so the later render cannot
    // change it.
    const auto masked = PixelProbe::render (client).getClippedImage (keyArea).createCopy();

    // Another key of the same length looks the same: nothing of the text shows.
    enter (client.keyField, "zyxwvuts");
    const auto maskedOther = PixelProbe::render (client).getClippedImage (keyArea).createCopy();

    int differ = 0;

    for (int y = 0; y < keyArea.getHeight(); ++y)
        for (int x = 0; x < keyArea.getWidth(); ++x)
            differ += masked.getPixelAt (x, y) == maskedOther.getPixelAt (x, y) ? 0 : 1;

    // Two different keys of equal length render pixel for pixel the same.
    EXPECT_EQ (differ, 0);

    gestures::click (client.showPassword);
    EXPECT_TRUE (client.showPassword.getToggleState());
    // A password character of 0 shows the text plainly, so the render now differs from the masked
    // one.
    EXPECT_EQ (client.keyField.getPasswordCharacter(), 0);
    EXPECT_EQ (client.keyField.getText(), "zyxwvuts");
    const auto shown = PixelProbe::render (client).getClippedImage (keyArea).createCopy();
    differ = 0;

    for (int y = 0; y < keyArea.getHeight(); ++y)
        for (int x = 0; x < keyArea.getWidth(); ++x)
            differ += shown.getPixelAt (x, y) == maskedOther.getPixelAt (x, y) ? 0 : 1;

    EXPECT_GT (differ, 0);

    gestures::click (client.showPassword);
    EXPECT_FALSE (client.showPassword.getToggleState());
    EXPECT_EQ (client.keyField.getPasswordCharacter(), LanSetup::maskCharacter);
}

TEST_F (NetworkSetupTest, NoKeyReachesASettingsSceneOrTextFile)
{
    TemporaryFolder folder { "netsetup-keys" };
    // A default File means the folder could not be made, and the test stops there.
    ASSERT_NE (folder.get(), juce::File());

    auto& client = show (wlan);
    gestures::click (client.securityButtons[wpa2]);
    enter (client.ssidField, "studio");
    // 14 characters, enough for WPA2.
    enter (client.keyField, "ClientKey-5c1e");
    deliverPosted();
    gestures::click (client.applyButton);
    deliverPosted();

    // A WEP key of exactly 13 characters for the access point.
    auto& point = show (ap);
    gestures::click (point.securityButtons[wep]);
    enter (point.ssidField, "desk");
    enter (point.keyField, "PointKey-77ab");
    deliverPosted();
    gestures::click (point.applyButton);

    // Both keys are in the mixer's preferences and the copy, so the files had them to write.
    ASSERT_STREQ (mixer().isKey->getString(), "ClientKey-5c1e");
    ASSERT_STREQ (mixer().apKey->getString(), "PointKey-77ab");
    ASSERT_STREQ (copy().apKey->getString(), "PointKey-77ab");

    // Settings are written into the temporary folder, and the override is cleared afterwards so
    // later tests use the normal folder.
    AppDataFolder::overrideUserFolder (folder.get());
    const bool settingsSaved = saveSettings();
    AppDataFolder::overrideUserFolder (juce::File());
    EXPECT_TRUE (settingsSaved);

    // The scripted file answer is where saveScene's file choice puts the scene.
    answers.scriptFiles ({ folder.get().getChildFile ("whole.scn") });
    saveScene();
    EXPECT_TRUE (saveNodeText (folder.get().getChildFile ("prefs.txt"), mixer(), 0));
    EXPECT_TRUE (saveNodeText (folder.get().getChildFile ("copy.txt"), copy(), 0));
    EXPECT_TRUE (saveNodeText (folder.get().getChildFile ("local.txt"), bench.local(), 0));

    int files = 0;

    // The search is recursive, so files written in subfolders are checked too.
    for (const auto& f : folder.get().findChildFiles (juce::File::findFiles, true))
    {
        ++files;
        const auto text = f.loadFileAsString();
        EXPECT_FALSE (text.contains ("ClientKey")) << f.getFullPathName();
        EXPECT_FALSE (text.contains ("PointKey")) << f.getFullPathName();
    }

    // Five files confirm that each save wrote something. "studio" in prefs.txt shows the client
    // preferences were written, so the keys are not absent merely because a file is empty.
    EXPECT_EQ (files, 5);
    EXPECT_TRUE (folder.get().getChildFile ("prefs.txt").loadFileAsString().contains ("studio"));
}
