#include "FakeMixer.h"

#include "model/node/Node.h"
#include "model/queue/OscForms.h"

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Each bank's value count: the constructor, setMeterValues and moveMeterValuesLocked size the
// banks to it, and every blob's count field carries it.
const std::array<int, FakeMixer::meterBankCount> FakeMixer::meterBankSizes { 8, 40, 36, 56, 100, 44, 39, 16, 4, 4 };

namespace
{
    constexpr int subscriptionLifeMs = 10000;   // a bank not renewed for this long stops
    // The receive wait in run: the loop rechecks stopping and services timers about this often
    // even with no traffic, so meter intervals below it are not honoured more finely.
    constexpr int pollMs = 1;
    // Size of the receive buffer in run and of the scratch buffer buildMessage encodes into.
    constexpr int largestDatagram = 65536;
    constexpr int nodeTextCapacity = 65536;   // room for the first line of any subtree

    // Arrival stamps, deferred due times and subscription times all use this one counter, so they
    // can be compared with each other.
    double nowMs()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }

    // A bare six-byte "/xinfo" with no terminator or type tags is caught here before parsing, and
    // handle answers it as "/xinfo".
    bool isProbe (const char* bytes, int size)
    {
        return size == 6 && std::memcmp (bytes, "/xinfo", 6) == 0;
    }

    // Gives the argument at position only if it is a string: a position past the end, or an int or
    // float there, gives an empty string.
    std::string firstString (const FakeMixer::Arguments& arguments, size_t position)
    {
        if (position < arguments.size())
            if (auto* text = std::get_if<std::string> (&arguments[position]))
                return *text;

        return {};
    }

    // Low byte first, and bytes above byteCount are dropped: 0x0102 with byteCount 2 gives 0x02
    // then 0x01.
    void appendLittleEndian (std::vector<char>& out, uint32_t value, int byteCount)
    {
        for (int i = 0; i < byteCount; ++i)
            out.push_back ((char) ((value >> (8 * i)) & 0xff));
    }

    /** When the kernel took the datagram in, on the clock of nowMs. */
    double arrivalTime (msghdr& message)
    {
        // Used unchanged when no kernel timestamp came with the datagram.
        auto arrival = nowMs();

        for (auto* c = CMSG_FIRSTHDR (&message); c != nullptr; c = CMSG_NXTHDR (&message, c))
        {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS)
                continue;

            // The stamp is on the wall clock: it says how long ago the datagram came.
            timespec stamp {}, now {};
            std::memcpy (&stamp, CMSG_DATA (c), sizeof (stamp));
            ::clock_gettime (CLOCK_REALTIME, &now);
            // Seconds and nanoseconds are subtracted separately as signed doubles, so a nanosecond
            // borrow works out: now 5.001 s and stamp 4.999 s give 1000 + (1e6 - 999e6) / 1e6 = 2
            // ms, and arrival is nowMs() - 2.
            arrival -= (double) (now.tv_sec - stamp.tv_sec) * 1000.0 + (double) (now.tv_nsec - stamp.tv_nsec) / 1.0e6;
        }

        return arrival;
    }

    // Writes an OSC string: the text, then 1 to 4 zero bytes to the next multiple of four.
    // "/ch/01/mix" (10 bytes) takes 2 zeros; "meters/1" (8 bytes) takes 4, so a terminator is
    // always present.
    void appendPadded (std::vector<char>& out, const char* text)
    {
        const auto length = std::strlen (text);
        out.insert (out.end(), text, text + length);
        out.resize (out.size() + 4 - length % 4, 0);
    }
}

