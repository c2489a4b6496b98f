/*
 * Keeps a shared atomic count of live pauses. A pause's end first waits on the message queue when
 * one exists and only then decrements, so changes still queued see the pause.
 */
#include "Emulation.h"

#include "MessageQueue.h"

#include <atomic>

namespace
{
    std::atomic<int> pauseCount { 0 };
}

ScopedEmulationPause::ScopedEmulationPause()
{
    ++pauseCount;
}

ScopedEmulationPause::~ScopedEmulationPause()
{
    if (messageQueue != nullptr)
        messageQueue->waitUntilApplied (5000);

    --pauseCount;
}

bool isEmulationPaused()
{
    return pauseCount.load() > 0;
}

void emulateChange (const ChangeEntry&)
{
    // Filled in with the mixer's reactions.
}
