/*
 * Hands meter values from the receive thread to the message thread under one mutex. put stores a
 * bank's latest levels and says whether a message must be posted, and take moves out what waits.
 * setTakenAtFrames switches between delivery at display frames and delivery by message, and
 * discard forgets what waits once the link falls.
 */
#include "MeterInbox.h"

#include <algorithm>
#include <utility>

bool MeterInbox::put (const MeterDatagram& meters)
{
    if (! meters.hasOneBlob)
        return false;

    const std::lock_guard<std::mutex> guard (lock);

    if (! linkIsUp.load())
        return false;

    packetArrived = true;
    arrivalToNote = true;

    if (meters.accepted)
    {
        std::copy (meters.values, meters.values + meters.count, values + 100 * meters.bank);
        banks |= 1u << meters.bank;
    }

    // While frames take the values, or a message is already on its way, no second message is
    // posted: one message covers any number of packets.
    if (takenAtFrames || messageAsked)
        return false;

    messageAsked = true;
    return true;
}

bool MeterInbox::take (Taken& taken)
{
    const std::lock_guard<std::mutex> guard (lock);

    // A message asked for is handled now, or a frame came before it: either way what waits is
    // taken, and the next packet may ask again.
    messageAsked = false;

    if (! std::exchange (packetArrived, false))
        return false;

    taken.banks = std::exchange (banks, 0u);

    for (int bank = 0; bank < meterBankCount; ++bank)
        if ((taken.banks & (1u << bank)) != 0)
            std::copy (values + 100 * bank, values + 100 * bank + MeterBankSizes[bank], taken.values + 100 * bank);

    return true;
}

bool MeterInbox::setTakenAtFrames (bool taken)
{
    const std::lock_guard<std::mutex> guard (lock);
    takenAtFrames = taken;

    // Turning frames off while values wait and no message is asked for yields exactly one request
    // for a message.
    if (taken || ! packetArrived || messageAsked)
        return false;

    messageAsked = true;
    return true;
}

bool MeterInbox::takeArrival()
{
    const std::lock_guard<std::mutex> guard (lock);
    return std::exchange (arrivalToNote, false);
}

std::atomic<void (*)()> MeterInbox::whenDiscarded { nullptr };

void MeterInbox::discard()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        packetArrived = false;
        arrivalToNote = false;
        banks = 0;
    }

    if (auto* hook = whenDiscarded.load())
        hook();
}
