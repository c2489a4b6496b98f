#include "OscSub.h"

#include "OscCom.h"
#include "TransferPaths.h"
#include "UdpConnection.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/DatagramSize.h"
#include "model/queue/MessageQueue.h"
#include "model/queue/MyMessage.h"
#include "model/services/Dialogs.h"

#include <osc/OscOutboundPacketStream.h>

#include <algorithm>
#include <chrono>
#include <cstring>

OscSub* oscSub = nullptr;
juce::CriticalSection& OscSub::subscriptionLock()
{
    // Built at its first use, so no order of the static set-up can find it unbuilt.
    static juce::CriticalSection lock;
    return lock;
}

namespace
{
    constexpr int startWaitMs = 1000;
    constexpr uint64_t beatMs = 50;
    constexpr uint64_t renewAfterMs = 2000;
    constexpr uint64_t keepAliveMs = 2000;
    constexpr uint64_t lossAfterMs = 10000;
    constexpr uint64_t statusRefreshMs = 1000;

    constexpr uint32_t renewalsPerSubscription = 5;    // a fresh subscription follows the fifth renewal
    constexpr int32_t pollResendEvery = 20;             // beats between resends of a pending poll request
    constexpr int32_t pollGiveUpAfter = 100;

    /** The two OSC names of each meter bank. */
    struct MeterAlias
    {
        const char* replyAddress;
        const char* subscribeAddress;
    };

    const MeterAlias MeterAliasTable[meterBankCount] =
    {
        { "meters/0", "/meters/0" }, { "meters/1", "/meters/1" }, { "meters/2", "/meters/2" },
        { "meters/3", "/meters/3" }, { "meters/4", "/meters/4" }, { "meters/5", "/meters/5" },
        { "meters/6", "/meters/6" }, { "meters/7", "/meters/7" }, { "meters/8", "/meters/8" },
        { "meters/9", "/meters/9" },
    };

    /** The bank whose rate follows the second update-rate preference (the analyser's). */
    constexpr int analyserBank = 4;

    bool isBank (int bank) noexcept { return bank >= 0 && bank < meterBankCount; }

    bool isConnected() noexcept { return osc::LinkState::isConnected(); }

    uint64_t steadyMilliseconds()
    {
        using namespace std::chrono;
        return (uint64_t) duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
    }

    /** True when now is later than a stored time (0 = never) by more than the bound. Times
        stored by other threads may lie just after the now this beat read. */
    bool isOverdue (uint64_t now, uint64_t stored, uint64_t bound) noexcept
    {
        return stored != 0 && now > stored && now - stored > bound;
    }

    /** Builds one message in a buffer of its own and sends it; sends on a closed link are
        skipped by the callers. */
    template <typename BuildArguments>
    void sendMessage (const char* address, BuildArguments&& buildArguments)
    {
        if (udpConnection == nullptr)
            return;

        char buffer[maxDatagramSize];
        osc::OutboundPacketStream stream (buffer, sizeof (buffer));
        stream << osc::BeginMessage (address);
        buildArguments (stream);
        stream << osc::EndMessage;
        udpConnection->send (stream.Data(), (int32_t) stream.Size());
    }

    void sendAddressOnly (const char* address)
    {
        sendMessage (address, [] (osc::OutboundPacketStream&) {});
    }

    Cparam* networkParam (Cparam* Csetnetwork::* member)
    {
        if (localTree == nullptr || localTree->setup == nullptr || localTree->setup->network == nullptr)
            return nullptr;

        return localTree->setup->network->*member;
    }

    int32_t indexOf (const Cparam* param, int32_t fallback = 0)
    {
        return param != nullptr ? param->getIndex() : fallback;
    }

    void setIndexOf (Cparam* param, int32_t index)
    {
        if (param != nullptr)
            param->setIndex (index);
    }

    int32_t connectionStatus()
    {
        return indexOf (networkParam (&Csetnetwork::status));
    }

