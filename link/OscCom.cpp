#include "OscCom.h"

#include "MeterDatagram.h"
#include "OscSub.h"
#include "UdpConnection.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/DatagramSize.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"
#include "model/queue/OscForms.h"
#include "model/queue/TreeText.h"
#include "model/services/Dialogs.h"

#include <osc/OscOutboundPacketStream.h>
#include <osc/OscReceivedElements.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>

osc::OscCom* oscCom = nullptr;
juce::CriticalSection& osc::OscCom::pendingRequestLock()
{
    // Built at its first use, so no order of the static set-up can find it unbuilt.
    static juce::CriticalSection lock;
    return lock;
}

namespace osc
{
    namespace
    {
        constexpr int addressOnlyBufferSize = 128;
        constexpr int maxNodeValuesSize = 1499;
        constexpr int addressChangeWaitMs = 200;
        constexpr int probeWaitMs = 20;
        constexpr int snapshotLoadWaitMs = 10;
        constexpr int transferStopTimeoutMs = 10000;

        /** An address followed by the type-tag string "," alone; empty when it does not fit. */
        std::vector<char> buildAddressOnly (const char* address)
        {
            char buffer[addressOnlyBufferSize];

            try
            {
                OutboundPacketStream stream (buffer, sizeof (buffer));
                stream << BeginMessage (address) << EndMessage;
                return { buffer, buffer + stream.Size() };
            }
            catch (const Exception&)
            {
                return {};
            }
        }

        /** The first string of a request, never reaching past its bytes. */
        std::string_view requestAddress (const std::vector<char>& bytes)
        {
            const auto end = std::find (bytes.begin(), bytes.end(), '\0');
            return { bytes.data(), (size_t) (end - bytes.begin()) };
        }

        std::string_view withoutLeadingSlash (std::string_view path)
        {
            if (! path.empty() && path.front() == '/')
                path.remove_prefix (1);

            return path;
        }

        /** The path that begins a TreeText line: everything up to the first space or control byte. */
        std::string_view linePath (const char* line)
        {
            size_t length = 0;

            while ((unsigned char) line[length] > ' ')
                ++length;

            return { line, length };
        }

        bool endsWith (std::string_view text, std::string_view end)
        {
            return text.size() >= end.size() && text.compare (text.size() - end.size(), end.size(), end) == 0;
        }

        /** Reads exactly count string arguments of a checked datagram; false for any other shape.
            The pointers point into the datagram. */
        bool readStrings (const char* datagram, int32_t length, const char** strings, int count)
        {
            try
            {
                const ReceivedPacket packet (datagram, length);
                const ReceivedMessage message (packet);

                if ((int) message.ArgumentCount() != count)
                    return false;

                auto argument = message.ArgumentsBegin();

                for (int i = 0; i < count; ++i, ++argument)
                {
                    if (! argument->IsString())
                        return false;

                    strings[i] = argument->AsStringUnchecked();
                }

                return true;
            }
            catch (const std::exception&)
            {
                return false;
            }
        }
    }

