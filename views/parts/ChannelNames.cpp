/*
 * Maps a channel index to a fixed default name from a 36-entry table.
 */
#include "ChannelNames.h"

namespace
{
    constexpr const char* defaultNames[36] =
    {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
        "Aux", "FX 1", "FX 2", "FX 3", "FX 4",
        "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6",
        "FX 1", "FX 2", "FX 3", "FX 4", "LR",
        "DCA 1", "DCA 2", "DCA 3", "DCA 4"
    };
}

const char* channelDefaultName (int32_t channel) noexcept
{
    // Indices outside 0-35 get an empty string instead of reading past the table.
    return channel >= 0 && channel < 36 ? defaultNames[channel] : "";
}
