// Stopping while a transfer runs: at quit, when the link controller goes, and when the user
// gives up a lost link. Every thread must stop within its limit (a thread killed by force ends
// the program) and nothing may use what is already gone. These tests open sockets: run them in a
// loopback-only network namespace.

#include "tests/support/Pump.h"
#include "tests/support/LinkRig.h"
#include "tests/support/TemporaryFolder.h"

#include "app/MainContentComponent.h"
#include "link/TransferPaths.h"
#include "model/settings/AppDataFolder.h"
#include "model/emulation/Emulation.h"

#include <gtest/gtest.h>

namespace
{
    /** The transfer of a model with a USB step has made its last status request and had it
        answered: it goes on to wait until the queue has applied the replies. */
    bool reachedTheFence (const FakeMixer& mixer, const osc::OscCom& link)
    {
        return mixer.countReceived (MixerStatusPaths().back()) > 0 && ! link.pendingRequest.pending;
    }

    /** The meter banks that "/batchsubscribe" asked for, leaving out those the channel area
        keeps for its pages (0, 3 and 7, renewed at every tab change and at connecting). */
    std::vector<std::string> transferBanks (const std::vector<FakeMixer::Datagram>& received)
    {
        std::vector<std::string> banks;

        for (const auto& d : received)
        {
            std::string address;
            FakeMixer::Arguments arguments;

            if (d.address == "/batchsubscribe" && FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), address, arguments)
                && arguments.size() > 1)
            {
                const auto bank = std::get<std::string> (arguments[1]);

                if (bank != "/meters/0" && bank != "/meters/3" && bank != "/meters/7")
                    banks.push_back (bank);
            }
        }

        return banks;
    }

    /** The closing steps of a transfer reached the mixer: its clock and the subscriptions of
        meter banks 1 and 6. */
    void expectClosingStepsSent (FakeMixer& mixer)
    {
        EXPECT_TRUE (mixer.waitForCount ("/-action/setclock", 1, 5000));
        ASSERT_TRUE (mixer.waitUntil ([] (const std::vector<FakeMixer::Datagram>& received) { return transferBanks (received).size() >= 2; }, 5000));
        EXPECT_EQ (transferBanks (mixer.getReceived()), (std::vector<std::string> { "/meters/1", "/meters/6" }));
    }
}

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

TEST (ShutdownOrderWindowTest, TheLinkControllerStopsItsTransferBeforeItsConnectionGoes)
{
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    rig.prepareConnect ("Kite", 0, 0);
    rig.queue.startThread();

    // A request the mixer never answers keeps the transfer waiting.
    rig.mixer.dropAddress (MixerStatusPaths().front());
    rig.com->connect();
    ASSERT_TRUE (rig.pumpUntilReceived (MixerStatusPaths().front(), 2));

    // The queue also sends through the connection; as at quit, it has stopped before.
    rig.queue.stopThread (2000);
    rig.com.reset();

    expectClosingStepsSent (rig.mixer);
}

TEST (ShutdownOrderWindowTest, ConcurrentCancelAfterALostLinkWhileTheTransferWaitsForTheQueue)
{
    // The user declines to reconnect: the subscription thread stops the transfer, allowing it
    // 1000 ms. The transfer waits for the queue, which is busy with something else.
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer (2));
    rig.prepareConnect ("Lark", 0, 0);
    rig.queue.startThread();
    rig.queueHold.hold();

    rig.com->connect();
    ASSERT_TRUE (pumpUntil ([&] { return reachedTheFence (rig.mixer, *rig.com); }, 60000));

    // The last sign of life, then ten seconds of silence; "Cancel" to the question (asked
    // when the link does not reconnect by itself).
    mixerTree->localPrefs->autoconnect->setIndex (0);
    rig.dialogs.script ({ 1 });
    rig.sub.touchReceiveTime();
    rig.beatFor (10000 + LinkRig::beat);

    ASSERT_EQ (rig.dialogs.getAsked().size(), 1u);
    EXPECT_EQ (rig.dialogs.getAsked()[0].title, "       Lost connection!");
    EXPECT_FALSE (rig.com->isThreadRunning());
    EXPECT_FALSE (osc::LinkState::isConnected());
    EXPECT_EQ (localTree->setup->network->status->getIndex(), connectionSearching);
}
