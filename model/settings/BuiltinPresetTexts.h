#pragma once

#include <cstdint>

/** A TreeText compiled into the program: single-byte text ending in '\n', applied with its exact
    length (no terminating NUL is counted or needed). */
struct BuiltinText
{
    const char* text;
    int32_t length;
};

/** The routing presets, by routing page ([0] "USB Returns", [1] "USB Sends", [2] "Braidlink")
    and preset 0-3. Absolute lines for the mixer root, each text headed by a title line whose
    typographic quotes are the single bytes 0x84, 0x93 and 0x94. */
extern const BuiltinText routingPresetTexts[3][4];

/** Gate and dynamics presets 0-3: lines for a strip as base ("/gate", "/dyn" and their filters). */
extern const BuiltinText gatePresetTexts[4];
extern const BuiltinText dynamicsPresetTexts[4];

/** The reset texts of a 4-band and a 6-band parametric EQ: relative lines for a strip as base. */
extern const BuiltinText eqResetText4Band;
extern const BuiltinText eqResetText6Band;
