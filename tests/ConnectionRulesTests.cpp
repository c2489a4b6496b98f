// The connection page's tables: firmware versions, hardware flags, the controls per status,
// addresses, the device list and the discovery targets of an interface table. No sockets.

#include "setup/ConnectionRules.h"
#include "setup/DeviceList.h"
#include "setup/InterfaceTable.h"
#include "setup/MixerDiscovery.h"

#include <gtest/gtest.h>

using namespace connectrules;

// Checks the pure rules behind the connection page against fixed tables of inputs and expected
// results, with no network access. Each test feeds its cases to one free function or to a
// DeviceList and compares every result, streaming the input into the failure message so that a
// broken case names itself. Discovery targets are worked out from hand-built interface tables. The
// last test swaps the interface table reader in and out, and it puts an empty reader back before
// it reads the system's own table.
TEST (ConnectionRulesTest, FirmwareFromOneDotNineOnIsSupportedMinorReadAsADecimalFraction)
{
    // Supported means at least 1.09, with the digits after the dot compared as a fraction: "1.1"
    // counts as 1.10 and passes, "1.089" falls just short, and "1.000009" fails. Text after a
    // space is accepted in "1.17 beta". A missing minor, a leading "v", a comma, a leading dot and
    // a major as large as 99999999 are all expected to be rejected.
    const struct { const char* firmware; bool supported; } cases[] = {
        { "1.09", true }, { "1.10", true }, { "1.23", true }, { "3.15", true },
        { "2.00", true }, { "2.05", true }, { "2.08", true }, { "2.10", true }, { "10.1", true }, { "10.00", true },
        { "1.9", true }, { "1.17 beta", true },
        // The minor is a decimal fraction: 1.1 is 1.10, 1.090 is 1.09, 1.089 is below.
        { "1.1", true }, { "1.2", true }, { "1.5", true }, { "1.8", true }, { "1.090", true }, { "1.090000", true },
        { "1.089", false }, { "1.0", false }, { "1.0999", true }, { "1.000009", false },
        { "1.08", false }, { "1.00", false }, { "0.99", false }, { "0.9", false },
        { "", false }, { "1", false }, { "1.", false }, { "12", false },
        { "-", false }, { "abc", false }, { "1,09", false }, { ".109", false }, { "v1.09", false }, { "1.x9", false },
        { "99999999.1", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isSupportedFirmware (c.firmware), c.supported) << "\"" << c.firmware << "\"";
}

TEST (ConnectionRulesTest, HardwareFlagsComeFromTheExactModelText)
{
    // The model text is compared exactly, so the lower-case and trailing-space forms of "Eagle"
    // give 0 for both flags, the same as an empty or unknown model.
    const struct { const char* model; int v2, w; } cases[] = {
        { "Eagle", 1, 1 }, { "Raven", 1, 1 }, { "Osprey", 1, 1 },
        { "Robin", 0, 1 }, { "Plover", 0, 1 }, { "Crane", 0, 1 },
        { "Kite", 0, 0 }, { "Finch", 0, 0 }, { "eagle", 0, 0 }, { "Eagle ", 0, 0 }, { "", 0, 0 },
    };

    for (const auto& c : cases)
    {
        const auto flags = hardwareFlagsOf (c.model);
        EXPECT_EQ (flags.v2, c.v2) << c.model;
        EXPECT_EQ (flags.w, c.w) << c.model;
    }
}

// Each row gives the expected ControlStates in the column order of the header comment. Under
// status 2, which statusText calls connected, lit, sync, rename and name are on whatever the
// selection, and rescan and offline are off. Under status 1, connect and update need a selected
// row. Under status 0, connect and update stay off even when a row is selected.
TEST (ConnectionRulesTest, ControlsFollowTheStatusAndTheSelection)
{
    //                      connect lit    sync   update rename name   rescan offline
    const struct { int status; bool selected; ControlStates states; } cases[] = {
        { 0, false, { false, false, false, false, false, false, true,  true  } },
        { 0, true,  { false, false, false, false, false, false, true,  true  } },
        { 1, false, { false, false, false, false, false, false, true,  true  } },
        { 1, true,  { true,  false, false, true,  false, false, true,  true  } },
        { 2, true,  { true,  true,  true,  true,  true,  true,  false, false } },
        { 2, false, { false, true,  true,  false, true,  true,  false, false } },
        { 3, true,  { true,  false, false, true,  false, false, false, false } },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (controlStatesFor (c.status, c.selected) == c.states) << c.status << " " << c.selected;
}

// Only four decimal parts from 0 to 255 joined by dots are accepted. A leading zero ("01"), 256,
// surrounding whitespace or a newline, a "/24" suffix, a prefix, a sign and an empty or missing
// part are all rejected.
TEST (ConnectionRulesTest, OnlyDottedQuadsAreAddresses)
{
    for (auto* good : { "192.168.1.40", "127.0.0.2", "0.0.0.0", "255.255.255.255", "10.0.0.1" })
        EXPECT_TRUE (isDottedQuad (good)) << good;

    for (auto* bad : { "", "192.168.1", "192.168.1.40.", "192.168.1.256", "192.168.01.4", " 192.168.1.4",
                       "192.168.1.4 ", "1.2.3.4/24", "host", "192..1.4", "IP1.2.3.4", "1.2.3.4\n", "-1.2.3.4" })
        EXPECT_FALSE (isDottedQuad (bad)) << "\"" << bad << "\"";
}

// Only status 2 puts the address into the line; the address given with status 1 does not appear.
// In hardwareText a first argument of 1 gives V2 whatever the second is, and the second adds the W
// only when the first is 0.
TEST (ConnectionRulesTest, StatusLineAndHardwareTexts)
{
    EXPECT_EQ (statusText (0, {}), "searching devices");
    EXPECT_EQ (statusText (1, "1.2.3.4"), "disconnected");
    EXPECT_EQ (statusText (2, "192.168.1.40"), "connected [192.168.1.40]");
    EXPECT_EQ (statusText (3, {}), "connection error");

    EXPECT_EQ (hardwareText (1, 0), "Hardware: V2");
    EXPECT_EQ (hardwareText (1, 1), "Hardware: V2");
    EXPECT_EQ (hardwareText (0, 0), "Hardware: V1");
    EXPECT_EQ (hardwareText (0, 1), "Hardware: V1W");
}

//==============================================================================
TEST (DeviceListTest, SameAddressKeepsItsRowAndNumberAChangedNameReplacesANewMixerAppends)
{
    DeviceList list;

    auto first = list.add ("192.168.1.40", "Stage", "Kite", "1.17");
    EXPECT_TRUE (first.isNew);
    EXPECT_EQ (first.row, 0);

    auto second = list.add ("192.168.1.41", "FOH", "Wren", "1.12");
    EXPECT_TRUE (second.isNew);
    EXPECT_EQ (second.row, 1);

    auto again = list.add ("192.168.1.40", "Stage", "Kite", "1.17");
    EXPECT_FALSE (again.isNew);
    EXPECT_EQ (again.row, 0);

    // The address is already known, so the row is overwritten in place instead of appended: row 0
    // ends up with "Monitor" and "1.18", and the count stays at 3.
    auto renamed = list.add ("192.168.1.40", "Monitor", "Kite", "1.18");
    EXPECT_FALSE (renamed.isNew);
    EXPECT_EQ (renamed.row, 0);

    auto third = list.add ("10.0.0.9", "Spare", "Hawk", "2.10");
    EXPECT_TRUE (third.isNew);

    ASSERT_EQ (list.size(), 3);

    // The columns run number, model, address, name, firmware, and the number is the 1-based order
    // of addition, held as text.
    const char* const expected[3][5] = {
        { "1", "Kite", "192.168.1.40", "Monitor", "1.18" },
        { "2", "Wren", "192.168.1.41", "FOH", "1.12" },
        { "3", "Hawk", "10.0.0.9", "Spare", "2.10" },
    };

    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ (list.getText (row, column), expected[row][column]) << row << " " << column;

    // The XML form: the tag carries the address, the attributes come in their order.
    auto* child = list.getElement().getChildElement (0);
    ASSERT_NE (child, nullptr);
    EXPECT_EQ (list.getElement().getTagName(), "DEVICELIST");
    // The tag is "IP" followed by the address, so the address sits in the tag and not among the
    // five attributes.
    EXPECT_EQ (child->getTagName(), "IP192.168.1.40");
    ASSERT_EQ (child->getNumAttributes(), 5);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (child->getAttributeName (i), DeviceList::attributeNames[i]);
}

TEST (DeviceListTest, RenameRemoveAndClear)
{
    DeviceList list;
    list.add ("192.168.1.40", "Stage", "Kite", "1.17");
    list.add ("192.168.1.41", "FOH", "Wren", "1.12");

    EXPECT_TRUE (list.rename ("192.168.1.41", "Front"));
    EXPECT_EQ (list.getName (1), "Front");
    // Renaming an unknown address reports false and changes nothing. rowOf gives -1 for that
    // address, and getText answers an empty string for a row or column out of range.
    EXPECT_FALSE (list.rename ("192.168.1.99", "Nobody"));
    EXPECT_EQ (list.rowOf ("192.168.1.99"), -1);
    EXPECT_EQ (list.getText (5, 0), "");
    EXPECT_EQ (list.getText (0, 7), "");

    list.remove (0);
    ASSERT_EQ (list.size(), 1);
    EXPECT_EQ (list.getAddress (0), "192.168.1.41");
    // Indices below zero or past the end are ignored instead of removing a row.
    list.remove (-1);
    list.remove (3);
    EXPECT_EQ (list.size(), 1);

    list.clear();
    EXPECT_EQ (list.size(), 0);

    // Numbers count again from 1 after the list was emptied.
    list.add ("192.168.1.41", "FOH", "Wren", "1.12");
    EXPECT_EQ (list.getNumber (0), "1");
}

//==============================================================================
TEST (DiscoveryTargetsTest, ProbesTheMixerAddressEveryDirectedBroadcastButLoopbackThenTheBroadcast)
{
    const InterfaceTable table = {
        { 0x7f000001, 0xff000000 },   // 127.0.0.1/8: left out
        { 0xc0a8012a, 0xffffff00 },   // 192.168.1.42/24
        { 0x0a000105, 0xffff0000 },   // 10.0.1.5/16
        { 0xac100001, 0xfffffffc },   // 172.16.0.1/30
        { 0x7f000205, 0xffffffff },   // 127.0.2.5/32: itself
    };

    EXPECT_EQ (discoveryTargets (table),
               juce::StringArray ({ "192.168.1.1", "192.168.1.255", "10.0.255.255", "172.16.0.3", "127.0.2.5",
                                    "255.255.255.255" }));

    // A table that could not be read, or an empty one: only the fixed two.
    EXPECT_EQ (discoveryTargets (std::nullopt), juce::StringArray ({ "192.168.1.1", "255.255.255.255" }));
    EXPECT_EQ (discoveryTargets (InterfaceTable {}), juce::StringArray ({ "192.168.1.1", "255.255.255.255" }));
}

TEST (DiscoveryTargetsTest, OwnAddressesComeFromTheInstalledTableWithoutLoopback)
{
    // The installed reader stands in for the system lookup in ownAddresses, which is expected to
    // list the table's addresses in table order without 127.0.0.1.
    setInterfaceTableReader ([]
    {
        return std::optional<InterfaceTable> ({ { 0x7f000001, 0xff000000 }, { 0xc0a8012a, 0xffffff00 }, { 0x0a000105, 0xffff0000 } });
    });

    EXPECT_EQ (ownAddresses(), juce::StringArray ({ "192.168.1.42", "10.0.1.5" }));

    // A reader that fails gives an empty list, not an error.
    setInterfaceTableReader ([] { return std::optional<InterfaceTable>(); });
    EXPECT_TRUE (ownAddresses().isEmpty());

    // An empty reader goes back in place of the fake one so that the fake table cannot reach later
    // tests; the system table is then read directly.
    setInterfaceTableReader ({});

    // The system's own table always holds the loopback interface here.
    const auto system = readSystemInterfaceTable();
    ASSERT_TRUE (system.has_value());
    EXPECT_TRUE (std::any_of (system->begin(), system->end(), [] (const LocalInterface& i) { return i.address == loopbackAddress; }));
}