// Appends to arguments rather than clearing it, so callers pass a fresh one. Int32, float and
// string arguments are kept; decoding stops at the first argument of any other type and still
// returns true with those before it. Anything oscpack throws on gives false.
bool FakeMixer::parseMessage (const char* bytes, int size, std::string& oscAddress, Arguments& arguments)
{
    if (! isWellFormedOscMessage (bytes, size))
        return false;

    try
    {
        const osc::ReceivedPacket packet (bytes, size);
        const osc::ReceivedMessage message (packet);
        oscAddress = message.AddressPattern();

        for (auto a = message.ArgumentsBegin(); a != message.ArgumentsEnd(); ++a)
        {
            if (a->IsInt32())
                arguments.emplace_back (a->AsInt32Unchecked());
            else if (a->IsFloat())
                arguments.emplace_back (a->AsFloatUnchecked());
            else if (a->IsString())
                arguments.emplace_back (std::string (a->AsStringUnchecked()));
            else
                break;
        }

        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

//==============================================================================
FakeMixer::FakeMixer() : FakeMixer (Identity {}) {}

// Every bank starts as zeros at its size from meterBankSizes.
FakeMixer::FakeMixer (Identity mixerIdentity)
    : identity (std::move (mixerIdentity))
{
    for (int bank = 0; bank < meterBankCount; ++bank)
        meterValues[(size_t) bank].assign ((size_t) meterBankSizes[(size_t) bank], 0);
}

// The thread runs member code through this, so it must be joined before any member is destroyed.
FakeMixer::~FakeMixer()
{
    stop();
}

juce::String FakeMixer::nextLoopbackAddress()
{
    // 127.0.x.y with y from 2 to 254: 255 x 253 addresses, walked from a point set by the
    // process id so that parallel test processes start far apart.
    constexpr uint32_t hostsPerBlock = 253;
    constexpr uint32_t addressCount = 256 * hostsPerBlock;
    // Shared by every instance in the process and atomic, so concurrent starts take different
    // addresses; it wraps modulo addressCount.
    static std::atomic<uint32_t> counter { (uint32_t) ::getpid() * 7919u };

    const auto n = counter.fetch_add (1) % addressCount;
    return "127.0." + juce::String (n / hostsPerBlock) + "." + juce::String (2 + n % hostsPerBlock);
}

bool FakeMixer::start (const juce::String& bindAddress)
{
    // A running mixer is stopped first, so start can be called again to rebind; if the bind then
    // fails the mixer is left with no socket at all.
    stop();

    auto newSocket = std::make_unique<juce::DatagramSocket> (false);

    // The framework makes its sockets reusable; a mixer must see a taken address as taken.
    const int reuse = 0;
    ::setsockopt (newSocket->getRawSocketHandle(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof (reuse));

    if (! newSocket->bindToPort (port, bindAddress))
        return false;

    // The kernel stamps each datagram as it arrives, so a busy mixer thread does not blur the
    // spacing of what the editor sent.
    const int stamp = 1;
    ::setsockopt (newSocket->getRawSocketHandle(), SOL_SOCKET, SO_TIMESTAMPNS, &stamp, sizeof (stamp));

    address = bindAddress;
    socket = std::move (newSocket);
    stopping = false;
    // Started only after the socket is in place and stopping is cleared: otherwise run would read
    // a null socket or leave its loop at once.
    thread = std::thread ([this] { run(); });
    return true;
}

bool FakeMixer::startOnFreeAddress()
{
    // Each failed start has already released its socket through stop, so the attempts do not pile
    // up sockets.
    for (int attempt = 0; attempt < 64; ++attempt)
        if (start (nextLoopbackAddress()))
            return true;

    return false;
}

void FakeMixer::stop()
{
    // run sees the flag within about pollMs and returns. stop can be called more than once: the
    // second join is skipped and resetting a null socket does nothing.
    stopping = true;

    if (thread.joinable())
        thread.join();

    // Under sendMutex, so a test thread's sendRaw, which checks the socket under the same lock,
    // either writes before the reset or finds it null.
    const std::lock_guard<std::mutex> lock (sendMutex);
    socket.reset();
}

//==============================================================================
void FakeMixer::seedFromTree (const Cnode& node)
{
    // A parameter is stored under the address of the message it builds, and marked as a parameter
    // so storeLocked does not echo sets of it. A message that fails to build or parse is skipped
    // silently.
    if (node.isParam())
    {
        char buffer[maxDatagramSize];
        const int size = node.asParam()->buildOscMessage (buffer, (int32_t) sizeof (buffer));
        std::string oscAddress;
        Arguments arguments;

        if (size > 0 && parseMessage (buffer, size, oscAddress, arguments))
        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            values[oscAddress] = std::move (arguments);
            parameters.insert (oscAddress);
        }

        return;
    }

    std::vector<std::string> members;

    // Only the leading run of parameter children becomes the node's members: the first
    // non-parameter child ends it, and a node whose first child is not a parameter gets no member
    // list and no line.
    for (auto* child = node.getFirstChild(); child != nullptr && child->isParam(); child = child->getNextSibling())
        members.emplace_back (child->path);

    if (! members.empty())
    {
        // The "/node" answer is the node's own line: the first line of its subtree's text.
        // writeText only reads the tree.
        std::vector<char> text ((size_t) nodeTextCapacity);
        const auto length = const_cast<Cnode&> (node).writeText (text.data(), 0, 0, nodeTextCapacity);
        // A negative length from writeText counts as empty text.
        std::string line (text.data(), (size_t) std::max (0, length));
        // find_first_of gives npos when there is no line break, and the min then keeps the whole
        // text.
        line.resize (std::min (line.size(), line.find_first_of ("\r\n")));

        const std::lock_guard<std::mutex> lock (stateMutex);
        nodeMembers[node.path] = std::move (members);

        // Keyed without the leading slash, matching how handle strips it from a "/node" request.
        if (! line.empty() && node.path[0] == '/')
            nodeTexts[node.path + 1] = line;
    }

    // Every child is visited, including those after the member run, so deeper nodes are seeded
    // too.
    for (auto* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
        seedFromTree (*child);
}

void FakeMixer::setValues (const std::string& oscAddress, Arguments newValues)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    // Goes through storeLocked, so a node address spreads over its members and stale node lines
    // are dropped; whether it would have been echoed is ignored here.
    storeLocked (oscAddress, newValues);
}

FakeMixer::Arguments FakeMixer::getValues (const std::string& oscAddress) const
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    return valuesLocked (oscAddress);
}

// A node address is answered with the first value of each member in order, stopping at the first
// member that is unset or empty: members a, b, c with b unset give only a's value. Any other
// address gives its stored arguments, or nothing.
FakeMixer::Arguments FakeMixer::valuesLocked (const std::string& oscAddress) const
{
    const auto node = nodeMembers.find (oscAddress);

    if (node == nodeMembers.end())
    {
        const auto entry = values.find (oscAddress);
        return entry != values.end() ? entry->second : Arguments {};
    }

    Arguments result;

    for (const auto& member : node->second)
    {
        const auto entry = values.find (member);

        if (entry == values.end() || entry->second.empty())
            break;

        result.push_back (entry->second.front());
    }

    return result;
}

bool FakeMixer::storeLocked (const std::string& oscAddress, const Arguments& newValues)
{
    // A seeded "/node" line is not rewritten from values (the mixer's text forms live in the
    // tree, not here): once a set has changed its node, the line is forgotten rather than
    // answered stale.
    if (! oscAddress.empty() && oscAddress.front() == '/')
    {
        // Only the key itself and its direct parent are forgotten: setting "/ch/01/mix/fader"
        // erases "ch/01/mix/fader" and "ch/01/mix".
        const auto key = oscAddress.substr (1);
        const auto slash = key.rfind ('/');
        nodeTexts.erase (key);

        if (slash != std::string::npos)
            nodeTexts.erase (key.substr (0, slash));
    }

    const auto node = nodeMembers.find (oscAddress);

    if (node != nodeMembers.end())
    {
        // Value i goes to member i: extra values are ignored, and members beyond the values given
        // keep their old values.
        const auto count = std::min (node->second.size(), newValues.size());

        for (size_t i = 0; i < count; ++i)
            values[node->second[i]] = { newValues[i] };

        return true;
    }

    values[oscAddress] = newValues;

    // A set of one known parameter is not fed back to the client that made it; node sets and
    // addresses the mixer was not seeded with are answered, since the link waits for those.
    return parameters.count (oscAddress) == 0;
}

// Called only with arguments non-empty, since it reads front(). The slot must be an int32 from 1
// to 64, otherwise nothing is reported. Each report is stored before it is returned, and handle
// sends them to the sender in this order, never doubled.
std::vector<std::pair<std::string, FakeMixer::Arguments>> FakeMixer::applySnapshotCommandLocked (const std::string& oscAddress,
                                                                                                 const Arguments& arguments)
{
    const bool save = oscAddress == "/-snap/save";
    const bool load = oscAddress == "/-snap/load";
    const bool remove = oscAddress == "/-snap/delete";
    const auto* slot = std::get_if<int32_t> (&arguments.front());

    if ((! save && ! load && ! remove) || slot == nullptr || *slot < 1 || *slot > 64)
        return {};

    char slotPath[32];
    // Slot 7 gives "/-snap/07", so its name lives at "/-snap/07/name".
    std::snprintf (slotPath, sizeof (slotPath), "/-snap/%02d", (int) *slot);
    const std::string slotName = std::string (slotPath) + "/name";
    std::vector<std::pair<std::string, Arguments>> reports;

    const auto report = [this, &reports] (const std::string& reportAddress, Arguments newValues)
    {
        storeLocked (reportAddress, newValues);
        reports.emplace_back (reportAddress, std::move (newValues));
    };

    if (save)
    {
        const auto name = values.find ("/-snap/name");
        // Reads the stored "/-snap/name" directly, not through valuesLocked; an unset or empty
        // value saves an empty string as the slot's name.
        report (slotName, { name != values.end() && ! name->second.empty() ? name->second.front() : Argument { std::string() } });
        report ("/-snap/index", { *slot });
    }
    else if (load)
    {
        report ("/-snap/index", { *slot });
    }
    else
    {
        report (slotName, { std::string() });
    }

    // Comes last and overwrites the command's own stored value, which handle stored just before,
    // so a later query of the command address reads 0.
    report (oscAddress, { (int32_t) 0 });
    return reports;
}

void FakeMixer::setNodeText (const std::string& path, const std::string& line)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    // Looked up by the request path with its leading slash removed, so path is given without it.
    nodeTexts[path] = line;
}

