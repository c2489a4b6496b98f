/*
 * Turns a received meter datagram into a bank number and its levels. The OSC shape is checked
 * before the OSC reader parses anything, and the blob's length is checked against its count and
 * the bank's size before any level is copied.
 */
#include "MeterDatagram.h"

#include "model/queue/OscForms.h"

#include <osc/OscReceivedElements.h>

#include <cstring>
#include <exception>

namespace
{
    constexpr int bankCount = 10;

    /** The digit after "meters/", or the two digits when a second follows; -1 without one. */
    int bankOf (const char* address) noexcept
    {
        const char* digits = address + std::strlen ("meters/");

        if (digits[0] < '0' || digits[0] > '9')
            return -1;

        if (digits[1] >= '0' && digits[1] <= '9')
            return (digits[0] - '0') * 10 + (digits[1] - '0');

        return digits[0] - '0';
    }

    uint32_t readLittleEndian32 (const unsigned char* p) noexcept
    {
        return (uint32_t) p[0] | (uint32_t) p[1] << 8 | (uint32_t) p[2] << 16 | (uint32_t) p[3] << 24;
    }
}

MeterDatagram readMeterDatagram (const char* datagram, int32_t length)
{
    MeterDatagram result;

    // The OSC reader must only ever see checked datagrams.
    if (! isWellFormedOscMessage (datagram, length) || std::strncmp (datagram, "meters/", 7) != 0)
        return result;

    const void* blob = nullptr;
    osc::osc_bundle_element_size_t blobSize = 0;

    try
    {
        const osc::ReceivedPacket packet (datagram, length);
        const osc::ReceivedMessage message (packet);

        if (message.ArgumentCount() != 1 || ! message.ArgumentsBegin()->IsBlob())
            return result;

        message.ArgumentsBegin()->AsBlobUnchecked (blob, blobSize);
    }
    catch (const std::exception&)
    {
        return result;
    }

    result.hasOneBlob = true;
    // A two-digit bank such as 12 is read whole and then refused by the range check below, so
    // hasOneBlob stays true while nothing is accepted.
    result.bank = bankOf (datagram);

    // The count comes first: a blob shorter than that holds nothing to read.
    if (blobSize < 4 || result.bank < 0 || result.bank >= bankCount)
        return result;

    const auto* bytes = static_cast<const unsigned char*> (blob);
    const auto count = readLittleEndian32 (bytes);

    // Both must agree: bank 1, sized 40, needs 4 count bytes plus 80 level bytes, 84 in all, and
    // 84 / 2 - 2 gives 40.
    if (count != (uint32_t) (blobSize / 2 - 2) || count != (uint32_t) MeterBankSizes[result.bank])
        return result;

    result.count = (int) count;

    // Each level is the two bytes after the count, low byte first, read unsigned and then taken as
    // the signed value.
    for (int i = 0; i < result.count; ++i)
        result.values[i] = (MeterValue) (uint16_t) (bytes[4 + 2 * i] | bytes[5 + 2 * i] << 8);

    result.accepted = true;
    return result;
}
