#pragma once

#include "model/node/Node.h"

/** One send "01".."10" of a mix node (kind 15); sendNumber 0-9. Sends 1-6 feed the buses,
    7-10 the effect sends. Only sends 1, 3 and 5 own a pan: a bus pair is panned by one
    control, so sends 2, 4 and 6 are given the pan of the send before them by the mix node. */
class Cchsend : public Cnode
{
public:
    Cchsend (int32_t channelIndex, int32_t sendNumber);

    int32_t sendNumber;
    Cparam* level = nullptr;
    Cparam* grpon = nullptr;
    Cparam* tap = nullptr;
    Cparam* pan = nullptr;      // the pan this send uses: its own child, the odd partner's, or null
};

/** "mix" (kind 16): on, fader, main assignment, pan and the sends (10 on inputs and returns,
    none elsewhere). Effect sends have neither "lr" nor "pan"; the main strip has no "lr". The
    strip pan starts at the centre. */
class Cchmix : public Cnode
{
public:
    static constexpr int maxSends = 10;

    Cchmix (int32_t channelIndex, int32_t sendCount);

    /** Hands the change on to each send. */
    void changed() override;

    int32_t sendCount;
    Cparam* on = nullptr;
    Cparam* fader = nullptr;
    Cparam* lr = nullptr;
    Cparam* pan = nullptr;
    Cchsend* sends[maxSends] = {};
};

/** "grp" (kind 16 like "mix"): DCA and mute-group membership as four-bit masks, bit n for
    DCA or group n + 1. The main strip's node is empty. */
class Cgrpmap : public Cnode
{
public:
    explicit Cgrpmap (int32_t channelIndex);

    /** A membership change alters what the solo and mute indicators show, so their
        notifications are posted again (see the .cpp). */
    void changed() override;

    Cparam* dca = nullptr;
    Cparam* mute = nullptr;
};
