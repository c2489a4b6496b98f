// Received datagrams through the link's real dispatcher and the real trees, as they arrive from
// the network: connected or offline, from the mixer or from another address, with or without a
// request waiting for its reply. What the dispatcher hands on (values for the queue, node lines,
// meters, discovery and status replies) is then applied by the change queue as its thread would,
// with the offline emulation while offline. Nothing a datagram holds may crash the editor or read
// outside the datagram. It builds a window (never shown): run it under Xvfb.

#include "FuzzInputs.h"

#include "link/OscCom.h"
#include "link/OscSub.h"
#include "model/local/LocalTree.h"
#include "model/queue/MyMessage.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <osc/OscOutboundPacketStream.h>

#include <memory>

namespace
{
    /** Stands for the connection page: takes the replies and does nothing with them. */
    struct QuietPage : public osc::ConnectionHandler
    {
        void handleXinfoReply (const char*, const char*, const char*, const char*) override {}
        void handleStatusReply (const char*, const char*) override {}
    };

    /** The link as the program builds it, with the queue drained here instead of by its thread. */
    struct Link : public fuzzinputs::Model
    {
        Link()
        {
            oscSub = &subscriptions;
            oscCom = &com;
            com.setShowsProgressWindow (false);
            com.setMixerAddress (fuzzinputs::mixerAddress);
        }

        OscSub subscriptions { nullptr };
        QuietPage page;
        osc::OscCom com { &page };
    };

    /** The framework set up as a standalone program sets it up, and the link; both live until
        the process ends and are never destroyed, since the framework's own statics may go first
        at exit. The link controller builds its progress window (never shown) at once, which
        needs a display: run this under Xvfb. */
    Link& link()
    {
        static auto* const framework = []
        {
            juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
            return new juce::ScopedJuceInitialiser_GUI();
        }();

        static auto* const instance = new Link();
        (void) framework;
        return *instance;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& l = link();
    const auto datagram = fuzzinputs::datagramOf (data, size);

    if (datagram.empty())
        return 0;

    const auto situation = data[0];
    osc::LinkState::connected = (situation & fuzzinputs::connected) != 0;
    localTree->setup->network->connect->setIndex ((situation & fuzzinputs::connectRequested) != 0 ? 1 : 0);
    l.com.transferRunning = (situation & fuzzinputs::valuesGoingOut) != 0;

    {
        const juce::ScopedLock lock (osc::OscCom::pendingRequestLock());
        auto& request = l.com.pendingRequest;
        request.pending = (situation & fuzzinputs::requestPending) != 0;
        request.bytes.clear();

        if (request.pending)
        {
            // A query as the link sends it: the address and an empty type-tag string.
            const auto& path = fuzzinputs::requestPaths()[data[1] % fuzzinputs::requestPaths().size()];
            char query[128];
            osc::OutboundPacketStream stream (query, sizeof (query));
            stream << osc::BeginMessage (path.c_str()) << osc::EndMessage;
            request.bytes.assign (query, query + stream.Size());
        }
    }

    const auto* sender = (situation & fuzzinputs::fromStranger) != 0 ? fuzzinputs::strangerAddress : fuzzinputs::mixerAddress;
    l.com.handleMessage (MyMessage (datagram.data(), (int) datagram.size(), sender, 10024));
    l.queue.drain();
    return 0;
}
