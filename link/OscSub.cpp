#include "OscSub.h"

// Placeholder bodies until the subscription thread lands.
OscSub* oscSub = nullptr;
juce::CriticalSection OscSub::subscriptionLock;

OscSub::OscSub (juce::MessageListener* targetListener, Clock clockToUse)
    : juce::Thread ("OSC subs"), target (targetListener), clock (std::move (clockToUse)) {}
OscSub::~OscSub() { stopThread (2000); }
void OscSub::run() {}
void OscSub::subscribeMeterBank (int) {}
void OscSub::unsubscribeMeterBank (int) {}
void OscSub::renewMeterBank (int) {}
void OscSub::stopAllMeterBanks() {}
void OscSub::clearMeterBanks() {}
void OscSub::resubscribeActiveBanks() {}
void OscSub::touchReceiveTime() {}
void OscSub::resetReceiveTime() {}
void OscSub::resetStatusRefreshStamp() {}
void OscSub::postMeterBank (int, const MeterValue*, int) {}
void sendParamNow (Cparam&) {}
