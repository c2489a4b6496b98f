#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

class ChangeMailbox;
class MyMessage;

/** Hands the change entries that reach the main content on to the views: at once, or while the
    link's full transfer runs, in one batch every paceMs.

    A transfer changes nearly every value the views show, reply by reply, while the user watches
    the modal progress window; views repainting at every display frame would cost more than the
    transfer itself. Meanwhile the entries wait in the queue's mailbox, so the queue posts no
    message for them either, and they go on in their order; whatever waits when the transfer
    ends goes at once. Message thread only. */
class ChangePacing : private juce::Timer
{
public:
    static constexpr int paceMs = 100;     // the progress bar's own pace

    using Holding = std::function<bool()>;
    using Deliver = std::function<void (const ChangeEntry&)>;

    /** holding says whether entries wait now; deliver hands one entry to the views. */
    ChangePacing (Holding holding, Deliver deliver);
    ~ChangePacing() override;

    /** A message of the queue's changes or of one entry has come. */
    void take (const MyMessage& message);

    /** Hands on every entry that waits, oldest first. */
    void release();

private:
    void timerCallback() override;

    const Holding holding;
    const Deliver deliver;
    std::shared_ptr<ChangeMailbox> waiting;    // whose message came and was left unfetched

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChangePacing)
};
