// Stopping while a transfer runs, at quit: every thread must stop within its limit (a thread
// killed by force ends the program) and nothing may use what is already gone. These tests open
// sockets: run them in a loopback-only network namespace.

#include "tests/support/ClosingSteps.h"
#include "tests/support/Pump.h"
#include "tests/support/LinkRig.h"
#include "tests/support/TemporaryFolder.h"

#include "app/MainContentComponent.h"
#include "model/settings/AppDataFolder.h"
#include "model/emulation/Emulation.h"

#include <gtest/gtest.h>

using namespace closingsteps;

//==============================================================================
TEST (ShutdownOrderWindowTest, QuitWhileATransferWaitsEndsCleanlyAndTheTransferStillCloses)
{
    // The program's own objects, quit while the transfer waits: for a reply that does not come,
    // or for a queue that is busy. The transfer is stopped while everything it uses still
    // exists, so its closing steps still reach the mixer.
    struct Case { const char* name; const char* model; int usbCount; bool holdQueue; };
    const Case cases[] =
    {
        { "waiting for a reply", "Kite", 0, false },
        { "waiting for the queue", "Lark", 3, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder folder ("shutdown");
        AppDataFolder::overrideUserFolder (folder.get());

        FakeMixer mixer;
        auto state = mixerstates::makeMixerState (31);
        state->stat->usbCount->setIndexFromMixer (c.usbCount);
        mixer.seedFromTree (*state);
        ASSERT_TRUE (mixer.startOnFreeAddress());

        const std::string unanswered = MixerStatusPaths()[1];

        if (! c.holdQueue)
            mixer.dropAddress (unanswered);

        auto runtime = std::make_unique<MainContentComponent>();

        // The program's queue, with the same hooks and a hold on its thread.
        QueueHold hold (*messageQueue);
        messageQueue->stopThread (2000);
        messageQueue->setHooks ({ sendThroughConnection, [] (const ChangeEntry& entry) { emulateChange (entry); },
                                  [&hold] (const ChangeEntry&) { hold.wait(); } });
        messageQueue->startThread();

        if (c.holdQueue)
            hold.hold();

        auto& network = *localTree->setup->network;
        network.ipaddr->parseText (mixer.getAddress().toRawUTF8());
        network.xmodel->parseText (c.model);
        network.sync->setIndex (0);
        mixerTree->localPrefs->autosync->setIndex (0);
        mixerTree->localPrefs->autoconnect->setIndex (1);

        oscCom->connect();
        ASSERT_TRUE (pumpUntil ([&]
        {
            return c.holdQueue ? reachedTheFence (mixer, *oscCom) : mixer.countReceived (unanswered) >= 2;
        }, 60000));

        runtime.reset();
        AppDataFolder::overrideUserFolder ({});

        EXPECT_EQ (oscCom, nullptr);
        EXPECT_EQ (messageQueue, nullptr);
        expectClosingStepsSent (mixer);
    }
}
