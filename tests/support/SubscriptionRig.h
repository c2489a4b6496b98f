#pragma once

#include "FakeMixer.h"

#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/queue/LinkState.h"
#include "model/services/ScopedGlobal.h"

#include <atomic>
#include <cstdint>

/** A fake mixer of the test's own, the connection to it and the subscription object on a fixed
    clock, installed as the program's globals with the link marked connected: what a view needs to
    subscribe and unsubscribe meter banks for real. Everything is put back when it goes. Check
    isReady() before use. */
struct SubscriptionRig
{
    SubscriptionRig()
    {
        if (fake.startOnFreeAddress())
            connection.open (fake.getAddress());
    }

    bool isReady() const { return connection.isOpen(); }

    FakeMixer fake;
    UdpConnection connection { nullptr };
    std::atomic<uint64_t> now { 1000000 };
    OscSub sub { nullptr, [this] { return now.load(); } };

private:
    struct ConnectedFlag
    {
        ConnectedFlag() : saved (osc::LinkState::connected.load()) { osc::LinkState::connected = true; }
        ~ConnectedFlag() { osc::LinkState::connected = saved; }
        bool saved;
    };

    ScopedGlobal<UdpConnection> installedConnection { udpConnection, &connection };
    ScopedGlobal<OscSub> installedSubscriptions { oscSub, &sub };
    ConnectedFlag connected;
};
