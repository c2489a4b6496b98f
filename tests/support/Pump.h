#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Runs the message loop until done() or the deadline; returns done(). Tests wait for what the
    message thread delivers this way, never by sleeping. */
inline bool pumpUntil (const std::function<bool()>& done, int timeoutMs = 5000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! done() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    return done();
}
