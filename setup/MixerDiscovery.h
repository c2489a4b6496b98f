#pragma once

#include "InterfaceTable.h"

#include <juce_core/juce_core.h>

/** Sends the discovery probe to the mixers on the local networks; their replies reach the
    connection page through the link. Called once when the start-up has reopened the tool
    windows, and by the connection page's rescan.

    The probe goes to the usual address of a mixer's own network (192.168.1.1), to the directed
    broadcast address of every interface from the interface table except the loopback address,
    and last to 255.255.255.255; 20 ms apart. Every probe is written under the link's socket
    lock. Message thread. */
void discoverMixers();

/** Where the probes go, in order, for an interface table (nothing read: only the fixed two). */
juce::StringArray discoveryTargets (const std::optional<InterfaceTable>& table);
