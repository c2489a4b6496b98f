#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

/** The computer's IPv4 interfaces, as discovery and the connection page need them: each
    interface's address and mask. Read from the system's interface list, or from a reader that
    a test installs in its place. */
struct LocalInterface
{
    uint32_t address = 0;   // host order: 127.0.0.1 is 0x7f000001
    uint32_t mask = 0;
};

using InterfaceTable = std::vector<LocalInterface>;

/** Reads the interface table; nothing when the system's list cannot be read. */
using InterfaceTableReader = std::function<std::optional<InterfaceTable>()>;

/** The interfaces from the reader in use (the system's unless one is installed). */
std::optional<InterfaceTable> readInterfaceTable();

/** Installs a reader in place of the system's; an empty one restores the system's. */
void setInterfaceTableReader (InterfaceTableReader reader);

/** The system's own list: every interface with an IPv4 address, in the system's order. */
std::optional<InterfaceTable> readSystemInterfaceTable();

/** "a.b.c.d" of a host-order address. */
juce::String dottedQuad (uint32_t address);

/** The directed broadcast address of an interface: its address with every host bit set. */
uint32_t directedBroadcast (const LocalInterface& entry);

/** The loopback address that discovery and the list of own addresses leave out. */
constexpr uint32_t loopbackAddress = 0x7f000001;

/** The computer's own addresses as the connection page lists them, in table order, without
    the loopback address; empty when the table cannot be read. */
juce::StringArray ownAddresses();
