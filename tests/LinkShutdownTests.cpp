// Stopping while a transfer runs, for the link alone: when the link controller goes, and when the
// user gives up a lost link. Every thread must stop within its limit and nothing may use what is
// already gone. These tests open sockets: run them in a loopback-only network namespace.

#include "tests/support/ClosingSteps.h"
#include "tests/support/Pump.h"
#include "tests/support/LinkRig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace closingsteps;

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

    // The last sign of life, a meter packet (its values reach the bank once the receive thread
    // has taken it), noted by the next beat; then ten seconds of silence, and "Cancel" to the
    // question (asked when the link does not reconnect by itself).
    mixerTree->localPrefs->autoconnect->setIndex (0);
    rig.dialogs.script ({ 1 });
    rig.mixer.setMeterValues (4, std::vector<int16_t> ((size_t) MeterBankSizes[4], -300));
    ASSERT_TRUE (rig.mixer.sendMeterBlob (4));
    ASSERT_TRUE (pumpUntil ([] { return meterBankValues (4)[0] == -300; }));
    rig.beatFor (LinkRig::beat + 10000 + LinkRig::beat);

    ASSERT_EQ (rig.dialogs.getAsked().size(), 1u);
    EXPECT_EQ (rig.dialogs.getAsked()[0].title, "       Lost connection!");
    EXPECT_FALSE (rig.com->isThreadRunning());
    EXPECT_FALSE (osc::LinkState::isConnected());
    EXPECT_EQ (localTree->setup->network->status->getIndex(), connectionSearching);
}
