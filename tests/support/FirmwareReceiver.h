#pragma once

#include "FakeMixer.h"

#include <juce_core/juce_core.h>

#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** A stand-in for a mixer's firmware receiver on a loopback address of its own, port 10018.

    It records every datagram and answers "us**", "sW**" blocks and "sUpd" with a 4-byte reply
    that begins with 'Y', keeping each block's bytes at its offset so the received file can be
    compared with the one sent. A test chooses, per datagram, to answer otherwise: not at all,
    or with a refusal. */
class FirmwareReceiver
{
public:
    static constexpr int port = 10018;

    /** What to do with one datagram: answer 'Y', answer 'N', or stay silent. */
    enum class Answer { accept, refuse, silent };

    /** Decides the answer from the datagram's command ("us**", "sW**", "sUpd", "ur**"), its
        offset (blocks) and how many times that exact datagram arrived so far (1 the first). */
    using Policy = std::function<Answer (const std::string& command, int32_t offset, int repeat)>;

    ~FirmwareReceiver() { stop(); }

    bool start (Policy policyToUse = {})
    {
        policy = std::move (policyToUse);

        for (int attempt = 0; attempt < 64; ++attempt)
        {
            auto candidate = std::make_unique<juce::DatagramSocket> (false);
            const int reuse = 0;
            ::setsockopt (candidate->getRawSocketHandle(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof (reuse));
            const auto at = FakeMixer::nextLoopbackAddress();

            if (candidate->bindToPort (port, at))
            {
                socket = std::move (candidate);
                address = at;
                thread = std::thread ([this] { run(); });
                return true;
            }
        }

        return false;
    }

    void stop()
    {
        stopping = true;

        if (thread.joinable())
            thread.join();
    }

    juce::String getAddress() const { return address; }

    struct Datagram
    {
        std::string command;
        int32_t offset = -1;
        std::vector<char> bytes;
        juce::String sender;
        int senderPort = 0;
    };

    std::vector<Datagram> getReceived() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return received;
    }

    int count (const std::string& command) const
    {
        int n = 0;

        for (const auto& d : getReceived())
            n += d.command == command ? 1 : 0;

        return n;
    }

    /** The file as the blocks put it together (each block's 1024 bytes at its offset). */
    std::vector<char> getAssembled() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return assembled;
    }

private:
    static int32_t offsetOf (const std::vector<char>& bytes)
    {
        if (bytes.size() < 8)
            return -1;

        uint32_t value = 0;

        for (int i = 3; i >= 0; --i)
            value = (value << 8) | (uint8_t) bytes[(size_t) (4 + i)];

        return (int32_t) value;
    }

    void run()
    {
        std::vector<char> buffer (2048);

        while (! stopping)
        {
            if (socket->waitUntilReady (true, 20) != 1)
                continue;

            juce::String sender;
            int senderPort = 0;
            const int got = socket->read (buffer.data(), (int) buffer.size(), false, sender, senderPort);

            if (got <= 0)
                continue;

            Datagram d;
            d.bytes.assign (buffer.begin(), buffer.begin() + got);
            d.command.assign (buffer.data(), (size_t) std::min (got, 4));
            d.offset = d.command == "sW**" ? offsetOf (d.bytes) : -1;
            d.sender = sender;
            d.senderPort = senderPort;

            int repeat = 1;

            {
                const std::lock_guard<std::mutex> lock (mutex);

                for (const auto& earlier : received)
                    repeat += earlier.bytes == d.bytes ? 1 : 0;

                received.push_back (d);

                if (d.command == "sW**" && got == 1032 && d.offset >= 0)
                {
                    const auto end = (size_t) d.offset + 1024;

                    if (assembled.size() < end)
                        assembled.resize (end);

                    std::memcpy (assembled.data() + d.offset, d.bytes.data() + 8, 1024);
                }
            }

            if (d.command == "ur**")
                continue;

            const auto answer = policy != nullptr ? policy (d.command, d.offset, repeat) : Answer::accept;

            if (answer == Answer::silent)
                continue;

            const char reply[4] = { answer == Answer::accept ? 'Y' : 'N', 0, 0, 0 };
            socket->write (sender, senderPort, reply, 4);
        }
    }

    std::unique_ptr<juce::DatagramSocket> socket;
    juce::String address;
    std::thread thread;
    std::atomic<bool> stopping { false };
    Policy policy;

    mutable std::mutex mutex;
    std::vector<Datagram> received;
    std::vector<char> assembled;
};
