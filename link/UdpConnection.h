#pragma once

#include "model/queue/DatagramSize.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <memory>

/** The one UDP socket to the mixer and its receive thread "UDP connection".

    Every received datagram of 1 to maxDatagramSize bytes whose length is a multiple of four is posted to
    the target listener as a MyMessage that also names the sender, so the link can accept
    datagrams from its mixer only; unless the taker given at construction deals with it on the
    receive thread. Sends may come from any thread; they are serialised by
    socketWriteLock, which also guards every replacement of the socket.
*/
class UdpConnection : public juce::Thread
{
public:
    static constexpr int mixerPort = 10024;


    /** Looks at a datagram on the receive thread before it is posted: true when it has been
        dealt with there. It runs on that thread, so it must touch nothing the message thread owns. */
    using ReceiveThreadTaker = std::function<bool (const char* bytes, int32_t length,
                                                   const juce::String& senderAddress, int senderPort)>;

    /** Runs on the receive thread once it has taken every datagram that waited, before it
        sleeps again: what the taker did for a burst of datagrams can wake others once. */
    using BurstEnd = std::function<void()>;

    /** No socket yet, remote host ""; the thread starts with the first open. */
    explicit UdpConnection (juce::MessageListener* target, ReceiveThreadTaker taker = {}, BurstEnd burstEnd = {});
    ~UdpConnection() override;

    /** Binds a new socket (broadcast allowed, a port the system chooses) and starts the receive
        thread, aiming every send at address:10024. Does nothing while a socket exists. */
    void open (const juce::String& address);

    /** Stops the receive thread (it sleeps until a datagram or this call comes, so it stops at
        once; at most 2000 ms) and deletes the socket. */
    void close();

    /** Points the connection at another address: close, then open. */
    void reopen (const juce::String& address);

    /** Writes one datagram to the mixer; true when all of it went out. Without a socket only
        an empty message counts as sent. Any thread. */
    bool send (const void* data, int32_t length);

    /** Writes one datagram to the mixer twice, back to back, in one call to the system when the
        mixer's address is numeric; true when both copies went out whole. Any thread. */
    bool sendTwice (const void* data, int32_t length);

    /** Writes the 6-byte discovery probe "/xinfo" to host on the mixer port. */
    bool sendProbeTo (const juce::String& host);

    bool isOpen() const;
    juce::String getRemoteHost() const;
    int getRemotePort() const noexcept { return remotePort; }

    /** The local port the socket is bound to, or -1 while closed. */
    int getLocalPort() const;

    static juce::CriticalSection& socketWriteLock();

private:
    void run() override;
    void releaseSocket();
    void stopReceiving();
    void wakeReceiver();

    juce::MessageListener* target;
    const ReceiveThreadTaker taker;
    const BurstEnd burstEnd;
    std::unique_ptr<juce::DatagramSocket> socket;   // replaced only under socketWriteLock
    const bool posting = true;
    int remotePort = mixerPort;
    juce::String remoteHost;
    int wakePipe[2] = { -1, -1 };     // a byte written here ends the receive thread's wait

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UdpConnection)
};

/** The one connection, created by the link controller. */
extern UdpConnection* udpConnection;

/** Sends one datagram through the one connection while it exists: the change queue's send. */
void sendThroughConnection (const char* bytes, int size);
