// The progress window "Firmware Update" with its worker, against a fake receiver on port 10018
// of a loopback address. Opens sockets and a window: run it under Xvfb in a loopback-only
// network namespace.

#include "setup/FirmwareUpdateWindow.h"

#include "model/local/LocalSetup.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/FirmwareReceiver.h"
#include "tests/support/Pump.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

TEST (FirmwareUpdateWindowTest, AnUpdateRunsBehindTheWindowAndEndsSearchingForTheMixerAgain)
{
    ControlHarness bench;
    auto& status = *bench.local().setup->network->status;
    status.setIndex (1);

    FirmwareReceiver receiver;
    ASSERT_TRUE (receiver.start());

    TemporaryFolder folder { "update-window" };
    const auto file = folder.get().getChildFile ("mixer_1.12.update");
    juce::MemoryBlock bytes (12 * 1024 + 5, true);
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    FirmwareUpdateWindow window (file, receiver.getAddress());
    window.launchThread();

    ASSERT_TRUE (pumpUntil ([&] { return ! window.isThreadRunning(); }, 30000));
    EXPECT_EQ (receiver.count ("sW**"), 13);
    EXPECT_EQ (receiver.count ("sUpd"), 1);
    EXPECT_EQ (receiver.count ("ur**"), 1);
    EXPECT_EQ (status.getIndex(), 0);
}
