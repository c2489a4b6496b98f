#pragma once

#include <cstdint>

/** The number of meter banks, 0 to 9. */
constexpr int meterBankCount = 10;

/** A level in 1/256 dB. */
using MeterValue = int16_t;

/** Ten banks of 100 values; bank N starts at value 100 x N. Written on the message thread (and
    zeroed by clearMeterBanks), read by the views on the message thread. */
extern MeterValue MeterBank[1000];

/** How many values each bank carries. */
extern const int MeterBankSizes[10];

/** The values of bank n. */
inline MeterValue* meterBankValues (int bank) noexcept { return MeterBank + 100 * bank; }