    void postStatusAgain()
    {
        if (auto* status = networkParam (&Csetnetwork::status))
            status->notifyChanged();
    }

    bool autoconnectIsOn()
    {
        return mixerTree != nullptr && mixerTree->localPrefs != nullptr
                && indexOf (mixerTree->localPrefs->autoconnect) != 0;
    }

    int32_t updateRateFor (int bank)
    {
        if (mixerTree == nullptr || mixerTree->localPrefs == nullptr)
            return 1;

        return 1 + indexOf (mixerTree->localPrefs->updrate[bank == analyserBank ? 1 : 0]);
    }

    int32_t selectedChannel()
    {
        return localTree != nullptr && localTree->chan != nullptr ? indexOf (localTree->chan->selidx) : 0;
    }

    void postMeterEntry (int bank)
    {
        if (messageQueue != nullptr)
            messageQueue->post (meterBankEntry (bank), false);
    }
}

OscSub::OscSub (juce::MessageListener* targetListener, Clock clockToUse)
    : juce::Thread ("OSC subs"),
      target (targetListener),
      clock (clockToUse ? std::move (clockToUse) : Clock (steadyMilliseconds))
{
}

OscSub::~OscSub()
{
    // Stopping first also ends an open lost-link question, which watches threadShouldExit.
    stopThread (2000);
    stopAllMeterBanks();
}

//==============================================================================
void OscSub::run()
{
    // The first second is idle; a stop request ends the wait at once.
    wait (startWaitMs);

    if (threadShouldExit())
        return;

    beginBeats();

    while (! threadShouldExit())
    {
        const auto now = clock();

        // A beat once more than 50 ms have passed since the last; in between the thread sleeps
        // until the next one is due (a stop request, a connect or a wanted tick ends the sleep at
        // once).
        if (now - lastTick > beatMs)
        {
            runBeat();
            lastTick = now;
            continue;
        }

        wait ((int) (nextBeatTime() - now));
    }
}

uint64_t OscSub::nextBeatTime() const
{
    const auto next = lastTick + beatMs + 1;

    // Not connected, a beat without its tick only sends the keep-alive and refreshes the status
    // when they are due: renewals and polls send nothing then, and no link can be lost.
    if (ticksWanted.load() || isConnected())
        return next;

    auto due = lastKeepAlive.load() + keepAliveMs + 1;

    if (const auto stamp = statusRefreshStamp.load(); stamp != 0)
        due = std::min (due, stamp + statusRefreshMs + 1);

    return std::max (next, due);
}

void OscSub::setTicksWanted (bool wanted)
{
    if (ticksWanted.exchange (wanted) != wanted && wanted)
        notify();
}

void OscSub::beginBeats()
{
    lastKeepAlive = clock();
}

void OscSub::runBeat()
{
    const auto now = clock();

    if (messageQueue != nullptr && ticksWanted.load())
        messageQueue->post (ChangeEntry::fromHead ((uint32_t) changeTick | (3u << 8), nullptr), false);

    renewSubscriptions (now);
    sendKeepAlive (now);
    checkForLostLink (now);
    refreshStatus (now);
    pollInBackground();
}

void OscSub::renewSubscriptions (uint64_t now)
{
    for (int bank = 0; bank < meterBankCount; ++bank)
    {
        auto& s = subscriptions[bank];

        if (s.counter.load() == 0 || ! isOverdue (now, s.time.load(), renewAfterMs))
            continue;

        const juce::ScopedLock sl (subscriptionLock());
        const auto counter = s.counter.load();

        if (counter == 0)
            continue;   // unsubscribed meanwhile

        if (counter <= renewalsPerSubscription)
        {
            renewMeterBank (bank);
            s.counter = counter + 1;
        }
        else
        {
            subscribeMeterBank (bank);
            s.counter = 2;
        }
    }
}

