/*
 * Checks the follow-up callback of postTextJob. The job parses lines of mixer commands against a
 * test mixer tree and hands the resulting changes to the installed queue. The follow-up must run
 * exactly once, after every change has been delivered. When no queue exists, or the queue the job
 * was posted to is destroyed before it runs, the follow-up must not run at all.
 */
#include "tests/support/TestTrees.h"

#include "model/queue/TreeText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
    // Copies the text without a terminating zero, since the job is given the length separately (14
    // for "/ch/01/mix ON\n").
    std::unique_ptr<char[]> ownedCopy (const std::string& text)
    {
        auto copy = std::make_unique<char[]> (text.size());
        std::memcpy (copy.get(), text.data(), text.size());
        return copy;
    }
}

TEST (TextJobFollowUp, RunsOnceAfterEveryChangeOfTheLastLineWasHandled)
{
    auto tree = testtrees::makeMixerTree();
    testtrees::InstalledQueue installed;
    std::vector<std::string> order;

    CmessageQueue::Hooks hooks;
    hooks.delivered = [&] (const ChangeEntry& e)
    {
        order.push_back (e.data == tree.strip1().fader ? "fader" : e.data == tree.strip2().on ? "on" : "other");
    };
    installed.queue.setHooks (std::move (hooks));

    const std::string text = "/ch/01/mix/fader -10\n/ch/02/mix/on ON\n";
    int runs = 0;

    postTextJob (tree.root.get(), ownedCopy (text), (int32_t) text.size(), [&]
    {
        ++runs;
        order.push_back ("follow-up");
    });

    // The delivered hook and the follow-up both run only while the queue is drained here.
    installed.queue.drain();

    EXPECT_EQ (runs, 1);
    EXPECT_EQ (order, (std::vector<std::string> { "fader", "on", "follow-up" }));
}

TEST (TextJobFollowUp, NeverRunsForAJobThatIsDropped)
{
    auto tree = testtrees::makeMixerTree();
    bool ran = false;

    {
        testtrees::InstalledQueue installed;
        postTextJob (tree.root.get(), ownedCopy ("/ch/01/mix ON\n"), 14, [&] { ran = true; });
    }

    postTextJob (tree.root.get(), ownedCopy ("/ch/01/mix ON\n"), 14, [&] { ran = true; });   // no queue

    EXPECT_FALSE (ran);
}
