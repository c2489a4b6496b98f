/*
 * Storage for the ten meter banks and each bank's value count.
 */
#include "MeterBank.h"

MeterValue MeterBank[1000] = {};
const int MeterBankSizes[10] = { 8, 40, 36, 56, 100, 44, 39, 16, 4, 4 };
