#include "ModelRuntime.h"

#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"
#include "model/settings/Settings.h"

ModelRuntime::ModelRuntime (osc::ConnectionHandler* connectionPage)
{
    link = std::make_unique<osc::OscCom> (connectionPage);
    installedLink.emplace (oscCom, link.get());
    subscriptions = std::make_unique<OscSub> (this);
    installedSubscriptions.emplace (oscSub, subscriptions.get());

    createTrees();

    queue = std::make_unique<CmessageQueue> (this);
    queue->setMixerRoot (mixerTree);
    queue->setHooks ({ sendThroughConnection, [] (const ChangeEntry& entry) { emulateChange (entry); }, {} });
    installedQueue.emplace (messageQueue, queue.get());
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
    if (started)
        saveSettings();

    // The subscriptions' end still says goodbye to the mixer through the link.
    installedSubscriptions.reset();
    subscriptions.reset();
    installedLink.reset();
    link.reset();
    installedQueue.reset();
    queue.reset();
}

void ModelRuntime::start()
{
    jassert (! started);

    if (started)
        return;

    started = true;
    subscriptions->startThread();
    queue->startThread();

    startModel();
    currentModelClass = juce::jlimit (0, 3, mixerTree->localPrefs->xmodel->getIndex());
}

void ModelRuntime::setChangeReceiver (ChangeReceiver receiver)
{
    changeReceiver = std::move (receiver);
}

void ModelRuntime::handleMessage (const juce::Message& message)
{
    const auto* received = dynamic_cast<const MyMessage*> (&message);

    if (received != nullptr && received->kind == myMessageChange && changeReceiver != nullptr)
        changeReceiver (received->entry);
}
