#pragma once

#include "MeterBank.h"
#include "model/queue/ChangeEntry.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class Cparam;

namespace osc { struct PendingRequest; }

/** The link's housekeeping thread "OSC subs": on a 50 ms beat it posts the 'T' tick, renews
    meter subscriptions, sends the keep-alive, notices a lost link and polls the mixer's state
    in the background. Also the meter subscription operations the views call. */
class OscSub : public juce::Thread,
               public juce::ChangeBroadcaster
{
public:
    /** The title of the notice shown when the link was lost and reconnects by itself; the
        connection page closes that notice once it has connected again. */
    static constexpr const char* autoReconnectTitle = "    Lost connection!";

    /** A monotonic 64-bit millisecond clock; tests inject their own. */
    using Clock = std::function<uint64_t()>;

    /** target receives 'M' entries straight (not through the queue); may be null. */
    explicit OscSub (juce::MessageListener* target, Clock clock = {});
    ~OscSub() override;

    void run() override;

    /** What run() does after its idle first second: the keep-alive interval starts now. */
    void beginBeats();

    /** One beat for the clock's now: tick, renewals, keep-alive, loss, status refresh and the
        background poll. run() calls it every 50 ms; tests call it straight with a stepped clock. */
    void runBeat();

    /** Whether the beat posts the 'T' tick (wanted from the start). The views turn it off while
        nothing on the screen moves with it; not connected and without ticks, the thread then
        sleeps from one keep-alive or status refresh to the next instead of beating. Any thread. */
    void setTicksWanted (bool wanted);

    /** When the next beat is due: 50 ms after the last, or, while a beat would find nothing to
        do, when the next keep-alive or status refresh is. */
    uint64_t nextBeatTime() const;

    void subscribeMeterBank (int bank);
    void unsubscribeMeterBank (int bank);
    void renewMeterBank (int bank);
    void stopAllMeterBanks();
    /** Zeroes every bank and posts ten 'M' entries through the queue, so every meter falls to its
        floor. Message thread only: the dispatcher writes the banks there. */
    static void clearMeterBanks();
    void resubscribeActiveBanks();

    /** Forgets the last meter packet (a disconnected link cannot be lost). The link calls it
        once it is marked down: the beat notes a packet only while the link is up, under the
        same lock, so no packet of the link that went down is noted after this. */
    void resetReceiveTime();

    /** Set to 0 when a mixer answered "/xinfo". */
    void resetStatusRefreshStamp();

    /** Copies count values into bank when bank and count fit; false when they do not.
        Message thread only. */
    static bool storeMeterBank (int bank, const MeterValue* values, int count);

    /** Stores the values as storeMeterBank does and posts meterBankEntry (bank) to the target. */
    void postMeterBank (int bank, const MeterValue* values, int count);

    /** Serialises the subscription work of this thread against the link (taken before
        pendingRequestLock and socketWriteLock). */
    static juce::CriticalSection& subscriptionLock();

private:
    /** Per bank: 0 = not subscribed, else how often it was (re)subscribed or renewed since the
        last fresh subscription; and when that last happened. */
    struct MeterSubscription
    {
        std::atomic<uint32_t> counter { 0 };
        std::atomic<uint64_t> time { 0 };
    };

    void sendBatchSubscribe (int bank);
    void renewSubscriptions (uint64_t now);
    void sendKeepAlive (uint64_t now);
    void noteMeterPacket();
    void checkForLostLink (uint64_t now);
    void askAboutLostLink (uint64_t now);
    void refreshStatus (uint64_t now);
    void pollInBackground();

    juce::MessageListener* target;
    Clock clock;

    // Times in the clock's milliseconds, 0 = never. Written by this thread and the link.
    std::atomic<uint64_t> lastMeterPacket { 0 };
    std::mutex receiveTimeLock;     // the beat's note against the link's reset
    std::atomic<uint64_t> lastKeepAlive { 0 };
    std::atomic<uint64_t> statusRefreshStamp { 0 };
    uint64_t lastTick = 0;
    std::atomic<bool> ticksWanted { true };

    MeterSubscription subscriptions[10];
    int pollIndex = -1;     // the first poll asks for entry 0

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscSub)
};

/** The entry that tells the views bank's values changed: ('M', 1, bank), the bank's values. */
ChangeEntry meterBankEntry (int bank);

/** The one subscription thread; null until the main component has created it. */
extern OscSub* oscSub;

/** What the background poll does on a beat, given the link's request (callers hold
    pendingRequestLock): an unanswered request is resent on the first beat and every 20th after,
    and dropped after 100; with nothing pending the next node is asked for. Updates the
    request's count and flag. */
enum class PollStep { resend, wait, drop, askNext };
PollStep advancePoll (osc::PendingRequest& request);

/** Sends one parameter at once, outside the queue's order; only while connected. */
void sendParamNow (Cparam& param);