    //==============================================================================
    OscCom::OscCom (ConnectionHandler* connectionPage)
        : juce::ThreadWithProgressWindow ("Transferring parameters...", true, true, transferStopTimeoutMs),
          page (connectionPage)
    {
        if (auto* window = getAlertWindow())
        {
            window->setColour (juce::AlertWindow::textColourId, juce::Colour (0xffededed));
            window->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xff515050));
            window->setColour (juce::AlertWindow::outlineColourId, juce::Colour (0xff42f2e8));
        }

        // Hidden, the window would still keep a native window with a repaint timer of its own,
        // and the bar animates on a timer while it counts as visible: both only while it shows.
        showProgressWindow (false);

        connected = false;

        // The framework makes a listener's weak reference when the first message is posted to
        // it; the receive thread and the transfer's thread both post here, so it is made now,
        // before either runs.
        const juce::WeakReference<juce::MessageListener> postedTo (this);
        juce::ignoreUnused (postedTo);

        // Opened on the broadcast address, so the receive thread runs from the start and
        // discovery replies arrive before any mixer is chosen.
        connection = std::make_unique<UdpConnection> (this, [this] (const char* datagram, int32_t length,
                                                                    const juce::String& sender, int senderPort)
        {
            return takeOnReceiveThread (datagram, length, sender, senderPort);
        },
        [this] { endReceiveBurst(); });
        udpConnection = connection.get();
        connection->open ("255.255.255.255");
    }

    OscCom::~OscCom()
    {
        // A running transfer sends through the connection: it has to end before that goes.
        stopThread (transferStopTimeoutMs);

        if (udpConnection == connection.get())
            udpConnection = nullptr;

        connection.reset();

        if (oscCom == this)
            oscCom = nullptr;
    }

    //==============================================================================
    void OscCom::handleMessage (const juce::Message& incoming)
    {
        const auto* received = dynamic_cast<const MyMessage*> (&incoming);

        if (received == nullptr)
            return;

        if (received->kind == myMessageTransferEnded)
        {
            if (onTransferEnded != nullptr)
                onTransferEnded();

            return;
        }

        // No frame takes the meters: they go to the views as messages of their own.
        if (received->kind == myMessageMeters)
        {
            takeMeters ([] (int bank, const MeterValue* values, int count)
            {
                if (oscSub != nullptr)
                    oscSub->postMeterBank (bank, values, count);
            });

            return;
        }

        if (received->kind != myMessageDatagram)
            return;

        const char* datagram = received->data.data();
        const auto length = (int32_t) received->data.size();

        // Every step below reads the datagram as OSC; a broken one goes no further.
        if (! isWellFormedOscMessage (datagram, length))
            return;

        if (isConnected())
        {
            // Only the mixer we are connected to may change the tree or answer our requests.
            if (isFromMixer (received->senderAddress, received->senderPort))
                dispatchFromMixer (datagram, length, false);

            return;
        }

        dispatchWhileDisconnected (datagram, length, *received);
    }

    bool OscCom::takeOnReceiveThread (const char* datagram, int32_t length, const juce::String& sender, int senderPort)
    {
        // While connected, the mixer's parameter messages and node lines are queued, and the
        // pending request answered, straight from the receive thread: through the message
        // thread each reply would wait behind whatever that thread is doing (the views' work on
        // the replies before it among it), and the transfer waits for every reply. The queue
        // gets them in the order they came. Meter packets wait in the meter inbox for the
        // message thread, which owns their banks. Everything that comes while not connected
        // still goes the message thread's way. The acquire pairs with connect's store: the trees
        // and the queue were set up before it.
        if (! connected.load (std::memory_order_acquire)
            || (datagram[0] != '/' && std::strncmp (datagram, "node", 4) != 0 && std::strncmp (datagram, "meters/", 7) != 0))
            return false;

        if (isWellFormedOscMessage (datagram, length) && isFromMixer (sender, senderPort))
            dispatchFromMixer (datagram, length, true);

        return true;
    }

    void OscCom::endReceiveBurst()
    {
        // The transfer first: it sends the next request while the queue applies the replies.
        if (std::exchange (burstAnswered, false))
            replyArrived.signal();

        if (std::exchange (burstPosted, false))
            if (auto* queue = messageQueue)
                queue->wake();
    }

    void OscCom::dispatchFromMixer (const char* datagram, int32_t length, bool inBurst)
    {
        if (datagram[0] == '/')
        {
            const std::string_view address (datagram);   // terminated inside a checked datagram

            // While our own values go out, the mixer echoes pans that would undo them.
            if (transferRunning && endsWith (address, "/pan"))
                return;

            // Queued before it answers: an answer that ends a list lets the transfer go on (its
            // own timer may wake it before this burst ends), and what it reads next it reads once
            // the queue has applied everything posted so far, so this reply must be among it. The
            // copy costs next to nothing: the next query still goes out at once.
            if (auto* queue = messageQueue)
            {
                auto copy = std::make_unique<char[]> ((size_t) length);
                std::memcpy (copy.get(), datagram, (size_t) length);

                ChangeEntry entry;
                entry.kind = changeDatagram;
                entry.index = (uint16_t) length;
                entry.data = copy.release();   // the queue thread frees it

                // The receive thread wakes the queue once its burst is taken.
                queue->post (entry, false, ! inBurst);

                if (inBurst)
                    burstPosted = true;
            }

            answerPendingRequest (address.data(), address.size(), inBurst);
        }
        else if (std::strncmp (datagram, "meters/", 7) == 0)
        {
            receiveMeters (datagram, length);
        }
        else if (std::strncmp (datagram, "node", 4) == 0)
        {
            handleNodeReply (datagram, length, inBurst);
        }
    }

    void OscCom::receiveMeters (const char* datagram, int32_t length)
    {
        const auto meters = readMeterDatagram (datagram, length);

        // postMessage takes over the message: the framework deletes it after delivery.
        if (meterInbox.put (meters))
            postMessage (new MyMessage (myMessageMeters));
    }

    bool OscCom::takeMeters (const MeterDelivery& deliver)
    {
        MeterInbox::Taken taken;

        // Whatever waits came while the link was up: the inbox keeps nothing once the link is
        // down, and disconnect empties it after lowering the flag. Values taken as the link goes
        // down (its disconnect on the subscription thread) are cleared with the banks after.
        if (! meterInbox.take (taken))
            return false;

        for (int bank = 0; bank < meterBankCount; ++bank)
            if ((taken.banks & (1u << bank)) != 0)
                deliver (bank, taken.values + 100 * bank, MeterBankSizes[bank]);

        return taken.banks != 0;
    }

    void OscCom::setMetersTakenAtFrames (bool taken)
    {
        // Values left waiting for a frame that no longer comes go as a message.
        if (meterInbox.setTakenAtFrames (taken))
            postMessage (new MyMessage (myMessageMeters));
    }

    void OscCom::handleNodeReply (const char* datagram, int32_t length, bool inBurst)
    {
        const char* line = nullptr;

        if (! readStrings (datagram, length, &line, 1))
            return;

        const auto lineLength = std::strlen (line);

        if (mixerTree != nullptr)
        {
            auto text = std::make_unique<char[]> (lineLength + 1);
            std::memcpy (text.get(), line, lineLength + 1);
            postTextJob (mixerTree, std::move (text), (int32_t) lineLength);
        }

        const auto path = linePath (line);
        answerPendingRequest (path.data(), path.size(), inBurst);
    }

    void OscCom::answerPendingRequest (const char* path, size_t length, bool inBurst)
    {
        // A node line names its path with or without the leading '/'; the path is compared
        // whole, so neither a longer path nor an empty one answers.
        const auto replyPath = withoutLeadingSlash ({ path, length });

        if (replyPath.empty())
            return;

        const juce::ScopedLock lock (pendingRequestLock());

        if (! pendingRequest.pending || withoutLeadingSlash (requestAddress (pendingRequest.bytes)) != replyPath)
            return;

        std::vector<char>().swap (pendingRequest.bytes);
        pendingRequest.pending = false;
        pendingRequest.resendCount = 0;

        if (nextRequest != nullptr && nextRequest())
            return;

        // The receive thread wakes the transfer once its burst is taken (and queued).
        if (inBurst)
            burstAnswered = true;
        else
            replyArrived.signal();
    }

    bool OscCom::isFromMixer (const juce::String& senderAddress, int senderPort) const
    {
        // The mixer answers from the port it listens on; another program on its host (or one
        // that borrows its address) sends from a port of its own.
        const juce::ScopedLock lock (addressLock);
        return senderAddress == mixerAddress && senderPort == UdpConnection::mixerPort;
    }

    void OscCom::dispatchWhileDisconnected (const char* datagram, int32_t length, const MyMessage& received)
    {
        if (std::strncmp (datagram, "/xinf", 5) == 0)
        {
            const char* reply[4] = {};   // IP address, name, model, firmware

            // A reply that names another address than its own would point the editor elsewhere.
            if (! readStrings (datagram, length, reply, 4) || received.senderAddress != reply[0])
                return;

            if (oscSub != nullptr)
                oscSub->resetStatusRefreshStamp();

            if (page != nullptr)
                page->handleXinfoReply (reply[0], reply[1], reply[2], reply[3]);

            if (localTree != nullptr)
                localTree->setup->network->status->setIndex (connectionDisconnected);
        }
        else if (std::strcmp (datagram, "/status") == 0)
        {
            const char* reply[3] = {};   // state, IP address, name

            if (! readStrings (datagram, length, reply, 3) || ! isFromMixer (received.senderAddress, received.senderPort))
                return;

            if (page != nullptr && localTree != nullptr && localTree->setup->network->connect->getIndex() > 0)
                page->handleStatusReply (reply[1], reply[2]);
        }
    }

    //==============================================================================
    void OscCom::sendQuery (const char* address, bool twice)
    {
        if (address == nullptr || ! isConnected() || connection == nullptr)
            return;

        auto request = buildAddressOnly (address);

        if (request.empty())
            return;

        // The dispatcher and the resends read the request under this lock, so it is replaced
        // (and the old one freed) only under it.
        const juce::ScopedLock lock (pendingRequestLock());
        pendingRequest.bytes = std::move (request);
        pendingRequest.pending = true;

        if (twice)
            connection->sendTwice (pendingRequest.bytes.data(), (int32_t) pendingRequest.bytes.size());
        else
            connection->send (pendingRequest.bytes.data(), (int32_t) pendingRequest.bytes.size());
    }

    void OscCom::sendNodeValues (const char* path)
    {
        if (path == nullptr || connection == nullptr || mixerTree == nullptr)
            return;

        const char* relative = path[0] == '/' ? path + 1 : path;
        auto* node = mixerTree->findPath (relative, (int32_t) std::strlen (relative));

        if (node == nullptr)
            return;

        std::vector<char> request ((size_t) maxDatagramSize);
        OutboundPacketStream stream (request.data(), request.size());
        const auto size = node->buildOscMessage (stream);
        request.resize ((size_t) size);

        const juce::ScopedLock lock (pendingRequestLock());
        pendingRequest.bytes = std::move (request);

        if (isConnected() && size >= 1 && size <= maxNodeValuesSize)
        {
            pendingRequest.pending = true;
            connection->send (pendingRequest.bytes.data(), size);
        }
    }

    bool OscCom::sendAddress (const char* address)
    {
        if (address == nullptr || connection == nullptr)
            return false;

        const auto bytes = buildAddressOnly (address);
        return ! bytes.empty() && connection->send (bytes.data(), (int32_t) bytes.size());
    }

    void OscCom::sendUnsubscribeAll()
    {
        sendAddress ("/unsubscribe");
    }

    void OscCom::sendDiscoveryProbe (const char* address)
    {
        if (address != nullptr && connection != nullptr && connection->isOpen())
            connection->sendProbeTo (address);

        juce::Thread::sleep (probeWaitMs);
    }

    void OscCom::resendPending()
    {
        // Re-entrant: the callers already hold it, but the bytes are never read without it.
        const juce::ScopedLock lock (pendingRequestLock());

        if (connection != nullptr && ! pendingRequest.bytes.empty())
            connection->send (pendingRequest.bytes.data(), (int32_t) pendingRequest.bytes.size());
    }

    //==============================================================================
    void OscCom::setMixerAddress (const char* address)
    {
        const juce::String text (address != nullptr ? address : "");

        {
            const juce::ScopedLock lock (addressLock);

            if (text == mixerAddress)
                return;

            mixerAddress = text;
        }

        if (connection != nullptr)
        {
            connection->reopen (text);
            juce::Thread::sleep (addressChangeWaitMs);
        }
    }

    void OscCom::connect()
    {
        if (connection == nullptr || mixerTree == nullptr || localTree == nullptr)
            return;

        auto& network = *localTree->setup->network;
        const juce::String address (network.ipaddr->getString());
        const juce::String model (network.xmodel->getString());

        setMixerAddress (address.toRawUTF8());
        mixerTree->localPrefs->ipaddr->parse (address.toRawUTF8(), (int32_t) address.getNumBytesAsUTF8());
        currentModelClass = modelClassFromText (model.toRawUTF8(), currentModelClass);

        connected = true;
        pendingRequest.resendCount = 0;

        // The subscription thread may be sleeping between keep-alives; its beats start now.
        if (oscSub != nullptr)
            oscSub->notify();

        network.status->setIndex (connectionConnected);

        // A snapshot named on the command line is loaded by the mixer before anything is read.
        auto* snapshot = localTree->mixersnapshot;

        if (snapshot->getIndex() > 0 && localTree->autoconnsync->getIndex() == 1)
        {
            mixerTree->snap->load->setIndex (snapshot->getIndex());
            snapshot->setIndex (0);
            network.sync->setIndex (1);
            juce::Thread::sleep (snapshotLoadWaitMs);
        }

        decideSynchronisation();
        startTransfer();
    }

    void OscCom::startTransfer()
    {
        const juce::ScopedLock sl (OscSub::subscriptionLock());
        transferring = true;

        if (showsProgressWindow)
        {
            showProgressWindow (true);
            launchThread();
        }
        else
        {
            startThread();
        }
    }

    void OscCom::threadComplete (bool)
    {
        showProgressWindow (false);
    }

    void OscCom::showProgressWindow (bool shouldShow)
    {
        auto* window = getAlertWindow();

        if (window == nullptr)
            return;

        for (auto* child : window->getChildren())
            if (auto* bar = dynamic_cast<juce::ProgressBar*> (child))
                bar->setVisible (shouldShow);

        // The framework's launch makes the window visible; it must be on the desktop by then.
        if (shouldShow && ! window->isOnDesktop())
        {
            window->addToDesktop();
        }
        else if (! shouldShow && window->isOnDesktop())
        {
            // Under an X server without a compositor the window's last picture stayed on the
            // screen where it had been ("Transferring parameters... 0%" over the strips after a
            // finished transfer) until something drew there: the windows beneath draw it anew.
            const auto covered = window->getScreenBounds();
            window->removeFromDesktop();
            repaintDesktopArea (covered);
        }
    }

    void OscCom::repaintDesktopArea (juce::Rectangle<int> screenArea)
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing())
                window->repaint (window->getLocalArea (nullptr, screenArea).getIntersection (window->getLocalBounds()));
    }

    void OscCom::showProgress (double value)
    {
        setProgress (value);
    }

    void OscCom::decideSynchronisation()
    {
        auto& prefs = *mixerTree->localPrefs;
        auto* sync = localTree->setup->network->sync;
        const auto autoconnsync = localTree->autoconnsync->getIndex();

        if (prefs.autosync->getIndex() != 0 || autoconnsync > 1)
        {
            sync->setIndex (1);
            return;
        }

        if (prefs.autoconnect->getIndex() != 0 || autoconnsync != 0)
            return;

        const DialogRequest question { "Synchronize (recommended)", "Do you want to transfer current settings?",
                                       { "Mixer -> PC", "PC -> Mixer", "Cancel" }, DialogRequest::Icon::question };
        const auto answer = dialogs().ask (question);

        if (answer == 0)
        {
            prefs.syncdir->setIndex (0);
            sync->setIndex (1);
            return;
        }

        if (answer == 1)
        {
            const DialogRequest confirmation { "Synchronize from PC", "Mixer parameters will be set to current Edit settings!",
                                               { "Continue", "Cancel" }, DialogRequest::Icon::question };

            if (dialogs().ask (confirmation) == 0)
            {
                prefs.syncdir->setIndex (1);
                sync->setIndex (1);
                return;
            }
        }

        sync->setIndex (0);
    }

    void OscCom::disconnect()
    {
        if (oscSub != nullptr)
            oscSub->stopAllMeterBanks();

        connected = false;

        // What waits came from the link that went down: a connect may come before the next
        // display frame, and the take after it would show the old values on the new link. The
        // flag falls first, so a packet the receive thread read before it stays out.
        meterInbox.discard();

        if (oscSub != nullptr)
            oscSub->resetReceiveTime();

        // The message thread copies meter blobs into the banks; only it may clear them.
        if (juce::MessageManager::existsAndIsCurrentThread())
            OscSub::clearMeterBanks();
        else
            juce::MessageManager::callAsync ([] { OscSub::clearMeterBanks(); });

        if (localTree != nullptr)
        {
            auto& network = *localTree->setup->network;
            network.status->setIndex (connectionDisconnected);
            network.connect->setIndex (0);
            network.sync->setIndex (0);
        }
    }
}