void FakeMixer::setMeterValues (int bank, std::vector<int16_t> newValues)
{
    // An out-of-range bank is ignored.
    if (bank < 0 || bank >= meterBankCount)
        return;

    // Padded with zeros or cut to the bank's size, so a full blob never reads past the values.
    newValues.resize ((size_t) meterBankSizes[(size_t) bank], 0);
    const std::lock_guard<std::mutex> lock (stateMutex);
    meterValues[(size_t) bank] = std::move (newValues);
}

void FakeMixer::setMeterInterval (int milliseconds)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    // Clamped to at least 1 ms; it is multiplied by each subscription's rate factor in
    // serviceTimers.
    meterIntervalMs = std::max (1, milliseconds);
}

void FakeMixer::setMovingMeters (bool moving)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    movingMeters = moving;
}

void FakeMixer::moveMeterValuesLocked (int bank)
{
    auto& bankValues = meterValues[(size_t) bank];
    bankValues.resize ((size_t) meterBankSizes[(size_t) bank], 0);
    // The count of blobs sent for this bank serves as the clock of the motion.
    const auto blob = ++meterBlobsSent[(size_t) bank];

    // Each value rises fast and falls slowly between -60 and 0 dB on a cycle of its own, so
    // some bars climb, some fall and a few rest in every blob.
    for (size_t i = 0; i < bankValues.size(); ++i)
    {
        const auto period = 17u + (uint32_t) (i * 7 % 23);
        const auto phase = (blob + (uint32_t) i * 5u) % period;
        // With i = 0 the period is 17 and phase runs 0 to 16: phases 0, 1, 2 give -60, -40, -20
        // dB, then phase 3 gives -4 dB and each later phase falls 4 dB. Longer periods run past
        // -60, where the clamp below holds the value at rest.
        const auto dB = phase < 3u ? -60.0f + 20.0f * (float) phase : -4.0f * (float) (phase - 2u);
        // Stored in 1/256 dB: -20 dB becomes -5120.
        bankValues[i] = (int16_t) (std::max (-60.0f, dB) * 256.0f);
    }
}

