#pragma once

#include <cstdint>

/** The strip numbering shared by the tree, the change entries and every view: a strip node,
    its sections and its parameters all carry their strip's number as id. */
namespace ChannelIndex
{
    constexpr int32_t firstInput = 0;       // "/ch/01".."/ch/16"
    constexpr int32_t inputCount = 16;
    constexpr int32_t auxReturn = 16;       // "/rtn/aux"
    constexpr int32_t firstReturn = 16;     // "/rtn/aux", "/rtn/1".."/rtn/4"
    constexpr int32_t returnCount = 5;
    constexpr int32_t firstBus = 21;        // "/bus/1".."/bus/6"
    constexpr int32_t busCount = 6;
    constexpr int32_t firstFxSend = 27;     // "/fxsend/1".."/fxsend/4"
    constexpr int32_t fxSendCount = 4;
    constexpr int32_t mainStrip = 31;       // "/lr"
    constexpr int32_t stripCount = 32;
    constexpr int32_t firstDca = 32;        // "/dca/1".."/dca/4"
    constexpr int32_t dcaCount = 4;
    constexpr int32_t emptySlot = 36;       // an unused place of a user layer
}