void OscSub::sendKeepAlive (uint64_t now)
{
    if (! isOverdue (now, lastKeepAlive.load(), keepAliveMs))
        return;

    lastKeepAlive = now;
    const juce::ScopedLock sl (subscriptionLock());

    if (isConnected())
    {
        sendAddressOnly ("/xremotenfb");
        return;
    }

    sendAddressOnly ("/xinfo");

    if (connectionStatus() <= connectionSearching)
        postStatusAgain();
    else
        statusRefreshStamp = now;
}

void OscSub::noteMeterPacket()
{
    // Meter packets are noted as the receive thread takes them, not as the views show them. A
    // disconnect between the test of the link and the note would leave the time of the link that
    // went down for the next one, lost then before its first packet: the reset waits for the note.
    const std::lock_guard<std::mutex> guard (receiveTimeLock);

    if (oscCom != nullptr && oscCom->takeMeterPacketArrival() && isConnected())
        lastMeterPacket = clock();
}

void OscSub::checkForLostLink (uint64_t now)
{
    noteMeterPacket();

    if (! isOverdue (now, lastMeterPacket.load(), lossAfterMs))
        return;

    if (! isConnected())
    {
        lastMeterPacket = now;
        return;
    }

    if (oscCom != nullptr)
        oscCom->disconnect();

    if (autoconnectIsOn() && connectionStatus() >= connectionDisconnected)
    {
        setIndexOf (networkParam (&Csetnetwork::sync), 0);
        setIndexOf (networkParam (&Csetnetwork::status), connectionSearching);
        lastMeterPacket = now;
        dialogs().tell ({ autoReconnectTitle, "Auto reconnect is active.", {}, DialogRequest::Icon::warning });
        return;
    }

    askAboutLostLink (now);
}

void OscSub::askAboutLostLink (uint64_t now)
{
    const DialogRequest question { "       Lost connection!", "         Try to reconnect?",
                                   { "Try reconnect", "Cancel" }, DialogRequest::Icon::warning };

    // The beat stays here until answered; a stop request closes the question.
    const int answer = dialogs().ask (question, [this] { return threadShouldExit(); });

    if (threadShouldExit())
        return;

    if (answer == 0 && connectionStatus() >= connectionDisconnected)
    {
        setIndexOf (networkParam (&Csetnetwork::sync), 0);
        setIndexOf (networkParam (&Csetnetwork::status), connectionSearching);
        lastMeterPacket = now;
        return;
    }

    if (oscCom != nullptr && oscCom->isThreadRunning())
    {
        oscCom->stopThread (1000);
        lastMeterPacket = now;
    }

    setIndexOf (networkParam (&Csetnetwork::status), connectionSearching);
}

void OscSub::refreshStatus (uint64_t now)
{
    if (! isOverdue (now, statusRefreshStamp.load(), statusRefreshMs))
        return;

    if (connectionStatus() < connectionConnected)
        postStatusAgain();

    statusRefreshStamp = now;
}

void OscSub::pollInBackground()
{
    // While a full transfer runs, its own request is the pending one: the poll must not resend,
    // drop or replace it. The transfer starts under this lock, so it cannot start between this
    // test and the poll's own request.
    const juce::ScopedLock sl (subscriptionLock());

    if (! isConnected() || oscCom == nullptr || oscCom->isThreadRunning()
        || indexOf (networkParam (&Csetnetwork::sync)) != 1)
        return;

    PollStep step;

    {
        const juce::ScopedLock pl (osc::OscCom::pendingRequestLock());
        step = advancePoll (oscCom->pendingRequest);

        if (step == PollStep::resend)
            oscCom->resendPending();
    }

    if (step != PollStep::askNext)
        return;

    const auto& paths = FullTransferPaths();
    pollIndex = (pollIndex + 1) % (int) paths.size();
    oscCom->sendQuery (paths[(size_t) pollIndex].c_str());
}

