#pragma once

#include "link/MeterBank.h"

/** The effects' meter values: bank 3 carries 14 values per slot; value n of a slot's block is
    value 14 x slot + n of the bank. Values 2-11 belong to the slot's editor. */
namespace EffectMeterValues
{
    constexpr int bank = 3;
    constexpr int perSlot = 14;

    /** Value n (0-13) of slot's block, or 0 outside the bank. */
    inline MeterValue of (int slot, int n) noexcept
    {
        if (slot < 0 || slot > 3 || n < 0 || n >= perSlot)
            return 0;

        return meterBankValues (bank)[perSlot * slot + n];
    }
}
