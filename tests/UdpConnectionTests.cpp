// These tests open sockets: run them in a loopback-only network namespace.

#include "link/UdpConnection.h"
#include "tests/support/FakeMixer.h"
#include "tests/support/MessageCollector.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
    // Every test starts from the same link: a fake mixer listening on a free loopback address, and
    // a connection opened at it that the mixer has already heard, so replies to later requests
    // have somewhere to go.
    class UdpConnectionTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (mixer.startOnFreeAddress());
            connection.open (mixer.getAddress());
            ASSERT_TRUE (connection.isOpen());

            // The mixer answers whoever spoke last: introduce the connection.
            ASSERT_TRUE (send ("/xremotenfb"));
            // Waiting until the mixer has recorded this first message lets every test body rely on
            // the mixer knowing the connection's port; a successful send would only prove the
            // datagram left.
            ASSERT_TRUE (mixer.waitForCount ("/xremotenfb", 1, 5000));
        }

        // Builds a complete encoded message with the fake mixer's encoder and returns what the
        // connection's send reports, so tests can assert on it directly.
        bool send (const std::string& address, const FakeMixer::Arguments& arguments = {})
        {
            const auto bytes = FakeMixer::buildMessage (address, arguments);
            return connection.send (bytes.data(), (int32_t) bytes.size());
        }

        FakeMixer mixer;
        MessageCollector collector;
        // Members are destroyed in reverse order of declaration, so the connection goes before the
        // collector it posts into and the mixer it talks to.
        UdpConnection connection { &collector };
    };
}

TEST_F (UdpConnectionTest, PostsWholeDatagramsAndDropsWrongLengths)
{
    // Exactly the largest accepted size, which must arrive whole; the six-byte datagram and the
    // one four bytes past the maximum must both be dropped.
    std::vector<char> full (maxDatagramSize);

    // Each byte depends on its position (1, 8, 15, ...), so a truncated, shifted or partly reused
    // buffer would not compare equal.
    for (size_t i = 0; i < full.size(); ++i)
        full[i] = (char) (i * 7 + 1);

    const std::vector<char> six (6, 'x');
    const std::vector<char> tooLong ((size_t) maxDatagramSize + 4, 'y');

    mixer.sendRaw (six.data(), (int) six.size());
    mixer.sendRaw (full.data(), (int) full.size());
    mixer.sendRaw (tooLong.data(), (int) tooLong.size());
    mixer.sendMessage ("/marker", {});

    // The marker goes out last, so once it is posted, exactly two entries means only the full
    // datagram and the marker got through.
    ASSERT_TRUE (collector.waitFor ("/marker", 1));
    ASSERT_EQ (collector.received.size(), 2u);
    EXPECT_EQ (collector.received[0].bytes, full);
    EXPECT_EQ (collector.received[0].senderAddress, mixer.getAddress());
    EXPECT_EQ (collector.received[0].senderPort, FakeMixer::port);
}

TEST_F (UdpConnectionTest, DatagramsCarryTheirSender)
{
    // A second fake mixer aimed straight at the connection's local port, so it can send without
    // introducing itself first.
    FakeMixer stranger;
    ASSERT_TRUE (stranger.startOnFreeAddress());
    stranger.setClient ("127.0.0.1", connection.getLocalPort());

    // The mixer's datagrams on either side of the stranger's: the sender is read from each one.
    mixer.sendMessage ("/from/mixer", {});
    // Waiting between sends fixes the order mixer, stranger, mixer, so a sender remembered from an
    // earlier datagram, rather than read from each one, would show up as a wrong address.
    ASSERT_TRUE (collector.waitFor ("/from/mixer", 1));
    stranger.sendMessage ("/from/stranger", {});
    ASSERT_TRUE (collector.waitFor ("/from/stranger", 1));
    mixer.sendMessage ("/from/mixer", {});

    ASSERT_TRUE (pumpUntil ([&] { return collector.received.size() >= 3; }));

    for (const auto& r : collector.received)
    {
        SCOPED_TRACE (r.address);
        EXPECT_EQ (r.senderAddress, r.address == "/from/stranger" ? stranger.getAddress() : mixer.getAddress());
    }
}

TEST_F (UdpConnectionTest, SendsWithoutASocket)
{
    // This connection was never opened: sends of real bytes fail, a send of nothing still reports
    // success, and the probe fails.
    UdpConnection closed (&collector);
    const char bytes[4] = { '/', 'a', 0, 0 };

    EXPECT_FALSE (closed.send (bytes, 4));
    EXPECT_FALSE (closed.sendTwice (bytes, 4));
    EXPECT_TRUE (closed.send (nullptr, 0));
    EXPECT_FALSE (closed.sendProbeTo (mixer.getAddress()));

    // Closing an opened connection makes sends fail as well, and the local port then reads -1.
    connection.close();
    EXPECT_FALSE (connection.send (bytes, 4));
    EXPECT_EQ (connection.getLocalPort(), -1);
}

