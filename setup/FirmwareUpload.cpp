#include "FirmwareUpload.h"

#include "model/fileaccess/FileAccess.h"

#include <algorithm>
#include <cstring>

namespace firmware
{
    namespace
    {
        constexpr int replyCapacity = 4;
        constexpr int failureStepMs = 40;
        constexpr int programWaitSliceMs = 1;

        const char startCommand[4] = { 'u', 's', '*', '*' };
        const char programCommand[4] = { 's', 'U', 'p', 'd' };
        const char rebootCommand[4] = { 'u', 'r', '*', '*' };

        void putLittleEndian (char* out, int32_t value)
        {
            const auto bits = (uint32_t) value;

            for (int i = 0; i < 4; ++i)
                out[i] = (char) ((bits >> (8 * i)) & 0xff);
        }

        /** One command and its answer: true only for an answer beginning with 'Y'. A socket
            failure counts as no answer, and so does a refusal. */
        bool exchange (Channel& channel, const void* command, int size, int waitMs)
        {
            channel.drain();

            if (! channel.send (command, size))
                return false;

            char reply[replyCapacity] = { 'N' };
            return channel.receive (reply, replyCapacity, waitMs) > 0 && reply[0] == 'Y';
        }

        /** Fills the data of one block from the file: as many bytes as it has left, up to a
            block, and zeros after them. The count read, or -1 when nothing could be read. */
        int readBlock (fileAccess::OpenedFile& input, char* data)
        {
            std::fill (data, data + blockSize, 0);
            int filled = 0;

            while (filled < blockSize)
            {
                const auto got = input.read (data + filled, (size_t) (blockSize - filled));

                if (got < 0)
                    return filled > 0 ? filled : -1;

                if (got == 0)
                    break;

                filled += (int) got;
            }

            return filled;
        }

        Outcome fail (Progress& progress, const Timing& timing)
        {
            progress.setStatus ("Update failed, please try again!");
            progress.uploadEnded();

            // The message stays for a while, unless the user closes it.
            for (int waited = 0; waited < timing.failureShowMs && ! progress.shouldExit(); waited += failureStepMs)
                juce::Thread::sleep (failureStepMs);

            return Outcome::failed;
        }
    }

    //==============================================================================
    UdpChannel::UdpChannel (const juce::String& mixerAddress, int mixerPort)
        : address (mixerAddress), remotePort (mixerPort)
    {
        open = socket.bindToPort (0);
    }

    UdpChannel::~UdpChannel() = default;

    bool UdpChannel::send (const void* data, int size)
    {
        return open && socket.write (address, remotePort, data, size) == size;
    }

    int UdpChannel::receive (char* reply, int capacity, int timeoutMs)
    {
        if (! open)
            return -1;

        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) std::max (0, timeoutMs);

        for (;;)
        {
            const auto now = juce::Time::getMillisecondCounter();
            const int remaining = now < deadline ? (int) (deadline - now) : 0;
            const int ready = socket.waitUntilReady (true, remaining);

            if (ready < 0)
                return -1;

            if (ready == 0)
                return 0;

            char datagram[blockCommandSize];
            juce::String sender;
            int senderPort = 0;
            const int got = socket.read (datagram, (int) sizeof (datagram), false, sender, senderPort);

            if (got < 0)
                return -1;

            // Only the mixer's update port answers; anything else is read and dropped.
            if (got > 0 && sender == address && senderPort == remotePort)
            {
                const int kept = std::min (got, capacity);
                std::memcpy (reply, datagram, (size_t) kept);
                return kept;
            }

            if (remaining == 0)
                return 0;
        }
    }

    void UdpChannel::drain()
    {
        char datagram[blockCommandSize];
        juce::String sender;
        int senderPort = 0;

        while (open && socket.waitUntilReady (true, 0) == 1)
            if (socket.read (datagram, (int) sizeof (datagram), false, sender, senderPort) <= 0)
                return;
    }

    //==============================================================================
    Outcome upload (const juce::File& file, Channel& channel, Progress& progress, const Timing& timing)
    {
        progress.setProgress (0.0);

        // The file is opened and its first block read before anything is sent: a mixer told to
        // start an update waits for an image that an unreadable or empty file would never give.
        auto input = fileAccess::openRegularFile (file, maxFileSize);
        char block[blockCommandSize] = { 's', 'W', '*', '*' };
        int got = input.outcome == fileAccess::ReadOutcome::read ? readBlock (input, block + 8) : -1;

        if (got <= 0)
            return fail (progress, timing);

        const auto fileSize = (double) input.size;

        if (! exchange (channel, startCommand, (int) sizeof (startCommand), timing.replyWaitMs))
            return fail (progress, timing);

        progress.setStatus ("Transferring data...");
        juce::int64 sent = 0;

        // A read error ends the file as its end does.
        for (; got > 0; got = readBlock (input, block + 8))
        {
            if (progress.shouldExit())
                return fail (progress, timing);

            putLittleEndian (block + 4, (int32_t) sent);
            sent += blockSize;

            bool accepted = false;

            // A block that is not answered goes again; a refused one does not.
            for (int attempt = 0; attempt < timing.blockTries && ! accepted; ++attempt)
            {
                channel.drain();

                if (! channel.send (block, blockCommandSize))
                    return fail (progress, timing);

                char reply[replyCapacity] = { 'N' };
                const int answer = channel.receive (reply, replyCapacity, timing.replyWaitMs);

                if (answer < 0)
                    return fail (progress, timing);

                if (answer > 0)
                {
                    if (reply[0] != 'Y')
                        return fail (progress, timing);

                    accepted = true;
                }
            }

            if (! accepted || progress.shouldExit())
                return fail (progress, timing);

            // The last block counts a whole 1024 bytes; the bar stops at its end.
            progress.setProgress (fileSize > 0 ? std::min (1.0, (double) sent / fileSize) : 1.0);
        }

        if (progress.shouldExit())
            return fail (progress, timing);

        if (sent <= smallestProgrammedSize)
            return fail (progress, timing);

        progress.setStatus ("Programming...");
        progress.setProgress (1.0);
        channel.drain();

        if (! channel.send (programCommand, (int) sizeof (programCommand)))
            return fail (progress, timing);

        juce::Thread::sleep (timing.programDelayMs);

        // Programming takes about a millisecond per 32 bytes; the user may give up meanwhile.
        char reply[replyCapacity] = { 'N' };
        int answer = 0;

        for (juce::int64 waited = 0; waited < sent / 32 && answer == 0; ++waited)
        {
            if (progress.shouldExit())
                return fail (progress, timing);

            answer = channel.receive (reply, replyCapacity, programWaitSliceMs);
        }

        if (answer <= 0 || reply[0] != 'Y')
            return fail (progress, timing);

        channel.send (rebootCommand, (int) sizeof (rebootCommand));
        progress.setStatus ("Device will reboot now!");
        juce::Thread::sleep (timing.rebootWaitMs);
        progress.uploadEnded();
        return Outcome::programmed;
    }

    int generationOf (const juce::File& file)
    {
        const auto name = file.getFileNameWithoutExtension();
        return name.contains ("V2") || name.contains ("v2") ? 2 : 1;
    }
}
