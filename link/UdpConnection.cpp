#include "UdpConnection.h"

#include "model/queue/MyMessage.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <arpa/inet.h>
#include <array>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

UdpConnection* udpConnection = nullptr;
juce::CriticalSection& UdpConnection::socketWriteLock()
{
    // Built at its first use, so no order of the static set-up can find it unbuilt.
    static juce::CriticalSection lock;
    return lock;
}

void sendThroughConnection (const char* bytes, int size)
{
    if (auto* connection = udpConnection)
        connection->send (bytes, size);
}

namespace
{
    constexpr int stopTimeoutMs = 2000;
    const char probe[] = "/xinfo";
    constexpr int probeLength = 6;
    constexpr int datagramsPerRead = 8;
}

UdpConnection::UdpConnection (juce::MessageListener* targetListener, ReceiveThreadTaker receiveThreadTaker,
                              BurstEnd receiveBurstEnd)
    : juce::Thread ("UDP connection"),
      target (targetListener),
      taker (std::move (receiveThreadTaker)),
      burstEnd (std::move (receiveBurstEnd))
{
    if (::pipe2 (wakePipe, O_NONBLOCK | O_CLOEXEC) != 0)
        wakePipe[0] = wakePipe[1] = -1;
}

UdpConnection::~UdpConnection()
{
    close();

    for (auto& end : wakePipe)
        if (end >= 0)
            ::close (end);
}

void UdpConnection::wakeReceiver()
{
    const char byte = 0;

    if (wakePipe[1] >= 0)
        (void) ::write (wakePipe[1], &byte, 1);   // a full pipe already wakes it
}

void UdpConnection::stopReceiving()
{
    signalThreadShouldExit();
    wakeReceiver();
    stopThread (stopTimeoutMs);
}

void UdpConnection::open (const juce::String& address)
{
    {
        const juce::ScopedLock lock (socketWriteLock());

        if (socket != nullptr)
            return;
    }

    // A thread that ended on a socket error may still be on its way out; startThread would
    // then do nothing.
    stopReceiving();

    auto newSocket = std::make_unique<juce::DatagramSocket> (true);

    if (! newSocket->bindToPort (0))
        return;

    {
        const juce::ScopedLock lock (socketWriteLock());
        remotePort = mixerPort;
        remoteHost = address;
        socket = std::move (newSocket);
    }

    startThread();
}

void UdpConnection::close()
{
    stopReceiving();
    releaseSocket();
}

void UdpConnection::reopen (const juce::String& address)
{
    close();
    open (address);
}

void UdpConnection::releaseSocket()
{
    // Another thread may be inside send: the socket goes only under the lock it writes under.
    std::unique_ptr<juce::DatagramSocket> old;

    {
        const juce::ScopedLock lock (socketWriteLock());
        old = std::move (socket);
    }
}

bool UdpConnection::send (const void* data, int32_t length)
{
    const juce::ScopedLock lock (socketWriteLock());

    if (socket == nullptr)
        return length == 0;

    if (data == nullptr || length < 0)
        return false;

    return socket->write (remoteHost, remotePort, data, length) == length;
}

bool UdpConnection::sendTwice (const void* data, int32_t length)
{
    const juce::ScopedLock lock (socketWriteLock());
    sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons ((uint16_t) remotePort);

    // Without a socket, or to a host name that would need looking up: two sends.
    if (socket == nullptr || data == nullptr || length <= 0 || ::inet_pton (AF_INET, remoteHost.toRawUTF8(), &remote.sin_addr) != 1)
        return send (data, length) && send (data, length);

    iovec bytes { const_cast<void*> (data), (size_t) length };
    std::array<mmsghdr, 2> copies {};

    for (auto& copy : copies)
    {
        copy.msg_hdr.msg_name = &remote;
        copy.msg_hdr.msg_namelen = sizeof (remote);
        copy.msg_hdr.msg_iov = &bytes;
        copy.msg_hdr.msg_iovlen = 1;
    }

    return ::sendmmsg (socket->getRawSocketHandle(), copies.data(), (unsigned int) copies.size(), 0) == (int) copies.size()
           && std::all_of (copies.begin(), copies.end(), [length] (const mmsghdr& c) { return c.msg_len == (unsigned int) length; });
}

bool UdpConnection::sendProbeTo (const juce::String& host)
{
    const juce::ScopedLock lock (socketWriteLock());

    return socket != nullptr && socket->write (host, remotePort, probe, probeLength) == probeLength;
}

