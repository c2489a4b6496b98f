/*
 * Reads the computer's IPv4 interfaces into rows of host-order address and mask, either from the
 * system's interface list or from a reader kept in a function-local static. readInterfaceTable
 * checks that static on each call, so a reader installed later takes effect at the next read. The
 * formatting and broadcast helpers work on the host-order values these rows hold.
 */
#include "InterfaceTable.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <memory>

namespace
{
    InterfaceTableReader& installedReader()
    {
        // Empty until setInterfaceTableReader stores one; storing an empty function makes
        // readInterfaceTable fall back to the system list again.
        static InterfaceTableReader reader;
        return reader;
    }

    uint32_t hostOrder (const sockaddr* address)
    {
        return ntohl (reinterpret_cast<const sockaddr_in*> (address)->sin_addr.s_addr);
    }
}

std::optional<InterfaceTable> readSystemInterfaceTable()
{
    ifaddrs* list = nullptr;

    if (getifaddrs (&list) != 0)
        return std::nullopt;

    // Hands the list to freeifaddrs on every return from here on.
    const std::unique_ptr<ifaddrs, void (*) (ifaddrs*)> owner (list, freeifaddrs);
    InterfaceTable table;

    for (auto* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;

        LocalInterface row;
        row.address = hostOrder (entry->ifa_addr);
        // A missing or non-IPv4 mask becomes all ones, so directedBroadcast of that row is the
        // address itself.
        row.mask = entry->ifa_netmask != nullptr && entry->ifa_netmask->sa_family == AF_INET
                       ? hostOrder (entry->ifa_netmask) : 0xffffffffu;
        table.push_back (row);
    }

    return table;
}

std::optional<InterfaceTable> readInterfaceTable()
{
    const auto& reader = installedReader();
    return reader != nullptr ? reader() : readSystemInterfaceTable();
}

void setInterfaceTableReader (InterfaceTableReader reader)
{
    installedReader() = std::move (reader);
}

juce::String dottedQuad (uint32_t address)
{
    return juce::String ((address >> 24) & 0xff) + "." + juce::String ((address >> 16) & 0xff) + "."
         + juce::String ((address >> 8) & 0xff) + "." + juce::String (address & 0xff);
}

uint32_t directedBroadcast (const LocalInterface& entry)
{
    return entry.address | ~entry.mask;
}

juce::StringArray ownAddresses()
{
    juce::StringArray addresses;

    if (const auto table = readInterfaceTable())
        for (const auto& entry : *table)
            if (entry.address != loopbackAddress)
                addresses.add (dottedQuad (entry.address));

    return addresses;
}
