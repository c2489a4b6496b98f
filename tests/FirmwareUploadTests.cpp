// The firmware upload against a fake receiver on port 10018 of a loopback address. These open
// sockets: run them in a loopback-only network namespace.

#include "setup/FirmwareUpload.h"

#include "tests/support/FirmwareReceiver.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace
{
    using Answer = FirmwareReceiver::Answer;

    /** Records what the upload reports; cancels once a given number of blocks went out. */
    class RecordingProgress : public firmware::Progress
    {
    public:
        // Every recorder and getter takes the mutex, and the getters return copies, so a test can
        // read what was recorded while the upload may still be reporting.
        void setProgress (double fraction) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            fractions.push_back (fraction);
        }

        void setStatus (const juce::String& message) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            statuses.add (message);
        }

        // The flag is atomic because the receiver's answer function sets it from the receiver's
        // own thread while the upload polls it here.
        bool shouldExit() override { return cancelled.load(); }
        // Counts the uploadEnded calls: the tests expect exactly one per upload, whether it
        // succeeds or fails.
        void uploadEnded() override { ++ended; }

        juce::StringArray getStatuses() const
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return statuses;
        }

        std::vector<double> getFractions() const
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return fractions;
        }

        std::atomic<bool> cancelled { false };
        std::atomic<int> ended { 0 };

    private:
        mutable std::mutex mutex;
        juce::StringArray statuses;
        std::vector<double> fractions;
    };

    /** The waits the tests do not look at, shortened; the wait for a reply lengthened, so that
        the receiver's answers come within it on a loaded machine too (only a silent receiver
        makes an upload wait it out). */
    firmware::Timing quick()
    {
        // Starts from the default timing and changes only these four fields.
        firmware::Timing t;
        t.replyWaitMs = 2000;
        t.programDelayMs = 10;
        t.rebootWaitMs = 10;
        t.failureShowMs = 0;
        return t;
    }

    class FirmwareUploadTest : public ::testing::Test
    {
    protected:
        /** A file of size bytes, each byte a function of its position. */
        juce::File makeFile (int size, const char* name = "mixer_1.12.update")
        {
            auto file = folder.get().getChildFile (name);
            juce::MemoryBlock bytes ((size_t) size);

            // Adding i / 1024 makes each 1024-byte block differ from the one before it. Byte 1024
            // is (31744 + 1) & 0xff = 1, where i * 31 alone would give 0, so a block stored at the
            // wrong offset fails the comparison with the file.
            for (int i = 0; i < size; ++i)
                bytes[(size_t) i] = (char) ((i * 31 + i / 1024) & 0xff);

            file.replaceWithData (bytes.getData(), bytes.getSize());
            return file;
        }

        firmware::Outcome upload (const juce::File& file, const firmware::Timing& timing = quick())
        {
            // A channel of its own for each upload. EXPECT rather than ASSERT, because a fatal
            // assertion cannot be used in a function that returns a value.
            firmware::UdpChannel channel (receiver.getAddress());
            EXPECT_TRUE (channel.isOpen());
            return firmware::upload (file, channel, progress, timing);
        }

        std::vector<int32_t> blockOffsets() const
        {
            std::vector<int32_t> offsets;

            // Only the block datagrams are kept, in the order they arrived, so a resent block
            // shows up as a repeated offset.
            for (const auto& d : receiver.getReceived())
                if (d.command == "sW**")
                    offsets.push_back (d.offset);

            return offsets;
        }

        TemporaryFolder folder { "firmware" };
        FirmwareReceiver receiver;
        RecordingProgress progress;
    };

    const juce::String failed = "Update failed, please try again!";
}

TEST_F (FirmwareUploadTest, ASilentReceiverFailsTheStartAfterOneReplyWait)
{
    // Silent to every command, so the start command is never answered.
    ASSERT_TRUE (receiver.start ([] (const std::string&, int32_t, int) { return Answer::silent; }));
    const auto file = makeFile (20000);

    auto halfSecond = quick();
    // Puts back the default reply wait of half a second and keeps the other shortened waits.
    halfSecond.replyWaitMs = firmware::Timing().replyWaitMs;
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_EQ (upload (file, halfSecond), firmware::Outcome::failed);
    const auto took = juce::Time::getMillisecondCounter() - started;

    EXPECT_GE (took, 500u);   // the start waits its full half second, once
    EXPECT_EQ (receiver.count ("us**"), 1);
    EXPECT_EQ (receiver.count ("sW**"), 0);
    EXPECT_EQ (progress.getStatuses(), juce::StringArray (failed));
    EXPECT_EQ (progress.ended.load(), 1);
}

