#pragma once

#include <cstdint>

/** What the strips, DCAs and page columns show for a channel that has no name of its own:
    "01".."16", "Aux", "FX 1".."FX 4" for the inputs and returns, "Bus 1".."Bus 6", "FX 1"..
    "FX 4" (the effect sends), "LR" and "DCA 1".."DCA 4" for ChannelIndex 21-35. Empty for any
    other number. */
const char* channelDefaultName (int32_t channel) noexcept;

/** Channels shown with two meter bars: the returns (16-20), the main strip and the DCAs
    (31 and up). */
constexpr bool isStereoChannel (int32_t channel) noexcept
{
    return (channel >= 16 && channel <= 20) || channel > 30;
}