bool FakeMixer::isSubscribed (int bank) const
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    return bank >= 0 && bank < meterBankCount && subscriptions[(size_t) bank].active;
}

//==============================================================================
void FakeMixer::dropAddress (const std::string& oscAddress)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    // Faults are keyed by the parsed address (a bare probe counts as "/xinfo"), one per address: a
    // later call for the same address replaces the earlier fault.
    faults[oscAddress] = { Fault::drop, 0 };
}

void FakeMixer::delayAddress (const std::string& oscAddress, int milliseconds)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    faults[oscAddress] = { Fault::delay, milliseconds };
}

void FakeMixer::duplicateAddress (const std::string& oscAddress)
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    faults[oscAddress] = { Fault::duplicate, 0 };
}

void FakeMixer::clearFaults()
{
    const std::lock_guard<std::mutex> lock (stateMutex);
    // Datagrams already deferred by a delay fault stay queued and are still handled when due.
    faults.clear();
    silent = false;
}

void FakeMixer::setSilent (bool shouldBeSilent)
{
    // While silent, datagrams are still recorded but none is answered, and reply sends nothing, so
    // timed meter blobs and deferred answers due in that time are lost as well.
    silent = shouldBeSilent;
}

//==============================================================================
void FakeMixer::setClient (const juce::String& newClientAddress, int newClientPort)
{
    // receive calls this for every datagram, so the latest sender becomes the target of sendRaw
    // and its callers.
    const std::lock_guard<std::mutex> lock (stateMutex);
    clientAddress = newClientAddress;
    clientPort = newClientPort;
}

