#pragma once

#include "InterfaceTable.h"

#include <juce_core/juce_core.h>

/** Sends the discovery probe to the mixers on the local networks; their replies reach the
    connection page through the link. Called once when the start-up has reopened the tool
    windows, and by the connection page's rescan.

    The probe goes to the usual address of a mixer's own network (192.168.1.1), to the directed
    broadcast address of every interface from the interface table except the loopback address,
    and last to 255.255.255.255; 20 ms apart. Every probe is written under the link's socket
    lock. Any thread; the link must outlive the call. */
void discoverMixers();

/** discoverMixers on a thread of its own, for the start-up: the message thread does not wait
    out the gaps between the probes (40 ms and more, with an interface more each) before the
    window first shows. One run at a time; a run still going is waited for by the next and by
    finishBackgroundDiscovery, which must come before the link goes. */
void discoverMixersInBackground();
void finishBackgroundDiscovery();

/** Where the probes go, in order, for an interface table (nothing read: only the fixed two). */
juce::StringArray discoveryTargets (const std::optional<InterfaceTable>& table);
