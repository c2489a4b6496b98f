/*
 * Takes the datagrams the connection posts as MyMessages on the message thread, parses each one's
 * OSC address and arguments with the fake mixer's parser, and keeps them in arrival order, so a
 * test can count arrivals by address or pump the message loop until enough have come.
 */
#pragma once

#include "FakeMixer.h"
#include "Pump.h"
#include "model/queue/MyMessage.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <string>
#include <vector>

/** Stands where the link controller stands: receives the connection's MyMessages on the
    message thread and keeps them. */
class MessageCollector : public juce::MessageListener
{
public:
    struct Received
    {
        std::vector<char> bytes;
        juce::String senderAddress;
        int senderPort = 0;
        std::string address;              // parsed OSC address, "" when not a message
        FakeMixer::Arguments arguments;
    };

    void handleMessage (const juce::Message& message) override
    {
        // Messages of another class, or MyMessages of another kind, are dropped.
        if (auto* m = dynamic_cast<const MyMessage*> (&message); m != nullptr && m->kind == myMessageDatagram)
        {
            // The raw bytes are kept even when the parse finds no message.
            Received r { m->data, m->senderAddress, m->senderPort, {}, {} };
            FakeMixer::parseMessage (r.bytes.data(), (int) r.bytes.size(), r.address, r.arguments);
            received.push_back (std::move (r));
        }
    }

    // Exact match over everything received: after three /xinfo datagrams and one /status, "/xinfo"
    // gives 3.
    int count (const std::string& address) const
    {
        int n = 0;

        for (const auto& r : received)
            n += r.address == address ? 1 : 0;

        return n;
    }

    bool waitFor (const std::string& address, int count, int timeoutMs = 5000)
    {
        // Pumps the message loop while waiting, since only handleMessage adds to received.
        return pumpUntil ([&] { return this->count (address) >= count; }, timeoutMs);
    }

    std::vector<Received> received;
};