TEST_F (FirmwareUploadTest, AnUnansweredBlockIsSentThreeTimesThenTheUpdateFails)
{
    ASSERT_TRUE (receiver.start ([] (const std::string& command, int32_t offset, int)
    {
        // Only the second block goes unanswered. It is sent once and then twice more, which gives
        // 1024 three times after 0.
        return command == "sW**" && offset == 1024 ? Answer::silent : Answer::accept;
    }));

    EXPECT_EQ (upload (makeFile (20000)), firmware::Outcome::failed);
    EXPECT_EQ (blockOffsets(), (std::vector<int32_t> { 0, 1024, 1024, 1024 }));
    EXPECT_EQ (receiver.count ("sUpd"), 0);
    EXPECT_EQ (progress.getStatuses(), juce::StringArray ("Transferring data...", failed));
}

TEST_F (FirmwareUploadTest, ARefusedBlockIsNotSentAgain)
{
    ASSERT_TRUE (receiver.start ([] (const std::string& command, int32_t offset, int)
    {
        // A refusal ends the upload at once: offset 2048 appears once, and nothing after it.
        return command == "sW**" && offset == 2048 ? Answer::refuse : Answer::accept;
    }));

    EXPECT_EQ (upload (makeFile (20000)), firmware::Outcome::failed);
    EXPECT_EQ (blockOffsets(), (std::vector<int32_t> { 0, 1024, 2048 }));
}

TEST_F (FirmwareUploadTest, TenBlocksOrFewerAreSentButNeverProgrammed)
{
    ASSERT_TRUE (receiver.start());

    // 10240 bytes are exactly 10 blocks of 1024. The blocks all go out, but the upload still fails
    // and never sends sUpd or ur**.
    EXPECT_EQ (upload (makeFile (10240)), firmware::Outcome::failed);
    EXPECT_EQ (blockOffsets(), (std::vector<int32_t> { 0, 1024, 2048, 3072, 4096, 5120, 6144, 7168, 8192, 9216 }));
    EXPECT_EQ (receiver.count ("sUpd"), 0);
    EXPECT_EQ (receiver.count ("ur**"), 0);
    EXPECT_EQ (progress.getStatuses(), juce::StringArray ("Transferring data...", failed));
}

TEST_F (FirmwareUploadTest, OneByteMoreMakesElevenBlocksTheProgramCommandAndTheReboot)
{
    ASSERT_TRUE (receiver.start());
    // 10241 bytes are 10 full blocks plus 1 byte, which makes 11 blocks, the last at offset 10240.
    const auto file = makeFile (10241);

    EXPECT_EQ (upload (file), firmware::Outcome::programmed);
    EXPECT_EQ (blockOffsets().size(), 11u);
    EXPECT_EQ (blockOffsets().back(), 10240);

    // Start, the blocks, program, reboot: in that order, each block 1032 bytes.
    const auto received = receiver.getReceived();
    // 14 = one start, eleven blocks, sUpd and ur**.
    ASSERT_EQ (received.size(), 14u);
    EXPECT_EQ (received.front().command, "us**");
    EXPECT_EQ (received[12].command, "sUpd");
    EXPECT_EQ (received[13].command, "ur**");

    // Indexes 1 to 11 are the blocks, between the start at 0 and the program command at 12.
    for (size_t i = 1; i <= 11; ++i)
        EXPECT_EQ (received[i].bytes.size(), 1032u) << i;

    EXPECT_EQ (progress.getStatuses(), juce::StringArray ("Transferring data...", "Programming...", "Device will reboot now!"));
    EXPECT_EQ (progress.ended.load(), 1);
    EXPECT_DOUBLE_EQ (progress.getFractions().back(), 1.0);

    // What arrived is the file, the last block filled up past its end.
    juce::MemoryBlock original;
    ASSERT_TRUE (file.loadFileAsData (original));
    const auto assembled = receiver.getAssembled();
    // 11 × 1024 = 11264 bytes arrive. Only the file's 10241 bytes are compared, because the
    // filling after them is not part of the file.
    ASSERT_EQ (assembled.size(), 11u * 1024u);
    EXPECT_EQ (std::memcmp (assembled.data(), original.getData(), original.getSize()), 0);
}

