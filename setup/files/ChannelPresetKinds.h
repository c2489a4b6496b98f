#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** What a channel preset holds: 1 the complete channel, 2 input, 3 gate, 4 EQ, 5 compressor,
    6 sends, 7 output. The number is the page of the channel area shown when the menu opened. */
struct ChannelPresetKind
{
    static constexpr int maxItems = 10;

    int kind;
    const char* label;              // the default file name's suffix
    uint32_t strips;                // bit c set: strip c (a ChannelIndex) has this section
    bool ownScratchText;            // one whole node written into a scratch text of its own
    const char* items[maxItems];    // below the strip, in file order; a missing one is left out

    bool hasStrip (int32_t channelIndex) const noexcept
    {
        return channelIndex >= 0 && channelIndex < 32 && ((strips >> channelIndex) & 1u) != 0;
    }

    /** The row of kind 1-7, or null. */
    static const ChannelPresetKind* find (int kind) noexcept;
};

extern const ChannelPresetKind ChannelPresetKinds[7];

/** The name the user knows a strip by when it has none of its own: "01".."16", "Aux",
    "FX 1".."FX 4", "Bus 1".."Bus 6", "FX 1".."FX 4", "LR". */
const char* defaultStripName (int32_t channelIndex);

/** A strip name (bytes, may be null) made safe as a file name: folder separators, control and
    non-ASCII bytes become '_', leading dots go; fallback when nothing is left. */
juce::String fileNameFromStripName (const char* name, const char* fallback);
