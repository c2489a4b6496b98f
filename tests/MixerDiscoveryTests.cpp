// The start-up's discovery through the real link against fake mixers on the addresses of an
// installed interface table, without the connection page. These open sockets: run them in a
// loopback-only network namespace.

#include "setup/MixerDiscovery.h"

#include "tests/support/InstalledInterfaces.h"
#include "tests/support/LinkRig.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingConnectionPage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace
{
    /** The rig with a recording page as the link's connection handler, and a second mixer. */
    class MixerDiscoveryTest : public ::testing::Test
    {
    protected:
        MixerDiscoveryTest()
        {
            rig.replaceLink (std::make_unique<osc::OscCom> (&page));
        }

        RecordingConnectionPage page;
        LinkRig rig;
        FakeMixer other { { "Other", "Wren", "1.12" } };
    };
}

// The start-up's discovery probes from a thread of its own, so the message thread never waits
// out the gaps between the probes: the call comes back while the discovery waits, before it has
// read the interface table, for the caller to let it go. The probes then leave while the caller
// goes on without joining the run (a run put off until the join would send them only at the
// program's shut-down), read from a thread other than the caller's, and the replies reach the
// page as ever.
TEST_F (MixerDiscoveryTest, ConcurrentStartUpDiscoveryProbesFromAThreadOfItsOwn)
{
    ASSERT_TRUE (rig.mixer.startOnFreeAddress());
    ASSERT_TRUE (other.startOnFreeAddress());

    std::promise<void> letGo;
    auto goAhead = letGo.get_future();
    std::atomic<bool> waitedForTheCaller { false };
    std::promise<std::thread::id> reader;
    auto readOn = reader.get_future();

    InstalledInterfaces interfaces (juce::StringArray (rig.mixer.getAddress(), other.getAddress()), [&]
    {
        reader.set_value (std::this_thread::get_id());
        waitedForTheCaller = goAhead.wait_for (std::chrono::seconds (5)) == std::future_status::ready;
    });

    discoverMixersInBackground();
    letGo.set_value();

    for (auto* mixer : { &rig.mixer, &other })
    {
        EXPECT_TRUE (mixer->waitForCount ("/xinfo", 1, 5000)) << "before the join";

        if (mixer->countReceived ("/xinfo") > 0)
        {
            EXPECT_EQ (mixer->getReceived()[0].bytes.size(), 6u);
        }
    }

    finishBackgroundDiscovery();
    EXPECT_TRUE (waitedForTheCaller);
    ASSERT_EQ (readOn.wait_for (std::chrono::seconds (0)), std::future_status::ready);
    EXPECT_NE (readOn.get(), std::this_thread::get_id());

    ASSERT_TRUE (pumpUntil ([&] { return page.hasXinfoNamed ("FakeMixer") && page.hasXinfoNamed ("Other"); }));
    EXPECT_EQ (rig.mixer.countReceived ("/xinfo"), 1);
    EXPECT_EQ (other.countReceived ("/xinfo"), 1);
}
