#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** The mixer's firmware update over UDP port 10018: a short stop-and-wait protocol in which
    every command but the last is answered by a datagram whose first byte 'Y' accepts it.

        "us**"                               start
        "sW**" offset(int32 LE) 1024 bytes   one block of the file, as many as the file needs
        "sUpd"                               program (only for files of more than ten blocks)
        "ur**"                               reboot, not answered

    The uploader runs on a worker thread; its socket and the place it reports to are given, so
    tests drive it against a fake receiver. */
namespace firmware
{
    constexpr int port = 10018;
    constexpr int blockSize = 1024;
    constexpr int blockCommandSize = 8 + blockSize;

    /** The largest file the protocol can address: a block's offset is a signed 32-bit number,
        so the last block starts at 2^31 - 1024 at most. */
    constexpr uint64_t maxFileSize = uint64_t (1) << 31;

    /** Files of this many bytes or fewer are sent but never programmed. */
    constexpr int smallestProgrammedSize = 10 * blockSize;

    /** The datagram socket of one upload, aimed at one mixer. */
    class Channel
    {
    public:
        virtual ~Channel() = default;

        /** Sends one datagram to the mixer; false when the socket failed. */
        virtual bool send (const void* data, int size) = 0;

        /** Reads the first bytes of the next datagram from the mixer into reply, waiting up to
            timeoutMs; 0 when none came, -1 when the socket failed. Datagrams from anyone else
            are dropped unread. */
        virtual int receive (char* reply, int capacity, int timeoutMs) = 0;

        /** Drops every datagram already waiting, so a late answer to an earlier command is
            never taken for the answer to the next. */
        virtual void drain() = 0;
    };

    /** A real socket of its own, bound to a port the system chooses. */
    class UdpChannel : public Channel
    {
    public:
        UdpChannel (const juce::String& address, int remotePort = port);
        ~UdpChannel() override;

        /** False when the socket could not be bound. */
        bool isOpen() const noexcept { return open; }

        bool send (const void* data, int size) override;
        int receive (char* reply, int capacity, int timeoutMs) override;
        void drain() override;

    private:
        juce::DatagramSocket socket { false };
        juce::String address;
        int remotePort;
        bool open = false;

        JUCE_DECLARE_NON_COPYABLE (UdpChannel)
    };

    /** Where the upload shows how far it got, and learns that the user cancelled. */
    class Progress
    {
    public:
        virtual ~Progress() = default;

        virtual void setProgress (double fraction) = 0;
        virtual void setStatus (const juce::String& message) = 0;
        virtual bool shouldExit() = 0;

        /** The upload has ended, either way: the mixer is to be searched for again. */
        virtual void uploadEnded() = 0;
    };

    /** The waits of the protocol; tests shorten the ones they do not examine. */
    struct Timing
    {
        int replyWaitMs = 500;
        int blockTries = 3;
        int programDelayMs = 500;
        int rebootWaitMs = 2000;
        int failureShowMs = 4000;
    };

    enum class Outcome
    {
        programmed,   // the mixer accepted the program command and reboots
        failed        // refused, not answered, cancelled, or the socket failed
    };

    /** Sends the file and, when it is large enough, has it programmed. A file that is not a
        regular file of 1 to maxFileSize bytes, or whose first block cannot be read, fails before
        anything is sent. Reports
        "Transferring data...", "Programming...", then "Device will reboot now!" or "Update
        failed, please try again!", and calls uploadEnded at the end either way. */
    Outcome upload (const juce::File& file, Channel& channel, Progress& progress, const Timing& timing = {});

    /** 2 for a file whose name without its extension contains "V2" or "v2", else 1. */
    int generationOf (const juce::File& file);
}