bool FakeMixer::sendRaw (const void* bytes, int size)
{
    juce::String toAddress;
    int toPort = 0;

    {
        // The target is copied under stateMutex and the send happens under sendMutex; the two
        // locks are never held together here.
        const std::lock_guard<std::mutex> lock (stateMutex);
        toAddress = clientAddress;
        toPort = clientPort;
    }

    const std::lock_guard<std::mutex> lock (sendMutex);

    // False before any datagram has arrived (no client port yet) or after stop. It is true only
    // when every byte was written; silence does not apply to these test-driven sends.
    if (socket == nullptr || toPort <= 0)
        return false;

    return socket->write (toAddress, toPort, bytes, size) == size;
}

bool FakeMixer::sendMessage (const std::string& oscAddress, const Arguments& arguments)
{
    const auto bytes = buildMessage (oscAddress, arguments);
    return sendRaw (bytes.data(), (int) bytes.size());
}

bool FakeMixer::sendMeterBlob (int bank)
{
    return bank >= 0 && bank < meterBankCount && sendMeterBlobOf (bank, meterBankSizes[(size_t) bank]);
}

bool FakeMixer::sendShortMeterBlob (int bank)
{
    // The count field still says the full size (buildMeterBlob writes it), so this blob carries
    // one value fewer than it claims.
    return bank >= 0 && bank < meterBankCount && sendMeterBlobOf (bank, meterBankSizes[(size_t) bank] - 1);
}

bool FakeMixer::sendMeterBlobOf (int bank, int valueCount)
{
    std::vector<char> bytes;

    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        // Built under stateMutex because it reads meterValues.
        bytes = buildMeterBlob (bank, valueCount);
    }

    return sendRaw (bytes.data(), (int) bytes.size());
}

std::vector<char> FakeMixer::makeMalformed (Malformed kind)
{
    std::vector<char> bytes;

    // Each kind breaks one rule of the OSC layout.
    switch (kind)
    {
        case Malformed::lengthNotMultipleOfFour:
            bytes = buildMessage ("/ch/01/mix/fader", { 0.5f });
            // A valid message with its last byte cut off.
            bytes.resize (bytes.size() - 1);
            break;

        case Malformed::unterminatedAddress:
            // Sixteen address bytes with no terminating zero.
            bytes.assign ({ '/', 'c', 'h', '/', '0', '1', '/', 'm', 'i', 'x', '/', 'f', 'a', 'd', 'e', 'r' });
            break;

        case Malformed::unterminatedTypeTags:
            appendPadded (bytes, "/ch/01/mix");
            // Type tags ",fff" with no zero after them.
            bytes.insert (bytes.end(), { ',', 'f', 'f', 'f' });
            break;

        case Malformed::argumentBeyondEnd:
            appendPadded (bytes, "/ch/01/mix");
            // The tags declare two floats, but only four bytes of argument data follow.
            appendPadded (bytes, ",ff");
            bytes.insert (bytes.end(), { 0x3f, 0, 0, 0 });
            break;

        case Malformed::hugeBlobSize:
            // Unlike the blobs from buildMeterBlob, this address has no... it reads "meters/1",
            // written as appendPadded pads it.
            appendPadded (bytes, "meters/1");
            appendPadded (bytes, ",b");
            bytes.insert (bytes.end(), { 0x7f, -1, -1, -4, 0, 0, 0, 0 });
            break;
    }

    return bytes;
}

bool FakeMixer::sendMalformed (Malformed kind)
{
    const auto bytes = makeMalformed (kind);
    return sendRaw (bytes.data(), (int) bytes.size());
}

std::vector<char> FakeMixer::buildMessage (const std::string& oscAddress, const Arguments& arguments)
{
    // Encoded into a 64 KiB scratch buffer, then trimmed to the encoded size.
    std::vector<char> buffer (largestDatagram);
    osc::OutboundPacketStream stream (buffer.data(), buffer.size());
    stream << osc::BeginMessage (oscAddress.c_str());

    for (const auto& argument : arguments)
    {
        // Arguments are written in order by type; one that is neither int32 nor float is read as a
        // string.
        if (auto* i = std::get_if<int32_t> (&argument))
            stream << (osc::int32) *i;
        else if (auto* f = std::get_if<float> (&argument))
            stream << *f;
        else
            stream << std::get<std::string> (argument).c_str();
    }

    stream << osc::EndMessage;
    buffer.resize (stream.Size());
    return buffer;
}

