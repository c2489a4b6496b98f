#pragma once

#include "MeterBank.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>

class Cparam;

/** The link's housekeeping thread "OSC subs": on a 50 ms beat it posts the 'T' tick, renews
    meter subscriptions, sends the keep-alive, notices a lost link and polls the mixer's state
    in the background. Also the meter subscription operations the views call. */
class OscSub : public juce::Thread,
               public juce::ChangeBroadcaster
{
public:
    /** A monotonic 64-bit millisecond clock; tests inject their own. */
    using Clock = std::function<uint64_t()>;

    /** target receives 'M' entries straight (not through the queue); may be null. */
    explicit OscSub (juce::MessageListener* target, Clock clock = {});
    ~OscSub() override;

    void run() override;

    void subscribeMeterBank (int bank);
    void unsubscribeMeterBank (int bank);
    void renewMeterBank (int bank);
    void stopAllMeterBanks();
    void clearMeterBanks();
    void resubscribeActiveBanks();

    /** A meter datagram with one blob arrived (accepted or not). */
    void touchReceiveTime();

    /** Forgets the last meter packet (a disconnected link cannot be lost). */
    void resetReceiveTime();

    /** Set to 0 when a mixer answered "/xinfo". */
    void resetStatusRefreshStamp();

    /** Copies count values into bank and posts ('M', 1, bank) to the target when bank and count fit. */
    void postMeterBank (int bank, const MeterValue* values, int count);

    /** Serialises the subscription work of this thread against the link (taken before
        pendingRequestLock and socketWriteLock). */
    static juce::CriticalSection subscriptionLock;

private:
    juce::MessageListener* target;
    Clock clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscSub)
};

/** The one subscription thread; null until the main component has created it. */
extern OscSub* oscSub;

/** Sends one parameter at once, outside the queue's order; only while connected. */
void sendParamNow (Cparam& param);
