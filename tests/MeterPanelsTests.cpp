/*
 * Checks that the I/O meter page and the main/solo panel show exactly the meters each bank feeds,
 * keep their levels until reset, stay at the floor offline and sit where their groups place them.
 * Each datagram is built byte by byte, parsed by readMeterDatagram and posted through OscSub to
 * the fixture as a juce message. The fixture's handleMessage passes each change to both panels.
 * receive then pumps the message loop until the change has arrived, so every check after it sees
 * the delivered values.
 */
#include "views/MainSoloMeter.h"
#include "views/pages/MeterIO.h"

#include "link/MeterDatagram.h"
#include "link/OscSub.h"
#include "model/queue/LinkState.h"
#include "model/queue/MyMessage.h"
#include "tests/support/Pump.h"
#include "tests/support/Scopes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

    // The level an empty meter shows, in dB; the tests compare shown levels with it exactly.
    constexpr float levelFloor = -70.0f;

    void appendPadded (std::vector<char>& bytes, const char* text)
    {
        // OSC strings end in a zero and fill a multiple of 4 bytes, so 4 - length % 4 always adds
        // one to four zeros: "meters/2" (8) gets 4, giving 12, and ",b" (2) gets 2.
        const auto length = std::strlen (text);
        bytes.insert (bytes.end(), text, text + length);
        bytes.resize (bytes.size() + 4 - length % 4, 0);
    }

    /** A meter datagram as the mixer sends it: "meters/N", one blob holding a little-endian
        count and that many little-endian 16-bit levels. */
    std::vector<char> meterDatagram (int bank, const std::vector<MeterValue>& values)
    {
        std::vector<char> blob;
        const auto count = (uint32_t) values.size();

        // The count inside the blob is little-endian, as the levels are, unlike the blob's size
        // prefix below.
        for (int shift = 0; shift < 32; shift += 8)
            blob.push_back ((char) ((count >> shift) & 0xff));

        for (const auto v : values)
        {
            blob.push_back ((char) ((uint16_t) v & 0xff));
            blob.push_back ((char) (((uint16_t) v >> 8) & 0xff));
        }

        std::vector<char> bytes;
        appendPadded (bytes, ("meters/" + std::to_string (bank)).c_str());
        appendPadded (bytes, ",b");
        const auto size = (uint32_t) blob.size();

        // OSC's blob size prefix is a big-endian int32.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back ((char) ((size >> shift) & 0xff));

        bytes.insert (bytes.end(), blob.begin(), blob.end());
        // Rounds the datagram up to a multiple of 4 after the blob: 86 bytes become 88.
        bytes.resize ((bytes.size() + 3) / 4 * 4, 0);
        return bytes;
    }

    /** Level i of a bank: -(i + 1) dB, so every value tells which meter showed it. */
    std::vector<MeterValue> distinctLevels (int bank)
    {
        std::vector<MeterValue> values;

        // Levels are in 1/256 dB, so value i is -(i + 1) dB and each shown level names its index:
        // index 18 shows -19.
        for (int i = 0; i < MeterBankSizes[bank]; ++i)
            values.push_back ((MeterValue) (-256 * (i + 1)));

        return values;
    }

    /** Both panels fed as the main component feeds them: a meter datagram read by the link,
        copied into its bank and posted, then handed over on the message thread. */
    class MeterPanelsTest : public ::testing::Test,
                            public juce::MessageListener
    {
    protected:
        MeterPanelsTest()
        {
            // Gives both panels their page sizes, which the meter bounds checked in the last test
            // rely on.
            meterIO.setBounds (0, 0, MeterIO::pageWidth, MeterIO::pageHeight);
            mainSolo.setBounds (0, 0, MainSoloMeter::panelWidth, MainSoloMeter::panelHeight);
        }

        void handleMessage (const juce::Message& message) override
        {
            // Only MyMessage carries meter changes; any other message is ignored.
            if (auto* m = dynamic_cast<const MyMessage*> (&message))
            {
                m->forEachChange ([this] (const ChangeEntry& entry)
                {
                    meterIO.handleMessage (entry);
                    mainSolo.handleMessage (entry);
                    // Counts entries, so receive can wait until its datagram's change has arrived.
                    ++delivered;
                });
            }
        }

        void receive (int bank, const std::vector<MeterValue>& values)
        {
            const auto bytes = meterDatagram (bank, values);
            const auto read = readMeterDatagram (bytes.data(), (int32_t) bytes.size());
            ASSERT_TRUE (read.accepted);

            const int before = delivered;
            // The post reaches handleMessage only on the message thread, so the loop must be
            // pumped before the panels show anything.
            sub.postMeterBank (read.bank, read.values, read.count);
            ASSERT_TRUE (pumpUntil ([&] { return delivered > before; }));
        }

        int delivered = 0;
        ConnectedScope online;
        OscSub sub { this };
        MeterIO meterIO { nullptr };
        MainSoloMeter mainSolo;
    };

    /** Which values of which bank each meter of the page shows, meter by meter. */
    struct Feed
    {
        // Meter firstMeter + i, bar b reads value firstValue + bars * i + b of bank; for analog
        // 17/18 that is values 16 and 17 of bank 2.
        int firstMeter, count, bars, bank, firstValue;
    };

    const Feed pageFeeds[] =
    {
        {  0, 16, 1, 2,  0 },    // analog inputs 1-16
        { 16,  1, 2, 2, 16 },    // analog 17/18
        { 17, 16, 1, 2, 18 },    // USB returns 1-16
        { 33,  1, 2, 2, 34 },    // USB 17/18
        { 34,  4, 2, 1, 18 },    // effect returns 1-4
        { 38,  6, 1, 1, 26 },    // buses 1-6
        { 44,  4, 1, 1, 32 },    // effect sends 1-4
        { 48, 16, 1, 5,  8 },    // monitor network sends 1-16
        { 64,  1, 2, 1, 36 },    // main
        { 65,  1, 2, 1, 38 },    // monitor/solo
    };
}

