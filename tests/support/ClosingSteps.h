// What every transfer does last, whatever stopped it: the mixer's clock and the subscriptions of
// meter banks 1 and 6; and the point where a transfer of a model with a USB step waits for the
// queue. Shared by the shutdown tests of the program and of the link alone.

#pragma once

#include "FakeMixer.h"

#include "link/OscCom.h"
#include "link/TransferPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace closingsteps
{
    /** The transfer of a model with a USB step has made its last status request and had it
        answered: it goes on to wait until the queue has applied the replies. */
    inline bool reachedTheFence (const FakeMixer& mixer, const osc::OscCom& link)
    {
        return mixer.countReceived (MixerStatusPaths().back()) > 0 && ! link.pendingRequest.pending;
    }

    /** The meter banks that "/batchsubscribe" asked for, leaving out those the channel area
        keeps for its pages (0, 3 and 7, renewed at every tab change and at connecting). */
    inline std::vector<std::string> transferBanks (const std::vector<FakeMixer::Datagram>& received)
    {
        std::vector<std::string> banks;

        for (const auto& d : received)
        {
            std::string address;
            FakeMixer::Arguments arguments;

            if (d.address == "/batchsubscribe" && FakeMixer::parseMessage (d.bytes.data(), (int) d.bytes.size(), address, arguments)
                && arguments.size() > 1)
            {
                const auto bank = std::get<std::string> (arguments[1]);

                if (bank != "/meters/0" && bank != "/meters/3" && bank != "/meters/7")
                    banks.push_back (bank);
            }
        }

        return banks;
    }

    /** The closing steps of a transfer reached the mixer: its clock and the subscriptions of
        meter banks 1 and 6. */
    inline void expectClosingStepsSent (FakeMixer& mixer)
    {
        EXPECT_TRUE (mixer.waitForCount ("/-action/setclock", 1, 5000));
        ASSERT_TRUE (mixer.waitUntil ([] (const std::vector<FakeMixer::Datagram>& received) { return transferBanks (received).size() >= 2; }, 5000));
        EXPECT_EQ (transferBanks (mixer.getReceived()), (std::vector<std::string> { "/meters/1", "/meters/6" }));
    }
}