bool UdpConnection::isOpen() const
{
    const juce::ScopedLock lock (socketWriteLock());
    return socket != nullptr;
}

juce::String UdpConnection::getRemoteHost() const
{
    const juce::ScopedLock lock (socketWriteLock());
    return remoteHost;
}

int UdpConnection::getLocalPort() const
{
    const juce::ScopedLock lock (socketWriteLock());
    return socket != nullptr ? socket->getBoundPort() : -1;
}

void UdpConnection::run()
{
    // One byte more than the largest datagram taken, so that a longer one shows up as too long
    // instead of arriving cut to maxDatagramSize bytes.
    constexpr size_t slotSize = (size_t) maxDatagramSize + 1;
    std::vector<char> buffers (slotSize * (size_t) datagramsPerRead);
    std::array<mmsghdr, datagramsPerRead> headers {};
    std::array<iovec, datagramsPerRead> slots {};
    std::array<sockaddr_in, datagramsPerRead> senders {};
    in_addr lastSender {};
    juce::String senderAddress;

    while (! threadShouldExit())
    {
        // Only this thread and close (after stopping it) change the socket while it runs.
        auto* s = socket.get();

        if (s == nullptr || s->getRawSocketHandle() < 0)
        {
            releaseSocket();
            return;
        }

        // Sleeps until a datagram or a stop request comes: nothing wakes an idle link, and a
        // reply wakes it at once.
        pollfd waits[2] = { { s->getRawSocketHandle(), POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };
        const int ready = ::poll (waits, wakePipe[0] >= 0 ? 2 : 1, -1);

        if (ready < 0)
        {
            if (errno == EINTR)
                continue;

            releaseSocket();
            return;
        }

        // A wake-up byte (a stop request, or one left from before this thread began).
        if ((waits[1].revents & POLLIN) != 0)
        {
            char drained[64];

            while (::read (wakePipe[0], drained, sizeof (drained)) > 0)
            {
            }

            continue;
        }

        if ((waits[0].revents & (POLLERR | POLLNVAL)) != 0)
        {
            releaseSocket();
            return;
        }

        if ((waits[0].revents & POLLIN) == 0)
            continue;

        // Every datagram that waits is taken before the next wait, several to a call: the
        // mixer's meter banks come in bursts, and each request of a transfer is answered twice.
        // A read that fills fewer slots than it has emptied the socket; a failed one (an error
        // the next wait reports) ends the round too.
        for (bool more = true; more && ! threadShouldExit();)
        {
            for (size_t i = 0; i < (size_t) datagramsPerRead; ++i)
            {
                slots[i] = { buffers.data() + i * slotSize, slotSize };
                headers[i] = {};
                headers[i].msg_hdr.msg_name = &senders[i];
                headers[i].msg_hdr.msg_namelen = sizeof (sockaddr_in);
                headers[i].msg_hdr.msg_iov = &slots[i];
                headers[i].msg_hdr.msg_iovlen = 1;
            }

            const int count = ::recvmmsg (s->getRawSocketHandle(), headers.data(), (unsigned int) datagramsPerRead, MSG_DONTWAIT, nullptr);

            if (count < 0 && errno == EINTR)
                continue;

            more = count == datagramsPerRead;

            for (int i = 0; i < count; ++i)
            {
                const auto length = (int64_t) headers[(size_t) i].msg_len;
                const char* bytes = buffers.data() + (size_t) i * slotSize;
                const auto& sender = senders[(size_t) i];

                if (length < 1 || length > maxDatagramSize || length % 4 != 0)
                    continue;

                // Nearly every datagram comes from the one mixer: its address is written out once.
                if (senderAddress.isEmpty() || sender.sin_addr.s_addr != lastSender.s_addr)
                {
                    char senderText[INET_ADDRSTRLEN] = {};
                    ::inet_ntop (AF_INET, &sender.sin_addr, senderText, sizeof (senderText));
                    senderAddress = juce::String::fromUTF8 (senderText);
                    lastSender = sender.sin_addr;
                }

                const int senderPort = ntohs (sender.sin_port);

                if (taker != nullptr && taker (bytes, (int32_t) length, senderAddress, senderPort))
                    continue;

                // postMessage takes over the message: the framework deletes it after delivery.
                if (posting && target != nullptr)
                    target->postMessage (new MyMessage (bytes, (int) length, senderAddress, senderPort));
            }
        }

        if (burstEnd != nullptr)
            burstEnd();
    }
}
