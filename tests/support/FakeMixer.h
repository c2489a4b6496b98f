#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

class Cnode;

/** A stand-in mixer that speaks the mixer's OSC protocol on a loopback address, port 10024.

    It keeps its own state (OSC address -> argument list), answers the discovery probe, "/xinfo",
    "/status", address-only queries, "/node" text queries and sets, streams meter blobs to
    subscribers, and records every datagram it receives. Faults can be injected per address
    (drop, delay, duplicate) or for everything (silence), and tests can send it any datagram to
    pass on to the editor. It runs its own receive thread; the wait helpers block on a condition
    variable against a deadline.
*/
class FakeMixer
{
public:
    using Argument = std::variant<int32_t, float, std::string>;
    using Arguments = std::vector<Argument>;

    static constexpr int port = 10024;
    static constexpr int meterBankCount = 10;
    static const std::array<int, meterBankCount> meterBankSizes;

    /** One datagram as it arrived. */
    struct Datagram
    {
        std::string address;        // the OSC address, or the bytes up to the first NUL
        std::vector<char> bytes;
        double timeMs = 0.0;        // juce::Time::getMillisecondCounterHiRes when the kernel took it in
        juce::String senderAddress;
        int senderPort = 0;
    };

    struct Identity
    {
        juce::String name { "FakeMixer" };
        juce::String model { "Kite" };
        juce::String firmware { "1.17" };
        juce::String state { "active" };    // first string of the "/status" reply
    };

    FakeMixer();
    explicit FakeMixer (Identity identity);
    ~FakeMixer();

    /** Binds address:10024 and starts the thread; false when the address is taken. */
    bool start (const juce::String& address);

    /** Binds the next free address from nextLoopbackAddress. */
    bool startOnFreeAddress();

    void stop();

    /** Distinct 127.0.x.y addresses, never 127.0.0.1; each process starts at its own point, and
        a FakeMixer refuses an address in use, so parallel test processes do not meet. */
    static juce::String nextLoopbackAddress();

    juce::String getAddress() const { return address; }

    //==============================================================================
    // Mixer state

    /** Stores the values of every parameter of the tree (from each parameter's OSC message) and
        learns which parameters make up each node's message, so node queries and node sets work
        as on the mixer; a whole mixer tree gives the complete state the transfer asks for. Each
        node with parameters also gets its TreeText line as the "/node" answer, until a set
        changes that node. */
    void seedFromTree (const Cnode& root);

    void setValues (const std::string& oscAddress, Arguments values);

    /** The values a query for the address would get; empty when the mixer does not know it. */
    Arguments getValues (const std::string& oscAddress) const;

    /** The TreeText line that a "/node" query for path (without its leading '/') is answered
        with; unknown paths get no answer. */
    void setNodeText (const std::string& path, const std::string& line);

    /** Values of a meter bank, sent in every blob of that bank (zeros at first). */
    void setMeterValues (int bank, std::vector<int16_t> values);

    /** Milliseconds between meter blobs at rate factor 1 (the last "/batchsubscribe" argument
        multiplies it). */
    void setMeterInterval (int milliseconds);

    /** Moving meters: every blob of a bank carries new values, each level wandering between
        silence and full scale as a signal would (false: the set values, the same in every blob). */
    void setMovingMeters (bool moving);

    bool isSubscribed (int bank) const;

    //==============================================================================
    // Faults

    void dropAddress (const std::string& oscAddress);
    void delayAddress (const std::string& oscAddress, int milliseconds);
    void duplicateAddress (const std::string& oscAddress);
    void clearFaults();

    /** A silent mixer records what it gets and sends nothing, meters included. */
    void setSilent (bool shouldBeSilent);

    //==============================================================================
    // Sending to the editor (to the last address that sent something, or the one given)

    void setClient (const juce::String& clientAddress, int clientPort);
    bool sendRaw (const void* bytes, int size);
    bool sendMessage (const std::string& oscAddress, const Arguments& values);

    /** One meter blob of the bank's values now, as the stream sends them. */
    bool sendMeterBlob (int bank);

    /** A meter blob whose count claims the bank's full size but which holds one value less. */
    bool sendShortMeterBlob (int bank);