TEST_F (UdpConnectionTest, SendingTwiceWritesTwoWholeCopies)
{
    const auto status = FakeMixer::buildMessage ("/status", {});
    ASSERT_TRUE (connection.sendTwice (status.data(), (int32_t) status.size()));
    ASSERT_TRUE (mixer.waitForCount ("/status", 2, 5000));

    int copies = 0;

    // Counts only datagrams that match in both address and every byte, so copies of something
    // else, or a fragment, do not count.
    for (const auto& d : mixer.getReceived())
        copies += d.address == "/status" && d.bytes == status ? 1 : 0;

    EXPECT_EQ (copies, 2);
}

TEST_F (UdpConnectionTest, OpeningTwiceKeepsTheFirstSocketAndAddress)
{
    const auto port = connection.getLocalPort();
    // A second open on an open connection must change nothing: the remote host and the local port
    // stay as they were.
    connection.open ("127.0.0.9");

    EXPECT_EQ (connection.getRemoteHost(), mixer.getAddress());
    EXPECT_EQ (connection.getLocalPort(), port);

    ASSERT_TRUE (connection.sendProbeTo (mixer.getAddress()));
    // The probe is the six-byte datagram the mixer records last; the test then expects an /xinfo
    // reply to reach the collector.
    ASSERT_TRUE (mixer.waitUntil ([] (const auto& all) { return ! all.empty() && all.back().bytes.size() == 6; }, 5000));
    EXPECT_TRUE (collector.waitFor ("/xinfo", 1));
}

TEST_F (UdpConnectionTest, ReopenAimsAtTheNewAddress)
{
    FakeMixer second;
    ASSERT_TRUE (second.startOnFreeAddress());

    // After reopening, the request must reach only the second mixer, and its reply must carry the
    // second mixer's address.
    connection.reopen (second.getAddress());
    ASSERT_TRUE (send ("/status"));

    EXPECT_TRUE (second.waitForCount ("/status", 1, 5000));
    EXPECT_TRUE (collector.waitFor ("/status", 1));
    EXPECT_EQ (collector.received.back().senderAddress, second.getAddress());
    EXPECT_EQ (mixer.countReceived ("/status"), 0);
}

// The receive thread sleeps until a datagram comes: replies back to back and one long after it
// fell asleep all arrive, and a close still ends its sleep.
TEST_F (UdpConnectionTest, EveryDatagramWakesTheSleepingThreadAndACloseStillEndsItsSleep)
{
    for (int i = 0; i < 20; ++i)
        mixer.sendMessage ("/burst", {});

    ASSERT_TRUE (collector.waitFor ("/burst", 20));
    // Lets the receive thread go idle again before the late message.
    std::this_thread::sleep_for (std::chrono::milliseconds (20));   // asleep again
    mixer.sendMessage ("/late", {});
    ASSERT_TRUE (collector.waitFor ("/late", 1));

    connection.close();
    connection.open (mixer.getAddress());
    // The new socket must speak to the mixer before the mixer can answer it; the expected count is
    // two because SetUp sent the first.
    ASSERT_TRUE (send ("/xremotenfb"));
    ASSERT_TRUE (mixer.waitForCount ("/xremotenfb", 2, 5000));
    mixer.sendMessage ("/after", {});
    EXPECT_TRUE (collector.waitFor ("/after", 1));
}

TEST_F (UdpConnectionTest, ConcurrentSendCloseAndReopen)
{
    // Sends race the receive thread (the mixer answers every "/status") and the socket's
    // replacement; none may touch a deleted socket.
    std::atomic<bool> done { false };

    // Sends in a tight loop from another thread until the main thread has finished its forty close
    // and open cycles.
    std::thread sender ([&]
    {
        const auto status = FakeMixer::buildMessage ("/status", {});

        while (! done)
            connection.send (status.data(), (int32_t) status.size());
    });

    for (int i = 0; i < 40; ++i)
    {
        connection.close();
        connection.open (mixer.getAddress());
    }

    // The flag is atomic so the sender's loop sees the store, and the join waits for its last send
    // before the link is checked.
    done = true;
    sender.join();

    // The burst may have filled the mixer's receive buffer, so the marker is repeated until it
    // gets through, as the link repeats its requests.
    ASSERT_TRUE (connection.isOpen());
    bool arrived = false;

    for (int attempt = 0; attempt < 50 && ! arrived; ++attempt)
    {
        ASSERT_TRUE (send ("/marker"));
        arrived = mixer.waitForCount ("/marker", 1, 100);
    }

    EXPECT_TRUE (arrived);
}
