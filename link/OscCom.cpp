#include "OscCom.h"

#include "UdpConnection.h"

// Placeholder bodies until the link controller lands.
osc::OscCom* oscCom = nullptr;
juce::CriticalSection osc::OscCom::pendingRequestLock;

namespace osc
{
    OscCom::OscCom (ConnectionHandler* connectionPage)
        : juce::ThreadWithProgressWindow ("Transferring parameters...", true, true, 10000),
          page (connectionPage)
    {
    }

    OscCom::~OscCom() = default;
    void OscCom::handleMessage (const juce::Message&) {}
    void OscCom::sendQuery (const char*) {}
    void OscCom::sendNodeValues (const char*) {}
    bool OscCom::sendAddress (const char*) { return false; }
    void OscCom::sendUnsubscribeAll() {}
    void OscCom::sendDiscoveryProbe (const char*) {}
    void OscCom::resendPending() {}
    void OscCom::setMixerAddress (const char*) {}
    void OscCom::connect() {}
    void OscCom::disconnect() {}
}