std::vector<char> FakeMixer::buildXinfo() const
{
    // Answers a probe with four strings: the bound address, then the identity's name, model and
    // firmware.
    return buildMessage ("/xinfo", { address.toStdString(), identity.name.toStdString(),
                                     identity.model.toStdString(), identity.firmware.toStdString() });
}

std::vector<char> FakeMixer::buildMeterBlob (int bank, int valueCount) const
{
    // Little-endian count, then little-endian 16-bit levels.
    std::vector<char> data;
    // The count is always the bank's full size, even when valueCount is smaller, which is how
    // sendShortMeterBlob disagrees with itself.
    appendLittleEndian (data, (uint32_t) meterBankSizes[(size_t) bank], 4);

    for (int i = 0; i < valueCount; ++i)
        appendLittleEndian (data, (uint16_t) meterValues[(size_t) bank][(size_t) i], 2);

    // The 64 spare bytes hold the address, the type tags and the blob's size field around the
    // data.
    std::vector<char> buffer (data.size() + 64);
    osc::OutboundPacketStream stream (buffer.data(), buffer.size());
    const auto replyAddress = "meters/" + std::to_string (bank);
    stream << osc::BeginMessage (replyAddress.c_str())
           << osc::Blob (data.data(), (osc::osc_bundle_element_size_t) data.size())
           << osc::EndMessage;
    buffer.resize (stream.Size());
    return buffer;
}

int FakeMixer::meterBankOf (const std::string& text)
{
    // "meters/" may appear anywhere in the text.
    const auto at = text.find ("meters/");

    if (at == std::string::npos)
        return -1;

    const auto* digits = text.c_str() + at + 7;

    if (! std::isdigit ((unsigned char) digits[0]))
        return -1;

    int bank = digits[0] - '0';

    // One or two digits are read and any third is ignored: "meters/5x" gives 5, and "meters/123"
    // reads 12.
    if (std::isdigit ((unsigned char) digits[1]))
        bank = bank * 10 + digits[1] - '0';

    // A bank at or beyond meterBankCount gives -1.
    return bank < meterBankCount ? bank : -1;
}

//==============================================================================
std::vector<FakeMixer::Datagram> FakeMixer::getReceived() const
{
    const std::lock_guard<std::mutex> lock (receivedMutex);
    // A copy, so the caller can read it without holding the lock.
    return received;
}

int FakeMixer::countReceived (const std::string& oscAddress) const
{
    const std::lock_guard<std::mutex> lock (receivedMutex);
    return (int) std::count_if (received.begin(), received.end(),
                                [&] (const Datagram& d) { return d.address == oscAddress; });
}

void FakeMixer::clearReceived()
{
    const std::lock_guard<std::mutex> lock (receivedMutex);
    received.clear();
}

bool FakeMixer::waitUntil (const std::function<bool (const std::vector<Datagram>&)>& predicate, int timeoutMs)
{
    std::unique_lock<std::mutex> lock (receivedMutex);
    // The predicate runs with receivedMutex held, at once and after each notify; it must not call
    // methods that take that mutex. True as soon as it holds, false on timeout.
    return receivedChanged.wait_for (lock, std::chrono::milliseconds (timeoutMs),
                                     [&] { return predicate (received); });
}

bool FakeMixer::waitForCount (const std::string& oscAddress, int count, int timeoutMs)
{
    // Counts datagrams with exactly this address, including any received before the call unless
    // clearReceived ran first.
    return waitUntil ([&] (const std::vector<Datagram>& all)
                      {
                          return std::count_if (all.begin(), all.end(),
                                                [&] (const Datagram& d) { return d.address == oscAddress; }) >= count;
                      },
                      timeoutMs);
}

//==============================================================================
void FakeMixer::run()
{
    // Named, so that a benchmark's list of the process's threads tells the mixer from the program.
    ::pthread_setname_np (::pthread_self(), "fake mixer");
    std::vector<char> buffer (largestDatagram);

    while (! stopping)
    {
        if (socket->waitUntilReady (true, pollMs) > 0)
        {
            // The control buffer receives the kernel's SO_TIMESTAMPNS stamp, which arrivalTime
            // reads.
            sockaddr_in from {};
            iovec data { buffer.data(), buffer.size() };
            alignas (cmsghdr) char control[128];
            msghdr message {};
            message.msg_name = &from;
            message.msg_namelen = sizeof (from);
            message.msg_iov = &data;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof (control);

            // Non-blocking: waitUntilReady has already said a datagram is waiting, and a read that
            // comes up empty is just skipped.
            const auto size = ::recvmsg (socket->getRawSocketHandle(), &message, MSG_DONTWAIT);

            if (size > 0)
            {
                char sender[INET_ADDRSTRLEN] = {};
                ::inet_ntop (AF_INET, &from.sin_addr, sender, sizeof (sender));
                receive (buffer.data(), (int) size, sender, ntohs (from.sin_port), arrivalTime (message));
            }
        }

        // Timers are serviced after every wait, whether or not anything arrived.
        serviceTimers (nowMs());
    }
}

