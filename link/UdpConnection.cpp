#include "UdpConnection.h"

#include "model/queue/MyMessage.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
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
    constexpr auto lookBeforeSleeping = std::chrono::microseconds (1000);
}

UdpConnection::UdpConnection (juce::MessageListener* targetListener, ReceiveThreadTaker receiveThreadTaker)
    : juce::Thread ("UDP connection"),
      target (targetListener),
      taker (std::move (receiveThreadTaker))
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

int UdpConnection::waitForDatagram (pollfd* waits, int count)
{
    if (expectingReplies)
    {
        const auto start = std::chrono::steady_clock::now();

        do
        {
            if (const int ready = ::poll (waits, (nfds_t) count, 0); ready != 0)
                return ready;

            std::this_thread::yield();
        }
        while (expectingReplies && std::chrono::steady_clock::now() - start < lookBeforeSleeping);
    }

    return ::poll (waits, (nfds_t) count, -1);
}

void UdpConnection::run()
{
    // One byte more than the largest datagram taken, so that a longer one shows up as too long
    // instead of arriving cut to maxDatagramSize bytes.
    std::vector<char> buffer ((size_t) maxDatagramSize + 1);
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

        // Sleeps until a datagram or a stop request comes (while replies are expected, after a
        // moment of looking): nothing wakes an idle link.
        pollfd waits[2] = { { s->getRawSocketHandle(), POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };
        const int ready = waitForDatagram (waits, wakePipe[0] >= 0 ? 2 : 1);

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

        // Every datagram that waits is taken before the next wait: the mixer's meter banks come
        // in bursts. A failed read (nothing more waiting, or an error the next wait reports)
        // ends the round.
        while (! threadShouldExit())
        {
            sockaddr_in sender {};
            socklen_t senderLength = sizeof (sender);
            const auto length = ::recvfrom (s->getRawSocketHandle(), buffer.data(), buffer.size(), MSG_DONTWAIT,
                                            reinterpret_cast<sockaddr*> (&sender), &senderLength);

            if (length < 0)
            {
                if (errno == EINTR)
                    continue;

                break;
            }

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

            if (taker != nullptr && taker (buffer.data(), (int32_t) length, senderAddress, senderPort))
                continue;

            // postMessage takes over the message: the framework deletes it after delivery.
            if (posting && target != nullptr)
                target->postMessage (new MyMessage (buffer.data(), (int) length, senderAddress, senderPort));
        }
    }
}