TEST_F (MeterPanelsTest, OneBankDatagramMovesExactlyItsMeters)
{
    // Bank 3 feeds no meter in pageFeeds, so every page meter must stay at the floor for it; the
    // resets keep an earlier bank's levels from showing.
    for (const int bank : { 1, 2, 5, 3 })
    {
        SCOPED_TRACE (bank);
        meterIO.reset();
        mainSolo.reset();
        const auto values = distinctLevels (bank);
        receive (bank, values);

        for (const auto& feed : pageFeeds)
            for (int i = 0; i < feed.count; ++i)
                for (int bar = 0; bar < feed.bars; ++bar)
                {
                    const int meter = feed.firstMeter + i;
                    SCOPED_TRACE (testing::Message() << "meter " << meter << " bar " << bar);
                    // A meter of another bank must not move: it stays at the floor after the
                    // reset.
                    const float expected = feed.bank == bank ? values[(size_t) (feed.firstValue + feed.bars * i + bar)] / 256.0f
                                                             : levelFloor;
                    EXPECT_EQ (meterIO.getMeter (meter).getShownLevel (bar), expected);
                }

        const bool mainBank = bank == 1;

        for (int bar = 0; bar < 2; ++bar)
        {
            // Main reads bank 1 values 36 and 37, shown as -37 and -38 dB; monitor reads 38 and
            // 39, shown as -39 and -40.
            EXPECT_EQ (mainSolo.mainMeter.getShownLevel (bar), mainBank ? -37.0f - (float) bar : levelFloor);
            EXPECT_EQ (mainSolo.monitorMeter.getShownLevel (bar), mainBank ? -39.0f - (float) bar : levelFloor);
        }
    }
}

TEST_F (MeterPanelsTest, MetersKeepTheirLevelUntilResetAndStayEmptyOffline)
{
    receive (2, distinctLevels (2));
    // Meter 0 reads value 0 of bank 2: -256 / 256 = -1 dB.
    EXPECT_EQ (meterIO.getMeter (0).getShownLevel (0), -1.0f);

    meterIO.reset();
    mainSolo.reset();

    for (int m = 0; m < MeterIO::meterCount; ++m)
        EXPECT_EQ (meterIO.getMeter (m).getShownLevel (0), levelFloor) << m;

    // The datagram is still delivered (receive waits for it), yet offline it must leave the meters
    // at the floor.
    osc::LinkState::connected = false;
    receive (1, distinctLevels (1));
    EXPECT_EQ (meterIO.getMeter (MeterIO::mainMeter).getShownLevel (0), levelFloor);
    EXPECT_EQ (mainSolo.mainMeter.getShownLevel (0), levelFloor);
}

TEST_F (MeterPanelsTest, MetersSitWhereTheirGroupsPutThem)
{
    using R = juce::Rectangle<int>;
    const struct { int meter; R bounds; int bars; bool labels; } cases[] =
    {
        { 0, R (8, 30, 36, 100), 1, true },      { 1, R (44, 30, 24, 100), 1, false },
        { 15, R (380, 30, 24, 100), 1, false },  { 16, R (408, 30, 25, 100), 2, false },
        { 17, R (8, 185, 36, 100), 1, true },    { 32, R (380, 185, 24, 100), 1, false },
        { 33, R (408, 185, 25, 100), 2, false }, { 37, R (644, 30, 25, 100), 2, false },
        { 43, R (810, 30, 24, 100), 1, false },  { 44, R (450, 30, 24, 100), 1, false },
        { 63, R (810, 185, 24, 100), 1, false }, { 64, R (910, 30, 47, 255), 2, true },
        { 65, R (850, 30, 47, 255), 2, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.meter);
        auto& meter = meterIO.getMeter (c.meter);
        EXPECT_EQ (meter.getBounds(), c.bounds);
        EXPECT_EQ (meter.barCount, c.bars);
        EXPECT_EQ (meter.showLabels, c.labels);
        // Meters from mainMeter on are type 0, all before it type 1.
        EXPECT_EQ (meter.getMeterType(), c.meter >= MeterIO::mainMeter ? 0 : 1);
    }

    EXPECT_EQ (mainSolo.monitorMeter.getBounds(), R (14, 20, 47, 200));
    EXPECT_EQ (mainSolo.mainMeter.getBounds(), R (68, 20, 47, 200));
    EXPECT_TRUE (mainSolo.mainMeter.scaleLit);
}
