#pragma once

#include "setup/InterfaceTable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

/** Host-order form of a dotted address. */
inline uint32_t hostAddressOf (const juce::String& dotted)
{
    uint32_t value = 0;

    for (const auto& part : juce::StringArray::fromTokens (dotted, ".", {}))
        value = (value << 8) | (uint32_t) part.getIntValue();

    return value;
}

/** The computer's interfaces as given, for the scope: the loopback interface, and each address
    alone in its network, so that its directed broadcast address is the address itself and the
    probe reaches a fake mixer there. onRead, when given, runs on whichever thread reads the table,
    before it gets it. */
class InstalledInterfaces
{
public:
    explicit InstalledInterfaces (const juce::StringArray& addresses, std::function<void()> onRead = {})
    {
        InterfaceTable table { { loopbackAddress, 0xff000000 } };

        for (const auto& address : addresses)
            table.push_back ({ hostAddressOf (address), 0xffffffff });

        setInterfaceTableReader ([table, onRead = std::move (onRead)]
        {
            if (onRead)
                onRead();

            return std::optional<InterfaceTable> (table);
        });
    }

    ~InstalledInterfaces() { setInterfaceTableReader ({}); }

    InstalledInterfaces (const InstalledInterfaces&) = delete;
    InstalledInterfaces& operator= (const InstalledInterfaces&) = delete;
};
