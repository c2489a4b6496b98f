#include "link/MeterInbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    MeterDatagram packet (int bank, MeterValue first)
    {
        MeterDatagram meters;
        meters.hasOneBlob = true;
        meters.accepted = true;
        meters.bank = bank;
        meters.count = MeterBankSizes[bank];

        for (int i = 0; i < meters.count; ++i)
            meters.values[i] = (MeterValue) (first + i);

        return meters;
    }

    std::vector<MeterValue> valuesOf (const MeterInbox::Taken& taken, int bank)
    {
        const auto* values = taken.values + 100 * bank;
        return { values, values + MeterBankSizes[bank] };
    }
}

TEST (MeterInbox, APacketAsksForAMessageOnlyWhenNoneIsAskedForAndNoFrameTakesThePackets)
{
    MeterInbox inbox;
    MeterInbox::Taken taken;

    EXPECT_TRUE (inbox.put (packet (1, 0)));
    EXPECT_FALSE (inbox.put (packet (1, 5)));     // the message asked for takes both
    EXPECT_TRUE (inbox.take (taken));
    EXPECT_TRUE (inbox.put (packet (1, 9)));

    // Frames take them: no packet asks, not even after a frame came before the message asked for.
    EXPECT_FALSE (inbox.setTakenAtFrames (true));
    EXPECT_TRUE (inbox.take (taken));
    EXPECT_FALSE (inbox.take (taken));            // the message, handled late, finds nothing
    EXPECT_FALSE (inbox.put (packet (1, 1)));
    EXPECT_FALSE (inbox.put (packet (2, 1)));

    // The frames stop with values waiting: a message must take them, and only one.
    EXPECT_TRUE (inbox.setTakenAtFrames (false));
    EXPECT_FALSE (inbox.put (packet (2, 2)));
    EXPECT_TRUE (inbox.take (taken));
    EXPECT_EQ (taken.banks, (1u << 1) | (1u << 2));

    // Nothing waiting, nothing to ask for.
    EXPECT_FALSE (inbox.setTakenAtFrames (true));
    EXPECT_FALSE (inbox.setTakenAtFrames (false));
}

TEST (MeterInbox, EachBankKeepsItsLatestValuesAndAPacketWithoutValuesIsStillASignOfLife)
{
    MeterInbox inbox;
    MeterInbox::Taken taken;

    inbox.put (packet (1, 100));
    inbox.put (packet (3, 300));
    inbox.put (packet (1, 200));

    ASSERT_TRUE (inbox.take (taken));
    EXPECT_EQ (taken.banks, (1u << 1) | (1u << 3));
    const auto bank1 = valuesOf (taken, 1);
    EXPECT_EQ (bank1.front(), 200);
    EXPECT_EQ (bank1.back(), 200 + MeterBankSizes[1] - 1);
    EXPECT_EQ (valuesOf (taken, 3).front(), 300);
    EXPECT_FALSE (inbox.take (taken));   // taken once

    // A blob whose count does not fit: no values, but the mixer is alive.
    auto refused = packet (4, 0);
    refused.accepted = false;
    inbox.put (refused);
    ASSERT_TRUE (inbox.take (taken));
    EXPECT_EQ (taken.banks, 0u);

    // Not a meter packet at all, and packets forgotten: nothing waits, and once the message
    // asked for is handled the next packet asks for another.
    EXPECT_FALSE (inbox.put (MeterDatagram {}));
    EXPECT_TRUE (inbox.put (packet (2, 0)));
    inbox.discard();
    EXPECT_FALSE (inbox.take (taken));
    EXPECT_TRUE (inbox.put (packet (2, 0)));
}
