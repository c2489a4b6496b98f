// The firmware upload of a 1 MB file to the fake receiver on loopback: strict stop-and-wait, one
// block of 1024 bytes in flight. Run it in a loopback-only network namespace.

#include "Bench.h"

#include "setup/FirmwareUpload.h"
#include "tests/support/FirmwareReceiver.h"

#include <cstdio>

namespace
{
    class QuietProgress : public firmware::Progress
    {
    public:
        void setProgress (double) override {}
        void setStatus (const juce::String&) override {}
        bool shouldExit() override { return false; }
        void uploadEnded() override {}
    };

    void firmwareBenchmark()
    {
        FirmwareReceiver receiver;

        if (! receiver.start())
        {
            std::printf ("firmware: no loopback address for the receiver\n");
            return;
        }

        auto file = juce::File::createTempFile (".update");
        juce::MemoryBlock bytes (1024 * 1024);

        for (size_t i = 0; i < bytes.getSize(); ++i)
            bytes[i] = (char) (i * 7);

        file.replaceWithData (bytes.getData(), bytes.getSize());

        // Only the transfer is timed: the protocol's fixed waits around programming are not.
        firmware::Timing timing;
        timing.programDelayMs = 0;
        timing.rebootWaitMs = 0;
        timing.failureShowMs = 0;

        for (int run = 0; run < 3; ++run)
        {
            firmware::UdpChannel channel (receiver.getAddress());
            QuietProgress progress;
            const auto start = std::chrono::steady_clock::now();
            const auto outcome = firmware::upload (file, channel, progress, timing);
            const auto seconds = secondsSince (start);

            std::printf ("firmware: 1 MB in %.3f s (%.0f blocks/s)%s\n", seconds, 1024.0 / seconds,
                         outcome == firmware::Outcome::programmed ? "" : " FAILED");
        }

        file.deleteFile();
    }

    const RegisterBenchmark registration ("firmware", firmwareBenchmark);
}
