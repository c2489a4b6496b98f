// The pacing of the change entries that reach the main content: at once, or in batches while a
// transfer runs, with the queue's mailbox asking for no message meanwhile.

#include "app/ChangePacing.h"
#include "model/queue/MyMessage.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    ChangeEntry entryNumber (int n)
    {
        ChangeEntry e;
        e.kind = changeLocal;
        e.index = (uint16_t) n;
        return e;
    }

    /** The queue's side: entries go into the mailbox, and a message is posted (here: handed to
        the pacing at once) only when the mailbox asks for one. */
    struct PacingRig
    {
        PacingRig()
            : pacing ([this] { return holding; }, [this] (const ChangeEntry& e) { delivered.push_back (e.index); })
        {
        }

        /** Adds entries as the queue thread does; returns how many messages they asked for. */
        int add (int first, int last)
        {
            int messages = 0;

            for (int n = first; n <= last; ++n)
            {
                if (mailbox->add (entryNumber (n)))
                {
                    ++messages;
                    pacing.take (MyMessage (mailbox));
                }
            }

            return messages;
        }

        static std::vector<int> numbers (int first, int last)
        {
            std::vector<int> all;

            for (int n = first; n <= last; ++n)
                all.push_back (n);

            return all;
        }

        bool holding = false;
        std::vector<int> delivered;
        std::shared_ptr<ChangeMailbox> mailbox = std::make_shared<ChangeMailbox>();
        ChangePacing pacing;
    };
}

TEST (ChangePacingTest, EntriesGoOnAtOnceUnlessHeldAndThenInBatchesInTheirOrder)
{
    PacingRig rig;

    // Not held: each message's entries go on as it comes.
    EXPECT_EQ (rig.add (1, 3), 3);
    EXPECT_EQ (rig.delivered, PacingRig::numbers (1, 3));

    // Held: the first entry asks for a message, which leaves the mailbox unfetched, so the
    // rest ask for none and nothing reaches the views yet.
    rig.holding = true;
    EXPECT_EQ (rig.add (4, 40), 1);
    EXPECT_EQ (rig.delivered, PacingRig::numbers (1, 3));

    // The pace hands on what waits while the hold lasts; the next entry asks for a message again.
    ASSERT_TRUE (pumpUntil ([&] { return rig.delivered.size() == 40; }));
    EXPECT_EQ (rig.delivered, PacingRig::numbers (1, 40));
    EXPECT_EQ (rig.add (41, 50), 1);

    // The end of the hold hands on the rest at once, and later entries go on as they come.
    rig.holding = false;
    rig.pacing.release();
    EXPECT_EQ (rig.delivered, PacingRig::numbers (1, 50));
    EXPECT_EQ (rig.add (51, 52), 2);
    EXPECT_EQ (rig.delivered, PacingRig::numbers (1, 52));
}

TEST (ChangePacingTest, AMessageAfterTheHoldBringsWhatWaitedFirst)
{
    PacingRig rig;
    rig.holding = true;
    EXPECT_EQ (rig.add (1, 5), 1);

    // The hold ends without a release (the transfer's thread is gone): the next message of one
    // entry still comes after what waited.
    rig.holding = false;
    ChangeEntry meter;
    meter.kind = changeMeter;
    meter.index = 99;
    rig.pacing.take (MyMessage (meter));

    std::vector<int> expected = PacingRig::numbers (1, 5);
    expected.push_back (99);
    EXPECT_EQ (rig.delivered, expected);
}
