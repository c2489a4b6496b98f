/*
 * Holds the table of the seven channel preset kinds and helpers for naming strips and preset
 * files. Each kind pairs its number and short name with a 32-bit mask of the channel indexes it
 * fits, a flag and the path prefixes it covers; find turns a kind number into its entry.
 * defaultStripName gives a name for each of the 32 channel indexes. fileNameFromStripName turns a
 * strip name into a file name without path separators or control bytes.
 */
#include "ChannelPresetKinds.h"

namespace
{
    // Sets the bits first to last inclusive; for example, stripRange (16, 20) gives 0x001F0000,
    // the returns.
    constexpr uint32_t stripRange (int first, int last)
    {
        uint32_t mask = 0;

        for (int c = first; c <= last; ++c)
            mask |= 1u << c;

        return mask;
    }

    constexpr uint32_t everyStrip = stripRange (0, 31);
    constexpr uint32_t inputs = stripRange (0, 15);
    constexpr uint32_t returns = stripRange (16, 20);
    constexpr uint32_t fxSends = stripRange (27, 30);
}

// Each kind number equals its index plus one, which find relies on. The mask limits the strips a
// kind applies to: eq leaves out bits 27-30, and comp also leaves out 16-20.
const ChannelPresetKind ChannelPresetKinds[7] = {
    { 1, "chn",    everyStrip,                       false, { "config/name", "config/color", "preamp", "gate", "eq", "dyn", "mix" } },
    { 2, "input",  inputs,                           false, { "preamp", "config/insrc", "config/rtnsrc" } },
    { 3, "gate",   inputs,                           true,  { "gate" } },
    { 4, "eq",     everyStrip & ~fxSends,            false, { "eq", "geq" } },
    { 5, "comp",   everyStrip & ~returns & ~fxSends, true,  { "dyn" } },
    { 6, "sends",  inputs | returns,                 false, { "mix/01", "mix/02", "mix/03", "mix/04", "mix/05",
                                                              "mix/06", "mix/07", "mix/08", "mix/09", "mix/10" } },
    { 7, "output", everyStrip,                       false, { "mix/on", "mix/fader", "mix/lr", "mix/pan" } },
};

const ChannelPresetKind* ChannelPresetKind::find (int kind) noexcept
{
    return kind >= 1 && kind <= 7 ? &ChannelPresetKinds[kind - 1] : nullptr;
}

const char* defaultStripName (int32_t channelIndex)
{
    static const char* const names[32] = {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
        "Aux", "FX 1", "FX 2", "FX 3", "FX 4",
        "Bus 1", "Bus 2", "Bus 3", "Bus 4", "Bus 5", "Bus 6",
        "FX 1", "FX 2", "FX 3", "FX 4",
        "LR",
    };

    // Indexes outside 0-31 give an empty name, not a null pointer.
    return channelIndex >= 0 && channelIndex < 32 ? names[channelIndex] : "";
}

juce::String fileNameFromStripName (const char* name, const char* fallback)
{
    juce::String safe;

    // Each byte is judged alone, so a multi-byte UTF-8 character turns into several '_'; a null
    // name yields the fallback.
    for (auto* p = name; p != nullptr && *p != 0; ++p)
    {
        const auto byte = (unsigned char) *p;
        const bool unsafe = byte == '/' || byte == '\\' || byte < 32 || byte > 126;
        safe += juce::String::charToString (unsafe ? '_' : (juce::juce_wchar) byte);
    }

    // Leading dots are trimmed, so "../Kick" becomes ".._Kick" and then "_Kick"; a name of only
    // dots, or none, falls back.
    safe = safe.trimCharactersAtStart (".");
    return safe.isEmpty() ? juce::String (fallback) : safe;
}