void FakeMixer::receive (const char* bytes, int size, const juce::String& sender, int senderPort, double arrivalMs)
{
    // Decided before the datagram is recorded: a test that waits for the record may lift the
    // silence at once, and must not get an answer to what arrived while silent.
    const bool answer = ! silent;
    Datagram datagram;
    datagram.bytes.assign (bytes, bytes + size);
    // The recorded address is the bytes up to the first zero, or the whole datagram if there is
    // none.
    datagram.address.assign (bytes, strnlen (bytes, (size_t) size));
    datagram.timeMs = arrivalMs;
    datagram.senderAddress = sender;
    datagram.senderPort = senderPort;

    // Called on the mixer thread, before the datagram is recorded or its sender becomes the
    // client.
    if (onReceived)
        onReceived (datagram);

    setClient (sender, senderPort);
    // The bytes are copied because the datagram itself is moved into the record below.
    const auto copy = datagram.bytes;

    {
        const std::lock_guard<std::mutex> lock (receivedMutex);
        received.push_back (std::move (datagram));
    }

    // Notified after the lock is released, so woken waiters can take it at once.
    receivedChanged.notify_all();

    if (answer)
        handle (copy, sender, senderPort, false);
}

// faultsApplied is true when a deferred datagram is replayed, so its delay fault is not applied
// again and it is not deferred forever. A datagram that is neither the probe nor a well-formed
// message is ignored.
void FakeMixer::handle (const std::vector<char>& bytes, const juce::String& sender, int senderPort, bool faultsApplied)
{
    std::string oscAddress;
    Arguments arguments;

    if (isProbe (bytes.data(), (int) bytes.size()))
        oscAddress = "/xinfo";
    else if (! parseMessage (bytes.data(), (int) bytes.size(), oscAddress, arguments))
        return;

    bool twice = false;

    if (! faultsApplied)
    {
        const std::lock_guard<std::mutex> lock (stateMutex);
        const auto fault = faults.find (oscAddress);

        if (fault != faults.end())
        {
            switch (fault->second.first)
            {
                case Fault::drop:
                    return;

                case Fault::delay:
                    deferred.push_back ({ nowMs() + fault->second.second, bytes, sender, senderPort });
                    return;

                case Fault::duplicate:
                    // The answer below is sent twice; snapshot reports stay single.
                    twice = true;
                    break;

                case Fault::none:
                    break;
            }
        }
    }

    if (oscAddress == "/xinfo")
    {
        reply (buildXinfo(), sender, senderPort, twice);
    }
    else if (oscAddress == "/status")
    {
        reply (buildMessage ("/status", { identity.state.toStdString(), address.toStdString(), identity.name.toStdString() }),
               sender, senderPort, twice);
    }
    else if (oscAddress == "/xremotenfb")
    {
        // Keep-alive: the sender is already the client.
    }
    else if (oscAddress == "/batchsubscribe" || oscAddress == "/renew" || oscAddress == "/unsubscribe")
    {
        const auto now = nowMs();
        const std::lock_guard<std::mutex> lock (stateMutex);

        // An "/unsubscribe" with no arguments stops every bank.
        if (oscAddress == "/unsubscribe" && arguments.empty())
        {
            for (auto& s : subscriptions)
                s.active = false;

            return;
        }

        const auto alias = firstString (arguments, 0);
        // "/batchsubscribe" names the bank in its second argument and an alias in its first;
        // "/renew" and "/unsubscribe" name it in their first argument.
        const int bank = meterBankOf (oscAddress == "/batchsubscribe" ? firstString (arguments, 1) : alias);

        if (bank < 0)
            return;

        auto& s = subscriptions[(size_t) bank];

        if (oscAddress == "/batchsubscribe")
        {
            const auto* factor = arguments.size() > 4 ? std::get_if<int32_t> (&arguments[4]) : nullptr;
            // The rate factor is a fifth int32 argument, at least 1, otherwise 1. Both times are
            // set to now, so the first blob goes out on the next timer pass and the bank lives
            // subscriptionLifeMs unless renewed.
            s = { true, alias, sender, senderPort, factor != nullptr ? std::max (1, *factor) : 1, now, now };
        }
        else if (oscAddress == "/renew")
        {
            // Renewing a stopped bank only updates its time; it does not start the bank again.
            s.renewedMs = now;
        }
        else
        {
            s.active = false;
        }
    }
    else if (oscAddress == "/node")
    {
        auto path = firstString (arguments, 0);

        if (! path.empty() && path.front() == '/')
            path.erase (0, 1);

        std::string line;

        {
            const std::lock_guard<std::mutex> lock (stateMutex);
            const auto text = nodeTexts.find (path);

            if (text == nodeTexts.end())
                return;

            line = text->second;
        }

        reply (buildMessage ("node", { line }), sender, senderPort, twice);
    }
    else
    {
        Arguments answer;
        std::vector<std::pair<std::string, Arguments>> reports;

        {
            const std::lock_guard<std::mutex> lock (stateMutex);

            // A query (no arguments) is answered with the stored values; a set is stored and
            // answered only when storeLocked says so. An empty answer, such as a query of an
            // unknown address, sends nothing.
            if (arguments.empty() || storeLocked (oscAddress, arguments))
                answer = valuesLocked (oscAddress);

            if (! arguments.empty())
                reports = applySnapshotCommandLocked (oscAddress, arguments);
        }

        if (! answer.empty())
            reply (buildMessage (oscAddress, answer), sender, senderPort, twice);

        // With "/-snap/load" and 3, the stored [3] is answered first (unless the address is a
        // seeded parameter), then "/-snap/index" [3], then "/-snap/load" [0].
        for (const auto& [reportAddress, reportValues] : reports)
            reply (buildMessage (reportAddress, reportValues), sender, senderPort, false);
    }
}