PollStep advancePoll (osc::PendingRequest& request)
{
    if (! request.pending.load())
    {
        request.resendCount = 0;
        return PollStep::askNext;
    }

    const auto count = request.resendCount.load();

    if (count > pollGiveUpAfter)
    {
        request.pending = false;
        request.resendCount = 0;
        return PollStep::drop;
    }

    request.resendCount = count + 1;
    return count % pollResendEvery == 0 ? PollStep::resend : PollStep::wait;
}

//==============================================================================
void OscSub::sendBatchSubscribe (int bank)
{
    const auto channel = selectedChannel();
    const auto rate = updateRateFor (bank);
    const auto& alias = MeterAliasTable[bank];

    sendMessage ("/batchsubscribe", [&] (osc::OutboundPacketStream& s)
    {
        s << alias.replyAddress << alias.subscribeAddress << channel << channel << rate;
    });
}

void OscSub::subscribeMeterBank (int bank)
{
    if (! isConnected() || ! isBank (bank))
        return;

    subscriptions[bank].counter = 1;
    subscriptions[bank].time = clock();
    sendBatchSubscribe (bank);
}

void OscSub::unsubscribeMeterBank (int bank)
{
    if (! isConnected() || ! isBank (bank))
        return;

    subscriptions[bank].counter = 0;
    subscriptions[bank].time = 0;
    sendMessage ("/unsubscribe", [bank] (osc::OutboundPacketStream& s) { s << MeterAliasTable[bank].replyAddress; });
}

void OscSub::renewMeterBank (int bank)
{
    if (! isConnected() || ! isBank (bank))
        return;

    subscriptions[bank].time = clock();
    sendMessage ("/renew", [bank] (osc::OutboundPacketStream& s) { s << MeterAliasTable[bank].replyAddress; });
}

void OscSub::stopAllMeterBanks()
{
    if (oscCom != nullptr)
        oscCom->sendUnsubscribeAll();

    for (auto& s : subscriptions)
    {
        s.counter = 0;
        s.time = 0;
    }
}

void OscSub::clearMeterBanks()
{
    std::fill (std::begin (MeterBank), std::end (MeterBank), MeterValue (0));

    for (int bank = 0; bank < meterBankCount; ++bank)
        postMeterEntry (bank);
}

void OscSub::resubscribeActiveBanks()
{
    for (int bank = 0; bank < meterBankCount; ++bank)
        if (subscriptions[bank].counter.load() != 0)
            subscribeMeterBank (bank);
}

void OscSub::resetReceiveTime()
{
    const std::lock_guard<std::mutex> guard (receiveTimeLock);
    lastMeterPacket = 0;
}

void OscSub::resetStatusRefreshStamp() { statusRefreshStamp = 0; }

bool OscSub::storeMeterBank (int bank, const MeterValue* values, int count)
{
    if (! isBank (bank) || values == nullptr || count != MeterBankSizes[bank])
        return false;

    std::memcpy (meterBankValues (bank), values, sizeof (MeterValue) * (size_t) count);
    return true;
}

void OscSub::postMeterBank (int bank, const MeterValue* values, int count)
{
    // postMessage takes over the message: the framework deletes it after delivery.
    if (storeMeterBank (bank, values, count) && target != nullptr)
        target->postMessage (new MyMessage (meterBankEntry (bank)));
}

ChangeEntry meterBankEntry (int bank)
{
    return ChangeEntry::fromHead ((uint32_t) changeMeter | (1u << 8) | ((uint32_t) bank << 16), meterBankValues (bank));
}

//==============================================================================
void sendParamNow (Cparam& param)
{
    if (! osc::LinkState::isConnected() || udpConnection == nullptr)
        return;

    char buffer[maxDatagramSize];
    const auto length = param.buildOscMessage (buffer, (int32_t) sizeof (buffer));

    if (length > 0)
    {
        udpConnection->send (buffer, length);
        juce::Thread::sleep (1);
    }
}
