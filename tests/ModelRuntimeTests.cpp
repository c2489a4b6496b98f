// The runtime builds the link controller, whose progress window needs a display, and its tests
// open a socket: run them in a loopback-only network namespace under Xvfb.

#include "tests/support/FakeMixer.h"
#include "tests/support/Pump.h"
#include "tests/support/RecordingConnectionPage.h"

#include "app/ModelRuntime.h"
#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
    /** The program's files go to a temporary application-data folder of this test's own. */
    class ModelRuntimeWindowTest : public ::testing::Test
    {
    protected:
        // mkdtemp replaces the XXXXXX in place, so the writable buffer of the std::string becomes
        // the folder's real name; on failure it returns null and the ASSERT ends SetUp.
        void SetUp() override
        {
            auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getChildFile ("sonder-runtime-XXXXXX").getFullPathName().toStdString();
            ASSERT_NE (mkdtemp (pattern.data()), nullptr);
            folder = juce::File (pattern);
            // Sends the settings file into the temporary folder, so getSettingsFile in these tests
            // points there.
            AppDataFolder::overrideUserFolder (folder);
        }

        void TearDown() override
        {
            // An empty File clears the override before the folder is deleted.
            AppDataFolder::overrideUserFolder ({});
            folder.deleteRecursively();
        }

        juce::File folder;
    };
}

TEST_F (ModelRuntimeWindowTest, BuildingInstallsTheObjectsButRunsAndWritesNothing)
{
    {
        // Constructing the runtime installs the global objects, and the end of this scope destroys
        // it.
        ModelRuntime runtime;

        ASSERT_NE (oscCom, nullptr);
        ASSERT_NE (udpConnection, nullptr);
        ASSERT_NE (oscSub, nullptr);
        ASSERT_NE (messageQueue, nullptr);
        ASSERT_NE (mixerTree, nullptr);
        ASSERT_NE (localTree, nullptr);
        EXPECT_FALSE (runtime.isStarted());
        EXPECT_FALSE (oscSub->isThreadRunning());
        EXPECT_FALSE (messageQueue->isThreadRunning());
    }

    // Destroying the runtime resets each global it installed to null.
    EXPECT_EQ (oscCom, nullptr);
    EXPECT_EQ (udpConnection, nullptr);
    EXPECT_EQ (oscSub, nullptr);
    EXPECT_EQ (messageQueue, nullptr);

    // Nothing was loaded, so nothing may overwrite the user's settings.
    EXPECT_FALSE (getSettingsFile().exists());
}

TEST_F (ModelRuntimeWindowTest, StartingRunsTheThreadsHandsOnChangesAndTheEndSavesThem)
{
    std::vector<ChangeEntry> received;

    {
        ModelRuntime runtime;
        // start runs both threads, and it saves the default state when no settings file exists
        // yet.
        runtime.start();

        EXPECT_TRUE (oscSub->isThreadRunning());
        EXPECT_TRUE (messageQueue->isThreadRunning());
        EXPECT_TRUE (getSettingsFile().existsAsFile());   // there was none: the default state is saved

        // Every change entry handed on after this point is recorded; the lambda captures received
        // by reference, so received must outlive the runtime.
        runtime.setChangeReceiver ([&] (const ChangeEntry& e) { received.push_back (e); });
        auto* name = mixerTree->find ("ch/01/config/name")->asParam();
        ASSERT_NE (name, nullptr);
        // The parsed name must come back through the runtime's change receiver; pumpUntil runs the
        // message loop until the predicate holds.
        ASSERT_TRUE (name->parseText ("Runtime"));

        EXPECT_TRUE (pumpUntil ([&]
        {
            return std::any_of (received.begin(), received.end(), [name] (const ChangeEntry& e) { return e.data == name; });
        }));
    }

    // The runtime saves on destruction, so the new name must be in the file after the scope
    // closes.
    EXPECT_TRUE (getSettingsFile().loadFileAsString().contains ("\"Runtime\""));
}

TEST_F (ModelRuntimeWindowTest, TheConnectionPageGetsTheRepliesOfAMixerNotConnected)
{
    RecordingConnectionPage page;
    // Passing the page lets the runtime hand it the replies of a mixer it is not connected to.
    ModelRuntime runtime (&page);

    FakeMixer mixer;
    ASSERT_TRUE (mixer.startOnFreeAddress());
    // The fake mixer sends to the runtime's UDP port on loopback.
    mixer.setClient ("127.0.0.1", udpConnection->getLocalPort());
    // The second argument is the name the page is checked for.
    mixer.sendMessage ("/xinfo", { mixer.getAddress().toStdString(), "on loopback", "Kite", "1.17" });

    EXPECT_TRUE (pumpUntil ([&] { return page.hasXinfoNamed ("on loopback"); }));
}