void FakeMixer::serviceTimers (double now)
{
    // Work is collected under stateMutex and carried out after releasing it, since handle takes
    // that mutex itself.
    std::vector<Deferred> due;
    std::vector<std::pair<std::vector<char>, Subscription>> blobs;

    {
        const std::lock_guard<std::mutex> lock (stateMutex);

        // stable_partition keeps the datagrams not yet due at the front, and those due keep their
        // order, so equal delays replay in arrival order.
        auto split = std::stable_partition (deferred.begin(), deferred.end(),
                                            [now] (const Deferred& d) { return d.dueMs > now; });
        due.assign (std::make_move_iterator (split), std::make_move_iterator (deferred.end()));
        deferred.erase (split, deferred.end());

        for (int bank = 0; bank < meterBankCount; ++bank)
        {
            auto& s = subscriptions[(size_t) bank];

            if (! s.active)
                continue;

            // A bank not renewed within subscriptionLifeMs stops without a final blob.
            if (now - s.renewedMs > subscriptionLifeMs)
            {
                s.active = false;
                continue;
            }

            if (now < s.nextDueMs)
                continue;

            // An interval of 50 ms with rate factor 2 gives a blob every 100 ms.
            const double interval = (double) meterIntervalMs * s.rateFactor;
            // Stepped from the previous due time, so small lateness does not add up; from due 1000
            // at now 1250 with interval 100, 1100 is still past, and the line below sets 1350.
            s.nextDueMs += interval;

            if (s.nextDueMs < now)
                s.nextDueMs = now + interval;   // late: no burst to catch up

            if (movingMeters)
                moveMeterValuesLocked (bank);

            // The subscription is copied with its blob, so the blob goes to whoever subscribed,
            // not to the latest client.
            blobs.emplace_back (buildMeterBlob (bank, meterBankSizes[(size_t) bank]), s);
        }
    }

    for (const auto& d : due)
        handle (d.bytes, d.senderAddress, d.senderPort, true);

    for (const auto& [bytes, s] : blobs)
        reply (bytes, s.clientAddress, s.clientPort, false);
}

void FakeMixer::sendTo (const std::vector<char>& bytes, const juce::String& toAddress, int toPort)
{
    const std::lock_guard<std::mutex> lock (sendMutex);

    // Nothing is sent without a socket or a port, and the write's result is not checked.
    if (socket != nullptr && toPort > 0)
        socket->write (toAddress, toPort, bytes.data(), (int) bytes.size());
}

void FakeMixer::reply (const std::vector<char>& bytes, const juce::String& toAddress, int toPort, bool twice)
{
    // Every answer, meter blob and deferred reply passes through here, so silence stops all of
    // them.
    if (silent)
        return;

    sendTo (bytes, toAddress, toPort);

    if (twice)
        sendTo (bytes, toAddress, toPort);
}
