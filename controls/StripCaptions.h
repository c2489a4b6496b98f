#pragma once

/** Short captions of the 32 strips by ChannelIndex 0-31, as the channel pages and the channel
    paste panel show them. Entries 17-20 name the effect returns and 27-30 the effect sends, so
    "FX 1" to "FX 4" appear twice. */
inline constexpr const char* stripShortNames[32] =
{
    "Chn 01", "Chn 02", "Chn 03", "Chn 04", "Chn 05", "Chn 06", "Chn 07", "Chn 08",
    "Chn 09", "Chn 10", "Chn 11", "Chn 12", "Chn 13", "Chn 14", "Chn 15", "Chn 16",
    "Aux", "FX 1", "FX 2", "FX 3", "FX 4",
    "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6",
    "FX 1", "FX 2", "FX 3", "FX 4", "LR"
};

/** The section titles of the channel details page, in its order. */
inline constexpr const char* detailSectionTitles[6] =
{
    "Channel Input", "Noise Gate", "Equalizer", "Compressor", "Aux Bus Sends", "Main Out"
};
