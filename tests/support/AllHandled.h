#pragma once

#include "tests/support/Pump.h"

#include "model/queue/MessageQueue.h"

#include <gtest/gtest.h>

#include <memory>

/** Waits until everything posted so far is applied: the queue (when one is installed) has handed
    its changes on, and the message loop has handled what was posted up to now, that included. */
inline void waitUntilAllHandled()
{
    if (auto* queue = messageQueue)
    {
        EXPECT_TRUE (queue->waitUntilApplied (5000));
    }

    const auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });
    EXPECT_TRUE (pumpUntil ([reached] { return *reached; }));
}
