#include "MixerDiscovery.h"

#include "link/OscCom.h"
#include "link/UdpConnection.h"

#include <future>
#include <mutex>

namespace
{
    constexpr const char* mixerDefaultAddress = "192.168.1.1";
    constexpr const char* limitedBroadcast = "255.255.255.255";
    constexpr int probeGapMs = 20;

    struct BackgroundDiscovery
    {
        std::mutex lock;
        std::future<void> running;
    };

    BackgroundDiscovery& backgroundDiscovery()
    {
        static BackgroundDiscovery discovery;
        return discovery;
    }
}

juce::StringArray discoveryTargets (const std::optional<InterfaceTable>& table)
{
    // The mixer's default address always comes first and the limited broadcast always last, so the
    // list has at least two entries.
    juce::StringArray targets { mixerDefaultAddress };

    if (table.has_value())
        for (const auto& entry : *table)
            if (entry.address != loopbackAddress)
                targets.add (dottedQuad (directedBroadcast (entry)));

    targets.add (limitedBroadcast);
    return targets;
}

void discoverMixers()
{
    // Without a link nothing is sent.
    auto* link = oscCom;

    if (link == nullptr)
        return;

    const auto targets = discoveryTargets (readInterfaceTable());

    // The link's probe waits 20 ms after each; the last one goes straight to the socket, and
    // sendProbeTo takes the socket's write lock as every other write does.
    for (int i = 0; i < targets.size() - 1; ++i)
        link->sendDiscoveryProbe (targets[i].toRawUTF8());

    // The last probe is skipped when there is no open connection.
    if (auto* connection = udpConnection; connection != nullptr && connection->isOpen())
        connection->sendProbeTo (targets[targets.size() - 1]);

    juce::Thread::sleep (probeGapMs);
}

void discoverMixersInBackground()
{
    auto& discovery = backgroundDiscovery();
    const std::lock_guard<std::mutex> guard (discovery.lock);

    // get waits for the earlier run and passes on any exception it threw; the lock is held
    // meanwhile, so a second caller waits too.
    if (discovery.running.valid())
        discovery.running.get();

    // The future is kept so the next call or finishBackgroundDiscovery can wait on it.
    discovery.running = std::async (std::launch::async, [] { discoverMixers(); });
}

void finishBackgroundDiscovery()
{
    auto& discovery = backgroundDiscovery();
    const std::lock_guard<std::mutex> guard (discovery.lock);

    if (discovery.running.valid())
        discovery.running.get();
}
