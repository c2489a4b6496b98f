#include "ModelRuntime.h"

#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/Emulation.h"
#include "model/MessageQueue.h"
#include "model/MixerTree.h"
#include "model/Settings.h"

ModelRuntime::ModelRuntime()
{
    setDialogs (&alertDialogs);

    link = std::make_unique<osc::OscCom> (nullptr);
    oscCom = link.get();
    subscriptions = std::make_unique<OscSub> (this);
    oscSub = subscriptions.get();

    createTrees();

    queue = std::make_unique<CmessageQueue> (this);
    queue->setMixerRoot (mixerTree);
    queue->setHooks ({ sendThroughConnection, [] (const ChangeEntry& entry) { emulateChange (entry); }, {} });
    messageQueue = queue.get();

    subscriptions->startThread();
    queue->startThread();

    startModel();
    currentModelClass = juce::jlimit (0, 3, mixerTree->localPrefs->xmodel->getIndex());
}

ModelRuntime::~ModelRuntime()
{
    // Threads stop before anything they use goes: the subscription thread first (no loss
    // question opens meanwhile), then the transfer, whose closing steps still use the queue, the
    // subscriptions and the connection, then the queue. Every wait of theirs ends on the stop
    // request, so none of them needs more than its limit.
    subscriptions->stopThread (500);
    link->stopThread (10000);
    stopMessageQueue();

    // The tree no longer changes under the save.
    saveSettings();

    // The subscriptions' end still says goodbye to the mixer through the link.
    oscSub = nullptr;
    subscriptions.reset();
    oscCom = nullptr;
    link.reset();
    messageQueue = nullptr;
    queue.reset();

    setDialogs (nullptr);
}

void ModelRuntime::handleMessage (const juce::Message&)
{
}
