#pragma once

#include <cstdint>

class Cparam;
class Croot;

/** What a channel strip's controls are bound to for one strip and sends-on-fader layer, as one
    record, so the strip binds from it and tests read the rules without building a strip.
    Null members are controls the strip kind hides. */
struct StripBinding
{
    Cparam* solo = nullptr;
    Cparam* fader = nullptr;            // the fader and the level box
    Cparam* mute = nullptr;             // "on": 1 while the strip sounds
    Cparam* automixGroup = nullptr;     // inputs only
    Cparam* automixWeight = nullptr;    // inputs only
    Cparam* dca = nullptr;              // the strip's DCA mask, strips 0-30
    Cparam* muteGroups = nullptr;       // the strip's mute-group mask, strips 0-30
    Cparam* colour = nullptr;           // the fader cap's colour index
    int barCount = 1;
};

/** The "-stat" "solosw" entry of a strip: ChannelIndex 0-20 as it is, above that + 18 (buses
    39-44, effect sends 45-48, main 49, DCAs 50-53); -1 outside 0-35. */
int soloSwitchIndex (int32_t channel) noexcept;

/** Level bars of a channel strip: two for the returns (16-20) and the main strip, else one. */
int stripBarCount (int32_t channel) noexcept;

/** True for layers that move a send (0-9); 10 (main mix) and the DCA layers 11-14 leave the
    fader on the strip's own level. Only strips 0-20 have sends. */
bool layerMovesSend (int32_t channel, int32_t layer) noexcept;

/** The bindings of strip channel (0-35) under layer in the given tree. */
StripBinding channelStripBinding (Croot& mixer, int32_t channel, int32_t layer);