    /** Kinds of broken datagrams the mixer can send. */
    enum class Malformed
    {
        lengthNotMultipleOfFour,
        unterminatedAddress,
        unterminatedTypeTags,
        argumentBeyondEnd,
        hugeBlobSize
    };

    static std::vector<char> makeMalformed (Malformed kind);
    bool sendMalformed (Malformed kind);

    static std::vector<char> buildMessage (const std::string& oscAddress, const Arguments& values);

    /** Reads a message's address and its int, float and string arguments (any other kind ends
        the list); false when it is malformed or a bundle. */
    static bool parseMessage (const char* bytes, int size, std::string& oscAddress, Arguments& arguments);

    //==============================================================================
    // What arrived

    std::vector<Datagram> getReceived() const;
    int countReceived (const std::string& oscAddress) const;
    void clearReceived();

    /** Blocks until the predicate holds for the datagrams received so far, or the timeout
        passes; returns the predicate's last result. */
    bool waitUntil (const std::function<bool (const std::vector<Datagram>&)>& predicate,
                    int timeoutMs);

    bool waitForCount (const std::string& oscAddress, int count, int timeoutMs);

    /** Called on the mixer's thread for every datagram (the standalone program prints them). */
    std::function<void (const Datagram&)> onReceived;

private:
    struct Subscription
    {
        bool active = false;
        std::string alias;
        juce::String clientAddress;
        int clientPort = 0;
        int rateFactor = 1;
        double nextDueMs = 0.0;
        double renewedMs = 0.0;
    };

    struct Deferred
    {
        double dueMs;
        std::vector<char> bytes;
        juce::String senderAddress;
        int senderPort;
    };

    enum class Fault { none, drop, delay, duplicate };

    void run();
    void receive (const char* bytes, int size, const juce::String& sender, int senderPort, double arrivalMs);
    void handle (const std::vector<char>& bytes, const juce::String& sender, int senderPort, bool faultsApplied);
    void serviceTimers (double nowMs);
    void sendTo (const std::vector<char>& bytes, const juce::String& toAddress, int toPort);
    void reply (const std::vector<char>& bytes, const juce::String& toAddress, int toPort, bool twice);
    std::vector<char> buildXinfo() const;
    std::vector<char> buildMeterBlob (int bank, int valueCount) const;
    bool sendMeterBlobOf (int bank, int valueCount);
    void moveMeterValuesLocked (int bank);
    Arguments valuesLocked (const std::string& oscAddress) const;
    bool storeLocked (const std::string& oscAddress, const Arguments& values);
    static int meterBankOf (const std::string& text);

    /** The mixer's snapshot commands ("/-snap/save", "load", "delete" set to a slot 1-64): acts
        on the slot and returns what the mixer reports back, the command reset to 0 last. */
    std::vector<std::pair<std::string, Arguments>> applySnapshotCommandLocked (const std::string& oscAddress,
                                                                               const Arguments& arguments);

    Identity identity;
    juce::String address;
    std::unique_ptr<juce::DatagramSocket> socket;
    std::thread thread;
    std::atomic<bool> stopping { false };
    std::atomic<bool> silent { false };

    mutable std::mutex sendMutex;       // juce::DatagramSocket::write is not thread-safe
    mutable std::mutex stateMutex;
    std::map<std::string, Arguments> values;
    std::set<std::string> parameters;                              // seeded parameter addresses
    std::map<std::string, std::vector<std::string>> nodeMembers;   // node address -> parameter addresses
    std::map<std::string, std::string> nodeTexts;
    std::map<std::string, std::pair<Fault, int>> faults;
    std::array<Subscription, meterBankCount> subscriptions;
    std::array<std::vector<int16_t>, meterBankCount> meterValues;
    int meterIntervalMs = 50;
    bool movingMeters = false;
    std::array<uint32_t, meterBankCount> meterBlobsSent {};
    std::vector<Deferred> deferred;
    juce::String clientAddress;
    int clientPort = 0;

    mutable std::mutex receivedMutex;
    std::condition_variable receivedChanged;
    std::vector<Datagram> received;

    JUCE_DECLARE_NON_COPYABLE (FakeMixer)
};
