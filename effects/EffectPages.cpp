/*
 * Maps an internal type to its editor page count with a fixed switch; any unlisted value,
 * including -1, gets one page.
 */
#include "EffectPages.h"

int effectPageCount (int internalType) noexcept
{
    switch (internalType)
    {
        case 1: case 2: case 3:
            return 3;

        case 0: case 5: case 9: case 24: case 26: case 32: case 34: case 36: case 38:
        case 45: case 47: case 49: case 50: case 52: case 54: case 60:
            return 2;

        default:
            return 1;
    }
}
