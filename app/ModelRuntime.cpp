#include "ModelRuntime.h"

#include "link/OscCom.h"
#include "link/OscSub.h"
#include "link/UdpConnection.h"
#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/settings/Settings.h"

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
    queue->setHooks ({ [] (const char* bytes, int size)
                       {
                           if (auto* connection = udpConnection)
                               connection->send (bytes, size);
                       },
                       [] (const ChangeEntry& entry) { emulateChange (entry); },
                       {} });
    messageQueue = queue.get();

    subscriptions->startThread();
    queue->startThread();

    startModel();
    currentModelClass = juce::jlimit (0, 3, mixerTree->localPrefs->xmodel->getIndex());
}

ModelRuntime::~ModelRuntime()
{
    saveSettings();

    subscriptions->stopThread (500);
    stopMessageQueue();

    messageQueue = nullptr;
    queue.reset();
    oscSub = nullptr;
    subscriptions.reset();
    link.reset();
    oscCom = nullptr;

    setDialogs (nullptr);
}

void ModelRuntime::handleMessage (const juce::Message&)
{
}
