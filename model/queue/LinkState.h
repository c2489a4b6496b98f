#pragma once

#include <atomic>

namespace osc
{
    /** The link's connected flag. The model reads it to choose online or offline behaviour (the
        queue sends or emulates, effect units wait for the mixer's values or take defaults), so
        it lives below the link; the link controller publishes it as osc::OscCom::connected. */
    class LinkState
    {
    public:
        static std::atomic<bool> connected;

        static bool isConnected() noexcept { return connected.load (std::memory_order_relaxed); }
    };
}
