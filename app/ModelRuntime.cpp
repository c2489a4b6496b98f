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
    queue->setHooks ({ [] (const char* bytes, int size)
                       {
                           if (auto* connection = udpConnection)
                               connection->send (bytes, size);
                       },
                       [] (const ChangeEntry& entry) { emulateChange (entry); },
                       {} });
    installedQueue.emplace (messageQueue, queue.get());
}

ModelRuntime::~ModelRuntime()
{
    if (started)
    {
        saveSettings();

        subscriptions->stopThread (500);
        queue->stopThread (2000);
    }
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
