#include "ChangePacing.h"

#include "model/queue/MyMessage.h"

#include <utility>

ChangePacing::ChangePacing (Holding holdingNow, Deliver deliverEntry)
    : holding (std::move (holdingNow)), deliver (std::move (deliverEntry))
{
}

ChangePacing::~ChangePacing()
{
    stopTimer();
}

void ChangePacing::take (const MyMessage& message)
{
    // A mailbox left unfetched asks for no further message: the entries gather in it until
    // the next batch.
    if (message.kind == myMessageChanges && message.mailbox != nullptr && holding())
    {
        waiting = message.mailbox;

        if (! isTimerRunning())
            startTimer (paceMs);

        return;
    }

    // What waits came first.
    release();
    message.forEachChange (deliver);
}

void ChangePacing::release()
{
    auto mailbox = std::exchange (waiting, nullptr);

    if (mailbox == nullptr)
        return;

    // As a message of the mailbox would: a modal loop run by a view meanwhile gets the entries
    // added from now on through a message of their own.
    mailbox->startFetching();

    for (ChangeEntry entry; mailbox->take (entry);)
        deliver (entry);
}

void ChangePacing::timerCallback()
{
    if (! holding())
        stopTimer();

    release();
}
