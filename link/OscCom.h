#pragma once

#include "MeterInbox.h"
#include "model/queue/LinkState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MyMessage;
class UdpConnection;

namespace osc
{
    /** What the link calls of the connection page: the replies it gets while not connected. */
    class ConnectionHandler
    {
    public:
        virtual ~ConnectionHandler() = default;

        virtual void handleXinfoReply (const char* ip, const char* name, const char* model, const char* firmware) = 0;
        virtual void handleStatusReply (const char* ip, const char* name) = 0;
    };

    /** The link's one outstanding request: its bytes, a pending flag and a resend count. */
    struct PendingRequest
    {
        std::vector<char> bytes;             // guarded by pendingRequestLock
        std::atomic<bool> pending { false };
        std::atomic<int32_t> resendCount { 0 };
    };

    /** The link controller between the node tree and the mixer: owns the UDP connection,
        dispatches every received datagram (the connected mixer's parameter messages, node lines
        and meter packets on the receive thread, everything else on the message thread), holds
        the connected flag and the pending request, connects and disconnects, and runs the full
        state transfer on its own thread behind the progress window "Transferring parameters...". */
    class OscCom : public juce::ThreadWithProgressWindow,
                   public juce::MessageListener,
                   public LinkState
    {
    public:
        /** page gets the "/xinfo" and "/status" replies. */
        explicit OscCom (ConnectionHandler* page);
        ~OscCom() override;

        void handleMessage (const juce::Message& message) override;

        /** Asks for an address; with twice, the request goes out twice at once (one request
            step's first copy and its immediate resend). */
        void sendQuery (const char* address, bool twice = false);
        void sendNodeValues (const char* path);
        bool sendAddress (const char* address);
        void sendUnsubscribeAll();
        void sendDiscoveryProbe (const char* address);

        /** Sends the pending request again; callers hold pendingRequestLock. */
        void resendPending();

        /** Takes a bank's values that came: the bank, its values and their count. */
        using MeterDelivery = std::function<void (int bank, const MeterValue* values, int count)>;

        /** Hands deliver each bank whose values came since the last call, the latest of them.
            False when no bank came. Message thread only. */
        bool takeMeters (const MeterDelivery& deliver);

        /** Whether a meter packet from the mixer (one blob, its values accepted or not) came
            since the last call while connected. The lost-link watch asks on its own thread, so
            a busy message thread never makes a live link look lost. Any thread. */
        bool takeMeterPacketArrival() { return meterInbox.takeArrival(); }

        /** Whether the main window's display frames call takeMeters from now on. While they do
            not, a packet asks for a message that has the subscriptions post the banks to their
            target. Message thread only. */
        void setMetersTakenAtFrames (bool taken);

        void setMixerAddress (const char* address);
        void connect();
        void disconnect();

        /** Starts the full state transfer (behind the progress window unless it is switched
            off). The background poll decides under the same lock whether a transfer runs, so it
            never touches the request of a transfer that has just started. */
        void startTransfer();

        /** Whether a full transfer is under way: from its start until its closing steps are
            done. Any thread. */
        bool isTransferring() const { return transferring.load() && isThreadRunning(); }

        /** Called on the message thread once a transfer has done its closing steps. */
        std::function<void()> onTransferEnded;

        /** The full state transfer (runs on this object's thread). */
        void run() override;

        /** Whether connect starts the transfer behind its modal progress window (the default) or
            as a bare thread, for callers that cannot show a window. */
        void setShowsProgressWindow (bool shouldShow) noexcept { showsProgressWindow = shouldShow; }

        PendingRequest pendingRequest;
        std::atomic<bool> transferRunning { false };

        /** Signalled when an answer to the pending request leaves the waiting transfer
            something to do (nextRequest below tells), so that it wakes at once instead of
            polling the flag; the receive thread signals it once its burst is queued. */
        juce::WaitableEvent replyArrived;

        /** Runs at once on the thread that finds the pending request answered, under
            pendingRequestLock: true when it has sent the next request and the transfer need not
            wake for this answer; false when the list is done or a progress step is due. The
            transfer sets it while it walks a list of queries. Guarded by pendingRequestLock. */
        std::function<bool()> nextRequest;

        static juce::CriticalSection& pendingRequestLock();

        /** Shows the transfer's progress, 0.0 to 1.0. Only the transfer's own thread calls it. */
        virtual void showProgress (double value);

    private:
        void threadComplete (bool userPressedCancel) override;
        void showProgressWindow (bool shouldShow);
        static void repaintDesktopArea (juce::Rectangle<int> screenArea);
        bool takeOnReceiveThread (const char* datagram, int32_t length, const juce::String& sender, int senderPort);
        void endReceiveBurst();
        void dispatchFromMixer (const char* datagram, int32_t length, bool inBurst);
        bool isFromMixer (const juce::String& senderAddress, int senderPort) const;
        void dispatchWhileDisconnected (const char* datagram, int32_t length, const MyMessage& received);
        void receiveMeters (const char* datagram, int32_t length);
        void handleNodeReply (const char* datagram, int32_t length, bool inBurst);
        void decideSynchronisation();
        void answerPendingRequest (const char* path, size_t length, bool inBurst);

        ConnectionHandler* page;
        MeterInbox meterInbox { connected };    // before the connection, whose receive thread fills it
        std::unique_ptr<UdpConnection> connection;
        juce::String mixerAddress;             // written on the message thread under addressLock
        juce::CriticalSection addressLock;     // the receive thread reads the address too
        bool showsProgressWindow = true;
        std::atomic<bool> transferring { false };

        // What the receive thread's current burst of datagrams did; only that thread uses them.
        bool burstPosted = false;
        bool burstAnswered = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscCom)
    };

    /** The model texts of the mixer families and their classes live with the mixer tree. */
}

/** The one link controller; null until the main component has created it. */
extern osc::OscCom* oscCom;