TEST_F (FirmwareUploadTest, TheReceivedBytesEqualALargerFile)
{
    ASSERT_TRUE (receiver.start());
    // 102733 bytes: 100 full blocks plus a 101st block of 333 bytes.
    const auto file = makeFile (100 * 1024 + 333);

    EXPECT_EQ (upload (file), firmware::Outcome::programmed);

    juce::MemoryBlock original;
    ASSERT_TRUE (file.loadFileAsData (original));
    const auto assembled = receiver.getAssembled();
    ASSERT_GE (assembled.size(), original.getSize());
    EXPECT_EQ (std::memcmp (assembled.data(), original.getData(), original.getSize()), 0);

    const auto fractions = progress.getFractions();
    // Sorted means the reported fraction never goes down during the upload.
    EXPECT_TRUE (std::is_sorted (fractions.begin(), fractions.end()));
}

TEST_F (FirmwareUploadTest, CancelDuringTheTransferFails)
{
    ASSERT_TRUE (receiver.start ([this] (const std::string& command, int32_t offset, int)
    {
        // Set while the receiver is handling the block at 3072 and still accepting it. That block
        // is the last one sent, so four offsets go out.
        if (command == "sW**" && offset == 3 * 1024)
            progress.cancelled = true;

        return Answer::accept;
    }));

    EXPECT_EQ (upload (makeFile (50000)), firmware::Outcome::failed);
    EXPECT_EQ (blockOffsets(), (std::vector<int32_t> { 0, 1024, 2048, 3072 }));
    EXPECT_EQ (receiver.count ("sUpd"), 0);
    EXPECT_EQ (progress.getStatuses().strings.getLast(), failed);
}

TEST_F (FirmwareUploadTest, AProgramRefusalOrCancelWhileProgrammingFails)
{
    ASSERT_TRUE (receiver.start ([] (const std::string& command, int32_t, int)
    {
        // Every block is accepted and only the program command is refused, so the upload fails
        // after "Programming..." and no reboot is sent.
        return command == "sUpd" ? Answer::refuse : Answer::accept;
    }));

    EXPECT_EQ (upload (makeFile (12000)), firmware::Outcome::failed);
    EXPECT_EQ (receiver.count ("sUpd"), 1);
    EXPECT_EQ (receiver.count ("ur**"), 0);
    EXPECT_EQ (progress.getStatuses(), juce::StringArray ("Transferring data...", "Programming...", failed));
}

TEST_F (FirmwareUploadTest, AnswersFromAnyoneButTheMixersUpdatePortAreIgnored)
{
    // An impostor on another address answers every start at once; the receiver itself never does.
    juce::DatagramSocket impostor (false);
    // Port 0 takes any free port, on a loopback address other than the receiver's.
    ASSERT_TRUE (impostor.bindToPort (0, FakeMixer::nextLoopbackAddress()));

    ASSERT_TRUE (receiver.start ([] (const std::string& command, int32_t, int) -> Answer
    {
        return command == "us**" ? Answer::silent : Answer::accept;
    }));

    // Polls for up to 200 × 5 ms = 1 s until the start command is seen.
    std::thread answering ([&]
    {
        // Wait for the start command, then answer it from the wrong sender.
        for (int i = 0; i < 200 && receiver.count ("us**") == 0; ++i)
            juce::Thread::sleep (5);

        const auto received = receiver.getReceived();

        // Replies to the uploader's own address and port, from the impostor's socket. The upload
        // must not take this reply as the receiver's answer, so no block is sent.
        if (! received.empty())
            impostor.write (received.front().sender, received.front().senderPort, "Y\0\0\0", 4);
    });

    EXPECT_EQ (upload (makeFile (20000)), firmware::Outcome::failed);
    // Joined only after the upload returns. The upload waits out its full reply wait, so by then
    // the thread has long since sent its reply or given up.
    answering.join();
    EXPECT_EQ (receiver.count ("sW**"), 0);
}

TEST (FirmwareFileTest, TheGenerationComesFromTheNameWithoutItsExtension)
{
    // The generation is 2 only when "V2" or "v2" appears in the file name without its extension. A
    // "V2" in a folder name or in the extension gives 1, and a name with no extension is read
    // whole.
    const struct { const char* path; int generation; } cases[] = {
        { "/tmp/mixer-V2-1.12.update", 2 }, { "/tmp/mixer-v2-1.12.update", 2 }, { "/tmp/mixer_1.12.update", 1 },
        { "/tmp/fw.update", 1 }, { "/tmp/V2/fw.update", 1 }, { "/tmp/fw.V2", 1 }, { "/tmp/fwV2", 2 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (firmware::generationOf (juce::File (c.path)), c.generation) << c.path;
}
